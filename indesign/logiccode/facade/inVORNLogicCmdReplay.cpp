// The session façade's replay of a folder of recorded server traffic.
#include "inVORNLogicCmd.h"

#include "WFolderTraverser.h"
#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpMessageRecorder.h"
#include "dtpRecordedMessages.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Replay mode for the life of the scope.
class PlaybackScope {
public:
    explicit PlaybackScope(const std::string& folder) {
        dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
        recorder.startPlayback(folder);
        recorder.setResponseCounter(1);
        recorder.setPlaybackDocumentPending(true);
    }
    ~PlaybackScope() { dtpMessageRecorder::getInstance().stopPlayback(); }
    PlaybackScope(const PlaybackScope&) = delete;
    PlaybackScope& operator=(const PlaybackScope&) = delete;
};

// The action files of the folder with their numbers, in ascending number: the folder lists them
// in no particular order, and each action's replies follow its number.
std::vector<std::pair<int32_t, std::string>> recordedActions(const std::string& folder) {
    std::vector<std::pair<int32_t, std::string>> actions;
    WFolderTraverser walk(folder, false, false, true, false);
    WFolderTraverser::Entry entry;
    while (walk.Next(entry)) {
        // Links are not followed: a recording holds its own files.
        if (entry.isFolder || entry.isLink || std::filesystem::path(entry.name).extension() != ".dat") continue;
        if (const int32_t number = recordedActionNumber(entry.name); number > 0)
            actions.emplace_back(number, entry.name);
    }
    std::stable_sort(actions.begin(), actions.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return actions;
}

}  // namespace

void inVORNLogicCmd::runRecordedMessages(const std::string& folder) {
    dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
    if (recorder.isPlayback() || recorder.isRecording()) {
        DTP_ERROR_ALERT("0xa7a00kVORNRunningPlayBackKey", false);
        return;
    }
    const PlaybackScope playback(folder);

    // The recording holds a placeholder in place of the password; every answer comes from it.
    std::u16string server;
    std::u16string user;
    std::string placeholder;
    recorder.readConnect(server, user, placeholder);
    if (!dtpDBInterface::getInstance().authenticate(server, user, placeholder, u"", 0, u"", ""))
        DTP_LOG(dtpLog::kWarning, "runRecordedMessages: the recorded log-in to %ls was not accepted\n",
                server.c_str());
    dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
    settings.UN = user;
    settings.S = server;
    dtpVORNUtils::setVORNAppDataHolder(settings);

    std::unique_ptr<dtpDocument> currentDocument;
    for (const auto& [number, name] : recordedActions(recorder.getRecordingFolder()))
        replayRecordedAction(name, number, currentDocument);
}
