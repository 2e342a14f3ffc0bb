// Bosses, interfaces, the registry, the fixed bosses and the plain data interfaces.
#include "HostTestSupport.h"

#include "DocumentModel.h"
#include "HostSession.h"
#include "IApplication.h"
#include "IBoolData.h"
#include "IDocument.h"
#include "IDocumentNotifyUtils.h"
#include "IObserver.h"
#include "IServerSessionService.h"
#include "IStringData.h"
#include "ISubject.h"
#include "IWindowListUtils.h"
#include "IWorkspace.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>

namespace {

// Stands in for an observer and records what it is told: immediate notifications go to changes,
// delivered lazy ones to lazy. The tests keep recorders as locals, so reference counting does
// nothing here and a Release can never delete one.
class ObjectRecorder : public IObserver {
public:
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override {}
    void Release() const override {}
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override {
        changes.push_back({change.Get(), protocol.Get()});
        // Detaches from inside the notification, and only for the protocol being told, so the
        // subject's list changes while the subject is still walking it.
        if (detachOnUpdate) subject->DetachObserver(this, protocol);
    }
    // A lazy notification carries no change ID, so only the protocol can be recorded.
    void LazyUpdate(ISubject*, PMIID protocol, void*) override { lazy.push_back(protocol.Get()); }
    std::vector<std::pair<uint32_t, uint32_t>> changes;
    std::vector<uint32_t> lazy;
    bool detachOnUpdate = false;
};

TEST(HostObjects, BossCreatesImplementationsOnQueryAndCountsForThem) {
    HostApp app;
    RegisterTestLibrary(app);
    // CreateObject hands back a counted reference in a raw pointer; the test gives it back itself
    // with Release below.
    IPMUnknown* boss = CreateObject(kTestSetTextCmdBoss, IID_ICOMMAND);
    ASSERT_NE(boss, nullptr);
    {
        // The inner block ends the smart pointers' references before the boss's own reference is
        // released.
        InterfacePtr<ITestText> text(boss, IID_ITESTTEXT);
        ASSERT_TRUE(text);
        InterfacePtr<ITestText> again(text, UseDefaultIID());
        EXPECT_EQ(text.get(), again.get());  // one implementation per interface
        // Pointers to two interfaces of one object need not be equal, so identity is compared
        // through the boss behind them.
        EXPECT_EQ(GetBoss(text.get()), GetBoss(boss));
        EXPECT_FALSE(InterfacePtr<IDocument>(text, IID_IDOCUMENT));  // the class has none
    }
    boss->Release();
    // Querying from a null pointer yields an empty InterfacePtr.
    EXPECT_EQ(InterfacePtr<ITestText>(nullptr, IID_ITESTTEXT).get(), nullptr);
}

TEST(HostObjects, ADatabaseFindsObjectsUnderAnyUIDAndListsThemInOrder) {
    HostApp app;
    IDataBase db(app.Context());
    // Sequential UIDs, UIDs far beyond the others (as a file may carry), and UIDs that later come
    // within reach of the sequential ones.
    const std::vector<UID> uids{1, 2, 3, 4000000000u, 1500, 1000, 1200, 1400, 1450, 1600, 5};
    std::map<UID, Boss*> inserted;
    for (UID uid : uids) inserted[uid] = db.InsertObject(uid, kWorkspaceBoss);
    for (const auto& [uid, boss] : inserted) EXPECT_EQ(db.GetObject(uid), boss) << uid;
    std::vector<UID> sorted(uids);
    std::sort(sorted.begin(), sorted.end());
    // The listing is ascending whatever the order of insertion: 5 went in last and 4000000000
    // fourth.
    EXPECT_EQ(db.GetUIDs(), sorted);
    // The next UID is one past the highest in use, not the first gap, although 4 is free.
    EXPECT_EQ(db.GetNextUID(), 4000000001u);
    // The absent UIDs are zero, one inside a gap and direct neighbours of present ones, where a
    // lookup that is off by one would show.
    for (UID absent : {UID(0), UID(4), UID(1501), UID(3999999999u), UID(4000000001u)}) EXPECT_FALSE(db.IsValidUID(absent)) << absent;

    // Erases one UID from the middle range, the far one and one of the low sequential ones; the
    // other eight must stay findable and in order.
    for (UID erased : {UID(1500), UID(4000000000u), UID(2)}) db.EraseObject(erased);
    EXPECT_EQ(db.GetUIDs(), std::vector<UID>({1, 3, 5, 1000, 1200, 1400, 1450, 1600}));
    EXPECT_EQ(db.GetObject(1500), nullptr);
    EXPECT_EQ(db.GetClass(4000000000u), kInvalidClass);
    EXPECT_EQ(db.GetClass(1600), kWorkspaceBoss);
}

TEST(HostObjects, RegistryKeepsTheFirstOfTwoNodesWithOneID) {
    HostApp app;
    // The registry is given this node's address, so static storage keeps it valid for as long as
    // app lives.
    static ImplementationNode duplicate{kWorkspaceImpl, nullptr, nullptr, nullptr, nullptr, nullptr, "duplicate", nullptr};
    app.Registry().AddImplementations(&duplicate, PluginID(0x42));
    EXPECT_NE(app.Registry().FindNode(kWorkspaceImpl), &duplicate);
    // The rejected node must not leave its plug-in behind as owner either: the ID still has no
    // valid one.
    EXPECT_FALSE(app.Registry().OwnerOf(kWorkspaceImpl).IsValid());
}

TEST(HostObjects, AnInterfaceRemovedFromAClassIsNoLongerAnswered) {
    HostApp app;
    RegisterTestLibrary(app);
    InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
    ASSERT_TRUE(workspace);
    // Asked in turns, so that the boss remembers where it found each.
    InterfacePtr<ITestText> text(workspace, IID_ITESTTEXT);
    ASSERT_TRUE(text);
    // The second turn repeats both queries once the boss has already answered them, in either
    // direction, and must give the same pointers.
    for (int turn = 0; turn < 2; ++turn) {
        EXPECT_EQ(InterfacePtr<IWorkspace>(text, IID_IWORKSPACE).get(), workspace.get());
        EXPECT_EQ(InterfacePtr<ITestText>(workspace, IID_ITESTTEXT).get(), text.get());
    }
    // Removal acts on the class but must also reach objects that already exist, including this
    // workspace, which has answered for the interface before. The pointer held in text is not
    // touched; only new queries fail.
    app.Registry().RemoveInterface(kWorkspaceBoss, IID_ITESTTEXT);
    EXPECT_FALSE(InterfacePtr<ITestText>(workspace, IID_ITESTTEXT));
    EXPECT_EQ(InterfacePtr<IWorkspace>(workspace, IID_IWORKSPACE).get(), workspace.get());
    // Asked once more after a successful query for another interface, which must not bring the
    // removed one back.
    EXPECT_FALSE(InterfacePtr<ITestText>(workspace, IID_ITESTTEXT));
}

TEST(HostObjects, ClassesInheritTheInterfacesOfTheirAncestors) {
    HostApp app;
    ImplementationRegistry& registry = app.Registry();
    ClassID frame(0x99020), special(0x99021), loopA(0x99022), loopB(0x99023);
    // special derives from frame and frame from kSplineItemBoss, so lookups have several levels to
    // climb. loopA names loopB as its base before loopB is listed, and the two form a cycle.
    registry.AddResources(PlugInResources{{{frame, {}, kSplineItemBoss},
                                           {special, {{IID_IGEOMETRY, kMarginsImpl}}, frame},
                                           {loopA, {}, loopB},
                                           {loopB, {}, loopA}},
                                          {},
                                          {},
                                          {}});
    EXPECT_EQ(registry.FindImplementation(frame, IID_IHIERARCHY), kHierarchyImpl);     // from the base
    EXPECT_EQ(registry.FindImplementation(special, IID_IGEOMETRY), kMarginsImpl);      // its own first
    EXPECT_TRUE(registry.IsA(special, kPageItemBoss));
    EXPECT_FALSE(registry.IsA(kPageItemBoss, special));
    EXPECT_FALSE(registry.FindImplementation(loopA, IID_IHIERARCHY).IsValid());        // a cycle ends
    // Added to the base later: every kind has it, also one asked for it before; removed from one
    // kind: that kind only lacks it.
    EXPECT_FALSE(registry.FindImplementation(kGroupItemBoss, IID_ISTRINGDATA).IsValid());
    // kGroupItemBoss was asked for this interface just before and had none, so an earlier miss
    // must not outlive a change to a base class.
    registry.AddInterface(kPageItemBoss, IID_ISTRINGDATA, kStringDataImpl);
    EXPECT_EQ(registry.FindImplementation(kGroupItemBoss, IID_ISTRINGDATA), kStringDataImpl);
    EXPECT_EQ(registry.FindImplementation(special, IID_ISTRINGDATA), kStringDataImpl);
    // A removal hides the inherited interface for frame and for what derives from it, so special
    // loses it too, while the base kSplineItemBoss keeps it.
    registry.RemoveInterface(frame, IID_ISTRINGDATA);
    EXPECT_FALSE(registry.FindImplementation(special, IID_ISTRINGDATA).IsValid());
    EXPECT_EQ(registry.FindImplementation(kSplineItemBoss, IID_ISTRINGDATA), kStringDataImpl);
    // Geometry counts once: the entry of special replaces the inherited one instead of adding to
    // it.
    auto persistent = registry.PersistentInterfaces(special);
    EXPECT_EQ(persistent.size(), 6u);  // hierarchy, margins as geometry, item layer, lock position, fill, adornment list
}

TEST(HostObjects, SessionHasWorkspaceApplicationAndTheServerServiceOnlyInTheServerEdition) {
    HostApp app;
    ISession* session = GetExecutionContextSession();
    ASSERT_NE(session, nullptr);
    InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
    ASSERT_TRUE(workspace);
    EXPECT_FALSE(workspace->IsDocumentWorkspace());
    EXPECT_TRUE(InterfacePtr<IApplication>(session->QueryApplication()));
    // The instance number is -1 until one is set.
    EXPECT_EQ(session->GetInstanceNumber(), -1);
    app.SetInstanceNumber(2);
    EXPECT_EQ(session->GetInstanceNumber(), 2);
    // Whether the session answers for this service depends on the edition at the time of the
    // query, so switching the edition takes effect on a live session.
    EXPECT_FALSE(InterfacePtr<IServerSessionService>(session, IID_ISERVERSESSIONSERVICE));
    app.SetServerEdition(true);
    InterfacePtr<IServerSessionService> service(session, IID_ISERVERSESSIONSERVICE);
    ASSERT_TRUE(service);
    service->SetActive(true);
    EXPECT_TRUE(service->IsActive());
    app.SetServerEdition(false);
    // A new query is refused even though service still holds the interface from before the switch.
    EXPECT_FALSE(InterfacePtr<IServerSessionService>(session, IID_ISERVERSESSIONSERVICE));
}

TEST(HostObjects, UtilitiesListWindowsAndNotifyDocumentObservers) {
    HostApp app;
    Utils<IWindowListUtils> windows;
    ASSERT_TRUE(windows);
    std::vector<IWindowListUtils::WindowKind> list;
    windows->GetWindows(list);
    EXPECT_TRUE(list.empty());
    // The utility reads this list, so an entry added here counts as an open window.
    app.Windows().push_back(IWindowListUtils::kModalDialog);
    windows->GetWindows(list);
    EXPECT_EQ(list, std::vector<IWindowListUtils::WindowKind>{IWindowListUtils::kModalDialog});

    IDataBase* db = DocumentModel::NewDocument();
    InterfacePtr<ISubject> subject(db, db->GetRootUID(), IID_ISUBJECT);
    ObjectRecorder observer;
    subject->AttachObserver(&observer, PMIID(7));
    subject->AttachObserver(&observer, PMIID(7));  // once only
    Utils<IDocumentNotifyUtils> notify;
    notify->NotifyDocumentObservers(db, ClassID(5), PMIID(7), nullptr);
    notify->NotifyDocumentObservers(db, ClassID(5), PMIID(8), nullptr);  // another protocol
    // A single entry proves both rules: attaching twice would have recorded {5, 7} twice, and
    // ignoring the protocol would have added {5, 8}.
    EXPECT_EQ(observer.changes, (std::vector<std::pair<uint32_t, uint32_t>>{{5, 7}}));
}

TEST(HostObjects, AnObserverMayDetachWhileItIsTold) {
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument();
    InterfacePtr<ISubject> subject(db, db->GetRootUID(), IID_ISUBJECT);
    ObjectRecorder first, second;
    first.detachOnUpdate = true;
    // The order matters: first leaves the list while second is still waiting behind it, so a walk
    // by plain index would skip second in the first round.
    subject->AttachObserver(&first, PMIID(1));
    subject->AttachObserver(&second, PMIID(1));
    subject->Change(ClassID(9), PMIID(1));
    subject->Change(ClassID(9), PMIID(1));
    EXPECT_EQ(first.changes.size(), 1u);
    // Told in both rounds, so the detachment cost second no notification.
    EXPECT_EQ(second.changes.size(), 2u);
    EXPECT_FALSE(subject->IsAttached(&first, PMIID(1)));
}

TEST(HostObjects, LazyObserversAreToldOncePerProtocolWhenTheHostDelivers) {
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument();
    InterfacePtr<ISubject> subject(db, db->GetRootUID(), IID_ISUBJECT);
    ObjectRecorder lazy, regular, detached;
    // One observer waits lazily on two protocols; regular and detached share protocol 1 with it,
    // so immediate, pending and withdrawn notifications can be told apart.
    subject->AttachObserver(ISubject::kLazyAttachment, &lazy, PMIID(1));
    subject->AttachObserver(ISubject::kLazyAttachment, &lazy, PMIID(2));
    subject->AttachObserver(&regular, PMIID(1));
    subject->AttachObserver(ISubject::kLazyAttachment, &detached, PMIID(1));
    subject->Change(ClassID(9), PMIID(1));
    subject->Change(ClassID(9), PMIID(1));
    // Nobody is attached for protocol 3, so this change adds nothing to deliver.
    subject->Change(ClassID(9), PMIID(3));
    // Detaching after the changes but before delivery also withdraws the notification that was
    // pending.
    subject->DetachObserver(ISubject::kLazyAttachment, &detached, PMIID(1));
    EXPECT_TRUE(lazy.changes.empty());
    EXPECT_TRUE(lazy.lazy.empty());
    // The regular observer has already been told twice, without waiting for a delivery.
    EXPECT_EQ(regular.changes.size(), 2u);
    // The result counts notifications delivered. Two changes under protocol 1 merge into one for
    // lazy, and detached is gone, which leaves 1.
    EXPECT_EQ(app.DeliverLazyNotifications(), 1u);
    EXPECT_EQ(lazy.lazy, std::vector<uint32_t>{1});
    EXPECT_TRUE(detached.lazy.empty());
    // Delivery empties the queue, so a second call has nothing to tell.
    EXPECT_EQ(app.DeliverLazyNotifications(), 0u);
    subject->ChangeEveryProtocol(ClassID(9));
    app.DeliverLazyNotifications();
    // The 1 from the first delivery is followed by 1 and 2, because a change of every protocol
    // reaches both lazy attachments.
    EXPECT_EQ(lazy.lazy, (std::vector<uint32_t>{1, 1, 2}));
}

TEST(HostObjects, DataInterfacesHoldTheirValues) {
    HostApp app;
    ClassID cls(0x77);
    PlugInResources resources{{{cls, {{IID_ISTRINGDATA, kStringDataImpl}, {IID_IBOOLDATA, kBoolDataImpl}}}}, {}, {}, {}};
    app.Registry().AddResources(resources);
    // CreateObject returns an IPMUnknown pointer; the cast holds only because the same interface
    // ID was asked for.
    InterfacePtr<IStringData> text(static_cast<IStringData*>(CreateObject(cls, IID_ISTRINGDATA)));
    text->Set(PMString("/tmp/x"));
    EXPECT_EQ(text->GetString().GetPlatformString(), "/tmp/x");
    // Queried from the string interface, so both values live on one object. The flag starts out
    // false.
    InterfacePtr<IBoolData> flag(text, IID_IBOOLDATA);
    EXPECT_FALSE(flag->GetBool());
    flag->Set(true);
    EXPECT_TRUE(flag->GetBool());
}

TEST(HostObjects, StringTablesTranslateKeysAndLeaveUnknownKeysAndPlainText) {
    HostApp app;
    RegisterTestLibrary(app);
    EXPECT_EQ(PMString("kTestSetTextKey").Translated().GetPlatformString(), "Set Text");
    EXPECT_EQ(PMString("kUnknownKey").Translated().GetPlatformString(), "kUnknownKey");
    PMString plain("kTestSetTextKey");
    // The same key was translated above; with the mark cleared, Translate must leave the text as
    // it is.
    plain.SetTranslatable(false);
    plain.Translate();
    EXPECT_EQ(plain.GetPlatformString(), "kTestSetTextKey");
    // The five UTF-8 bytes become three UTF-16 units, as each accented letter takes two bytes but
    // one unit.
    EXPECT_EQ(PMString("\xc3\xa9t\xc3\xa9").GetText(), u"\u00e9t\u00e9");
}

}  // namespace
