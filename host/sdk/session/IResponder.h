#pragma once
// Responders: implementations that a service provider announces for signal services; the host sends
// each signal to every responder of its service, in provider order, with a signal manager that names
// the signal and carries its data.

#include "DocumentIDs.h"
#include "GraphicIDs.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

class ISignalMgr {
public:
    virtual ~ISignalMgr() = default;
    virtual ServiceID GetServiceID() const = 0;
    // The document of a document signal; the null reference for other signals.
    virtual UIDRef GetDocument() const = 0;
    // The signal's data of that interface, counted; null when the signal carries none.
    virtual IPMUnknown* QuerySignalData(PMIID interfaceID) const = 0;
};

class HostApp;
class ICommand;

// The data of the update-link signals: the command whose item list holds the links.
class ILinkCmdSignalData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ILINKCMDSIGNALDATA.value };
    // The command stays the sender's.
    virtual ICommand* GetCommand() const = 0;
};

// The data of the document signals: the document the signal is about (the null reference when a
// front-document change leaves none in front).
class IDocumentSignalData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDOCUMENTSIGNALDATA.value };
    virtual UIDRef GetDocument() const = 0;
};

class IResponder : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IRESPONDER.value };
    virtual void Respond(ISignalMgr* signalMgr) = 0;
};

namespace Responders {
// Sends a document signal of the service, carrying the document, to its responders.
void SignalDocument(ServiceID service, const UIDRef& document);
// Sends kAfterFrontDocSignalResponderService for the document now in front (the null reference:
// none); the active context tells when the front document changed.
void SignalFrontDocument(HostApp& app, const UIDRef& document);
// Sends an update-link signal of the service, carrying the command, to its responders.
void SignalLinkCommand(ServiceID service, ICommand* command);
}  // namespace Responders

// The save history of a document: one entry per change of the platform it was saved on.
class IDocumentLog : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDOCUMENTLOG.value };
    // Platform codes of the entries; this host writes kThisPlatform.
    enum Platform : int32_t { kThisPlatform = 1, kOtherPlatform = 2 };
    struct HistoryEntry {
        int32_t platform = 0;
    };
    virtual int32_t GetHistoryCount() const = 0;
    // Fills the entry of the index; false when there is none.
    virtual bool GetNthHistoryEntry(int32_t index, HistoryEntry& entry) const = 0;
    // Adds an entry unless the last one has that platform (saving again changes no byte).
    virtual void NoteSave(int32_t platform) = 0;
};
