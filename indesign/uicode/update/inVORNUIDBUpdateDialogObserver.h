#pragma once
// The observer of the update / write-back dialog: the grouping, the filter and the object-list box
// rebuild the trees from the model, the select-all box checks or unchecks everything, and a row
// selected in either tree is shown in the layout: an attribute's or table's text selected with the
// text tool, any other placed frame with the selection tool, its layer the only one visible. The
// layer and tool changes run in the dialog's abortable sequence, so closing the dialog undoes them.

#include "CDialogObserver.h"
#include "UIDRef.h"

class inVORNUIDBUpdateDialogObserver : public CDialogObserver {
public:
    explicit inVORNUIDBUpdateDialogObserver(Boss* boss) : CDialogObserver(boss) {}
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override;

    // The frame that shows a page item: the item itself; the null reference for none.
    static UIDRef getFrameRef(const UIDRef& pageItem);
    // The UID of the document layer that holds the item; kInvalidUID for the null reference.
    static UID getLayerUID(const UIDRef& pageItem);
    // The story a text frame shows, or the story that anchors a table; the null reference without.
    static UIDRef getTextModelForAttr(const UIDRef& pageItem);
    static UIDRef getTextModelForTable(const UIDRef& pageItem);
    // Shows the layer and hides every other layer of the front document (failing commands ignored).
    static void setVisibleLayer(UID layer);

private:
    void attach(bool attaching);
    void refreshTrees();
    void handleSelectionChanged();
    void handleObjectListSelectionChanged();
    // Selects the range of the story with the text tool, or the frame with the selection tool,
    // after making the item's layer the only visible one.
    static void showText(const UIDRef& story, UID layer, int32_t start, int32_t end);
    static void showFrame(const UIDRef& frame);
};
