#pragma once
// Graphics as page items: graphic frames, images imported from files with a link in the document's
// link manager (one point per pixel), their bounds, scale and relinking. All changes are journalled;
// the commands of GraphicIDs.h make them undoable steps.

#include "ErrorUtils.h"
#include "PMRect.h"
#include "UIDRef.h"

#include <optional>
#include <string>

class IDataBase;

namespace Graphics {
// The bounds kinds of GetBounds.
enum BoundsKind : int32_t {
    kSpreadBounds = 0,   // in the coordinates of the item's spread
    kVisibleBounds = 1,  // on the pasteboard
    kPathBounds = 2,     // the item's path on the pasteboard (the same as visible: items have no stroke)
};

// A graphic frame under the parent (a spread or group; kInvalidUID: unparented, for an inline
// frame), on the layer (kInvalidUID: the first). kInvalidUID on failure.
UID CreateGraphicFrame(IDataBase* db, UID parent, const PMRect& bounds, UID layer = kInvalidUID);
bool IsGraphicFrame(IDataBase* db, UID item);
// The item carries a linked image (the host's two graphic tests).
bool IsGraphic(const UIDRef& item);

PMRect GetBounds(const UIDRef& item, BoundsKind kind);
// The item's scale factors; false when it has none (it is not an image).
bool GetScale(const UIDRef& item, double* x, double* y);
// Scales the item's bounds about the reference point (parent coordinates) and its factors with
// them; false for factors that are not positive and finite.
bool ScaleItem(IDataBase* db, UID item, double x, double y, const PMPoint& reference);

// A file's URI ("file://" with the path percent-encoded) and back; no path for another scheme or a
// broken escape.
std::string FileToURI(const std::string& path);
std::optional<std::string> URIToFile(const std::string& uri);

// A new unparented image item for the file with a link to it; kInvalidUID with the reason when the
// file is not an image.
UID ImportImage(IDataBase* db, const std::string& path, std::string* why);
// The full path of a link's file; empty when the link has none.
std::u16string GetLinkFile(const UIDRef& link);
// Points the link at another file, keeping the image's top-left corner and scale. Sets and returns
// the global error code: a failure (the file is no image) changes nothing.
ErrorCode RelinkLink(const UIDRef& link, const std::string& uri);
// Reads the link's file again into a new image item that takes the old one's place (position,
// scale, layer, stacking order) and deletes the old one, as the host does when it updates a link:
// what the old item carried goes with it. Sets and returns the global error code: a failure (the
// file is gone or no image) changes nothing.
ErrorCode UpdateLink(const UIDRef& link);
// Deletes the links of an item that is being deleted.
void Forget(IDataBase* db, UID item);
}  // namespace Graphics
