#pragma once
// What the document upkeep dialogs do alike with their widgets: find the list row a row widget
// shows, read a number the user typed, fit a label to its column, and offer the host's colours in
// a drop-down.

#include "HostTypes.h"
#include "IPMUnknown.h"
#include "UIIDs.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class IControlView;
class IPanelControlData;
class inVORNPanelControlDataAdaptor;

namespace inVORNUIUpkeepWidgets {

// The index of the list row a row widget shows: the one index of its node's path. -1, asserted as
// "treeNodeData" or "treeNode", for a widget without a node of the plug-in; -1 without an
// assertion for a node that is not one row of a flat list.
int32_t rowIndex(const IPMUnknown* rowWidget);

// The rows selected in a flat list, in the order they were selected; nodes of another kind are
// reported ("nodeID") and left out.
std::vector<int32_t> selectedRows(const inVORNPanelControlDataAdaptor& adaptor, WidgetID list);

// The number typed into the field, read in the "C" locale; false (value untouched) for text that
// is no number.
bool readTypedNumber(const IControlView* field, double& value);

// Shows the value in the field (shortest form, "C" locale), without a change message.
void showNumber(IControlView* field, double value);

// Shows the text in the static text, in the host's dialog font and shortened with "…" to the
// width its frame leaves, without a change message: a long name stays inside its column instead of
// running into the next. Whether the text was shortened.
bool showFitted(IControlView* label, const std::u16string& text);

// The drop-down lists the colour names and selects the one named (none when it is not there),
// without change messages.
void showColours(IControlView* dropDown, const std::vector<std::u16string>& names, const std::u16string& selected);

// The host's colour names, in the host's order; empty (asserted) without the host's list.
std::vector<std::u16string> hostColourNames();

// A widget an observer listens to, with the protocol it notifies on.
struct ObservedWidget {
    WidgetID id;
    PMIID protocol;
};
// Attaches the adaptor's observer to each widget (or detaches it).
void attachObserver(const inVORNPanelControlDataAdaptor& adaptor, std::span<const ObservedWidget> widgets, bool attach);

// The first of the panel's number fields whose text is no number, after an alert saying so;
// kInvalidWidgetID when every field holds a number.
WidgetID refuseNonNumber(IPanelControlData* panel, std::span<const WidgetID> fields);

}  // namespace inVORNUIUpkeepWidgets
