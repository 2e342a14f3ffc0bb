// Pages, spreads, sections, layers and item copies of the stand-in's documents.
#include "DocumentStructure.h"

#include "Buttons.h"
#include "DocumentModel.h"
#include "IColumns.h"
#include "IDocument.h"
#include "IPageSetupPrefs.h"
#include "IDocumentLayer.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "ILayerList.h"
#include "IMargins.h"
#include "IMasterPage.h"
#include "IMasterSpread.h"
#include "IMasterSpreadList.h"
#include "IPageList.h"
#include "ISection.h"
#include "ISectionList.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"
#include "TransformUtils.h"
#include "HostText.h"
#include "IPageUtils.h"
#include "Graphics.h"
#include "HostSession.h"
#include "IFrameList.h"
#include "ILinkManager.h"
#include "IMultiColumnTextFrame.h"
#include "ITextModel.h"
#include "StoryObjects.h"
#include "TextFrames.h"
#include "TextIDs.h"

#include <cstdio>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Builds and takes apart what a document consists of: pages within spreads and masters, sections,
// layers, and deep copies of page items, also into another database. Lists are found through the
// root UID, and a new page, spread, master, section or layer is filled in before it enters its
// list. Removing pages takes their items along, then repairs the section starts, which depend on
// the page order. Describe walks the same structure without changing it and writes it out as text.
UID root(IDataBase* db) { return db ? db->GetRootUID() : kInvalidUID; }

// The spread's pages and the other pages of the document, in document order.
std::vector<UID> documentPages(IDataBase* db) {
    // Callers get a copy of the order, which still holds after pages have been deleted. Without a
    // page list it is empty.
    std::vector<UID> pages;
    InterfacePtr<IPageList> list(db, root(db), IID_IPAGELIST);
    for (int32_t i = 0; list && i < list->GetPageCount(); ++i) pages.push_back(list->GetNthPageUID(i));
    return pages;
}

std::vector<UID> children(IDataBase* db, UID parent) {
    // The UIDs are copied out first, so callers can delete or add children while they loop over
    // the result.
    std::vector<UID> uids;
    InterfacePtr<IHierarchy> hierarchy(db, parent, IID_IHIERARCHY);
    for (int32_t i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i) uids.push_back(hierarchy->GetChildUID(i));
    return uids;
}

bool contains(const PMRect& outer, const PMRect& inner) {
    // Touching edges count as inside, so an item exactly as large as the page is contained. One
    // from 590 to 600 on a page that ends at 595 is not.
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

void deletePage(IDataBase* db, UID spread, UID page) {
    InterfacePtr<ISpread> pages(db, spread, IID_ISPREAD);
    // The page leaves its spread first, so that the spread never lists a deleted UID.
    if (pages) pages->RemovePage(page);
    db->DeleteUID(page);
}

// Sections whose start page is among the deleted move to the first page after it that stays;
// then the list is put in order and the first section starts at the first page.
void moveSectionStarts(IDataBase* db, const std::set<UID>& deleted, const std::vector<UID>& before) {
    InterfacePtr<ISectionList> sections(db, root(db), IID_ISECTIONLIST);
    if (!sections) return;
    // Counting down matters because RemoveSection shortens the list: the sections still to be
    // visited keep their indexes.
    for (int32_t i = sections->GetSectionCount() - 1; i >= 0; --i) {
        UID uid = sections->GetNthSectionUID(i);
        InterfacePtr<ISection> section(db, uid, IID_ISECTION);
        if (!section || !deleted.count(section->GetStartPageUID())) continue;
        // The old order is needed, as the deleted pages are no longer in the page list. With pages
        // 1 to 5 and 3 and 4 deleted, a section starting at 3 moves to 5; with 3 to 5 deleted no
        // page follows and the section goes.
        auto at = std::find(before.begin(), before.end(), section->GetStartPageUID());
        auto next = std::find_if(at, before.end(), [&](UID page) { return !deleted.count(page); });
        if (next == before.end()) {
            sections->RemoveSection(uid);
            db->DeleteUID(uid);
            continue;
        }
        // Only the start page changes; numbering, prefix, marker and style are passed back as they
        // were.
        section->Set(*next, section->GetStartNumber(), section->GetPrefix(), section->GetMarker(), section->GetStyle(),
                     section->GetIncludePrefix());
    }
    DocumentStructure::SortSections(db);
}

}  // namespace

PageFormat DocumentStructure::FormatOf(IDataBase* db, UID page) {
    PageFormat format;
    // An invalid UID stands for the first page of the first spread, which is how AddSpread asks
    // for the format of the document.
    if (page == kInvalidUID) page = DocumentModel::GetPageUID(db, 0, 0);
    InterfacePtr<IGeometry> geometry(db, page, IID_IGEOMETRY);
    InterfacePtr<IMargins> margins(db, page, IID_IMARGINS);
    InterfacePtr<IColumns> columns(db, page, IID_ICOLUMNS);
    // Width and height are taken, not the corners, so the page's origin does not matter. A page
    // that lacks one of the interfaces leaves that part of the format at its default.
    if (geometry) format.size = {geometry->GetBounds().Width(), geometry->GetBounds().Height()};
    if (margins) margins->GetMargins(&format.margins.left, &format.margins.top, &format.margins.right, &format.margins.bottom);
    if (columns) {
        format.columns = columns->GetColumnPositions();
        format.bands = columns->IsHorizontalBands();
    }
    return format;
}

std::vector<UID> DocumentStructure::InsertPages(IDataBase* db, UID spread, int32_t position, int32_t count,
                                                const PageFormat& format, UID master) {
    std::vector<UID> added;
    InterfacePtr<ISpread> pages(db, spread, IID_ISPREAD);
    if (!pages) return added;
    // A negative position or one past the end appends: in a spread of two pages both -1 and 5
    // become 2.
    if (position < 0 || position > pages->GetNumPages()) position = pages->GetNumPages();
    for (int32_t i = 0; i < count; ++i) {
        UID page = db->NewUID(kPageBoss);
        InterfacePtr<IGeometry> geometry(db, page, IID_IGEOMETRY);
        // Each page has its own coordinates with the top left corner at 0, 0; LayOutSpread gives
        // it its place in the spread.
        geometry->SetBounds({0, 0, format.size.x, format.size.y});
        InterfacePtr<IMargins> margins(db, page, IID_IMARGINS);
        margins->SetMargins(format.margins.left, format.margins.top, format.margins.right, format.margins.bottom);
        InterfacePtr<IColumns> columns(db, page, IID_ICOLUMNS);
        // Bands divide the height between the top and bottom margins, columns the width between
        // the left and right ones. A height of 841.89 with margins of 36 leaves 769.89.
        double across = format.bands ? format.size.y - format.margins.top - format.margins.bottom
                                     : format.size.x - format.margins.left - format.margins.right;
        // Given positions are used unchanged, so they must suit the format's size and margins.
        // Without any, the page gets a single column over the whole extent.
        columns->SetColumns(format.columns.empty() ? EvenColumnPositions(1, 0, across) : format.columns, format.bands);
        InterfacePtr<IMasterPage> masterPage(db, page, IID_IMASTERPAGE);
        // The UID is invalid for the pages of a master spread, which have no master applied here.
        masterPage->SetMasterSpreadUID(master);
        InterfacePtr<IHierarchy> hierarchy(db, page, IID_IHIERARCHY);
        // This upward link is what lets GetSpread find the spread from a page.
        hierarchy->SetParentUID(spread);
        // Adding i keeps the new pages in order: three pages inserted at 1 land at 1, 2 and 3.
        pages->InsertPage(page, position + i);
        added.push_back(page);
    }
    // The whole spread is laid out again, because pages after the inserted ones have to move
    // right.
    LayOutSpread(db, spread);
    return added;
}

void DocumentStructure::LayOutSpread(IDataBase* db, UID spread) {
    InterfacePtr<ISpread> pages(db, spread, IID_ISPREAD);
    double x = 0;
    for (int32_t i = 0; pages && i < pages->GetNumPages(); ++i) {
        InterfacePtr<IGeometry> geometry(db, pages->GetNthPageUID(i), IID_IGEOMETRY);
        if (!geometry) continue;
        // The offset cancels the page's own origin, so its left edge lands on x and its top edge
        // on 0. Two pages 595.276 wide get x offsets 0 and 595.276; a page whose bounds start at
        // 10 gets an offset 10 smaller. Only pages are moved here, not the items on the spread.
        geometry->SetInnerToParent({x - geometry->GetBounds().left, -geometry->GetBounds().top});
        x += geometry->GetBounds().Width();
    }
}

bool DocumentStructure::RemovePages(IDataBase* db, const std::vector<UID>& pages, bool closeGaps) {
    const std::vector<UID> before = documentPages(db);
    // The set merges duplicates, so that the count compared below is one of distinct pages.
    std::set<UID> deleted(pages.begin(), pages.end());
    // All pages are checked before the first is deleted: one UID that is not in the page list
    // refuses the whole call and changes nothing.
    for (UID page : deleted)
        if (std::find(before.begin(), before.end(), page) == before.end()) return false;
    // At least one page has to remain. An empty request is refused as well.
    if (deleted.empty() || deleted.size() >= before.size()) return false;

    InterfacePtr<ISpreadList> spreads(db, root(db), IID_ISPREADLIST);
    // The spreads are copied out first, since RemoveSpread below would shift the indexes of the
    // list.
    std::vector<UID> spreadUIDs;
    for (int32_t i = 0; i < spreads->GetSpreadCount(); ++i) spreadUIDs.push_back(spreads->GetNthSpreadUID(i));
    for (UID spread : spreadUIDs) {
        InterfacePtr<ISpread> spreadPages(db, spread, IID_ISPREAD);
        // The pages are collected before any goes, because deletePage changes the spread's own
        // list.
        std::vector<UID> doomed;
        for (int32_t p = 0; p < spreadPages->GetNumPages(); ++p)
            if (deleted.count(spreadPages->GetNthPageUID(p))) doomed.push_back(spreadPages->GetNthPageUID(p));
        if (doomed.empty()) continue;
        // When every page of the spread goes, the spread goes too, with all its items, including
        // those beside the pages.
        if (doomed.size() == static_cast<size_t>(spreadPages->GetNumPages())) {
            spreads->RemoveSpread(spread);
            for (UID item : children(db, spread)) DocumentModel::DeletePageItem(db, item);
            for (UID page : doomed) deletePage(db, spread, page);
            db->DeleteUID(spread);
            continue;
        }
        // When some pages stay, an item is deleted only if it lies wholly within a page that goes.
        // One that reaches onto the neighbouring page or off the page stays.
        for (UID page : doomed) {
            // The bounds must be read while the page still exists.
            PMRect bounds = SpreadBounds(db, page);
            for (UID item : children(db, spread))
                if (contains(bounds, SpreadBounds(db, item))) DocumentModel::DeletePageItem(db, item);
            deletePage(db, spread, page);
        }
        // Closing up waits until all pages of this spread are done; moving pages earlier would
        // shift the bounds the items are compared with. Without closeGaps the remaining pages keep
        // their places.
        if (closeGaps) LayOutSpread(db, spread);
    }
    // This comes last, since it sorts by the page list as it is after the deletion.
    moveSectionStarts(db, deleted, before);
    return true;
}

UID DocumentStructure::InsertSpread(IDataBase* db, int32_t position, int32_t pageCount, const PageFormat& format,
                                    UID master, int32_t binding) {
    InterfacePtr<ISpreadList> spreads(db, root(db), IID_ISPREADLIST);
    // Checked before a UID is taken, so a refused call creates nothing.
    if (!spreads || pageCount < 1) return kInvalidUID;
    UID spread = db->NewUID(kSpreadBoss);
    InterfacePtr<ISpread> pages(db, spread, IID_ISPREAD);
    pages->SetBinding(binding);
    // The pages are made while the spread is still outside the list, so the list receives it
    // complete.
    InsertPages(db, spread, 0, pageCount, format, master);
    spreads->InsertSpread(spread, position);
    return spread;
}

bool DocumentStructure::RemoveSpread(IDataBase* db, UID spread) {
    InterfacePtr<ISpread> pages(db, spread, IID_ISPREAD);
    // Master spreads have pages and an ISpread as well, so the class decides: only ordinary
    // spreads may be removed here.
    if (!pages || db->GetClass(spread) != kSpreadBoss) return false;
    std::vector<UID> uids;
    for (int32_t p = 0; p < pages->GetNumPages(); ++p) uids.push_back(pages->GetNthPageUID(p));
    // The work is left to RemovePages, and its rules apply: the call fails if the spread holds all
    // the document's pages or none, and sections that start in it move on.
    return RemovePages(db, uids, true);
}

UID DocumentStructure::AddMasterSpread(IDataBase* db, const PMString& prefix, const PMString& baseName,
                                       int32_t pageCount, const PageFormat& format) {
    InterfacePtr<IMasterSpreadList> masters(db, root(db), IID_IMASTERSPREADLIST);
    if (!masters) return kInvalidUID;
    UID master = db->NewUID(kMasterPagesBoss);
    InterfacePtr<IMasterSpread> name(db, master, IID_IMASTERSPREAD);
    name->SetName(prefix, baseName);
    // A count below 1 still gives one page. The invalid UID means that the master's pages have no
    // master of their own.
    InsertPages(db, master, 0, std::max(pageCount, 1), format, kInvalidUID);
    masters->InsertMasterSpread(master, -1);
    return master;
}

UID DocumentStructure::AddSection(IDataBase* db, UID startPage, const PMString& name, int32_t startNumber,
                                  const PMString& prefix, ISection::NumberingStyle style) {
    InterfacePtr<ISectionList> sections(db, root(db), IID_ISECTIONLIST);
    InterfacePtr<IPageList> pages(db, root(db), IID_IPAGELIST);
    // The start must be a page in the page list; for a page that is not there the index is
    // negative.
    if (!sections || !pages || pages->GetPageIndex(startPage) < 0) return kInvalidUID;
    // Two sections cannot be added at the same page: a second one is refused before its UID is
    // created.
    for (int32_t i = 0; i < sections->GetSectionCount(); ++i) {
        InterfacePtr<ISection> other(db, sections->GetNthSectionUID(i), IID_ISECTION);
        if (other && other->GetStartPageUID() == startPage) return kInvalidUID;
    }
    UID uid = db->NewUID(kSectionBoss);
    InterfacePtr<ISection> section(db, uid, IID_ISECTION);
    section->SetName(name);
    section->Set(startPage, startNumber, prefix, PMString(), style, false);
    // Appending is enough, because the sort right after puts the section where its start page
    // belongs.
    sections->InsertSection(uid, -1);
    SortSections(db);
    return uid;
}

void DocumentStructure::SortSections(IDataBase* db) {
    InterfacePtr<ISectionList> sections(db, root(db), IID_ISECTIONLIST);
    InterfacePtr<IPageList> pages(db, root(db), IID_IPAGELIST);
    if (!sections || !pages) return;
    std::vector<std::pair<int32_t, UID>> order;
    for (int32_t i = 0; i < sections->GetSectionCount(); ++i) {
        UID uid = sections->GetNthSectionUID(i);
        InterfacePtr<ISection> section(db, uid, IID_ISECTION);
        // A section that cannot be read sorts first, with index -1.
        order.emplace_back(section ? pages->GetPageIndex(section->GetStartPageUID()) : -1, uid);
    }
    // Pairs compare by page index and then by UID, so sections with equal indexes also have a
    // definite order.
    std::stable_sort(order.begin(), order.end());
    // Before each step the entries below i are already final. With C, A, B to become A, B, C, step
    // 0 moves A to the front, step 1 moves B between A and C, and step 2 finds C in place. Moving
    // only takes the UID out of the list and puts it back; the section itself is not deleted.
    for (int32_t i = 0; i < static_cast<int32_t>(order.size()); ++i) {
        if (sections->GetNthSectionUID(i) == order[static_cast<size_t>(i)].second) continue;
        sections->RemoveSection(order[static_cast<size_t>(i)].second);
        sections->InsertSection(order[static_cast<size_t>(i)].second, i);
    }
    // The first section always starts at the first page.
    InterfacePtr<ISection> first(db, sections->GetNthSectionUID(0), IID_ISECTION);
    // If the earliest section starts at index 2, for example, it is extended back to index 0 and
    // keeps its numbering and prefix, so no page is left before the first section.
    if (first && pages->GetPageCount() > 0 && first->GetStartPageUID() != pages->GetNthPageUID(0))
        first->Set(pages->GetNthPageUID(0), first->GetStartNumber(), first->GetPrefix(), first->GetMarker(),
                   first->GetStyle(), first->GetIncludePrefix());
}

std::u16string DocumentStructure::FormatNumber(int32_t number, ISection::NumberingStyle style) {
    // Takes the largest value that still fits, again and again. The table must fall and include
    // the subtractive pairs: 1994 goes 1000, 900, 90, 4 and gives "mcmxciv". There is no upper
    // limit, so 4000 is "mmmm".
    auto roman = [](int32_t n, bool upper) {
        static const std::pair<int32_t, const char*> digits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                                  {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                                  {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                                  {1, "i"}};
        std::u16string text;
        for (const auto& [value, letters] : digits)
            for (; n >= value; n -= value)
                for (const char* c = letters; *c; ++c) text += static_cast<char16_t>(upper ? *c - 'a' + 'A' : *c);
        return text;
    };
    // Letter and repetition both count from n - 1: 26 gives 25 / 26 + 1 = 1 letter, "z", and 28
    // gives 27 / 26 + 1 = 2 letters at 27 % 26 = 1, "bb".
    auto alpha = [](int32_t n, bool upper) {
        // 1..26 one letter, 27..52 the letter twice, and so on.
        std::u16string text(static_cast<size_t>((n - 1) / 26 + 1),
                            static_cast<char16_t>((upper ? u'A' : u'a') + (n - 1) % 26));
        return text;
    };
    // The helpers need a number above 0: roman would return nothing for 0. Zero and negative
    // numbers fall through to plain digits in every style.
    if (number > 0 && style == ISection::kRomanUpper) return roman(number, true);
    if (number > 0 && style == ISection::kRomanLower) return roman(number, false);
    if (number > 0 && style == ISection::kAlphaUpper) return alpha(number, true);
    if (number > 0 && style == ISection::kAlphaLower) return alpha(number, false);
    std::string digits = std::to_string(number);
    // Digits and the minus sign are ASCII, so widening each char gives valid UTF-16.
    return std::u16string(digits.begin(), digits.end());
}

UID DocumentStructure::NewLayer(IDataBase* db, const PMString& name, bool visible, bool locked, bool userLayer) {
    InterfacePtr<ILayerList> layers(db, root(db), IID_ILAYERLIST);
    if (!layers) return kInvalidUID;
    UID layer = db->NewUID(kDocumentLayerBoss);
    InterfacePtr<IDocumentLayer> data(db, layer, IID_IDOCUMENTLAYER);
    // The properties are set before the layer is inserted, so the list never shows one without a
    // name.
    data->SetName(name);
    data->SetVisible(visible);
    data->SetLocked(locked);
    data->SetUserLayer(userLayer);
    layers->InsertLayer(layer, -1);
    return layer;
}

std::vector<UID> DocumentStructure::ItemsOnLayer(IDataBase* db, UID layer) {
    std::vector<UID> items;
    // Only direct children of a spread are looked at. An item inside a group is not reported by
    // itself, even if its layer matches.
    auto collect = [&](UID spread) {
        for (UID item : children(db, spread)) {
            InterfacePtr<IItemLayer> itemLayer(db, item, IID_IITEMLAYER);
            if (itemLayer && itemLayer->GetLayerUID() == layer) items.push_back(item);
        }
    };
    InterfacePtr<ISpreadList> spreads(db, root(db), IID_ISPREADLIST);
    for (int32_t i = 0; spreads && i < spreads->GetSpreadCount(); ++i) collect(spreads->GetNthSpreadUID(i));
    // Items on master spreads count too and follow those on ordinary spreads.
    InterfacePtr<IMasterSpreadList> masters(db, root(db), IID_IMASTERSPREADLIST);
    for (int32_t i = 0; masters && i < masters->GetMasterSpreadCount(); ++i) collect(masters->GetNthMasterSpreadUID(i));
    return items;
}

void DocumentStructure::SetItemLayer(IDataBase* db, UID item, UID layer) {
    InterfacePtr<IItemLayer> itemLayer(db, item, IID_IITEMLAYER);
    if (itemLayer) itemLayer->SetLayerUID(layer);
    // The layer is stored on each item, so a group's children have to be changed with it, down to
    // the lowest level.
    for (UID child : children(db, item)) SetItemLayer(db, child, layer);
}

namespace {

// The copied text frame shows a copy of the source frame's whole story, made in its own document.
bool showStoryCopy(IDataBase* from, UID frame, IDataBase* to, UID copy) {
    InterfacePtr<ITextModel> source(from, TextFrames::GetStory(from, frame), IID_ITEXTMODEL);
    // Every copied frame gets a story of its own, so editing the copy leaves the source text
    // alone. When the source story runs through several frames, each copied frame receives the
    // whole text.
    const UID story = StoryObjects::NewStory(to);
    InterfacePtr<ITextModel> model(to, story, IID_ITEXTMODEL);
    InterfacePtr<IFrameList> thread(to, story, IID_IFRAMELIST);
    InterfacePtr<IMultiColumnTextFrame> copied(to, copy, IID_IMULTICOLUMNTEXTFRAME);
    if (!source || !model || !thread || !copied) return false;
    // Frame and story must name each other: the frame holds the story's UID, and the story's frame
    // list holds the frame. This also replaces the story UID that came with the source's state.
    copied->SetTextModelUID(story);
    thread->InsertFrame(copy, -1);
    // The last character of the source is left out: a total length of 12 pastes 11 characters.
    return model->Paste(0, source->Copy(0, source->TotalLength() - 1));
}

// The copy of a linked graphic gets links of its own to the same files.
void copyLinks(IDataBase* from, UID item, IDataBase* to, UID copy) {
    // Each document has its own link manager. The file is read from the source's link and a new
    // link is made in the target.
    InterfacePtr<ILinkManager> sourceLinks(from, root(from), IID_ILINKMANAGER);
    InterfacePtr<ILinkManager> targetLinks(to, root(to), IID_ILINKMANAGER);
    if (!sourceLinks || !targetLinks) return;
    for (UID link : sourceLinks->QueryLinksByObjectUID(item))
        targetLinks->CreateLink(copy, Graphics::GetLinkFile(UIDRef(from, link)));
}

}  // namespace

UID DocumentStructure::CopyItem(IDataBase* from, UID item, IDataBase* to, UID parent, UID layer) {
    Boss* source = from ? from->GetObject(item) : nullptr;
    InterfacePtr<IHierarchy> parentHierarchy(to, parent, IID_IHIERARCHY);
    // An invalid parent is allowed and gives a copy that hangs under nothing; any other parent
    // must have a hierarchy in the target document.
    if (!source || !to || (parent != kInvalidUID && !parentHierarchy)) return kInvalidUID;
    UID copy = to->NewUID(source->GetClass());
    // The whole state is taken over, including UIDs that mean something only in the source's
    // database. The steps below replace those for parent, children, layer and story.
    to->GetObject(copy)->RestoreState(source->CaptureState());
    InterfacePtr<IHierarchy> hierarchy(to, copy, IID_IHIERARCHY);
    if (hierarchy) {
        // The copied child list names the source's children: the copies replace it.
        while (hierarchy->GetChildCount() > 0) hierarchy->RemoveChild(hierarchy->GetChildUID(0));
        // The parent is set even when it is invalid, so that the source's parent UID does not
        // remain in the copy.
        hierarchy->SetParentUID(parent);
    }
    if (parentHierarchy) parentHierarchy->AddChild(copy, -1);
    InterfacePtr<IItemLayer> itemLayer(to, copy, IID_IITEMLAYER);
    // The layer must be one of the target document, and the same one is given to everything below
    // the item.
    if (itemLayer) itemLayer->SetLayerUID(layer);
    // A text frame is no use without its story, so failing to copy the story fails the whole copy.
    if (to->GetClass(copy) == kMultiColumnItemBoss && !showStoryCopy(from, item, to, copy)) return kInvalidUID;
    copyLinks(from, item, to, copy);
    // The children are read from the source, as the copy's own list was emptied. Each call appends
    // its copy to the new parent, which keeps the order.
    for (UID child : children(from, item))
        if (CopyItem(from, child, to, copy, layer) == kInvalidUID) return kInvalidUID;
    // What a button owns beyond its child list is copied through this callback, so it passes
    // through the same steps and lands on the same layer.
    Buttons::CopyOwned(from, item, to, copy,
                       [&](UID source, UID parent) { return CopyItem(from, source, to, parent, layer); });
    return copy;
}

namespace {

std::string utf8(const PMString& text) { return HostText::ToUTF8(text.GetText()); }

std::string format(const char* pattern, double a, double b, double c, double d) {
    char buffer[160];
    // All four values are always passed; a pattern that uses only two ignores the rest. Text
    // beyond 159 characters is cut off.
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c, d);
    return buffer;
}

std::string layerName(IDataBase* db, UID layer) {
    InterfacePtr<IDocumentLayer> data(db, layer, IID_IDOCUMENTLAYER);
    return data ? "\"" + utf8(data->GetName()) + "\"" : "none";
}

void describeItems(std::string& out, IDataBase* db, UID parent, int depth) {
    // Each item is written before its children, one level further in, so the indentation shows the
    // hierarchy.
    for (UID item : children(db, parent)) {
        InterfacePtr<IGeometry> geometry(db, item, IID_IGEOMETRY);
        InterfacePtr<IItemLayer> layer(db, item, IID_IITEMLAYER);
        PMRect b = PasteboardBounds(geometry.get());
        char head[96];
        // The width argument pads an empty string, which yields the indent: depth 1 gives two
        // spaces, depth 2 gives four.
        std::snprintf(head, sizeof head, "%*sitem %u class 0x%x on layer ", depth * 2, "", item, db->GetClass(item).Get());
        out += head + layerName(db, layer ? layer->GetLayerUID() : kInvalidUID) +
               format(" at %g %g %g %g\n", b.left, b.top, b.right, b.bottom);
        describeItems(out, db, item, depth + 1);
    }
}

std::string masterName(IDataBase* db, UID master) {
    InterfacePtr<IMasterSpread> name(db, master, IID_IMASTERSPREAD);
    return name ? utf8(name->GetName()) : "none";
}

void describeSpread(std::string& out, IDataBase* db, UID spread, const std::string& title) {
    InterfacePtr<ISpread> pages(db, spread, IID_ISPREAD);
    InterfacePtr<IPageList> list(db, db->GetRootUID(), IID_IPAGELIST);
    Utils<IPageUtils> utils;
    // Indexed directly by what GetPageSide returns, so the order of the names must match its
    // values.
    static const char* const kSides[] = {"left", "single", "right"};
    out += title + "\n";
    for (int32_t p = 0; pages && p < pages->GetNumPages(); ++p) {
        UID page = pages->GetNthPageUID(p);
        InterfacePtr<IGeometry> geometry(db, page, IID_IGEOMETRY);
        InterfacePtr<IMargins> margins(db, page, IID_IMARGINS);
        InterfacePtr<IColumns> columns(db, page, IID_ICOLUMNS);
        InterfacePtr<IMasterPage> master(db, page, IID_IMASTERPAGE);
        PMRect b = PasteboardBounds(geometry.get());
        PMRect m;
        if (margins) margins->GetMargins(&m.left, &m.top, &m.right, &m.bottom);
        char head[64];
        std::snprintf(head, sizeof head, "  page %u", page);
        out += head;
        // A page that is not in the page list has no index there and is written without a number.
        if (list && list->GetPageIndex(page) >= 0) out += " number \"" + utf8(list->GetPageString(page, true)) + "\"";
        out += std::string(" ") + (utils ? kSides[utils->GetPageSide(UIDRef(db, page))] : "") + " master " +
               masterName(db, master ? master->GetMasterSpreadUID() : kInvalidUID) +
               format(" at %g %g %g %g", b.left, b.top, b.right, b.bottom) +
               format(" margins %g %g %g %g", m.left, m.top, m.right, m.bottom);
        std::vector<double> positions = columns ? columns->GetColumnPositions() : std::vector<double>();
        // Positions can only be non-empty when columns was found, so the pointer is not used
        // without an object.
        out += positions.empty() ? " no columns" : (columns->IsHorizontalBands() ? " bands" : " columns");
        // Positions come in pairs of start and end: 0, 250, 262, 512 is written as 0-250 262-512.
        // A last value without a partner is skipped.
        for (size_t i = 0; i + 1 < positions.size(); i += 2)
            out += format(" %g-%g", positions[i], positions[i + 1], 0, 0);
        out += "\n";
    }
    // The items follow the pages, one level in, since they belong to the spread and not to a
    // single page.
    describeItems(out, db, spread, 1);
}

}  // namespace

std::string DocumentStructure::Describe(IDataBase* db) {
    std::string out;
    if (!db) return out;
    UID rootUID = db->GetRootUID();
    InterfacePtr<IDocument> document(db, rootUID, IID_IDOCUMENT);
    // The page setup sits on the document's workspace and not on the root, so it is reached
    // through the document.
    InterfacePtr<IPageSetupPrefs> prefs(db, document ? document->GetDocWorkSpace() : kInvalidUID, IID_IPAGESETUPPREFS);
    out += "document \"" + HostText::ToUTF8(db->GetName()) + "\"" +
           (prefs && prefs->IsFacingPages() ? " with facing pages" : "") + "\n";
    InterfacePtr<ILayerList> layers(db, rootUID, IID_ILAYERLIST);
    for (int32_t i = 0; layers && i < layers->GetCount(); ++i) {
        InterfacePtr<IDocumentLayer> layer(db, layers->GetNthLayerUID(i), IID_IDOCUMENTLAYER);
        if (!layer) continue;
        out += "layer " + layerName(db, layers->GetNthLayerUID(i)) + (layer->IsVisible() ? "" : " hidden") +
               (layer->IsLocked() ? " locked" : "") + (layer->IsUserLayer() ? "" : " (host)") + "\n";
    }
    InterfacePtr<IMasterSpreadList> masters(db, rootUID, IID_IMASTERSPREADLIST);
    for (int32_t i = 0; masters && i < masters->GetMasterSpreadCount(); ++i)
        describeSpread(out, db, masters->GetNthMasterSpreadUID(i),
                       "master spread " + masterName(db, masters->GetNthMasterSpreadUID(i)));
    // Spread titles count from 1, while the section lines further down give page indexes that
    // count from 0.
    InterfacePtr<ISpreadList> spreads(db, rootUID, IID_ISPREADLIST);
    for (int32_t i = 0; spreads && i < spreads->GetSpreadCount(); ++i)
        describeSpread(out, db, spreads->GetNthSpreadUID(i), "spread " + std::to_string(i + 1));
    InterfacePtr<ISectionList> sections(db, rootUID, IID_ISECTIONLIST);
    InterfacePtr<IPageList> pages(db, rootUID, IID_IPAGELIST);
    // Indexed directly by the numbering style, so the names must stay in the order of the
    // enumeration.
    static const char* const kStyles[] = {"arabic", "ROMAN", "roman", "ALPHA", "alpha"};
    for (int32_t i = 0; sections && pages && i < sections->GetSectionCount(); ++i) {
        InterfacePtr<ISection> section(db, sections->GetNthSectionUID(i), IID_ISECTION);
        if (!section) continue;
        // A start number of 0 or less is written as "numbered on", without a number of its own.
        out += "section \"" + utf8(section->GetName()) + "\" from page index " +
               std::to_string(pages->GetPageIndex(section->GetStartPageUID())) +
               (section->GetStartNumber() > 0 ? " numbered from " + std::to_string(section->GetStartNumber())
                                              : std::string(" numbered on")) +
               " " + kStyles[section->GetStyle()] + " prefix \"" + utf8(section->GetPrefix()) + "\"\n";
    }
    return out;
}
