// The plug-in's host utilities, its error string service, string conversions, page-item identity
// and the back end of the user messages.
#include "LogicTestSupport.h"
#include "ScopedInstall.h"

#include "BinaryStream.h"
#include "CAlert.h"
#include "CPMUnknown.h"
#include "CScriptProvider.h"
#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "IinVORNLogicAppPersistData.h"
#include "IinVORNLogicDocPersistData.h"
#include "IDialogMgr.h"
#include "IScriptRequestData.h"
#include "IinVORNUIServices.h"
#include "dtpLog.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNAssetUtils.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "inVORNPageItemIdentity.h"
#include "inVORNStringConversions.h"
#include "inVORNUserMessageHandler.h"
#include "inVORNUtils.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

// Makes the missing parent folders first, since an output stream creates a file but no directories
// and would fail without a word. The file then holds one byte; one that already exists is
// overwritten.
void touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

// The user-interface plug-in's services, as far as questions use them.
class FakeUIServices : public CPMUnknown<IinVORNUIServices> {
public:
    explicit FakeUIServices(Boss* boss) : CPMUnknown<IinVORNUIServices>(boss) {}
    // Records what was asked, then answers with the button in pressed. When pressed is 0, it
    // answers with the value setAlertResult stored last. With a stored result of 2, pressed 0
    // gives 2 and pressed 1 gives 1.
    int32_t showAlert(const char* key, const char*, const char*, const char*, const UIDRef& item) override {
        shownKey = key;
        shownItem = item;
        return pressed ? pressed : result;
    }
    void selectPageItem(const UIDRef& item) override { selected = item; }
    const char* getAlertText(int32_t) const override { return nullptr; }
    void setAlertResult(int32_t value) override { result = value; }
    void diagnosticInfo(const dtpDiagnosticInfo&, int32_t) override {}
    void diagnosticMessage(const std::u16string&) override {}
    // Belongs to the single instance, unlike the static fields after it. Those let a test set the
    // answer and read what was shown without getting hold of the object created through the
    // registry.
    int32_t result = 0;
    // 0 stands for no button pressed. Being static, the value carries over from one test to the
    // next, so a test that depends on it sets it before asking.
    static inline int32_t pressed = 0;
    static inline std::string shownKey;
    static inline UIDRef shownItem;
    static inline UIDRef selected;
};
constexpr ImplementationID kFakeUIServicesImpl{0xa7b0b};
CREATE_PMINTERFACE(FakeUIServices, kFakeUIServicesImpl);

// A script method of the application that asks the plug-ins' question.
class QuestionScriptProvider : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;
    // Asks with default 2 and passes the answer back to the script as return data. A script
    // calling the method thus sees which button the question came back with, and can show that no
    // user was asked.
    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) override {
        ScriptData answer;
        answer.SetReal(DTP_USER_QUESTION("0xa7a00kVORNLogicFailedKey", "OK", "Cancel", "", nullptr, 2, true));
        return data->AppendReturnData(script, method, answer);
    }
};
constexpr ImplementationID kQuestionScriptProviderImpl{0x99e00};
constexpr ClassID kQuestionScriptProviderBoss{0x99e00};
CREATE_PMINTERFACE(QuestionScriptProvider, kQuestionScriptProviderImpl);

class LogicUtils : public LogicHost {
protected:
    // Hands the fixture's own handler to the installer, so the questions, confirms and alerts of
    // the tests below go through it.
    ScopedSetting<dtpUserMessageHandler*> installedHandler{dtpUserMessageHandler::install, &handler};
    // Puts the fake behind the utilities boss. Tests that want the user-interface plug-in call
    // this first; a test that leaves it out runs as if that plug-in were not installed.
    void addUIPlugIn() {
        // Static, so the table outlives the call that passes it to the registry.
        static const PlugInResources resources{{}, {{kUtilsBoss, {{IID_IINVORNUISERVICES, kFakeUIServicesImpl}}}}, {}, {}};
        app.Registry().AddResources(resources);
    }
    fs::path data() const { return dataFolder(); }
    inVORNUserMessageHandler handler;
};

TEST_F(LogicUtils, CleanUpEmptiesTheTemporaryFoldersButKeepsTheirTreeAndRendererTmp) {
    // The plug-ins' own folders, made as the plug-ins make them.
    inVORNUtils::getVORNAppDataHolder().getWorkingFolder(dtpVORNAppDataHolder::kPackageFolder);
    // One file directly in tmp, one in each of two known folders, one in the exempt folder and one
    // nested two levels down, so the clean-up has to descend.
    for (const char* file : {"tmp/a", "tmp/folio/b", "tmp/package/c", "tmp/rendererTmp/keep", "tmp/x/y/z"})
        touch(data() / file);
    touch(data() / "tmp/readonly");
    fs::permissions(data() / "tmp/readonly", fs::perms::owner_read);  // a locked file is unlocked and deleted
    inVORNUtils::cleanPluginFolders();
    for (const char* gone : {"tmp/a", "tmp/folio/b", "tmp/package/c", "tmp/x/y/z", "tmp/readonly"})
        EXPECT_FALSE(fs::exists(data() / gone)) << gone;
    // Folders survive even when their last file is gone: tmp/x/y stays although z was deleted. In
    // rendererTmp the file itself stays too.
    for (const char* kept : {"tmp/folio", "tmp/package", "tmp/x/y", "tmp/rendererTmp/keep"})
        EXPECT_TRUE(fs::exists(data() / kept)) << kept;
}

TEST_F(LogicUtils, ADataFolderWhoseTemporaryFolderThePlugInsDidNotMakeKeepsItsFiles) {
    // The data folder moved to a folder that already held somebody's "tmp".
    touch(home / "chosen/tmp/mine");
    // The folder and its file exist before the setting points there. The order matters: the test
    // needs a tmp that was there before the plug-ins used it.
    dtpVORNAppDataHolder settings = inVORNUtils::getVORNAppDataHolder();
    settings.PF = dtpVORNStringUtils::fromUTF8((home / "chosen").string());
    inVORNUtils::setVORNAppDataHolder(settings);
    inVORNUtils::cleanPluginFolders();
    EXPECT_TRUE(fs::exists(home / "chosen/tmp/mine"));
    // The package folder below it is the plug-ins' own: made and marked, it is emptied.
    touch(home / "chosen/tmp/package/made");
    // The touch above writes no marker, so one of the earlier plug-in calls made this folder and
    // marked it. That marker separates package, which may be emptied, from the tmp around it,
    // whose file must survive both clean-ups.
    EXPECT_TRUE(fs::exists(home / "chosen/tmp/package/.vorn-made"));
    inVORNUtils::cleanPluginFolders();
    EXPECT_FALSE(fs::exists(home / "chosen/tmp/package/made"));
    EXPECT_TRUE(fs::exists(home / "chosen/tmp/mine"));
}

TEST_F(LogicUtils, DeletingFilesIsRefusedOutsideTheDataFolder) {
    touch(home / "elsewhere/file");
    inVORNUtils::deleteFilesInDirectory(dtpVORNStringUtils::fromUTF8((home / "elsewhere").string()));
    // This path begins with the data folder's own path but climbs out of it through "..", so
    // comparing the beginnings of the two strings would not be enough to refuse it.
    inVORNUtils::deleteFilesInDirectory(dtpVORNStringUtils::fromUTF8((data() / "../../elsewhere").string()));
    EXPECT_TRUE(fs::exists(home / "elsewhere/file"));
}

TEST_F(LogicUtils, LogFilesAreThoseWithTheExtensionLogOrTxt) {
    // The near misses each test one rule: c.LOG the case, d.logx and e.tx the whole extension, log
    // a name without one, and f.txt.bak that only the last extension counts.
    for (const char* file : {"a.log", "b.txt", "c.LOG", "d.logx", "e.tx", "log", "f.txt.bak"}) touch(home / "logs" / file);
    // The entry already in the list has to survive: the function appends to what the caller passes
    // and does not clear it.
    std::vector<std::u16string> names{u"before"};
    inVORNUtils::getLogFilesInDirectory(dtpVORNStringUtils::fromUTF8((home / "logs").string()), names);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"before", u"a.log", u"b.txt"}));
    EXPECT_TRUE(inVORNUtils::directoryExists(dtpVORNStringUtils::fromUTF8((home / "logs").string())));
    // An existing path is not enough; a plain file is not a directory.
    EXPECT_FALSE(inVORNUtils::directoryExists(dtpVORNStringUtils::fromUTF8((home / "logs/a.log").string())));
}

TEST_F(LogicUtils, NarrowingAnswersZeroForValuesThatDoNotFit) {
    EXPECT_EQ(inVORNUtils::asInt(2147483647u), 2147483647);
    // 2147483647 is the largest 32-bit signed value, so one more no longer fits and gives 0
    // instead of wrapping to a negative number. A caller cannot tell this 0 from a real zero.
    EXPECT_EQ(inVORNUtils::asInt(2147483648u), 0);
    EXPECT_EQ(inVORNUtils::asInt32(2147483647u), 2147483647);
    EXPECT_EQ(inVORNUtils::asInt32(uint64_t{1} << 40), 0);
    EXPECT_EQ(inVORNUtils::asInt64(uint64_t{1} << 40), int64_t{1} << 40);
    // 2^63 is one above the largest signed 64-bit value, so the same rule applies here.
    EXPECT_EQ(inVORNUtils::asInt64(uint64_t{1} << 63), 0);
}

TEST_F(LogicUtils, SettingsFallBackToADefaultRecordWithoutTheWorkspaceInterface) {
    dtpVORNAppDataHolder settings;
    settings.fromString(u"<VORNAPPDATA UN=\"editor\"/>");
    inVORNUtils::setVORNAppDataHolder(settings);
    // The record is read back before the interface is removed; otherwise the default found
    // afterwards could also mean that nothing had ever been stored.
    EXPECT_TRUE(inVORNUtils::getVORNAppDataHolder() == settings);
    app.Registry().RemoveInterface(kWorkspaceBoss, IID_IINVORNLOGICAPPPERSISTDATA);
    EXPECT_TRUE(inVORNUtils::getVORNAppDataHolder() == dtpVORNAppDataHolder());
    inVORNUtils::setVORNAppDataHolder(settings);  // the command finds no target: nothing happens
    // The command without a target must not leave an error code behind, as that would be taken for
    // a failure of whatever runs next.
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);

    IDataBase* db = DocumentModel::NewDocument();
    // Three ways to the same default record: no document at all, a new document with nothing
    // stored, and, after the removal below, a document boss that lacks the interface.
    EXPECT_TRUE(inVORNUtils::getVORNDocDataHolder(UIDRef()) == dtpVORNDocDataHolder());
    EXPECT_TRUE(inVORNUtils::getVORNDocDataHolder(UIDRef(db, db->GetRootUID())) == dtpVORNDocDataHolder());
    app.Registry().RemoveInterface(kDocBoss, IID_IINVORNLOGICDOCPERSISTDATA);
    EXPECT_TRUE(inVORNUtils::getVORNDocDataHolder(UIDRef(db, db->GetRootUID())) == dtpVORNDocDataHolder());
}

TEST_F(LogicUtils, TheServerEditionSavesDocumentsToTheTemporaryFolder) {
    EXPECT_FALSE(inVORNUtils::hasSessionService());
    EXPECT_EQ(inVORNUtils::getDefaultDocumentFolder(), dtpVORNStringUtils::fromUTF8((home / "Documents").string()) + u"/");
    EXPECT_TRUE(fs::is_directory(home / "Documents"));
    // The same query now gives the tmp folder below the data folder, so the edition is looked up
    // on each call and not remembered from the first.
    app.SetServerEdition(true);
    EXPECT_TRUE(inVORNUtils::hasSessionService());
    EXPECT_EQ(inVORNUtils::getDefaultDocumentFolder(), dtpVORNStringUtils::fromUTF8((data() / "tmp").string()) + u"/");
}

// The documents folder: the run's setting, else the desktop's documents folder, else ~/Documents.
TEST_F(LogicUtils, TheDocumentsFolderIsTheOneTheUserNames) {
    // Clears what the machine running the tests may have set. Without XDG_CONFIG_HOME the
    // configuration is looked for in ~/.config, which is where the file below is written.
    unsetenv("XDG_DOCUMENTS_DIR");
    unsetenv("XDG_CONFIG_HOME");
    const auto folder = [](const fs::path& path) { return dtpVORNStringUtils::fromUTF8(path.string()) + u"/"; };
    const fs::path dirs = home / ".config" / "user-dirs.dirs";
    fs::create_directories(dirs.parent_path());
    // The comment and the desktop entry come first, so the reader has to skip lines that do not
    // concern it, and $HOME has to be expanded.
    std::ofstream(dirs) << "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n";
    EXPECT_EQ(inVORNUtils::getDefaultDocumentFolder(), folder(home / "Dokumente"));
    // From here each step adds a stronger source while the weaker ones stay in place: the
    // environment variable beats the file, and the plug-in's own variable then beats both.
    setenv("XDG_DOCUMENTS_DIR", (home / "xdg").c_str(), 1);
    EXPECT_EQ(inVORNUtils::getDefaultDocumentFolder(), folder(home / "xdg"));
    setenv(dtpVORNAssetUtils::kDocumentsFolderVariable, (home / "chosen" / "docs").c_str(), 1);
    EXPECT_EQ(inVORNUtils::getDefaultDocumentFolder(), folder(home / "chosen" / "docs"));
    // The test never makes this folder, so the query itself creates it, including the missing
    // parent.
    EXPECT_TRUE(fs::is_directory(home / "chosen" / "docs"));
    app.SetServerEdition(true);  // the named folder counts for the server edition too
    EXPECT_EQ(inVORNUtils::getDefaultDocumentFolder(), folder(home / "chosen" / "docs"));
    // With both variables gone the file decides again. The environment belongs to the whole
    // process, so values left set would also reach later tests.
    unsetenv(dtpVORNAssetUtils::kDocumentsFolderVariable);
    unsetenv("XDG_DOCUMENTS_DIR");
    // "$HOME/" alone names no documents folder.
    std::ofstream(dirs) << "XDG_DOCUMENTS_DIR=\"$HOME/\"\n";
    // Back to the desktop edition, because the server edition without a named folder would answer
    // with the temporary folder and the file's entry would not be tested.
    app.SetServerEdition(false);
    EXPECT_EQ(inVORNUtils::getDefaultDocumentFolder(), folder(home / "Documents"));
}

TEST_F(LogicUtils, FailedScheduledCommandsAreShownAndTheErrorCodeCleared) {
    IDataBase* db = DocumentModel::NewDocument();
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kinVORNSetDocDataCmdBoss));
    cmd->SetItemList(UIDList(UIDRef(db, db->GetRootUID())));
    // Makes the host fail this command by its class, so an otherwise valid command reports an
    // error when the queue is flushed.
    app.Commands().SetFailing(kinVORNSetDocDataCmdBoss, true);
    CmdUtils::ScheduleCommand(cmd.get());
    inVORNUtils::flushScheduledCommands();
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
    ASSERT_EQ(app.Alerts().Records().size(), 1u);
    EXPECT_EQ(app.Alerts().Records()[0].kind, AlertRecord::kError);
    EXPECT_EQ(app.Alerts().Records()[0].message, u"Process Scheduled Commands failed (1 : Error 1)\n");
    app.Commands().SetFailing(kinVORNSetDocDataCmdBoss, false);
    // The same command, now allowed to succeed, adds no second alert. The count stays at 1, which
    // shows that the earlier failure does not linger in the queue or in the error code.
    CmdUtils::ScheduleCommand(cmd.get());
    inVORNUtils::flushScheduledCommands();
    EXPECT_EQ(app.Alerts().Records().size(), 1u);
}

TEST_F(LogicUtils, TheErrorStringCarriesTheLastLoggedError) {
    // An error an earlier test logged would be the last one: the log starts afresh.
    dtpLog::getInstance().reset();
    dtpLog::getInstance().configure();
    // With nothing logged yet, the text stands alone, without empty parentheses.
    EXPECT_EQ(ErrorUtils::PMGetErrorString(kVORNLogicFailedError).GetPlatformString(), "The VORN operation failed");
    DTP_LOG(dtpLog::kError, "the server did not answer");
    const std::string expected = "The VORN operation failed (the server did not answer)";
    EXPECT_EQ(ErrorUtils::PMGetErrorString(kVORNLogicFailedError).GetPlatformString(), expected);
    // Reading it does not clear it.
    EXPECT_EQ(ErrorUtils::PMGetErrorString(kVORNLogicFailedError).GetPlatformString(), expected);
    // The text has to be the same when it is reached through the global error code instead of
    // being asked for by number.
    ErrorUtils::PMSetGlobalErrorCode(kVORNLogicFailedError);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorString().GetPlatformString(), expected);
}

TEST_F(LogicUtils, AQuestionWithoutTheUserInterfacePlugInAnswersItsDefaultAndIsRecorded) {
    // The 2 near the end is the default answer. With nobody to ask, it comes back as if chosen,
    // and the alert record holds the translated text, not the key.
    int32_t answer = DTP_USER_QUESTION("0xa7a00kVORNLogicFailedKey", "OK", "Cancel", "", nullptr, 2, true);
    EXPECT_EQ(answer, 2);
    ASSERT_EQ(app.Alerts().Records().size(), 1u);
    EXPECT_EQ(app.Alerts().Records()[0].kind, AlertRecord::kError);
    EXPECT_EQ(app.Alerts().Records()[0].message, u"The VORN operation failed");
}

TEST_F(LogicUtils, AQuestionGoesToTheUserInterfacePlugInUnlessADialogIsOpen) {
    addUIPlugIn();
    FakeUIServices::pressed = 0;
    EXPECT_EQ(DTP_USER_QUESTION("0xa7a00kVORNLogicFailedKey", "OK", "Cancel", "", nullptr, 2, true), 2);
    EXPECT_EQ(FakeUIServices::shownKey, "0xa7a00kVORNLogicFailedKey");
    EXPECT_EQ(FakeUIServices::shownItem, UIDRef());
    FakeUIServices::pressed = 1;  // the user presses the first button
    EXPECT_EQ(DTP_USER_QUESTION("0xa7a00kVORNLogicFailedKey", "OK", "Cancel", "", nullptr, 2, true), 1);
    EXPECT_TRUE(app.Alerts().Records().empty());

    // Only the host's window list says that a dialog is open. The fake would still answer 1, so
    // the 2 below proves that it was not asked.
    app.Windows().push_back(IWindowListUtils::kModalDialog);
    EXPECT_EQ(DTP_USER_QUESTION("0xa7a00kVORNLogicFailedKey", "OK", "Cancel", "", nullptr, 2, true), 2);
    EXPECT_EQ(app.Alerts().Records().size(), 1u);
}

TEST_F(LogicUtils, AQuestionDuringAScriptRunAnswersItsDefaultAndIsRecorded) {
    addUIPlugIn();
    FakeUIServices::pressed = 1;  // a user would press the first button
    // Emptied because the key is static and may still hold one from an earlier test; it must still
    // be empty after the run.
    FakeUIServices::shownKey.clear();
    static const PlugInResources resources{
        {{kQuestionScriptProviderBoss, {{IID_ISCRIPTPROVIDER, kQuestionScriptProviderImpl}}}}, {}, {}, {}, {},
        {{kApplicationScriptClass, ScriptIDOf("tsAk"), ScriptElement::kMethod, "askUser", {}, ScriptType::kInt32,
          kQuestionScriptProviderBoss}}};
    // Both registrations are needed: the registry learns the provider boss, and the scripting side
    // learns the askUser method that leads to it.
    app.Registry().AddResources(resources);
    app.Scripting().AddTable(resources.scripting);
    fs::path job = dataFolder() / "question.jsx";
    fs::create_directories(job.parent_path());
    std::ofstream(job) << "app.askUser()";
    ScriptResult result = app.Scripting().RunFile(job.string(), RunScriptParams());
    ASSERT_TRUE(result.succeeded) << result.error;
    // The default 2 and not the prepared 1: during a script run nobody is asked, and the script
    // goes on with the default.
    EXPECT_EQ(result.value, u"2");
    EXPECT_EQ(FakeUIServices::shownKey, "");
    ASSERT_EQ(app.Alerts().Records().size(), 1u);
    EXPECT_EQ(app.Alerts().Records()[0].message, u"The VORN operation failed");
}

TEST_F(LogicUtils, ConfirmsAndAlertsWithDetail) {
    // Serves the first confirm only. Answer 2 is the Cancel button and gives false; the two
    // confirms after it find nothing queued and give true.
    app.Alerts().QueueAnswer(2);
    EXPECT_FALSE(DTP_USER_CONFIRM("0xa7a00kVORNLogicFailedKey"));
    EXPECT_TRUE(DTP_USER_CONFIRM_WITH_DETAIL("0xa7a00kVORNLogicFailedKey", u""));
    EXPECT_TRUE(DTP_USER_CONFIRM_WITH_DETAIL("0xa7a00kVORNLogicFailedKey", u"details"));
    DTP_USER_ALERT_WITH_DETAIL("0xa7a00kVORNLogicFailedKey", u"why", 1);
    const auto& records = app.Alerts().Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].kind, AlertRecord::kModal);
    EXPECT_EQ(records[0].buttons, (std::vector<std::u16string>{u"OK", u"Cancel"}));
    EXPECT_EQ(records[1].message, u"The VORN operation failed");  // no line break for an empty detail
    EXPECT_EQ(records[2].message, u"The VORN operation failed\ndetails");
    EXPECT_EQ(records[3].kind, AlertRecord::kWarning);
    EXPECT_EQ(records[3].message, u"The VORN operation failed\nwhy");
}

TEST_F(LogicUtils, StringConversions) {
    EXPECT_EQ(toWString(PMString(), true), u"");
    EXPECT_EQ(toWString(PMString("0xa7a00kVORNLogicFailedKey"), true), u"The VORN operation failed");
    EXPECT_EQ(toWString(PMString("0xa7a00kVORNLogicFailedKey"), false), u"0xa7a00kVORNLogicFailedKey");
    EXPECT_EQ(toBase64UTF8(PMString("abc")), "YWJj");
    // The two bytes are one accented letter in UTF-8. Two bytes encode to three characters and one
    // padding sign, so the text was turned into UTF-8 before encoding.
    EXPECT_EQ(toBase64UTF8(PMString("\xc3\xa9")), "w6k=");
    PMString shown = toPMString(u"0xa7a00kVORNLogicFailedKey");
    // Text from outside that happens to look like a string key must be shown as it is, so the
    // conversion marks it as not translatable.
    EXPECT_FALSE(shown.IsTranslatable());
    EXPECT_EQ(shown.Translated().GetText(), u"0xa7a00kVORNLogicFailedKey");
    EXPECT_TRUE(toPMString(u"").IsEmpty());
    EXPECT_EQ(narrowToPMString("\xc3\xa9t\xc3\xa9").GetText(), u"\u00e9t\u00e9");
    // This character lies beyond the 16-bit range and takes two UTF-16 units, so a conversion that
    // treated each unit as a character would break it.
    EXPECT_EQ(wideStringToWString(makeWideString(u"a\U0001F600")), u"a\U0001F600");

    for (const std::u16string& text : {std::u16string(), std::u16string(u"<VORNPAGEDATA A=\"x\"/>")}) {
        Bytes bytes;
        BinaryStream out(bytes);
        std::u16string written = text;
        readWriteWideString(&out, written);
        // Starts with other content, so that reading the empty string has to clear it; a reader
        // that skipped zero lengths would leave "replaced" standing.
        std::u16string read = u"replaced";
        BinaryStream in(bytes, nullptr);
        // The same function reads and writes, the stream deciding the direction, so the two sides
        // cannot drift apart in format.
        readWriteWideString(&in, read);
        EXPECT_EQ(read, text);
    }
}

TEST_F(LogicUtils, PageItemIdentity) {
    IDataBase* db = DocumentModel::NewDocument();
    UID item = DocumentModel::CreatePageItem(db, firstSpread(db), {0, 0, 1, 1});
    dtpPageItemIDData id = makePageItemIDData(UIDRef(db, item));
    dtpPageItemIDData same = makePageItemIDData(UIDRef(db, item));
    EXPECT_TRUE(id == same);
    // Equal identities must not sort before each other in either direction, or ordered containers
    // would hold the same item twice.
    EXPECT_FALSE(id < same || same < id);
    EXPECT_EQ(id.getUIDString(), dtpVORNStringUtils::fromUTF8(std::to_string(item)));
    EXPECT_EQ(toUIDRef(id), UIDRef(db, item));
    EXPECT_TRUE(isValidPageItem(id));
    dtpPageItemIDData none = makePageItemIDData(UIDRef());
    EXPECT_TRUE(none.isNone());
    EXPECT_EQ(toUIDRef(none), UIDRef());
    EXPECT_FALSE(isValidPageItem(none));
    DocumentModel::DeletePageItem(db, item);
    // The identity still holds its number after the item is deleted; validity is looked up in the
    // document, so it must be checked again before use.
    EXPECT_FALSE(isValidPageItem(id));

    // An identity kept after its document closed is invalid, also when another document opens.
    UID kept = DocumentModel::CreatePageItem(db, firstSpread(db), {0, 0, 1, 1});
    dtpPageItemIDData closed = makePageItemIDData(UIDRef(db, kept));
    DocumentModel::Close(db);
    IDataBase* other = DocumentModel::NewDocument();
    DocumentModel::CreatePageItem(other, firstSpread(other), {0, 0, 1, 1});
    EXPECT_FALSE(isValidPageItem(closed));
    // The closed document's database must not be handed out, since the pointer would lead to
    // something that no longer exists.
    EXPECT_EQ(toUIDRef(closed).GetDataBase(), nullptr);
    // UIDs are unique only within one document. The same number in another document is a different
    // item, so the comparison has to include the document.
    EXPECT_FALSE(closed == makePageItemIDData(UIDRef(other, kept)));
}

// A host dialog opened modally: the user-interface plug-in cannot ask, so the question becomes a
// host alert and takes its default; once the dialog closed the plug-in asks again.
TEST_F(LogicUtils, AQuestionUnderAnOpenModalDialogBecomesAHostAlert) {
    addUIPlugIn();
    constexpr PluginID kDialogOwner{0x99900};
    static const std::vector<ViewResource> views{{1, {.kind = WidgetKind::kPanel, .id = WidgetID(0x99901)}}};
    app.UI().AddViews(kDialogOwner, views);
    InterfacePtr<IDialogMgr> dialogs(app.ApplicationBoss(), IID_IDIALOGMGR);
    // The last number names the view added above. The owner and this number must match that
    // registration for the dialog to be found.
    IDialog* dialog = dialogs->CreateNewDialog({0, kDialogOwner, kViewRsrcType, 1}, IDialog::kMovableModal);
    ASSERT_NE(dialog, nullptr);
    dialog->Open();
    FakeUIServices::pressed = 1;
    EXPECT_EQ(DTP_USER_QUESTION("0xa7a00kVORNLogicFailedKey", "OK", "Cancel", "", nullptr, 2, true), 2);
    EXPECT_EQ(app.Alerts().Records().size(), 1u);
    dialog->Close(false);
    EXPECT_EQ(DTP_USER_QUESTION("0xa7a00kVORNLogicFailedKey", "OK", "Cancel", "", nullptr, 2, true), 1);
    // Still one record: the second question reached the fake, which answered 1, and left no host
    // alert.
    EXPECT_EQ(app.Alerts().Records().size(), 1u);
    // Resets the static answer so that it does not reach tests that run afterwards.
    FakeUIServices::pressed = 0;
}

}  // namespace
