// The place entry of the XML action interface: recording, the module test and the placement.
#include "dtpXMLPlaceEntry.h"

#include "dtpAutoPlaceHandler2.h"
#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpMessageRecorder.h"
#include "dtpObjectDetail.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPlaceData.h"
#include "dtpPlaceHandler.h"
#include "dtpVersionInterface.h"
#include "dtpXMLElement.h"

namespace {
dtpXMLPlaceEntry gPlaceEntry;
// The recorded action code of a place.
constexpr int32_t kPlaceAction = 1;
}  // namespace

void dtpXMLPlaceEntry::install() { dtpXMLActionHandler::setInstance(&gPlaceEntry); }

bool dtpXMLPlaceEntry::performPlace(dtpDocument& document, dtpPlaceData& request, const std::u16string& layerName) {
    if (dtpMessageRecorder::getInstance().isRecording())
        recordPlace(document, request);
    if (request.currentItem < request.placeItems.size()) {
        if (dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance()) {
            const dtpVersionDetail& version = request.versionDetail;
            const dtpObjectDetail detail = retrieval->getSingleObjectDetail(
                dtpObjectDetailRequest(version, request.getCurrentPlaceItem().objectRef), true);
            if (dtpDBInterface::isStatusOK(detail) && detail.isModule)
                return placeModule(document, request, detail.objectRef);
        }
    }
    return dtpPlaceHandler::mountPlaceData(document, request, layerName);
}

void dtpXMLPlaceEntry::recordPlace(dtpDocument& document, const dtpPlaceData& request) {
    dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
    // The clients drop their caches, so that every server exchange of this placement is recorded.
    dtpDBInterface::getInstance().notify();
    recorder.logActionInstruction(kPlaceAction);
    dtpXMLElement element;
    request.toXML(element);
    recorder.logActionParameters(element.toString(dtpXMLElement::kTree));
    dtpDocumentHelper* helper = document.getDocumentHelper();
    if (recorder.isRecordDocumentPending() && helper) {
        if (helper->saveDocumentAs(recorder.getDocumentFile(recorder.getResponseCounter()), false)) {
            recorder.setRecordDocumentPending(false);
            // The action's downloads are numbered from 1, as its replay reads them.
            recorder.setDownloadCounter(1);
        } else {
            DTP_LOG(dtpLog::kError, "The document of the recorded place could not be saved\n");
        }
    }
    // Read so that this exchange belongs to the recording.
    if (!request.versionIDs.empty())
        if (dtpVersionInterface* versions = dtpVersionInterface::getInstance())
            (void)versions->getVersionDetail(request.versionIDs.front());
}

bool dtpXMLPlaceEntry::placeModule(dtpDocument& document, dtpPlaceData& request, const dtpVORNObjectRef& module) {
    // The version goes in as an attribute value, escaped by the writer, never pasted into the text.
    dtpXMLElement runRequest;
    runRequest.name = dtpAutoPlaceHandler2::Params::getActionName();
    runRequest.setAttribute(u"V", request.versionDetail.versionID);
    dtpAutoPlaceHandler2::Params params(runRequest.toString(dtpXMLElement::kSingleTag));
    dtpDocumentHelper* helper = document.getDocumentHelper();
    const int32_t page = helper ? helper->getPageNumberAtLocation(request.position.x, request.position.y) : -1;
    dtpAutoPlaceHandler2::MountEntry entry;
    entry.mountMode = 2;
    entry.mountNth = 0;
    entry.untilNth = -1;
    entry.object = module;
    entry.pageNumber = page;
    entry.mountX = request.position.x;
    entry.mountY = request.position.y;
    params.mounts.push_back(entry);
    const int32_t pageOffset = helper ? helper->getPageOffset(page) : 0;
    // The run's reply is not the answer: what it mounted is, counted in the document's items.
    const size_t itemsBefore = document.getPageItemDataMap().size();
    dtpAutoPlaceHandler2 run(params, true, &document, pageOffset);
    (void)run.perform();
    // The module is one item, whatever the run did with it.
    ++request.currentItem;
    return document.getPageItemDataMap().size() > itemsBefore;
}
