// Sending signals to responders, and the save history of documents.
#include "CPMUnknown.h"
#include "HostApp.h"
#include "IResponder.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"

namespace {

// A signal is a small object made for one round: SignalDocument hands the same one to each
// provider of the service that has a responder, one after the other. Independently of that, a
// persistent log keeps the platforms a document was saved on, in order.
class DocumentSignal : public ISignalMgr {
public:
    DocumentSignal(ServiceID service, const UIDRef& document) : service_(service), document_(document) {}
    ServiceID GetServiceID() const override { return service_; }
    UIDRef GetDocument() const override { return document_; }

private:
    ServiceID service_;
    UIDRef document_;
};

class CDocumentLog : public CPMUnknown<IDocumentLog> {
public:
    explicit CDocumentLog(Boss* boss) : CPMUnknown<IDocumentLog>(boss) {}
    int32_t GetHistoryCount() const override { return static_cast<int32_t>(platforms_.size()); }
    bool GetNthHistoryEntry(int32_t index, HistoryEntry& entry) const override {
        // On false the caller's entry is left as it was.
        if (index < 0 || index >= GetHistoryCount()) return false;
        entry.platform = platforms_[static_cast<size_t>(index)];
        return true;
    }
    void NoteSave(int32_t platform) override {
        // Only a change of platform adds an entry: saves on 1, 1, 2, 1 give the history 1, 2, 1.
        if (!platforms_.empty() && platforms_.back() == platform) return;
        // Called before the list changes, and after the early return, so that a save that adds
        // nothing does not mark the object.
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
    // The signal lives on the stack, so a responder must not keep the pointer after Respond
    // returns.
    DocumentSignal signal(service, document);
    for (IPMUnknown* provider : HostApp::Current()->ServiceProviders(service)) {
        InterfacePtr<IResponder> responder(provider, IID_IRESPONDER);
        if (responder) responder->Respond(&signal);
    }
}

}  // namespace Responders
