// The stand-in's implementations of the document model's persistent interfaces.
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
#include "HostText.h"
#include "TransformUtils.h"
#include "ValueImpls.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

namespace {

// Stores the parts of a document as small persistent objects that refer to one another by UID, not
// by pointer. Spreads, pages, layers, sections and items each keep a value, a UID list or a few
// fields, and setters mark the object as changed before the new value goes in. One Properties
// method per class serves both saving and loading, so its property names are the file format.
// Where a UID list must agree with other objects, Properties also registers a check that takes the
// whole database. Page contents and master state are not stored but worked out from the hierarchy
// and geometry when asked for.
void RectProperties(PropertySet& p, PMRect& rect) {
    p.Value("left", rect.left);
    p.Value("top", rect.top);
    p.Value("right", rect.right);
    p.Value("bottom", rect.bottom);
}

// The value held here is the workspace UID. The document's name and path live in the database
// object, so GetName asks the database each time and gives an empty string when the boss has none.
class CDocument : public ValueImpl<IDocument, UID> {
public:
    using ValueImpl::ValueImpl;
    PMString GetName() const override {
        IDataBase* db = GetBoss()->GetDataBase();
        return db ? PMString(db->GetName(), false) : PMString();
    }
    UID GetDocWorkSpace() const override { return value_; }
    void SetDocWorkSpace(UID workspace) override { set(workspace); }
    void SetFile(const std::string& path) override {
        IDataBase* db = GetBoss()->GetDataBase();
        if (!db) return;
        db->SetFilePath(path);
        // The name is the last path component without its final extension: "/jobs/Report.v2.indd"
        // gives "Report.v2". Setting the file therefore also renames the document.
        db->SetName(HostText::FromUTF8(std::filesystem::path(path).stem().string()));
    }
    // Only the workspace is saved; the name follows from the path whenever SetFile is called.
    void Properties(PropertySet& p) { p.Value("workspace", value_); }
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
        // The class of another object can't be told from this object's own properties, so the test
        // is handed over as a function that receives the database. It captures this and looks at
        // the list as it stands when the check runs.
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
    void Properties(PropertySet& p) {
        p.Value("masterSpreads", uids_);
        // Master spreads have their own boss class, so an ordinary spread listed here fails the
        // check, just as a master listed in CSpreadList does.
        p.CheckInDocument("masterSpreads",
                          [this](const IDataBase& db) { return FileChecks::AllOfClass(db, uids_, kMasterPagesBoss); });
    }
};
CREATE_HOST_PERSIST_PMINTERFACE(CMasterSpreadList, kMasterSpreadListImpl);

// Keeps the ordered pages of a spread and answers which items sit on which page. Pages are
// recorded twice, in this list and as children in the spread's IHierarchy. InsertPage and
// RemovePage change only this list, so whoever calls them must keep the hierarchy in step.
class CSpread : public UIDListImpl<ISpread> {
public:
    using UIDListImpl::UIDListImpl;
    int32_t GetNumPages() const override { return count(); }
    UID GetNthPageUID(int32_t index) const override { return at(index); }
    void InsertPage(UID page, int32_t index) override { insert(page, index); }
    void RemovePage(UID page) override { remove(page); }
    int32_t GetBinding() const override { return binding_; }
    void SetBinding(int32_t binding) override { SetPersistent(binding_, binding); }
    UIDList GetItemsOnPage(int32_t index) const override;
    void Properties(PropertySet& p) {
        p.Value("pages", uids_);
        // Each listed UID has to be a page, and the hierarchy has to agree that it is a child of
        // this spread. The class test comes first, and the hierarchy is looked at only if it
        // passes.
        p.CheckInDocument("pages", [this](const IDataBase& db) {
            return FileChecks::AllOfClass(db, uids_, kPageBoss) &&
                   FileChecks::ChildrenOf<IHierarchy>(db, IID_IHIERARCHY, GetBoss()->GetUID(), uids_);
        });
        p.Value("binding", binding_);
    }

private:
    // Every page's items, found in one pass over the spread's items.
    std::vector<UIDList> itemsByPage(IDataBase* db) const;
    int32_t binding_ = -1;
    // Each page's items as last worked out, while the document stays as it was: the items of a
    // page are asked for again and again between two changes.
    mutable std::vector<UIDList> itemsOnPages_;
    // The database's change count at the time itemsOnPages_ was filled. It covers the whole
    // database, so a change to any object that raises the count makes the lists stale, even one on
    // another spread.
    mutable uint64_t itemsStamp_ = 0;
};
CREATE_HOST_PERSIST_PMINTERFACE(CSpread, kSpreadImpl);

// Returns a copy of the cached list for one page, refilling the lists of all pages first if the
// database has changed. Without a database, or with an index outside 0 to count() - 1, the result
// is an empty list.
UIDList CSpread::GetItemsOnPage(int32_t index) const {
    IDataBase* db = GetBoss()->GetDataBase();
    if (!db || index < 0 || index >= count()) return UIDList(db);
    // The size test also covers the very first call: the cache starts empty with stamp 0, which
    // could equal the change count of an unchanged database. Since the index was accepted, there
    // is at least one page, so an empty cache never matches.
    if (itemsStamp_ != db->GetChangeCount() || itemsOnPages_.size() != static_cast<size_t>(count())) {
        itemsOnPages_ = itemsByPage(db);
        itemsStamp_ = db->GetChangeCount();
    }
    return itemsOnPages_[static_cast<size_t>(index)];
}

// Sorts the spread's direct children into one list per page, in hierarchy order. An item is placed
// by its left edge alone, so one that straddles two pages is listed once, and items nested inside
// another item are not listed separately.
std::vector<UIDList> CSpread::itemsByPage(IDataBase* db) const {
    // Page i takes the items whose left edge lies from its left edge (any, for the first page) to
    // its right edge (any, for the last): one pass over the spread's items for all its pages.
    const size_t pages = static_cast<size_t>(count());
    std::vector<UIDList> items(pages, UIDList(db));
    std::vector<double> lower(pages), upper(pages);
    for (size_t i = 0; i < pages; ++i) {
        const PMRect page = SpreadBounds(db, at(static_cast<int32_t>(i)));
        // The outer edges are open, so items on the pasteboard beside the spread still get a page.
        // Pages spanning 0 to 600 and 600 to 1200 give lower {-inf, 600} and upper {600, inf}; an
        // item at -50 goes to the first page and one at 1300 to the second.
        lower[i] = i > 0 ? page.left : -std::numeric_limits<double>::infinity();
        upper[i] = i + 1 < pages ? page.right : std::numeric_limits<double>::infinity();
    }
    // Without a hierarchy the loop doesn't run and every page gets an empty list.
    InterfacePtr<IHierarchy> hierarchy(this, IID_IHIERARCHY);
    for (int32_t i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i) {
        const UID item = hierarchy->GetChildUID(i);
        // Pages are children of the spread too and must not be listed as their own contents.
        // Children without geometry have no left edge to place them by.
        if (db->GetClass(item) == kPageBoss || !InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY)) continue;
        // Pages lie left to right: the first page whose right edge is beyond the item's left edge.
        const double left = SpreadBounds(db, item).left;
        // upper_bound looks for an edge strictly greater than left, so with pages meeting at 600
        // an item at exactly 600 belongs to the second page, never to both. The binary search
        // relies on the right edges being in ascending order.
        const size_t page = static_cast<size_t>(std::upper_bound(upper.begin(), upper.end(), left) - upper.begin());
        // The lower bound matters when pages have a gap between them: with pages at 0 to 600 and
        // 700 to 1300, an item at 650 finds the second page but lies left of 700, so it is on no
        // page. The page < pages test covers a search that ran off the end, as a NaN edge would.
        if (page < pages && left >= lower[page]) items[page].Append(item);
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
    int32_t GetLayerIndex(UID layer) const override { return indexOf(layer); }
    void Properties(PropertySet& p) { p.Value("layers", uids_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CLayerList, kLayerListImpl);

// Walks the layers in list order and compares the exact text of the names, so the first of several
// layers with the same name wins. UIDs that give no IDocumentLayer are skipped, and kInvalidUID
// means that no layer matched.
UID CLayerList::FindByName(const PMString& name) const {
    IDataBase* db = GetBoss()->GetDataBase();
    for (UID uid : uids_) {
        IPMUnknown* unknown = db ? db->Instantiate(uid, IID_IDOCUMENTLAYER) : nullptr;
        if (!unknown) continue;
        // The cast is valid because the pointer was requested under IID_IDOCUMENTLAYER.
        auto* layer = static_cast<IDocumentLayer*>(unknown);
        bool same = layer->GetName().GetText() == name.GetText();
        // Instantiate hands over a reference that must be given back on each pass. The comparison
        // is finished before this, so the layer is not touched after its release.
        layer->Release();
        if (same) return uid;
    }
    return kInvalidUID;
}

// Prefix and base name.
class CMasterSpread : public ValueImpl<IMasterSpread, std::pair<PMString, PMString>> {
public:
    using ValueImpl::ValueImpl;
    PMString GetPrefix() const override { return value_.first; }
    PMString GetBaseName() const override { return value_.second; }
    // Prefix and base name are replaced together as one value, so a rename is a single change.
    void SetName(const PMString& prefix, const PMString& baseName) override {
        set({PMString(prefix.GetText(), false), PMString(baseName.GetText(), false)});
    }
    void Properties(PropertySet& p) {
        p.Value("prefix", value_.first);
        p.Value("baseName", value_.second);
    }
};
CREATE_HOST_PERSIST_PMINTERFACE(CMasterSpread, kMasterSpreadImpl);

// Name and flags of one layer. The flags are independent of each other: locking a layer, for
// instance, leaves its visibility and printing as they were.
class CDocumentLayer : public CPMUnknown<IDocumentLayer> {
public:
    explicit CDocumentLayer(Boss* boss) : CPMUnknown<IDocumentLayer>(boss) {}
    PMString GetName() const override { return name_; }
    void SetName(const PMString& name) override { SetPersistent(name_, PMString(name.GetText(), false)); }
    bool IsVisible() const override { return visible_; }
    void SetVisible(bool visible) override { SetPersistent(visible_, visible); }
    bool IsLocked() const override { return locked_; }
    void SetLocked(bool locked) override { SetPersistent(locked_, locked); }
    bool IsUserLayer() const override { return user_; }
    void SetUserLayer(bool user) override { SetPersistent(user_, user); }
    bool IsPrintable() const override { return printable_; }
    void SetPrintable(bool printable) override { SetPersistent(printable_, printable); }
    void Properties(PropertySet& p) {
        p.Value("name", name_);
        p.Value("visible", visible_);
        p.Value("locked", locked_);
        p.Value("user", user_);
        p.Value("printable", printable_);
    }

private:
    PMString name_;
    // These initial values are also what a layer keeps when a file lacks the property, so changing
    // one changes how such files open.
    bool visible_ = true;
    bool locked_ = false;
    bool user_ = true;
    bool printable_ = true;
};
CREATE_HOST_PERSIST_PMINTERFACE(CDocumentLayer, kDocumentLayerImpl);

// One node of the tree: its parent and its ordered children. The two directions are stored
// separately, and neither setter reaches into the other object, so linking an item takes both
// AddChild on the parent and SetParentUID on the child.
class CHierarchy : public UIDListImpl<IHierarchy> {
public:
    using UIDListImpl::UIDListImpl;
    UID GetParentUID() const override { return parent_; }
    void SetParentUID(UID parent) override { SetPersistent(parent_, parent); }
    int32_t GetChildCount() const override { return count(); }
    UID GetChildUID(int32_t index) const override { return at(index); }
    void AddChild(UID child, int32_t index) override { insert(child, index); }
    void RemoveChild(UID child) override { remove(child); }
    void Properties(PropertySet& p) {
        p.Value("parent", parent_);
        p.Value("children", uids_);
        // Because both ends of a link are saved, a file can hold ends that contradict each other;
        // this check is given this node's UID and its children to compare them.
        p.CheckInDocument("children", [this](const IDataBase& db) {
            return FileChecks::ChildrenOf<IHierarchy>(db, IID_IHIERARCHY, GetBoss()->GetUID(), uids_);
        });
        // Code that climbs from parent to parent would not end on a loop, so the chain upwards
        // from this node is checked as well as its children.
        p.CheckInDocument("parent", [this](const IDataBase& db) {
            return FileChecks::ReachesTheTop<IHierarchy>(db, IID_IHIERARCHY, GetBoss()->GetUID());
        });
    }

private:
    UID parent_ = kInvalidUID;
};
CREATE_HOST_PERSIST_PMINTERFACE(CHierarchy, kHierarchyImpl);

// Bounds and the offset to the parent are kept apart, so an item can be moved by changing the
// offset while its bounds stay the same. Both are saved in the same property set, the bounds by
// their four edges and the offset as x and y.
class CGeometry : public CPMUnknown<IGeometry> {
public:
    explicit CGeometry(Boss* boss) : CPMUnknown<IGeometry>(boss) {}
    PMRect GetBounds() const override { return bounds_; }
    void SetBounds(const PMRect& bounds) override { SetPersistent(bounds_, bounds); }
    PMPoint GetInnerToParent() const override { return offset_; }
    void SetInnerToParent(const PMPoint& offset) override { SetPersistent(offset_, offset); }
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

class CMargins : public ValueImpl<IMargins, PMRect> {
public:
    using ValueImpl::ValueImpl;
    // Each output pointer may be null, so a caller can ask for just the margins it needs.
    void GetMargins(double* left, double* top, double* right, double* bottom) const override {
        if (left) *left = value_.left;
        if (top) *top = value_.top;
        if (right) *right = value_.right;
        if (bottom) *bottom = value_.bottom;
    }
    void SetMargins(double left, double top, double right, double bottom) override {
        set({left, top, right, bottom});
    }
    void Properties(PropertySet& p) { RectProperties(p, value_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CMargins, kMarginsImpl);

// Column edges are held as one flat list of start and end pairs: {0, 100, 112, 212} is two
// columns, 0 to 100 and 112 to 212. The list has an even length, which the setter and the loading
// code both keep.
class CColumns : public CPMUnknown<IColumns> {
public:
    explicit CColumns(Boss* boss) : CPMUnknown<IColumns>(boss) {}
    std::vector<double> GetColumnPositions() const override { return positions_; }
    bool IsHorizontalBands() const override { return bands_; }
    void SetColumns(const std::vector<double>& positions, bool horizontalBands) override {
        // Clearing the lowest bit of the size drops an unpaired last position: five positions
        // become four, and a single one becomes none.
        std::vector<double> pairs(positions.begin(), positions.begin() + static_cast<long>(positions.size() & ~size_t{1}));
        // The comparison uses the trimmed list, so passing {0, 100, 50} when {0, 100} is stored
        // counts as no change and leaves the object unmarked.
        if (pairs == positions_ && horizontalBands == bands_) return;
        PreDirty();
        positions_ = std::move(pairs);
        bands_ = horizontalBands;
    }
    void Properties(PropertySet& p) {
        // The file holds one "column" entry per pair instead of the flat list, so the pairs are
        // built here for writing and taken apart again below after reading.
        std::vector<std::pair<double, double>> columns;
        for (size_t i = 0; i + 1 < positions_.size(); i += 2) columns.emplace_back(positions_[i], positions_[i + 1]);
        p.List("column", columns, [](PropertySet& c, std::pair<double, double>& column) {
            c.Value("start", column.first);
            c.Value("end", column.second);
        });
        p.Value("bands", bands_);
        // Writing ends here, before positions_ is touched. The bands flag is handled above this
        // line because it is needed in both directions.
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

// A run of page numbering that begins at a given page. Set replaces all the numbering fields in
// one step, while the section's name is changed separately through SetName.
class CSection : public CPMUnknown<ISection> {
public:
    explicit CSection(Boss* boss) : CPMUnknown<ISection>(boss) {}
    PMString GetName() const override { return name_; }
    void SetName(const PMString& name) override { SetPersistent(name_, PMString(name.GetText(), false)); }
    PMString GetPrefix() const override { return prefix_; }
    PMString GetMarker() const override { return marker_; }
    UID GetStartPageUID() const override { return startPage_; }
    int32_t GetStartNumber() const override { return startNumber_; }
    NumberingStyle GetStyle() const override { return static_cast<NumberingStyle>(style_); }
    bool GetIncludePrefix() const override { return includePrefix_; }
    void Set(UID startPage, int32_t startNumber, const PMString& prefix, const PMString& marker, NumberingStyle style,
             bool includePrefix) override {
        // Clamping comes before the comparison, so passing -3 while 0 is stored is seen as no
        // change.
        startNumber = std::max(startNumber, 0);
        if (startPage == startPage_ && startNumber == startNumber_ && prefix == prefix_ && marker == marker_ &&
            style == style_ && includePrefix == includePrefix_)
            return;
        // Reached only when at least one field differs, and before the first assignment, so the
        // object is marked while it still holds its old state.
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
        // A file may hold a number that is no known style, and GetStyle casts without checking.
        // Values outside kArabic to kAlphaLower fall back to kArabic, which relies on the styles
        // being numbered without gaps between those two.
        if (style_ < kArabic || style_ > kAlphaLower) style_ = kArabic;
    }

private:
    PMString name_, prefix_, marker_;
    UID startPage_ = kInvalidUID;
    int32_t startNumber_ = 0;
    // Kept as an int32_t rather than the enum so that Properties can read and write it as a plain
    // number and test its range.
    int32_t style_ = kArabic;
    bool includePrefix_ = false;
};
CREATE_HOST_PERSIST_PMINTERFACE(CSection, kSectionImpl);

class CMasterPage : public ValueImpl<IMasterPage, UID> {
public:
    using ValueImpl::ValueImpl;
    UID GetMasterSpreadUID() const override { return value_; }
    void SetMasterSpreadUID(UID master) override { set(master); }
    // The state is derived on each call from where the page sits: a page whose hierarchy parent is
    // an ordinary spread follows it. Under any other parent, such as a master spread, or without a
    // hierarchy or database, the page is fixed.
    MasterState GetMasterState() const override {
        InterfacePtr<IHierarchy> page(this, IID_IHIERARCHY);
        IDataBase* db = GetBoss()->GetDataBase();
        return page && db && db->GetClass(page->GetParentUID()) == kSpreadBoss ? kMasterFollowsSpread : kMasterFixed;
    }
    void Properties(PropertySet& p) { p.Value("master", value_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CMasterPage, kMasterPageImpl);

// The link between item and layer is stored on the item's side only; the layer classes above keep
// no list of their items.
class CItemLayer : public ValueImpl<IItemLayer, UID> {
public:
    using ValueImpl::ValueImpl;
    UID GetLayerUID() const override { return value_; }
    void SetLayerUID(UID layer) override { set(layer); }
    void Properties(PropertySet& p) { p.Value("layer", value_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CItemLayer, kItemLayerImpl);

}  // namespace

// Splits an extent into equal columns with a gutter between neighbours and returns start and end
// pairs, the same layout CColumns stores. A count below 1 is treated as 1, which gives one column
// over the whole extent and also keeps the division from having a zero divisor.
std::vector<double> EvenColumnPositions(int32_t count, double gutter, double extent) {
    count = std::max(count, 1);
    std::vector<double> positions;
    // There is one gutter fewer than there are columns. For 3 columns, a gutter of 12 and an
    // extent of 324, the width is (324 - 24) / 3 = 100, giving 0, 100, 112, 212, 224, 324.
    double width = (extent - gutter * (count - 1)) / count;
    for (int32_t i = 0; i < count; ++i) {
        // Each start is computed from the index instead of being added up, so rounding errors
        // don't build up across many columns.
        double start = i * (width + gutter);
        positions.push_back(start);
        positions.push_back(start + width);
    }
    return positions;
}
