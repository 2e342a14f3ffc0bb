// The session object app.vornLogicPlugin: settings read, set and loaded from files, global XML
// actions, and the failures of its document methods that need no server.
#include "LogicScriptTest.h"

#include "CAlert.h"
#include "IObserver.h"
#include "ISubject.h"
#include "IWorkspace.h"
#include "IinVORNLogicAppPersistData.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "inVORNUtils.h"

namespace {

namespace fs = std::filesystem;

// Counts the notifications it receives, and the tests read the count as the number of times the
// settings were stored. AddRef and Release do nothing because the fixture holds the observer as a
// plain member, so references do not decide its lifetime.
class SettingsObserver : public IObserver {
public:
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override {}
    void Release() const override {}
    void Update(ClassID, ISubject*, PMIID, void*) override { ++stored; }
    int stored = 0;
};

class ApplicationScript : public LogicScriptTest {
protected:
    ApplicationScript() {
        InterfacePtr<IWorkspace> ws(GetExecutionContextSession()->QueryWorkspace());
        subject = InterfacePtr<ISubject>(ws, IID_ISUBJECT);
        subject->AttachObserver(&observer, IID_IINVORNLOGICAPPPERSISTDATA);
    }
    // Detaching has to happen in the destructor body. The members are destroyed after it, and a
    // subject still holding the observer's address would then point at a dead object.
    ~ApplicationScript() override { subject->DetachObserver(&observer, IID_IINVORNLOGICAPPPERSISTDATA); }

    std::u16string preference(const std::string& name) {
        return runValue("app.vornLogicPlugin.getPreference('" + name + "')");
    }
    // Binary mode writes the text byte for byte, so a test can rely on the exact carriage returns
    // and line feeds it passes in.
    fs::path writeSettings(const std::string& name, const std::string& text) {
        const fs::path file = home / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    // The generic code's copy of the settings outlives the host: later tests get it back.
    struct Restore {
        // Taken when the fixture's members are built, before the constructor body and the test
        // run. It is put back after the observer is detached, so restoring adds nothing to the
        // count.
        const dtpVORNAppDataHolder saved = dtpVORNUtils::getVORNAppDataHolder();
        ~Restore() { dtpVORNUtils::setVORNAppDataHolder(saved); }
    } restore;
    SettingsObserver observer;
    InterfacePtr<ISubject> subject;
};

TEST_F(ApplicationScript, PreferencesAreReadAndOnlyADifferentValueIsStored) {
    // An unknown name is no script error: it reads as empty, just like a known setting that holds
    // its default.
    EXPECT_EQ(preference("noSuchSetting"), u"");
    EXPECT_EQ(preference("PF"), u"");  // the default data folder

    const std::string folder = (home / "data").string();
    runValue("app.vornLogicPlugin.setPreference('PF', '" + folder + "')");
    EXPECT_EQ(preference("PF"), dtpVORNStringUtils::fromUTF8(folder));
    EXPECT_EQ(observer.stored, 1);
    // Setting the same folder a second time must leave the count at 1, which shows that the new
    // value is compared with the current one before anything is stored.
    runValue("app.vornLogicPlugin.setPreference('PF', '" + folder + "')");
    EXPECT_EQ(observer.stored, 1);
    // An empty value takes the setting out: it reads its default again.
    runValue("app.vornLogicPlugin.setPreference('PF', '')");
    EXPECT_EQ(preference("PF"), u"");
    // The holder is read directly as well, so the empty value is checked in the settings
    // themselves and not just in what the script call answers. Going back to the default is a
    // change, hence the second notification.
    EXPECT_EQ(inVORNUtils::getVORNAppDataHolder().PF, u"");
    EXPECT_EQ(observer.stored, 2);
}

TEST_F(ApplicationScript, LoadPreferencesTakesOneSettingsElementFromAFileOrTheDataFolder) {
    const std::u16string dataFolder = inVORNUtils::getVORNAppDataHolder().getDataFolder();
    // An ofstream creates no folders, so the data folder must exist before config.xml is written.
    // The file name is appended without a separator because the folder string already ends with
    // one.
    fs::create_directories(dtpVORNStringUtils::toUTF8(dataFolder));
    std::ofstream(dtpVORNStringUtils::toUTF8(dataFolder) + "config.xml") << "<VORNAPPDATA NL=\"from the data folder\"/>";
    runValue("app.vornLogicPlugin.loadPreferences('Local_HOME_config')");
    EXPECT_EQ(preference("NL"), u"from the data folder");

    // Line feeds go, carriage returns stay.
    const fs::path windows = writeSettings("windows.xml", "<VORNAPPDATA\r\n NL=\"one\r\ntwo\"\r\n/>\r\n");
    // The value goes from "one\r\ntwo" to "one\rtwo". An ordinary XML parser would turn the line
    // break in an attribute into a space, so this result depends on the text being stripped before
    // it is read.
    runValue("app.vornLogicPlugin.loadPreferences('" + windows.string() + "')");
    EXPECT_EQ(preference("NL"), u"one\rtwo");

    // Another letter case is a path; a file that is not the settings element changes nothing.
    const fs::path other = writeSettings("other.xml", "<VORNDOCDATA NL=\"not settings\"/>");
    const fs::path empty = writeSettings("empty.xml", "");
    for (const std::string& path : {std::string("local_home_config"), other.string(), empty.string(),
                                    (home / "missing.xml").string()})
        EXPECT_EQ(errorCode("app.vornLogicPlugin.loadPreferences('" + path + "')"), ScriptCodes::kExtractError) << path;
    // The value from windows.xml is still there after four failed loads: a name in the wrong case,
    // a foreign element, an empty file and a missing one. A call without an argument gets a
    // different error code from a file that cannot be used.
    EXPECT_EQ(preference("NL"), u"one\rtwo");
    EXPECT_EQ(errorCode("app.vornLogicPlugin.loadPreferences()"), ScriptCodes::kParameterError);
}

TEST_F(ApplicationScript, LoadPreferencesWithAnotherDataFolderEmptiesItsTemporaryFolders) {
    const fs::path moved = home / "moved";
    dtpVORNAppDataHolder next;
    // Builds the path of the temporary folder under the new data folder without making these
    // settings current, so a file can be left there before the move.
    next.PF = dtpVORNStringUtils::fromUTF8(moved.string() + "/");
    const fs::path stale = dtpVORNStringUtils::toUTF8(next.getWorkingFolder(dtpVORNAppDataHolder::kTmpFolder)) + "stale.txt";
    std::ofstream(stale) << "left over";
    const fs::path settings = writeSettings("moved.xml", "<VORNAPPDATA PF=\"" + moved.string() + "/\"/>");
    // The same folder again empties nothing; a move does.
    const fs::path same = writeSettings("same.xml", "<VORNAPPDATA PF=\"" + moved.string() + "/./\" NL=\"x\"/>");
    runValue("app.vornLogicPlugin.loadPreferences('" + settings.string() + "')");
    EXPECT_FALSE(fs::exists(stale));
    // The file is written again because the first load removed it. The folder itself must have
    // survived the emptying, or this write would fail and the later check with it.
    std::ofstream(stale) << "left over";
    runValue("app.vornLogicPlugin.loadPreferences('" + same.string() + "')");
    EXPECT_TRUE(fs::exists(stale));
    EXPECT_EQ(preference("NL"), u"x");
}

TEST_F(ApplicationScript, GlobalXMLActionsAnswerTheirReply) {
    // A request that no action handles still returns normally, with a text as its reply. Only an
    // argument of the wrong type, here a number, raises a script error.
    EXPECT_EQ(runValue("app.vornLogicPlugin.xmlAction('<noSuchAction/>')"), u"Action not mapped");
    EXPECT_EQ(runValue("app.vornLogicPlugin.xmlAction('<clearPackageDirectory/>')"), u"OK");
    EXPECT_EQ(errorCode("app.vornLogicPlugin.xmlAction(7)"), ScriptCodes::kParameterError);
}

TEST_F(ApplicationScript, AnUnknownDocumentOptionOpensNothingBetweenTheTwoMessages) {
    EXPECT_EQ(errorCode("app.vornLogicPlugin.openDocumentFromVornDb('ctx-en', 'ws-main', 'TPL-product', "
                        "'DTPDocument', 5)"),
              ScriptCodes::kOperationFailed);
    std::vector<std::u16string> shown;
    for (const AlertRecord& alert : app.Alerts().Records()) shown.push_back(alert.message);
    // Comparing the whole list checks the order and that no other alert came between. The closing
    // message appears even though the call fails, and the reason is found only in the log's last
    // error.
    EXPECT_EQ(shown, (std::vector<std::u16string>{u"Enter open db doc", u"Done open db doc"}));
    EXPECT_EQ(dtpLog::getInstance().getLastErrorText(), u"invalid docOption 5\n");
    EXPECT_TRUE(app.Documents().empty());
}

}  // namespace
