/*
 * Stands in for a host document whose pages, items and save calls the pagination tests can
 * inspect. Columns are stored relative to their page, while items and every answer to the caller
 * use pasteboard coordinates, so each method adds or removes the page's offset. Pages are
 * addressed by zero-based index, and the number shown to users is the section start plus that
 * index. Inserting or deleting pages changes the page list and the model's items together, which
 * keeps an item's page and its coordinates in agreement. Copies get their own model and pages but
 * write to the same log, so a test can read from the original what a copy saved.
 */
#pragma once
// A paged host document for the pagination tests: pages stacked down the pasteboard (page i from
// y = i * kPageStride), each with its own column rectangles, master and number, behind the
// document helper; items are the document-model fakes' items. Copies opened from it share the
// saved files and the record of what was saved.

#include "docmodelFakes.h"

#include "dtpPageInfo.h"
#include "dtpRect.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pagination_test {

using docmodel_test::HostItem;
using docmodel_test::HostModel;

// Larger than the page height, so 200 points of empty pasteboard lie between two pages and
// dividing y by the stride gives the page index.
constexpr double kPageStride = 1000.0;
constexpr double kPageWidth = 600.0;
constexpr double kPageHeight = 800.0;

struct FakePage {
    std::vector<dtpRect> columns;  // page-relative y
    std::u16string master;
    // Read only for the bounds in getPageInfo; margins and column data keep to kPageWidth.
    double right = kPageWidth;
};

// Three columns of 168 points with 12-point gutters inside 36-point margins.
inline FakePage threeColumnPage() {
    FakePage page;
    // The columns run 36 to 204, 216 to 384 and 396 to 564, which ends exactly at the right margin
    // of 600 - 36; 764 is the bottom margin, 800 - 36.
    for (double left : {36.0, 216.0, 396.0}) page.columns.push_back({left, 36.0, left + 168.0, 764.0});
    return page;
}

// What was saved and written, shared by a document and its copies.
struct SaveLog {
    // Page count and first page number are taken at the moment of saving, so later page changes
    // don't alter an entry.
    struct Saved {
        std::u16string name;
        int32_t pages = 0;
        int32_t firstNumber = 0;
    };
    std::vector<Saved> saves;
    int32_t closes = 0;
};

class PagedDocumentHelper : public docmodel_test::FakeDocumentHelper {
public:
    // The model is held by reference and must outlive the helper; the pages are the helper's own.
    PagedDocumentHelper(HostModel& model, std::vector<FakePage> pages, std::shared_ptr<SaveLog> log)
        : FakeDocumentHelper(model), fModel(model), fPages(std::move(pages)), fLog(std::move(log)) {}

    static double offset(int32_t pageIndex) { return pageIndex * kPageStride; }

    int32_t getNumPages() override { return static_cast<int32_t>(fPages.size()); }
    int32_t getPageNumber(int32_t pageIndex) override { return fSectionStart + pageIndex; }
    std::u16string getPageNumberStr(int32_t pageIndex) override {
        const std::string number = std::to_string(getPageNumber(pageIndex));
        return std::u16string(number.begin(), number.end());
    }
    // Inverse of getPageNumber: with a section start of 5, number 7 is index 2. The result is not
    // checked against the page count.
    int32_t getPageOffset(int32_t pageNumber) override { return pageNumber - fSectionStart; }
    void setSectionStart(int32_t start) override { fSectionStart = start; }
    bool getPageInfo(dtpPageInfo& info, int32_t pageIndex) override {
        // On a missing page the caller's info stays untouched.
        if (!exists(pageIndex)) return false;
        const double y = offset(pageIndex);
        info.pageNumber = getPageNumber(pageIndex);
        info.bounds = {0.0, y, fPages[static_cast<size_t>(pageIndex)].right, y + kPageHeight};
        info.margins = {36.0, y + 36.0, kPageWidth - 36.0, y + 764.0};
        info.columns.clear();
        for (const dtpRect& c : fPages[static_cast<size_t>(pageIndex)].columns)
            info.columns.push_back({c.left, c.top + y, c.right, c.bottom + y});
        return true;
    }
    bool getColumnData(dtpPagePlaceData& out, double, double y, bool) override {
        // The gap below a page counts as that page: y = 1900 gives page 1.
        const int32_t page = static_cast<int32_t>(y / kPageStride);
        return getColumnData(out, page, false, std::vector<dtpPageItem*>());
    }
    bool getColumnData(dtpPagePlaceData& out, int32_t pageIndex, bool, const std::vector<dtpPageItem*>&) override {
        if (!exists(pageIndex)) return false;
        const double y = offset(pageIndex);
        // Clears whatever the caller's structure held before, so columns are not appended to those
        // of another page.
        out = dtpPagePlaceData();
        out.pageIndex = pageIndex;
        out.spreadIndex = pageIndex;
        out.top = y, out.bottom = y + kPageHeight, out.left = 0.0, out.right = kPageWidth;
        // Decided by the page number, not the index: with a section start of 1, index 0 is number
        // 1 and therefore a right page.
        out.leftPage = getPageNumber(pageIndex) % 2 == 0;
        for (const dtpRect& c : fPages[static_cast<size_t>(pageIndex)].columns)
            out.columns.push_back({c.left, c.right, c.top + y, c.bottom + y, {}});
        return true;
    }
    bool getNextColumnData(dtpPagePlaceData& data, bool, const std::vector<dtpPageItem*>&, bool& created) override {
        // Asking for the page after the last one appends a page. With two pages and data on index
        // 1, 2 >= 2 holds, a third page is made and its columns are returned.
        created = data.pageIndex + 1 >= getNumPages();
        if (created) {
            fPages.push_back(threeColumnPage());
            ++pagesCreated;
        }
        // The index is computed before the call, so it doesn't matter that data is also the output
        // that gets reset.
        return getColumnData(data, data.pageIndex + 1, false, std::vector<dtpPageItem*>());
    }
    bool setColumns(int32_t pageIndex, const dtpPagePlaceData& data) override {
        if (!exists(pageIndex)) return false;
        std::vector<dtpRect>& columns = fPages[static_cast<size_t>(pageIndex)].columns;
        columns.clear();
        // Subtracts the offset of the page the data was taken from, so columns of one page can be
        // set on another: a top of 2036 from page 2 is stored as 36.
        for (const auto& c : data.columns) columns.push_back({c.left, c.top - offset(data.pageIndex), c.right,
                                                             c.bottom - offset(data.pageIndex)});
        return true;
    }
    bool deletePages(int32_t first, int32_t end, dtpRect*, int32_t newSectionStart) override {
        // The end is exclusive; a negative one means through the last page, and one past the end
        // is cut to the page count.
        const int32_t last = end < 0 ? getNumPages() : std::min(end, getNumPages());
        if (first < 0 || first >= last) return false;
        // Must come before the move below: items moved up first would land in the deleted range
        // and be erased with it. Deleting pages 1 and 2 (first 1, last 3) moves an item on page 3
        // by -2 to page 1.
        std::erase_if(fModel.items, [&](const HostItem& item) { return item.page >= first && item.page < last; });
        for (HostItem& item : fModel.items)
            if (item.page >= last) moveItem(item, first - last);
        fPages.erase(fPages.begin() + first, fPages.begin() + last);
        // The numbering restarts only when the document's first page is among those deleted.
        if (first == 0 && newSectionStart > 0) fSectionStart = newSectionStart;
        return true;
    }
    bool insertPages(int32_t count, int32_t pageIndex) override {
        // The new pages go behind pageIndex, so its own items stay. Inserting 2 behind page 0
        // takes an item from page 1 to page 3 and 2000 points down.
        for (HostItem& item : fModel.items)
            if (item.page > pageIndex) moveItem(item, count);
        fPages.insert(fPages.begin() + pageIndex + 1, static_cast<size_t>(count), threeColumnPage());
        return true;
    }
    void applyMasterPage(const std::u16string& master, int32_t pageIndex) override {
        if (exists(pageIndex)) fPages[static_cast<size_t>(pageIndex)].master = master;
    }
    std::u16string getMasterPageName(int32_t pageIndex) override {
        return exists(pageIndex) ? fPages[static_cast<size_t>(pageIndex)].master : u"";
    }
    std::u16string getDocumentName() override { return fName; }
    bool saveDocumentAs(const std::u16string& name, bool) override {
        fName = name;
        fLog->saves.push_back({name, getNumPages(), getPageNumber(0)});
        return true;
    }
    void saveDocument() override {}
    void closeDocument(int32_t, bool) override { ++fLog->closes; }
    // The copy is a document of its own: items and pages copied.
    std::unique_ptr<dtpDocumentHelper> openCopy() override {
        auto model = std::make_shared<HostModel>(fModel);
        // The copy refers to this model without owning it, so it must not be used after the
        // document it was opened from is gone.
        fCopies.push_back(model);
        auto copy = std::make_unique<PagedDocumentHelper>(*model, fPages, fLog);
        // The section start is carried over so that the copy numbers its pages alike; the document
        // name and pagesCreated start afresh.
        copy->fSectionStart = fSectionStart;
        return copy;
    }

    std::vector<FakePage>& pages() { return fPages; }
    // Counts pages appended by getNextColumnData, not those from insertPages.
    int32_t pagesCreated = 0;

private:
    bool exists(int32_t pageIndex) const { return pageIndex >= 0 && pageIndex < static_cast<int32_t>(fPages.size()); }
    // Page index and vertical position have to change together; a negative count moves the item
    // up.
    static void moveItem(HostItem& item, int32_t pages) {
        item.page += pages;
        item.top += pages * kPageStride;
        item.bottom += pages * kPageStride;
    }

    HostModel& fModel;
    std::vector<FakePage> fPages;
    std::shared_ptr<SaveLog> fLog;
    int32_t fSectionStart = 1;
    std::u16string fName;
    std::vector<std::shared_ptr<HostModel>> fCopies;
};

// An item of the section item (section, nth) on the page, in page-relative coordinates.
inline HostItem& addSectionItem(HostModel& model, int32_t page, double left, double top, double right, double bottom,
                                const std::u16string& section, int32_t nth) {
    // The caller gives y relative to the page, the model wants pasteboard values: a top of 100 on
    // page 2 becomes 2100.
    HostItem& item = model.addBox(0, left, top + PagedDocumentHelper::offset(page), right,
                                  bottom + PagedDocumentHelper::offset(page));
    item.page = page;
    item.place.sectionObjectID = section;
    item.place.sectionNth = nth;
    return item;
}

// The paged document as the page justification asks it: each page's columns are its column data
// (except on the pages listed), and millimetres convert as a host converts them.
class ColumnDataHelper : public PagedDocumentHelper {
public:
    using PagedDocumentHelper::PagedDocumentHelper;
    bool hasColumnData(dtpPagePlaceData& out, int32_t pageIndex) override {
        // For a listed page the call ends before getColumnData, so out is left as it was. The
        // getColumnData overloads themselves still answer for such a page.
        return !withoutColumns.count(pageIndex) && getColumnData(out, pageIndex, false, std::vector<dtpPageItem*>());
    }
    double convertMillimetresToPoints(double millimetres) override { return millimetres * 72.0 / 25.4; }

    std::set<int32_t> withoutColumns;
};

}  // namespace pagination_test
