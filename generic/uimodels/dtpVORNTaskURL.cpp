// The object link record: its text form, the coding of its values, the object its kind names and
// going to that object.
#include "dtpVORNTaskURL.h"

#include "dtpObjectDetailRequest.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNTaskPanelUtils.h"

#include <array>
#include <string_view>

namespace {

// Characters that setParameter writes as %XX: the escape itself, the text form's separators, a
// fragment mark and the '+' that stands for a space.
constexpr std::u16string_view kCodedCharacters = u"%&=#+";

// The object type has a space where the link kind "ActualPage" has none, so neither direction can
// use the first-letter rule. getObjectRef and kindForObject both translate this pair explicitly.
constexpr char16_t kActualPageType[] = u"Actual Page";

// Changes a to z only and returns other code units as they are, so the result does not depend on
// the locale.
char16_t linkAsciiUpper(char16_t c) { return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c; }
char16_t linkAsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

}  // namespace

void dtpVORNTaskURL::addParameter(const std::u16string& text) {
    // Splits at the first "=" only: "a=b=c" stores "b=c" under "a", and "=x" stores "x" under the
    // empty name.
    const size_t equals = text.find(u'=');
    if (equals == std::u16string::npos)
        parameters[text].clear();
    else
        parameters[text.substr(0, equals)] = text.substr(equals + 1);
}

void dtpVORNTaskURL::setParameter(const std::u16string& name, const std::u16string& value) {
    if (value.empty()) return;
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string coded;
    coded.reserve(value.size());
    for (const char16_t c : value) {
        if (c == u' ') {
            coded += u'+';
        } else if (kCodedCharacters.find(c) != std::u16string_view::npos) {
            // Two hex digits are enough because each coded character lies below 0x80: "&" is 0x26
            // and becomes "%26". The "%" itself is coded too, so a literal "%26" in a value is
            // stored as "%2526" and is not mistaken for an escape.
            coded += u'%';
            coded += kHex[c >> 4];
            coded += kHex[c & 0xf];
        } else {
            coded += c;
        }
    }
    parameters[name] = std::move(coded);
}

std::u16string dtpVORNTaskURL::getParameter(const std::u16string& name) const {
    const auto found = parameters.find(name);
    // An absent name and a stored empty value look the same to the caller.
    if (found == parameters.end()) return {};
    // A control character would end or break the identifier on its way to the server.
    return dtpVORNStringUtils::percentDecoded(found->second, dtpVORNStringUtils::PercentKept::kControls);
}

std::u16string dtpVORNTaskURL::getEditor() const {
    // Compares the stored text without decoding. This works for links built with setParameter
    // because the view names hold no character that it codes.
    const auto found = parameters.find(kEditor);
    if (found == parameters.end()) return {};
    if (found->second == kPublicationView || found->second == kStructureView) return found->second;
    return {};
}

// getObjectRef and kindForObject both take the document type from here, so the two directions
// agree on it.
dtpVORNObjectRef dtpVORNTaskURL::documentRef(const std::u16string& object) {
    constexpr int32_t kDocumentAsset = 1;
    return dtpVORNObjectRef::Factory::createAssetObjectRef(object, kDocumentAsset);
}

dtpVORNObjectRef dtpVORNTaskURL::getObjectRef() const {
    const std::u16string object = getParameter(kObjectID);
    if (kind == kPlannedPageKind) return dtpVORNObjectRef::Factory::createPlannedPageRef(object);
    if (kind == kPublicationDocumentKind) return documentRef(object);
    if (kind == kActualPageKind) return {object, kActualPageType};
    static constexpr std::array<std::u16string_view, 4> kTemplateMarkers = {
        u"PublicationTemplate", u"PageTemplateDocument", u"ProductTemplate", u"PriceTemplate"};
    // A marker may stand anywhere in the kind, so "InDesignPageTemplateDocument" matches
    // "PageTemplateDocument" and names a document. The template kinds that kindForObject returns
    // each contain one of these markers.
    for (const std::u16string_view marker : kTemplateMarkers)
        if (kind.find(marker) != std::u16string::npos) return documentRef(object);
    std::u16string type = kind;
    // Reverses the lowercasing in kindForObject: kind "article" gives type "Article". Only the
    // first letter changes, so a type that itself starts with a lowercase letter does not survive
    // the round trip.
    if (!type.empty()) type[0] = linkAsciiUpper(type[0]);
    return {object, type};
}

std::u16string dtpVORNTaskURL::kindForObject(const std::u16string& objectType, const std::u16string& userType) {
    using Factory = dtpVORNObjectRef::Factory;
    if (objectType == Factory::createPlannedPageRef(u"").objectTypeID) return kPlannedPageKind;
    // The template tests come before the plain document test; otherwise a template stored as a
    // document would get the kind "publicationdocument". The identifiers passed as empty text here
    // are irrelevant, as only the type is compared.
    if (userType == Factory::createMasterDocumentTypeRef().objectTypeID) return u"InDesignPublicationTemplate";
    if (userType == Factory::createPageTemplateTypeRef().objectTypeID) return u"InDesignPageTemplateDocument";
    if (userType == Factory::createProductTemplateTypeRef().objectTypeID) return u"InDesignProductTemplate";
    if (userType == Factory::createPriceTemplateTypeRef().objectTypeID) return u"InDesignPriceTemplate";
    if (objectType == documentRef(u"").objectTypeID) return kPublicationDocumentKind;
    if (objectType == kActualPageType) return kActualPageKind;
    std::u16string kindText = objectType;
    if (!kindText.empty()) kindText[0] = linkAsciiLower(kindText[0]);
    return kindText;
}

std::u16string dtpVORNTaskURL::toString() const {
    std::u16string text = kPrefix;
    // Without a kind the parameters are dropped. With one, the "?" is written even when no
    // parameters follow, because parseURL rejects text that lacks it.
    if (kind.empty()) return text;
    text += kind;
    text += u'?';
    bool first = true;
    for (const auto& [name, value] : parameters) {
        if (!first) text += u'&';
        first = false;
        text += name;
        if (!value.empty()) text += u'=' + value;
    }
    return text;
}

void dtpVORNTaskURL::goTo(const dtpVORNTaskURL& current, const std::u16string& view) const {
    const std::u16string editor = getEditor();
    const std::u16string& shownIn = editor.empty() ? view : editor;
    const dtpVORNObjectRef object = getObjectRef();
    dtpUIDBFacade& session = getUIDBFacade();
    // The object is compared only when the versions match, so the same object in another version
    // is looked up and shown again.
    if (getVersionID() != current.getVersionID()) {
        // A link that names no version leaves the session's version, context and workspace.
        if (!getVersionID().empty()) {
            // A session without a context of its own takes the link's along with its version.
            const bool noOverride = session.contextFollowsVersion();
            session.setVersion(getVersionID(), noOverride ? getContextID() : session.getContextID(), true, false,
                               !noOverride);
        }
    } else if (object == current.getObjectRef()) {
        return;
    }
    // The path request is built after any version switch, from the session as it then stands. If
    // no path comes back, the switch is not undone.
    const bool inPublicationView = shownIn == kPublicationView;
    const dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> paths = dtpUIDBInterface::getPathsToObject(
        inPublicationView ? session.makeMainWorkspaceObjectRequest(object) : session.makeObjectRequest(object));
    if (paths.value.empty()) return;
    dtpVORNTaskPanelUtils::Views* views = dtpVORNTaskPanelUtils::installedViews();
    // Points into paths, which must stay alive until the view has been called. The first path is
    // the fallback when none starts at an object of the link's type.
    const std::vector<dtpObjectDetail>* chosen = &paths.value.front();
    if (paths.value.size() > 1) {
        for (const std::vector<dtpObjectDetail>& path : paths.value) {
            if (path.empty() || path.front().objectRef.objectTypeID != object.objectTypeID) continue;
            chosen = &path;
            // Shown in the object tree too; the tree view itself shows it below.
            if (views && inPublicationView) views->showInStructureView(path);
            break;
        }
    }
    // Installed views are required only for showing; a version switch above has already taken
    // effect without them.
    if (chosen->empty() || !views) return;
    if (inPublicationView)
        views->showInPublicationView(*chosen);
    else if (shownIn == kStructureView)
        views->showInStructureView(*chosen);
}

dtpVORNTaskURL& getTaskURL() {
    // Callers share this one instance by reference, so a change by one is seen by the next; copy
    // it to keep an earlier link.
    static dtpVORNTaskURL link;
    return link;
}
