#pragma once
// Helpers of the task panel over object links: reading a link from its text.

#include "dtpVORNTaskURL.h"

class dtpVORNTaskPanelUtils {
public:
    // The link the text names; an empty link when the text does not begin with the prefix
    // (compared by case), has no "?" or no kind before it. Every '+' of a parameter becomes a space; nothing else is
    // decoded. Never fails.
    static dtpVORNTaskURL parseURL(const std::u16string& text);
};
