// The stand-in's implementations of pages, sections, page setup, page utilities and units.
#include "CPMUnknown.h"
#include "DocumentStructure.h"
#include "IDocument.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IMasterPage.h"
#include "IMasterItemUtils.h"
#include "IMeasurementSystem.h"
#include "IPageList.h"
#include "IPageSetupPrefs.h"
#include "IPageUtils.h"
#include "ISection.h"
#include "ISectionList.h"
#include "ISectionNameUtils.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"
#include "TransformUtils.h"
#include "dtpLimits.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

namespace {

// The pages of a document in spread order, numbered by their sections. The order is kept across
// the document's changes and read again only when the spread list or a spread's pages changed (a
// placement changes the document between most look-ups, rarely its pages); the numbering is worked
// out again after any change, from the few sections.
class CPageList : public CPMUnknown<IPageList> {
public:
    explicit CPageList(Boss* boss) : CPMUnknown<IPageList>(boss) {}
    int32_t GetPageCount() const override { return static_cast<int32_t>(current().pages.size()); }
    // An index outside the list gives kInvalidUID, so callers can probe past either end.
    UID GetNthPageUID(int32_t index) const override {
        const std::vector<UID>& all = current().pages;
        return index >= 0 && index < static_cast<int32_t>(all.size()) ? all[static_cast<size_t>(index)] : kInvalidUID;
    }
    // A page outside the document's spreads gives -1, which numbering() accepts; the callers here
    // pass it on unchecked.
    int32_t GetPageIndex(UID page) const override {
        const Layout& layout = current();
        auto it = layout.indices.find(page);
        return it == layout.indices.end() ? -1 : it->second;
    }
    PMString GetPageString(UID page, bool withSectionPrefix) const override;
    // The result is -1 both for an unknown page and for a page before the first section; only the
    // number in Numbering tells the two apart.
    int32_t GetSectionIndex(UID page) const override { return numbering(GetPageIndex(page)).section; }

private:
    struct Numbering {
        int32_t section = -1;
        int32_t number = 0;
    };
    // Where a section starts, the number its first page gets, and the latest start of it and the
    // sections before it.
    struct SectionStart {
        int32_t start;
        int32_t first;
        // This running maximum never falls from one entry to the next, which a binary search needs
        // even when the sections are not in page order. Starts of 0, 6 and 4 give 0, 6 and 6.
        int32_t latestStart;
    };
    struct SpreadPages {
        UID spread;
        std::vector<UID> pages;
    };
    struct Layout {
        bool built = false;
        uint64_t changeCount = 0;
        std::vector<SpreadPages> spreads;
        std::vector<UID> pages;
        std::unordered_map<UID, int32_t> indices;
        std::vector<SectionStart> sections;  // up to the first that starts on no page of the list
    };
    // As the largest size_t it also works as a bound: std::min with the number of kept spreads
    // then gives all of them.
    static constexpr size_t kUnchanged = std::numeric_limits<size_t>::max();
    IDataBase* db() const { return GetBoss()->GetDataBase(); }
    // Every look-up goes through here, so the layout is brought up to date on demand. The returned
    // reference is to the one shared layout, which a later call may rebuild in place.
    const Layout& current() const {
        IDataBase* database = db();
        const uint64_t now = database ? database->GetChangeCount() : 0;
        if (layout_.built && layout_.changeCount == now) return layout_;
        // This has to run before changeCount is overwritten below, since it asks what changed
        // after the old count.
        const size_t first = layout_.built ? firstChangedSpread(layout_.changeCount) : 0;
        if (first != kUnchanged) readPagesFrom(first);
        // Sections are found through the page indices, so they are read after the pages. They are
        // read even when no page moved, because a start number can change on its own.
        readSections();
        layout_.built = true;
        layout_.changeCount = now;
        return layout_;
    }
    std::vector<UID> pagesOf(UID spreadUID) const {
        std::vector<UID> pages;
        InterfacePtr<ISpread> spread(db(), spreadUID, IID_ISPREAD);
        for (int32_t p = 0; spread && p < spread->GetNumPages(); ++p) pages.push_back(spread->GetNthPageUID(p));
        return pages;
    }
    // The index of the first kept spread that is gone, moved or has other pages after the changes
    // since the count (the kept spreads' number when a spread was only added behind them; no
    // position at all when nothing changed the pages).
    size_t firstChangedSpread(uint64_t count) const {
        IDataBase* database = db();
        if (!database) return 0;
        size_t first = kUnchanged;
        // The spread list sits on the same object as this page list, so that object's own change
        // count tells whether the list needs comparing.
        if (database->GetChangeCountOf(GetBoss()->GetUID()) > count) {
            InterfacePtr<ISpreadList> spreads(database, GetBoss()->GetUID(), IID_ISPREADLIST);
            const size_t n = spreads ? static_cast<size_t>(spreads->GetSpreadCount()) : 0;
            // The size test comes first, so a spread added at the end never reads past the kept
            // ones. With A, B, C kept and A, C in the list, the result is 1.
            for (size_t i = 0; i < n && first == kUnchanged; ++i)
                if (i == layout_.spreads.size() || spreads->GetNthSpreadUID(static_cast<int32_t>(i)) != layout_.spreads[i].spread)
                    first = i;
            // The loop sees no difference when spreads were only removed from the end: with A, B
            // kept and only A left, the result is 1.
            if (first == kUnchanged && n < layout_.spreads.size()) first = n;
        }
        // Spreads from first on are read again anyway, so only those before it are checked for
        // other pages.
        for (size_t i = 0; i < std::min(first, layout_.spreads.size()); ++i) {
            const SpreadPages& kept = layout_.spreads[i];
            // A spread's count can rise for reasons other than its pages, so the page lists are
            // compared before anything is thrown away.
            if (database->GetChangeCountOf(kept.spread) > count && pagesOf(kept.spread) != kept.pages) return i;
        }
        return first;
    }
    // Keeps the spreads before the index and reads those from it on.
    void readPagesFrom(size_t first) const {
        // The limit keeps the resize below from ever adding empty spreads.
        first = std::min(first, layout_.spreads.size());
        size_t kept = 0;
        for (size_t i = 0; i < first; ++i) kept += layout_.spreads[i].pages.size();
        // The dropped pages leave the map while the page list still names them; after the resize
        // their UIDs would be lost and stale indices would stay behind.
        for (size_t i = kept; i < layout_.pages.size(); ++i) layout_.indices.erase(layout_.pages[i]);
        layout_.pages.resize(kept);
        layout_.spreads.resize(first);
        InterfacePtr<ISpreadList> spreads(db(), GetBoss()->GetUID(), IID_ISPREADLIST);
        for (int32_t i = static_cast<int32_t>(first); spreads && i < spreads->GetSpreadCount(); ++i) {
            SpreadPages& spread = layout_.spreads.emplace_back(SpreadPages{spreads->GetNthSpreadUID(i), {}});
            spread.pages = pagesOf(spread.spread);
            for (UID page : spread.pages) {
                // The size is taken before the page is appended, so it is the index the page is
                // about to get.
                layout_.indices.emplace(page, static_cast<int32_t>(layout_.pages.size()));
                layout_.pages.push_back(page);
            }
        }
    }
    // Each section starts at its start number, or goes on from the previous section's numbers.
    void readSections() const {
        layout_.sections.clear();
        InterfacePtr<ISectionList> sections(db(), GetBoss()->GetUID(), IID_ISECTIONLIST);
        int32_t previousStart = 0, previousNumber = 1, latestStart = -1;
        for (int32_t i = 0; sections && i < sections->GetSectionCount(); ++i) {
            InterfacePtr<ISection> section(db(), sections->GetNthSectionUID(i), IID_ISECTION);
            auto found = section ? layout_.indices.find(section->GetStartPageUID()) : layout_.indices.end();
            // Stopping, rather than skipping the section, keeps positions in this vector equal to
            // positions in the section list, which GetPageString relies on when it asks for the
            // nth section.
            if (found == layout_.indices.end()) break;
            const int32_t start = found->second;
            // A start number of zero or less means to continue. If the previous section starts at
            // index 0 with number 5 and this one at index 4, its first page gets 5 + (4 - 0) = 9.
            // The sum is 64-bit, so it cannot overflow before inRange limits it.
            const int32_t first = section->GetStartNumber() > 0 ? inRange(section->GetStartNumber())
                                  : i == 0                      ? 1
                                                                : inRange(int64_t(previousNumber) + (start - previousStart));
            latestStart = std::max(latestStart, start);
            layout_.sections.push_back({start, first, latestStart});
            previousStart = start;
            previousNumber = first;
        }
    }
    // The section of the page at the index and its number: that of the last section before the
    // first one that starts behind the page.
    Numbering numbering(int32_t index) const {
        Numbering result;
        // An unknown page keeps section -1 and number 0, the pair GetPageString answers with an
        // empty string.
        if (index < 0) return result;
        // This number stands for pages before the first section, or when there are no sections:
        // they count from 1 at index 0.
        result.number = inRange(int64_t(index) + 1);
        const std::vector<SectionStart>& sections = current().sections;
        // With starts 0, 6 and 4, the page at index 5 stops at the second entry and belongs to the
        // first section; the page at index 6 passes all three and belongs to the third.
        auto behind = std::upper_bound(sections.begin(), sections.end(), index,
                                       [](int32_t i, const SectionStart& s) { return i < s.latestStart; });
        if (behind == sections.begin()) return result;
        const SectionStart& section = *(behind - 1);
        // The section's start is at most its latestStart, which is at most the index, so the
        // difference is never negative. A section starting at index 4 with number 9 gives the page
        // at index 6 the number 11.
        return {static_cast<int32_t>(behind - 1 - sections.begin()), inRange(int64_t(section.first) + (index - section.start))};
    }
    // A page number counted without overflow and kept within the host's range (a stored start
    // number may be past it).
    static int32_t inRange(int64_t number) {
        // The lower limit of 1 leaves 0 free to mean a page that is not in the list.
        return static_cast<int32_t>(std::clamp<int64_t>(number, 1, dtpLimits::kMaxPageNumber));
    }
    mutable Layout layout_;
};
CREATE_PMINTERFACE(CPageList, kPageListImpl);

PMString CPageList::GetPageString(UID page, bool withSectionPrefix) const {
    Numbering n = numbering(GetPageIndex(page));
    // A page before the first section has a number but no section, so it passes this test and is
    // still formatted.
    if (n.number <= 0 && n.section < 0) return PMString(std::u16string(), false);
    InterfacePtr<ISectionList> sections(db(), GetBoss()->GetUID(), IID_ISECTIONLIST);
    InterfacePtr<ISection> section(db(), sections ? sections->GetNthSectionUID(n.section) : kInvalidUID, IID_ISECTION);
    // Without a section the number is Arabic and gets no prefix.
    std::u16string text = DocumentStructure::FormatNumber(n.number, section ? section->GetStyle() : ISection::kArabic);
    if (withSectionPrefix && section) text = section->GetPrefix().GetText() + text;
    return PMString(text, false);
}

class CSectionNameUtils : public CPMUnknown<ISectionNameUtils> {
public:
    explicit CSectionNameUtils(Boss* boss) : CPMUnknown<ISectionNameUtils>(boss) {}
    // The names come in section order, but because unnamed and repeated ones are left out, a
    // position in the result is not a section index.
    std::vector<PMString> GetSectionNames(const IDocument* document, int32_t) const override {
        std::vector<PMString> names;
        InterfacePtr<ISectionList> sections(document, IID_ISECTIONLIST);
        IDataBase* db = ::GetDataBase(document);
        for (int32_t i = 0; sections && i < sections->GetSectionCount(); ++i) {
            InterfacePtr<ISection> section(db, sections->GetNthSectionUID(i), IID_ISECTION);
            if (!section || section->GetName().IsEmpty()) continue;
            if (std::find(names.begin(), names.end(), section->GetName()) == names.end())
                names.push_back(section->GetName());
        }
        return names;
    }
};
CREATE_PMINTERFACE(CSectionNameUtils, kSectionNameUtilsImpl);

// The facing-pages setting of the page's document.
bool facingPages(IDataBase* db) {
    // The setting is reached from the root object through the document's workspace; if a step on
    // the way is missing, the answer is false.
    InterfacePtr<IDocument> document(db, db ? db->GetRootUID() : kInvalidUID, IID_IDOCUMENT);
    InterfacePtr<IPageSetupPrefs> prefs(db, document ? document->GetDocWorkSpace() : kInvalidUID, IID_IPAGESETUPPREFS);
    return prefs && prefs->IsFacingPages();
}

class CPageUtils : public CPMUnknown<IPageUtils> {
public:
    explicit CPageUtils(Boss* boss) : CPMUnknown<IPageUtils>(boss) {}
    // Without a spread above the page, or without facing pages, there are no sides and the result
    // is kUnisex.
    PageSide GetPageSide(const UIDRef& page) const override {
        IDataBase* db = page.GetDataBase();
        InterfacePtr<IHierarchy> hierarchy(page, IID_IHIERARCHY);
        UID spreadUID = hierarchy ? hierarchy->GetParentUID() : kInvalidUID;
        InterfacePtr<ISpread> spread(db, spreadUID, IID_ISPREAD);
        if (!spread || !facingPages(db)) return kUnisex;
        // The binding is the number of pages left of the spine; a negative value leaves the choice
        // to the default below.
        int32_t binding = spread->GetBinding();
        if (binding < 0) {
            InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
            // The document's first spread has no page left of the spine, so its pages are
            // right-hand ones. Other spreads, master spreads included, have one.
            binding = db->GetClass(spreadUID) == kSpreadBoss && spreads && spreads->GetNthSpreadUID(0) == spreadUID ? 0 : 1;
        }
        int32_t position = 0;
        while (position < spread->GetNumPages() && spread->GetNthPageUID(position) != page.GetUID()) ++position;
        // With a binding of 1 the page at position 0 is left-hand and those at 1 and beyond are
        // right-hand.
        return position < binding ? kLeftHand : kRightHand;
    }
    UID GetMasterPageUID(const UIDRef& page) const override {
        InterfacePtr<IMasterPage> masterPage(page, IID_IMASTERPAGE);
        InterfacePtr<ISpread> master(page.GetDataBase(), masterPage ? masterPage->GetMasterSpreadUID() : kInvalidUID,
                                     IID_ISPREAD);
        // An empty master is turned away here, because the index of its last page would be -1.
        if (!master || master->GetNumPages() == 0) return kInvalidUID;
        // Left-hand pages take the master's first page, right-hand and unisex pages its last. On a
        // one-page master both are the same page.
        return master->GetNthPageUID(GetPageSide(page) == kLeftHand ? 0 : master->GetNumPages() - 1);
    }
};
CREATE_PMINTERFACE(CPageUtils, kPageUtilsImpl);

class CMasterItemUtils : public CPMUnknown<IMasterItemUtils> {
public:
    explicit CMasterItemUtils(Boss* boss) : CPMUnknown<IMasterItemUtils>(boss) {}
    UIDList GetMasterItemsOnPage(const UIDRef& page) const override {
        IDataBase* db = page.GetDataBase();
        UIDList items(db);
        InterfacePtr<IPageUtils> utils(this, IID_IPAGEUTILS);
        UID masterPage = utils ? utils->GetMasterPageUID(page) : kInvalidUID;
        InterfacePtr<IHierarchy> masterPageHierarchy(db, masterPage, IID_IHIERARCHY);
        // The items are looked up among the children of the master spread, not of the master page,
        // so the walk goes up one level first.
        InterfacePtr<IHierarchy> master(db, masterPageHierarchy ? masterPageHierarchy->GetParentUID() : kInvalidUID,
                                        IID_IHIERARCHY);
        // The page and the items are measured in the same master spread's coordinates, so their
        // rectangles compare directly. An item that reaches across two master pages counts for
        // both.
        PMRect bounds = SpreadBounds(db, masterPage);
        for (int32_t i = 0; master && i < master->GetChildCount(); ++i)
            if (SpreadBounds(db, master->GetChildUID(i)).Intersects(bounds)) items.Append(master->GetChildUID(i));
        return items;
    }
};
CREATE_PMINTERFACE(CMasterItemUtils, kMasterItemUtilsImpl);

class CPageSetupPrefs : public CPMUnknown<IPageSetupPrefs> {
public:
    explicit CPageSetupPrefs(Boss* boss) : CPMUnknown<IPageSetupPrefs>(boss) {}
    PMPoint GetPageSize() const override { return size_; }
    void SetPageSize(const PMPoint& size) override { SetPersistent(size_, size); }
    bool IsFacingPages() const override { return facing_; }
    void SetFacingPages(bool facing) override { SetPersistent(facing_, facing); }
    PMRect GetBleed() const override { return bleed_; }
    void SetBleed(const PMRect& bleed) override { SetPersistent(bleed_, bleed); }
    // Each stored field has its own key, with size and bleed split into plain numbers; a new
    // setting has to be added here to belong to the set.
    void Properties(PropertySet& p) {
        p.Value("width", size_.x);
        p.Value("height", size_.y);
        p.Value("facing", facing_);
        p.Value("bleedLeft", bleed_.left);
        p.Value("bleedTop", bleed_.top);
        p.Value("bleedRight", bleed_.right);
        p.Value("bleedBottom", bleed_.bottom);
    }

private:
    PMPoint size_{595.276, 841.89};
    bool facing_ = false;
    PMRect bleed_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CPageSetupPrefs, kPageSetupPrefsImpl);

// A spread's bounds are those of its pages; it lies on the pasteboard at its place in the list.
class CSpreadGeometry : public CPMUnknown<IGeometry> {
public:
    explicit CSpreadGeometry(Boss* boss) : CPMUnknown<IGeometry>(boss) {}
    PMRect GetBounds() const override {
        IDataBase* db = GetBoss()->GetDataBase();
        InterfacePtr<ISpread> spread(this, IID_ISPREAD);
        PMRect bounds;
        for (int32_t i = 0; spread && i < spread->GetNumPages(); ++i) {
            // SpreadBounds stops below the spread and never asks for its pasteboard offset. That
            // matters because the offsets are worked out from the heights this method returns, so
            // using pasteboard coordinates here would go round in a circle.
            PMRect page = SpreadBounds(db, spread->GetNthPageUID(i));
            // The first page replaces the default rectangle instead of being joined to it, so the
            // origin is not drawn into the bounds of pages that lie away from it.
            bounds = i == 0 ? page
                            : PMRect{std::min(bounds.left, page.left), std::min(bounds.top, page.top),
                                     std::max(bounds.right, page.right), std::max(bounds.bottom, page.bottom)};
        }
        return bounds;
    }
    // Follows from the pages.
    void SetBounds(const PMRect&) override {}
    PMPoint GetInnerToParent() const override {
        // A spread's parent space is the pasteboard; a spread in neither the spread list nor the
        // master list gets a zero offset.
        return SpreadPasteboardOffset(GetBoss()->GetDataBase(), GetBoss()->GetUID());
    }
    // Follows from the spread's place in its list.
    void SetInnerToParent(const PMPoint&) override {}
};
CREATE_PMINTERFACE(CSpreadGeometry, kSpreadGeometryImpl);

class CMeasurementSystem : public CPMUnknown<IMeasurementSystem> {
public:
    explicit CMeasurementSystem(Boss* boss) : CPMUnknown<IMeasurementSystem>(boss) {}
    // The index returned is the one QueryUnit takes; the -1 for an unknown unit makes QueryUnit
    // return null.
    int32_t Location(ClassID unitClass) const override {
        for (int32_t i = 0; i < kUnitCount; ++i)
            if (kUnits[i] == unitClass) return i;
        return -1;
    }
    IUnitOfMeasure* QueryUnit(int32_t index) const override {
        if (index < 0 || index >= kUnitCount) return nullptr;
        return static_cast<IUnitOfMeasure*>(CreateObject(kUnits[index], IID_IUNITOFMEASURE));
    }

private:
    static constexpr int32_t kUnitCount = 2;
    // The order here defines the unit indices, so moving an entry changes what an index held by a
    // caller refers to.
    static constexpr ClassID kUnits[kUnitCount] = {kPointsUnitBoss, kMillimetersBoss};
};
CREATE_PMINTERFACE(CMeasurementSystem, kMeasurementSystemImpl);

// A unit that is a fixed number of points.
template <const double& kPointsPerUnit>
class FixedUnit : public CPMUnknown<IUnitOfMeasure> {
public:
    explicit FixedUnit(Boss* boss) : CPMUnknown<IUnitOfMeasure>(boss) {}
    double UnitsToPoints(double units) const override { return units * kPointsPerUnit; }
    double PointsToUnits(double points) const override { return points / kPointsPerUnit; }
};
// The factors are template arguments by reference, so they must be objects with static storage,
// not local values.
constexpr double kPointsPerPoint = 1;
// An inch is 72 points or 25.4 millimetres, so 10 millimetres come to about 28.35 points.
constexpr double kPointsPerMillimetre = 72 / 25.4;
using CPointsUnit = FixedUnit<kPointsPerPoint>;
using CMillimetersUnit = FixedUnit<kPointsPerMillimetre>;
CREATE_PMINTERFACE(CPointsUnit, kPointsUnitImpl);
CREATE_PMINTERFACE(CMillimetersUnit, kMillimetersUnitImpl);

}  // namespace
