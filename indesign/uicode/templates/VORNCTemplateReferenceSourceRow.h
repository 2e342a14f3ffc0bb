#pragma once
// The content row of the current place item's reference source: the kind of reference (none;
// asset, product, classification or entity reference; the template section) and, for the four
// server kinds, the reference type out of the server's list of that kind. Attribute placement only;
// shown disabled (no reference source) in a publication template and while the attribute tree's
// selection takes none. A source the lists do not hold is logged and shown as it was.

#include "VORNCTemplateWidgetRow.h"
#include "dtpAttributeDetail.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNDropDownListWithIDWidget.h"
#include "inVORNUITemplatesID.h"

#include <string>
#include <vector>

namespace VORNCTemplate {

class ReferenceSourceRow : public WidgetRow {
public:
    // The entries of the kind drop-down.
    enum Kind : int32_t { kNone = 0, kAsset = 1, kProduct = 2, kClassification = 3, kEntity = 4, kTemplateSection = 5 };

    ReferenceSourceRow(WidgetID kind = kinVORNTPReferenceKindWidgetID, WidgetID type = kinVORNTPReferenceTypeWidgetID);

    // Both drop-downs are observed.
    void attachObservers(const inVORNPanelControlDataAdaptor& adaptor) override;
    void detachObservers(const inVORNPanelControlDataAdaptor& adaptor) override;
    // Shown disabled: no kind, and no reference type to choose.
    bool setViewState(int32_t state) override;
    bool adaptToState(const dtpPlaceData& request) override { return adaptToPanel(request, nullptr, nullptr); }
    bool adaptToPanel(const dtpPlaceData& request, inVORNAttribTreeWidget* tree, const IControlView* changed) override;
    // The chosen source becomes the current place item's (the template section as its attribute
    // reference) and the attribute tree controller's.
    void storeValue(dtpPlaceData& request, const IControlView* changed) override;

    // The reference type chosen for kinds 1 to 4 (while choosable), the template-section pseudo
    // reference for kind 5, else empty.
    std::u16string getSourceRefText() const;
    // Fills the reference-type drop-down with the kind's list (choosable for kinds 1 to 4 only) and
    // selects the entry with the ID, when given.
    void fillReferenceTypes(int32_t kind, const std::u16string& id);

protected:
    bool concerns(const IControlView* changed) const override;

private:
    static std::vector<dtpAttributeDetail> listOf(int32_t kind);

    inVORNDropDownListWidget kind_;
    inVORNDropDownListWithIDWidget type_;
    std::vector<dtpAttributeDetail> types_;
};

}  // namespace VORNCTemplate
