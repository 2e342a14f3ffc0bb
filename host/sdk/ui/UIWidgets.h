#pragma once
// Helpers of the widget implementations over the running host's UI.

#include "UIIDs.h"

#include <string>
#include <vector>

class IControlView;
class IPMUnknown;

namespace UIWidgets {
std::vector<IControlView*> Children(const IPMUnknown* widget);
IPMUnknown* Parent(const IPMUnknown* widget);
// A widget ID as messages name it: "0x98101".
std::string Name(WidgetID id);
// What the widget shows as a person reads it: its text, its selected entry, "on", "off" or
// "mixed" for a box, a counter's value, a string or a file path.
std::u16string ValueText(const IControlView* widget);
// A number as an edit box shows it: shortest form, "C" locale.
std::string FormatNumber(double value);
}  // namespace UIWidgets
