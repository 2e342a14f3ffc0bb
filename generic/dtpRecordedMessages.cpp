// Replays the recordable actions of a message recording.
#include "dtpRecordedMessages.h"

#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpFlatPlanEntry.h"
#include "dtpLog.h"
#include "dtpMessageRecorder.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPlaceData.h"
#include "dtpVORNStringUtils.h"
#include "dtpVersionInterface.h"
#include "dtpXMLActionHandler.h"

#include <cstdio>

namespace {

// Replaying an action turns its recorded files back into live calls. The action file yields a
// code, the message number n names the matching parameter file, and the code picks the function
// that rebuilds the arguments from that file's text. The recorder singleton is shared state: its
// response counter must stand at n before either replay function runs, because replayPlace also
// derives the document's file name from it. Place actions share the caller's currentDocument,
// which carries over from one action to the next.
enum RecordedAction : int32_t { kCreateDocFromPlan = 0, kPlace = 1 };

// The line with that index of the text; empty past its end.
std::u16string recordedLine(const std::string& text, size_t index) {
    // Each pass moves start behind one more line feed. With "a\nb", index 1 gives start 2 and the
    // line "b", while index 2 finds no second line feed and returns empty.
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            return {};
        start = end + 1;
    }
    size_t end = text.find('\n', start);
    return dtpVORNStringUtils::fromUTF8(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

}  // namespace

int32_t recordedActionNumber(const std::string& actionFileName) {
    // At most five characters are read, so "00012_Action.dat" gives 12 and "123456" would give
    // 12345.
    int number = 0;
    if (std::sscanf(actionFileName.c_str(), "%5d", &number) != 1)
        return 0;
    return number;
}

bool replayRecordedAction(const std::string& actionFileName, int32_t n, std::unique_ptr<dtpDocument>& currentDocument) {
    dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
    // Matches neither action, so if the read leaves it untouched, no replay function runs.
    int32_t code = -1;
    recorder.readActionInstruction(actionFileName, code);
    std::string parameterFile = dtpMessageRecorder::numberedName(static_cast<uint64_t>(n), "_ActionParameters.txt");
    // The replies of the replayed action were recorded right after its action file.
    recorder.setResponseCounter(static_cast<uint64_t>(n));
    if (code == kCreateDocFromPlan)
        replayCreateDocFromPlan(parameterFile);
    else if (code == kPlace)
        replayPlace(parameterFile, currentDocument);
    return true;
}

void replayCreateDocFromPlan(const std::string& parameterFileName) {
    std::string text;
    dtpMessageRecorder::getInstance().readRecordedFile(parameterFileName, text);
    // Lines missing from the text come back empty, so a short file still reaches the calls below,
    // with empty identifiers.
    dtpContextID context(recordedLine(text, 0));
    dtpWorkspaceID workspace(recordedLine(text, 1));
    dtpVORNObjectRef plan(recordedLine(text, 2), recordedLine(text, 3));

    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    dtpFlatPlanEntry* flatPlan = dtpFlatPlanEntry::getInstance();
    if (!DTP_ASSERT(retrieval) || !DTP_ASSERT(flatPlan))
        return;
    dtpObjectDetail detail =
        retrieval->getSingleObjectDetail(dtpObjectDetailRequest(workspace, context, plan, context, u"", u""), true);
    // The new document stays open in the host; the replay does not keep it.
    flatPlan->createDocFromPlan(detail, context, workspace, u".indd");
}

void replayPlace(const std::string& parameterFileName, std::unique_ptr<dtpDocument>& currentDocument) {
    dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
    // Built from the counter as replayRecordedAction set it, before the calls below ask for
    // replies.
    std::string documentPath =
        recorder.getRecordingFolder() + dtpMessageRecorder::numberedName(recorder.getResponseCounter(), "_Document.indd");
    // The service clients forget their caches, as they did before the action was recorded.
    dtpDBInterface::getInstance().notify();

    std::string text;
    recorder.readRecordedFile(parameterFileName, text);
    dtpPlaceData request(dtpVORNStringUtils::fromUTF8(text));
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    dtpXMLActionHandler* actions = dtpXMLActionHandler::getInstance();
    if (!DTP_ASSERT(versions) || !DTP_ASSERT(actions))
        return;
    // Only the first version is looked up. Without versions the request goes out with an empty
    // identifier, since front() on an empty list is undefined.
    request.versionDetail = versions->getVersionDetail(request.versionIDs.empty() ? u"" : request.versionIDs.front());

    // The document is opened only while the flag is pending; later place actions reuse it, so
    // their placements add up in one document.
    if (recorder.isPlaybackDocumentPending()) {
        dtpPageFactory* factory = dtpPageFactory::getInstance();
        if (DTP_ASSERT(factory)) {
            // Also on failure: a later recording's place must not run in an earlier document.
            currentDocument = factory->openDocument(dtpVORNStringUtils::fromUTF8(documentPath), false);
            if (!currentDocument)
                DTP_LOG(dtpLog::kError, "replayPlace could not open the recorded document %s\n", documentPath.c_str());
        }
        // Cleared even when opening failed, so the open is tried once and later place actions are
        // skipped until there is a document.
        recorder.setPlaybackDocumentPending(false);
    }
    if (!currentDocument) {
        DTP_LOG(dtpLog::kError, "replayPlace has no document to place into; %s skipped\n", parameterFileName.c_str());
        return;
    }
    actions->performPlace(*currentDocument, request, u"");
}
