// A plug-in for the host's loading, user-interface and scripting tests: a persistent text on the
// workspace, a startup service that writes "started" and "stopped" into it, a demo dialog with a
// widget of every kind whose controller and observer write what happens to them into the same text,
// a palette panel with a minimum width, an error string service, and script providers: the
// preference object app.fixture (values of every script data type, property get and put, typed
// parameters, a stand-in document, a question, a nested run) and one method on documents under an
// ID the fixture object uses too; actions in a menu and a panel menu, a start-up command, an idle
// task and a widget handler that opens the panel's menu (UIFixture.h says what each does).
#define HOST_TEST_NO_REGISTRATION
#include "HostTestSupport.h"

#include "CActionComponent.h"
#include "CAlert.h"
#include "CDialogController.h"
#include "CDialogObserver.h"
#include "CErrorStringService.h"
#include "CEventHandler.h"
#include "CIdleTaskThread.h"
#include "CmdUtils.h"
#include "Command.h"
#include "DocumentModel.h"
#include "HostApp.h"
#include "HostSession.h"
#include "IActionManager.h"
#include "IApplication.h"
#include "IK2ServiceProvider.h"
#include "IMenuManager.h"
#include "IPanelControlData.h"
#include "IPanelMenuData.h"
#include "IPlugIn.h"
#include "IScript.h"
#include "IScriptErrorUtils.h"
#include "IScriptRequestData.h"
#include "IScriptRunner.h"
#include "IScriptUtils.h"
#include "IShortcutManager.h"
#include "IShortcutUtils.h"
#include "IStartupShutdownService.h"
#include "ISysFileData.h"
#include "ITextControlData.h"
#include "ITextValue.h"
#include "IWidgetParent.h"
#include "IWindowListUtils.h"
#include "IWorkspace.h"
#include "PalettePanelView.h"
#include "PrefsScriptProvider.h"
#include "UIFixture.h"
#include "UITreeFixture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace {

// Plug-in, implementation, class and error IDs are numbered from one base, 0x98000. The ID types
// differ, so one number may serve in several: 0x98001 is both the text implementation and the
// startup class. Within one type a number must stay unique.
constexpr PluginID kFixturePluginID{0x98000};
constexpr ImplementationID kFixtureTextImpl{0x98001};
constexpr ImplementationID kFixtureStartupImpl{0x98002};
constexpr ImplementationID kFixtureControllerImpl{0x98003};
constexpr ImplementationID kFixtureObserverImpl{0x98004};
constexpr ImplementationID kFixturePanelViewImpl{0x98005};
constexpr ImplementationID kFixtureOptionsImpl{0x98006};
constexpr ClassID kFixtureStartupBoss{0x98001};
constexpr ClassID kFixtureDialogBoss{0x98002};
constexpr ClassID kFixturePanelBoss{0x98003};
constexpr ClassID kFixtureOptionsBoss{0x98004};

// The numbers are hexadecimal, so the implementation after 0x98009 is 0x9800a and not 0x98010.
constexpr ImplementationID kFixtureErrorStringsImpl{0x98007};
constexpr ImplementationID kFixtureScriptProviderImpl{0x98008};
constexpr ImplementationID kFixtureDocScriptProviderImpl{0x98009};
constexpr ClassID kFixtureErrorStringsBoss{0x98005};
constexpr ClassID kFixtureScriptProviderBoss{0x98006};
constexpr ClassID kFixtureDocScriptProviderBoss{0x98007};

constexpr ImplementationID kFixtureActionsImpl{0x9800a};
constexpr ImplementationID kFixtureStartupCmdImpl{0x9800b};
constexpr ImplementationID kFixtureIdleTaskImpl{0x9800c};
constexpr ImplementationID kFixtureNodeHandlerImpl{0x9800d};
constexpr ClassID kFixtureActionsBoss{0x98008};
constexpr ClassID kFixtureStartupCmdBoss{0x98009};
constexpr ClassID kFixtureNodeBoss{0x9800a};
// The interface under which the idle task is added to the session's class; the install action
// looks it up by this ID.
constexpr PMIID IID_IFIXTURETASK{0x98011};

// The error string service is built with this number and the resources file the error texts under
// it, so both must use the same constant.
constexpr int32_t kFixtureErrorTable = 700;
// Answered by the parameter readers below. The error table in the resources gives it the text of
// "kFixtureParameterKey".
constexpr ErrorCode kFixtureParameterError{0x98002};

// The fixture object's script class and its members.
constexpr ScriptID kFixtureObject = ScriptIDOf("fxOb");
// The class ID is made from the object's own script ID, so the resource rows for kFixtureClass
// describe the members of the object that DefinePreference sets up.
constexpr ClassID kFixtureClass{kFixtureObject};
constexpr ScriptID kFixtureProperty = ScriptIDOf("fxPr");
// A method's ID also marks its result: HandleMethod passes it on to answer() as the ID of the
// returned data.
constexpr ScriptID kEcho = ScriptIDOf("fxEc");
constexpr ScriptID kUnits = ScriptIDOf("fxUn");
constexpr ScriptID kJoin = ScriptIDOf("fxJn");
constexpr ScriptID kRepeat = ScriptIDOf("fxRp");
constexpr ScriptID kLabel = ScriptIDOf("fxLb");
constexpr ScriptID kCalls = ScriptIDOf("fxCl");
constexpr ScriptID kNewDocument = ScriptIDOf("fxDc");
constexpr ScriptID kAsk = ScriptIDOf("fxAs");
constexpr ScriptID kRunScript = ScriptIDOf("fxRn");
// Declared as a method in the resources but without a case in HandleMethod, so a call to it ends
// in the base class.
constexpr ScriptID kUnserved = ScriptIDOf("fxUs");
constexpr ScriptID kSetValue = ScriptIDOf("Stsv");  // on the fixture object and on documents
// Parameters.
constexpr ScriptID kValue = ScriptIDOf("fxVl");
// One ID under several script names: "text" for units and repeat, "separator" for join and "path"
// for runScript.
constexpr ScriptID kText = ScriptIDOf("fxTx");
constexpr ScriptID kCount = ScriptIDOf("fxCn");
constexpr ScriptID kList = ScriptIDOf("fxLs");
constexpr ScriptID kName = ScriptIDOf("pnam");
// The type code of a list, as the host's error utilities are told it.
constexpr int32_t kListTypeCode = 0x770d;

// Answers an empty text when the workspace has no such interface, so a caller can't tell that from
// a text that is really empty.
std::u16string workspaceText() {
    InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<ITestText> data(workspace, IID_ITESTTEXT);
    return data ? data->Get() : u"";
}

// Replaces the whole text, and does nothing when the interface is absent. Appending is done by
// record(), which reads the text first and writes it back longer.
void setWorkspaceText(const std::u16string& text) {
    InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<ITestText> data(workspace, IID_ITESTTEXT);
    if (data) data->Set(text);
}

// What happened to the demo dialog, in order: "started;Initialize;AutoAttach;...".
void record(const std::u16string& event) { setWorkspaceText(workspaceText() + u";" + event); }

// Scheduled at start-up with the lowest priority: it runs when the host processes its scheduled
// commands, in its loop's first round.
class FixtureStartupCmd : public Command {
public:
    explicit FixtureStartupCmd(Boss* boss) : Command(boss) {}

protected:
    // Appends to what Startup wrote, so the log shows the command as a later event than "started".
    void Do() override {
        record(u"startup command");
        std::printf("fixture: the start-up command runs\n");
    }
};

class FixtureStartup : public CPMUnknown<IStartupShutdownService> {
public:
    explicit FixtureStartup(Boss* boss) : CPMUnknown<IStartupShutdownService>(boss) {}
    void Startup() override {
        // Set and not recorded: events left in the persistent text by an earlier session are
        // dropped, and the log of this one begins with "started".
        setWorkspaceText(u"started");
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kFixtureStartupCmdBoss));
        // Only puts the command in the queue. The text is already set by now, so whatever Do()
        // records later is added behind "started".
        CmdUtils::ScheduleCommand(command.get(), CmdUtils::kLowestPriority);
    }
    // Overwrites the events of the session, so a test that wants them must read the text before
    // shutdown; afterwards it holds just "stopped".
    void Shutdown() override { setWorkspaceText(u"stopped"); }
};

// Decimal digits are plain ASCII, so widening them char by char gives correct UTF-16. The
// parameter is unsigned: a negative argument would come out as a very large number.
std::u16string number(uint64_t value) {
    std::string text = std::to_string(value);
    return std::u16string(text.begin(), text.end());
}

// Reads the clock of the host's event loop and not the system's, so recorded times can be compared
// with the delays and periods the loop works with.
uint64_t now() { return static_cast<uint64_t>(HostApp::Current()->Events().Clock().NowMs()); }

// A task written as one long function: each YieldToEventLoop hands control back to the host, and
// the loop goes on from there with new flags. Everything it does is logged with its time, in the
// order run, thread, then busy or renew, and at last ended.
class FixtureIdleTask : public CIdleTaskThread {
public:
    explicit FixtureIdleTask(Boss* boss) : CIdleTaskThread(boss, "FixtureIdleTask") {}
    void RunThread(uint32_t flags) override {
        record(u"run@" + number(now()));
        // The hash has no meaning of its own. It is there to be compared with that of another
        // thread in the same process, to see which thread the task runs on.
        record(u"thread=" + number(std::hash<std::thread::id>()(std::this_thread::get_id())));
        // The top bit of the flags is the signal to end. Seen as a signed number such flags are
        // negative, for instance 0x80000000, while all other combinations are zero or more.
        while (static_cast<int32_t>(flags) >= 0) {
            constexpr uint32_t kBusy = kMouseButtonDown | kKeyDown | kModalState;
            if (flags & kBusy) {
                record(u"busy@" + number(now()));
                // Waits for a change of the flags instead of for a time, so a long mouse press or
                // modal dialog leaves one "busy" entry and not one for each period.
                flags = YieldToEventLoop(kWaitForFlagsChange);
                // The wait may have ended because the task is to stop. Without this test a "renew"
                // would be logged and another period asked for before the loop condition is looked
                // at.
                if (static_cast<int32_t>(flags) < 0) break;
            }
            record(u"renew@" + number(now()));
            // The flags that come back decide the next round: end, busy, or another renewal after
            // kTaskPeriod.
            flags = YieldToEventLoop(UIFixture::kTaskPeriod);
        }
        // Reached from the loop condition as well as from the break, so both ways of ending are
        // logged.
        record(u"ended@" + number(now()));
    }
};

// The caller takes over the reference that the query adds, so the result belongs in an
// InterfacePtr. It is null when the session has no application.
IActionManager* queryActionManager() {
    InterfacePtr<IApplication> application(GetExecutionContextSession()->QueryApplication());
    return application ? application->QueryActionManager() : nullptr;
}

// Binds all three or none, as the plug-ins bind their defaults; a text that does not parse binds none.
void bindShortcuts() {
    // The order counts: keys is filled in the order of this table, and the last loop pairs the two
    // by index. The third action is one of the host's and not the fixture's.
    const std::pair<ActionID, const char*> table[] = {{UIFixture::kToggleAction, "Shift+Ctrl+1"},
                                                      {UIFixture::kDisabledAction, "Shift+Ctrl+2"},
                                                      {kHostShortcutActionID, "Shift+Ctrl+6"}};
    InterfacePtr<IActionManager> actions(queryActionManager());
    InterfacePtr<IShortcutManager> shortcuts(actions, IID_ISHORTCUTMANAGER);
    const PMString context("DefaultContext");
    // Parsed keys are collected here first, and nothing is bound until every row has passed its
    // checks. Binding inside the first loop could leave one or two shortcuts behind when a later
    // row fails.
    std::vector<std::pair<VirtualKey, int16_t>> keys;
    for (const auto& [action, text] : table) {
        // An action that already has a shortcut stops the whole binding. So choosing the bind
        // action a second time changes nothing.
        if (!shortcuts->GetShortcutsOfAction(action).empty()) return;
        VirtualKey key;
        int16_t modifiers = 0;
        if (!Utils<IShortcutUtils>()->ParseShortcutString(PMString(text), key, modifiers)) return;
        // The key is already in use by some action in this context, and it is not taken away from
        // it.
        if (shortcuts->GetActionOfShortcut(context, key, modifiers).IsValid()) return;
        keys.push_back({key, modifiers});
    }
    // Every row was pushed exactly once if this line is reached, so table[i] and keys[i] belong
    // together.
    for (size_t i = 0; i < keys.size(); ++i) shortcuts->AddShortcut(table[i].first, context, keys[i].first, keys[i].second);
}

// One component serves all the fixture's actions. DoAction changes the state, and
// UpdateActionStates shows it in the menu when the host asks.
class FixtureActions : public CActionComponent {
public:
    explicit FixtureActions(Boss* boss) : CActionComponent(boss) {}
    void DoAction(IActiveContext*, ActionID action, const PMPoint&, IControlView*) override {
        // Recorded before the action is looked at, so the items without any work of their own,
        // such as the document and panel menu actions, leave a trace too, and the spinning one
        // does before it hangs.
        record(u"DoAction " + number(action.Get()));
        if (action == UIFixture::kToggleAction) toggled_ = !toggled_;
        if (action == UIFixture::kBindShortcutsAction) bindShortcuts();
        if (action == UIFixture::kInstallTaskAction) {
            // The task is an interface that the resources add to the session's class, so it is
            // found on the session and not created here.
            InterfacePtr<IIdleTask> task(GetExecutionContextSession(), IID_IFIXTURETASK);
            // The downcast holds because IID_IFIXTURETASK is mapped to FixtureIdleTask, which
            // derives from CIdleTaskThread. Another implementation under that ID would have to
            // keep that base.
            static_cast<CIdleTaskThread*>(task.get())->InstallTask(UIFixture::kTaskDelay);
        }
        // Never returns: only the host's watchdog ends this.
        while (action == UIFixture::kSpinAction) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The list holds the actions the host wants to know about, in its order, so each entry is
    // looked at by its ID. States of actions other than these two are left as the host set them.
    void UpdateActionStates(IActiveContext*, IActionStateList* list, const PMPoint&, IControlView*) override {
        for (int32_t i = 0; i < list->Length(); ++i) {
            if (list->GetNthAction(i) == UIFixture::kDisabledAction)
                list->SetNthActionState(i, IActionStateList::kDisabled_Unselected);
            if (list->GetNthAction(i) != UIFixture::kToggleAction) continue;
            // The state is written whole and not changed bit by bit: enabled and selected together
            // when on, enabled alone when off, so an old check mark goes away.
            list->SetNthActionState(i, toggled_ ? IActionStateList::kEnabledAction | IActionStateList::kSelectedAction
                                                : IActionStateList::kEnabledAction);
            // The name must follow the state as well. It is a string key, and its text is found in
            // the resources' string table.
            list->SetNthActionName(i, PMString(toggled_ ? "kFixtureToggleOnKey" : "kFixtureToggleOffKey"));
        }
    }

private:
    // Kept in memory only. It starts as off, which agrees with "kFixtureToggleOffKey", the name
    // the resources give the action.
    bool toggled_ = false;
};

// A right click opens the menu of the nearest panel with one; a double click is recorded and left
// to the host's handler.
class FixtureNodeHandler : public CEventHandler {
public:
    explicit FixtureNodeHandler(Boss* boss) : CEventHandler(boss) {}
    // Looks up through the widget's parents for panel menu data, so the node needs to know nothing
    // of the panel it is in.
    bool RButtonDn(IEvent* e) override {
        InterfacePtr<IWidgetParent> parent(this, IID_IWIDGETPARENT);
        InterfacePtr<IPanelMenuData> menu(static_cast<IPanelMenuData*>(parent->QueryParentFor(IID_IPANELMENUDATA)));
        // Counts as handled even though no menu opens, so the click goes no further through this
        // handler.
        if (!menu || menu->GetMenuPath().IsEmpty()) return true;
        InterfacePtr<IActionManager> actions(queryActionManager());
        InterfacePtr<IMenuManager> menus(actions, IID_IMENUMANAGER);
        // The result of the menu manager is the answer; without a manager the click counts as not
        // handled.
        return menus && menus->HandlePopupMenu(menu->GetMenuPath(), e->GlobalWhere(), e->GlobalWhere(), this);
    }
    // Recorded first, then passed on, so the log entry comes before whatever the base class does
    // with the click.
    bool ButtonDblClk(IEvent* e) override {
        record(u"DblClick");
        return CEventHandler::ButtonDblClk(e);
    }
};

// Each step may fail: no widget list on the panel, no such widget, or a widget without text. All
// give an empty text, which ValidateDialogFields then treats like an empty field.
std::u16string textOf(IPMUnknown* panel, WidgetID id) {
    InterfacePtr<IPanelControlData> widgets(panel, IID_IPANELCONTROLDATA);
    InterfacePtr<ITextControlData> text(widgets ? widgets->FindWidget(id) : nullptr, IID_ITEXTCONTROLDATA);
    return text ? text->GetString().GetText() : u"";
}

// Refuses an empty name and a port above 65535; applies name and port (never the password).
class FixtureController : public CDialogController {
public:
    explicit FixtureController(Boss* boss) : CDialogController(boss) {}
    void InitializeDialogFields(IActiveContext*) override {
        record(u"Initialize");
        // The image's path comes from the environment, so a test chooses the file before the
        // dialog opens. Without the variable the widget keeps what the resource gave it.
        const char* image = std::getenv(UIFixture::kImageVariable);
        InterfacePtr<IPanelControlData> widgets(this, IID_IPANELCONTROLDATA);
        InterfacePtr<ISysFileData> file(widgets->FindWidget(UIFixture::kImage), IID_ISYSFILEDATA);
        if (image && file) file->Set(PMString(image));
    }
    // Answers the ID of the first field it refuses, or kInvalidWidgetID when all are good. The
    // checks run in order, so with both name and port wrong the name is reported.
    WidgetID ValidateDialogFields(IActiveContext*) override {
        Utils<IWindowListUtils> windows;
        std::vector<IWindowListUtils::WindowKind> list;
        windows->GetWindows(list);
        // Looks in the host's window list for a modal dialog at this very moment, so the log tells
        // whether the dialog was checked while one was up.
        bool modal = std::find(list.begin(), list.end(), IWindowListUtils::kModalDialog) != list.end();
        record(modal ? u"Validate modal" : u"Validate");
        if (textOf(this, UIFixture::kName).empty()) return UIFixture::kName;
        InterfacePtr<IPanelControlData> widgets(this, IID_IPANELCONTROLDATA);
        InterfacePtr<ITextValue> port(widgets->FindWidget(UIFixture::kPort), IID_ITEXTVALUE);
        // 65535 is the highest port number that fits in 16 bits. It passes, while 65536 answers
        // kPort.
        return port->GetTextAsValue() > 65535 ? UIFixture::kPort : kInvalidWidgetID;
    }
    // Reads the fields again from the widgets, so the log shows what they hold at the time of
    // applying.
    void ApplyDialogFields(IActiveContext*, const WidgetID&) override {
        record(u"Apply " + textOf(this, UIFixture::kName) + u":" + textOf(this, UIFixture::kPort));
    }
    void UserCancelled() override { record(u"UserCancelled"); }
};

class FixtureObserver : public CDialogObserver {
public:
    explicit FixtureObserver(Boss* boss) : CDialogObserver(boss) {}
    void AutoAttach() override {
        // Recorded before the base class attaches, so anything that attaching sets off is logged
        // after it. AutoDetach keeps the same order.
        record(u"AutoAttach");
        CDialogObserver::AutoAttach();
    }
    void AutoDetach() override {
        record(u"AutoDetach");
        CDialogObserver::AutoDetach();
    }
};

// Never narrower than kMinWidth; the title follows the panel's width.
class FixturePanelView : public PalettePanelView {
public:
    explicit FixturePanelView(Boss* boss) : PalettePanelView(boss) {}
    PMPoint ConstrainDimensions(const PMPoint& dimensions) const override {
        // Only the width is raised. The height goes through as asked, and so does a width at or
        // above the minimum.
        return {std::max(dimensions.x, UIFixture::kPanelMinWidth), dimensions.y};
    }
    void Resize(const PMPoint& dimensions, bool invalidate) override {
        // The base class resizes the panel first; the title's frame is set afterwards, so it has
        // the last word over any layout done there.
        PalettePanelView::Resize(dimensions, invalidate);
        InterfacePtr<IPanelControlData> widgets(this, IID_IPANELCONTROLDATA);
        // The panel must contain the title widget whenever it is resized, as the one built by
        // demoPanel does.
        IControlView* title = widgets->FindWidget(UIFixture::kPanelTitle);
        PMRect frame = title->GetFrame();
        // Leaves the same margin on the right as on the left. With left at 5, a panel 240 wide
        // puts the right edge at 235, the frame in the resource, and one 300 wide puts it at 295.
        title->SetFrame({frame.left, frame.top, dimensions.x - frame.left, frame.bottom});
    }
};

class FixtureErrorStrings : public CErrorStringService {
public:
    // The base class gets all it needs here: the plug-in and the table number. The texts
    // themselves are in the resources.
    explicit FixtureErrorStrings(Boss* boss) : CErrorStringService(boss, kFixturePluginID, kFixtureErrorTable) {}
};

// Typed parameter readers: a missing parameter or one of another type is the fixture's error.
ErrorCode readData(IScriptRequestData* data, ScriptID id, ScriptData& value) {
    // Asks for the presence first, so nothing is extracted for a parameter that was left out. Both
    // failures become the same code, and a script sees one message for either.
    return data->HasData(id) && data->ExtractRequestData(id, value) == kSuccess ? kSuccess : kFixtureParameterError;
}

ErrorCode readText(IScriptRequestData* data, ScriptID id, std::u16string& text) {
    ScriptData value;
    if (readData(data, id, value) != kSuccess || value.GetWString(text) != kSuccess) return kFixtureParameterError;
    return kSuccess;
}

// Numbers are read as reals even where the resources declare a 32-bit integer, so callers have to
// convert the value themselves.
ErrorCode readNumber(IScriptRequestData* data, ScriptID id, double& number) {
    ScriptData value;
    if (readData(data, id, value) != kSuccess || value.GetReal(number) != kSuccess) return kFixtureParameterError;
    return kSuccess;
}

// A value that is no list is told to the host's error utilities, whose code is the answer.
ErrorCode readTextList(IScriptRequestData* data, ScriptID id, std::vector<std::u16string>& texts) {
    ScriptData value;
    // A missing list is still the fixture's own error; only a value that is present but no list
    // goes on to the host's utilities.
    if (readData(data, id, value) != kSuccess) return kFixtureParameterError;
    ScriptList list;
    if (value.GetList(list) != kSuccess)
        return Utils<IScriptErrorUtils>()->SetWrongParameterTypeErrorData(data, id, kListTypeCode);
    for (const ScriptData& element : list) {
        std::u16string text;
        // One element that is no text fails the whole call. The texts before it are already in the
        // output by then, so a caller must not use them after a failure.
        if (element.GetWString(text) != kSuccess) return kFixtureParameterError;
        texts.push_back(text);
    }
    return kSuccess;
}

// All results leave the providers through here, under the ID of the method or property that was
// called.
ErrorCode answer(IScriptRequestData* data, IScript* script, ScriptID id, const ScriptData& value) {
    return data->AppendReturnData(script, id, value);
}

ErrorCode answerText(IScriptRequestData* data, IScript* script, ScriptID id, const std::u16string& text) {
    ScriptData value;
    value.SetWString(text);
    return answer(data, script, id, value);
}

ErrorCode answerNumber(IScriptRequestData* data, IScript* script, ScriptID id, double number) {
    ScriptData value;
    value.SetReal(number);
    return answer(data, script, id, value);
}

// A question as the plug-ins ask one: while a modal dialog (or a script) runs no one can answer,
// so it is shown as an alert and answers its default.
int16_t ask(const PMString& question, int16_t defaultAnswer) {
    // The list is taken anew for each question, since a dialog may have opened or closed since the
    // last one.
    std::vector<IScriptUtils::WindowKind> windows;
    Utils<IScriptUtils>()->GetWindows(windows);
    if (std::find(windows.begin(), windows.end(), IScriptUtils::kModalDialog) != windows.end()) {
        CAlert::ErrorAlert(question);
        // The caller gets a usable answer without anyone having chosen it, so a script can go on
        // while a dialog is up.
        return defaultAnswer;
    }
    return CAlert::ModalAlert(question, PMString("Yes"), PMString("No"), PMString(), defaultAnswer);
}

class FixtureScriptProvider : public PrefsScriptProvider {
public:
    explicit FixtureScriptProvider(Boss* boss) : PrefsScriptProvider(boss) {
        // Ties the object to its property on the application, which is what makes app.fixture
        // reachable. The resource row for kApplicationScriptClass has to name the same property.
        DefinePreference(kFixtureObject, kFixtureProperty, kApplicationScriptClass);
    }

    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) override {
        // Counts each call before it is handled, so failed and unserved methods count too.
        // Property access does not come through here and leaves the number alone.
        ++calls_;
        switch (method) {
            case kEcho: {
                ScriptData value;
                // The value is passed on as it came, without a conversion to text, so a list, a
                // number or an object goes back with the type the host gave it.
                if (readData(data, kValue, value) != kSuccess) return kFixtureParameterError;
                return answer(data, script, method, value);
            }
            case kUnits: {  // the code units of a text, as the host received them
                std::u16string text;
                // The condition is true for any failure code, so that code is passed on as the
                // answer, and only success goes on below. The other cases read their parameters in
                // the same way.
                if (ErrorCode code = readText(data, kText, text)) return code;
                ScriptList units;
                // One number per UTF-16 unit and not per character: U+1F600 gives the two numbers
                // 55357 and 56832, while a plain "A" gives 65.
                for (char16_t unit : text) {
                    units.emplace_back();
                    units.back().SetReal(unit);
                }
                ScriptData value;
                value.SetList(units);
                return answer(data, script, method, value);
            }
            case kJoin: {
                std::vector<std::u16string> texts;
                std::u16string separator;
                // The list is read before the separator, so when both are wrong the script sees
                // the list's error.
                if (ErrorCode code = readTextList(data, kList, texts)) return code;
                if (ErrorCode code = readText(data, kText, separator)) return code;
                std::u16string joined;
                // The separator goes in front of every text but the first: a, b, c with "-" give
                // "a-b-c". One text comes back unchanged, and an empty list gives an empty text.
                for (size_t i = 0; i < texts.size(); ++i) joined += (i ? separator : u"") + texts[i];
                return answerText(data, script, method, joined);
            }
            case kRepeat: {
                std::u16string text, repeated;
                double count = 0;
                if (ErrorCode code = readText(data, kText, text)) return code;
                if (ErrorCode code = readNumber(data, kCount, count)) return code;
                // The fraction is dropped, so 2.9 repeats the text twice. Zero and negative counts
                // never enter the loop and give an empty text.
                for (int32_t i = 0; i < int32_t(std::trunc(count)); ++i) repeated += text;
                return answerText(data, script, method, repeated);
            }
            case kNewDocument: {
                double pages = 0;
                if (ErrorCode code = readNumber(data, kCount, pages)) return code;
                DocumentSetup setup;
                // The conversion cuts off a fraction, so 2.7 asks for two pages.
                setup.pages = int32_t(pages);
                IDataBase* db = DocumentModel::NewDocument(setup);
                // A document is scripted through the script interface on the root object of its
                // database. The document is not closed here and stays open after the call.
                InterfacePtr<IScript> document(db, db->GetRootUID(), IID_ISCRIPT);
                ScriptData value;
                value.SetObject(document.get());
                return answer(data, script, method, value);
            }
            case kAsk: {
                double defaultAnswer = 0;
                if (ErrorCode code = readNumber(data, kValue, defaultAnswer)) return code;
                // The answer is a number, either the button chosen or, while a modal dialog is up,
                // the default that the script passed in.
                return answerNumber(data, script, method, ask(PMString("Replace the page?"), int16_t(defaultAnswer)));
            }
            case kRunScript: {  // a nested run, as a plug-in runs an event handler
                std::u16string path;
                if (ErrorCode code = readText(data, kText, path)) return code;
                // The runner is chosen by the path, so the file itself decides which script
                // language is used.
                InterfacePtr<IScriptRunner> runner(Utils<IScriptUtils>()->QueryScriptRunner(PMString(path).GetPlatformString()));
                ScriptData ran;
                // False stands both for no runner and for a failed run. The call as such succeeds
                // either way, so the outer script goes on and can look at the value. The inner
                // script may call this object again before this line is done, which raises calls_
                // as well.
                ran.SetBoolean(runner && runner->RunFile(PMString(path).GetPlatformString(), RunScriptParams()) == kSuccess);
                return answer(data, script, method, ran);
            }
            // Neither "name" nor "value" is read. The fixed text differs from the one the document
            // provider gives, so the result shows which provider the host picked.
            case kSetValue: return answerText(data, script, method, u"fixture provider");
            default: return PrefsScriptProvider::HandleMethod(method, data, script);
        }
    }

    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* data, IScript* script) override {
        switch (property) {
            case kLabel:
                // A new value arrives as request data under the property's own ID. A put answers
                // only a code and returns no data.
                if (data->IsPropertyPut()) return readText(data, kLabel, label_);
                return answerText(data, script, property, label_);
            // Reading does not change the number: after two calls of echo it gives 2, however
            // often it is asked.
            case kCalls: return answerNumber(data, script, property, calls_);
            default: return PrefsScriptProvider::AccessProperty(property, data, script);
        }
    }

private:
    // Both members live as long as the provider object and are not saved, so scripts that reach
    // the same object share them.
    std::u16string label_;
    int32_t calls_ = 0;
};

class FixtureDocScriptProvider : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;
    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* data, IScript* script) override {
        // This provider is registered for one method on documents; everything else is left to the
        // base class.
        if (method != kSetValue) return CScriptProvider::HandleMethod(method, data, script);
        return answerText(data, script, method, u"document provider");
    }
};

// The persistent form of the macro is for implementations whose data is saved with their object,
// here the text and the options. The others keep their state in memory only. Each implementation
// ID must also be named in a class in the resources to be used.
CREATE_PERSIST_PMINTERFACE(TestText, kFixtureTextImpl);
CREATE_PMINTERFACE(FixtureStartup, kFixtureStartupImpl);
CREATE_PMINTERFACE(FixtureStartupCmd, kFixtureStartupCmdImpl);
CREATE_PMINTERFACE(FixtureIdleTask, kFixtureIdleTaskImpl);
CREATE_PMINTERFACE(FixtureActions, kFixtureActionsImpl);
CREATE_PMINTERFACE(FixtureNodeHandler, kFixtureNodeHandlerImpl);
CREATE_PMINTERFACE(FixtureErrorStrings, kFixtureErrorStringsImpl);
CREATE_PMINTERFACE(FixtureScriptProvider, kFixtureScriptProviderImpl);
CREATE_PMINTERFACE(FixtureDocScriptProvider, kFixtureDocScriptProviderImpl);
CREATE_PMINTERFACE(FixtureController, kFixtureControllerImpl);
CREATE_PMINTERFACE(FixtureObserver, kFixtureObserverImpl);
CREATE_PMINTERFACE(FixturePanelView, kFixturePanelViewImpl);
using FixtureOptions = UIFixture::Options;
// The alias above gives the macro a plain class name in place of a qualified one.
CREATE_PERSIST_PMINTERFACE(FixtureOptions, kFixtureOptionsImpl);

// Sets only what all kinds of widget need; the other fields keep their defaults, and the callers
// below change them by name. Frames are given as left, top, right, bottom.
WidgetSpec widget(WidgetKind kind, WidgetID id, PMRect frame, const char* label = "") {
    return {.kind = kind, .id = id, .frame = frame, .label = label};
}

// Each widget that needs more than kind, ID, frame and label is a local first and is then copied
// into root.children. A change to a local after that copy would not reach the dialog.
ViewResource demoDialog() {
    using UIFixture::kName;
    WidgetSpec root = widget(WidgetKind::kPanel, UIFixture::kDialogPanel, {0, 0, 320, 300}, "kFixtureDialogKey");
    // The fixture's class builds on the host's dialog panel and adds the controller and observer,
    // so this line is what connects the dialog with the log.
    root.cls = kFixtureDialogBoss;
    WidgetSpec password = widget(WidgetKind::kTextEdit, UIFixture::kPassword, {110, 35, 300, 55});
    password.secret = true;
    WidgetSpec proxy = widget(WidgetKind::kCheckBox, UIFixture::kProxy, {10, 60, 300, 80}, "kFixtureProxyKey");
    WidgetSpec colour = widget(WidgetKind::kDropDown, UIFixture::kColour, {10, 85, 150, 105});
    colour.entries = {"Red", "Green", "Blue"};
    WidgetSpec port = widget(WidgetKind::kNumberEdit, UIFixture::kPort, {160, 85, 300, 105});
    // Within the limit of ValidateDialogFields, so as built the dialog is refused only for its
    // name, which starts without a text.
    port.value = 8080;
    WidgetSpec counter = widget(WidgetKind::kCounter, UIFixture::kCounter, {10, 110, 150, 130});
    counter.value = 5;
    counter.maximum = 10;
    WidgetSpec data = widget(WidgetKind::kStringData, UIFixture::kData, {160, 110, 300, 130});
    data.text = "kept data";
    WidgetSpec file = widget(WidgetKind::kFile, UIFixture::kFile, {10, 135, 150, 155});
    file.text = "/tmp/fixture/notes.txt";
    WidgetSpec hidden = widget(WidgetKind::kTextEdit, UIFixture::kHidden, {160, 135, 300, 155});
    hidden.visible = false;
    WidgetSpec disabled = widget(WidgetKind::kButton, UIFixture::kDisabled, {10, 160, 150, 180}, "kFixtureMoreKey");
    disabled.enabled = false;
    WidgetSpec group = widget(WidgetKind::kPanel, UIFixture::kGroup, {160, 160, 310, 230}, "kFixtureGroupKey");
    // The frame counts from the group's own corner: 5 to 140 by 20 to 40 fits in the group's 150
    // by 70.
    group.children = {widget(WidgetKind::kTextEdit, UIFixture::kNested, {5, 20, 140, 40})};
    WidgetSpec options = widget(WidgetKind::kPanel, UIFixture::kOptions, {10, 185, 150, 230});
    options.cls = kFixtureOptionsBoss;
    // Data of an older layout: the first two of the four options only.
    options.data = {{kFixtureOptionsImpl, [](IPMStream& stream) {
                         // The transfer calls take references, so the values to write must be
                         // variables and not constants.
                         int16_t allowDrag = 1, showDetails = 1;
                         // The stream gets two 16-bit values, four bytes in all. Their order is
                         // the layout, so the reader of the options must take them in the same
                         // order and cope with the end of the data after them.
                         stream.XferInt16(allowDrag);
                         stream.XferInt16(showDetails);
                     }}};
    // The whole tree is listed here in one place. The OK and Cancel buttons carry the host's own
    // widget IDs and not IDs of the fixture.
    root.children = {widget(WidgetKind::kStaticText, UIFixture::kNameLabel, {10, 10, 100, 30}, "kFixtureNameKey"),
                     widget(WidgetKind::kTextEdit, kName, {110, 10, 300, 30}),
                     password,
                     proxy,
                     colour,
                     port,
                     counter,
                     data,
                     file,
                     hidden,
                     disabled,
                     group,
                     options,
                     widget(WidgetKind::kImage, UIFixture::kImage, {10, 235, 42, 267}),
                     widget(WidgetKind::kButton, kOKButtonWidgetID, {150, 270, 225, 292}, "OK"),
                     widget(WidgetKind::kButton, kCancelButtonWidgetID, {235, 270, 310, 292}, "Cancel")};
    return {UIFixture::kDemoDialog, root};
}

ViewResource demoPanel() {
    WidgetSpec root = widget(WidgetKind::kPanel, UIFixture::kPanel, {0, 0, 240, 120}, "kFixturePanelKey");
    root.cls = kFixturePanelBoss;
    // Start data for the panel menu implementation that the resources put on the panel's class.
    // FixtureNodeHandler gets this path from GetMenuPath, and an empty one would mean no menu on a
    // right click.
    root.data = {{kPanelMenuDataImpl, [](IPMStream& stream) {
                      std::u16string path = u"FixturePanelMenu";
                      stream.XferWideString(path);
                  }}};
    WidgetSpec node = widget(WidgetKind::kStaticText, UIFixture::kPanelNode, {110, 55, 235, 75}, "kFixtureNodeKey");
    // The class is a static text with its event handler replaced, which brings the right click and
    // the double click to FixtureNodeHandler.
    node.cls = kFixtureNodeBoss;
    root.children = {widget(WidgetKind::kStaticText, UIFixture::kPanelTitle, {5, 5, 235, 25}, "kFixturePanelKey"),
                     widget(WidgetKind::kTextEdit, UIFixture::kPanelField, {5, 30, 235, 50}),
                     widget(WidgetKind::kButton, UIFixture::kPanelButton, {5, 55, 100, 75}, "kFixtureMoreKey"),
                     node};
    return {UIFixture::kDemoPanel, root, true};
}

// Everything the plug-in declares: its classes, the interfaces added to host classes, strings,
// error texts, views, script elements and actions. A new implementation needs its macro above and
// an entry here.
const PlugInResources& fixtureResources() {
    using E = ScriptElement;
    using T = ScriptType;
    constexpr ClassID kProvider = kFixtureScriptProviderBoss;
    // Built at the first call and then kept, so the reference stays valid. The sections are filled
    // by position, so their order has to match the members of PlugInResources.
    static const PlugInResources resources{
        {{kFixtureStartupBoss,
          {{IID_IK2SERVICEPROVIDER, kStartupShutdownProviderImpl}, {IID_ISTARTUPSHUTDOWN, kFixtureStartupImpl}}},
         {kFixtureDialogBoss,
          {{IID_IDIALOGCONTROLLER, kFixtureControllerImpl}, {IID_IOBSERVER, kFixtureObserverImpl}},
          kDialogPanelBoss},
         {kFixturePanelBoss,
          {{IID_ICONTROLVIEW, kFixturePanelViewImpl}, {IID_IPANELMENUDATA, kPanelMenuDataImpl}},
          kPalettePanelBoss},
         {kFixtureNodeBoss, {{IID_IEVENTHANDLER, kFixtureNodeHandlerImpl}}, kStaticTextWidgetBoss},
         {kFixtureActionsBoss, {{IID_IACTIONCOMPONENT, kFixtureActionsImpl}}},
         {kFixtureStartupCmdBoss, {{IID_ICOMMAND, kFixtureStartupCmdImpl}}},
         {kFixtureOptionsBoss, {{UIFixture::IID_IFIXTUREOPTIONS, kFixtureOptionsImpl}}, kPanelWidgetBoss},
         {kFixtureErrorStringsBoss,
          {{IID_IK2SERVICEPROVIDER, kErrorStringProviderImpl}, {IID_IERRORSTRINGSERVICE, kFixtureErrorStringsImpl}}},
         {kFixtureScriptProviderBoss, {{IID_ISCRIPTPROVIDER, kFixtureScriptProviderImpl}}},
         {kFixtureDocScriptProviderBoss, {{IID_ISCRIPTPROVIDER, kFixtureDocScriptProviderImpl}}}},
        {{kWorkspaceBoss, {{IID_ITESTTEXT, kFixtureTextImpl}}}, {kSessionBoss, {{IID_IFIXTURETASK, kFixtureIdleTaskImpl}}}},
        {{"kFixtureKey", "Fixture text"},
         {"kFixtureDialogKey", "Demo <dialog> & more"},
         {"kFixtureNameKey", "Name"},
         {"kFixtureProxyKey", "Use a proxy"},
         {"kFixtureMoreKey", "More"},
         {"kFixtureGroupKey", "Group"},
         {"kFixturePanelKey", "Fixture panel"},
         {"kFixtureParameterKey", "A fixture parameter is missing or of the wrong type"},
         {"kFixtureNodeKey", "Node"},
         {"kFixtureToggleOnKey", "Toggle <on>"},
         {"kFixtureToggleOffKey", "Toggle off"},
         {"kFixtureDisabledKey", "Never"},
         {"kFixtureDocumentKey", "With a document"},
         {"kFixtureBindKey", "Bind shortcuts"},
         {"kFixtureTaskKey", "Install the task"},
         {"kFixturePanelItemKey", "Panel item"},
         {"kFixtureSpinKey", "Spin"}},
        {{kFixtureErrorTable, {{ErrorCode(0x98001), "kFixtureKey"}, {kFixtureParameterError, "kFixtureParameterKey"}}}},
        {demoDialog(), demoPanel()},
        {
            {kApplicationScriptClass, kFixtureProperty, E::kReadOnlyProperty, "fixture", {}, T::kObject, kProvider},
            {kFixtureClass, kEcho, E::kMethod, "echo", {{kValue, "value", T::kString}}, T::kString, kProvider},
            {kFixtureClass, kUnits, E::kMethod, "units", {{kText, "text", T::kString}}, T::kList, kProvider},
            {kFixtureClass, kJoin, E::kMethod, "join",
             {{kList, "texts", T::kList}, {kText, "separator", T::kString}}, T::kString, kProvider},
            {kFixtureClass, kRepeat, E::kMethod, "repeat",
             {{kText, "text", T::kString}, {kCount, "count", T::kInt32}}, T::kString, kProvider},
            {kFixtureClass, kNewDocument, E::kMethod, "newDocument", {{kCount, "pages", T::kInt32}}, T::kObject, kProvider},
            {kFixtureClass, kAsk, E::kMethod, "ask", {{kValue, "defaultAnswer", T::kInt32}}, T::kInt32, kProvider},
            {kFixtureClass, kRunScript, E::kMethod, "runScript", {{kText, "path", T::kString}}, T::kBoolean, kProvider},
            {kFixtureClass, kUnserved, E::kMethod, "unserved", {}, T::kNone, kProvider},
            {kFixtureClass, kSetValue, E::kMethod, "setValue",
             {{kName, "name", T::kString}, {kValue, "value", T::kString}}, T::kString, kProvider},
            {kFixtureClass, kLabel, E::kProperty, "label", {}, T::kString, kProvider},
            {kFixtureClass, kCalls, E::kReadOnlyProperty, "calls", {}, T::kReal, kProvider},
            {kDocBoss, kSetValue, E::kMethod, "setValue",
             {{kName, "name", T::kString}, {kValue, "value", T::kString}}, T::kString, kFixtureDocScriptProviderBoss},
        },
        {
            {UIFixture::kToggleAction, kFixtureActionsBoss, "kFixtureToggleOffKey", UIFixture::kMainMenu, 1,
             ActionEnabling::kCustom},
            {UIFixture::kDisabledAction, kFixtureActionsBoss, "kFixtureDisabledKey", UIFixture::kMainMenu, 2,
             ActionEnabling::kCustom},
            {UIFixture::kDocumentAction, kFixtureActionsBoss, "kFixtureDocumentKey", UIFixture::kMainMenu, 3,
             ActionEnabling::kWithFrontDocument},
            {UIFixture::kBindShortcutsAction, kFixtureActionsBoss, "kFixtureBindKey", "Main:Fixture:Setup", 1},
            {UIFixture::kInstallTaskAction, kFixtureActionsBoss, "kFixtureTaskKey", "Main:Fixture:Setup", 2},
            {UIFixture::kPanelMenuAction, kFixtureActionsBoss, "kFixturePanelItemKey", UIFixture::kPanelMenu, 1},
            {UIFixture::kSpinAction, kFixtureActionsBoss, "kFixtureSpinKey"},
        },
    };
    return resources;
}

// A job of the host program: prints its arguments and the log-in it was given (the password only
// as given or not); exit status 1 when its first argument is "fail".
int fixtureJob(const HostJobRequest& request) {
    std::printf("fixture job:");
    for (const std::string& argument : request.arguments) std::printf(" %s", argument.c_str());
    // The password itself never reaches the output, only whether there was one.
    std::printf("\nlog-in: %s %s, password %s\n", request.dbServer.c_str(), request.dbUser.c_str(),
                request.dbPassword.empty() ? "not given" : "given");
    // The test for an empty list must come first, as it guards the access to the first argument.
    // "fail" in any later place still succeeds.
    return !request.arguments.empty() && request.arguments[0] == "fail" ? kHostJobFailed : kHostJobSucceeded;
}

// A job that runs as the server edition and takes one argument, checked before anything starts:
// prints the edition it runs in.
bool checkEditionJob(const std::vector<std::string>& arguments, std::string& error) {
    // Only the number of arguments is checked; the word may be anything, and editionJob does not
    // look at it.
    if (arguments.size() == 1) return true;
    error = "fixture-edition takes one word";
    return false;
}
int editionJob(const HostJobRequest&) {
    // Asks the running host and not the job's declaration, so the output shows the edition that
    // was really started.
    std::printf("edition: %s\n", HostApp::Current()->IsServerEdition() ? "server" : "desktop");
    return kHostJobSucceeded;
}

// A job that waits the seconds given without looking at any deadline, as native work may.
int waitJob(const HostJobRequest& request) {
    // No argument means no wait, and neither does a word that is no number, since atof gives 0 for
    // it. "1.5" waits a second and a half.
    const double seconds = request.arguments.empty() ? 0 : std::atof(request.arguments[0].c_str());
    // Blocks the calling thread for the full time, and nothing in this function can cut it short.
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    std::printf("waited\n");
    return kHostJobSucceeded;
}

// A flow step "fixture-note TEXT" that prints the text, and the time on the host's clock, when the
// flow reaches it.
bool readFixtureNote(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error) {
    // The first word is the step's own name, so one argument makes two words.
    if (words.size() != 2) {
        error = "fixture-note takes one word";
        return false;
    }
    // Copied, because the step runs later, when the caller's words may be gone; the closure keeps
    // its own text.
    const std::string text = words[1];
    // Reading a step only prepares it. Nothing is printed until the flow calls this closure.
    run = [text](const std::string& where) {
        // The time is read here, at the moment the step runs. The cast makes the value fit %llu on
        // platforms where uint64_t is another type.
        std::printf("%sfixture note %s at %llu ms\n", where.c_str(), text.c_str(), static_cast<unsigned long long>(now()));
        return true;
    };
    return true;
}

// With the tree panel's, and the jobs and steps of the host program.
const PlugInResources& allResources() {
    // Merged once at the first call, so every later call gets the same object.
    static const PlugInResources all = [] {
        // A copy, as the fixture's own resources are constant and stay without the tree panel's
        // entries.
        PlugInResources merged = fixtureResources();
        const PlugInResources& tree = UITreeFixture::Resources();
        // Classes, strings and views are the sections taken over from the tree panel. If it is to
        // bring another kind, such as actions, that needs a line of its own here.
        merged.classes.insert(merged.classes.end(), tree.classes.begin(), tree.classes.end());
        merged.strings.insert(merged.strings.end(), tree.strings.begin(), tree.strings.end());
        merged.views.insert(merged.views.end(), tree.views.begin(), tree.views.end());
        // Each job has its name, its help line and its function. The edition job adds a check of
        // its arguments, run before the start, and the flag for the server edition.
        merged.jobs = {{"fixture-job", "fixture-job [ARGS]  print the arguments and the log-in", fixtureJob},
                       {"fixture-edition", "fixture-edition WORD  print the edition it runs in", editionJob,
                        checkEditionJob, true},
                       {"fixture-wait", "fixture-wait S       wait S seconds", waitJob}};
        merged.flowSteps = {{"fixture-note", "fixture-note WORD  print the word when the flow reaches it",
                             readFixtureNote}};
        return merged;
    }();
    return all;
}

}  // namespace

DEFINE_PLUGIN(kFixturePluginID, "Fixture", allResources)
