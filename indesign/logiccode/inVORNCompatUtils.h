#pragma once
// Paragraph styles of a document by name and its default paragraph style.

#include "UIDRef.h"

#include <string>

class inVORNCompatUtils {
public:
    // The paragraph style of the name in the workspace's style list, also inside style groups (a
    // grouped style matches by its own name when no style has the whole name); kInvalidUID when none.
    static UID getParaStyleUID(const UIDRef& workspace, const std::u16string& name);
    static UID getDefaultParaStyleUID(const UIDRef& workspace);
};
