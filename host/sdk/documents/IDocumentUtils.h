#pragma once
// The document file handler of the utilities boss: whether a document may be saved or closed, saving
// it to its file or to another, closing it, and its layout windows (each with its own active context,
// IActiveContext on the window, whose view is the window's layout view).

#include "DocumentIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

#include <string>

class IDocumentUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDOCUMENTUTILS.value };
    // A document bound to a file can be saved; any open document can be closed.
    virtual bool CanSave(const UIDRef& document) const = 0;
    virtual bool CanClose(const UIDRef& document) const = 0;
    // Saves to the document's file; kFailure (with the global error string) when it cannot.
    virtual ErrorCode Save(const UIDRef& document, int32_t uiFlags) = 0;
    // Saves to the file (UTF-8) and binds the document to it.
    virtual ErrorCode SaveAs(const UIDRef& document, const std::string& path, int32_t uiFlags) = 0;
    // Saves first only when asked; a document that cannot be closed stays open (kFailure).
    virtual ErrorCode Close(const UIDRef& document, bool save, int32_t uiFlags, int32_t closeMode) = 0;
    virtual void OpenLayoutWindow(const UIDRef& document) = 0;
    virtual int32_t CountLayoutWindows(const UIDRef& document) const = 0;
    // The document's window n in the order they were opened (not counted); null past the last.
    virtual IPMUnknown* GetNthLayoutWindow(const UIDRef& document, int32_t n) const = 0;
};
