// The stand-in's implementations of the document model's persistent interfaces.
#include "CPMUnknown.h"
#include "IColumns.h"
#include "IDataBase.h"
#include "FileChecks.h"
#include "InterfacePtr.h"
#include "IDocument.h"
#include "IDocumentLayer.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "ILayerList.h"
#include "IMargins.h"
#include "IMasterPage.h"
#include "IMasterSpread.h"
#include "IMasterSpreadList.h"
#include "ISpread.h"
#include "ISection.h"
#include "ISectionList.h"
#include "ISpreadList.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"
#include "TransformUtils.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Holds the persistent state of the document model: spreads, pages, layers, sections, hierarchy
// and geometry. Each class is one implementation inside a boss and reaches its neighbours on the
// same object by interface ID; links to other objects are stored as UIDs and looked up through the
// database. The setters written out here call PreDirty before they touch a field, and those
// replacing a value skip both steps when it is equal. Each Properties method serves reading and
// writing alike, so the names in it must stay the same for stored data to be found again.
void RectProperties(PropertySet& p, PMRect& rect) {
    p.Value("left", rect.left);
    p.Value("top", rect.top);
    p.Value("right", rect.right);
    p.Value("bottom", rect.bottom);
}

// An index outside the list gives kInvalidUID instead of an error, which the GetNth methods below
// pass on to their callers. The negative test must come before the cast, which would turn -1 into
// a huge number.
UID nth(const std::vector<UID>& uids, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < uids.size() ? uids[static_cast<size_t>(index)] : kInvalidUID;
}

// A negative index or one past the end appends. With the list {4, 7}, inserting 9 at 1 gives {4,
// 9, 7}, while -1, 2 and 5 all give {4, 7, 9}.
void insertAt(std::vector<UID>& uids, UID uid, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) > uids.size())
        uids.push_back(uid);
    else
        uids.insert(uids.begin() + index, uid);
}

// An ordered list of UIDs, the body of the list interfaces below.
template <class I>
class UIDListImpl : public CPMUnknown<I> {
public:
    explicit UIDListImpl(Boss* boss) : CPMUnknown<I>(boss) {}

protected:
    int32_t count() const { return static_cast<int32_t>(uids_.size()); }
    UID at(int32_t index) const { return nth(uids_, index); }
    // Does not look for the UID first, so inserting one twice stores it twice. A caller that moves
    // an entry has to remove it before inserting it again.
    void insert(UID uid, int32_t index) {
        // The base class depends on the template parameter, so PreDirty is found only through
        // this->.
        this->PreDirty();
        insertAt(uids_, uid, index);
    }
    // A UID that is not in the list returns before PreDirty, so nothing is journalled for it.
    // Otherwise every occurrence goes, not just the first.
    void remove(UID uid) {
        if (std::find(uids_.begin(), uids_.end(), uid) == uids_.end()) return;
        this->PreDirty();
        std::erase(uids_, uid);
    }
    // Protected rather than private, because each subclass passes it by reference to its own
    // Properties under its own name.
    std::vector<UID> uids_;
};

class CDocument : public CPMUnknown<IDocument> {
public:
    explicit CDocument(Boss* boss) : CPMUnknown<IDocument>(boss) {}
    // The name belongs to the database and is not stored here, so Properties does not list it. A
    // document without a database has an empty name.
    PMString GetName() const override {
        IDataBase* db = GetBoss()->GetDataBase();
        return db ? PMString(db->GetName(), false) : PMString();
    }
    UID GetDocWorkSpace() const override { return workspace_; }
    void SetDocWorkSpace(UID workspace) override {
        if (workspace == workspace_) return;
        PreDirty();
        workspace_ = workspace;
    }
    void Properties(PropertySet& p) { p.Value("workspace", workspace_); }

private:
    UID workspace_ = kInvalidUID;
};
CREATE_HOST_PERSIST_PMINTERFACE(CDocument, kDocumentImpl);

class CSpreadList : public UIDListImpl<ISpreadList> {
public:
    using UIDListImpl::UIDListImpl;
    int32_t GetSpreadCount() const override { return count(); }
    UID GetNthSpreadUID(int32_t index) const override { return at(index); }
    void InsertSpread(UID spread, int32_t index) override { insert(spread, index); }
    void RemoveSpread(UID spread) override { remove(spread); }
    void Properties(PropertySet& p) {
        p.Value("spreads", uids_);
        // The check is given the database because the list alone holds bare UIDs; the class of
        // each must be looked up. The lambda captures this, so the object has to outlive the
        // check.
        p.CheckInDocument("spreads",
                          [this](const IDataBase& db) { return FileChecks::AllOfClass(db, uids_, kSpreadBoss); });
    }
};
CREATE_HOST_PERSIST_PMINTERFACE(CSpreadList, kSpreadListImpl);

class CMasterSpreadList : public UIDListImpl<IMasterSpreadList> {
public:
    using UIDListImpl::UIDListImpl;
    int32_t GetMasterSpreadCount() const override { return count(); }
    UID GetNthMasterSpreadUID(int32_t index) const override { return at(index); }
    void InsertMasterSpread(UID spread, int32_t index) override { insert(spread, index); }
    // Same list logic as CSpreadList, but the check asks for kMasterPagesBoss: ordinary and master
    // spreads are different classes and are kept in separate lists.
    void Properties(PropertySet& p) {
        p.Value("masterSpreads", uids_);
        p.CheckInDocument("masterSpreads",
                          [this](const IDataBase& db) { return FileChecks::AllOfClass(db, uids_, kMasterPagesBoss); });
    }
};
CREATE_HOST_PERSIST_PMINTERFACE(CMasterSpreadList, kMasterSpreadListImpl);

class CSpread : public UIDListImpl<ISpread> {
public:
    using UIDListImpl::UIDListImpl;
    int32_t GetNumPages() const override { return count(); }
    UID GetNthPageUID(int32_t index) const override { return at(index); }
    // Changes the page list only. The page's place in the hierarchy is a separate record, which
    // the check in Properties compares with this list, so callers must keep both in step.
    void InsertPage(UID page, int32_t index) override { insert(page, index); }
    void RemovePage(UID page) override { remove(page); }
    int32_t GetBinding() const override { return binding_; }
    void SetBinding(int32_t binding) override {
        if (binding == binding_) return;
        PreDirty();
        binding_ = binding;
    }
    UIDList GetItemsOnPage(int32_t index) const override;
    void Properties(PropertySet& p) {
        p.Value("pages", uids_);
        p.CheckInDocument("pages", [this](const IDataBase& db) {
            return FileChecks::AllOfClass(db, uids_, kPageBoss) &&
                   FileChecks::ChildrenOf<IHierarchy>(db, IID_IHIERARCHY, GetBoss()->GetUID(), uids_);
        });
        p.Value("binding", binding_);
    }

private:
    int32_t binding_ = -1;
};
CREATE_HOST_PERSIST_PMINTERFACE(CSpread, kSpreadImpl);

// Sorts the spread's children to pages by their left edge alone, in spread coordinates. With pages
// at 0 to 600 and 600 to 1200, an item starting at 590 belongs to page 0 even if it reaches
// across, and one starting at 600 to page 1. The pages must be listed from left to right for the
// limits to work.
UIDList CSpread::GetItemsOnPage(int32_t index) const {
    IDataBase* db = GetBoss()->GetDataBase();
    UIDList items(db);
    InterfacePtr<IHierarchy> hierarchy(this, IID_IHIERARCHY);
    // A bad index gives an empty list that still carries its database.
    if (!hierarchy || index < 0 || index >= count()) return items;
    double lower = -std::numeric_limits<double>::infinity(), upper = std::numeric_limits<double>::infinity();
    const PMRect page = SpreadBounds(db, at(index));
    // The first page has no lower limit and the last no upper one, so items hanging off the outer
    // sides still belong to a page. A spread with a single page takes them all.
    if (index > 0) lower = page.left;
    if (index < count() - 1) upper = page.right;
    for (int32_t i = 0; i < hierarchy->GetChildCount(); ++i) {
        const UID item = hierarchy->GetChildUID(i);
        // Pages are children of the spread too and must not be reported as items. Children without
        // geometry have no bounds to compare.
        if (db->GetClass(item) == kPageBoss || !InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY)) continue;
        const double left = SpreadBounds(db, item).left;
        // The lower limit is included and the upper excluded, so an item starting exactly on a
        // shared edge is counted once.
        if (left >= lower && left < upper) items.Append(item);
    }
    return items;
}

class CLayerList : public UIDListImpl<ILayerList> {
public:
    using UIDListImpl::UIDListImpl;
    int32_t GetCount() const override { return count(); }
    UID GetNthLayerUID(int32_t index) const override { return at(index); }
    UID FindByName(const PMString& name) const override;
    void InsertLayer(UID layer, int32_t index) override { insert(layer, index); }
    void RemoveLayer(UID layer) override { remove(layer); }
    // Gives the first position of the layer, or -1 when it is not in the list; -1 handed on to
    // InsertLayer would append.
    int32_t GetLayerIndex(UID layer) const override {
        auto it = std::find(uids_.begin(), uids_.end(), layer);
        return it == uids_.end() ? -1 : static_cast<int32_t>(it - uids_.begin());
    }
    void Properties(PropertySet& p) { p.Value("layers", uids_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CLayerList, kLayerListImpl);

// Walks the layers in list order and returns the first whose text matches exactly, so of two
// layers with one name the earlier wins. Entries that give no layer interface are passed over, and
// without a database nothing is found.
UID CLayerList::FindByName(const PMString& name) const {
    IDataBase* db = GetBoss()->GetDataBase();
    for (UID uid : uids_) {
        IPMUnknown* unknown = db ? db->Instantiate(uid, IID_IDOCUMENTLAYER) : nullptr;
        if (!unknown) continue;
        auto* layer = static_cast<IDocumentLayer*>(unknown);
        // The result is kept in a variable so that the reference from Instantiate is released on
        // both paths, before the return.
        bool same = layer->GetName().GetText() == name.GetText();
        layer->Release();
        if (same) return uid;
    }
    return kInvalidUID;
}

class CMasterSpread : public CPMUnknown<IMasterSpread> {
public:
    explicit CMasterSpread(Boss* boss) : CPMUnknown<IMasterSpread>(boss) {}
    PMString GetPrefix() const override { return prefix_; }
    PMString GetBaseName() const override { return baseName_; }
    // Prefix and base name change together under one PreDirty; only when both are equal is the
    // call ignored.
    void SetName(const PMString& prefix, const PMString& baseName) override {
        if (prefix == prefix_ && baseName == baseName_) return;
        PreDirty();
        prefix_ = PMString(prefix.GetText(), false);
        baseName_ = PMString(baseName.GetText(), false);
    }
    void Properties(PropertySet& p) {
        p.Value("prefix", prefix_);
        p.Value("baseName", baseName_);
    }

private:
    PMString prefix_;
    PMString baseName_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CMasterSpread, kMasterSpreadImpl);

class CDocumentLayer : public CPMUnknown<IDocumentLayer> {
public:
    explicit CDocumentLayer(Boss* boss) : CPMUnknown<IDocumentLayer>(boss) {}
    PMString GetName() const override { return name_; }
    // Compares the text alone, which is also all that is taken over: the stored string is built
    // afresh from it.
    void SetName(const PMString& name) override {
        if (name.GetText() == name_.GetText()) return;
        PreDirty();
        name_ = PMString(name.GetText(), false);
    }
    bool IsVisible() const override { return visible_; }
    void SetVisible(bool visible) override { SetPersistent(visible_, visible); }
    bool IsLocked() const override { return locked_; }
    void SetLocked(bool locked) override { SetPersistent(locked_, locked); }
    bool IsUserLayer() const override { return user_; }
    void SetUserLayer(bool user) override { SetPersistent(user_, user); }
    void Properties(PropertySet& p) {
        p.Value("name", name_);
        p.Value("visible", visible_);
        p.Value("locked", locked_);
        p.Value("user", user_);
    }

private:
    PMString name_;
    // A new layer is visible, unlocked and a user layer until its setters or Properties say
    // otherwise.
    bool visible_ = true;
    bool locked_ = false;
    bool user_ = true;
};
CREATE_HOST_PERSIST_PMINTERFACE(CDocumentLayer, kDocumentLayerImpl);

// The tree is stored from both ends: each object has its parent's UID and the list of its
// children. AddChild, RemoveChild and SetParentUID each change one end on one object, so a caller
// moving an item has to update the old parent, the new parent and the item itself.
class CHierarchy : public UIDListImpl<IHierarchy> {
public:
    using UIDListImpl::UIDListImpl;
    UID GetParentUID() const override { return parent_; }
    void SetParentUID(UID parent) override {
        if (parent == parent_) return;
        PreDirty();
        parent_ = parent;
    }
    int32_t GetChildCount() const override { return count(); }
    UID GetChildUID(int32_t index) const override { return at(index); }
    void AddChild(UID child, int32_t index) override { insert(child, index); }
    void RemoveChild(UID child) override { remove(child); }
    void Properties(PropertySet& p) {
        p.Value("parent", parent_);
        p.Value("children", uids_);
        // Passes this object's own UID along with the child list, so that the link can be tested
        // from both sides.
        p.CheckInDocument("children", [this](const IDataBase& db) {
            return FileChecks::ChildrenOf<IHierarchy>(db, IID_IHIERARCHY, GetBoss()->GetUID(), uids_);
        });
        // Concerns the chain of parents above this object, which a look at its direct children
        // cannot cover.
        p.CheckInDocument("parent", [this](const IDataBase& db) {
            return FileChecks::ReachesTheTop<IHierarchy>(db, IID_IHIERARCHY, GetBoss()->GetUID());
        });
    }

private:
    UID parent_ = kInvalidUID;
};
CREATE_HOST_PERSIST_PMINTERFACE(CHierarchy, kHierarchyImpl);

// Bounds and offset are separate values with separate setters: an item can be moved by its offset
// while its bounds stay the same. Either setter journals the object only when its own value
// differs.
class CGeometry : public CPMUnknown<IGeometry> {
public:
    explicit CGeometry(Boss* boss) : CPMUnknown<IGeometry>(boss) {}
    PMRect GetBounds() const override { return bounds_; }
    void SetBounds(const PMRect& bounds) override {
        if (bounds == bounds_) return;
        PreDirty();
        bounds_ = bounds;
    }
    PMPoint GetInnerToParent() const override { return offset_; }
    void SetInnerToParent(const PMPoint& offset) override {
        if (offset == offset_) return;
        PreDirty();
        offset_ = offset;
    }
    void Properties(PropertySet& p) {
        RectProperties(p, bounds_);
        p.Value("x", offset_.x);
        p.Value("y", offset_.y);
    }

private:
    PMRect bounds_;
    PMPoint offset_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CGeometry, kGeometryImpl);

class CMargins : public CPMUnknown<IMargins> {
public:
    explicit CMargins(Boss* boss) : CPMUnknown<IMargins>(boss) {}
    // Each output pointer may be null, so a caller can ask for just the sides it needs.
    void GetMargins(double* left, double* top, double* right, double* bottom) const override {
        if (left) *left = margins_.left;
        if (top) *top = margins_.top;
        if (right) *right = margins_.right;
        if (bottom) *bottom = margins_.bottom;
    }
    void SetMargins(double left, double top, double right, double bottom) override {
        PMRect margins{left, top, right, bottom};
        if (margins == margins_) return;
        PreDirty();
        margins_ = margins;
    }
    void Properties(PropertySet& p) { RectProperties(p, margins_); }

private:
    // The rectangle is used as a carrier of four separate margins, which lets SetMargins compare
    // them in one step and share RectProperties; its width and height mean nothing here.
    PMRect margins_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CMargins, kMarginsImpl);

class CColumns : public CPMUnknown<IColumns> {
public:
    explicit CColumns(Boss* boss) : CPMUnknown<IColumns>(boss) {}
    std::vector<double> GetColumnPositions() const override { return positions_; }
    bool IsHorizontalBands() const override { return bands_; }
    // Positions are a flat list of start and end pairs. The comparison uses the trimmed list, so a
    // call that differs only by a dropped last value changes nothing.
    void SetColumns(const std::vector<double>& positions, bool horizontalBands) override {
        // Clearing the lowest bit of the size rounds it down to an even number: five positions
        // keep the first four, and a single one leaves an empty list.
        std::vector<double> pairs(positions.begin(), positions.begin() + static_cast<long>(positions.size() & ~size_t{1}));
        if (pairs == positions_ && horizontalBands == bands_) return;
        PreDirty();
        positions_ = std::move(pairs);
        bands_ = horizontalBands;
    }
    // Stored as one "column" entry per pair, though kept flat in memory: {0, 100, 112, 212}
    // becomes the columns 0 to 100 and 112 to 212. The pairs are built in both directions, since
    // the same List call reads and writes.
    void Properties(PropertySet& p) {
        std::vector<std::pair<double, double>> columns;
        for (size_t i = 0; i + 1 < positions_.size(); i += 2) columns.emplace_back(positions_[i], positions_[i + 1]);
        p.List("column", columns, [](PropertySet& c, std::pair<double, double>& column) {
            c.Value("start", column.first);
            c.Value("end", column.second);
        });
        p.Value("bands", bands_);
        // When writing, the members are already right; only reading has to flatten the pairs back
        // into positions_.
        if (!p.IsReading()) return;
        positions_.clear();
        for (const auto& [start, end] : columns) {
            positions_.push_back(start);
            positions_.push_back(end);
        }
    }

private:
    std::vector<double> positions_;
    bool bands_ = false;
};
CREATE_HOST_PERSIST_PMINTERFACE(CColumns, kColumnsImpl);

class CSectionList : public UIDListImpl<ISectionList> {
public:
    using UIDListImpl::UIDListImpl;
    int32_t GetSectionCount() const override { return count(); }
    UID GetNthSectionUID(int32_t index) const override { return at(index); }
    void InsertSection(UID section, int32_t index) override { insert(section, index); }
    void RemoveSection(UID section) override { remove(section); }
    void Properties(PropertySet& p) { p.Value("sections", uids_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CSectionList, kSectionListImpl);

class CSection : public CPMUnknown<ISection> {
public:
    explicit CSection(Boss* boss) : CPMUnknown<ISection>(boss) {}
    PMString GetName() const override { return name_; }
    void SetName(const PMString& name) override {
        if (name == name_) return;
        PreDirty();
        name_ = PMString(name.GetText(), false);
    }
    PMString GetPrefix() const override { return prefix_; }
    PMString GetMarker() const override { return marker_; }
    UID GetStartPageUID() const override { return startPage_; }
    int32_t GetStartNumber() const override { return startNumber_; }
    NumberingStyle GetStyle() const override { return static_cast<NumberingStyle>(style_); }
    bool GetIncludePrefix() const override { return includePrefix_; }
    // Replaces all the numbering settings in one step, so a change of several is journalled once.
    // The name is not among them and has its own setter.
    void Set(UID startPage, int32_t startNumber, const PMString& prefix, const PMString& marker, NumberingStyle style,
             bool includePrefix) override {
        // Clamped before the comparison, so that passing -3 to a section that already starts at 0
        // counts as no change.
        startNumber = std::max(startNumber, 0);
        if (startPage == startPage_ && startNumber == startNumber_ && prefix == prefix_ && marker == marker_ &&
            style == style_ && includePrefix == includePrefix_)
            return;
        PreDirty();
        startPage_ = startPage;
        startNumber_ = startNumber;
        prefix_ = PMString(prefix.GetText(), false);
        marker_ = PMString(marker.GetText(), false);
        style_ = style;
        includePrefix_ = includePrefix;
    }
    void Properties(PropertySet& p) {
        p.Value("name", name_);
        p.Value("prefix", prefix_);
        p.Value("marker", marker_);
        p.Value("startPage", startPage_);
        p.Value("startNumber", startNumber_);
        p.Value("style", style_);
        p.Value("includePrefix", includePrefix_);
        // The style arrives as a plain integer, and GetStyle casts it without a check. A number
        // outside kArabic to kAlphaLower therefore falls back to kArabic here.
        if (style_ < kArabic || style_ > kAlphaLower) style_ = kArabic;
    }

private:
    PMString name_, prefix_, marker_;
    UID startPage_ = kInvalidUID;
    int32_t startNumber_ = 0;
    // Kept as an integer so that Properties can read any number into it before the range is
    // checked.
    int32_t style_ = kArabic;
    bool includePrefix_ = false;
};
CREATE_HOST_PERSIST_PMINTERFACE(CSection, kSectionImpl);

// A UID held by an object, the body of IMasterPage and IItemLayer.
template <class I>
class UIDFieldImpl : public CPMUnknown<I> {
public:
    explicit UIDFieldImpl(Boss* boss) : CPMUnknown<I>(boss) {}

protected:
    // The shared setter: an equal UID is ignored, and the UID is not looked up, so kInvalidUID can
    // be set to clear the field.
    void set(UID uid) {
        if (uid == uid_) return;
        this->PreDirty();
        uid_ = uid;
    }
    UID uid_ = kInvalidUID;
};

class CMasterPage : public UIDFieldImpl<IMasterPage> {
public:
    using UIDFieldImpl::UIDFieldImpl;
    UID GetMasterSpreadUID() const override { return uid_; }
    void SetMasterSpreadUID(UID master) override { set(master); }
    // Worked out on each call from the class of the page's parent and never stored, so it follows
    // the page when it moves. A page directly under an ordinary spread gives kMasterFollowsSpread;
    // any other parent, or a missing hierarchy or database, gives kMasterFixed.
    MasterState GetMasterState() const override {
        InterfacePtr<IHierarchy> page(this, IID_IHIERARCHY);
        IDataBase* db = GetBoss()->GetDataBase();
        return page && db && db->GetClass(page->GetParentUID()) == kSpreadBoss ? kMasterFollowsSpread : kMasterFixed;
    }
    void Properties(PropertySet& p) { p.Value("master", uid_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CMasterPage, kMasterPageImpl);

class CItemLayer : public UIDFieldImpl<IItemLayer> {
public:
    using UIDFieldImpl::UIDFieldImpl;
    UID GetLayerUID() const override { return uid_; }
    void SetLayerUID(UID layer) override { set(layer); }
    void Properties(PropertySet& p) { p.Value("layer", uid_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CItemLayer, kItemLayerImpl);

}  // namespace

// Gives start and end pairs in the flat form that CColumns::SetColumns takes. Three columns with
// gutter 12 in an extent of 324 are (324 - 24) / 3 = 100 wide and lie at 0, 100, 112, 212, 224,
// 324.
std::vector<double> EvenColumnPositions(int32_t count, double gutter, double extent) {
    // Also keeps the division below from dividing by zero: a count of 0 or less gives one column
    // over the whole extent.
    count = std::max(count, 1);
    std::vector<double> positions;
    double width = (extent - gutter * (count - 1)) / count;
    for (int32_t i = 0; i < count; ++i) {
        double start = i * (width + gutter);
        positions.push_back(start);
        positions.push_back(start + width);
    }
    return positions;
}
