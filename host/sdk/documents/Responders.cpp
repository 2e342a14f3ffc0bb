// Sending document and update-link signals to responders, and the save history of documents.
#include "CPMUnknown.h"
#include "HostApp.h"
#include "IResponder.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"

namespace {

// Lives on the sender's stack for one signal, so counting does nothing.
class LinkCmdSignalData : public ILinkCmdSignalData {
public:
    explicit LinkCmdSignalData(ICommand* command) : command_(command) {}
    IPMUnknown* QueryInterface(PMIID interfaceID) const override {
        // Answers its own interface ID and gives null for others. The cast is needed because this
        // method is const but has to return a non-const pointer.
        return interfaceID == IID_ILINKCMDSIGNALDATA ? const_cast<LinkCmdSignalData*>(this) : nullptr;
    }
    void AddRef() const override {}
    void Release() const override {}
    ICommand* GetCommand() const override { return command_; }

private:
    // A bare pointer without a counted reference, so the command has to outlive this object.
    ICommand* command_;
};

// Lives on the sender's stack for one signal, so counting does nothing.
class DocumentSignalData : public IDocumentSignalData {
public:
    explicit DocumentSignalData(const UIDRef& document) : document_(document) {}
    IPMUnknown* QueryInterface(PMIID interfaceID) const override {
        return interfaceID == IID_IDOCUMENTSIGNALDATA ? const_cast<DocumentSignalData*>(this) : nullptr;
    }
    void AddRef() const override {}
    void Release() const override {}
    UIDRef GetDocument() const override { return document_; }

private:
    UIDRef document_;
};

// What a responder gets to see: the service, the document and optional data. The data is borrowed
// from the sender's stack, so a responder must keep neither the signal nor its data once Respond
// has returned.
class Signal : public ISignalMgr {
public:
    Signal(ServiceID service, const UIDRef& document, const IPMUnknown* data = nullptr)
        : service_(service), document_(document), data_(data) {}
    ServiceID GetServiceID() const override { return service_; }
    UIDRef GetDocument() const override { return document_; }
    IPMUnknown* QuerySignalData(PMIID interfaceID) const override {
        // A signal made without data answers null for whichever interface is asked.
        return data_ ? data_->QueryInterface(interfaceID) : nullptr;
    }

private:
    ServiceID service_;
    UIDRef document_;
    const IPMUnknown* data_;
};

// Calls the providers of the signal's service one after another, in the order the app lists them,
// before returning to the sender. Nothing comes back from a responder, so none can stop the signal
// through a result.
void send(HostApp& app, ISignalMgr& signal) {
    for (IPMUnknown* provider : app.ServiceProviders(signal.GetServiceID())) {
        InterfacePtr<IResponder> responder(provider, IID_IRESPONDER);
        if (responder) responder->Respond(&signal);
    }
}

// Records changes of platform and not single saves. Saves on platforms 1, 1, 2, 1 leave the
// entries 1, 2, 1, a history count of 3.
class CDocumentLog : public CPMUnknown<IDocumentLog> {
public:
    explicit CDocumentLog(Boss* boss) : CPMUnknown<IDocumentLog>(boss) {}
    int32_t GetHistoryCount() const override { return static_cast<int32_t>(platforms_.size()); }
    bool GetNthHistoryEntry(int32_t index, HistoryEntry& entry) const override {
        // An index out of range returns false and leaves the caller's entry as it was.
        if (index < 0 || index >= GetHistoryCount()) return false;
        entry.platform = platforms_[static_cast<size_t>(index)];
        return true;
    }
    void NoteSave(int32_t platform) override {
        // A further save on the last platform returns ahead of PreDirty, so it does not mark the
        // log as changed.
        if (!platforms_.empty() && platforms_.back() == platform) return;
        PreDirty();
        platforms_.push_back(platform);
    }
    void Properties(PropertySet& p) {
        p.List("entry", platforms_, [](PropertySet& e, int32_t& platform) { e.Value("platform", platform); });
    }

private:
    std::vector<int32_t> platforms_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CDocumentLog, kDocumentLogImpl);

}  // namespace

namespace Responders {

void SignalDocument(ServiceID service, const UIDRef& document) {
    const DocumentSignalData data(document);
    Signal signal(service, document, &data);
    // The app is reached through the document's database, so a reference without a database sends
    // nothing.
    if (IDataBase* db = document.GetDataBase()) send(db->Context().app, signal);
}

// The app is passed in and not derived from the document, so this signal goes out even when the
// reference has no database.
void SignalFrontDocument(HostApp& app, const UIDRef& document) {
    const DocumentSignalData data(document);
    Signal signal(kAfterFrontDocSignalResponderService, document, &data);
    send(app, signal);
}

void SignalLinkCommand(ServiceID service, ICommand* command) {
    const LinkCmdSignalData data(command);
    // The signal's document is the null reference; responders get at the command through the
    // signal data.
    Signal signal(service, UIDRef(), &data);
    if (Boss* boss = GetBoss(command)) send(boss->Context().app, signal);
}

}  // namespace Responders
