#pragma once
// The XML action interface: scripts and server jobs hand one XML element as text; its root name
// selects the action and the reply is one text ("OK", an error text or an XML reply). The global
// perform runs the actions that need no document, the document perform those on one document.
// Both never throw. The place entry (performPlace) is installed by the automation layer; tests
// install fakes.
//
//     std::u16string reply = dtpXMLActionHandler::perform(u"<performance timeUnit=\"s\"/>");
//     reply = dtpXMLActionHandler::perform(document, u"<closeDocument andDelete=\"true\"/>");

#include "dtpInstalledInstance.h"

#include <string>

class dtpDocument;
class dtpPlaceData;
class dtpXMLElement;

class dtpXMLActionHandler : public dtpInstalledInstance<dtpXMLActionHandler> {
public:
    // The log category of the actions and their handlers.
    static constexpr const char* kLogCategory = "dtpXMLActionHandler";
    virtual ~dtpXMLActionHandler() = default;

    // Places the request from its current item on and advances the current item; true when
    // something was placed.
    virtual bool performPlace(dtpDocument& document, dtpPlaceData& request, const std::u16string& text) = 0;

    // The reply to a root name that no action has, or whose handler is not installed.
    static constexpr const char16_t* kNotMapped = u"Action not mapped";

    // The global perform: only the root's start tag is read here.
    static std::u16string perform(const std::u16string& request);
    // The document perform: the whole element tree is read here.
    static std::u16string perform(dtpDocument& document, const std::u16string& request);

    // Logs in to the server from the request's address, user, encrypted password and proxy
    // settings: "OK", or the empty text when the log-in failed.
    static std::u16string xmlAction_connectToDatabase(const dtpXMLElement& request);
    // The timing statistics and records, in milliseconds or (timeUnit "s") seconds; sets the
    // record limit first when the request has one.
    static std::u16string xmlAction_performance(const dtpXMLElement& request);
    // Deletes the files of the package folder; "OK".
    static std::u16string xmlAction_clearPackageDirectory();
};
