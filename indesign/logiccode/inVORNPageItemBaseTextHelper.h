#pragma once
// The text operations shared by the host's text helpers (frame, table cell, iterator adaptor):
// they reach the story only through the concrete helper's text model.

#include "UIDRef.h"
#include "dtpPageItemTextHelper.h"

#include <string>

class inVORNPageItemBaseTextHelper : public dtpPageItemTextHelper {
public:
    // The paragraph style of the name in the document's workspace; a missing style is reported to
    // the user and created. kInvalidUID when it cannot be made.
    static UID getStyleUID(const std::u16string& name, const UIDRef& workspace);
};
