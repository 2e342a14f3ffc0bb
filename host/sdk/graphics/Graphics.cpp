// Graphic frames, imported images and their links.
#include "Graphics.h"

#include "DocumentModel.h"
#include "GraphicIDs.h"
#include "HostText.h"
#include "IDataBase.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "ILayerList.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkObject.h"
#include "ILinkResource.h"
#include "ITransform.h"
#include "ImageHeader.h"
#include "InterfacePtr.h"
#include "PageItemIDs.h"
#include "TransformUtils.h"

#include <cmath>
#include <filesystem>

namespace Graphics {

// Creates graphic frames and linked images and changes their bounds, scale and files through the
// interfaces of their database objects. An import reads the image's size, makes an unparented item
// and has the link manager link it to the file. Relinking keeps that item and changes its size and
// path, while updating builds a new item from the old one and moves the link over. Both check the
// link, its image and the file before they write, and report through the global error code.
UID CreateGraphicFrame(IDataBase* db, UID parent, const PMRect& bounds, UID layer) {
    if (!db) return kInvalidUID;
    if (parent != kInvalidUID) return DocumentModel::CreatePageItem(db, parent, bounds, layer, kGraphicFrameBoss);
    UID item = db->NewUID(kGraphicFrameBoss);
    InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY)->SetBounds(bounds);
    // This default serves the unparented frame; with a parent, the layer goes to CreatePageItem as
    // it was given.
    if (!layer) {
        InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
        layer = layers ? layers->GetNthLayerUID(0) : kInvalidUID;
    }
    InterfacePtr<IItemLayer>(db, item, IID_IITEMLAYER)->SetLayerUID(layer);
    return item;
}

bool IsGraphicFrame(IDataBase* db, UID item) { return db && InterfacePtr<IPMUnknown>(db, item, IID_IGRAPHICFRAMEDATA); }

bool IsGraphic(const UIDRef& item) {
    InterfacePtr<ILinkObject> linked(item, IID_ILINKOBJECT);
    // An image whose link was removed is no longer a graphic, though it still has both interfaces.
    return linked && InterfacePtr<ITransform>(item, IID_ITRANSFORM) && linked->IsLinked();
}

PMRect GetBounds(const UIDRef& item, BoundsKind kind) {
    InterfacePtr<IGeometry> geometry(item, IID_IGEOMETRY);
    if (!geometry) return {};
    // Any kind other than kSpreadBounds gives the pasteboard bounds.
    return kind == kSpreadBounds ? SpreadBounds(item.GetDataBase(), item.GetUID()) : PasteboardBounds(geometry.get());
}

bool GetScale(const UIDRef& item, double* x, double* y) {
    InterfacePtr<ITransform> transform(item, IID_ITRANSFORM);
    if (!transform) return false;
    *x = transform->GetScaleX();
    *y = transform->GetScaleY();
    return true;
}

bool ScaleItem(IDataBase* db, UID item, double x, double y, const PMPoint& reference) {
    InterfacePtr<IGeometry> geometry(db, item, IID_IGEOMETRY);
    // NaN is not caught by a comparison with 0, so the finite tests are needed to keep it out of
    // the bounds.
    if (!geometry || !std::isfinite(x) || !std::isfinite(y) || x <= 0 || y <= 0) return false;
    const PMRect b = geometry->GetBounds();
    // Each edge moves in proportion to its distance from the reference: with reference.x 10 and x
    // 2, edges at 10 and 30 go to 10 and 50.
    geometry->SetBounds({reference.x + (b.left - reference.x) * x, reference.y + (b.top - reference.y) * y,
                         reference.x + (b.right - reference.x) * x, reference.y + (b.bottom - reference.y) * y});
    // An item without a transform, such as a graphic frame, has just its bounds scaled. For an
    // image the factors accumulate: 0.5 scaled by 2 is 1 again.
    if (InterfacePtr<ITransform> transform(db, item, IID_ITRANSFORM); transform)
        transform->SetScale(transform->GetScaleX() * x, transform->GetScaleY() * y);
    return true;
}

namespace {
constexpr char kFileScheme[] = "file://";

// The slash is kept as it is, so the path's separators stay readable in the URI.
bool unreserved(unsigned char c) { return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Sets the global error code with the reason.
ErrorCode fail(const std::string& why) {
    PMString text(why.c_str());
    ErrorUtils::PMSetGlobalErrorCode(kFailure, &text);
    return kFailure;
}
}  // namespace

std::string FileToURI(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri = kFileScheme;
    // The byte must be unsigned: the shift then gives an index from 0 to 15 for bytes above 127
    // too. 0xC3 becomes "%C3", a space "%20".
    for (unsigned char c : path) {
        if (unreserved(c)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri;
}

std::optional<std::string> URIToFile(const std::string& uri) {
    if (uri.rfind(kFileScheme, 0) != 0) return std::nullopt;
    std::string path;
    for (size_t i = sizeof kFileScheme - 1; i < uri.size(); ++i) {
        if (uri[i] != '%') {
            path += uri[i];
            continue;
        }
        // The second digit is read just when the first is valid, which also means that both lie
        // inside the string. "%2" at the end leaves lo at -1 and the whole URI is refused.
        int hi = i + 2 < uri.size() ? hexValue(uri[i + 1]) : -1, lo = hi >= 0 ? hexValue(uri[i + 2]) : -1;
        if (lo < 0) return std::nullopt;
        path += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    // "%00" decodes to a null character, which would cut the path short wherever it is used as a C
    // string.
    if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
    return path;
}

UID ImportImage(IDataBase* db, const std::string& path, std::string* why) {
    InterfacePtr<ILinkManager> links(db, db ? db->GetRootUID() : kInvalidUID, IID_ILINKMANAGER);
    if (!links) {
        *why = "no document";
        return kInvalidUID;
    }
    // The size is read before the item is made, so a file that is no image leaves no stray item in
    // the database.
    std::optional<ImageSize> size = ImageHeader::ReadSize(path);
    if (!size) {
        *why = "not an image: " + path;
        return kInvalidUID;
    }
    UID item = db->NewUID(kImageItemBoss);
    InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY)->SetBounds({0, 0, double(size->width), double(size->height)});
    InterfacePtr<ITransform>(db, item, IID_ITRANSFORM)->SetPixelSize(size->width, size->height);
    // The stored path is absolute, so the link does not depend on the working directory of a later
    // run.
    std::string full = std::filesystem::absolute(path).lexically_normal().string();
    links->CreateLink(item, HostText::FromUTF8(full));
    return item;
}

std::u16string GetLinkFile(const UIDRef& link) {
    InterfacePtr<ILink> l(link, IID_ILINK);
    if (!l) return {};
    InterfacePtr<ILinkResource> resource(link.GetDataBase(), l->GetResource(), IID_ILINKRESOURCE);
    return resource ? resource->GetFullPath() : std::u16string();
}

ErrorCode RelinkLink(const UIDRef& link, const std::string& uri) {
    IDataBase* db = link.GetDataBase();
    InterfacePtr<ILink> l(link, IID_ILINK);
    if (!l) return fail("Relink: no link");
    InterfacePtr<ILinkResource> resource(db, l->GetResource(), IID_ILINKRESOURCE);
    InterfacePtr<IGeometry> geometry(db, l->GetObject(), IID_IGEOMETRY);
    InterfacePtr<ITransform> transform(db, l->GetObject(), IID_ITRANSFORM);
    if (!resource || !geometry || !transform) return fail("Relink: the link shows no image");
    std::optional<std::string> path = URIToFile(uri);
    // A URI that does not decode ends in the same failure as a file that is no image.
    std::optional<ImageSize> size = path ? ImageHeader::ReadSize(*path) : std::nullopt;
    if (!size) return fail("Relink: not an image: " + uri);
    const PMRect b = geometry->GetBounds();
    // The top-left corner stays and the new pixel size is scaled: with left 100, scale 0.5 and 400
    // pixels, right becomes 300.
    geometry->SetBounds({b.left, b.top, b.left + size->width * transform->GetScaleX(),
                         b.top + size->height * transform->GetScaleY()});
    transform->SetPixelSize(size->width, size->height);
    resource->SetFullPath(HostText::FromUTF8(std::filesystem::absolute(*path).lexically_normal().string()));
    // Clears a failure that an earlier call may have left in the global code.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return kSuccess;
}

ErrorCode UpdateLink(const UIDRef& link) {
    IDataBase* db = link.GetDataBase();
    InterfacePtr<ILink> l(link, IID_ILINK);
    if (!l) return fail("Update Link: no link");
    const UID old = l->GetObject();
    InterfacePtr<IGeometry> oldGeometry(db, old, IID_IGEOMETRY);
    InterfacePtr<ITransform> oldTransform(db, old, IID_ITRANSFORM);
    InterfacePtr<IHierarchy> oldHierarchy(db, old, IID_IHIERARCHY);
    if (!oldGeometry || !oldTransform || !oldHierarchy) return fail("Update Link: the link shows no image");
    const std::string path = HostText::ToUTF8(GetLinkFile(link));
    const std::optional<ImageSize> size = ImageHeader::ReadSize(path);
    // This is the last check; from here on the database is changed.
    if (!size) return fail("Update Link: not an image: " + path);

    const UID item = db->NewUID(kImageItemBoss);
    const PMRect b = oldGeometry->GetBounds();
    InterfacePtr<IGeometry> geometry(db, item, IID_IGEOMETRY);
    // The old matrix is taken over as well, since the bounds alone would not carry the item's
    // placement in its parent.
    geometry->SetInnerToParent(oldGeometry->GetInnerToParent());
    geometry->SetBounds({b.left, b.top, b.left + size->width * oldTransform->GetScaleX(),
                         b.top + size->height * oldTransform->GetScaleY()});
    InterfacePtr<ITransform> transform(db, item, IID_ITRANSFORM);
    transform->SetPixelSize(size->width, size->height);
    transform->SetScale(oldTransform->GetScaleX(), oldTransform->GetScaleY());
    InterfacePtr<IItemLayer>(db, item, IID_IITEMLAYER)
        ->SetLayerUID(InterfacePtr<IItemLayer>(db, old, IID_IITEMLAYER)->GetLayerUID());
    // An item without a parent has no place in a stacking order, so this step is skipped.
    if (InterfacePtr<IHierarchy> parent(db, oldHierarchy->GetParentUID(), IID_IHIERARCHY); parent) {
        int32_t index = 0;
        while (index < parent->GetChildCount() && parent->GetChildUID(index) != old) ++index;
        InterfacePtr<IHierarchy>(db, item, IID_IHIERARCHY)->SetParentUID(oldHierarchy->GetParentUID());
        // The new item goes in at the old one's index, and deleting the old one later closes the
        // gap. If the parent does not list the old item, index equals the child count and the new
        // one goes last.
        parent->AddChild(item, index);
    }
    // The link moves to the new item before the old one is deleted; otherwise removing the old
    // item's links would take this link and its resource too.
    l->Set(item, l->GetResource());
    DocumentModel::DeletePageItem(db, old);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return kSuccess;
}

void Forget(IDataBase* db, UID item) {
    if (InterfacePtr<ILinkManager> links(db, db ? db->GetRootUID() : kInvalidUID, IID_ILINKMANAGER); links)
        links->RemoveLinksOf(item);
}

}  // namespace Graphics
