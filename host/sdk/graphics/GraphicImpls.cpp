// The implementations behind graphic frames, images and links.
#include "CPMUnknown.h"
#include "GraphicIDs.h"
#include "IDataBase.h"
#include "IGraphicFrameData.h"
#include "IHierarchy.h"
#include "ILink.h"
#include "ILinkManager.h"
#include "ILinkObject.h"
#include "ILinkResource.h"
#include "ITransform.h"
#include "InterfacePtr.h"
#include "PMRect.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"
#include "ValueImpls.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

// Answers queries about graphic frames, images and links from the document database and keeps the
// stored values behind them. A frame looks through its hierarchy for children with a link object,
// and such a child asks the link manager on the database's root whether a link names it. The
// manager holds the list of link UIDs, a link pairs an object with a resource, and the resource
// holds the path. The manager's index by object is derived from that list, so it can be thrown
// away and built again.
class CGraphicFrameData : public CPMUnknown<IGraphicFrameData> {
public:
    explicit CGraphicFrameData(Boss* boss) : CPMUnknown<IGraphicFrameData>(boss) {}
    int32_t GetGraphicCount() const override {
        IDataBase* db = GetBoss()->GetDataBase();
        InterfacePtr<IHierarchy> hierarchy(db, GetBoss()->GetUID(), IID_IHIERARCHY);
        int32_t count = 0;
        for (int32_t i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i)
            count += InterfacePtr<ILinkObject>(db, hierarchy->GetChildUID(i), IID_ILINKOBJECT) ? 1 : 0;
        return count;
    }
};
CREATE_PMINTERFACE(CGraphicFrameData, kGraphicFrameDataImpl);

class CTransform : public CPMUnknown<ITransform> {
public:
    explicit CTransform(Boss* boss) : CPMUnknown<ITransform>(boss) {}
    double GetScaleX() const override { return scale_.x; }
    double GetScaleY() const override { return scale_.y; }
    // Takes absolute factors: ScaleItem multiplies the old ones in before it calls this.
    void SetScale(double x, double y) override { SetPersistent(scale_, PMPoint{x, y}); }
    double GetPixelWidth() const override { return size_.x; }
    double GetPixelHeight() const override { return size_.y; }
    void SetPixelSize(double width, double height) override { SetPersistent(size_, PMPoint{width, height}); }
    void Properties(PropertySet& p) {
        p.Value("scaleX", scale_.x);
        p.Value("scaleY", scale_.y);
        p.Value("width", size_.x);
        p.Value("height", size_.y);
    }

private:
    // The pixel size is kept unscaled, apart from the item's bounds: an image 400 pixels wide at
    // scale 0.5 is 200 points wide.
    PMPoint scale_{1, 1}, size_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CTransform, kTransformImpl);

class CLinkObject : public CPMUnknown<ILinkObject> {
public:
    explicit CLinkObject(Boss* boss) : CPMUnknown<ILinkObject>(boss) {}
    bool IsLinked() const override {
        IDataBase* db = GetBoss()->GetDataBase();
        InterfacePtr<ILinkManager> links(db, db->GetRootUID(), IID_ILINKMANAGER);
        return links && !links->QueryLinksByObjectUID(GetBoss()->GetUID()).empty();
    }
};
// The class has no fields to store, so it is registered with the plain macro; the classes with
// Properties use the persistent one.
CREATE_PMINTERFACE(CLinkObject, kLinkObjectImpl);

class CLinkManager : public CPMUnknown<ILinkManager> {
public:
    explicit CLinkManager(Boss* boss) : CPMUnknown<ILinkManager>(boss) {}
    UID CreateLink(UID object, const std::u16string& fullPath) override {
        IDataBase* db = GetBoss()->GetDataBase();
        // An object without a hierarchy is refused before a UID is made, so the refusal leaves
        // nothing behind in the database.
        if (!InterfacePtr<IHierarchy>(db, object, IID_IHIERARCHY)) return kInvalidUID;
        // The resource is made first because the link stores its UID. It is new even when another
        // link has the same path, so RemoveLinksOf can delete it together with its link.
        UID resource = db->NewUID(kLinkResourceBoss);
        InterfacePtr<ILinkResource>(db, resource, IID_ILINKRESOURCE)->SetFullPath(fullPath);
        UID link = db->NewUID(kLinkBoss);
        InterfacePtr<ILink>(db, link, IID_ILINK)->Set(object, resource);
        PreDirty();
        links_.push_back(link);
        return link;
    }
    std::vector<UID> QueryLinksByObjectUID(UID object) const override {
        const Index& index = byObject();
        const auto found = index.find(object);
        // The list is returned as a copy, so it outlives a rebuild of the index; RemoveLinksOf
        // walks such a copy while it changes links_.
        return found == index.end() ? std::vector<UID>() : found->second;
    }
    std::vector<UID> GetLinks() const override { return links_; }
    void RemoveLinksOf(UID object) override {
        std::vector<UID> gone = QueryLinksByObjectUID(object);
        if (gone.empty()) return;
        IDataBase* db = GetBoss()->GetDataBase();
        PreDirty();
        for (UID link : gone) {
            links_.erase(std::find(links_.begin(), links_.end(), link));
            // The resource's UID is read from the link, so the resource has to be deleted before
            // the link.
            db->DeleteUID(InterfacePtr<ILink>(db, link, IID_ILINK)->GetResource());
            db->DeleteUID(link);
        }
    }
    void Properties(PropertySet& p) { p.Value("links", links_); }

private:
    using Index = std::unordered_map<UID, std::vector<UID>>;

    // The links by their object, in the manager's order, built again once the document changed
    // (a link made, moved to a new image or removed, an undo): drawing asks for the links of every
    // item it draws, and a scan of all links per item made a page of many images cost their square.
    const Index& byObject() const {
        IDataBase* db = GetBoss()->GetDataBase();
        // indexedAt_ is empty until the first build, and an empty optional equals no count, so the
        // first call builds the index.
        if (indexedAt_ == db->GetChangeCount()) return byObject_;
        byObject_.clear();
        // A UID that yields no link is left out of the index but stays in links_.
        for (UID link : links_)
            if (InterfacePtr<ILink> l(db, link, IID_ILINK); l) byObject_[l->GetObject()].push_back(link);
        indexedAt_ = db->GetChangeCount();
        return byObject_;
    }

    std::vector<UID> links_;
    mutable Index byObject_;
    mutable std::optional<uint64_t> indexedAt_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CLinkManager, kLinkManagerImpl);

// The linked object and its resource.
class CLink : public ValueImpl<ILink, std::pair<UID, UID>> {
public:
    using ValueImpl::ValueImpl;
    UID GetObject() const override { return value_.first; }
    UID GetResource() const override { return value_.second; }
    void Set(UID object, UID resource) override { set({object, resource}); }
    void Properties(PropertySet& p) {
        p.Value("object", value_.first);
        p.Value("resource", value_.second);
    }
};
CREATE_HOST_PERSIST_PMINTERFACE(CLink, kLinkImpl);

// The file's path.
class CLinkResource : public ValueImpl<ILinkResource, std::u16string> {
public:
    using ValueImpl::ValueImpl;
    std::u16string GetFullPath() const override { return value_; }
    std::u16string GetFileName() const override {
        // "/a/b.png" has its last slash at 2, so the name is "b.png"; a path without a slash is
        // returned whole, and one that ends in a slash gives an empty name.
        size_t slash = value_.rfind(u'/');
        return slash == std::u16string::npos ? value_ : value_.substr(slash + 1);
    }
    void SetFullPath(const std::u16string& path) override { set(path); }
    void Properties(PropertySet& p) { p.Value("path", value_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CLinkResource, kLinkResourceImpl);

}  // namespace
