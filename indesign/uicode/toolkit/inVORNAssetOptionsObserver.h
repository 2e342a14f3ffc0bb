#pragma once
// The observer of a panel's asset options widget: its first child is a drop-down of the ways to
// size placed assets, the others one value field per entry, of which only the chosen entry's is
// shown. A choice or a typed value is stored at once in the widget's IinVORNAssetOptions.

#include "CObserver.h"

#include <cstdint>

class IPanelControlData;

class inVORNAssetOptionsObserver : public CObserver {
public:
    // The option code each drop-down entry stores, by entry.
    static constexpr int32_t kOptionOfEntry[] = {0, 1, 5, 3, 4};
    // The entry a stored code no entry gives is shown as: the original size.
    static constexpr int32_t kUnknownOptionEntry = 4;
    // The entry that shows a stored code: the one that stores it.
    static int32_t entryOfOption(int32_t option);

    using CObserver::CObserver;
    // Attaches to every child and shows the stored choice and value.
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;

private:
    // Shows child k and hides every other value field.
    void showWidget(int32_t k) const;
    // Child k's text becomes the value, without notifying.
    void setWidgetValue(int32_t k, double value) const;
    // The widget's own children; counted, null (asserted) when missing.
    IPanelControlData* queryPanelControlData() const;
    void attachChildren(bool attach);
};
