#pragma once
// What the user works on now: the front document, its layout view and the selection of that view.
// On the session boss.

#include "IPMUnknown.h"
#include "SelectionIDs.h"

class IControlView;
class IDocument;
class ISelectionManager;

class IActiveContext : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IACTIVECONTEXT.value };
    // Not counted; null when no document is in front (also once the front one was closed).
    virtual IDocument* GetContextDocument() const = 0;
    // The layout view of the front document; null without one.
    virtual IControlView* GetContextView() const = 0;
    // The selection of the context; with no document in front an empty one.
    virtual ISelectionManager* GetContextSelection() const = 0;
    // Brings an open document to the front with a layout view on its first page (null: none in
    // front); the selection is emptied.
    virtual void SetFrontDocument(IDocument* document) = 0;
    // Tells the responders of the front-document signal when the document in front is not the one
    // they last heard of (set in front, or the front one closed).
    virtual void AnnounceFrontDocument() = 0;
};
