#pragma once
// The publication view panel's observer: follows the tree's selection (the plan widget and the
// actual page's preview show the selected planned page), the variant drop-down (the chosen
// variant's layers are shown), the front document (its record and mounted plans go to the plan
// widget) and, lazily, the changes of placed data in that document.

#include "CObserver.h"
#include "UIDRef.h"
#include "dtpVariantInfo.h"
#include "inVORNUIPublicationViewID.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNTextWidget.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNWidget.h"

#include <string>
#include <vector>

class inVORNUIPublicationViewPanelObserver : public CObserver {
public:
    static constexpr const char* kLogCategory = "inVORNUIPublicationViewPanelObserver";

    // One line of the variant drop-down.
    struct VariantEntry {
        dtpVariantInfo variant;
        std::u16string parentID;  // empty for a top-level variant and for the line of no variant
    };

    explicit inVORNUIPublicationViewPanelObserver(Boss* boss) : CObserver(boss) {}

    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override;
    void LazyUpdate(ISubject* subject, PMIID protocol, void* data) override;

    void attachToFrontDoc();
    void detachFromDoc();
    void buildVariantSelectionDropdown(bool keepSelection);
    void addVariantEntry(const std::u16string& text, const dtpVariantInfo& variantInfo, const std::u16string& parentID,
                         bool enabled);

    const std::vector<VariantEntry>& entries() const { return entries_; }

private:
    void selectionChanged();
    void variantChosen();
    // The plan widget takes the drop-down's variant and is drawn again.
    void finishUpdate();
    // The drop-down's line, 0 (logged) for one out of range; -1 without a line.
    int32_t chosenEntry();
    void relayoutPages();

    inVORNTreeViewWidget tree_{kinVORNPublicationTreeWidgetID};
    inVORNTextWidget label_{kinVORNPublicationViewVariantLabelWidgetID};
    inVORNDropDownListWidget dropDown_{kinVORNPublicationViewVariantWidgetID};
    inVORNWidget pages_{kinVORNPublicationViewPagesWidgetID};
    inVORNWidget plan_{kinVORNPublicationViewPlanWidgetID};
    UIDRef document_;  // the front document whose workspace this observes; none at first
    std::vector<VariantEntry> entries_;
};
