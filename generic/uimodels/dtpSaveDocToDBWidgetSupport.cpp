// The data choices of a save to the server and the option groups they open.
#include "dtpSaveDocToDBWidgetSupport.h"

#include "dtpLog.h"
#include "dtpObjectDetailRequest.h"
#include "dtpTreeModel.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>

namespace {

// In the drop-down's order: the publication template comes before the page template.
constexpr std::array<std::pair<int32_t, const char*>, 6> kDataChoiceEntries{{
    {dtpSaveDocToDBWidgetSupport::kProductTemplate, "0xa7b00kinVORNDoc2DBSaveProdTemplateKey"},
    {dtpSaveDocToDBWidgetSupport::kPageData, "0xa7b00kinVORNDoc2DBSavePageDataKey"},
    {dtpSaveDocToDBWidgetSupport::kDocAndPageData, "0xa7b00kinVORNDoc2DBSaveDocAndPageDataKey"},
    {dtpSaveDocToDBWidgetSupport::kPublicationTemplate, "0xa7b00kinVORNDoc2DBSavePubTemplateKey"},
    {dtpSaveDocToDBWidgetSupport::kPageTemplate, "0xa7b00kinVORNDoc2DBSavePageTemplateKey"},
    {dtpSaveDocToDBWidgetSupport::kPriceTemplate, "0xa7b00kinVORNDoc2DBSavePriceTemplateKey"},
}};

// The server's first path to the object in the document's workspace and context, when it starts
// with a valid element.
std::vector<dtpObjectDetail> firstPath(const dtpVORNDocDataHolder& record, const dtpVORNObjectRef& object) {
    const dtpObjectDetailRequest request(record.workspace, record.context, object, record.context, u"", u"");
    std::vector<std::vector<dtpObjectDetail>> paths = dtpUIDBInterface::getPathsToObject(request).value;
    // The order of the tests matters, since front must not be called on an empty vector. All three
    // cases give an empty path, which the callers take as nothing to show.
    if (paths.empty() || paths.front().empty() || !dtpUIDBInterface::isOK(paths.front().front())) return {};
    // The explicit move is needed because an element of a local vector would otherwise be copied
    // on return.
    return std::move(paths.front());
}

const std::u16string& publicationType() {
    // Taken from the factory once, at the first call, so that the comparisons below use the same
    // type ID as the references the factory makes.
    static const std::u16string type = dtpVORNObjectRef::Factory::createPublicationRef(u"").objectTypeID;
    return type;
}

// Plan states are worth showing when some plan is named and some plan is not plainly mounted.
bool pagePlanStatesApply(const std::vector<dtpPagePlanState>& states) {
    // The two conditions may be met by different entries: a plan "A" with state 0 together with an
    // unnamed one with state 2 is enough, while "A" with state 0 alone is not. An empty list gives
    // false.
    return std::any_of(states.begin(), states.end(), [](const auto& s) { return !s.planID.empty(); }) &&
           std::any_of(states.begin(), states.end(), [](const auto& s) { return s.state != 0; });
}

}  // namespace

const char* dtpSaveDocToDBWidgetSupport::entryKey(int32_t choice) {
    for (const auto& [number, key] : kDataChoiceEntries)
        if (number == choice) return key;
    // Null also serves as the answer that a choice is unknown, which isDataChoiceApplicable relies
    // on.
    return nullptr;
}

dtpSaveDocToDBWidgetSupport::SaveSettings& dtpSaveDocToDBWidgetSupport::saveSettings() {
    static SaveSettings settings;
    return settings;
}

void dtpSaveDocToDBWidgetSupport::resetSaveSettings() { saveSettings() = SaveSettings(); }

void dtpSaveDocToDBWidgetSupport::setSaveSettings(int32_t choice, const dtpVORNObjectRef& target, bool closeAfterSave) {
    SaveSettings& settings = saveSettings();
    settings.dataChoice = choice;
    settings.target = target;
    settings.closeAfterSave = closeAfterSave;
    // Set together with the values, so a reader can tell a requested save from the defaults that
    // resetSaveSettings restores.
    settings.requested = true;
}

bool dtpSaveDocToDBWidgetSupport::isDataChoiceApplicable(int32_t choice) const {
    return entryKey(choice) != nullptr;
}

void dtpSaveDocToDBWidgetSupport::fillDataChoices() {
    // The index map and the visible list are emptied together, because the map's keys are
    // positions in that list.
    dataChoices_.clear();
    clearDataChoiceList();
    for (const auto& entry : kDataChoiceEntries) addDataChoice(entry.first);
}

void dtpSaveDocToDBWidgetSupport::addDataChoice(int32_t choice) {
    if (!isDataChoiceApplicable(choice)) return;
    // The key is the index the list reports for the new entry, not the position in the table, so a
    // choice left out as not applicable does not shift the mapping of those after it.
    dataChoices_[addDataChoiceEntry(choice)] = choice;
}

// An index without an entry, such as one for no selection, gives kNoDataChoice instead of failing.
int32_t dtpSaveDocToDBWidgetSupport::getDataChoiceAt(int32_t index) const {
    const auto found = dataChoices_.find(index);
    return found == dataChoices_.end() ? kNoDataChoice : found->second;
}

dtpSaveDocToDBWidgetSupport::OptionStates dtpSaveDocToDBWidgetSupport::getOptionStates() const {
    OptionStates options;
    switch (getDataChoice()) {
        case kProductTemplate:
            options.templateSizes = true;
            options.closeDocument = true;
            break;
        case kPageTemplate:
        case kPublicationTemplate:
            options.closeDocument = true;
            break;
        case kDocAndPageData:
            options.closeDocument = true;
            // Saving the document with its page data offers closing as well as the plan states;
            // page data alone offers only the plan states. The states are looked up for these two
            // choices only.
            [[fallthrough]];
        case kPageData:
            options.pagePlanStates = pagePlanStatesApply(pagePlanStates());
            break;
        default:
            break;
    }
    return options;
}

void dtpSaveDocToDBWidgetSupport::select(int32_t choice) {
    // The map runs from index to choice, so the choice is searched by value. One that is not
    // listed is logged and replaced by the entry at index 0.
    for (const auto& [index, listed] : dataChoices_)
        if (listed == choice) return selectDataChoiceIndex(index);
    DTP_LOG(dtpLog::kInfo, "DataChoice not found %d\n", choice);
    selectDataChoiceIndex(0);
}

void dtpSaveDocToDBWidgetSupport::initChoice() {
    if (!hasDocument()) return;
    const int32_t kind = getVORNDocDataHolder().documentKind;
    // The list has to be filled before the first select, which finds its index there. After that
    // the first rule that applies wins: the document's recorded kind, a version in use, a framed
    // page item, then the general default.
    fillDataChoices();
    if (kind != kNoDataChoice) return select(kind);
    for (const auto& [layer, versions] : getLayerVersionUsage())
        if (std::any_of(versions.begin(), versions.end(), [](const auto& v) { return !v.empty(); }))
            return select(kPageData);
    for (const auto& [item, data] : getPageItemDataHolders())
        if (data.frameType != 0) return select(kPageTemplate);
    // Only a missing selection is filled in, so a choice already selected at this point stands.
    if (getDataChoice() == kNoDataChoice) select(kDocAndPageData);
}

void dtpSaveDocToDBWidgetSupport::initTarget() {
    if (!hasDocument()) return;
    const dtpVORNDocDataHolder record = getVORNDocDataHolder();
    // The target is sought from three sources in turn: the recorded parent object, the planned
    // pages, then the publication of the versions in use. A recorded parent settles it even when
    // the server gives no path: nothing is shown then, and the other sources are not tried.
    if (!record.parentObject.isEmpty()) {
        const std::vector<dtpObjectDetail> path = firstPath(record, record.parentObject);
        if (!path.empty()) showObjects(path);
        return;
    }
    bool planned = false;
    for (const auto& [page, plannedPage] : getPageToPlanMap()) {
        if (plannedPage.empty()) continue;
        planned = true;
        std::vector<dtpObjectDetail> path =
            firstPath(record, dtpVORNObjectRef::Factory::createAssetObjectRef(plannedPage, 2));
        // At least two elements are needed, because removing the planned page from a shorter path
        // would leave nothing to show. When the path is too short, the next planned page is tried.
        if (path.size() > 1) {
            path.pop_back();  // down to the planned page's parent
            return showObjects(path);
        }
    }
    // A document with planned pages never falls back to its versions, even if none of those pages
    // led to a usable path.
    if (planned) return;
    std::set<dtpVORNObjectRef> publications;
    // The set merges versions of the same publication. A version without a clear publication adds
    // an empty reference, which counts as an element of its own: one version in publication A and
    // one unresolved give a size of 2, so no target is chosen.
    for (const auto& [layer, versions] : getLayerVersionUsage())
        for (const std::u16string& version : versions) publications.insert(findPublication(version));
    // The second test covers the case that every version was unresolved, which leaves just the one
    // empty reference.
    if (publications.size() != 1 || publications.begin()->isEmpty()) return;
    const std::vector<dtpObjectDetail> path = firstPath(record, *publications.begin());
    if (!path.empty()) showObjects(path);
}

dtpVORNObjectRef dtpSaveDocToDBWidgetSupport::findPublication(const std::u16string& versionID) {
    const dtpObjectDetailRequest request =
        getUIDBFacade().makeMainWorkspaceObjectRequest(dtpVORNObjectRef::Factory::createVersionRef(versionID));
    const std::vector<std::vector<dtpObjectDetail>> paths = dtpUIDBInterface::getPathsToObject(request).value;
    // More than one path would make the parent ambiguous, and a path of one element has no parent.
    // Either case gives an empty reference.
    if (paths.size() != 1 || paths.front().size() < 2) return {};
    // The path ends with the version itself, so its parent is the last but one: index 2 in a path
    // of four.
    const dtpObjectDetail& parent = paths.front()[paths.front().size() - 2];
    return parent.objectRef.objectTypeID == publicationType() ? parent.objectRef : dtpVORNObjectRef();
}

// Climbs from the chosen node to the nearest publication, fetches that publication's versions and
// requires each version used in the document to be among them. False means the match could not be
// confirmed, either because a version is foreign or because no publication was found on the way
// up.
bool dtpSaveDocToDBWidgetSupport::checkVersions(const dtpIntPath& node) {
    const LayerVersions usage = getLayerVersionUsage();
    // With no layer usage there is nothing to compare, so neither the tree nor the server is
    // asked.
    if (usage.empty()) return true;
    const dtpTreeModel& model = dtpTreeModel::getInstance();
    dtpVORNObjectRef publication;
    for (dtpIntPath path = node; publication.isEmpty(); path = path.parent()) {
        // Past the nodes the tree knows, the versions cannot be vouched for: the user is asked.
        if (!model.isValid(path)) return false;
        // This ends the climb before parent is taken of the root. The root itself is not examined
        // as a publication.
        if (path.isRoot()) return false;
        const dtpTreeModel::Node& found = model.getNode(path);
        if (found.objectRef.objectTypeID == publicationType()) publication = found.objectRef;
    }
    dtpObjectDetailRequest request = getUIDBFacade().makeMainWorkspaceObjectRequest(publication);
    request.addDefaultSelector().versionListRequest = 2;
    const dtpObjectDetail detail = getUIDBFacade().getObjectDetail(request);
    const std::u16string versionType = dtpVORNObjectRef::Factory::createVersionRef(u"").objectTypeID;
    std::set<std::u16string> owned;
    // Only direct children of the version type are collected. If the detail lists none, the set
    // stays empty and the first version in use makes the check fail.
    for (const dtpObjectDetail& child : detail.getChildren())
        if (child.objectRef.objectTypeID == versionType) owned.insert(child.objectRef.objectID);
    // One version outside the set decides the result. Layers that hold no versions have no
    // influence on it.
    for (const auto& [layer, versions] : usage)
        for (const std::u16string& version : versions)
            if (!owned.contains(version)) return false;
    return true;
}
