#pragma once
// The object tree's drag source: drags the selected objects and values as one place request, with
// the session's (or the front document's) versions, the panel's asset options and the application's
// place options.

#include "IDragDrop.h"

class dtpPlaceData;

class inVORNTreeViewDragDropSource : public CDragDropSource {
public:
    using CDragDropSource::CDragDropSource;
    // Off while the tree's options forbid drags; for a restricted product only values may be dragged.
    bool WillDrag() const override;
    bool DoAddDragContent(IDragDropController* controller) override;

    // The application settings' mount source ("TN", mount type 1), place options and the number of
    // items one placing call takes.
    static void applyAppPlaceOptions(dtpPlaceData& placeData);
};
