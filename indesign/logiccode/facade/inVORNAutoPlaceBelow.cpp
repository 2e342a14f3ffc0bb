// Automatic placement of a publication's sections below an object.
#include "inVORNAutoPlaceBelow.h"

#include "CmdUtils.h"
#include "dtpAttribID.h"
#include "dtpDBInterface.h"
#include "dtpLog.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpVORNStringUtils.h"
#include "dtpVersionInterface.h"
#include "dtpXMLElement.h"

#include <algorithm>
#include <optional>

namespace {

// Paginates the sections found below a publication or section, version by version. placeBelow
// walks down the publications and hands each group of fetched sections to performAutopage, which
// turns them and their sub-sections into a list of mount entries through addSection. It then calls
// fRun on the request again and again until the list is empty or a pass changes nothing. The
// request is the shared state: each pass must write its progress back into it, as
// runDocumentPagination does. fSectionItems keeps the items of each section of the current request
// for the message about a stalled run.
const std::u16string& sectionType() {
    static const std::u16string type = dtpVORNObjectRef::Factory::createPublicationSectionRef(u"").objectTypeID;
    return type;
}

const std::u16string& publicationType() {
    static const std::u16string type = dtpVORNObjectRef::Factory::createPublicationRef(u"").objectTypeID;
    return type;
}

const std::u16string& versionType() {
    static const std::u16string type = dtpVORNObjectRef::Factory::createVersionRef(u"").objectTypeID;
    return type;
}

// The object's detail with its children in the version's workspace and context; versionList asks
// for the version list too. A failure is logged with the server's status, or why it could not ask.
std::optional<dtpObjectDetail> fetchWithChildren(const dtpVORNObjectRef& object, const dtpVersionDetail& version,
                                                 bool versionList) {
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval)) return std::nullopt;
    // The object is read as the given version sees it, so the same section can have other children
    // or items under another version.
    dtpObjectDetailRequest request(version.workspace, version.context, object, version.context, u"", u"");
    dtpObjectDetailSelector& children = request.addDefaultSelector();
    if (versionList) children.versionListRequest = 1;
    dtpFetchResult<dtpObjectDetail> fetched = retrieval->fetchSingleObjectDetail(request, true, {});
    // Two kinds of failure meet here: the fetch itself failed, or it worked and the server
    // answered with a bad status. Each has its own text for the log.
    if (fetched.failed || !dtpDBInterface::isStatusOK(fetched.value)) {
        const std::u16string status =
            fetched.failed ? dtpVORNStringUtils::fromUTF8(fetched.reason.text()) : fetched.value.status;
        DTP_LOG(dtpLog::kError, "Get Object Children result %ls\n", status.c_str());
        return std::nullopt;
    }
    return std::move(fetched.value);
}

// The children the server files under the empty attribute identifier.
const std::vector<dtpObjectDetail>& childrenOf(const dtpObjectDetail& detail) {
    // A static empty list lets the method return a reference even when there are no children.
    // Otherwise the reference points into detail, which must outlive its use.
    static const std::vector<dtpObjectDetail> none;
    const auto found = detail.referencedDetails.find(dtpAttribID::pseudoChildrenID(u"").sourceRef);
    return found == detail.referencedDetails.end() ? none : found->second;
}

// The handler as a document run whose request can be read back after perform.
class DocumentRun : public dtpAutoPlaceHandler2 {
public:
    explicit DocumentRun(const Params& request) : dtpAutoPlaceHandler2(request, false, nullptr, 0) {}
    const Params& request() const { return fParams; }
};

// True when the run mounted an item of some entry or finished one.
bool madeProgress(const std::vector<dtpAutoPlaceHandler2::MountEntry>& before,
                  const std::vector<dtpAutoPlaceHandler2::MountEntry>& after) {
    // A changed number of entries counts as progress in either direction, and it also keeps the
    // loop below from reading past the shorter list.
    if (after.size() != before.size()) return true;
    for (size_t i = 0; i < after.size(); ++i)
        if (after[i].sectionID != before[i].sectionID || after[i].mountNth != before[i].mountNth) return true;
    return false;
}

}  // namespace

inVORNAutoPlaceBelow::Request inVORNAutoPlaceBelow::makeRequest(const dtpVersionDetail& version, int32_t firstPage) {
    dtpXMLElement root;
    root.name = Request::getActionName();
    root.setAttribute(u"V", version.versionID);
    // The request is made from an XML tag that carries just the action name and the version; the
    // first page is set on the object afterwards.
    Request request(root.toString(dtpXMLElement::kSingleTag));
    request.firstPage = firstPage;
    return request;
}

void inVORNAutoPlaceBelow::runDocumentPagination(Request& request) {
    // The result of perform is not used. What the run achieved is read from its request and copied
    // back field by field, so a new field that must survive from one pass to the next has to be
    // added to this list.
    DocumentRun run(request);
    (void)run.perform();
    const Request& after = run.request();
    request.unmounts = after.unmounts;
    request.mounts = after.mounts;
    request.processInternalID = after.processInternalID;
    request.actualDocID = after.actualDocID;
    request.V = after.V;
    request.versionIDs = after.versionIDs;
    request.firstPage = after.firstPage;
    request.actualDocNotFound = after.actualDocNotFound;
    request.flowFromPageTop = after.flowFromPageTop;
    request.actionType = after.actionType;
    request.actionStage = after.actionStage;
    request.beforePageInternalID = after.beforePageInternalID;
    request.reflowBoundaryPage = after.reflowBoundaryPage;
}

void inVORNAutoPlaceBelow::autoPlaceBelow(int32_t firstPage, const dtpVORNObjectRef& object,
                                          const dtpVersionDetail& version) {
    placeBelow(firstPage, object, version, 0);
}

void inVORNAutoPlaceBelow::placeBelow(int32_t firstPage, const dtpVORNObjectRef& object,
                                      const dtpVersionDetail& version, int32_t depth) {
    // The first object has depth 0, so kMaxNestingDepth levels below it are still placed. The
    // limit also ends the recursion if publications contain each other.
    if (depth > kMaxNestingDepth) {
        DTP_LOG(dtpLog::kError, "autoPlaceBelow: %ls lies deeper than %d publications; not placed\n",
                object.objectID.c_str(), kMaxNestingDepth);
        return;
    }
    std::optional<dtpObjectDetail> detail = fetchWithChildren(object, version, true);
    if (!detail) return;
    if (object.objectTypeID == sectionType()) {
        // A section is placed directly under the version passed in, as a list of one.
        performAutopage(firstPage, version, {*detail});
        return;
    }
    if (object.objectTypeID != publicationType()) return;

    // Both lists point into detail, which therefore must stay alive and unchanged until the method
    // ends.
    std::vector<const dtpObjectDetail*> versions;
    std::vector<const dtpObjectDetail*> others;
    for (const dtpObjectDetail& child : childrenOf(*detail))
        (child.objectRef.objectTypeID == versionType() ? versions : others).push_back(&child);
    if (versions.empty()) {
        // With no versions of its own, the publication passes the caller's version on, and each
        // child is placed in a separate run.
        for (const dtpObjectDetail* child : others) placeBelow(firstPage, child->objectRef, version, depth + 1);
        return;
    }
    dtpVersionInterface* versionInterface = dtpVersionInterface::getInstance();
    if (!DTP_ASSERT(versionInterface)) return;
    for (const dtpObjectDetail* versionChild : versions) {
        const dtpVersionDetail childVersion = versionInterface->getVersionDetail(versionChild->objectRef.objectID);
        std::vector<dtpObjectDetail> sections;
        bool fetchedAll = true;
        for (size_t i = 0; fetchedAll && i < others.size(); ++i) {
            // The children are fetched again for each version, because its workspace and context
            // can give them other content than the first fetch did.
            std::optional<dtpObjectDetail> section = fetchWithChildren(others[i]->objectRef, childVersion, true);
            if (section) sections.push_back(std::move(*section));
            fetchedAll = section.has_value();
        }
        // A version whose sections cannot all be read is not paginated: its document would lack them.
        if (fetchedAll) performAutopage(firstPage, childVersion, sections);
    }
}

void inVORNAutoPlaceBelow::performAutopage(int32_t firstPage, const dtpVersionDetail& version,
                                           const std::vector<dtpObjectDetail>& sections) {
    Request request = makeRequest(version, firstPage);
    // The items belong to one request only; entries of the version before would otherwise remain
    // in the map.
    fSectionItems.clear();
    for (const dtpObjectDetail& section : sections) addToAutopage(request, section, version);

    while (!request.mounts.empty()) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpAutopage", "%ls\n", request.toString().c_str());
        // A copy is needed, since fRun changes the mounts in place and the stall test compares the
        // two states.
        const std::vector<dtpAutoPlaceHandler2::MountEntry> before = request.mounts;
        fRun(request);
        // Commands the pass left scheduled are carried out now, so the next pass starts from a
        // document that includes their effects.
        CmdUtils::ProcessScheduledCmds();
        const auto open = std::find_if(request.mounts.begin(), request.mounts.end(),
                                       [](const auto& entry) { return entry.mountNth < entry.untilNth; });
        // Finished entries are removed from the front only, up to the first open one; a finished
        // entry behind an open one waits its turn. An entry with untilNth 3 is open at mountNth 2
        // and goes at 3.
        request.mounts.erase(request.mounts.begin(), open);
        if (!madeProgress(before, request.mounts)) {
            // The list cannot be empty here: it had entries before the pass, and no progress means
            // it still has as many.
            const dtpAutoPlaceHandler2::MountEntry& stalled = request.mounts.front();
            // An entry that never started has mountNth -1, which is reported as item 0. The index
            // is still checked against the item list below, because mountNth comes back from the
            // run.
            const int32_t item = std::max(stalled.mountNth, 0);
            const std::vector<dtpVORNObjectRef>& items = fSectionItems[stalled.sectionID];
            DTP_LOG(dtpLog::kError,
                    "Automatic placement stopped: section %ls makes no progress at item %d (%ls) of %d\n",
                    stalled.sectionID.c_str(), item,
                    item < static_cast<int32_t>(items.size()) ? items[static_cast<size_t>(item)].objectID.c_str() : u"",
                    stalled.untilNth);
            // Without this return the loop would repeat the same pass for ever. What earlier
            // passes placed is not taken back here.
            return;
        }
    }
}

void inVORNAutoPlaceBelow::addToAutopage(Request& request, const dtpObjectDetail& section,
                                         const dtpVersionDetail& version) {
    addSection(request, section, version, 0);
}

void inVORNAutoPlaceBelow::addSection(Request& request, const dtpObjectDetail& section,
                                      const dtpVersionDetail& version, int32_t depth) {
    // Children of other kinds end here silently, so callers can pass in whatever they fetched.
    if (section.objectRef.objectTypeID != sectionType()) return;
    if (depth > kMaxNestingDepth) {
        DTP_LOG(dtpLog::kError, "autoPlaceBelow: section %ls lies deeper than %d sections; not placed\n",
                section.objectRef.objectID.c_str(), kMaxNestingDepth);
        return;
    }
    dtpAutoPlaceHandler2::MountEntry entry;
    entry.mountMode = 0;
    entry.sectionID = section.objectRef.objectID;
    // Starting at -1 keeps even a section without items open, as -1 is less than its untilNth of
    // 0; it gets at least one pass before it is removed.
    entry.mountNth = -1;
    entry.untilNth = static_cast<int32_t>(section.autoPageObjects.size());
    // The entry is added before the sub-sections are visited, so a section comes ahead of
    // everything nested in it and siblings keep the server's order.
    request.mounts.push_back(entry);
    fSectionItems[entry.sectionID] = section.autoPageObjects;

    std::optional<dtpObjectDetail> refetched = fetchWithChildren(section.objectRef, version, false);
    // The section's own entry stays in the request when this fetch fails; only its sub-sections
    // are left out. A sub-section that cannot be read is likewise skipped without stopping the
    // others.
    if (!refetched) return;
    for (const dtpObjectDetail& child : childrenOf(*refetched)) {
        if (child.objectRef.objectTypeID != sectionType()) continue;
        // The child is fetched on its own because its autoPageObjects are needed for its entry;
        // addSection then fetches it once more to find its children.
        std::optional<dtpObjectDetail> childDetail = fetchWithChildren(child.objectRef, version, false);
        if (childDetail) addSection(request, *childDetail, version, depth + 1);
    }
}
