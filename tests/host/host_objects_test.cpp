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

#include <gtest/gtest.h>

namespace {

class Recorder : public IObserver {
public:
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override {}
    void Release() const override {}
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override {
        changes.push_back({change.Get(), protocol.Get()});
        if (detachOnUpdate) subject->DetachObserver(this, protocol);
    }
    std::vector<std::pair<uint32_t, uint32_t>> changes;
    bool detachOnUpdate = false;
};

TEST(HostObjects, BossCreatesImplementationsOnQueryAndCountsForThem) {
    HostApp app;
    RegisterTestLibrary(app);
    IPMUnknown* boss = CreateObject(kTestSetTextCmdBoss, IID_ICOMMAND);
    ASSERT_NE(boss, nullptr);
    {
        InterfacePtr<ITestText> text(boss, IID_ITESTTEXT);
        ASSERT_TRUE(text);
        InterfacePtr<ITestText> again(text, UseDefaultIID());
        EXPECT_EQ(text.get(), again.get());  // one implementation per interface
        EXPECT_EQ(GetBoss(text.get()), GetBoss(boss));
        EXPECT_FALSE(InterfacePtr<IDocument>(text, IID_IDOCUMENT));  // the class has none
    }
    boss->Release();
    EXPECT_EQ(InterfacePtr<ITestText>(nullptr, IID_ITESTTEXT).get(), nullptr);
}

TEST(HostObjects, RegistryKeepsTheFirstOfTwoNodesWithOneID) {
    HostApp app;
    static ImplementationNode duplicate{kWorkspaceImpl, nullptr, nullptr, nullptr, nullptr, nullptr, "duplicate", nullptr};
    app.Registry().AddImplementations(&duplicate, PluginID(0x42));
    EXPECT_NE(app.Registry().FindNode(kWorkspaceImpl), &duplicate);
    EXPECT_FALSE(app.Registry().OwnerOf(kWorkspaceImpl).IsValid());
}

TEST(HostObjects, AnInterfaceRemovedFromAClassIsNoLongerAnswered) {
    HostApp app;
    RegisterTestLibrary(app);
    InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
    ASSERT_TRUE(workspace);
    EXPECT_TRUE(InterfacePtr<ITestText>(workspace, IID_ITESTTEXT));
    app.Registry().RemoveInterface(kWorkspaceBoss, IID_ITESTTEXT);
    EXPECT_FALSE(InterfacePtr<ITestText>(workspace, IID_ITESTTEXT));
}

TEST(HostObjects, SessionHasWorkspaceApplicationAndTheServerServiceOnlyInTheServerEdition) {
    HostApp app;
    ISession* session = GetExecutionContextSession();
    ASSERT_NE(session, nullptr);
    InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
    ASSERT_TRUE(workspace);
    EXPECT_FALSE(workspace->IsDocumentWorkspace());
    EXPECT_TRUE(InterfacePtr<IApplication>(session->QueryApplication()));
    EXPECT_EQ(session->GetInstanceNumber(), -1);
    app.SetInstanceNumber(2);
    EXPECT_EQ(session->GetInstanceNumber(), 2);
    EXPECT_FALSE(InterfacePtr<IServerSessionService>(session, IID_ISERVERSESSIONSERVICE));
    app.SetServerEdition(true);
    InterfacePtr<IServerSessionService> service(session, IID_ISERVERSESSIONSERVICE);
    ASSERT_TRUE(service);
    service->SetActive(true);
    EXPECT_TRUE(service->IsActive());
    app.SetServerEdition(false);
    EXPECT_FALSE(InterfacePtr<IServerSessionService>(session, IID_ISERVERSESSIONSERVICE));
}

TEST(HostObjects, UtilitiesListWindowsAndNotifyDocumentObservers) {
    HostApp app;
    Utils<IWindowListUtils> windows;
    ASSERT_TRUE(windows);
    std::vector<IWindowListUtils::WindowKind> list;
    windows->GetWindows(list);
    EXPECT_TRUE(list.empty());
    app.Windows().push_back(IWindowListUtils::kModalDialog);
    windows->GetWindows(list);
    EXPECT_EQ(list, std::vector<IWindowListUtils::WindowKind>{IWindowListUtils::kModalDialog});

    IDataBase* db = DocumentModel::NewDocument();
    InterfacePtr<ISubject> subject(db, db->GetRootUID(), IID_ISUBJECT);
    Recorder observer;
    subject->AttachObserver(&observer, PMIID(7));
    subject->AttachObserver(&observer, PMIID(7));  // once only
    Utils<IDocumentNotifyUtils> notify;
    notify->NotifyDocumentObservers(db, ClassID(5), PMIID(7), nullptr);
    notify->NotifyDocumentObservers(db, ClassID(5), PMIID(8), nullptr);  // another protocol
    EXPECT_EQ(observer.changes, (std::vector<std::pair<uint32_t, uint32_t>>{{5, 7}}));
}

TEST(HostObjects, AnObserverMayDetachWhileItIsTold) {
    HostApp app;
    IDataBase* db = DocumentModel::NewDocument();
    InterfacePtr<ISubject> subject(db, db->GetRootUID(), IID_ISUBJECT);
    Recorder first, second;
    first.detachOnUpdate = true;
    subject->AttachObserver(&first, PMIID(1));
    subject->AttachObserver(&second, PMIID(1));
    subject->Change(ClassID(9), PMIID(1));
    subject->Change(ClassID(9), PMIID(1));
    EXPECT_EQ(first.changes.size(), 1u);
    EXPECT_EQ(second.changes.size(), 2u);
    EXPECT_FALSE(subject->IsAttached(&first, PMIID(1)));
}

TEST(HostObjects, DataInterfacesHoldTheirValues) {
    HostApp app;
    ClassID cls(0x77);
    PlugInResources resources{{{cls, {{IID_ISTRINGDATA, kStringDataImpl}, {IID_IBOOLDATA, kBoolDataImpl}}}}, {}, {}, {}};
    app.Registry().AddResources(resources);
    InterfacePtr<IStringData> text(static_cast<IStringData*>(CreateObject(cls, IID_ISTRINGDATA)));
    text->Set(PMString("/tmp/x"));
    EXPECT_EQ(text->GetString().GetPlatformString(), "/tmp/x");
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
    plain.SetTranslatable(false);
    plain.Translate();
    EXPECT_EQ(plain.GetPlatformString(), "kTestSetTextKey");
    EXPECT_EQ(PMString("\xc3\xa9t\xc3\xa9").GetText(), u"\u00e9t\u00e9");
}

}  // namespace
