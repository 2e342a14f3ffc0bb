// The host's document helper: page structure, page numbers and sections, geometry, columns and
// used space of one host document.
#include "inVORNDocumentHelper.h"

#include "CmdUtils.h"
#include "HostSession.h"
#include "IBoolData.h"
#include "IColumns.h"
#include "IDocument.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IMargins.h"
#include "IMeasurementSystem.h"
#include "IPageList.h"
#include "IPageSetupPrefs.h"
#include "IPageUtils.h"
#include "ISection.h"
#include "ISectionList.h"
#include "ISectionNameUtils.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "IStructureCmdData.h"
#include "IinVORNPageItemData.h"
#include "InterfacePtr.h"
#include "TransformUtils.h"
#include "dtpLog.h"
#include "dtpPageInfo.h"
#include "dtpRect.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPagePlaceData.h"
#include "dtpStatus.h"
#include "dtpVORNStringUtils.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemIdentity.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Tolerance of the page and column comparisons, in points.
constexpr double kTolerance = 1e-8;

std::string narrow(const PMString& text) { return text.GetPlatformString(); }

// The numeric value of a page number string: its leading decimal number, 0 when it has none.
int32_t numberOf(const PMString& text) {
    std::string digits = text.GetPlatformString();
    // "12" gives 12 and "7b" gives 7, but "iv" or "A3" gives 0, because strtol stops at the first
    // character that is not part of a number.
    return static_cast<int32_t>(std::strtol(digits.c_str(), nullptr, 10));
}

// True when one of the items to ignore is the host item.
bool ignored(const std::vector<dtpPageItem*>& ignore, const UIDRef& item) {
    // An identity names its database by serial number, not by pointer: compare identities.
    const dtpPageItemIDData identity = makePageItemIDData(item);
    // Null entries and page items without a helper are passed over, so callers may hand in a list
    // with gaps.
    for (dtpPageItem* pageItem : ignore) {
        dtpPageItemHelper* helper = pageItem ? pageItem->getPageItemHelper() : nullptr;
        if (helper && helper->getPageItemIDData() == identity) return true;
    }
    return false;
}

// OK when the index names a page of the list.
dtpStatus pageAt(const IPageList& pages, int32_t pageIndex) {
    // The shared range check for page indexes: valid ones run from 0 to the page count minus one,
    // so an empty document has none. The failure is logged at info level, as asking past the end
    // is an ordinary outcome.
    if (pageIndex >= 0 && pageIndex < pages.GetPageCount()) return dtpStatus::ok();
    return DTP_FAIL(dtpLog::kInfo, dtpStatus::kNotFound, "no page at index %d of %d", pageIndex, pages.GetPageCount());
}

// The index of the first page whose top lies below y (beyond the tolerance), by halving over
// the page list; the page count when there is none. Meaningful where the pages' tops rise with
// their index, as they do with spreads one below the other.
int32_t firstPageBelow(IDataBase* db, const IPageList& pages, double y) {
    int32_t first = 0, last = pages.GetPageCount();
    while (first < last) {
        const int32_t middle = first + (last - first) / 2;
        InterfacePtr<IGeometry> geometry(db, pages.GetNthPageUID(middle), IID_IGEOMETRY);
        // Pages before "first" are known to start at or above y, pages from "last" on below it.
        // With tops 0, 0, 900, 900 and y = 500, the middle page 2 starts below and sets last to 2,
        // page 1 does not and sets first to 2, and the answer is 2. A page without geometry is
        // treated as lying below.
        if (geometry && PasteboardBounds(geometry.get()).top - kTolerance <= y)
            first = middle + 1;
        else
            last = middle;
    }
    return first;
}

}  // namespace

std::unique_ptr<dtpDocumentHelper> inVORNDocumentHelper::clone() const {
    return std::make_unique<inVORNDocumentHelper>(fDocument);
}

UID inVORNDocumentHelper::pageUID(int32_t pageIndex) const {
    // A missing page list gives kInvalidUID. The index is handed on as it is, so callers have to
    // pass one that exists.
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    return pageList ? pageList->GetNthPageUID(pageIndex) : kInvalidUID;
}

// ---- pages, spreads, sections and page numbers ------------------------------------------------

int32_t inVORNDocumentHelper::getNumPages() {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return 0;
    InterfacePtr<IDocument> doc(fDocument, IID_IDOCUMENT);
    if (!DTP_ASSERT(doc)) return 0;
    Utils<ISectionNameUtils> sectionNames;
    std::vector<PMString> names = sectionNames ? sectionNames->GetSectionNames(doc.get(), 2) : std::vector<PMString>();
    // With fewer than two names there is nothing to filter by, and the plain page count is the
    // answer. Otherwise the pages are counted one by one below, leaving out those of filtered
    // sections.
    if (names.size() < 2) return pageList->GetPageCount();
    for (size_t i = 0; i < names.size(); ++i)
        DTP_LOG_CATEGORY(dtpLog::kDebug, "tablet", "section name %d is %s", static_cast<int>(i), narrow(names[i]).c_str());
    InterfacePtr<ISectionList> sectionList(fDocument, IID_ISECTIONLIST);
    if (!DTP_ASSERT(sectionList)) return 0;
    std::set<int32_t> filtered;
    for (int32_t i = 0; i < sectionList->GetSectionCount(); ++i) {
        InterfacePtr<ISection> section(fDocument.GetDataBase(), sectionList->GetNthSectionUID(i), IID_ISECTION);
        if (!DTP_ASSERT(section)) return 0;
        // The search starts at the second name: the first entry never filters a section. Names are
        // compared whole, so every section that bears a listed name is filtered, even when several
        // share it.
        bool isFiltered = std::find(names.begin() + 1, names.end(), section->GetName()) != names.end();
        if (isFiltered) filtered.insert(i);
        DTP_LOG_CATEGORY(dtpLog::kDebug, "tablet", isFiltered ? "section name %s is filtered" : "section name %s NOT filtered",
                         narrow(section->GetName()).c_str());
    }
    int32_t count = 0;
    for (int32_t i = 0; i < pageList->GetPageCount(); ++i) {
        // Sections are remembered by their index in the section list, which is also what
        // GetSectionIndex answers for a page. A page with a negative section index is not counted.
        int32_t sectionIndex = pageList->GetSectionIndex(pageList->GetNthPageUID(i));
        DTP_LOG_CATEGORY(dtpLog::kDebug, "tablet", "section index for page %d is %d", i, sectionIndex);
        if (sectionIndex >= 0 && !filtered.count(sectionIndex)) ++count;
    }
    return count;
}

int32_t inVORNDocumentHelper::getNumSpreads() {
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    return spreadList ? spreadList->GetSpreadCount() : 0;
}

int32_t inVORNDocumentHelper::getPageIndex(int32_t spreadNumber, bool wantLeft, bool quiet) {
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList)) return 0;
    // Spread numbers start at 1, and a number out of range falls back to the first spread instead
    // of failing.
    if (spreadNumber > spreadList->GetSpreadCount() || spreadNumber < 1) spreadNumber = 1;
    IDataBase* db = fDocument.GetDataBase();
    int32_t before = 0;
    for (int32_t i = 0; i < spreadNumber; ++i) {
        InterfacePtr<IGeometry> nthSpreadGeom(db, spreadList->GetNthSpreadUID(i), IID_IGEOMETRY);
        if (!DTP_ASSERT(nthSpreadGeom)) return 0;
        InterfacePtr<ISpread> theSpread(nthSpreadGeom, IID_ISPREAD);
        if (!DTP_ASSERT(theSpread)) return 0;
        // Spreads ahead of the wanted one only add their page count. With spreads of 1, 2 and 2
        // pages, spread 3 starts at index 3, and its right-hand page in second position gives 3 +
        // 1 = 4.
        if (i + 1 < spreadNumber) {
            before += theSpread->GetNumPages();
            continue;
        }
        Utils<IPageUtils> pageUtils;
        const IPageUtils::PageSide wanted = wantLeft ? IPageUtils::kLeftHand : IPageUtils::kRightHand;
        for (int32_t position = 0; pageUtils && position < theSpread->GetNumPages(); ++position)
            if (pageUtils->GetPageSide(UIDRef(db, theSpread->GetNthPageUID(position))) == wanted) return before + position;
    }
    // Reached when the spread has no page on the wanted side, such as a single right-hand page
    // asked for its left. The answer is then the index of the spread's first page; "quiet" changes
    // the logging and not the result.
    if (quiet)
        DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "getPageIndex() page not found");
    else
        DTP_LOG(dtpLog::kError, "Requested page not found %d, %d\n", spreadNumber, wantLeft ? 1 : 0);
    return before;
}

// Turns a page number into a page index by subtracting the first page's number: with a document
// starting at 5, page 8 gives 3. This fits as long as the numbers run on without a break, so a
// section that restarts its numbering upsets it.
int32_t inVORNDocumentHelper::getPageOffset(int32_t pageNumber) { return pageNumber - getPageNumber(0); }

int32_t inVORNDocumentHelper::getPageNumber(int32_t pageIndex) {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return 0;
    if (pageIndex < 0 || pageIndex >= pageList->GetPageCount()) {
        // An index outside the list still gets a number, as if numbering ran on from the first
        // page: with first page 5 and four pages, index 6 gives 11. An empty document counts from
        // 1, so index 0 gives 1.
        DTP_LOG(dtpLog::kError, "Invalid page index requested index: %d count: %d\n", pageIndex, pageList->GetPageCount());
        // Page 0 always exists, so this does not recurse again.
        return pageIndex + (pageList->GetPageCount() > 0 ? getPageNumber(0) : 1);
    }
    // The string is asked for without its section prefix, since numberOf reads from the front and
    // a prefix such as "A-" would turn the number into 0.
    return numberOf(pageList->GetPageString(pageList->GetNthPageUID(pageIndex), false));
}

std::u16string inVORNDocumentHelper::getPageNumberStr(int32_t pageIndex) {
    // Gives the page's text as the host writes it, without the section prefix, so numbering in
    // letters or roman numerals survives here while getPageNumber would answer 0.
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    return pageList ? pageList->GetPageString(pageList->GetNthPageUID(pageIndex), false).GetText() : std::u16string();
}

std::u16string inVORNDocumentHelper::getPageNumberPrefix(int32_t pageIndex) {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!pageList) return {};
    if (pageIndex < 0 || pageIndex >= pageList->GetPageCount()) {
        DTP_LOG(dtpLog::kError, "Invalid page index requested index: %d count: %d\n", pageIndex, pageList->GetPageCount());
        return {};
    }
    UID page = pageList->GetNthPageUID(pageIndex);
    std::u16string plain = pageList->GetPageString(page, false).GetText();
    std::u16string full = pageList->GetPageString(page, true).GetText();
    // The last occurrence is searched because the number ends the string while the prefix may hold
    // the same digits: "1-1" with the plain number "1" gives the prefix "1-". When the plain text
    // does not occur at all, the full string is returned.
    size_t at = full.rfind(plain);
    return at == std::u16string::npos ? full : full.substr(0, at);
}

bool inVORNDocumentHelper::getPageInfo(dtpPageInfo& info, int32_t pageIndex) {
    // The record is cleared first, so nothing of an earlier page remains in it. A failure further
    // down can still leave it partly filled; it is to be used only when the result is true.
    info = dtpPageInfo();
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    if (pageAt(*pageList, pageIndex).failed()) return false;
    IDataBase* db = fDocument.GetDataBase();
    UID page = pageList->GetNthPageUID(pageIndex);
    InterfacePtr<IGeometry> pageGeometry(db, page, IID_IGEOMETRY);
    if (!DTP_ASSERT(pageGeometry)) return false;
    PMRect bounds = PasteboardBounds(pageGeometry.get());
    info.pageNumber = getPageNumber(pageIndex);
    info.bounds = {bounds.left, bounds.top, bounds.right, bounds.bottom};
    InterfacePtr<IMargins> margins(db, page, IID_IMARGINS);
    if (!DTP_ASSERT(margins)) return false;
    PMRect inset;
    margins->GetMargins(&inset.left, &inset.top, &inset.right, &inset.bottom);
    // The host gives margins as distances from the page edges, and they are stored here as a
    // rectangle in pasteboard coordinates. Right and bottom are therefore subtracted, left and top
    // added.
    info.margins = {bounds.left + inset.left, bounds.top + inset.top, bounds.right - inset.right,
                    bounds.bottom - inset.bottom};
    InterfacePtr<IColumns> columns(db, page, IID_ICOLUMNS);
    if (!DTP_ASSERT(columns)) return false;
    const int32_t direction = columns->IsHorizontalBands() ? 1 : 0;
    std::vector<double> positions = columns->GetColumnPositions();
    // Positions come in pairs of start and end, measured from the margin. With a left margin edge
    // at 36, the positions 0, 200, 212, 412 give columns from 36 to 236 and from 248 to 448. A
    // last position without a partner is left out.
    for (size_t i = 0; i + 1 < positions.size(); i += 2) {
        // Starting from the margin rectangle leaves the other direction at its full extent:
        // columns run the height of the margins, horizontal bands their width.
        dtpRect column = info.margins;
        if (direction == 0) {
            column.left = info.margins.left + positions[i];
            column.right = info.margins.left + positions[i + 1];
        } else {
            column.top = info.margins.top + positions[i];
            column.bottom = info.margins.top + positions[i + 1];
        }
        info.columns.push_back(column);
    }
    for (size_t i = 0; i < positions.size(); ++i)
        DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "Column direction %d, position %d, %f\n", direction,
                         static_cast<int>(i), positions[i]);
    return true;
}

int32_t inVORNDocumentHelper::getPageNumberAtLocation(double x, double y) {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return -1;
    for (int32_t i = 0; i < pageList->GetPageCount(); ++i) {
        InterfacePtr<IGeometry> pageGeom(fDocument.GetDataBase(), pageList->GetNthPageUID(i), IID_IGEOMETRY);
        if (!DTP_ASSERT(pageGeom)) return -1;
        // The answer is the page's number, not its index, and the first page containing the point
        // decides. Between pages or outside them the result is -1; unlike getColumnData, no
        // nearest page is looked for.
        if (PasteboardBounds(pageGeom.get()).PointIn({x, y})) return getPageNumber(i);
    }
    return -1;
}

void inVORNDocumentHelper::setSectionStart(int32_t startNumber) {
    InterfacePtr<ICommand> modifySectionSettingsCmd(CmdUtils::CreateCommand(kModifySectionSettingsCmdBoss));
    if (!DTP_ASSERT(modifySectionSettingsCmd)) return;
    InterfacePtr<ISectionCmdData> sectionCmdData(modifySectionSettingsCmd, IID_ISECTIONCMDDATA);
    if (!DTP_ASSERT(sectionCmdData)) return;
    InterfacePtr<IBoolData> boolData(modifySectionSettingsCmd, IID_IBOOLDATA);
    if (!DTP_ASSERT(boolData)) return;
    boolData->Set(true);
    InterfacePtr<ISectionList> sectionList(fDocument, IID_ISECTIONLIST);
    if (!DTP_ASSERT(sectionList)) return;
    IDataBase* db = fDocument.GetDataBase();
    for (int32_t i = 0; i < sectionList->GetSectionCount(); ++i) {
        InterfacePtr<ISection> section(db, sectionList->GetNthSectionUID(i), IID_ISECTION);
        if (!DTP_ASSERT(section)) return;
        // The first section that starts its own numbering is the one changed.
        if (section->GetStartNumber() <= 0) continue;
        // The section's present prefix, marker and style, and its prefix flag on the next lines,
        // are handed back to the command so that the start number is the setting that differs.
        sectionCmdData->Set(fDocument, pageUID(0), startNumber, section->GetPrefix(), section->GetMarker(),
                            section->GetStyle(), false, false);
        sectionCmdData->SetIncludePrefix(section->GetIncludePrefix());
        modifySectionSettingsCmd->SetItemList(UIDList(UIDRef(db, sectionList->GetNthSectionUID(i))));
        inVORNLogicUtils::processCommand(modifySectionSettingsCmd.get());
        // The section is read again after the command to see whether the host took the number
        // over; a mismatch is logged and nothing more.
        DTP_LOG_IF_FALSE(section->GetStartNumber() == startNumber, "The section start page number doesn't match");
        return;
    }
}

int32_t inVORNDocumentHelper::getSpreadIndex(int32_t pageIndex) {
    if (!isValid()) return 0;
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    // 0 serves both as the first spread and as the answer for an invalid document or index, so a
    // caller that must tell them apart has to check the index beforehand.
    if (!DTP_ASSERT(pageList) || pageIndex < 0 || pageIndex >= pageList->GetPageCount()) return 0;
    InterfacePtr<IHierarchy> pageHier(fDocument.GetDataBase(), pageList->GetNthPageUID(pageIndex), IID_IHIERARCHY);
    if (!DTP_ASSERT(pageHier)) return 0;
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList)) return 0;
    // A page's parent in the hierarchy is its spread, so the spread whose UID matches the parent
    // is the one searched for.
    for (int32_t i = 0; i < spreadList->GetSpreadCount(); ++i)
        if (spreadList->GetNthSpreadUID(i) == pageHier->GetParentUID()) return i;
    return 0;
}

// The index is changed in place: on success it holds the page's position within the returned
// spread. With spreads of 1, 2 and 2 pages, index 4 becomes 3, then 1, and the third spread is
// returned. When the result is null the index may already have been reduced and must not be used
// further.
ISpread* inVORNDocumentHelper::queryISpreadForPageIndex(int32_t& pageIndex) {
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!spreadList || pageIndex < 0) return nullptr;
    for (int32_t i = 0; i < spreadList->GetSpreadCount(); ++i) {
        InterfacePtr<IGeometry> nthSpreadGeom(fDocument.GetDataBase(), spreadList->GetNthSpreadUID(i), IID_IGEOMETRY);
        if (!DTP_ASSERT(nthSpreadGeom)) return nullptr;
        InterfacePtr<ISpread> theSpread(nthSpreadGeom, IID_ISPREAD);
        if (!DTP_ASSERT(theSpread)) return nullptr;
        // forget() passes the reference on to the caller, who has to release it; getItemsOnPage
        // does so by putting the result straight into an InterfacePtr.
        if (pageIndex < theSpread->GetNumPages()) return theSpread.forget();
        pageIndex -= theSpread->GetNumPages();
    }
    return nullptr;
}

std::set<UID> inVORNDocumentHelper::getItemsOnPage(int32_t pageIndex) {
    std::set<UID> items;
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList)) return items;
    // A copy is passed because queryISpreadForPageIndex overwrites its argument with the position
    // inside the spread, which is what GetNthPageUID of the spread needs.
    int32_t inSpread = pageIndex;
    InterfacePtr<ISpread> spread(queryISpreadForPageIndex(inSpread));
    if (!DTP_ASSERT(spread)) return items;
    IDataBase* db = fDocument.GetDataBase();
    PMRect page = SpreadBounds(db, spread->GetNthPageUID(inSpread));
    InterfacePtr<IHierarchy> hierarchy(spread, IID_IHIERARCHY);
    // The children of the spread are compared with the page in spread coordinates. An item
    // reaching across two pages is therefore reported for both, and a nested item is not listed by
    // itself but through its topmost parent.
    for (int32_t i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i)
        if (SpreadBounds(db, hierarchy->GetChildUID(i)).Intersects(page)) items.insert(hierarchy->GetChildUID(i));
    return items;
}

// ---- geometry, columns and used space ----------------------------------------------------------

bool inVORNDocumentHelper::getPageDimensions(double& top, double& left, double& right, double& bottom,
                                             int32_t pageIndex) {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    InterfacePtr<IGeometry> pageGeom(fDocument.GetDataBase(), pageList->GetNthPageUID(pageIndex), IID_IGEOMETRY);
    if (!DTP_ASSERT(pageGeom)) return false;
    InterfacePtr<IMargins> pageMargins(pageGeom, IID_IMARGINS);
    if (!DTP_ASSERT(pageMargins)) return false;
    PMRect bounds = PasteboardBounds(pageGeom.get()), inset;
    pageMargins->GetMargins(&inset.left, &inset.top, &inset.right, &inset.bottom);
    // Top and left are moved in by the page margins, while right and bottom are the page's own
    // edges, so the four values do not describe the margin rectangle; getPageInfo supplies that
    // one.
    top = bounds.top + inset.top;
    left = bounds.left + inset.left;
    right = bounds.right;
    bottom = bounds.bottom;
    return true;
}

bool inVORNDocumentHelper::getPasteboardDimensions(double& top, double& left, double& right, double& bottom,
                                                   int32_t spreadIndex) {
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList)) return false;
    // A spread index outside the list falls back to the first spread, as getPageIndex does for
    // spread numbers, although the index here starts at 0.
    if (spreadIndex < 0 || spreadIndex >= spreadList->GetSpreadCount()) spreadIndex = 0;
    InterfacePtr<IGeometry> nthSpreadGeom(fDocument.GetDataBase(), spreadList->GetNthSpreadUID(spreadIndex),
                                          IID_IGEOMETRY);
    if (!DTP_ASSERT(nthSpreadGeom)) return false;
    PMRect bounds = PasteboardBounds(nthSpreadGeom.get());
    top = bounds.top;
    left = bounds.left;
    right = bounds.right;
    bottom = bounds.bottom;
    return true;
}

// Shared by the getColumnData variants and getNextColumnData. It replaces the page values and the
// columns, so the columns start without used ranges, which getUsedSpace relies on when it appends
// its own. After a failed status the record may be half filled.
dtpStatus inVORNDocumentHelper::fillColumnData(dtpPagePlaceData& data, const IGeometry* pageGeometry,
                                               int32_t pageIndex) {
    PMRect bounds = PasteboardBounds(pageGeometry);
    data.spreadIndex = getSpreadIndex(pageIndex);
    data.pageIndex = pageIndex;
    data.left = bounds.left;
    data.right = bounds.right;
    data.top = bounds.top;
    data.bottom = bounds.bottom;
    data.columns.clear();
    Utils<IPageUtils> pageUtils;
    if (pageUtils && pageUtils->GetPageSide(GetUIDRef(pageGeometry)) == IPageUtils::kRightHand) {
        InterfacePtr<IDocument> theDoc(fDocument, IID_IDOCUMENT);
        if (!theDoc) return DTP_FAIL_ASSERT(theDoc);
        InterfacePtr<IPageSetupPrefs> pagePrefs(fDocument.GetDataBase(), theDoc->GetDocWorkSpace(), IID_IPAGESETUPPREFS);
        if (!pagePrefs) return DTP_FAIL_ASSERT(pagePrefs);
        // A right-hand page reaches on into its bleed.
        data.right += pagePrefs->GetBleed().right;
        // Tells users of the record that right is no longer the page edge. The columns below are
        // worked out from the bounds themselves, so the bleed does not widen them.
        data.plainBounds = false;
    } else {
        data.plainBounds = true;
    }
    InterfacePtr<IColumns> pageColumns(pageGeometry, IID_ICOLUMNS);
    if (!pageColumns) return DTP_FAIL_ASSERT(pageColumns);
    InterfacePtr<IMargins> pageMargins(pageGeometry, IID_IMARGINS);
    if (!pageMargins) return DTP_FAIL_ASSERT(pageMargins);
    PMRect inset;
    pageMargins->GetMargins(&inset.left, &inset.top, &inset.right, &inset.bottom);
    std::vector<double> positions = pageColumns->GetColumnPositions();
    for (size_t i = 0; i + 1 < positions.size(); i += 2) {
        dtpPagePlaceData::Column column;
        // Column positions are distances from the left margin edge: on a page starting at 600 with
        // a margin of 36, the pair 0 and 200 becomes 636 to 836.
        column.left = bounds.left + inset.left + positions[i];
        column.right = bounds.left + inset.left + positions[i + 1];
        column.top = bounds.top + inset.top;
        column.bottom = bounds.bottom - inset.bottom;
        data.columns.push_back(column);
    }
    // A page without columns is logged but still returns OK, so callers can receive an empty
    // column list; getNextColumnData refuses such a record as its starting point.
    if (data.columns.empty()) DTP_LOG(dtpLog::kError, "Page has no columns in getColumnData %d\n", pageIndex);
    return dtpStatus::ok();
}

bool inVORNDocumentHelper::hasColumnData(dtpPagePlaceData& data, int32_t pageIndex) {
    // The test fills the record as a side effect, just without used space.
    return getColumnData(data, pageIndex, false, std::vector<dtpPageItem*>());
}

bool inVORNDocumentHelper::getColumnData(dtpPagePlaceData& data, double x, double y, bool withUsedSpace) {
    if (!isValid()) return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "no document");
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    IDataBase* db = fDocument.GetDataBase();
    // The right edge is left out so that the line between facing pages belongs to one of them:
    // with pages from 0 to 600 and from 600 to 1200, x = 600 falls on the second. Top and bottom
    // edges both count as inside.
    const auto contains = [x, y](const PMRect& b) {
        return x >= b.left - kTolerance && x < b.right - kTolerance && y >= b.top - kTolerance &&
               y <= b.bottom + kTolerance;
    };
    // Pages do not overlap, so the page under the point is the one the scan below would find
    // first; spreads lie one below the other and the page list follows them, so that page is
    // on the last spread whose pages start above the point, found by halving.
    const auto spreadOf = [db](UID page) {
        InterfacePtr<IHierarchy> hierarchy(db, page, IID_IHIERARCHY);
        return hierarchy ? hierarchy->GetParentUID() : kInvalidUID;
    };
    // The page before "below" is the last one that starts at or above the point. With below at 0
    // the point lies above every page and the full scan takes over.
    if (const int32_t below = firstPageBelow(db, *pageList, y); below > 0) {
        const UID spread = spreadOf(pageList->GetNthPageUID(below - 1));
        for (int32_t i = below - 1; i >= 0; --i) {
            const UID page = pageList->GetNthPageUID(i);
            // Facing pages share their top, so the page under the point can be any page of that
            // spread; the walk goes backwards and stops where the spread changes.
            if (spreadOf(page) != spread) break;
            InterfacePtr<IGeometry> pageGeometry(db, page, IID_IGEOMETRY);
            if (!pageGeometry || !contains(PasteboardBounds(pageGeometry.get()))) continue;
            // A page that cannot be filled does not end the search here, because the full scan
            // below gets its turn.
            if (fillColumnData(data, pageGeometry.get(), i).failed()) break;
            return withUsedSpace ? getUsedSpace(pageGeometry.get(), data, {}) : true;
        }
    }
    int32_t nearest = -1;
    double nearestGap = 0;
    for (int32_t i = 0; i < pageList->GetPageCount(); ++i) {
        InterfacePtr<IGeometry> pageGeometry(db, pageList->GetNthPageUID(i), IID_IGEOMETRY);
        if (!DTP_ASSERT(pageGeometry)) return false;
        PMRect b = PasteboardBounds(pageGeometry.get());
        if (contains(b)) {
            if (fillColumnData(data, pageGeometry.get(), i).failed()) continue;
            return withUsedSpace ? getUsedSpace(pageGeometry.get(), data, {}) : true;
        }
        // A gap is measured for each side the point lies beyond, and each one competes alone; it
        // is no straight-line distance. A point 20 to the left of a page and 50 above it enters
        // with 20 for that page.
        for (double gap : {b.left - x, x - b.right, b.top - y, y - b.bottom}) {
            if (gap < -kTolerance) continue;
            // The tolerance keeps the earlier page when two gaps are practically equal, so
            // rounding does not decide between neighbours.
            if (nearest < 0 || gap < nearestGap - kTolerance) {
                nearest = i;
                nearestGap = gap;
            }
        }
    }
    if (nearest < 0) return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "no page in the document");
    // The nearest page is read anew by its index, since the record may have been touched by an
    // earlier attempt that failed.
    return getColumnData(data, nearest, withUsedSpace, std::vector<dtpPageItem*>());
}

bool inVORNDocumentHelper::getColumnData(dtpPagePlaceData& data, int32_t pageIndex, bool withUsedSpace,
                                         const std::vector<dtpPageItem*>& ignore) {
    if (!isValid()) return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "no document");
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    if (pageAt(*pageList, pageIndex).failed()) return false;
    InterfacePtr<IGeometry> pageGeometry(fDocument.GetDataBase(), pageList->GetNthPageUID(pageIndex), IID_IGEOMETRY);
    if (!DTP_ASSERT(pageGeometry)) return false;
    if (fillColumnData(data, pageGeometry.get(), pageIndex).failed()) return false;
    return withUsedSpace ? getUsedSpace(pageGeometry.get(), data, ignore) : true;
}

bool inVORNDocumentHelper::getNextColumnData(dtpPagePlaceData& data, bool withUsedSpace,
                                             const std::vector<dtpPageItem*>& ignore, bool& pageCreated) {
    if (!isValid() || data.columns.empty())
        return DTP_FAIL_FALSE(dtpLog::kError, dtpStatus::kInvalidInput,
                        "Contract condition error with getNextColumnData, %d : %d\n", isValid() ? 0 : 1,
                        static_cast<int>(data.columns.size()));
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    // The index has to be taken before the record is cleared on the next line. From there on, a
    // failed call leaves the caller without the old page's data.
    const int32_t next = data.pageIndex + 1;
    data = dtpPagePlaceData();
    // A page is added only directly after the last one: with three pages, a record for index 2
    // leads to index 3 and a new page, one for index 5 does not. pageCreated is set to true here
    // and never to false, so the caller must initialise it.
    if (next == pageList->GetPageCount() && createPage()) pageCreated = true;
    // The count is read again because createPage may have changed it; when no page was added, the
    // call ends here.
    if (next >= pageList->GetPageCount())
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "no page after index %d", next - 1);
    InterfacePtr<IGeometry> pageGeometry(fDocument.GetDataBase(), pageList->GetNthPageUID(next), IID_IGEOMETRY);
    if (!DTP_ASSERT(pageGeometry)) return false;
    if (fillColumnData(data, pageGeometry.get(), next).failed()) return false;
    return withUsedSpace ? getUsedSpace(pageGeometry.get(), data, ignore) : true;
}

// Collects, for each column in the record, the heights taken up by items and merges overlapping
// ones into ranges. The columns must already be filled in, without ranges. Ranges are not cut to
// the column's height, so an item that starts above the column gives a range that does too.
bool inVORNDocumentHelper::getUsedSpace(const IGeometry* pageGeometry, dtpPagePlaceData& data,
                                        const std::vector<dtpPageItem*>& ignore) {
    InterfacePtr<IHierarchy> pageHier(pageGeometry, IID_IHIERARCHY);
    if (!DTP_ASSERT(pageHier)) return false;
    IDataBase* db = GetDataBase(pageGeometry);
    InterfacePtr<IHierarchy> spreadHier(db, pageHier->GetParentUID(), IID_IHIERARCHY);
    if (!DTP_ASSERT(spreadHier)) return false;
    InterfacePtr<ISpread> spread(spreadHier, IID_ISPREAD);
    if (!DTP_ASSERT(spread)) return false;

    // Two events per item and column it overlaps; sorted once, swept once.
    struct Event {
        size_t column;
        double y;
        bool start;
    };
    std::vector<Event> events;
    // Items hang from the spread and not from the page, so those on a facing page come along too;
    // the horizontal comparison with the columns sorts them out.
    for (int32_t i = 0; i < spreadHier->GetChildCount(); ++i) {
        UIDRef item(db, spreadHier->GetChildUID(i));
        InterfacePtr<IHierarchy> pItemHier(item, IID_IHIERARCHY);
        if (!DTP_ASSERT(pItemHier)) continue;
        // Items without IinVORNPageItemData do not take up space here, nor do those the caller
        // asked to ignore, for example an item that is itself about to be placed.
        if (!InterfacePtr<IinVORNPageItemData>(item, IID_IINVORNPAGEITEMDATA) || ignored(ignore, item)) continue;
        InterfacePtr<IGeometry> itemGeometry(item, IID_IGEOMETRY);
        if (!DTP_ASSERT(itemGeometry)) continue;
        PMRect b = PasteboardBounds(itemGeometry.get());
        if (!(b.bottom > b.top)) continue;  // a flat item occupies nothing
        for (size_t c = 0; c < data.columns.size(); ++c) {
            // Both comparisons are strict, so an item that merely touches a column's edge leaves
            // it free. An item across several columns adds its pair of events to each of them.
            if (!(data.columns[c].right > b.left && b.right > data.columns[c].left)) continue;
            events.push_back({c, b.top, true});
            events.push_back({c, b.bottom, false});
        }
    }
    // At one height starts come before ends, so that touching items merge and depth never drops
    // below zero.
    std::sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        if (a.column != b.column) return a.column < b.column;
        if (a.y != b.y) return a.y < b.y;
        return a.start && !b.start;
    });
    // Depth counts the items open at the current height. It is back at 0 when a column's events
    // end, because each start has its end, so one counter serves all columns in turn.
    int32_t depth = 0;
    double rangeTop = 0;
    for (const Event& event : events) {
        if (event.start) {
            if (depth++ == 0) rangeTop = event.y;
        } else if (--depth == 0) {
            // Items at 100 to 200, 200 to 260 and 300 to 350 give two ranges: the start at 200
            // lifts the depth to 2 before the first item's end lowers it, so 100 to 260 closes as
            // one range and 300 to 350 as another.
            data.columns[event.column].ranges.emplace_back(rangeTop, event.y);
        }
    }
    return true;
}

bool inVORNDocumentHelper::setColumns(int32_t pageIndex, const dtpPagePlaceData& data) {
    if (data.columns.empty()) return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kInvalidInput, "no columns to set");
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    if (pageAt(*pageList, pageIndex).failed()) return false;
    UID page = pageList->GetNthPageUID(pageIndex);
    InterfacePtr<IGeometry> pageGeometry(fDocument.GetDataBase(), page, IID_IGEOMETRY);
    if (!DTP_ASSERT(pageGeometry)) return false;
    const auto& columns = data.columns;
    const bool bands = columns.size() > 2 && columns[0].left == columns[1].left;
    std::vector<double> positions;
    for (const dtpPagePlaceData::Column& column : columns) {
        // The reverse of fillColumnData: positions are measured from the first column's start, so
        // columns from 36 to 236 and from 248 to 448 become 0, 200, 212, 412. The first column
        // therefore has to be the one that begins at the margin.
        positions.push_back(bands ? column.top - columns[0].top : column.left - columns[0].left);
        positions.push_back(bands ? column.bottom - columns[0].top : column.right - columns[0].left);
    }
    InterfacePtr<ICommand> setPageColumnsCmd(CmdUtils::CreateCommand(kSetPageColumnsCmdBoss));
    if (!DTP_ASSERT(setPageColumnsCmd)) return false;
    InterfacePtr<IPageColumnsCmdData> pageColumnsCmdData(setPageColumnsCmd, IID_IPAGECOLUMNSCMDDATA);
    if (!DTP_ASSERT(pageColumnsCmdData)) return false;
    pageColumnsCmdData->SetColumnData(positions, bands, true, false);
    setPageColumnsCmd->SetItemList(UIDList(UIDRef(fDocument.GetDataBase(), page)));
    inVORNLogicUtils::processCommand(setPageColumnsCmd.get());
    return true;
}

double inVORNDocumentHelper::resizeToAllowPageBelowMargin() {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return 0;
    InterfacePtr<IGeometry> pageGeom(fDocument.GetDataBase(), pageList->GetNthPageUID(0), IID_IGEOMETRY);
    if (!DTP_ASSERT(pageGeom)) return 0;
    // Nothing is resized here: the result is the present height of the first page, or 0 when it
    // cannot be read.
    return pageGeom->GetBounds().Height();
}

void inVORNDocumentHelper::setPageHeight(double height) {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return;
    InterfacePtr<IGeometry> pageGeom(fDocument.GetDataBase(), pageList->GetNthPageUID(0), IID_IGEOMETRY);
    if (!DTP_ASSERT(pageGeom)) return;
    PMRect bounds = pageGeom->GetBounds();
    // The first page's height stands for the document. When it already fits, no command is run,
    // which spares the document a change that has no effect.
    if (std::fabs(bounds.Height() - height) < kTolerance) return;
    InterfacePtr<ICommand> setDataCmd(CmdUtils::CreateCommand(kSetPageSizeCmdBoss));
    if (!DTP_ASSERT(setDataCmd)) return;
    InterfacePtr<IPageSizeCmdData> setData(setDataCmd, IID_IPAGESIZECMDDATA);
    if (!DTP_ASSERT(setData)) return;
    // The page size is set for the whole document, with the first page's width kept.
    setData->Set(fDocument, {bounds.Width(), height});
    inVORNLogicUtils::processCommand(setDataCmd.get());
}

namespace {

// The host's millimetre unit; null (with an assertion) when the host has none.
InterfacePtr<IUnitOfMeasure> millimetres() {
    // The measurement system belongs to the session, so the unit does not depend on which document
    // this helper holds.
    InterfacePtr<IMeasurementSystem> ms(GetExecutionContextSession(), IID_IMEASUREMENTSYSTEM);
    if (!DTP_ASSERT(ms)) return {};
    InterfacePtr<IUnitOfMeasure> unit(ms->QueryUnit(ms->Location(kMillimetersBoss)));
    DTP_ASSERT(unit);
    return unit;
}

}  // namespace

double inVORNDocumentHelper::convertMillimetresToPoints(double value) {
    InterfacePtr<IUnitOfMeasure> unit = millimetres();
    // 25.4 millimetres are 72 points. Without the unit the result is 0, not the unconverted value.
    return unit ? unit->UnitsToPoints(value) : 0;
}

void inVORNDocumentHelper::convertDTPToMillimetres(double& value) {
    InterfacePtr<IUnitOfMeasure> unit = millimetres();
    // The value is converted in place, and without the unit it stays in points, unlike the other
    // direction, which answers 0.
    if (unit) value = unit->PointsToUnits(value);
}

bool inVORNDocumentHelper::getPageNCoordinates(int32_t pageNumber, double& left, double& top) {
    InterfacePtr<IDocument> doc(fDocument, IID_IDOCUMENT);
    if (!DTP_ASSERT(doc)) return false;
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    // The loop below adds pages until this index exists: in a document of three pages starting at
    // number 5, page 9 has index 4, so two pages are added. The document may thus have grown even
    // when the call fails later.
    const int32_t index = pageNumber - getPageNumber(0);
    // Stops when no page can be added, instead of trying for ever.
    while (pageList->GetPageCount() - 1 < index)
        if (!createPage())
            return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kHost, "no page %d: no page could be added", pageNumber);
    InterfacePtr<IGeometry> pageGeom(fDocument.GetDataBase(), pageList->GetNthPageUID(index), IID_IGEOMETRY);
    if (!DTP_ASSERT(pageGeom)) return false;
    PMRect bounds = PasteboardBounds(pageGeom.get());
    // The corner is that of the page itself in pasteboard coordinates, without the margins that
    // getPageDimensions adds.
    left = bounds.left;
    top = bounds.top;
    return true;
}
