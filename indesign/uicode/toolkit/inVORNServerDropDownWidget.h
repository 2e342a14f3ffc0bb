#pragma once
// What the context and workspace drop-downs share: an optional extra first entry (one that stands
// for "none", say), a list built when the wrapper is activated, and a rebuild whenever the server
// connection changes (DbConnectionChange) while the wrapper is active.

#include "Observer.h"
#include "inVORNDropDownListWidget.h"

#include <string>

class inVORNServerDropDownWidget : public inVORNDropDownListWidget, public Observer {
public:
    inVORNServerDropDownWidget(WidgetID widgetID, const std::u16string& extraFirstEntry);

    void activate(const inVORNPanelControlDataAdaptor& adaptor) override;
    void update(Subject* subject) override;
    // Empties the list and fills it from the server, selecting the session's current entry without
    // a change message; does nothing while the wrapper is inactive.
    virtual void buildList() = 0;

protected:
    // Empties the list and appends the extra first entry when there is one.
    void startList();
    const std::u16string& extraFirstEntry() const { return extraFirstEntry_; }

    // The ID of the first item (in the server's order) whose name equals the selected text; an
    // empty ID when none does.
    template <class Item>
    auto selectedIDOf(const std::vector<Item>& items) const -> decltype(items.front().id) {
        const std::u16string text = getString();
        for (const Item& item : items)
            if (item.name == text) return item.id;
        return {};
    }

private:
    const std::u16string extraFirstEntry_;
};
