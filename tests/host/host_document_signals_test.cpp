// The document signals responders hear (a new, an opened and a closing document, another document
// in front), and the item-state command that tells a document's observers about its items.
#include "CObserver.h"
#include "CPMUnknown.h"
#include "CmdUtils.h"
#include "DocumentModel.h"
#include "ErrorUtils.h"
#include "HostApp.h"
#include "HostSession.h"
#include "ICommand.h"
#include "IDocument.h"
#include "IDocumentUtils.h"
#include "IIntData.h"
#include "IK2ServiceProvider.h"
#include "IResponder.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TestFolder.h"
#include "TextFrames.h"

#include <gtest/gtest.h>

namespace {

// One received signal. Entries are appended in order of arrival and compared member by member, so
// a test that compares the whole vector checks order, sender and count at once; one signal too
// many fails it as surely as one too few.
struct Heard {
    ServiceID service;
    uint32_t document;  // the signal data's database serial; 0 for none
    bool operator==(const Heard&) const = default;
};
// The tests register the recorder as a class and hold no instance of it, so the log lives in a
// function-local static that both sides can reach. It outlasts a single test, which is why SetUp
// has to clear it.
std::vector<Heard>& heard() {
    static std::vector<Heard> signals;
    return signals;
}

// Declares one boss for four signals: HasMultipleIDs answers true and GetServiceIDs gives the
// list, while GetServiceID returns a plain 0. A signal that a test should hear must be added to
// that list, or the recorder on the same boss stays silent for it.
class SignalProvider : public CPMUnknown<IK2ServiceProvider> {
public:
    using CPMUnknown::CPMUnknown;
    void GetName(PMString* name) override { *name = PMString("signals"); }
    ServiceID GetServiceID() override { return ServiceID(0); }
    bool IsDefaultServiceProvider() override { return false; }
    bool GetInstantiationPolicy() override { return false; }
    bool HasMultipleIDs() const override { return true; }
    void GetServiceIDs(std::vector<ServiceID>& ids) override {
        ids = {kAfterNewDocSignalResponderService, kAfterOpenDocSignalResponderService,
               kBeforeCloseDocSignalResponderService, kAfterFrontDocSignalResponderService};
    }
};
class SignalRecorder : public CPMUnknown<IResponder> {
public:
    using CPMUnknown::CPMUnknown;
    // Notes the serial and not the database pointer, because the log is compared after documents
    // have been closed. A signal about no document is logged with serial 0. If the signal data is
    // absent, ASSERT_TRUE leaves only this method, so the entry is missing from the log as well.
    void Respond(ISignalMgr* signal) override {
        InterfacePtr<IDocumentSignalData> data(
            static_cast<IDocumentSignalData*>(signal->QuerySignalData(IID_IDOCUMENTSIGNALDATA)));
        ASSERT_TRUE(data);
        EXPECT_EQ(data->GetDocument(), signal->GetDocument());
        heard().push_back({signal->GetServiceID(), data->GetDocument().GetDataBaseSerial()});
    }
};
// Implementation, class and plug-in IDs are distinct types, so the same number 0x99900 can serve
// in each of the three without a clash.
constexpr ImplementationID kSignalProviderImpl{0x99900}, kSignalRecorderImpl{0x99901};
CREATE_PMINTERFACE(SignalProvider, kSignalProviderImpl);
CREATE_PMINTERFACE(SignalRecorder, kSignalRecorderImpl);
constexpr ClassID kSignalRecorderBoss{0x99900};
constexpr PluginID kSignalsPlugInID{0x99900};

const PlugInResources& signalResources() {
    // Provider and recorder sit on one boss: the first names the signals, the second receives
    // them. The table is built once and shared by the apps of all tests in this fixture.
    static const PlugInResources resources{
        {{kSignalRecorderBoss, {{IID_IK2SERVICEPROVIDER, kSignalProviderImpl}, {IID_IRESPONDER, kSignalRecorderImpl}}}},
        {}, {}, {}};
    return resources;
}

class DocumentSignals : public ::testing::Test {
protected:
    // Runs before the test body, so the responder is registered before the first document is made
    // and its "new document" signal can be heard.
    void SetUp() override {
        heard().clear();
        app.AddLibrary(kSignalsPlugInID, PlugInRegistrationList(), signalResources());
    }
    static uint32_t serial(IDataBase* db) { return db->GetSerial(); }
    static UIDRef root(IDataBase* db) { return UIDRef(db, db->GetRootUID()); }
    // Members are built in this order and destroyed in reverse: the utils interface is fetched
    // once the app exists and is released before the app goes.
    HostApp app;
    InterfacePtr<IDocumentUtils> utils{GetUtilsBoss(), IID_IDOCUMENTUTILS};
};

// First creates, saves and opens documents without any window, then opens and closes layout
// windows, with the log emptied in between so that each half is compared alone.
TEST_F(DocumentSignals, NewOpenedAndClosingDocumentsAndEachChangeOfTheFrontOne) {
    IDataBase* a = DocumentModel::NewDocument();
    const std::string path = TestFile("signals.vdoc");
    ASSERT_TRUE(DocumentModel::SaveAs(a, path));
    // The path is opened while the first document still has it. The result is a second database
    // with its own serial, which is what lets the two be told apart in the log.
    IDataBase* b = DocumentModel::Open(path);
    ASSERT_TRUE(b);
    EXPECT_EQ(heard(), (std::vector<Heard>{{kAfterNewDocSignalResponderService, serial(a)},
                                           {kAfterOpenDocSignalResponderService, serial(b)}}))
        << "no layout window: no document came to the front";

    heard().clear();
    // Read now because the comparison at the end runs after both documents are closed, when a and
    // b may no longer be used.
    const uint32_t sa = serial(a), sb = serial(b);
    utils->OpenLayoutWindow(root(a));
    utils->OpenLayoutWindow(root(b));
    utils->OpenLayoutWindow(root(b));  // already in front: nothing to tell
    ASSERT_EQ(utils->Close(root(b), false, 0, 0), kSuccess);
    ASSERT_EQ(utils->Close(root(a), false, 0, 0), kSuccess);
    // Five calls give six signals. The windows of a and b report sa and sb, and the repeated call
    // adds nothing. Closing b reports its closing first and then a as the new front document;
    // closing a reports its closing and then serial 0, as no document is left in front.
    EXPECT_EQ(heard(), (std::vector<Heard>{{kAfterFrontDocSignalResponderService, sa},
                                           {kAfterFrontDocSignalResponderService, sb},
                                           {kBeforeCloseDocSignalResponderService, sb},
                                           {kAfterFrontDocSignalResponderService, sa},
                                           {kBeforeCloseDocSignalResponderService, sa},
                                           {kAfterFrontDocSignalResponderService, 0}}));
}

// What the document's observers of the item-state protocol are told.
struct Told {
    ClassID change;
    ClassID originator;
    // Holds -1 when the command that caused the change carries no state interface.
    int32_t state;
    int32_t items;
    bool operator==(const Told&) const = default;
};
class StateObserver : public CObserver {
public:
    using CObserver::CObserver;
    // The void pointer may be cast to ICommand only because the sender on this protocol passes its
    // command. Everything needed is copied out during the call, since the command may be gone by
    // the time the test looks.
    void Update(ClassID change, ISubject*, PMIID protocol, void* changedBy) override {
        EXPECT_EQ(protocol, IID_IITEMSTATE_DOCUMENT);
        auto* command = static_cast<ICommand*>(changedBy);
        InterfacePtr<IIntData> state(command, IID_IITEMSTATECMDDATA);
        told.push_back({change, ::GetBoss(command)->GetClass(), state ? state->GetInt() : -1,
                        command->GetItemList().Length()});
    }
    std::vector<Told> told;
};

TEST_F(DocumentSignals, TheItemStateCommandTellsItsStateAndItemsOnlyWhenEveryItemIsAPageItem) {
    IDataBase* db = DocumentModel::NewDocument();
    // The frame's parent is the spread, found by going from the first page of the first spread up
    // to its owner.
    const UID frame = TextFrames::CreateTextFrame(db, DocumentModel::GetSpread(db, DocumentModel::GetPageUID(db, 0, 0)),
                                                  {0, 0, 100, 100});
    // Lives on the stack and belongs to no boss, so it must be detached before the test ends;
    // otherwise the subject would keep a pointer to a dead object.
    StateObserver observer(nullptr);
    InterfacePtr<ISubject> subject(db, db->GetRootUID(), IID_ISUBJECT);
    subject->AttachObserver(&observer, IID_IITEMSTATE_DOCUMENT);
    // Makes a fresh command for each call. The result is saved before the global error code is
    // reset, so a refused command neither hides its own outcome nor burdens the next one.
    const auto run = [&](const UIDList& items, int32_t state) {
        InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kItemStateCmdBoss));
        InterfacePtr<IIntData>(command, IID_IITEMSTATECMDDATA)->Set(state);
        command->SetItemList(items);
        const ErrorCode result = CmdUtils::ProcessCommand(command.get());
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        return result;
    };
    EXPECT_EQ(run(UIDList(UIDRef(db, frame)), 2), kSuccess);
    // The refused runs use state 3 where the accepted one used 2, so a notification sent by
    // mistake would show up as an extra entry with a different state.
    EXPECT_NE(run(UIDList(UIDRef(db, db->GetRootUID())), 3), kSuccess) << "the document is no page item";
    EXPECT_NE(run(UIDList(db), 3), kSuccess) << "no items";
    // One entry for three runs: state 2 and one item, from the run whose only item was the text
    // frame.
    EXPECT_EQ(observer.told, (std::vector<Told>{{kItemStateChangedMessage, kItemStateCmdBoss, 2, 1}}));
    subject->DetachObserver(&observer, IID_IITEMSTATE_DOCUMENT);
}

// Counts what it hears, told at once or lazily.
class HearingObserver : public CObserver {
public:
    using CObserver::CObserver;
    void Update(ClassID, ISubject*, PMIID, void*) override { ++told; }
    void LazyUpdate(ISubject*, PMIID, void*) override { ++toldLazily; }
    int told = 0;
    int toldLazily = 0;
};

TEST_F(DocumentSignals, AnObserverIsEnabledUntilDisabledAndADisabledOneHearsNothing) {
    IDataBase* db = DocumentModel::NewDocument();
    InterfacePtr<ISubject> subject(db, db->GetRootUID(), IID_ISUBJECT);
    HearingObserver regular(nullptr), lazy(nullptr);
    EXPECT_TRUE(regular.IsEnabled());
    subject->AttachObserver(&regular, IID_IITEMSTATE_DOCUMENT);
    subject->AttachObserver(ISubject::kLazyAttachment, &lazy, IID_IITEMSTATE_DOCUMENT);
    // An observer attached normally is told inside Change, a lazy one only when the pending
    // notifications are delivered. Doing both here lets the two counters be checked side by side
    // after each change.
    const auto change = [&] {
        subject->Change(kItemStateChangedMessage, IID_IITEMSTATE_DOCUMENT);
        app.DeliverLazyNotifications();
    };
    change();
    EXPECT_EQ(regular.told, 1);
    EXPECT_EQ(lazy.toldLazily, 1);

    regular.SetEnabled(false);
    lazy.SetEnabled(false);
    change();
    EXPECT_FALSE(regular.IsEnabled());
    EXPECT_TRUE(subject->IsAttached(&regular, IID_IITEMSTATE_DOCUMENT)) << "still attached";
    EXPECT_EQ(regular.told, 1);
    EXPECT_EQ(lazy.toldLazily, 1);

    // The change made while both were disabled is not made up for later: after the next one the
    // counters stand at 2, not 3.
    regular.SetEnabled(true);
    lazy.SetEnabled(true);
    change();
    EXPECT_EQ(regular.told, 2);
    EXPECT_EQ(lazy.toldLazily, 2);
    subject->DetachObserver(&regular, IID_IITEMSTATE_DOCUMENT);
    // A lazy attachment is removed by naming the same kind it was made with. Both observers are
    // local objects, so neither may stay attached past this point.
    subject->DetachObserver(ISubject::kLazyAttachment, &lazy, IID_IITEMSTATE_DOCUMENT);
}

}  // namespace
