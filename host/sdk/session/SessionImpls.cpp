// The stand-in's implementations of the session, application, workspace, subject and utilities.
#include "CPMUnknown.h"
#include "IActionManager.h"
#include "HostApp.h"
#include "IApplication.h"
#include "ICommandProcessor.h"
#include "IDocumentList.h"
#include "IDocumentNotifyUtils.h"
#include "IObserver.h"
#include "IServerSessionService.h"
#include "ISession.h"
#include "ISubject.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"

#include <algorithm>
#include <vector>

namespace {

// Implements the session-level interfaces, mostly as thin adapters: they reach the application
// through their boss's context, or ask their own boss for a neighbouring interface. The subject is
// the part with real state. It keeps observers by protocol, tells regular ones at once, and marks
// lazy ones for a single callback queued with the application. The document notifier finds the
// subject on a database's root object and passes the change to it.
class CSession : public CPMUnknown<ISession> {
public:
    explicit CSession(Boss* boss) : CPMUnknown<ISession>(boss) {}
    IWorkspace* QueryWorkspace() const override {
        IDataBase* db = app().AppDataBase();
        return db ? static_cast<IWorkspace*>(db->Instantiate(db->GetRootUID(), IID_IWORKSPACE)) : nullptr;
    }
    IApplication* QueryApplication() const override {
        return static_cast<IApplication*>(app().ApplicationBoss()->QueryInterface(IID_IAPPLICATION));
    }
    ICommandProcessor* QueryCommandProcessor() const override {
        return static_cast<ICommandProcessor*>(QueryInterface(IID_ICOMMANDPROCESSOR));
    }
    int32_t GetInstanceNumber() const override { return app().InstanceNumber(); }

private:
    HostApp& app() const { return GetBoss()->Context().app; }
};
CREATE_PMINTERFACE(CSession, kSessionImpl);

// Holds no interceptors itself: both calls go to the application's command object, which is
// therefore where an installed interceptor lives.
class CCommandProcessor : public CPMUnknown<ICommandProcessor> {
public:
    explicit CCommandProcessor(Boss* boss) : CPMUnknown<ICommandProcessor>(boss) {}
    void InstallInterceptor(ICommandInterceptor* interceptor) override {
        GetBoss()->Context().app.Commands().InstallInterceptor(interceptor);
    }
    void DeinstallInterceptor(ICommandInterceptor* interceptor) override {
        GetBoss()->Context().app.Commands().DeinstallInterceptor(interceptor);
    }
};
CREATE_PMINTERFACE(CCommandProcessor, kCommandProcessorImpl);

class CServerSessionService : public CPMUnknown<IServerSessionService> {
public:
    explicit CServerSessionService(Boss* boss) : CPMUnknown<IServerSessionService>(boss) {}
    void SetActive(bool active) override { active_ = active; }
    bool IsActive() const override { return active_; }

private:
    bool active_ = false;
};
CREATE_PMINTERFACE(CServerSessionService, kServerSessionServiceImpl);

class CApplication : public CPMUnknown<IApplication> {
public:
    explicit CApplication(Boss* boss) : CPMUnknown<IApplication>(boss) {}
    // The document list and the action manager are interfaces of the same boss, so a boss class
    // carrying this implementation needs them beside it for these queries to find anything.
    IDocumentList* QueryDocumentList() const override {
        return static_cast<IDocumentList*>(QueryInterface(IID_IDOCUMENTLIST));
    }
    IActionManager* QueryActionManager() const override {
        return static_cast<IActionManager*>(QueryInterface(IID_IACTIONMANAGER));
    }
};
CREATE_PMINTERFACE(CApplication, kApplicationImpl);

class CDocumentList : public CPMUnknown<IDocumentList> {
public:
    explicit CDocumentList(Boss* boss) : CPMUnknown<IDocumentList>(boss) {}
    int32_t GetDocCount() const override { return static_cast<int32_t>(documents().size()); }
    IDataBase* GetNthDoc(int32_t index) const override {
        const auto& docs = documents();
        // Indexes start at 0 and follow the application's own order: with two documents, 0 and 1
        // answer, while -1 and 2 give null.
        return index >= 0 && static_cast<size_t>(index) < docs.size() ? docs[static_cast<size_t>(index)] : nullptr;
    }

private:
    const std::vector<IDataBase*>& documents() const { return GetBoss()->Context().app.Documents(); }
};
CREATE_PMINTERFACE(CDocumentList, kDocumentListImpl);

// The workspace has no data of its own: the persistent interfaces added to its class hold it.
class CWorkspace : public CPMUnknown<IWorkspace> {
public:
    explicit CWorkspace(Boss* boss) : CPMUnknown<IWorkspace>(boss) {}
    // Session and document workspaces share this implementation; only the class of the boss tells
    // them apart.
    bool IsDocumentWorkspace() const override { return GetBoss()->GetClass() == kDocWorkspaceBoss; }
};
CREATE_PMINTERFACE(CWorkspace, kWorkspaceImpl);

// An attachment is identified by observer and protocol together. Observers are held as plain
// pointers with no reference taken, so each must detach before it is destroyed.
class CSubject : public CPMUnknown<ISubject> {
public:
    explicit CSubject(Boss* boss) : CPMUnknown<ISubject>(boss) {}
    void AttachObserver(AttachmentType type, IObserver* observer, PMIID protocol) override {
        // The attachment type is not part of the identity: attaching the same pair again, even
        // with the other type, changes nothing and the first type stands.
        if (observer && !IsAttached(observer, protocol)) observers_.push_back({observer, protocol, type == kLazyAttachment});
    }
    void DetachObserver(AttachmentType, IObserver* observer, PMIID protocol) override {
        // Removes the pair whichever way it was attached, along with a lazy change still waiting
        // for it.
        std::erase_if(observers_, [&](const Entry& e) { return e.observer == observer && e.protocol == protocol; });
    }
    bool IsAttached(IObserver* observer, PMIID protocol) const override { return find(observer, protocol) != nullptr; }
    void Change(ClassID theChange, PMIID protocol, void* changedBy) override {
        tell(theChange, &protocol, changedBy);
    }
    void ChangeEveryProtocol(ClassID theChange, void* changedBy) override { tell(theChange, nullptr, changedBy); }

private:
    struct Entry {
        IObserver* observer;
        PMIID protocol;
        bool lazy;
        bool pending = false;  // lazy: a change waits to be told
    };
    // The pointer leads into the vector and lasts only until an attach or detach changes it, which
    // is why the loops below look the entry up again on each turn.
    Entry* find(IObserver* observer, PMIID protocol) const {
        for (const Entry& e : observers_)
            if (e.observer == observer && e.protocol == protocol) return const_cast<Entry*>(&e);
        return nullptr;
    }
    // Every observer of the protocol, or of any protocol for null. Lazy observers are only marked:
    // they hear of their protocol once when the host delivers lazy notifications.
    void tell(ClassID theChange, const PMIID* protocol, void* changedBy) {
        // An observer may detach itself (or others) while it is told: walk a copy, skip the detached.
        std::vector<Entry> snapshot = observers_;
        for (const Entry& e : snapshot) {
            // With no protocol given, an observer attached for two protocols is told twice, once
            // under each.
            if (protocol && e.protocol != *protocol) continue;
            // Compares pointers only, so an observer that was detached and destroyed earlier in
            // this round is skipped without being touched.
            Entry* attached = find(e.observer, e.protocol);
            if (!attached || !e.observer->IsEnabled()) continue;
            if (!attached->lazy) {
                e.observer->Update(theChange, this, e.protocol, changedBy);
                continue;
            }
            // Set on the live entry, since the snapshot is thrown away when this call ends.
            attached->pending = true;
            // One callback serves all lazy observers of this subject: ten changes before the next
            // delivery still queue it once.
            if (queued_) continue;
            queued_ = true;
            // The queue holds the subject (and so its boss) until it has told its lazy observers.
            InterfacePtr<ISubject> self(this, IID_ISUBJECT);
            GetBoss()->Context().app.QueueLazyNotification([self, this] { deliverLazy(); });
        }
    }
    void deliverLazy() {
        // Cleared before anyone is told, so that a change made from inside a LazyUpdate queues a
        // fresh callback.
        queued_ = false;
        std::vector<Entry> snapshot = observers_;
        for (const Entry& e : snapshot) {
            Entry* attached = find(e.observer, e.protocol);
            if (!attached || !attached->pending) continue;
            // Cleared before the call, so a change made during LazyUpdate can mark the entry
            // again. An observer disabled at this point loses the mark too and is not told of
            // these changes once enabled.
            attached->pending = false;
            if (!e.observer->IsEnabled()) continue;
            e.observer->LazyUpdate(this, e.protocol, nullptr);
        }
    }
    std::vector<Entry> observers_;
    bool queued_ = false;
};
CREATE_PMINTERFACE(CSubject, kSubjectImpl);

class CDocumentNotifyUtils : public CPMUnknown<IDocumentNotifyUtils> {
public:
    explicit CDocumentNotifyUtils(Boss* boss) : CPMUnknown<IDocumentNotifyUtils>(boss) {}
    void NotifyDocumentObservers(IDataBase* db, ClassID theChange, PMIID protocol, void* changedBy) override {
        if (!db) return;
        // The document's subject sits on the root object of its database; where the root has none,
        // the notification is dropped quietly.
        InterfacePtr<ISubject> subject(db, db->GetRootUID(), IID_ISUBJECT);
        if (subject) subject->Change(theChange, protocol, changedBy);
    }
};
CREATE_PMINTERFACE(CDocumentNotifyUtils, kDocumentNotifyUtilsImpl);

}  // namespace
