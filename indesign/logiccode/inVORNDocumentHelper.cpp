// The host's document helper: page structure, geometry and columns, layers, master pages and page
// creation of one host document.
#include "inVORNDocumentHelper.h"

#include "CmdUtils.h"
#include "HostSession.h"
#include "IBoolData.h"
#include "IColumns.h"
#include "IDocument.h"
#include "IDocumentLayer.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "ILayerList.h"
#include "IMargins.h"
#include "IMasterItemUtils.h"
#include "IMasterPage.h"
#include "IMasterSpread.h"
#include "IMasterSpreadList.h"
#include "IMeasurementSystem.h"
#include "IPageList.h"
#include "IPageSetupPrefs.h"
#include "IPageUtils.h"
#include "ISection.h"
#include "ISectionList.h"
#include "ISectionNameUtils.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "IStringData.h"
#include "IStructureCmdData.h"
#include "IUIDData.h"
#include "IinVORNPageItemData.h"
#include "InterfacePtr.h"
#include "TransformUtils.h"
#include "dtpLog.h"
#include "dtpPageInfo.h"
#include "dtpRect.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpPagePlaceData.h"
#include "dtpVORNLogicEvent.h"
#include "dtpVORNStringUtils.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemIterator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// Tolerance of the page and column comparisons, in points.
constexpr double kTolerance = 1e-8;
// The locale code whose high byte vetoes creating items on layers; -1 keeps the rule off.
int32_t gVetoLocaleCode = -1;

// Both overloads make the byte strings that the %s log formats need. The result is a temporary, so
// its c_str() may be used only inside the logging call itself.
std::string narrow(const std::u16string& text) { return dtpVORNStringUtils::toUTF8(text); }
std::string narrow(const PMString& text) { return text.GetPlatformString(); }

// The numeric value of a page number string: its leading decimal number, 0 when it has none.
int32_t numberOf(const PMString& text) {
    // strtol stops at the first character that is no digit: "12a" gives 12, while "A12" and "iv"
    // give 0. Sections numbered with letters or roman numerals therefore come out as 0 in
    // getPageNumber and in what is worked out from it.
    std::string digits = text.GetPlatformString();
    return static_cast<int32_t>(std::strtol(digits.c_str(), nullptr, 10));
}

// True when one of the items to ignore is the host item.
bool ignored(const std::vector<dtpPageItem*>& ignore, const UIDRef& item) {
    // A UID is unique only within its database, so both are compared. Null entries, items without
    // a helper and items without a host ID match nothing and are passed over.
    for (dtpPageItem* pageItem : ignore) {
        dtpPageItemHelper* helper = pageItem ? pageItem->getPageItemHelper() : nullptr;
        if (!helper) continue;
        dtpPageItemIDData id = helper->getPageItemIDData();
        if (!id.isNone() && id.getDatabase() == item.GetDataBase() && id.getUID() == item.GetUID()) return true;
    }
    return false;
}

}  // namespace

// Only the document reference is passed on, so the copy works on the same host document and a
// change made through one helper shows through the other.
std::unique_ptr<dtpDocumentHelper> inVORNDocumentHelper::clone() const {
    return std::make_unique<inVORNDocumentHelper>(fDocument);
}

// The code is kept once for all helpers, not for each document: a value set here counts in
// canCreateOnLayer of each helper from then on, and a negative one switches the rule off.
void inVORNDocumentHelper::setLocaleVeto(int32_t localeCode) { gVetoLocaleCode = localeCode; }

// The index goes to the page list unchecked, so callers keep it within the page count.
UID inVORNDocumentHelper::pageUID(int32_t pageIndex) const {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    return pageList ? pageList->GetNthPageUID(pageIndex) : kInvalidUID;
}

// ---- pages, spreads, sections and page numbers ------------------------------------------------

int32_t inVORNDocumentHelper::getNumPages() {
    // Counts the pages that are left when the filtered sections are taken out, so the result can
    // be smaller than the page list's own count. Do not use it as the upper bound of a page index:
    // the other methods here index the whole, unfiltered page list.
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return 0;
    InterfacePtr<IDocument> doc(fDocument, IID_IDOCUMENT);
    if (!DTP_ASSERT(doc)) return 0;
    Utils<ISectionNameUtils> sectionNames;
    std::vector<PMString> names = sectionNames ? sectionNames->GetSectionNames(doc.get(), 2) : std::vector<PMString>();
    // Fewer than two names means that there is nothing to filter by, because the first name is
    // never used as a filter; then all pages count.
    if (names.size() < 2) return pageList->GetPageCount();
    for (size_t i = 0; i < names.size(); ++i)
        DTP_LOG_CATEGORY(dtpLog::kDebug, "tablet", "section name %d is %s", static_cast<int>(i), narrow(names[i]).c_str());
    InterfacePtr<ISectionList> sectionList(fDocument, IID_ISECTIONLIST);
    if (!DTP_ASSERT(sectionList)) return 0;
    std::set<int32_t> filtered;
    for (int32_t i = 0; i < sectionList->GetSectionCount(); ++i) {
        InterfacePtr<ISection> section(fDocument.GetDataBase(), sectionList->GetNthSectionUID(i), IID_ISECTION);
        if (!DTP_ASSERT(section)) return 0;
        // The search starts behind the first name. With the names "Main" and "Extra", sections
        // called "Extra" are filtered; if they hold 4 of 10 pages, the method answers 6.
        bool isFiltered = std::find(names.begin() + 1, names.end(), section->GetName()) != names.end();
        if (isFiltered) filtered.insert(i);
        DTP_LOG_CATEGORY(dtpLog::kDebug, "tablet", isFiltered ? "section name %s is filtered" : "section name %s NOT filtered",
                         narrow(section->GetName()).c_str());
    }
    int32_t count = 0;
    for (int32_t i = 0; i < pageList->GetPageCount(); ++i) {
        int32_t sectionIndex = pageList->GetSectionIndex(pageList->GetNthPageUID(i));
        DTP_LOG_CATEGORY(dtpLog::kDebug, "tablet", "section index for page %d is %d", i, sectionIndex);
        // A page for which the list gives a negative section index is not counted either.
        if (sectionIndex >= 0 && !filtered.count(sectionIndex)) ++count;
    }
    return count;
}

int32_t inVORNDocumentHelper::getNumSpreads() {
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    return spreadList ? spreadList->GetSpreadCount() : 0;
}

// The spread number starts at 1, the returned page index at 0. The pages of the earlier spreads
// are added up, then the wanted side is looked for in the spread itself. With spreads of 1, 2 and
// 2 pages, spread 3 starts at index 3, so its left page gives 3 and its right page 4.
int32_t inVORNDocumentHelper::getPageIndex(int32_t spreadNumber, bool wantLeft, bool quiet) {
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList)) return 0;
    // A number outside the document falls back to the first spread instead of failing.
    if (spreadNumber > spreadList->GetSpreadCount() || spreadNumber < 1) spreadNumber = 1;
    IDataBase* db = fDocument.GetDataBase();
    int32_t before = 0;
    for (int32_t i = 0; i < spreadNumber; ++i) {
        InterfacePtr<IGeometry> nthSpreadGeom(db, spreadList->GetNthSpreadUID(i), IID_IGEOMETRY);
        if (!DTP_ASSERT(nthSpreadGeom)) return 0;
        InterfacePtr<ISpread> theSpread(nthSpreadGeom, IID_ISPREAD);
        if (!DTP_ASSERT(theSpread)) return 0;
        if (i + 1 < spreadNumber) {
            before += theSpread->GetNumPages();
            continue;
        }
        Utils<IPageUtils> pageUtils;
        const IPageUtils::PageSide wanted = wantLeft ? IPageUtils::kLeftHand : IPageUtils::kRightHand;
        for (int32_t position = 0; pageUtils && position < theSpread->GetNumPages(); ++position)
            if (pageUtils->GetPageSide(UIDRef(db, theSpread->GetNthPageUID(position))) == wanted) return before + position;
    }
    // Single-sided pages are neither left nor right, so this point is reached in quite ordinary
    // documents. The quiet flag only lowers the log level; the answer is the spread's first page
    // either way.
    if (quiet)
        DTP_LOG_CATEGORY(dtpLog::kDebug, "inVORNDocumentHelper", "getPageIndex() page not found");
    else
        DTP_LOG(dtpLog::kError, "Requested page not found %d, %d\n", spreadNumber, wantLeft ? 1 : 0);
    return before;
}

// Turns a page number into an index as long as the numbering runs on from the first page: when
// that is number 5, page 8 gives 3. A later section that starts its own numbering is not taken
// into account.
int32_t inVORNDocumentHelper::getPageOffset(int32_t pageNumber) { return pageNumber - getPageNumber(0); }

int32_t inVORNDocumentHelper::getPageNumber(int32_t pageIndex) {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return 0;
    // An index outside the document still gets a number, counted on from the first page's. With 4
    // pages that start at 11, index 6 gives 17; in a document without pages the index plus 1 is
    // returned. Callers that must know whether the page exists have to check the index themselves.
    if (pageIndex < 0 || pageIndex >= pageList->GetPageCount()) {
        DTP_LOG(dtpLog::kError, "Invalid page index requested index: %d count: %d\n", pageIndex, pageList->GetPageCount());
        // Page 0 always exists, so this does not recurse again.
        return pageIndex + (pageList->GetPageCount() > 0 ? getPageNumber(0) : 1);
    }
    return numberOf(pageList->GetPageString(pageList->GetNthPageUID(pageIndex), false));
}

std::u16string inVORNDocumentHelper::getPageNumberStr(int32_t pageIndex) {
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
    // The prefix is what stands before the last occurrence of the plain number: "A-12" with "12"
    // gives "A-". Searching from the end matters when the prefix repeats the number, as in
    // "12-12", which gives "12-". When the plain number does not occur at all, the whole string is
    // returned.
    size_t at = full.rfind(plain);
    return at == std::u16string::npos ? full : full.substr(0, at);
}

// The result is reset first and then filled step by step, so after a false answer it can hold the
// page number and bounds without margins or columns. Use it only when the method returns true.
bool inVORNDocumentHelper::getPageInfo(dtpPageInfo& info, int32_t pageIndex) {
    info = dtpPageInfo();
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    if (pageIndex < 0 || pageIndex >= pageList->GetPageCount()) return false;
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
    // Margins are distances from the page's edges, so they are added on the left and top and
    // subtracted on the right and bottom: a page from 0 to 612 with margins of 36 gives 36 to 576.
    info.margins = {bounds.left + inset.left, bounds.top + inset.top, bounds.right - inset.right,
                    bounds.bottom - inset.bottom};
    InterfacePtr<IColumns> columns(db, page, IID_ICOLUMNS);
    if (!DTP_ASSERT(columns)) return false;
    const int32_t direction = columns->IsHorizontalBands() ? 1 : 0;
    std::vector<double> positions = columns->GetColumnPositions();
    // Positions come in pairs of start and end, measured from the margin. With the left margin at
    // 36, the positions 0, 200, 212, 412 give columns from 36 to 236 and from 248 to 448. Bands
    // are measured from the top margin instead and keep the full width between the margins. An odd
    // position at the end is dropped.
    for (size_t i = 0; i + 1 < positions.size(); i += 2) {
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
        DTP_LOG_CATEGORY(dtpLog::kDebug, "inVORNDocumentHelper", "Column direction %d, position %d, %f\n", direction,
                         static_cast<int>(i), positions[i]);
    return true;
}

// Answers a page number as getPageNumber gives it, not an index. The point is in pasteboard
// coordinates; -1 means that it lies on no page, or that a page's geometry could not be read.
int32_t inVORNDocumentHelper::getPageNumberAtLocation(double x, double y) {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return -1;
    for (int32_t i = 0; i < pageList->GetPageCount(); ++i) {
        InterfacePtr<IGeometry> pageGeom(fDocument.GetDataBase(), pageList->GetNthPageUID(i), IID_IGEOMETRY);
        if (!DTP_ASSERT(pageGeom)) return -1;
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
    // At most one section is changed. When none has a start number above 0, the loop runs out and
    // the numbering stays as it was.
    for (int32_t i = 0; i < sectionList->GetSectionCount(); ++i) {
        InterfacePtr<ISection> section(db, sectionList->GetNthSectionUID(i), IID_ISECTION);
        if (!DTP_ASSERT(section)) return;
        // The first section that starts its own numbering is the one changed.
        if (section->GetStartNumber() <= 0) continue;
        // Only the start number is new. Prefix, marker, style and the include-prefix setting are
        // read from the section and handed back, because the command carries them all and would
        // otherwise overwrite them.
        sectionCmdData->Set(fDocument, pageUID(0), startNumber, section->GetPrefix(), section->GetMarker(),
                            section->GetStyle(), false, false);
        sectionCmdData->SetIncludePrefix(section->GetIncludePrefix());
        modifySectionSettingsCmd->SetItemList(UIDList(UIDRef(db, sectionList->GetNthSectionUID(i))));
        inVORNLogicUtils::processCommand(modifySectionSettingsCmd.get());
        DTP_LOG_IF_FALSE(section->GetStartNumber() == startNumber, "The section start page number doesn't match");
        return;
    }
}

// The page's parent in the hierarchy is its spread, so that UID is looked up in the spread list.
// The answer 0 stands for the first spread as well as for an invalid page index, so check the
// index first where the difference matters.
int32_t inVORNDocumentHelper::getSpreadIndex(int32_t pageIndex) {
    if (!isValid()) return 0;
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList) || pageIndex < 0 || pageIndex >= pageList->GetPageCount()) return 0;
    InterfacePtr<IHierarchy> pageHier(fDocument.GetDataBase(), pageList->GetNthPageUID(pageIndex), IID_IHIERARCHY);
    if (!DTP_ASSERT(pageHier)) return 0;
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList)) return 0;
    for (int32_t i = 0; i < spreadList->GetSpreadCount(); ++i)
        if (spreadList->GetNthSpreadUID(i) == pageHier->GetParentUID()) return i;
    return 0;
}

// The index is changed on the way: it goes in as a page index of the document and comes out as the
// position within the returned spread. With spreads of 1, 2 and 2 pages, 4 becomes 3, then 1, and
// the third spread is returned. Callers pass a copy when they need the original again, and do not
// use it after a null result.
ISpread* inVORNDocumentHelper::queryISpreadForPageIndex(int32_t& pageIndex) {
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!spreadList || pageIndex < 0) return nullptr;
    for (int32_t i = 0; i < spreadList->GetSpreadCount(); ++i) {
        InterfacePtr<IGeometry> nthSpreadGeom(fDocument.GetDataBase(), spreadList->GetNthSpreadUID(i), IID_IGEOMETRY);
        if (!DTP_ASSERT(nthSpreadGeom)) return nullptr;
        InterfacePtr<ISpread> theSpread(nthSpreadGeom, IID_ISPREAD);
        if (!DTP_ASSERT(theSpread)) return nullptr;
        // The reference is handed over to the caller, who must take it into an InterfacePtr, as
        // the callers in this file do, or it is never released.
        if (pageIndex < theSpread->GetNumPages()) return theSpread.forget();
        pageIndex -= theSpread->GetNumPages();
    }
    return nullptr;
}

std::set<UID> inVORNDocumentHelper::getItemsOnPage(int32_t pageIndex) {
    std::set<UID> items;
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList)) return items;
    int32_t inSpread = pageIndex;
    InterfacePtr<ISpread> spread(queryISpreadForPageIndex(inSpread));
    if (!DTP_ASSERT(spread)) return items;
    IDataBase* db = fDocument.GetDataBase();
    // The page and the items are compared in the coordinates of the spread, so both rectangles
    // must come from SpreadBounds. An item that reaches over two pages is found on both; what sits
    // inside a group is not listed on its own, since only direct children of the spread are
    // visited.
    PMRect page = SpreadBounds(db, spread->GetNthPageUID(inSpread));
    InterfacePtr<IHierarchy> hierarchy(spread, IID_IHIERARCHY);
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
    // Top and left are those of the margins, right and bottom those of the page itself: a page 612
    // wide at 0 with margins of 36 gives left 36 and right 612. For the area inside all four
    // margins use getPageInfo.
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
    // An index outside the list is answered with the first spread, not with false.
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

// The common part of the column queries: it writes the page's place, edges and columns into data,
// everything in pasteboard coordinates. The used ranges are left empty here; getUsedSpace adds
// them afterwards.
bool inVORNDocumentHelper::fillColumnData(dtpPagePlaceData& data, const IGeometry* pageGeometry, int32_t pageIndex) {
    PMRect bounds = PasteboardBounds(pageGeometry);
    data.spreadIndex = getSpreadIndex(pageIndex);
    data.pageIndex = pageIndex;
    data.left = bounds.left;
    data.right = bounds.right;
    data.top = bounds.top;
    data.bottom = bounds.bottom;
    // Callers may reuse one data object for several pages; without this the columns and used
    // ranges of the page before would stay in front of the new ones.
    data.columns.clear();
    Utils<IPageUtils> pageUtils;
    if (pageUtils && pageUtils->GetPageSide(GetUIDRef(pageGeometry)) == IPageUtils::kRightHand) {
        InterfacePtr<IDocument> theDoc(fDocument, IID_IDOCUMENT);
        if (!DTP_ASSERT(theDoc)) return false;
        InterfacePtr<IPageSetupPrefs> pagePrefs(fDocument.GetDataBase(), theDoc->GetDocWorkSpace(), IID_IPAGESETUPPREFS);
        if (!DTP_ASSERT(pagePrefs)) return false;
        // A right-hand page reaches on into its bleed.
        data.right += pagePrefs->GetBleed().right;
        // Records whether data.right is the page's own edge. A right-hand page ending at 612 with
        // 9 points of bleed gets 621 and false here; its columns are still worked out from the
        // plain bounds.
        data.plainBounds = false;
    } else {
        data.plainBounds = true;
    }
    InterfacePtr<IColumns> pageColumns(pageGeometry, IID_ICOLUMNS);
    if (!DTP_ASSERT(pageColumns)) return false;
    InterfacePtr<IMargins> pageMargins(pageGeometry, IID_IMARGINS);
    if (!DTP_ASSERT(pageMargins)) return false;
    PMRect inset;
    pageMargins->GetMargins(&inset.left, &inset.top, &inset.right, &inset.bottom);
    std::vector<double> positions = pageColumns->GetColumnPositions();
    for (size_t i = 0; i + 1 < positions.size(); i += 2) {
        dtpPagePlaceData::Column column;
        column.left = bounds.left + inset.left + positions[i];
        column.right = bounds.left + inset.left + positions[i + 1];
        column.top = bounds.top + inset.top;
        column.bottom = bounds.bottom - inset.bottom;
        data.columns.push_back(column);
    }
    // A page without columns is logged but still answered with true, so callers must look at
    // data.columns before they take the first one. getNextColumnData refuses such data.
    if (data.columns.empty()) DTP_LOG(dtpLog::kError, "Page has no columns in getColumnData %d\n", pageIndex);
    return true;
}

// Besides answering, this fills data with the page's columns; only the search for used space is
// left out.
bool inVORNDocumentHelper::hasColumnData(dtpPagePlaceData& data, int32_t pageIndex) {
    return getColumnData(data, pageIndex, false, std::vector<dtpPageItem*>());
}

// Finds the page under a pasteboard point and fills its columns. A point beside the pages gets the
// nearest page, so false comes only from an invalid or empty document or from a failed lookup.
bool inVORNDocumentHelper::getColumnData(dtpPagePlaceData& data, double x, double y, bool withUsedSpace) {
    if (!isValid()) return false;
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    IDataBase* db = fDocument.GetDataBase();
    int32_t nearest = -1;
    double nearestGap = 0;
    for (int32_t i = 0; i < pageList->GetPageCount(); ++i) {
        InterfacePtr<IGeometry> pageGeometry(db, pageList->GetNthPageUID(i), IID_IGEOMETRY);
        if (!DTP_ASSERT(pageGeometry)) return false;
        PMRect b = PasteboardBounds(pageGeometry.get());
        // The left edge belongs to the page and the right edge does not, so a point on the edge
        // shared by two facing pages is given to the right one: with pages from 0 to 612 and 612
        // to 1224, an x of 612 is on the second. Both horizontal edges count as inside.
        if (x >= b.left - kTolerance && x < b.right - kTolerance && y >= b.top - kTolerance &&
            y <= b.bottom + kTolerance) {
            if (!fillColumnData(data, pageGeometry.get(), i)) continue;
            return withUsedSpace ? getUsedSpace(pageGeometry.get(), data, {}) : true;
        }
        // Each side that the point lies beyond gives a gap, and the smallest single gap decides,
        // not the straight distance. For a page of 612 by 792 at the origin, the point 700, -10
        // has gaps of 88 and 10 and counts as 10 away.
        for (double gap : {b.left - x, x - b.right, b.top - y, y - b.bottom}) {
            if (gap < -kTolerance) continue;
            // A later page must be nearer by more than the tolerance, so at equal gaps the earlier
            // page stays chosen.
            if (nearest < 0 || gap < nearestGap - kTolerance) {
                nearest = i;
                nearestGap = gap;
            }
        }
    }
    return nearest >= 0 && getColumnData(data, nearest, withUsedSpace, std::vector<dtpPageItem*>());
}

bool inVORNDocumentHelper::getColumnData(dtpPagePlaceData& data, int32_t pageIndex, bool withUsedSpace,
                                         const std::vector<dtpPageItem*>& ignore) {
    if (!isValid()) return false;
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    // An invalid index is turned away before data is written to, so the caller's data is still
    // intact after it.
    if (pageIndex < 0 || pageIndex >= pageList->GetPageCount()) return false;
    InterfacePtr<IGeometry> pageGeometry(fDocument.GetDataBase(), pageList->GetNthPageUID(pageIndex), IID_IGEOMETRY);
    if (!DTP_ASSERT(pageGeometry)) return false;
    if (!fillColumnData(data, pageGeometry.get(), pageIndex)) return false;
    return withUsedSpace ? getUsedSpace(pageGeometry.get(), data, ignore) : true;
}

// Moves data on from the page it describes to the following one, adding a page at the end of the
// document when needed. The data must therefore come from an earlier successful call; empty
// columns are taken as a sign that it does not.
bool inVORNDocumentHelper::getNextColumnData(dtpPagePlaceData& data, bool withUsedSpace,
                                             const std::vector<dtpPageItem*>& ignore, bool& pageCreated) {
    if (!isValid() || data.columns.empty()) {
        DTP_LOG(dtpLog::kError, "Contract condition error with getNextColumnData, %d : %d\n", isValid() ? 0 : 1,
                static_cast<int>(data.columns.size()));
        return false;
    }
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    // Must be read before the next line, which wipes data and with it the page index.
    const int32_t next = data.pageIndex + 1;
    data = dtpPagePlaceData();
    // A page is added only when the step goes just past the last one. With 4 pages and data on
    // index 3, next is 4 and equals the count, so createPage runs; if it fails the count is still
    // 4 and the check below ends the method. The flag is only ever set to true, so the caller has
    // to start it at false.
    if (next == pageList->GetPageCount() && createPage()) pageCreated = true;
    if (next >= pageList->GetPageCount()) return false;
    InterfacePtr<IGeometry> pageGeometry(fDocument.GetDataBase(), pageList->GetNthPageUID(next), IID_IGEOMETRY);
    if (!DTP_ASSERT(pageGeometry)) return false;
    if (!fillColumnData(data, pageGeometry.get(), next)) return false;
    return withUsedSpace ? getUsedSpace(pageGeometry.get(), data, ignore) : true;
}

// Adds to each column the vertical ranges that placed items already cover. It expects columns
// fresh from fillColumnData, because the ranges are appended and not replaced. They come out in
// ascending order without overlaps and are not cut to the column's height.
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
    // The children of the whole spread are visited, not just those of the page. Which column an
    // item uses is decided by its horizontal overlap alone, so items of the facing page drop out
    // through their x range.
    for (int32_t i = 0; i < spreadHier->GetChildCount(); ++i) {
        UIDRef item(db, spreadHier->GetChildUID(i));
        InterfacePtr<IHierarchy> pItemHier(item, IID_IHIERARCHY);
        if (!DTP_ASSERT(pItemHier)) continue;
        // Only items that carry the plug-in's own data occupy space. Other host items pass
        // unnoticed, and so do the items the caller ignores, typically those it is about to move.
        if (!InterfacePtr<IinVORNPageItemData>(item, IID_IINVORNPAGEITEMDATA) || ignored(ignore, item)) continue;
        InterfacePtr<IGeometry> itemGeometry(item, IID_IGEOMETRY);
        if (!DTP_ASSERT(itemGeometry)) continue;
        PMRect b = PasteboardBounds(itemGeometry.get());
        if (!(b.bottom > b.top)) continue;  // a flat item occupies nothing
        for (size_t c = 0; c < data.columns.size(); ++c) {
            // Both comparisons are strict, so an item whose edge merely touches the column's edge
            // does not use it. An item across two columns adds events to both.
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
    // One counter serves all columns: every start has its end in the same column, so the depth is
    // back at 0 before the events of the next column begin.
    int32_t depth = 0;
    double rangeTop = 0;
    for (const Event& event : events) {
        if (event.start) {
            // A range opens when the depth leaves 0 and closes when it returns there. Items at 100
            // to 200, 150 to 300 and 300 to 320 take the depth through 1, 2, 1, 2, 1, 0 and give a
            // single range from 100 to 320.
            if (depth++ == 0) rangeTop = event.y;
        } else if (--depth == 0) {
            data.columns[event.column].ranges.emplace_back(rangeTop, event.y);
        }
    }
    return true;
}

bool inVORNDocumentHelper::setColumns(int32_t pageIndex, const dtpPagePlaceData& data) {
    if (data.columns.empty()) return false;
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    if (pageIndex < 0 || pageIndex >= pageList->GetPageCount()) return false;
    UID page = pageList->GetNthPageUID(pageIndex);
    InterfacePtr<IGeometry> pageGeometry(fDocument.GetDataBase(), page, IID_IGEOMETRY);
    if (!DTP_ASSERT(pageGeometry)) return false;
    const auto& columns = data.columns;
    // Areas that share their left edge lie one below the other, so their tops and bottoms are used
    // as positions in place of the left and right edges.
    const bool bands = columns.size() > 2 && columns[0].left == columns[1].left;
    std::vector<double> positions;
    for (const dtpPagePlaceData::Column& column : columns) {
        // The command wants offsets, not pasteboard coordinates, so the first column's start is
        // subtracted throughout: columns from 36 to 236 and 248 to 448 become 0, 200, 212, 412.
        // That is the reverse of what fillColumnData does, provided that the first column begins
        // at the margin.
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

// Only reads: it answers the height of the first page and changes nothing in the document. A
// result of 0 means that the page could not be read.
double inVORNDocumentHelper::resizeToAllowPageBelowMargin() {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return 0;
    InterfacePtr<IGeometry> pageGeom(fDocument.GetDataBase(), pageList->GetNthPageUID(0), IID_IGEOMETRY);
    if (!DTP_ASSERT(pageGeom)) return 0;
    return pageGeom->GetBounds().Height();
}

void inVORNDocumentHelper::setPageHeight(double height) {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return;
    InterfacePtr<IGeometry> pageGeom(fDocument.GetDataBase(), pageList->GetNthPageUID(0), IID_IGEOMETRY);
    if (!DTP_ASSERT(pageGeom)) return;
    PMRect bounds = pageGeom->GetBounds();
    // The first page stands for the whole document here. When its height already matches within
    // the tolerance no command is sent, so the document is not changed for nothing.
    if (std::fabs(bounds.Height() - height) < kTolerance) return;
    InterfacePtr<ICommand> setDataCmd(CmdUtils::CreateCommand(kSetPageSizeCmdBoss));
    if (!DTP_ASSERT(setDataCmd)) return;
    InterfacePtr<IPageSizeCmdData> setData(setDataCmd, IID_IPAGESIZECMDDATA);
    if (!DTP_ASSERT(setData)) return;
    // The size is set on the document, not on one page; the width is passed back as it was.
    setData->Set(fDocument, {bounds.Width(), height});
    inVORNLogicUtils::processCommand(setDataCmd.get());
}

namespace {

// The host's millimetre unit; null (with an assertion) when the host has none.
InterfacePtr<IUnitOfMeasure> millimetres() {
    InterfacePtr<IMeasurementSystem> ms(GetExecutionContextSession(), IID_IMEASUREMENTSYSTEM);
    if (!DTP_ASSERT(ms)) return {};
    InterfacePtr<IUnitOfMeasure> unit(ms->QueryUnit(ms->Location(kMillimetersBoss)));
    DTP_ASSERT(unit);
    return unit;
}

}  // namespace

// For instance 25.4 millimetres are 72 points. Without the host's unit the answer is 0, while
// convertDTPToMillimetres below leaves its value unchanged in that case.
double inVORNDocumentHelper::convertMillimetresToPoints(double value) {
    InterfacePtr<IUnitOfMeasure> unit = millimetres();
    return unit ? unit->UnitsToPoints(value) : 0;
}

void inVORNDocumentHelper::convertDTPToMillimetres(double& value) {
    InterfacePtr<IUnitOfMeasure> unit = millimetres();
    if (unit) value = unit->PointsToUnits(value);
}

// Gives the top left corner of a page in pasteboard coordinates. It is more than a query: pages
// are added until the numbered one exists, with the events that createPage raises. The number must
// not be lower than that of the first page.
bool inVORNDocumentHelper::getPageNCoordinates(int32_t pageNumber, double& left, double& top) {
    InterfacePtr<IDocument> doc(fDocument, IID_IDOCUMENT);
    if (!DTP_ASSERT(doc)) return false;
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    // When the first page is number 5 and the document has 2 pages, page 8 becomes index 3 and the
    // loop adds two pages. The count is read anew each time, since createPage changes it.
    const int32_t index = pageNumber - getPageNumber(0);
    // Stops when no page can be added, instead of trying for ever.
    while (pageList->GetPageCount() - 1 < index)
        if (!createPage()) return false;
    InterfacePtr<IGeometry> pageGeom(fDocument.GetDataBase(), pageList->GetNthPageUID(index), IID_IGEOMETRY);
    if (!DTP_ASSERT(pageGeom)) return false;
    PMRect bounds = PasteboardBounds(pageGeom.get());
    left = bounds.left;
    top = bounds.top;
    return true;
}

// ---- layers ------------------------------------------------------------------------------------

namespace {

// Processes a command on one layer; false when the host has no such command.
bool processOnLayer(ClassID cls, const UIDRef& layer, bool& processed) {
    // The two results are kept apart: the return value tells whether the command could be made at
    // all, processed whether it then succeeded. Callers give up on the first and merely report the
    // second for the layer concerned.
    InterfacePtr<ICommand> layerCmd(CmdUtils::CreateCommand(cls));
    if (!DTP_ASSERT(layerCmd)) return false;
    layerCmd->SetItemList(UIDList(layer));
    processed = inVORNLogicUtils::processCommand(layerCmd.get());
    return true;
}

// Shows or hides the layer; false when the host has no such command.
bool showLayer(const UIDRef& layer, bool show, bool& processed) {
    InterfacePtr<ICommand> showHideLayerCmd(CmdUtils::CreateCommand(kShowHideLayerCmdBoss));
    if (!DTP_ASSERT(showHideLayerCmd)) return false;
    InterfacePtr<IBoolData> showHideData(showHideLayerCmd, IID_IBOOLDATA);
    if (!DTP_ASSERT(showHideData)) return false;
    showHideData->Set(show);
    showHideLayerCmd->SetItemList(UIDList(layer));
    processed = inVORNLogicUtils::processCommand(showHideLayerCmd.get());
    return true;
}

}  // namespace

std::set<std::u16string> inVORNDocumentHelper::getLayers(bool visibleOnly) {
    std::set<std::u16string> names;
    InterfacePtr<ILayerList> layerList(fDocument, IID_ILAYERLIST);
    if (!DTP_ASSERT(layerList)) return names;
    for (int32_t i = 0; i < layerList->GetCount(); ++i) {
        InterfacePtr<IDocumentLayer> docLayer(fDocument.GetDataBase(), layerList->GetNthLayerUID(i), IID_IDOCUMENTLAYER);
        if (!DTP_ASSERT(docLayer)) return names;
        // Layers that are not the user's are left out. The names come back as a set, so the
        // stacking order is lost and equal names fall together; if a layer cannot be read, the
        // names found up to then are returned.
        if (docLayer->IsUserLayer() && (!visibleOnly || docLayer->IsVisible())) names.insert(docLayer->GetName().GetText());
    }
    return names;
}

void inVORNDocumentHelper::setVisibleLayers(const std::set<std::u16string>& names) {
    InterfacePtr<ILayerList> layerList(fDocument, IID_ILAYERLIST);
    if (!DTP_ASSERT(layerList)) return;
    for (int32_t i = 0; i < layerList->GetCount(); ++i) {
        UIDRef layer(fDocument.GetDataBase(), layerList->GetNthLayerUID(i));
        InterfacePtr<IDocumentLayer> docLayer(layer, IID_IDOCUMENTLAYER);
        if (!DTP_ASSERT(docLayer)) return;
        if (!docLayer->IsUserLayer()) continue;
        // Layers whose state already fits get no command, and names without a layer in the
        // document are passed over. A layer that fails to switch does not stop the others; only a
        // missing command ends the loop.
        bool wanted = names.count(docLayer->GetName().GetText()) != 0, processed = false;
        if (wanted != docLayer->IsVisible() && !showLayer(layer, wanted, processed)) return;
    }
}

// Deletes the user layers that are not named and makes the named ones visible. Names without a
// layer are not created.
void inVORNDocumentHelper::setLayers(const std::set<std::u16string>& names) {
    InterfacePtr<ILayerList> layerList(fDocument, IID_ILAYERLIST);
    if (!DTP_ASSERT(layerList)) return;
    // The index moves on only when the layer stays. With layers A, B and C and the names A and C,
    // B goes from place 1, C moves up into it and is looked at next; a plain counting loop would
    // skip C. The count is read anew for the same reason.
    for (int32_t i = 0; i < layerList->GetCount();) {
        UIDRef layer(fDocument.GetDataBase(), layerList->GetNthLayerUID(i));
        InterfacePtr<IDocumentLayer> docLayer(layer, IID_IDOCUMENTLAYER);
        if (!docLayer || !docLayer->IsUserLayer()) {
            ++i;
            continue;
        }
        std::u16string name = docLayer->GetName().GetText();
        bool processed = false;
        if (!names.count(name)) {
            if (!processOnLayer(kDeleteLayerCmdBoss, layer, processed)) return;
            if (processed) {
                // The following layer has moved into this place.
                DTP_LOG_CATEGORY(dtpLog::kFinest, "inVORNDocumentHelper", "Deleted layer %s\n", narrow(name).c_str());
                continue;
            }
            // After a failed delete the code runs on to the increment below; repeating the same
            // index here would try that layer for ever.
            DTP_ERROR_MESSAGE("Failed to delete layer %s\n", narrow(name).c_str());
        } else if (!docLayer->IsVisible()) {
            if (!showLayer(layer, true, processed)) return;
            if (!processed) DTP_ERROR_MESSAGE("Failed to show layer %s\n", narrow(name).c_str());
        }
        ++i;
    }
}

UID inVORNDocumentHelper::createLayer(const UIDRef& layerList, const std::u16string& name) {
    InterfacePtr<ICommand> layerCmd(CmdUtils::CreateCommand(kNewLayerCmdBoss));
    if (!DTP_ASSERT(layerCmd)) return kInvalidUID;
    InterfacePtr<INewLayerCmdData> layerData(layerCmd, IID_INEWLAYERCMDDATA);
    if (!DTP_ASSERT(layerData)) return kInvalidUID;
    layerData->Set(layerList, PMString(name, false), true, false, false, false, 0, true, true);
    // The command reports the new layer through its item list, so the list is read only after
    // processing. Anything but exactly one entry counts as a failure.
    if (inVORNLogicUtils::processCommand(layerCmd.get()) && layerCmd->GetItemList().Length() == 1)
        return layerCmd->GetItemList()[0];
    DTP_ERROR_MESSAGE("Failed to create layer\n");
    return kInvalidUID;
}

bool inVORNDocumentHelper::createLayer(const std::u16string& name) {
    InterfacePtr<ILayerList> layerList(fDocument, IID_ILAYERLIST);
    if (!DTP_ASSERT(layerList)) return false;
    return createLayer(fDocument, name) != kInvalidUID;
}

bool inVORNDocumentHelper::canCreateOnLayer(const std::u16string& name, bool answerWhenMissing) {
    // The test for a negative code below is essential: the default -1 also has the high byte 0xFF
    // and would veto everything without it. A code of 0x0204 has the high byte 0x02 and is vetoed,
    // 0x0409 has 0x04 and is not.
    const int32_t highByte = (gVetoLocaleCode >> 8) & 0xFF;
    if (gVetoLocaleCode >= 0 && (highByte == 0xFF || highByte == 0x02)) {
        DTP_LOG(dtpLog::kWarning, "Items are not created on layers under the locale 0x%x\n", gVetoLocaleCode);
        return false;
    }
    InterfacePtr<ILayerList> layerList(fDocument, IID_ILAYERLIST);
    if (!DTP_ASSERT(layerList)) return false;
    UID layer = layerList->FindByName(PMString(name, false));
    // The caller decides what a missing layer means, for instance true when it would create the
    // layer itself. An existing layer is judged only by its lock.
    if (layer == kInvalidUID) return answerWhenMissing;
    InterfacePtr<IDocumentLayer> docLayer(fDocument.GetDataBase(), layer, IID_IDOCUMENTLAYER);
    if (!DTP_ASSERT(docLayer)) return false;
    return !docLayer->IsLocked();
}

// Each source layer is renamed to its first target and copied for the further ones; then the user
// layers that are no target are deleted. An empty mapping names no target at all, so it leaves
// just one user layer.
void inVORNDocumentHelper::applyLayerMapping(const LayerMapping& mapping) {
    InterfacePtr<ILayerList> layerList(fDocument, IID_ILAYERLIST);
    if (!DTP_ASSERT(layerList)) return;
    IDataBase* db = fDocument.GetDataBase();
    // A list of the user layers by name, read once and then kept up to date by hand, since the
    // steps below rename and add layers and look up the results here.
    std::map<std::u16string, UIDRef> existing;
    for (int32_t i = 0; i < layerList->GetCount(); ++i) {
        InterfacePtr<IDocumentLayer> docLayer(db, layerList->GetNthLayerUID(i), IID_IDOCUMENTLAYER);
        if (!DTP_ASSERT(docLayer)) return;
        if (docLayer->IsUserLayer()) existing[docLayer->GetName().GetText()] = UIDRef(db, layerList->GetNthLayerUID(i));
    }
    // All targets are gathered before anything changes; the deletion at the end uses them to tell
    // which layers must stay.
    std::set<std::u16string> used;
    for (const auto& [source, targets] : mapping) used.insert(targets.begin(), targets.end());

    for (const auto& [sourceName, targets] : mapping) {
        auto found = existing.find(sourceName);
        if (found == existing.end()) continue;
        // Taken as a copy, not as a reference into the map: the rename below erases that entry,
        // and the further targets still need the layer.
        const UIDRef source = found->second;
        for (const std::u16string& target : std::set<std::u16string>(targets)) {
            // A target that exists already is left as it is: nothing is renamed over it or merged
            // into it. A source that is listed among its own targets simply keeps its name.
            if (target == sourceName || existing.count(target)) continue;
            // The first target in the set reuses the source layer, and the others get new ones.
            // With A mapped to B and C, A is renamed to B, then C is created and filled from the
            // same layer, which is now called B.
            if (target == *targets.begin()) {
                InterfacePtr<ICommand> layerCmd(CmdUtils::CreateCommand(kRenameLayerCmdBoss));
                if (!DTP_ASSERT(layerCmd)) return;
                InterfacePtr<IStringData> layerData(layerCmd, IID_ISTRINGDATA);
                if (!DTP_ASSERT(layerData)) return;
                layerData->Set(PMString(target, false));
                layerCmd->SetItemList(UIDList(source));
                if (!inVORNLogicUtils::processCommand(layerCmd.get())) DTP_ERROR_MESSAGE("Failed to rename layer\n");
                existing[target] = source;
                existing.erase(sourceName);
                continue;
            }
            UID created = createLayer(fDocument, target);
            if (created == kInvalidUID) continue;
            InterfacePtr<ICommand> layerCmd(CmdUtils::CreateCommand(kDuplicateLayerCmdBoss));
            if (!DTP_ASSERT(layerCmd)) return;
            InterfacePtr<ILayerPairCmdData> layerData(layerCmd, IID_ILAYERPAIRCMDDATA);
            if (!DTP_ASSERT(layerData)) return;
            // The layer created just above is the receiving end of the pair. Only when the copy
            // succeeds does it enter the list and count as an existing layer.
            layerData->Set(source, UIDRef(db, created));
            if (inVORNLogicUtils::processCommand(layerCmd.get()))
                existing[target] = UIDRef(db, created);
            else
                DTP_ERROR_MESSAGE("Failed to duplicate layer\n");
        }
    }

    // The map keeps its entries while layers are deleted, so the number still present has to be
    // counted separately.
    size_t deleted = 0;
    for (const auto& [name, layer] : existing) {
        if (used.count(name)) continue;
        // Holds when a single user layer is left. With three layers that are all unused, two are
        // deleted, then 3 equals 2 + 1 and the last one stays. Failed deletes are not counted, so
        // the check goes by what was really removed.
        if (existing.size() == deleted + 1) {
            DTP_LOG(dtpLog::kWarning, "Last layer cannot be deleted");
            continue;
        }
        bool processed = false;
        if (!processOnLayer(kDeleteLayerCmdBoss, layer, processed)) return;
        if (processed)
            ++deleted;
        else
            DTP_ERROR_MESSAGE("Failed to delete layers\n");
    }
}

// ---- master pages, page creation and deletion, append and flatten ----------------------------

namespace {

// A new-page command for the spread, count pages after position, with the master (0: none); null
// (asserted) when the host lacks the command or its data.
InterfacePtr<ICommand> newPagesCommand(IDataBase* db, UID spread, int32_t count, int32_t position, UID master) {
    InterfacePtr<ICommand> newPageCmd(CmdUtils::CreateCommand(kNewPageCmdBoss));
    if (!DTP_ASSERT(newPageCmd)) return {};
    InterfacePtr<IPageCmdData> pageCmdData(newPageCmd, IID_IPAGECMDDATA);
    if (!DTP_ASSERT(pageCmdData)) return {};
    // Without a master the command's own setting is left untouched, instead of being given an
    // invalid reference.
    if (master != kInvalidUID) {
        InterfacePtr<IApplyMasterCmdData> applyMasterCmdData(newPageCmd, IID_IAPPLYMASTERCMDDATA);
        if (!DTP_ASSERT(applyMasterCmdData)) return {};
        applyMasterCmdData->SetApplyMasterCmdData(UIDRef(db, master), 0);
    }
    pageCmdData->Set(UIDRef(db, spread), count, position, 0, 0, kPMPageSizeNeighbor);
    return newPageCmd;
}

void raisePageEvent(const std::u16string& name, dtpDocumentHelper& document) {
    // Without an event instance nothing happens, so page changes also work when no handler scripts
    // are available.
    if (dtpVORNLogicEvent* events = dtpVORNLogicEvent::getInstance()) events->pageEvent(name, document);
}

}  // namespace

bool inVORNDocumentHelper::createPage() {
    // Raised before the lists are queried, so that the lookups below see the document as the
    // handlers have left it.
    raisePageEvent(u"beforeAddPage", *this);
    IDataBase* db = fDocument.GetDataBase();
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList)) return false;
    UID last = spreadList->GetNthSpreadUID(spreadList->GetSpreadCount() - 1);
    InterfacePtr<ISpread> spread(db, last, IID_ISPREAD);
    if (!DTP_ASSERT(spread)) return false;
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    InterfacePtr<IMasterPage> lastMasterPage(db, pageList->GetNthPageUID(pageList->GetPageCount() - 1), IID_IMASTERPAGE);
    if (!DTP_ASSERT(lastMasterPage)) return false;
    // The new page goes behind the last page of the last spread and takes over the master of the
    // document's last page.
    InterfacePtr<ICommand> newPageCmd =
        newPagesCommand(db, last, 1, spread->GetNumPages(), lastMasterPage->GetMasterSpreadUID());
    if (!newPageCmd) return false;
    // The event follows a failed command too, but no failed lookup.
    const bool added = inVORNLogicUtils::processCommand(newPageCmd.get());
    raisePageEvent(u"afterAddPage", *this);
    return added;
}

bool inVORNDocumentHelper::insertPages(int32_t count, int32_t pageIndex) {
    raisePageEvent(u"beforeInsertPages", *this);
    // The lookup turns its argument into a position within the spread, while pageIndex is needed
    // again below for the page's master; hence the copy.
    int32_t inSpread = pageIndex;
    InterfacePtr<ISpread> spread(queryISpreadForPageIndex(inSpread));
    if (!DTP_ASSERT(spread)) return false;
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    IDataBase* db = fDocument.GetDataBase();
    InterfacePtr<IMasterPage> lastMasterPage(db, pageList->GetNthPageUID(pageIndex), IID_IMASTERPAGE);
    if (!DTP_ASSERT(lastMasterPage)) return false;
    // The pages go directly behind the given page and within its spread. With two spreads of 2
    // pages, index 2 is position 0 of the second spread, so the new pages start at position 1.
    // They take over the master of the page before them.
    InterfacePtr<ICommand> newPageCmd =
        newPagesCommand(db, GetUID(spread.get()), count, inSpread + 1, lastMasterPage->GetMasterSpreadUID());
    if (!newPageCmd) return false;
    const bool added = inVORNLogicUtils::processCommand(newPageCmd.get());
    raisePageEvent(u"afterInsertPages", *this);
    return added;
}

// Deletes the pages from first up to but not including end, or to the end of the document when end
// is -1. If location is given and its top left corner lies on a page behind that range, the
// rectangle is moved along with that page. The return value is true when there were pages to
// delete.
bool inVORNDocumentHelper::deletePages(int32_t first, int32_t end, dtpRect* location, int32_t newSectionStart) {
    InterfacePtr<IDocument> doc(fDocument, IID_IDOCUMENT);
    if (!DTP_ASSERT(doc)) return false;
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    IDataBase* db = fDocument.GetDataBase();
    const bool hasLocation = location != nullptr;
    // The pages are collected first and go in one command, so the indexes do not shift while the
    // loop is running.
    UIDList doomed(db);
    UID anchor = kInvalidUID;
    PMPoint inner;
    for (int32_t index = std::max(first, 0); index < pageList->GetPageCount(); ++index) {
        UID page = pageList->GetNthPageUID(index);
        if (end == -1 || index < end) {
            doomed.Append(page);
        } else if (hasLocation && anchor == kInvalidUID) {
            InterfacePtr<IGeometry> pageGeom(db, page, IID_IGEOMETRY);
            if (!DTP_ASSERT(pageGeom)) return false;
            PMPoint point{location->left, location->top};
            if (PasteboardBounds(pageGeom.get()).PointIn(point)) {
                // The corner is remembered relative to its page, because deleting pages moves the
                // remaining ones on the pasteboard and the absolute position then points somewhere
                // else.
                TransformPasteboardPointToInner(pageGeom.get(), &point);
                inner = point;
                anchor = page;
            }
        }
    }
    bool deleted = false;
    if (!doomed.IsEmpty()) {
        InterfacePtr<ICommand> deletePageCmd(CmdUtils::CreateCommand(kDeletePageCmdBoss));
        if (!DTP_ASSERT(deletePageCmd)) return false;
        deletePageCmd->SetItemList(doomed);
        inVORNLogicUtils::processCommand(deletePageCmd.get());
        deleted = true;
    }
    // Renumbering comes after the deletion and before the location is converted back, so that the
    // conversion sees the final layout.
    if (newSectionStart > 0) setSectionStart(newSectionStart);
    if (anchor != kInvalidUID) {
        InterfacePtr<IGeometry> pageGeom(db, anchor, IID_IGEOMETRY);
        TransformInnerPointToPasteboard(pageGeom.get(), &inner);
        // The whole rectangle is shifted by the movement of its corner and keeps its size. If the
        // page moved up by 900 points, a top of 1860 becomes 960 and the bottom drops by the same
        // 900.
        const double dx = inner.x - location->left, dy = inner.y - location->top;
        *location = {location->left + dx, location->top + dy, location->right + dx, location->bottom + dy};
    } else if (hasLocation) {
        std::ostringstream text;
        text << "X: " << location->left << " Y: " << location->top;
        DTP_LOG(dtpLog::kError, "Failed to adjust location %s", text.str().c_str());
    }
    return deleted;
}

void inVORNDocumentHelper::makeSingleSpread(int32_t spreadNumber) {
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList) || spreadList->GetSpreadCount() <= 1) return;
    // The number starts at 1; one outside the document keeps the first spread. With 3 spreads and
    // number 2, the spreads at the indexes 0 and 2 are deleted.
    if (spreadNumber < 1 || spreadNumber > spreadList->GetSpreadCount()) spreadNumber = 1;
    UIDList others(fDocument.GetDataBase());
    for (int32_t i = 0; i < spreadList->GetSpreadCount(); ++i)
        if (i != spreadNumber - 1) others.Append(spreadList->GetNthSpreadUID(i));
    InterfacePtr<ICommand> deleteSpreadCmd(CmdUtils::CreateCommand(kDeleteSpreadCmdBoss));
    if (!DTP_ASSERT(deleteSpreadCmd)) return;
    deleteSpreadCmd->SetItemList(others);
    inVORNLogicUtils::processCommand(deleteSpreadCmd.get());
}

void inVORNDocumentHelper::makeSinglePage(int32_t spreadNumber, bool keepLeft, const LayerMapping& mapping,
                                          bool keep) {
    // Has to come first: the code below works on the spread at index 0, which is the wanted one
    // only after the others are gone.
    makeSingleSpread(spreadNumber);
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList)) return;
    IDataBase* db = fDocument.GetDataBase();
    InterfacePtr<IGeometry> nthSpreadGeom(db, spreadList->GetNthSpreadUID(0), IID_IGEOMETRY);
    if (!DTP_ASSERT(nthSpreadGeom)) return;
    InterfacePtr<ISpread> theSpread(nthSpreadGeom, IID_ISPREAD);
    if (!DTP_ASSERT(theSpread)) return;
    Utils<IPageUtils> pageUtils;
    const IPageUtils::PageSide wanted = keepLeft ? IPageUtils::kLeftHand : IPageUtils::kRightHand;
    std::vector<UID> doomed;
    bool found = false;
    // Pages of the wanted side stay and the others are marked. Without the page utilities each
    // page counts as single-sided, so none matches.
    for (int32_t p = 0; p < theSpread->GetNumPages(); ++p) {
        UID page = theSpread->GetNthPageUID(p);
        IPageUtils::PageSide side = pageUtils ? pageUtils->GetPageSide(UIDRef(db, page)) : IPageUtils::kUnisex;
        if (side == wanted)
            found = true;
        else
            doomed.push_back(page);
    }
    // When no page has the wanted side, all of them are marked; the first is then spared so that
    // the document does not lose its last page.
    if (!found && !doomed.empty() && doomed.front() == theSpread->GetNthPageUID(0)) doomed.erase(doomed.begin());
    if (!doomed.empty()) {
        InterfacePtr<ICommand> deletePageCmd(CmdUtils::CreateCommand(kDeletePageCmdBoss));
        if (!DTP_ASSERT(deletePageCmd)) return;
        // When keep is true, the command's flag stays at its own default; it is touched only to
        // switch it off.
        if (!keep) {
            InterfacePtr<IBoolData> boolData(deletePageCmd, IID_IBOOLDATA);
            if (!DTP_ASSERT(boolData)) return;
            boolData->Set(false);
        }
        UIDList pages(db);
        for (UID page : doomed) pages.Append(page);
        deletePageCmd->SetItemList(pages);
        inVORNLogicUtils::processCommand(deletePageCmd.get());
    }
    // Runs also when there was no page to delete, so the layers are mapped in either case.
    applyLayerMapping(mapping);
}

void inVORNDocumentHelper::makeSinglePage(int32_t spreadNumber, bool keepLeft, const NameMap& layerMapping,
                                          bool keep) {
    LayerMapping mapping;
    // Each target becomes a set of one, so applyLayerMapping renames layers for this overload and
    // never has to copy them.
    for (const auto& [source, target] : layerMapping) mapping[source] = {target};
    makeSinglePage(spreadNumber, keepLeft, mapping, keep);
}

void inVORNDocumentHelper::applyMasterPage(const std::u16string& masterName, int32_t pageIndex) {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return;
    if (pageIndex < 0 || pageIndex >= pageList->GetPageCount()) {
        DTP_LOG(dtpLog::kError, "Invalid page index %d (max %d)", pageIndex, pageList->GetPageCount());
        return;
    }
    InterfacePtr<IMasterSpreadList> masterSpreadList(fDocument, IID_IMASTERSPREADLIST);
    if (!DTP_ASSERT(masterSpreadList)) return;
    IDataBase* db = fDocument.GetDataBase();
    for (int32_t i = 0; i < masterSpreadList->GetMasterSpreadCount(); ++i) {
        InterfacePtr<IMasterSpread> masterSpread(db, masterSpreadList->GetNthMasterSpreadUID(i), IID_IMASTERSPREAD);
        if (!DTP_ASSERT(masterSpread)) return;
        if (masterSpread->GetName().GetText() != masterName) continue;
        InterfacePtr<IMasterPage> pageMasterInfo(db, pageList->GetNthPageUID(pageIndex), IID_IMASTERPAGE);
        if (!DTP_ASSERT(pageMasterInfo)) return;
        // Only a page whose master follows its spread gets the new master; pages in another state
        // are left alone.
        if (pageMasterInfo->GetMasterState() == IMasterPage::kMasterFollowsSpread) {
            pageMasterInfo->SetMasterSpreadUID(masterSpreadList->GetNthMasterSpreadUID(i));
            return;
        }
        // The name was found but the page's state rules the change out; the warning below covers
        // this case as well as an unknown name.
        break;
    }
    DTP_LOG(dtpLog::kWarning, "Master spread name not found %s to page index %d", narrow(masterName).c_str(), pageIndex);
}

std::u16string inVORNDocumentHelper::getMasterPageName(int32_t pageIndex) {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return {};
    InterfacePtr<IMasterPage> masterPage(fDocument.GetDataBase(), pageList->GetNthPageUID(pageIndex), IID_IMASTERPAGE);
    if (!DTP_ASSERT(masterPage)) return {};
    InterfacePtr<IMasterSpread> masterSpread(fDocument.GetDataBase(), masterPage->GetMasterSpreadUID(),
                                             IID_IMASTERSPREAD);
    if (!DTP_ASSERT(masterSpread)) return {};
    return masterSpread->GetName().GetText();
}

// Copies spread by spread: an empty spread is added to this document, then the source spread is
// duplicated into it. If a step fails, the spreads appended before it remain. The source has to be
// a different document, because its spread count is read anew on each pass.
bool inVORNDocumentHelper::appendDocument(int32_t passThrough, const UIDRef& source) {
    InterfacePtr<ISpreadList> sourceSpreadList(source, IID_ISPREADLIST);
    if (!DTP_ASSERT(sourceSpreadList)) return false;
    for (int32_t i = 0; i < sourceSpreadList->GetSpreadCount(); ++i) {
        InterfacePtr<ICommand> newSpreadCmd(CmdUtils::CreateCommand(kNewSpreadCmdBoss));
        if (!DTP_ASSERT(newSpreadCmd)) return false;
        InterfacePtr<INewSpreadCmdData> newSpreadCmdData(newSpreadCmd, IID_INEWSPREADCMDDATA);
        if (!DTP_ASSERT(newSpreadCmdData)) return false;
        InterfacePtr<IApplyMasterCmdData> applyMasterData(newSpreadCmd, IID_IAPPLYMASTERCMDDATA);
        if (!DTP_ASSERT(applyMasterData)) return false;
        UIDRef sourceSpreadRef(source.GetDataBase(), sourceSpreadList->GetNthSpreadUID(i));
        InterfacePtr<ISpread> sourceSpread(sourceSpreadRef, IID_ISPREAD);
        if (!DTP_ASSERT(sourceSpread)) return false;
        // The new spread gets as many pages as its source, so that the duplicate finds a matching
        // page for each one.
        newSpreadCmdData->Set(fDocument, 1, -1, 0, sourceSpread->GetNumPages(), 0, 0, 0, passThrough);
        applyMasterData->SetApplyMasterCmdData(UIDRef(), 1);
        InterfacePtr<IBindingLocationData> bindingLocation(newSpreadCmd, IID_IBINDINGLOCATIONDATA);
        if (!DTP_ASSERT(bindingLocation)) return false;
        bindingLocation->Set(-1);
        if (!inVORNLogicUtils::processCommand(newSpreadCmd.get())) return false;

        // Queried after the new spread was made, since the copy goes into the last spread of this
        // list.
        InterfacePtr<ISpreadList> destSpreadList(fDocument, IID_ISPREADLIST);
        if (!DTP_ASSERT(destSpreadList)) return false;
        InterfacePtr<ICommand> duplicateSpreadCmd(CmdUtils::CreateCommand(kDuplicateSpreadCmdBoss));
        if (!DTP_ASSERT(duplicateSpreadCmd)) return false;
        InterfacePtr<ISpreadPairCmdData> duplicateSpreadCmdData(duplicateSpreadCmd, IID_ISPREADPAIRCMDDATA);
        if (!DTP_ASSERT(duplicateSpreadCmdData)) return false;
        duplicateSpreadCmdData->Set(sourceSpreadRef, UIDRef(fDocument.GetDataBase(),
                                                            destSpreadList->GetNthSpreadUID(destSpreadList->GetSpreadCount() - 1)));
        if (!inVORNLogicUtils::processCommand(duplicateSpreadCmd.get())) return false;
    }
    return true;
}

bool inVORNDocumentHelper::appendDocument(int32_t passThrough, dtpDocumentHelper& source) {
    // The source must be a helper of this host, because the copying needs its document reference;
    // any other kind of helper is refused with an assertion.
    auto* host = dynamic_cast<inVORNDocumentHelper*>(&source);
    if (!DTP_ASSERT(host)) return false;
    return appendDocument(passThrough, host->getDocument());
}

// Brings all items onto the first user layer of the list and deletes the other user layers. With a
// single user layer there is nothing to move or delete, and the answer is true.
bool inVORNDocumentHelper::flattenDocument() {
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList)) return false;
    InterfacePtr<ILayerList> layerList(fDocument, IID_ILAYERLIST);
    if (!DTP_ASSERT(layerList)) return false;
    IDataBase* db = fDocument.GetDataBase();
    UID target = kInvalidUID;
    std::vector<UID> others;
    for (int32_t l = 0; l < layerList->GetCount(); ++l) {
        InterfacePtr<IDocumentLayer> documentLayer(db, layerList->GetNthLayerUID(l), IID_IDOCUMENTLAYER);
        if (!DTP_ASSERT(documentLayer)) return false;
        if (!documentLayer->IsUserLayer()) continue;
        if (target == kInvalidUID)
            target = layerList->GetNthLayerUID(l);
        else
            others.push_back(layerList->GetNthLayerUID(l));
    }
    for (int32_t s = 0; s < spreadList->GetSpreadCount(); ++s) {
        InterfacePtr<IHierarchy> hier(db, spreadList->GetNthSpreadUID(s), IID_IHIERARCHY);
        if (!DTP_ASSERT(hier)) return false;
        UIDList items(db);
        for (int32_t i = 0; i < hier->GetChildCount(); ++i) {
            InterfacePtr<IItemLayer> itemLayer(db, hier->GetChildUID(i), IID_IITEMLAYER);
            // Children without layer information and those already on the target layer stay where
            // they are. Only direct children of the spread are moved.
            if (itemLayer && std::find(others.begin(), others.end(), itemLayer->GetLayerUID()) != others.end())
                items.Append(hier->GetChildUID(i));
        }
        if (items.IsEmpty()) continue;
        InterfacePtr<ICommand> moveToLayerCmd(CmdUtils::CreateCommand(kMoveToLayerCmdBoss));
        if (!DTP_ASSERT(moveToLayerCmd)) return false;
        InterfacePtr<IUIDData> uidData(moveToLayerCmd, IID_IUIDDATA);
        if (!DTP_ASSERT(uidData)) return false;
        uidData->Set(UIDRef(db, target));
        moveToLayerCmd->SetItemList(items);
        // Stops before any layer is deleted. The order matters, because deleting a layer also
        // removes the items that are still on it.
        if (!inVORNLogicUtils::processCommand(moveToLayerCmd.get())) return false;
    }
    // The emptied layers go, all in one command, so that none is passed over.
    if (!others.empty()) {
        InterfacePtr<ICommand> deleteLayerCmd(CmdUtils::CreateCommand(kDeleteLayerCmdBoss));
        if (!DTP_ASSERT(deleteLayerCmd)) return false;
        UIDList layers(db);
        for (UID layer : others) layers.Append(layer);
        deleteLayerCmd->SetItemList(layers);
        inVORNLogicUtils::processCommand(deleteLayerCmd.get());
    }
    return true;
}

// ---- page and spread walks ---------------------------------------------------------------------

std::unique_ptr<dtpPageItemIterator> inVORNDocumentHelper::createPageItemIteratorForNthPage(
    const dtpPageItemIteratorOptions& options, int32_t pageIndex) {
    // Collects the items in the order in which the iterator receives them: those reaching in from
    // earlier pages, the page's own, then master items. The result is null when the index belongs
    // to no spread.
    int32_t inSpread = pageIndex;
    InterfacePtr<ISpread> theSpread(queryISpreadForPageIndex(inSpread));
    if (!DTP_ASSERT(theSpread)) return nullptr;
    IDataBase* db = fDocument.GetDataBase();
    const UID page = theSpread->GetNthPageUID(inSpread);
    InterfacePtr<IGeometry> pageGeom(db, page, IID_IGEOMETRY);
    if (!DTP_ASSERT(pageGeom)) return nullptr;
    const PMRect bounds = PasteboardBounds(pageGeom.get());
    UIDList items(db);
    // Items of earlier pages of the spread that reach into this page count as on it too.
    for (int32_t i = 0; i < inSpread; ++i) {
        // Only items that really overlap this page are taken. With pages from 0 to 612 and 612 to
        // 1224, an item from 500 to 700 that is listed under the left page is also visited on the
        // right one.
        const UIDList earlier = theSpread->GetItemsOnPage(i);
        for (int32_t k = 0; k < earlier.Length(); ++k) {
            InterfacePtr<IGeometry> geometry(db, earlier.At(k), IID_IGEOMETRY);
            if (geometry && PasteboardBounds(geometry.get()).Intersects(bounds)) items.Append(earlier.At(k));
        }
    }
    const UIDList own = theSpread->GetItemsOnPage(inSpread);
    for (int32_t k = 0; k < own.Length(); ++k) items.Append(own.At(k));
    // Master items belong to the master spread and not to this one, so they need a query of their
    // own, made only when the option asks for them.
    if (options[dtpPageItemIteratorOptions::kMasterSpreads]) {
        Utils<IMasterItemUtils> masterItems;
        const UIDList masters = masterItems ? masterItems->GetMasterItemsOnPage(UIDRef(db, page)) : UIDList(db);
        for (int32_t k = 0; k < masters.Length(); ++k) items.Append(masters.At(k));
    }
    return std::make_unique<inVORNPageItemIterator>(options, items, getSpreadIndex(pageIndex), pageIndex);
}

int32_t inVORNDocumentHelper::getPagesPerSpread() {
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    // Judges by the first spread alone: a document that opens with a single page gives 1, even
    // when its later spreads have 2.
    InterfacePtr<ISpread> spread(fDocument.GetDataBase(), spreadList ? spreadList->GetNthSpreadUID(0) : kInvalidUID,
                                 IID_ISPREAD);
    return spread ? spread->GetNumPages() : 0;
}

std::unique_ptr<dtpPageItemIterator> inVORNDocumentHelper::createPageItemIteratorForNthSpread(
    const dtpPageItemIteratorOptions& options, int32_t spreadIndex) {
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList)) return nullptr;
    // Unlike getPasteboardDimensions, a wrong index does not fall back to the first spread here
    // but gives null, so callers must check the result.
    if (spreadIndex < 0 || spreadIndex >= spreadList->GetSpreadCount()) {
        DTP_LOG(dtpLog::kError, "Invalid spread index %d (max %d)", spreadIndex, spreadList->GetSpreadCount());
        return nullptr;
    }
    IDataBase* db = fDocument.GetDataBase();
    InterfacePtr<IHierarchy> hier(db, spreadList->GetNthSpreadUID(spreadIndex), IID_IHIERARCHY);
    if (!DTP_ASSERT(hier)) return nullptr;
    UIDList items(db);
    // The pages are children of the spread just as the items are, so they are sorted out by their
    // class.
    for (int32_t i = 0; i < hier->GetChildCount(); ++i)
        if (db->GetClass(hier->GetChildUID(i)) != kPageBoss) items.Append(hier->GetChildUID(i));
    // The iterator also wants the document index of the spread's first page: with spreads of 1, 2
    // and 2 pages, spread index 2 starts at page index 3.
    int32_t firstPage = 0;
    for (int32_t i = 0; i < spreadIndex; ++i) {
        InterfacePtr<ISpread> spread(db, spreadList->GetNthSpreadUID(i), IID_ISPREAD);
        firstPage += spread ? spread->GetNumPages() : 0;
    }
    return std::make_unique<inVORNPageItemIterator>(options, items, spreadIndex, firstPage);
}
