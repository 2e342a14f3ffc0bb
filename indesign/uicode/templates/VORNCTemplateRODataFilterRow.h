#pragma once
// The content row of a repeat tag's node filter: a drop-down of the blank entry and the server's
// node filters. The server is asked once while the row's widgets are attached (not on every change
// of the host's other widgets); a failed request leaves the blank entry alone, logged once.

#include "VORNCTemplateRepeatBlockRow.h"
#include "inVORNDropDownListWidget.h"

#include <optional>
#include <string>
#include <vector>

namespace VORNCTemplate {

class RODataFilterRow : public RepeatBlockRow {
public:
    RODataFilterRow(WidgetID dropDown, WidgetID label);

    // The blank entry, the server's node filters in the server's order, and the request's filter
    // selected by its text.
    void loadValue(const dtpPlaceData& request) override;
    // Forgets the server's filters, so that the next attachment asks again.
    void detachObservers(const inVORNPanelControlDataAdaptor& adaptor) override;

protected:
    const inVORNDropDownListWidget& list() const override { return list_; }

private:
    const std::vector<std::u16string>& nodeFilters();

    inVORNDropDownListWidget list_;
    inVORNWidget label_;
    std::optional<std::vector<std::u16string>> filters_;
};

}  // namespace VORNCTemplate
