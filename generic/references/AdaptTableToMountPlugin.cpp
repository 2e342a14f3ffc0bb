// The mount plug-in's share of the server table for one placed part.
#include "AdaptTableToMountPlugin.h"

#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemTable.h"
#include "dtpPageItemText.h"
#include "dtpTableRef.h"

#include <algorithm>
#include <map>
#include <set>

// Measures a placed table part into a mount request, reports it through the object retrieval
// interface and turns the pagination reply into the rows and columns that belong to the part. The
// measuring step fills the frame request, object request and starting table, so it has to succeed
// before anything is reported. The response lives in the table reference: its state, reply and
// table feed the next measurement, so the result for one part depends on the response left before
// it.
bool AdaptTableToMountPlugin::init(dtpPageItemTable* part, std::optional<int32_t> rowLimit, bool grow) {
    return measurePart(part, rowLimit, grow).succeeded();
}

dtpStatus AdaptTableToMountPlugin::measurePart(dtpPageItemTable* part, std::optional<int32_t> rowLimit, bool grow) {
    dtpPageItemTableHelper* table = part ? part->getTableHelper() : nullptr;
    if (!table) return DTP_FAIL(dtpLog::kError, dtpStatus::kInvalidInput, "Invalid argument\n");
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    // The document found first is kept, so parts measured later with the same adaptor are
    // converted with that document's helper.
    if (!fDocument && factory) fDocument = factory->getDocument(part);
    std::unique_ptr<dtpPageItemTextHelper> text = table->createTextHelper();
    std::unique_ptr<dtpPageItem> owner = table->getOwner();
    dtpDocumentHelper* document = fDocument ? fDocument->getDocumentHelper() : nullptr;
    if (!document || !text || !owner || !owner->getPageItemHelper())
        return DTP_FAIL(dtpLog::kError, dtpStatus::kHost, "Invalid objects derived - should never happen!\n");
    const int32_t page = table->getPartPageIndex();
    const int32_t rows = table->getPartRowCount();
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpTableRef::kLogCategory, "adapting for page %d, mounted table has %d rows\n",
                     page, rows);
    double left = 0, top = 0, right = 0, bottom = 0;
    owner->getPageItemHelper()->getBounds(left, top, right, bottom);
    double frameHeight = bottom - top;
    dtpTableRef::adjustReportedFrameHeight(frameHeight, left, top, right, bottom, *owner, *part);
    // A fresh request drops the heights and widths of an earlier part, while the state of the last
    // response carries the pagination on.
    fRequest = dtpTableMount::Request();
    dtpTableRef::fillFrameRequest(*document, std::max(page, 0), left, right, frameHeight, fRequest);
    fRequest.state = fReference.fTableMountResponse.fState;

    // The limit can only lower the count: with 5 rows, a limit of 3 reports 3 and a limit of 8
    // reports 5.
    const int32_t reported = rowLimit ? std::min(rows, *rowLimit) : rows;
    double sum = 0;
    for (int32_t r = 0; r < reported; ++r) {
        double height = table->getPartRowHeight(r);
        document->convertDTPToMillimetres(height);
        fRequest.rowHeights.push_back(height);
        sum += height;
    }
    // The last frame also answers for the rows not reported, which go in with height 0 because the
    // number of heights later decides how many rows are extracted. With 10 table rows, an empty
    // last one and 4 reported, 5 zeros follow and the request has 9 heights.
    if (table->isLastFrame()) {
        int32_t all = table->getNumRows();
        if (dtpTableRef(table->getXMLElement(), nullptr).hasEmptyLastRow()) --all;
        for (int32_t r = reported; r < all; ++r) fRequest.rowHeights.push_back(0.0);
    }
    // A growing frame is reported at least as high as its rows: height 50 and a row sum of 62 give
    // 62.
    if (grow) fRequest.frameHeight = std::max(fRequest.frameHeight, sum);

    std::set<int32_t> seen;
    std::map<int32_t, double> widths;
    for (std::unique_ptr<dtpPageItem> cell = table->firstItem(); cell; cell = table->nextItem()) {
        const int32_t column = table->getCurrentColumn();
        // Each column is measured at its first cell only; the map then puts the widths in column
        // order, whatever order the cells come in.
        if (!seen.insert(column).second) continue;
        double width = table->getColWidth(column);
        if (width <= 0) continue;
        document->convertDTPToMillimetres(width);
        widths[column] = width;
    }
    for (const auto& [column, width] : widths) fRequest.colWidths.push_back(width);

    // This reads the reply of the previous step, so it must happen before processMountedTable
    // overwrites the response.
    if (fReference.fTableMountResponse.fPaginationReply == dtpTableMount::Response::kDone) {
        dtpPageItemText frame(owner->getPageItemHelper()->clone(), std::move(text), nullptr);
        fStartingTable = dtpTable();
        // The fetch logged why it failed.
        if (!fReference.getDBTable(fStartingTable, &frame))
            return {dtpStatus::kServer, "the server table could not be fetched again"};
    } else {
        fStartingTable = fReference.fTableMountResponse.fTable;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, "TableMountPlugin", "fStartingTable is %d / %d",
                     static_cast<int>(fStartingTable.fRows.size()), static_cast<int>(fStartingTable.fColumns.size()));
    fObjectRequest = fReference.getMountObjectRequest();
    return dtpStatus::ok();
}

dtpTable AdaptTableToMountPlugin::processMountedTable(dtpPageItemTable* part, bool grow,
                                                      std::optional<int32_t> rowLimit) {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!retrieval) {
        DTP_LOG(dtpLog::kInfo, "No object retrieval for the mounted table\n");
        return dtpTable();
    }
    if (!init(part, rowLimit, grow)) return dtpTable();
    // This is an alias of the reference's member, so assigning to it replaces the stored response.
    dtpTableMount::Response& response = fReference.fTableMountResponse;
    response = retrieval->tableMounted(fObjectRequest, fRequest);
    dtpTableRef::checkMountResponse(response);
    dtpTableRef::traceTableMountResponse(fRequest, response);
    switch (response.fPaginationReply) {
        // The table offered by the plug-in becomes the part's share and is reported once more with
        // the new state. It has to be copied before the second call, whose answer overwrites the
        // response holding it.
        case dtpTableMount::Response::kTryThis:
            fStartingTable = response.fTable;
            fRequest.state = response.fState;
            response = retrieval->tableMounted(fObjectRequest, fRequest);
            dtpTableRef::traceTableMountResponse(fRequest, response);
            return fStartingTable;
        case dtpTableMount::Response::kTryInNewColumn:
            return dtpTable();
        case dtpTableMount::Response::kContinueWithThis:
        case dtpTableMount::Response::kContinueInNewColumn:
        case dtpTableMount::Response::kDone:
            return dtpTable::extractRows(fStartingTable, fRequest.rowHeights.size(), fRequest.colWidths.size());
        default:
            DTP_LOG(dtpLog::kWarning, "table pagination plugin didn't return a good value (%d) - why?\n",
                    response.fPaginationReply);
            return dtpTable();
    }
}
