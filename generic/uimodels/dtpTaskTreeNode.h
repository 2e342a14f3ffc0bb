#pragma once
// One node of the task tree: the root, a group of tasks (one per publication) or a task, with the
// texts its row shows and the count text cached until the next tree build.

#include "dtpTaskInfo.h"

#include <cstdint>
#include <string>

class dtpTaskTreeNode {
public:
    enum Kind : int32_t { kRoot = 0, kGroup = 1, kTask = 2 };

    int32_t kind = kRoot;
    int32_t childCount = 0;
    // A group's publication (empty for the group of tasks without one); a task's publication.
    std::u16string label;
    // Empty for the root and groups.
    dtpTaskInfo task;
    std::u16string stageText;
    // The task's description, without the publication part for a planning task.
    std::u16string shortDescription;
    // "free/total", filled when first asked for.
    std::u16string countText;
};
