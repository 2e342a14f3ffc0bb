#pragma once
// View resources written as C++ tables: a plug-in's dialogs and palette panels as widget trees,
// found by (plug-in, 'VIEW', number).
//
//   {.number = 100, .root = {.kind = WidgetKind::kPanel, .id = WidgetID(0x98100),
//                            .frame = {0, 0, 300, 200}, .cls = kMyDialogBoss,
//                            .children = {{.kind = WidgetKind::kTextEdit, .id = WidgetID(0x98101),
//                                          .frame = {10, 10, 200, 30}, .label = "kNameKey"}}}}

#include "HostTypes.h"
#include "IControlView.h"

#include <functional>
#include <vector>

class IPMStream;

// The resource type of views: the four letters 'VIEW'.
constexpr uint32_t kViewRsrcType = 0x56494557;

// The host's locale setting, one of the keys that name a view resource: its feature set in the high
// byte (0x1 the standard product), its language in the low byte.
using PMLocaleId = int32_t;
struct LocaleSetting {
    static constexpr PMLocaleId kDefaultLocale = 0x100;
    static PMLocaleId GetLocale();
    // For tests of locale-dependent behaviour: the locale until the next call.
    static void SetLocale(PMLocaleId locale);
};

struct RsrcSpec {
    PMLocaleId locale = 0;
    PluginID plugin;
    uint32_t type = kViewRsrcType;
    int32_t id = 0;
};

// Initial data of a persistent implementation on the widget: written here, read by the
// implementation's ReadWrite when the widget is made (data of an older layout may end early).
struct WidgetData {
    ImplementationID impl;
    std::function<void(IPMStream&)> write;
};

struct WidgetSpec {
    WidgetKind kind = WidgetKind::kPanel;
    WidgetID id{};
    PMRect frame{};
    // A string key (or text) labelling a panel, button or check box; a static text's text.
    const char* label = "";
    // The initial text of an edit box, string data, file or image widget (a path for the last two).
    const char* text = "";
    // The initial number: a number edit's value, a counter's, a check box's tri-state, a
    // drop-down's selected index (-1 none).
    double value = 0;
    std::vector<const char*> entries{};  // of a drop-down
    int32_t minimum = 0, maximum = 100;  // of a counter
    bool visible = true;
    bool enabled = true;
    bool secret = false;
    // A plug-in's class for the widget (the kind's class or one derived from it); invalid: the kind's.
    ClassID cls{};
    std::vector<WidgetData> data{};
    std::vector<WidgetSpec> children{};
};

struct ViewResource {
    int32_t number = 0;
    WidgetSpec root{};
    // A palette panel, shown through the panel manager by its root's widget ID.
    bool palette = false;
};
