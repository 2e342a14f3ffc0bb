// The session façade's replay of a recording folder: actions in ascending number whatever the
// folder's order, only numbered action files, the recorded log-in, and the refusal while a
// recording or a replay runs.
#include "ScopedInstall.h"
#include "LogicTestSupport.h"
#include "dbTestSupport.h"
#include "dtpRecordFakes.h"

#include "IinVORNLogicCmd.h"
#include "dtpFlatPlanEntry.h"
#include "dtpMessageRecorder.h"
#include "dtpUserMessageHandler.h"

#include <fstream>

namespace {

// Records the plans that replayed actions make documents of.
class Plans : public dtpFlatPlanEntry {
public:
    ScopedInstance<dtpFlatPlanEntry> installed{this};  // while it lives
    // It returns no document, so a replayed action changes nothing, and the ID of its plan is the
    // trace it leaves.
    std::unique_ptr<dtpDocumentHelper> createDocFromPlan(const dtpObjectDetail& plan, const dtpContextID&,
                                                         const dtpWorkspaceID&, const std::u16string&) override {
        made.push_back(plan.objectRef.objectID);
        // The playback state is sampled during the call because it has to be off again once the
        // replay returns.
        playing.push_back(dtpMessageRecorder::getInstance().isPlayback());
        return nullptr;
    }
    bool mountNotes(dtpDocument&, const dtpObjectDetail&, const std::u16string&) override { return false; }
    bool deleteCellItems(dtpDocument&, const dtpVORNPlaceDataHolder::MountedItemInfo&) override { return false; }
    bool planChangeCell(dtpDocument&, const dtpObjectDetail&, int32_t) override { return false; }

    std::vector<std::u16string> made;
    std::vector<bool> playing;
};

class Replay : public LogicHost {
protected:
    // The data folder is built with the rules before the body runs, so the recorder is reset after
    // the test's settings are laid down.
    explicit Replay(const dbtest::Settings& rules = {}) : data(rules) {
        // The recorders are reached through getInstance and outlive a test, so what an earlier
        // test left in them has to go first.
        dtpMessageRecorder::getInstance().reset();
        dtpUserMessageRecorder::getInstance().clear();
        // The folder ends in a slash because file names are appended to it directly.
        folder = data.path + "recording/";
        std::filesystem::create_directories(folder);
    }
    // The body of the destructor runs before the members are destroyed, so the recorder is reset
    // while the data folder still exists.
    ~Replay() override { dtpMessageRecorder::getInstance().reset(); }

    // An action file that makes a document of the plan.
    void addPlanAction(const std::string& number, const std::string& plan) {
        // The length is given explicitly, since a string of zero bytes would otherwise count as
        // empty.
        std::ofstream(folder + number + "_Action.dat", std::ios::binary).write("\0\0\0\0", 4);
        // The parameters are one per line. The third is the plan's ID, which Plans reports back.
        std::ofstream(folder + number + "_ActionParameters.txt") << "ctx\nws\n" << plan << "\nPlanned Page\n";
    }

    dbtest::DataFolder data;
    std::string folder;
    FakeObjectRetrieval retrieval;
    Plans plans;
    Utils<IinVORNLogicCmd> logic;
};

TEST_F(Replay, ReplaysNumberedActionsInAscendingOrderOnly) {
    // The files are written out of order, so neither the order of creation nor that of the
    // directory can give the expected result by chance.
    addPlanAction("00003", "PLAN-3");
    addPlanAction("00010", "PLAN-10");
    addPlanAction("00001", "PLAN-1");
    // Number 0 is a well-formed name, yet PLAN-0 is missing from the expected list: the replay
    // leaves it out.
    addPlanAction("00000", "PLAN-0");
    std::ofstream(folder + "notes.txt") << "00002\n";
    // From here come two names that look nearly right: one has letters for its number, the other
    // is a directory.
    std::ofstream(folder + "ab_Action.dat", std::ios::binary).write("\0\0\0\0", 4);
    std::filesystem::create_directory(folder + "00004_Action.dat");
    // The log-in file holds three lines, of which the first two are looked up in the settings at
    // the end.
    std::ofstream(folder + "00001_Connect.txt") << "http://vorn.invalid\nrecorder\nrecorded\n";

    logic->runRecordedMessages(folder);
    EXPECT_EQ(plans.made, (std::vector<std::u16string>{u"PLAN-1", u"PLAN-3", u"PLAN-10"}));
    EXPECT_EQ(plans.playing, std::vector<bool>(3, true));
    EXPECT_FALSE(dtpMessageRecorder::getInstance().isPlayback());
    // The recorded connection becomes the settings' last one.
    EXPECT_EQ(dtpVORNUtils::getVORNAppDataHolder().S, u"http://vorn.invalid");
    EXPECT_EQ(dtpVORNUtils::getVORNAppDataHolder().UN, u"recorder");
}

TEST_F(Replay, AMissingFolderReplaysNothing) {
    logic->runRecordedMessages(folder + "missing/");
    EXPECT_TRUE(plans.made.empty());
    EXPECT_FALSE(dtpMessageRecorder::getInstance().isPlayback());
}

class ReplayWhileRecording : public Replay {
protected:
    // This setting is what puts the recorder into recording.
    ReplayWhileRecording() : Replay({{"commsState", "msgrecord"}}) {}
};

TEST_F(ReplayWhileRecording, IsRefusedWithTheAlert) {
    addPlanAction("00001", "PLAN-1");
    // Without this check a setting that had no effect would show up as a puzzling failure further
    // down.
    ASSERT_TRUE(dtpMessageRecorder::getInstance().isRecording());
    logic->runRecordedMessages(folder);
    EXPECT_TRUE(plans.made.empty());
    // Exactly one alert is expected, so the refusal is reported once and not per action file.
    EXPECT_EQ(recordedAlerts(), std::vector<std::u16string>{u"0xa7a00kVORNRunningPlayBackKey"});
}

}  // namespace
