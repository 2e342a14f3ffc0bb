#pragma once
// Host utilities every host-bound part of the logic plug-in uses: processing commands and checking
// error codes with one message each, the document of an object, layers found or created, the
// spread under a rectangle and the enclosing frame of an item.

#include "HostTypes.h"
#include "PMRect.h"
#include "UIDRef.h"
#include "dtpStatus.h"

#include <memory>
#include <string>

class ICommand;
class dtpPageItem;
class dtpPageItemIDData;
class dtpXMLElement;
class IDocument;
class IPMUnknown;

class inVORNLogicUtils {
public:
    // The generic page item of the host item's kind, owned by the caller; null for the null
    // reference and for an item of no known kind (logged). The one place that decides the kind.
    static std::unique_ptr<dtpPageItem> createPageItem(const UIDRef& item);
    // The reference the identity holds; the null UIDRef when it holds none.
    static UIDRef getUIDRef(const dtpPageItemIDData& id);

    // Processes the command; a failure is shown ("Process Command failed (%d : %s)\n") and the
    // host's error code reset.
    static bool processCommand(ICommand* command);
    // processCommand for work that answers a status: its failure (shown already) as kHost.
    static dtpStatus runCommand(ICommand* command);
    // True for kSuccess; otherwise resets the host's error code and shows the format with the code.
    static bool chkSuccess(ErrorCode code, const char* format);

    // The document object of the object's database; the null UIDRef when there is none.
    static UIDRef getDocumentUIDRef(const UIDRef& object);
    static UIDRef getDocumentUIDRef(const IPMUnknown* object);
    // The document interface of the object's database, counted for the caller; null when none.
    static IDocument* queryDocument(const UIDRef& object);

    // The layer of the name; with create, a new visible unlocked user layer when there is none.
    // kInvalidUID when none is found or made.
    static UID getLayerUID(const UIDRef& document, const std::u16string& name, bool create);
    // The spread whose bounds hold the rectangle's top-left point: its reference as the parent of a
    // new item on the document layer (the stand-in keeps items on layers by their layer field), and
    // the rectangle turned into the spread's inner coordinates. False when no spread holds it.
    static bool getPageItemCreateData(UIDRef& parent, PMRect& rect, UID documentLayer, const UIDRef& document);
    // Where a new item on the named layer goes: the layer (made when create is set) must be there
    // and unlocked, and a spread must hold the rectangle (turned as getPageItemCreateData does).
    static dtpStatus getNewItemPlace(const UIDRef& document, const std::u16string& layerName, bool create,
                                     UIDRef& parent, PMRect& rect, UID& layer);
    // The first object from the item upwards whose class is the text frame's; the null UIDRef when
    // none is found before the top.
    static UIDRef getEnclosingFrame(const UIDRef& item);
    // Gives the host element exactly the element's attributes (those with empty values deleted), as
    // one undoable command (none when it has them already); a failure is shown.
    static void setElementAttributes(const UIDRef& element, const dtpXMLElement& attributes);

    // The host XML element's tag and attributes as an element.
    static dtpXMLElement copyHostXMLElement(const UIDRef& hostElement);
};
