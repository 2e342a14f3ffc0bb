// Client of the attribute group service: groups, attribute details, paths and transformations.
#include "dtpAttributeGroupInterface.h"

#include "dtpDBInterface.h"
#include "dtpFetchResult.h"
#include "dtpLog.h"
#include "dtpReferenceTypeInterface.h"
#include "dtpSoapClientCall.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNUtils.h"

#include <map>
#include <tuple>
#include <utility>

namespace {

using NameKey = std::tuple<dtpContextID, dtpWorkspaceID, dtpAttribID>;
// The transformations by the type they apply to (type identifier, whether it is an attribute);
// the key (empty, false) holds those that apply to every type.
using TransformTable = std::map<std::pair<std::u16string, bool>, std::set<std::u16string>>;

// Groups nested deeper than this are left out of a converted answer.
constexpr unsigned kMaxGroupDepth = 256;

// Created on first use and handed out by reference, so update, getAttributeName and
// cacheAttributeNames work on one map. An entry may hold the identifier text instead of a display
// name; it then stands for an attribute the server was asked about and did not name.
std::map<NameKey, std::u16string>& attributeNames() {
    static std::map<NameKey, std::u16string> names;
    return names;
}

// By identifier text; entered anew whenever the connection changes (none under the server edition).
std::map<std::u16string, std::u16string>& pseudoAttributeNames() {
    // The key is the identifier text alone, so a lookup with attribute.id finds the name whatever
    // transformation or term item the identifier carries.
    static std::map<std::u16string, std::u16string> names;
    return names;
}

// An entry is made only after a successful read. A missing entry therefore means "ask the server",
// while an empty table is an answer in which no transformation applies to anything.
std::map<std::pair<dtpContextID, dtpWorkspaceID>, TransformTable>& transformTables() {
    static std::map<std::pair<dtpContextID, dtpWorkspaceID>, TransformTable> tables;
    return tables;
}

// Copies the wire entries into values of our own, in the server's order. Null entries are dropped,
// so the result can be shorter than the wire list and positions in the two need not match.
std::vector<dtpAttributeDetail> attributesOf(const std::vector<attrib__AttributeDetail*>& wire) {
    std::vector<dtpAttributeDetail> attributes;
    attributes.reserve(wire.size());
    for (const attrib__AttributeDetail* entry : wire)
        if (entry)
            attributes.emplace_back(dtpAttribID(dtpVORNStringUtils::fromUTF8(entry->id)),
                                    dtpVORNStringUtils::fromServerUTF8(entry->name));
    return attributes;
}

// Converts the wire tree by calling itself for each child; callers start at depth 0. A null node
// gives an empty group, which is how a reply without a result reaches the caller.
dtpAttributeGroupDetail groupOf(const attrib__AttributeGroupDetail* wire, unsigned depth) {
    dtpAttributeGroupDetail group;
    if (!wire) return group;
    group.status = dtpVORNStringUtils::fromUTF8(wire->status);
    group.id = dtpAttribID(dtpVORNStringUtils::fromUTF8(wire->id));
    group.name = dtpVORNStringUtils::fromServerUTF8(wire->name);
    // The group at the limit keeps its status, identifier and name and loses only its content.
    // With the root at depth 0, groups at depths 0 to 255 are converted in full and those at 256
    // come out bare, so the recursion goes no deeper.
    if (depth >= kMaxGroupDepth) {
        DTP_LOG(dtpLog::kWarning, "attribute group %s nested too deeply: its content is left out\n", wire->id.c_str());
        return group;
    }
    group.groups.reserve(wire->attributeGroups.size());
    // A null child is not skipped but becomes an empty group, unlike a null attribute, so the
    // child list keeps the length and positions of the server's list.
    for (const attrib__AttributeGroupDetail* child : wire->attributeGroups) group.groups.push_back(groupOf(child, depth + 1));
    group.attributes = attributesOf(wire->attributeDetails);
    return group;
}

// Compares the identifier text only, so these two attributes are held back with or without a
// transformation. The keyletter and export data pseudo attributes are not covered and do go into a
// request.
bool isNeverSent(const dtpAttribID& attribute) {
    return attribute.id == dtpAttribID::pseudoObjectNameID().id || attribute.id == dtpAttribID::pseudoObjectID().id;
}

// Keeps a failed call apart from an answer without attributes. The name cache depends on this: the
// identifier may be stored as the name after an answer, but not after a failure.
dtpFetchResult<std::vector<dtpAttributeDetail>> fetchAttributeList(const dtpContextID& context,
                                                                   const dtpWorkspaceID& workspace,
                                                                   const std::set<dtpAttribID>& attributes) {
    using Result = dtpFetchResult<std::vector<dtpAttributeDetail>>;
    dtpSoapClientCall call("AttributeGroupWS", "dtpAttributeGroupInterface::getAttributeList", u"");
    // Checked before the array is made, because the array is allocated in the call's soap context.
    // The -1 asks gSOAP for a single object rather than an array of them; the context owns it, so
    // it is not deleted here.
    if (!call.isReady()) return Result::failure(call.failure());
    attrib__StringArray* ids = soap_new_attrib__StringArray(call.soap(), -1);
    if (!ids) return Result::failure(call.failure());
    for (const dtpAttribID& attribute : attributes)
        if (!isNeverSent(attribute)) ids->value.push_back(dtpVORNStringUtils::toUTF8(attribute.id));
    _attrib__getAttributeDetailsResponse response;
    if (!call.run([&] {
            return soap_call___attrib__getAttributeDetails(
                call.soap(), call.endpoint(), nullptr, call.credentials(soap_new_attrib__UserDetail),
                dtpVORNStringUtils::toUTF8(context.id), dtpVORNStringUtils::toUTF8(workspace.id), ids, response);
        }))
        return Result::failure(call.failure());
    // A reply without a result counts as an answer with no attributes, not as a failure, so
    // getAttributeName will store the identifier text for what was asked.
    return Result(response._result ? attributesOf(response._result->attributeDetails) : std::vector<dtpAttributeDetail>());
}

// The transformation table of the context and workspace; failed when it cannot be read now.
dtpFetchResult<TransformTable> fetchTransformTable(const dtpContextID& context, const dtpWorkspaceID& workspace) {
    dtpSoapClientCall call("AttributeGroupWS", "dtpAttributeGroupInterface::isTransformValid", u"");
    _attrib__getAllTransformationsResponse response;
    if (!call.run([&] {
            return soap_call___attrib__getAllTransformations(
                call.soap(), call.endpoint(), nullptr, call.credentials(soap_new_attrib__UserDetail),
                dtpVORNStringUtils::toUTF8(context.id), dtpVORNStringUtils::toUTF8(workspace.id), response);
        }))
        return dtpFetchResult<TransformTable>::failure(call.failure());
    dtpFetchResult<TransformTable> table;
    if (!response._result) return table;
    // A refusal is no table: taken as one, it would make every transformation invalid.
    if (response._result->status != "OK") {
        DTP_LOG(dtpLog::kError, "transformations of context %ls, workspace %ls not read: %s\n", context.id.c_str(),
                workspace.id.c_str(), response._result->status.c_str());
        return dtpFetchResult<TransformTable>::failure(dtpFetchReason::kServerFault);
    }
    // Turns the server's list, transformation to types, round into type to transformations, so
    // that a check needs only two lookups. For example, T1 without types is stored under (empty,
    // false), and T2 for the attribute A under (A, true).
    for (const attrib__TransformationInfo* transform : response._result->transforms) {
        if (!transform) continue;
        const std::u16string id = dtpVORNStringUtils::fromUTF8(transform->transID);
        if (transform->appliesTo.empty()) table.value[{u"", false}].insert(id);
        // The flag typeIsAttr is optional on the wire; when it is absent the type counts as an
        // attribute. A list that holds nothing but null entries adds nothing, so that
        // transformation does not become one for every type.
        for (const attrib__TransformationAppliesTo* type : transform->appliesTo)
            if (type)
                table.value[{dtpVORNStringUtils::fromUTF8(type->typeID), !type->typeIsAttr || *type->typeIsAttr}]
                    .insert(id);
    }
    return table;
}

// Looks up with find because the table is const and a type without transformations is normal: it
// simply gives false.
bool holds(const TransformTable& table, const std::pair<std::u16string, bool>& key, const std::u16string& transform) {
    const auto entry = table.find(key);
    return entry != table.end() && entry->second.count(transform) != 0;
}

}  // namespace

dtpAttributeGroupInterface& dtpAttributeGroupInterface::getInstance() {
    static dtpAttributeGroupInterface instance;
    return instance;
}

// When the connection already stands at first use, update is called by hand. Otherwise the pseudo
// attribute names would be missing until the next change of connection.
dtpAttributeGroupInterface::dtpAttributeGroupInterface() {
    dtpDBInterface& db = dtpDBInterface::getInstance();
    attach(&db);
    if (db.isConnected()) update(&db);
}

// Drops everything learned from the previous connection; names and tables are then read again on
// demand. Other subjects are ignored.
void dtpAttributeGroupInterface::update(Subject* subject) {
    if (subject != &dtpDBInterface::getInstance()) return;
    attributeNames().clear();
    pseudoAttributeNames().clear();
    // With a session service the map stays empty, and getAttributeName and cacheAttributeNames
    // treat the four pseudo attributes like any other.
    if (!dtpVORNUtils::hasSessionService()) {
        // The table holds functions rather than identifiers, so the identifiers are obtained when
        // the map is filled and not when this static is set up.
        static const std::pair<dtpAttribID (*)(), const char*> pseudoAttributes[] = {
            {&dtpAttribID::pseudoObjectID, "0xa7a00kinVORNObjIDPseudoAttrKey"},
            {&dtpAttribID::pseudoObjectNameID, "0xa7a00kinVORNObjNamePseudoAttrKey"},
            {&dtpAttribID::pseudoKeyletterID, "0xa7a00kVORNKeyletterPseudoAttrKey"},
            {&dtpAttribID::pseudoExportDataID, "0xa7a00kVORNExportDataPseudoAttrKey"}};
        // The names are translated on each fill, so they come from the message handler that is
        // current at that moment.
        for (const auto& [attribute, key] : pseudoAttributes)
            pseudoAttributeNames()[attribute().id] = dtpUserMessageHandler::current().translate(key);
    }
    transformTables().clear();
}

// The server decides from recurse how much of the tree it sends; groupOf converts whatever
// arrives. The reply's status is not judged here but passed on in the group's status, so a caller
// should look at it before using the content.
dtpAttributeGroupDetail dtpAttributeGroupInterface::getAttributeGroupDetail(const dtpDB_ID& groupID,
                                                                            const dtpContextID& context,
                                                                            const dtpWorkspaceID& workspace,
                                                                            bool recurse) {
    dtpSoapClientCall call("AttributeGroupWS", "dtpAttributeGroupInterface::getAttributeGroupDetail", u"");
    _attrib__getAttributeGroupResponse response;
    if (!call.run([&] {
            return soap_call___attrib__getAttributeGroup(
                call.soap(), call.endpoint(), nullptr, call.credentials(soap_new_attrib__UserDetail),
                dtpVORNStringUtils::toUTF8(groupID.id), dtpVORNStringUtils::toUTF8(context.id),
                dtpVORNStringUtils::toUTF8(workspace.id), recurse, response);
        }))
        return {};
    return groupOf(response._result, 0);
}

std::vector<dtpAttributeDetail> dtpAttributeGroupInterface::getAttributeList(const dtpContextID& context,
                                                                            const dtpWorkspaceID& workspace,
                                                                            const std::set<dtpAttribID>& attributes) {
    // The failed flag is dropped here. Code that must tell a failure from an empty answer has to
    // use fetchAttributeList, as the name methods do.
    return fetchAttributeList(context, workspace, attributes).value;
}

dtpAttributeGroupDetail dtpAttributeGroupInterface::getPath(const std::u16string& searchID, bool isGroup,
                                                            const dtpContextID& context,
                                                            const dtpWorkspaceID& workspace) {
    dtpSoapClientCall call("AttributeGroupWS", "dtpAttributeGroupInterface::getPath", u"");
    // The texts are converted once, ahead of the branch, because both requests take the same
    // three. The branches differ in the operation called and in its response type; both replies
    // hold a group tree that groupOf converts.
    const std::string contextText = dtpVORNStringUtils::toUTF8(context.id);
    const std::string workspaceText = dtpVORNStringUtils::toUTF8(workspace.id);
    const std::string searchText = dtpVORNStringUtils::toUTF8(searchID);
    if (isGroup) {
        _attrib__getPathToAttributeGroupResponse response;
        if (!call.run([&] {
                return soap_call___attrib__getPathToAttributeGroup(call.soap(), call.endpoint(), nullptr,
                                                                   call.credentials(soap_new_attrib__UserDetail),
                                                                   contextText, workspaceText, searchText, response);
            }))
            return {};
        return groupOf(response._result, 0);
    }
    _attrib__getPathToAttributeResponse response;
    if (!call.run([&] {
            return soap_call___attrib__getPathToAttribute(call.soap(), call.endpoint(), nullptr,
                                                          call.credentials(soap_new_attrib__UserDetail), contextText,
                                                          workspaceText, searchText, response);
        }))
        return {};
    return groupOf(response._result, 0);
}

std::vector<dtpAttributeDetail> dtpAttributeGroupInterface::getReferenceAttributes(const dtpContextID& context,
                                                                                  const dtpWorkspaceID& workspace,
                                                                                  const dtpDB_ID& referenceTypeID) {
    dtpSoapClientCall call("AttributeGroupWS", "dtpAttributeGroupInterface::getReferenceAttributes", u"");
    _attrib__getRefAttributesResponse response;
    // The result is tested after the call and only when it succeeded, since || stops at the first
    // true operand. A failed call and a reply without a result both give an empty list.
    if (!call.run([&] {
            return soap_call___attrib__getRefAttributes(
                call.soap(), call.endpoint(), nullptr, call.credentials(soap_new_attrib__UserDetail),
                dtpVORNStringUtils::toUTF8(context.id), dtpVORNStringUtils::toUTF8(workspace.id),
                dtpVORNStringUtils::toUTF8(referenceTypeID.id), response);
        }) ||
        !response._result)
        return {};
    return attributesOf(response._result->attributeDetails);
}

std::vector<dtpTransformation> dtpAttributeGroupInterface::getTransformations(const dtpContextID& context,
                                                                             const dtpWorkspaceID& workspace,
                                                                             const std::u16string& typeID,
                                                                             bool typeIsAttribute) {
    std::vector<dtpTransformation> transformations;
    dtpSoapClientCall call("AttributeGroupWS", "dtpAttributeGroupInterface::getTransformations", u"");
    _attrib__getTransformationsResponse response;
    // The order of the three tests matters: the status may be read only once the call has
    // succeeded and a result exists.
    if (!call.run([&] {
            return soap_call___attrib__getTransformations(
                call.soap(), call.endpoint(), nullptr, call.credentials(soap_new_attrib__UserDetail),
                dtpVORNStringUtils::toUTF8(context.id), dtpVORNStringUtils::toUTF8(workspace.id),
                dtpVORNStringUtils::toUTF8(typeID), typeIsAttribute, response);
        }) ||
        !response._result || response._result->status != "OK")
        return transformations;
    transformations.reserve(response._result->Transforms.size());
    // A null entry becomes a default transformation instead of being dropped, so the list keeps
    // the server's length and positions. The OK status given to the others is our own; it is
    // justified because the reply's status has just been found to be OK.
    for (const attrib__Transformation* entry : response._result->Transforms) {
        if (entry)
            transformations.emplace_back(dtpDBInterface::getOKStatus(),
                                         dtpTransformation::ID(dtpVORNStringUtils::fromUTF8(entry->id)),
                                         dtpVORNStringUtils::fromServerUTF8(entry->name));
        else
            transformations.emplace_back();
    }
    return transformations;
}

// Answers from the cached table and fetches it on first need. For attribute A with transformation
// T1 and term item 0 it looks under (empty, false) and then (A, true); with term item 2 the second
// key is (A, false).
dtpAttributeGroupInterface::TransformState dtpAttributeGroupInterface::isTransformValid(const dtpContextID& context,
                                                                                       const dtpWorkspaceID& workspace,
                                                                                       const dtpAttribID& attribute) {
    const std::u16string& transform = attribute.transformation.id;
    // Comes before the connection test, so an identifier without transformation is valid even when
    // not connected.
    if (transform.empty()) return TransformState::kValid;
    // Also comes before the lookup: without a connection the answer is kUnknown even if a table is
    // still held.
    if (!dtpDBInterface::getInstance().isConnected()) return TransformState::kUnknown;
    auto& tables = transformTables();
    auto table = tables.find({context, workspace});
    if (table == tables.end()) {
        dtpFetchResult<TransformTable> fetched = fetchTransformTable(context, workspace);
        // Nothing is stored on failure, so the next check asks again instead of working with an
        // empty table.
        if (fetched.failed) return TransformState::kUnknown;
        table = tables.emplace(std::make_pair(context, workspace), std::move(fetched.value)).first;
    }
    // A term item is not the attribute itself but one of its terms.
    return holds(table->second, {u"", false}, transform) ||
                   holds(table->second, {attribute.id, attribute.termItem == 0}, transform)
               ? TransformState::kValid
               : TransformState::kInvalid;
}

// Tries the cache, then the pseudo attribute names, then the server, so a request goes out only
// when both maps have no entry. For many attributes call cacheAttributeNames first; otherwise each
// unknown one costs a request of its own here.
std::u16string dtpAttributeGroupInterface::getAttributeName(const dtpContextID& context,
                                                            const dtpWorkspaceID& workspace,
                                                            const dtpAttribID& attribute) {
    auto& names = attributeNames();
    const NameKey key{context, workspace, attribute};
    if (const auto cached = names.find(key); cached != names.end()) return cached->second;
    if (const auto pseudo = pseudoAttributeNames().find(attribute.id); pseudo != pseudoAttributeNames().end())
        return pseudo->second;
    const dtpFetchResult<std::vector<dtpAttributeDetail>> details = fetchAttributeList(context, workspace, {attribute});
    if (details.failed) return attribute.id;
    // The server names an attribute it does not know with an empty name, or not at all.
    const bool named = !details.value.empty() && !details.value.front().name.empty();
    // Taking the first entry is enough because only one attribute was asked for. The fallback is
    // stored as well, so an attribute the server does not know is asked for once and not at every
    // display.
    return names[key] = named ? details.value.front().name : attribute.id;
}

// Asks only for what is missing and strikes off pending whatever gets a name. Say A is cached and
// A, B and C are wanted: B and C are requested, and if only B is named, C is entered with its own
// identifier as name.
void dtpAttributeGroupInterface::cacheAttributeNames(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                     const std::set<dtpAttribID>& attributes) {
    auto& names = attributeNames();
    std::set<dtpAttribID> pending;
    for (const dtpAttribID& attribute : attributes)
        if (!names.count({context, workspace, attribute}) && !pseudoAttributeNames().count(attribute.id))
            pending.insert(attribute);
    // Ends the method before the reference types are read too; they are entered only along with a
    // request for missing names.
    if (pending.empty()) return;

    const dtpFetchResult<std::vector<dtpAttributeDetail>> details = fetchAttributeList(context, workspace, pending);
    if (details.failed) return;
    // Every asset reference type is entered, asked for or not: references are named by them.
    const dtpFetchResult<std::vector<dtpAttributeDetail>> referenceTypes =
        dtpReferenceTypeInterface::getInstance().fetchReferenceTypes(dtpReferenceTypeInterface::Kind::kAsset, context);
    // The reference types come second, so where both lists name the same identifier their name is
    // the one kept.
    for (const std::vector<dtpAttributeDetail>* list : {&details.value, &referenceTypes.value})
        for (const dtpAttributeDetail& detail : *list) {
            // An empty name must not enter the cache, because getAttributeName returns a cached
            // name as it is. The attribute stays in pending and gets its identifier below.
            if (detail.id.isEmpty() || detail.name.empty()) continue;
            names[{context, workspace, detail.id}] = detail.name;
            pending.erase(detail.id);
        }
    // What neither answer named is named by its identifier, unless it could not be asked for.
    if (referenceTypes.failed) return;
    // Storing the identifier spares a later request for each of these. It is done only when both
    // lists were read, since an identifier left over might be a reference type whose name could
    // not be fetched, and the entry would last until the connection changes.
    for (const dtpAttribID& attribute : pending) names[{context, workspace, attribute}] = attribute.id;
}
