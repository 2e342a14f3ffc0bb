#pragma once
// A view of the attribute tree, as the controller sees it: told before the model is emptied and
// after it was reset. A view registers itself with the controller while it lives.

class dtpTreeView {
public:
    dtpTreeView();
    dtpTreeView(const dtpTreeView&) = delete;
    dtpTreeView& operator=(const dtpTreeView&) = delete;
    virtual ~dtpTreeView();

    // The model is about to be emptied: forget every row.
    virtual void clearView() = 0;
    // The model was reset: build the rows again from the root.
    virtual void reloadView() = 0;
};
