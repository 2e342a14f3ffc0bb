#pragma once
// The dialog around an attribute tree with check boxes, as the tree's parts see it: told whenever
// the tree's ticks or its loaded nodes changed, so that the dialog can sum up what is chosen.

class inVORNAttribTreeOwner {
public:
    virtual ~inVORNAttribTreeOwner() = default;
    virtual void updateSelectionSummary() = 0;
};
