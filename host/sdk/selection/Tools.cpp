// The tools: the selection and text tools, and the tool utilities that hold the active tool of each
// tool group (the selection tool until another is set).
#include "CPMUnknown.h"
#include "ITool.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"

#include <map>

namespace {

// Serves both tools with one implementation that reads its type from the class of its boss, and
// keeps one boss per tool class in the utilities. Tool bosses are made on first request, while the
// active tool of a group is remembered only as a class ID and turned into an interface when asked
// for.
class CTool : public CPMUnknown<ITool> {
public:
    using CPMUnknown::CPMUnknown;
    ToolType GetToolType() const override {
        ClassID cls = GetBoss()->GetClass();
        return cls == kSelectionToolBoss ? kLayoutSelection : cls == kTextToolBoss ? kTextSelection : kNone;
    }
};
CREATE_PMINTERFACE(CTool, kToolImpl);

class CToolUtils : public CPMUnknown<IToolUtils> {
public:
    using CPMUnknown::CPMUnknown;
    ~CToolUtils() override {
        for (auto& [cls, tool] : tools_) tool->Release();
    }
    ITool* QueryTool(ClassID toolClass) const override {
        if (toolClass != kSelectionToolBoss && toolClass != kTextToolBoss) return nullptr;
        // The reference points into the map, so the new boss is stored by the assignment below and
        // later calls find it.
        Boss*& tool = tools_[toolClass];
        if (!tool) tool = Boss::Create(GetBoss()->Context(), toolClass);
        return InterfacePtr<ITool>(tool, IID_ITOOL).forget();
    }
    ITool* QueryActiveTool(ClassID group) const override {
        auto found = active_.find(group);
        return QueryTool(found == active_.end() ? kSelectionToolBoss : found->second);
    }
    bool SetActiveTool(ITool* tool, ClassID group) override {
        Boss* boss = ::GetBoss(tool);
        if (!boss || (boss->GetClass() != kSelectionToolBoss && boss->GetClass() != kTextToolBoss)) return false;
        // Only the class is kept: QueryActiveTool answers with the boss held here, even if the
        // given tool sits on another.
        active_[group] = boss->GetClass();
        return true;
    }

private:
    mutable std::map<ClassID, Boss*> tools_;
    std::map<ClassID, ClassID> active_;
};
CREATE_PMINTERFACE(CToolUtils, kToolUtilsImpl);

}  // namespace
