#pragma once
// Opening and closing documents as a plug-in does for work behind the scenes (a document whose
// pages are picked up into another): the document is opened from its file without a layout
// window, so it never becomes the front document, and is closed through the document utilities,
// unsaved unless asked, so that its file stays as it was.
//
// @code
//   SDKLayoutHelper helper;
//   const UIDRef pickup = helper.OpenDocument(chooser.GetPath());
//   if (pickup == UIDRef()) return;             // not opened: the global error string says why
//   ...read the pickup document...
//   helper.CloseDocument(pickup);               // on every path, unsaved
// @endcode

#include "PMString.h"
#include "UIDRef.h"

class SDKLayoutHelper {
public:
    // Opens the file (a path as PMString) through the open-file command, bound to the file; the null
    // reference when it cannot be opened (the global error code and string are set).
    UIDRef OpenDocument(const PMString& path, int32_t uiFlags = 0);
    // Closes an open document, saving it first only when asked; kFailure (global error string set)
    // for a document that is not open or a save that fails, which leaves it open.
    ErrorCode CloseDocument(const UIDRef& document, bool saveOnClose = false, int32_t uiFlags = 0);
};
