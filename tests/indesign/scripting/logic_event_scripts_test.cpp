// The user's event-handler scripts on the stand-in: which files of which folder run for which
// event, the run switches and filters, failing and runaway handlers, nested events, and the event
// object scripts reach (app.vornLogicEvent) with its values, page items, associate and destroy.
#include "EventScriptSupport.h"
#include "ScopedInstall.h"
#include "FilteredTableMount.h"
#include "FileContent.h"
#include "LogicTestSupport.h"

#include "IHierarchy.h"
#include "IScript.h"
#include "IScriptProvider.h"
#include "IScriptRequestData.h"
#include "ScriptManager.h"
#include "TextFrames.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPlaceData.h"
#include "dtpProcessFolderChange.h"
#include "dtpTemplateItem.h"
#include "dtpVORNStringUtils.h"
#include "inVORNLogicScriptEventProvider.h"
#include "inVORNLogicScriptUtils.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageFactory.h"
#include "logicEventObserver.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <map>

namespace {

namespace fs = std::filesystem;
using ScriptUtils = inVORNLogicScriptUtils;

// What the scripts tell the test: every value set under "seen" is kept in order, and a value set
// under "raise" is handed to the test's reaction (which may raise further events).
class SeenValues : public dtpVORNLogicEvent::ValueHandler {
public:
    // The handler registers itself with the one shared event object, so it must take itself off
    // again in the destructor; otherwise the next test's events would call a dead object.
    SeenValues() { dtpVORNLogicEvent::getInstance().addValueHandler(this); }
    ~SeenValues() override { dtpVORNLogicEvent::getInstance().removeValueHandler(this); }
    // False leaves each read to the event object, so scripts get the event's real values.
    std::pair<bool, std::u16string> getValue(const std::u16string&) override { return {false, {}}; }
    // Names other than the two used by the tests are passed on as not handled, so that a script's
    // "mountX" or "handler" still reaches the event itself.
    SetResult setValue(const std::u16string& name, const std::u16string& value) override {
        if (name == u"seen") {
            seen.push_back(dtpVORNStringUtils::toUTF8(value));
            return kHandled;
        }
        if (name == u"raise" && onRaise) {
            // This runs while the script is still inside its setValue call, so an event raised
            // here is nested in the one being handled.
            onRaise(value);
            return kHandled;
        }
        return kNotHandled;
    }
    std::vector<std::string> seen;
    std::function<void(const std::u16string&)> onRaise;
};

// A script that reports the name of every event it runs for.
constexpr const char* kReportEvent = "var ev = app.vornLogicEvent; ev.setValue('seen', ev.getValue('event'));\n";

// The fixture's members are destroyed in reverse order, so the value handler is taken off before
// the installed scripts go. Scripts written before a test's first event are found without further
// ado; once the folder has been scanned, a new or changed file needs rescan().
class EventScripts : public LogicHost {
protected:
    // The log of the test's own data folder, where a category without a rule logs its warnings.
    void SetUp() override {
        // The log is a single shared object: it is reset first, then configured for this test's
        // data folder, and only then monitored.
        dtpLog::getInstance().reset();
        dtpLog::getInstance().configure();
        dtpLog::getInstance().startMonitoring();
    }
    void TearDown() override {
        dtpLog::getInstance().stopMonitoring(true);
        dtpLog::getInstance().reset();
    }

    fs::path dataScripts() const { return dataFolder() / "scripts"; }
    fs::path hostScripts() const { return home / "host-scripts"; }
    fs::path hostHandlers() const { return hostScripts() / "VORNEventHandlers"; }
    // Without a folder the script goes into the data folder's scripts, which come into being only
    // with the first script written there.
    void script(const std::string& name, const std::string& text, const fs::path& folder = {}) {
        writeHandlerScript(folder.empty() ? dataScripts() : folder, name, text);
    }
    static void custom(const std::u16string& name) { dtpVORNLogicEvent::getInstance().customEvent(nullptr, name); }
    // The data folder or the log options changed: the handler folder is scanned again.
    static void rescan() { dtpProcessFolderChange::instance().notify(); }
    // The warnings and errors logged since the test began.
    static std::string logged() {
        // The entries are read without being cleared, so a test can search the same log several
        // times.
        std::string text = dtpVORNStringUtils::toUTF8(dtpLog::getInstance().getMonitoredEntries(false));
        // Apostrophes come back escaped as "&apos;", six characters, and are turned back so that
        // tests can search for text such as "d.jsxbin' is not run".
        for (size_t at = 0; (at = text.find("&apos;", at)) != std::string::npos;) text.replace(at, 6, "'");
        return text;
    }

    InstalledEventScripts scripts;
    SeenValues values;
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
};

TEST_F(EventScripts, TheDefaultHandlerRunsForEveryEventButTheBusyOnesUntilItClearsThem) {
    // The event name is reported before the filter is changed, so "clear" itself shows up in the
    // list.
    script("defaultHandler.jsx", std::string(kReportEvent) +
                                     "if (ev.getValue('event') == 'clear') ev.setValue('clearEventFilter', 'notifyItemPickup');\n");
    dtpPageItem item;
    bool pickup = false;
    custom(u"first");
    // These three calls are held back by the default filter and leave no entry.
    events.notifyItemPickup(nullptr, item, pickup);
    events.afterSetRowData(item, 3);
    FilteredTableMount mount{dtpTable()};
    events.performTableMountPlugin(item, mount);
    custom(u"clear");
    // Only notifyItemPickup was released, so this call is reported; the same call after the rescan
    // is not, which is why the name appears once in the expected list.
    events.notifyItemPickup(nullptr, item, pickup);
    rescan();  // the filter is the default again
    events.notifyItemPickup(nullptr, item, pickup);
    custom(u"last");
    EXPECT_EQ(values.seen, (std::vector<std::string>{"first", "clear", "notifyItemPickup", "last"}));
}

TEST_F(EventScripts, HandlerNamesAreExactFileNamesOfTheFolderAndAreReadAgainAfterEachScript) {
    script("a.jsx", "app.vornLogicEvent.setValue('seen', 'a');\n");
    script("b.jsx", "app.vornLogicEvent.setValue('seen', 'b');\n"
                    "app.vornLogicEvent.setValue('handler', 'c.jsx');\n");  // the list is now [c.jsx]
    script("c.jsx", "app.vornLogicEvent.setValue('seen', 'c');\n");
    script("d.jsxbin", "app.vornLogicEvent.setValue('seen', 'd');\n");
    script("defaultHandler.jsx", "app.vornLogicEvent.setValue('seen', 'default');\n");
    // Of these only a.jsx and b.jsx run: "a" lacks the extension, the third is a path and not a
    // file name, the compiled script is refused with a warning, and missing.jsx does not exist.
    // b.jsx, at index 5, replaces the list by one of a single entry, so the walk ends there and
    // neither the second a.jsx nor c.jsx runs for this event.
    events.setHandlers({u"a.jsx", u"a", u"../scripts/a.jsx", u"d.jsxbin", u"missing.jsx", u"b.jsx", u"a.jsx"});
    custom(u"one");
    EXPECT_EQ(values.seen, (std::vector<std::string>{"a", "b"})) << "b's change ends the list after its place";
    values.seen.clear();
    // The list set by the script outlasts its event, so the next one starts with c.jsx.
    custom(u"two");
    EXPECT_EQ(values.seen, (std::vector<std::string>{"c"}));
    EXPECT_NE(logged().find("d.jsxbin' is not run"), std::string::npos) << logged();
    // An empty list brings the default handler back.
    events.setHandlers({});
    values.seen.clear();
    custom(u"three");
    EXPECT_EQ(values.seen, (std::vector<std::string>{"default"}));
}

TEST_F(EventScripts, ADefaultHandlerOnlyCompiledIsNoDefaultHandler) {
    const fs::path log = dataFolder() / "logs" / "events.log";
    // The stream is a temporary and closes at the end of the statement, so the options are
    // completely on disk before configure() reads them.
    std::ofstream(dataFolder() / "inVORNLogOptions.xml")
        << "<dtpLogOptions>\n\t<dtpLogFile file=\"" << log.string() << "\" targetName=\"dtpLog\" maxsize=\"10M\" />\n"
        << "\t<dtpLogRule category=\"dtpVORNLogicEvent\" level=\"finest\" target=\"dtpLog\" />\n</dtpLogOptions>\n";
    // SetUp has already configured the log without these options, so it has to be started over.
    dtpLog::getInstance().reset();
    dtpLog::getInstance().configure();
    dtpLog::getInstance().startMonitoring();
    script("defaultHandler.jsxbin", kReportEvent);
    custom(u"one");
    EXPECT_TRUE(values.seen.empty());
    // The warning belongs to compiled scripts that a handler list names. A compiled default
    // handler is passed over as if there were none, which is logged only at the finest level.
    EXPECT_EQ(logged().find("is not run"), std::string::npos) << "never selected: " << logged();
    const std::string written = ReadFile(log);
    const size_t at = written.find("defaultHandler not found");
    ASSERT_NE(at, std::string::npos) << written;
    // For a message on the first line rfind finds no newline and returns npos; adding one wraps it
    // to 0, the start of the text.
    const size_t lineStart = written.rfind('\n', at) + 1;
    EXPECT_NE(written.substr(lineStart, at - lineStart).find("FIN "), std::string::npos) << "at level 5: " << written;
}

TEST_F(EventScripts, TheDataFoldersScriptsWinOverTheHostsAndLookingCreatesNothing) {
    // The host's folder has to be set before the first event, since that event's scan decides
    // which scripts are used.
    app.Scripting().SetScriptsFolder(hostScripts().string());
    script("defaultHandler.jsx", "app.vornLogicEvent.setValue('seen', 'host');\n", hostHandlers());
    custom(u"one");
    // The check comes before the first script is written to this folder, because writing one
    // creates it.
    EXPECT_FALSE(fs::exists(dataScripts())) << "looking for the data folder's scripts made them";
    script("defaultHandler.jsx", "app.vornLogicEvent.setValue('seen', 'data');\n");
    // The host's script still runs: the result of the first scan holds until a folder change is
    // notified.
    custom(u"two");  // not scanned again yet
    rescan();
    custom(u"three");
    EXPECT_EQ(values.seen, (std::vector<std::string>{"host", "host", "data"}));
}

TEST_F(EventScripts, ScriptsOthersCouldChangeAreSkippedWithAWarningNamingThem) {
    // Each case starts from a script that would run, spoils one thing about it, and expects both
    // silence and a warning with the name of the spoiled file or folder.
    struct Case {
        const char* what;
        std::function<void(const fs::path& folder)> spoil;
        std::string named;  // in the warning
    };
    const Case cases[] = {
        {"a group-writable script",
         [](const fs::path& folder) { fs::permissions(folder / "defaultHandler.jsx", fs::perms::group_write, fs::perm_options::add); },
         "defaultHandler.jsx"},
        {"a world-writable folder",
         [](const fs::path& folder) { fs::permissions(folder, fs::perms::others_write, fs::perm_options::add); },
         "scripts"},
        {"a link to a script elsewhere",
         [this](const fs::path& folder) {
             // A symbolic link cannot be created over an existing file, so the script goes first.
             // The link's target is a working script, which leaves the link itself as the reason
             // for the refusal.
             fs::remove(folder / "defaultHandler.jsx");
             fs::create_symlink(writeHandlerScript(home / "elsewhere", "x.jsx", kReportEvent), folder / "defaultHandler.jsx");
         },
         "defaultHandler.jsx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the whole folder also removes the permissions or the link left by the case
        // before.
        fs::remove_all(dataScripts());
        script("defaultHandler.jsx", kReportEvent);
        c.spoil(dataScripts());
        // The entries so far are cleared, so that a warning from an earlier case with the same
        // name cannot satisfy this one.
        dtpLog::getInstance().getMonitoredEntries(true);
        rescan();
        custom(u"event");
        EXPECT_TRUE(values.seen.empty());
        // The closing quote ties the match to the end of the name: for the folder case "scripts'
        // is" matches, but a path that merely passes through the folder does not.
        EXPECT_NE(logged().find(c.named + "' is"), std::string::npos) << logged();
    }
    // A script spoiled after the scan is not run either.
    fs::remove_all(dataScripts());
    script("defaultHandler.jsx", kReportEvent);
    rescan();
    // No rescan follows, so the script is still on the list from the scan above; it is the check
    // made at the time of running that must stop it.
    fs::permissions(dataScripts() / "defaultHandler.jsx", fs::perms::others_write, fs::perm_options::add);
    custom(u"event");
    EXPECT_TRUE(values.seen.empty());
}

// A failing handler runs for every event and keeps what it set; a runaway one is stopped at its
// deadline (keeping what it set before), reported, and not run again for the rest of the job.
TEST_F(EventScripts, AFailingOrRunawayHandlerKeepsWhatItSetAndTheEventGoesOn) {
    // The deadline is kept short because the test has to wait for it once, in the endless loop.
    app.Scripting().SetHandlerTimeout(0.2);
    // The script sets mountX before anything can go wrong. It then loops forever for beforeMount,
    // and for any other event fails on its fourth line, which is the line number expected in the
    // log.
    script("defaultHandler.jsx",
           "var ev = app.vornLogicEvent;\n"
           "ev.setValue('mountX', '200');\n"
           "if (ev.getValue('event') == 'beforeMount') { while (true) {} }\n"
           "undefinedFunction();\n");
    dtpPlaceData placeData;
    placeData.addObjectPlace(dtpVORNObjectRef(u"P-100", u"Product"));
    for (int event = 0; event < 2; ++event) {
        // The position goes back to 10 before each event, so a 200 afterwards can only come from
        // this run of the script.
        placeData.setPosition(10, 20);
        events.afterMount(placeData, nullptr, nullptr);
        EXPECT_DOUBLE_EQ(placeData.position.x, 200) << event;
    }
    EXPECT_NE(logged().find("defaultHandler.jsx, line 4"), std::string::npos) << "the error and its line: " << logged();

    placeData.setPosition(10, 20);
    events.beforeMount(placeData, nullptr);
    EXPECT_DOUBLE_EQ(placeData.position.x, 200) << "set before the deadline stopped it";
    const std::string stopped = logged();
    EXPECT_NE(stopped.find("deadline"), std::string::npos) << stopped;
    EXPECT_NE(stopped.find("it is not run again in this job"), std::string::npos) << stopped;
    placeData.setPosition(10, 20);
    // afterMount worked twice before, so the unchanged 10 shows that the block covers the handler
    // for other events too, not just the one it hung in.
    events.afterMount(placeData, nullptr, nullptr);
    EXPECT_DOUBLE_EQ(placeData.position.x, 10) << "the stopped handler is not run again";
}

TEST_F(EventScripts, AHandlerRaisingEventsNeitherDeadlocksNorLosesItsOwnEvent) {
    // The name is read once at the top, but the last line asks for the event and the page again
    // after the nested events, so it shows whether the outer event's values were restored.
    script("defaultHandler.jsx",
           "var ev = app.vornLogicEvent;\n"
           "var name = ev.getValue('event');\n"
           "if (name == 'afterAutopage' && ev.getValue('pageID') == '3') ev.setValue('raise', 'custom');\n"
           "if (name == 'custom') ev.setValue('raise', 'inner');\n"
           "ev.setValue('seen', ev.getValue('event') + ' ' + ev.getValue('pageID'));\n");
    // The chain is afterAutopage 3, custom, afterAutopage 7. The page test in the script ends it
    // at 7; without it the events would go round forever.
    values.onRaise = [this](const std::u16string& name) {
        if (name == u"custom") events.customEvent(nullptr, u"custom");
        if (name == u"inner") events.afterAutopage(nullptr, 7);
    };
    events.afterAutopage(nullptr, 3);
    // The innermost event finishes first, so the list reads from the inside out. The custom event
    // has no page and answers -1.
    EXPECT_EQ(values.seen, (std::vector<std::string>{"afterAutopage 7", "custom -1", "afterAutopage 3"}));
    values.seen.clear();
    // Now a custom event is nested in a custom event. Its name "nested" matches no condition in
    // the script, so nothing further is raised.
    values.onRaise = [](const std::u16string& name) {
        if (name == u"inner") custom(u"nested");
    };
    custom(u"custom");
    EXPECT_EQ(values.seen, (std::vector<std::string>{"nested -1", "custom -1"})) << "the outer custom event keeps its name";
    // After the last event has unwound, the object is back at no event.
    EXPECT_EQ(events.getEventCode(), dtpVORNLogicEvent::kNoEvent);
}

// The event's own rules hold with a handler attached.
TEST_F(EventScripts, TheEventsValuesKeepTheirRulesWithAHandlerAttached) {
    script("defaultHandler.jsx", kReportEvent);
    custom(u"first");
    // These are read after the event has ended: text values are empty and the page is -1. The last
    // two names are prefixes with nothing behind them, which also give an empty answer.
    const struct {
        const char16_t* name;
        const char16_t* expected;
    } outside[] = {{u"event", u""}, {u"pageID", u"-1"}, {u"handler", u""}, {u"/restapi/", u""}, {u"attribute:", u""}};
    for (const auto& c : outside) EXPECT_EQ(events.getValue(c.name), c.expected) << dtpVORNStringUtils::toUTF8(c.name);
    EXPECT_TRUE(events.setValue(u"objectID", u"P-999")) << "nothing to refuse without place data";
    // The event's name can be read but not set, while a handler list can be set outside an event
    // and read back.
    EXPECT_FALSE(events.setValue(u"event", u"x"));
    EXPECT_TRUE(events.setValue(u"handler", u"defaultHandler.jsx"));
    EXPECT_EQ(events.getValue(u"handler"), u"defaultHandler.jsx");
    custom(u"second");
    // The event object is shared by the whole process, so the list is emptied again.
    events.setHandlers({});
    EXPECT_EQ(values.seen, (std::vector<std::string>{"first", "second"}));
}

// The platform's own values: the switches ("0" alone switches off), "processID" and "pageItemID".
TEST_F(EventScripts, HostBoundValues) {
    struct Case {
        const char16_t* name;
        const char16_t* set;  // null: only read
        const char16_t* expected;
    };
    const std::u16string pid = dtpVORNStringUtils::toString(static_cast<int32_t>(::getpid()), false);
    // The rows run in order on the same object, so a row that only reads sees the default or what
    // an earlier row left. "false", the empty text and "00" all switch on, since only the exact
    // text "0" means off.
    const Case cases[] = {
        {u"showError", nullptr, u"1"},      {u"invokeDebug", nullptr, u"0"}, {u"showError", u"0", u"0"},
        {u"showError", u"false", u"1"},     {u"showError", u"0", u"0"},      {u"showError", u"", u"1"},
        {u"invokeDebug", u"1", u"1"},       {u"invokeDebug", u"00", u"1"},   {u"invokeDebug", u"0", u"0"},
        {u"processID", nullptr, pid.c_str()}, {u"pageItemID", nullptr, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dtpVORNStringUtils::toUTF8(c.name) + " " + (c.set ? dtpVORNStringUtils::toUTF8(c.set) : "-"));
        if (c.set) {
            EXPECT_TRUE(events.setValue(c.name, c.set));
        }
        EXPECT_EQ(events.getValue(c.name), c.expected);
    }
    IDataBase* db = DocumentModel::NewDocument();
    const UID frame = TextFrames::CreateTextFrame(db, firstSpread(db), PMRect(36, 36, 136, 136));
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(db, frame));
    std::u16string during;
    // The value exists only while the event runs, as the empty answer in the table shows, so an
    // observer has to pick it up from inside.
    LogicEventObserver observer([&](dtpVORNLogicEvent& e) { during = e.getValue(u"pageItemID"); });
    events.splitMountedItem(*item);
    // The item is identified by its UID written as a decimal number.
    EXPECT_EQ(during, dtpVORNStringUtils::sizeToString(frame));
}

// Three mounted frames; the script reads the event object, ties the third frame to the second item
// (twice), destroys the first and tries what fails, each call's error number reported.
TEST_F(EventScripts, TheEventObjectTiesAndDestroysMountedFramesAndAnswersTheErrorCodes) {
    // code() turns each call into a text: "0" when it returns, otherwise the number of the error
    // thrown. One failing call therefore does not end the script, and the results can be compared
    // in order.
    script("defaultHandler.jsx",
           "var ev = app.vornLogicEvent;\n"
           "function code(f) { try { f(); return '0'; } catch (e) { return String(e.number); } }\n"
           "var items = ev.allPageItems;\n"
           "ev.setValue('seen', String(items.length));\n"
           "ev.setValue('seen', code(function () { ev.associate(-1, items[2]); }));\n"
           "ev.setValue('seen', code(function () { ev.associate(3, items[2]); }));\n"
           "ev.setValue('seen', code(function () { ev.associate(1, items[2]); }));\n"
           "ev.setValue('seen', code(function () { ev.associate(1, items[2]); }));\n"
           "ev.setValue('seen', String(ev.allPageItems.length));\n"
           "ev.setValue('seen', code(function () { ev.destroy(items[0]); }));\n"
           "ev.setValue('seen', code(function () { ev.getValue(); }));\n"
           "ev.setValue('seen', code(function () { ev.setValue('event', 'x'); }));\n"
           "ev.setValue('seen', ev.activeDocument.name);\n");
    DocumentSetup setup;
    setup.name = u"Mounted";
    IDataBase* db = DocumentModel::NewDocument(setup);
    std::vector<UID> frames;
    // The event receives plain pointers; this vector owns the items and must outlive the call.
    // Growing it moves only the owning pointers, so the addresses already handed out stay valid.
    std::vector<std::unique_ptr<dtpTemplateItem>> owned;
    dtpVORNLogicEvent::TemplateItems items;
    // The frames are 100 high and start 110 apart, so they do not overlap.
    for (double top : {36.0, 146.0, 256.0}) {
        frames.push_back(TextFrames::CreateTextFrame(db, firstSpread(db), PMRect(36, top, 136, top + 100)));
        owned.push_back(std::make_unique<dtpTemplateItem>(inVORNLogicUtils::createPageItem(UIDRef(db, frames.back())),
                                                          nullptr, false));
        items.push_back(owned.back().get());
    }
    events.completedMountItems(items, nullptr);
    const std::string failed = std::to_string(ScriptUtils::kOperationFailed);
    // With three items the valid indexes are 0 to 2, so -1 and 3 fail. Tying the third frame to
    // the second item works, and doing it again succeeds without a second tie. The list then has
    // four entries: the three items and the tied frame once more as an attachment. Calling
    // getValue without a name is a parameter error, while setting the event's name is a failed
    // operation.
    EXPECT_EQ(values.seen, (std::vector<std::string>{"3", failed, failed, "0", "0", "4", "0",
                                                      std::to_string(ScriptUtils::kParameterError), failed, "Mounted"}));
    EXPECT_EQ(owned[1]->getAttachedItems().size(), 1u) << "tied once";
    // The item must let go of its frame when the script destroys it, or it would go on pointing to
    // a page item that no longer exists.
    EXPECT_EQ(owned[0]->getPageItem(), nullptr) << "the first item forgot its frame";
    EXPECT_EQ(InterfacePtr<IHierarchy>(db, frames[0], IID_IHIERARCHY).get(), nullptr) << "and the frame is gone";
    for (const char* line : {"Failed to associate index -1, list size 3", "Failed to associate index 3, list size 3",
                             "Unable to set value event to x"})
        EXPECT_NE(logged().find(line), std::string::npos) << line << " in " << logged();
    EXPECT_EQ(logged().find("getValue"), std::string::npos) << "a missing name is not logged";
}

TEST_F(EventScripts, DuringASplitThePageItemListIsTheSplitFrame) {
    // The length test keeps the script from calling destroy outside an event, where the list is
    // empty; that is why the idle event reports two values and the split three.
    script("defaultHandler.jsx",
           "var ev = app.vornLogicEvent;\n"
           "var items = ev.allPageItems;\n"
           "ev.setValue('seen', String(items.length));\n"
           "ev.setValue('seen', String(ev.activeDocument != null));\n"
           "if (items.length) try { ev.destroy(items[0]); } catch (e) { ev.setValue('seen', String(e.number)); }\n");
    IDataBase* db = DocumentModel::NewDocument();
    const UID frame = TextFrames::CreateTextFrame(db, firstSpread(db), PMRect(36, 36, 136, 136));
    std::unique_ptr<dtpPageItem> item = inVORNLogicUtils::createPageItem(UIDRef(db, frame));
    // A split passes a single page item and no list of mounted items. The script can see the
    // frame, but destroy has no list to take it from and fails.
    events.splitMountedItem(*item);
    custom(u"idle");
    EXPECT_EQ(values.seen, (std::vector<std::string>{"1", "true", std::to_string(ScriptUtils::kOperationFailed), "0", "false"}));
    EXPECT_NE(logged().find("Item not destroyed, " + std::to_string(frame) + ", -1"), std::string::npos)
        << "no mounted items to destroy it from: " << logged();
}

// One call of a provider as a script makes it: the parameters by ID, a property read or written.
class ScriptRequest : public IScriptRequestData {
public:
    bool HasData(ScriptID id) const override { return parameters.count(id) > 0; }
    // With unreadable set, HasData still says yes but the extraction fails. That separates a
    // parameter that cannot be read from one that was never given.
    ErrorCode ExtractRequestData(ScriptID id, ScriptData& data) const override {
        if (!HasData(id) || unreadable) return kFailure;
        data = parameters.at(id);
        return kSuccess;
    }
    // The answers are kept in order with their IDs, so a test can count what a provider returned.
    ErrorCode AppendReturnData(IScript*, ScriptID id, const ScriptData& data) override {
        answers.emplace_back(id, data);
        return kSuccess;
    }
    bool IsPropertyGet() const override { return !put; }
    bool IsPropertyPut() const override { return put; }

    std::map<ScriptID, ScriptData> parameters;
    std::vector<std::pair<ScriptID, ScriptData>> answers;
    // A request is a read unless a test sets this.
    bool put = false;
    bool unreadable = false;
};

ScriptData real(double value) {
    ScriptData data;
    data.SetReal(value);
    return data;
}

ScriptData text(const std::u16string& value) {
    ScriptData data;
    data.SetWString(value);
    return data;
}

// Each row gives one reader one parameter and checks three things: whether a value was delivered,
// which value, and what happened to the error code.
TEST_F(EventScripts, TheReadersTruncateAndNeverConvert) {
    constexpr ScriptID kID = ScriptIDOf("test");
    ScriptData flag;
    // The flag is stored as a number: 1 reads as true, while 2 is delivered as false and not as an
    // error.
    flag.SetBoolean(1);
    ScriptData otherFlag;
    otherFlag.SetBoolean(2);
    ScriptData texts;
    texts.SetList({text(u"a"), real(1)});
    struct Case {
        const char* what;
        // Nothing here means that the parameter is left out of the request altogether.
        std::optional<ScriptData> given;  // none: missing
        std::function<bool(ScriptRequest&, ErrorCode&, std::string&)> read;
        bool delivered;
        std::string value;  // as read
        ErrorCode error;
    };
    // The four wrappers give the readers one signature and turn what was read into text, so that a
    // single table can hold them all.
    const auto integer = [](ScriptRequest& r, ErrorCode& e, std::string& v) {
        int32_t n = 0;
        const bool ok = ScriptUtils::getInt32(kID, &r, n, e);
        v = std::to_string(n);
        return ok;
    };
    const auto boolean = [](ScriptRequest& r, ErrorCode& e, std::string& v) {
        bool b = false;
        const bool ok = ScriptUtils::getBool(kID, &r, b, e);
        v = b ? "true" : "false";
        return ok;
    };
    const auto wide = [](ScriptRequest& r, ErrorCode& e, std::string& v) {
        std::u16string t;
        const bool ok = ScriptUtils::getWideText(kID, &r, t, e);
        v = dtpVORNStringUtils::toUTF8(t);
        return ok;
    };
    const auto list = [](ScriptRequest& r, ErrorCode& e, std::string& v) {
        std::vector<std::u16string> l;
        const bool ok = ScriptUtils::getWideTextList(kID, &r, l, e);
        v = std::to_string(l.size());
        return ok;
    };
    // The value is none a reader would set, so finding it afterwards proves that a successful read
    // leaves the error code alone.
    constexpr ErrorCode kUntouched = 42;
    // Fractions are cut towards zero, so -2.9 gives -2 and not -3. A number is never turned into
    // text, neither alone nor inside a list. A single text where a list is wanted has an error of
    // its own, different from that for a wrong entry in a list.
    const Case cases[] = {
        {"2.9 as an integer", real(2.9), integer, true, "2", kUntouched},
        {"-2.9 as an integer", real(-2.9), integer, true, "-2", kUntouched},
        {"true as a boolean", flag, boolean, true, "true", kUntouched},
        {"a boolean 2", otherFlag, boolean, true, "false", kUntouched},
        {"a number as text", real(3), wide, false, "", ScriptUtils::kParameterError},
        {"a missing text", std::nullopt, wide, false, "", ScriptUtils::kParameterError},
        {"a text", text(u"x\u00e9"), wide, true, "x\xc3\xa9", kUntouched},
        {"a list with a number", texts, list, false, "0", ScriptUtils::kParameterError},
        {"a text as a list", text(u"a"), list, false, "0", kScriptWrongParameterTypeError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptRequest request;
        if (c.given) request.parameters[kID] = *c.given;
        ErrorCode error = kUntouched;
        std::string value;
        EXPECT_EQ(c.read(request, error, value), c.delivered);
        // After a refused read the output is not compared; only the result and the error code
        // count.
        if (c.delivered) {
            EXPECT_EQ(value, c.value);
        }
        EXPECT_EQ(error, c.error);
    }
    ScriptRequest unreadable;
    unreadable.parameters[kID] = real(1);
    // The parameter is present and of the right type, so the error can only come from the
    // extraction.
    unreadable.unreadable = true;
    ErrorCode error = kUntouched;
    std::string value;
    EXPECT_FALSE(integer(unreadable, error, value));
    EXPECT_EQ(error, ScriptUtils::kExtractError);
}

TEST_F(EventScripts, ThePropertiesAreReadsOfOneTarget) {
    using P = inVORNLogicScriptEventProvider;
    IScriptProvider* provider = app.Scripting().Provider(kinVORNLogicScriptEventProviderBoss);
    ASSERT_NE(provider, nullptr);
    // Scripts reach the event object as a preference object of the application, so the test
    // fetches it the same way.
    InterfacePtr<IScript> target(app.Scripting().QueryPreferenceObject(ClassID{P::kEventObject}));
    ASSERT_NE(target.get(), nullptr);
    for (ScriptID property : {P::kAllPageItems, P::kActiveDocument}) {
        // Writing is refused with the same error as a null request, for both properties.
        ScriptRequest put;
        put.put = true;
        EXPECT_EQ(provider->AccessProperty(property, &put, target.get()), ScriptUtils::kExtractError);
        EXPECT_EQ(provider->AccessProperty(property, nullptr, target.get()), ScriptUtils::kExtractError);
        ScriptRequest read;
        EXPECT_EQ(provider->AccessProperty(property, &read, target.get()), kSuccess);
        // A read must answer even when no event is running; a script would otherwise get no value
        // at all.
        ASSERT_EQ(read.answers.size(), 1u) << "outside an event: an empty list, a null document";
    }
    ScriptRequest request;
    // The request is valid here, so the failure comes from the null target alone.
    EXPECT_EQ(provider->HandleMethod(P::kAssociate, &request, nullptr), ScriptUtils::kOperationFailed) << "no target";
    EXPECT_EQ(ScriptUtils::getScriptMethodName(&request, P::kAssociate), u"associate") << "the scripting table's name";
    EXPECT_EQ(ScriptUtils::getScriptMethodName(nullptr, P::kAssociate), u"");
}

TEST_F(EventScripts, TheCollectedErrorsGoOntoTheTargetsDocument) {
    inVORNPageFactory factory;
    // The factory is declared first so that it outlives its installation, which ends with the
    // scope.
    const ScopedInstance<dtpPageFactory> installed(&factory);
    IDataBase* db = DocumentModel::NewDocument();
    InterfacePtr<IScript> document(db, db->GetRootUID(), IID_ISCRIPT);
    InterfacePtr<IScript> application(app.Scripting().QueryApplicationObject());
    // Counts the page items on the first spread, fetching the spread's children anew at each call.
    const auto frames = [db] { return childrenOf(UIDRef(db, InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0))).size(); };
    const size_t before = frames();
    // The error is logged first so that there is something to put on the page when the document is
    // finally given.
    DTP_LOG(dtpLog::kError, "the price list is missing\n");
    EXPECT_EQ(ScriptUtils::displayErrorsOnTargetDocument(nullptr), ScriptUtils::kParameterError);
    EXPECT_EQ(ScriptUtils::displayErrorsOnTargetDocument(application.get()), ScriptUtils::kExtractError) << "no document object";
    // Neither refused call may have left a frame behind before the valid one is made.
    EXPECT_EQ(frames(), before);
    EXPECT_EQ(ScriptUtils::displayErrorsOnTargetDocument(document.get()), kSuccess);
    EXPECT_EQ(frames(), before + 1) << "a text frame with the errors";
}

}  // namespace
