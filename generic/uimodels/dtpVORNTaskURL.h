#pragma once
// An object link, "vorn://kind?name=value&name=value": the kind and the parameters by name, with
// its text form, the coding of parameter values, the object the kind names, and going there; and
// the process-wide link that the link action and the task link dialog exchange.
//
// @code
//   dtpVORNTaskURL link = dtpVORNTaskPanelUtils::parseURL(text);    // outside input: checked there
//   link.setParameter(u"id", u"a&b c");         // stored as "a%26b+c", one parameter in the text
//   dtpVORNObjectRef object = link.getObjectRef();
//   link.goTo(shownNow, dtpVORNTaskURL::kPublicationView);  // its editor, when it names one, wins
// @endcode

#include "dtpContextID.h"
#include "dtpVORNObjectRef.h"
#include "dtpWorkspaceID.h"

#include <map>
#include <string>

class dtpVORNTaskURL {
public:
    static constexpr char16_t kPrefix[] = u"vorn://";

    // Parameter names.
    static constexpr char16_t kContextID[] = u"contextid";
    static constexpr char16_t kVersionID[] = u"versionid";
    static constexpr char16_t kWorkspaceID[] = u"workspaceid";
    static constexpr char16_t kObjectID[] = u"id";
    static constexpr char16_t kEditor[] = u"editor";
    // Read only from task links: the page document's identifier.
    static constexpr char16_t kPage[] = u"page";

    // The two views a link may name as its editor.
    static constexpr char16_t kPublicationView[] = u"DTPPublicationView";
    static constexpr char16_t kStructureView[] = u"DTPStructureView";

    // Kinds with an object type of their own.
    static constexpr char16_t kPlannedPageKind[] = u"PlannedPage";
    static constexpr char16_t kPublicationDocumentKind[] = u"publicationdocument";
    static constexpr char16_t kActualPageKind[] = u"ActualPage";

    // The kind; empty for an empty link.
    std::u16string kind;
    // Stored values by name, in code-unit order; one value per name.
    std::map<std::u16string, std::u16string> parameters;

    // "name=value" stores value under name (replacing an earlier one); without "=" the whole text
    // is the name and the value is empty. Nothing is decoded.
    void addParameter(const std::u16string& text);
    // An empty value stores nothing (an earlier value stays). Otherwise stores the value with a
    // space written as '+' and each of "%&=#+" as %XX, so that the value is one parameter of the
    // text form and reads back as it was set.
    void setParameter(const std::u16string& name, const std::u16string& value);
    // The stored value with each "%XX" (two hex digits) decoded to the one code unit XX, from left
    // to right and once; a '+' stays. A "%" without two hex digits, and an escape of a control
    // character, stay as written. Empty when the name is absent.
    std::u16string getParameter(const std::u16string& name) const;

    // The editor when it is exactly one of the two view names; else empty.
    std::u16string getEditor() const;
    dtpContextID getContextID() const { return dtpContextID(getParameter(kContextID)); }
    dtpWorkspaceID getWorkspaceID() const { return dtpWorkspaceID(getParameter(kWorkspaceID)); }
    std::u16string getVersionID() const { return getParameter(kVersionID); }
    // The object the link names: its "id" with the object type of its kind.
    dtpVORNObjectRef getObjectRef() const;

    // The server document of the identifier: what "publicationdocument" and template links name.
    static dtpVORNObjectRef documentRef(const std::u16string& object);
    // The kind of a link to an object of the given type and user type.
    static std::u16string kindForObject(const std::u16string& objectType, const std::u16string& userType);

    // The prefix, then (with a kind) the kind, "?" and the parameters in map order joined by "&",
    // each "name=value", or the bare name for an empty value. Stored values are written as stored.
    std::u16string toString() const;

    // Shows the object this link names; called on the link to go to, with the link of what is
    // shown now and the view to use when this link names no editor. A version other than the
    // current link's becomes the session's (notified), and the object is then shown; with the
    // same version, only another object is. A link that names no version leaves the session's
    // version, context and workspace as they are. The server's path to the object is shown in the view
    // (a path starting at an object of the link's own type also in the object tree panel). A link
    // that leads nowhere, or names neither view, shows nothing and tells nothing.
    void goTo(const dtpVORNTaskURL& current, const std::u16string& view) const;

    bool operator==(const dtpVORNTaskURL& other) const = default;
};

// The process-wide link, created empty on first use.
dtpVORNTaskURL& getTaskURL();
