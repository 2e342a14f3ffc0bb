#pragma once
// Tools: a tool boss answers its kind; the tool utilities (utilities boss) hold the active tool of
// each tool group.

#include "IPMUnknown.h"
#include "SelectionIDs.h"

class ITool : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITOOL.value };
    enum ToolType : int32_t { kNone = 0, kTextSelection = 7, kLayoutSelection = 8 };
    virtual ToolType GetToolType() const = 0;
};

class IToolUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ITOOLUTILS.value };
    // The tool of that class, counted; null for a class that is no tool.
    virtual ITool* QueryTool(ClassID toolClass) const = 0;
    // The active tool of the group, counted; the selection tool until another is set.
    virtual ITool* QueryActiveTool(ClassID group) const = 0;
    virtual bool SetActiveTool(ITool* tool, ClassID group) = 0;
};
