// Fuzz target: an object link's text as tasks, variables and the link dialog hand it over, read
// strictly; a link read reads back from its own text, and each of its values set again reads back
// as it was.
#include "FuzzHost.h"
#include "FuzzTarget.h"

#include "dtpVORNTaskPanelUtils.h"
#include "dtpVORNTaskURL.h"

VORN_FUZZ_TARGET(task_link) {
    const dtpVORNTaskURL link = dtpVORNTaskPanelUtils::parseURL(FuzzText(data, size));
    FuzzExpect(dtpVORNTaskPanelUtils::parseURL(link.toString()) == link, "a link reads back from its own text");
    (void)link.getObjectRef();
    (void)link.getEditor();
    for (const auto& [name, stored] : link.parameters) {
        const std::u16string value = link.getParameter(name);
        if (value.empty()) continue;
        dtpVORNTaskURL again = link;
        again.setParameter(name, value);
        const std::u16string text = again.toString();
        if (text.size() > dtpVORNTaskPanelUtils::kMaxLinkLength) continue;
        FuzzExpect(dtpVORNTaskPanelUtils::parseURL(text).getParameter(name) == value,
                   "a value set reads back from the link's text as it was set");
    }
}
