#pragma once
// The seam through which automatic pagination justifies a page vertically: the page
// justification installs itself here; until one is installed a request is logged and skipped.

#include "dtpInstalledInstance.h"

#include <cstdint>

class dtpDocument;

class dtpPageJustification : public dtpInstalledInstance<dtpPageJustification> {
public:
    virtual ~dtpPageJustification() = default;
    // Spreads the page's placed items over its columns by the setting (1 or 2); false when the
    // page could not be justified.
    virtual bool justifyPage(dtpDocument& document, int32_t pageIndex, int32_t setting) = 0;
};
