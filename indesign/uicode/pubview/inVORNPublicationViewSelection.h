#pragma once
// What the publication view's actions read of the panel and ask of it: the tree's selected planned
// page with its actual page and its parent, the plan widget's cells, the variant line, and the
// panel's refreshes. The panel's own helpers do the work; a test installs a stand-in so that the
// actions can be tried without the panel and the server.
//
// @code
//   inVORNPublicationViewSelection& view = inVORNPublicationViewSelection::current();
//   if (view.isPlannedPageSelected()) { dtpObjectDetail plannedPage = view.selectedPlannedPage(); ... }
// @endcode

#include "dtpObjectDetail.h"

#include <string>

class dtpVORNPlannedPageData;

class inVORNPublicationViewSelection {
public:
    virtual ~inVORNPublicationViewSelection() = default;

    // The panel's, or the one a test installed.
    static inVORNPublicationViewSelection& current();
    // Null puts the panel's back.
    static void install(inVORNPublicationViewSelection* view);

    virtual bool isPlannedPageSelected() const;
    // Empty details unless a planned page is selected.
    virtual dtpObjectDetail selectedPlannedPage() const;
    virtual dtpObjectDetail selectedActualPage() const;
    // The detail of the selected node's parent with its children, read from the main workspace;
    // empty without a parent.
    virtual dtpObjectDetail selectionParentDetail() const;
    // The plan widget's model; null (asserted) without the panel or its plan widget.
    virtual dtpVORNPlannedPageData* plannedPageData() const;
    // The text of the variant drop-down's chosen line while it is shown; empty otherwise.
    virtual std::u16string variantLine() const;

    // The plan widget takes the front document's data again and is drawn again.
    virtual void frontDocumentChanged();
    // The pages panel places the plan widget and the page preview again by the settings.
    virtual void relayoutPages();
    // The tree is emptied and built again from the server.
    virtual void resetTree();
};
