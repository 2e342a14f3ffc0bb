#pragma once
// The attribute tree's drag source: drags the selected attributes as one place request that keeps
// the tree's own place options but none of its place items or versions.

#include "IDragDrop.h"

class inVORNAttribTreeViewDragDropSource : public CDragDropSource {
public:
    using CDragDropSource::CDragDropSource;
    // Only while the tree's data allows drags and every selected node may be dragged.
    bool WillDrag() const override;
    bool DoAddDragContent(IDragDropController* controller) override;
};
