// The attribute group service of the test server, answered from "AttributeGroupWS.xml": groups
// with their attributes and subgroups (the root group for an empty identifier), attribute details, the attributes of reference types, the
// chains of groups that lead to an attribute or a group, and transformations. Names are given in
// the context asked in.

#include "Credentials.h"
#include "SampleCatalogue.h"
#include "SampleValues.h"
#include "soapH.h"

#include <algorithm>
#include <vector>

namespace {

using vorntest::SampleCatalogue;

// Each operation checks the user, gets the data node of this file, works out the status of context
// and workspace, and builds its reply from the matching XML nodes. A failure in the first two
// steps ends the call with soap->error; after them the answer is SOAP_OK, and a bad scope or
// unknown identifier shows only inside the reply, as a status text or an empty list. Replies are
// built from objects that belong to the soap context, so nothing here deletes them: they go when
// the server cleans up the context after the request.
const char* const kDataFile = "AttributeGroupWS.xml";

// The sample data and the context of one call.
struct Call {
    struct soap* soap;
    // A pugixml handle that owns nothing: it is usable only while the tree it points into exists.
    // It is null when there is no data to answer from, which the handlers test before they use it.
    pugi::xml_node data;
    std::string context;
};

// Looks at the direct children of data only and takes the first match. A miss gives a null node,
// which tests false and reads as having no attributes and no children, so a caller may test it or
// simply go on with it.
pugi::xml_node byId(pugi::xml_node data, const char* element, const std::string& id) {
    return data.find_child_by_attribute(element, "id", id.c_str());
}

attrib__AttributeDetail* attributeDetail(const Call& call, pugi::xml_node attribute) {
    attrib__AttributeDetail* d = soap_new_attrib__AttributeDetail(call.soap);
    d->id = attribute.attribute("id").value();
    d->name = SampleCatalogue::name(attribute, call.context);
    d->status = attribute.attribute("status").value();
    return d;
}

// The attributes that "member" entries of a data node name; unknown ones are left out.
std::vector<attrib__AttributeDetail*> members(const Call& call, pugi::xml_node node) {
    // The result keeps the order of the entries, and an attribute named twice appears twice. A
    // null node gives an empty list, which getRefAttributes relies on for an unknown reference
    // type.
    std::vector<attrib__AttributeDetail*> result;
    for (pugi::xml_node member : node.children("member"))
        if (pugi::xml_node attribute = byId(call.data, "attribute", member.attribute("attribute").value()))
            result.push_back(attributeDetail(call, attribute));
    return result;
}

// A group by identifier, name and status only.
attrib__AttributeGroupDetail* briefGroup(const Call& call, pugi::xml_node group) {
    attrib__AttributeGroupDetail* g = soap_new_attrib__AttributeGroupDetail(call.soap);
    g->id = group.attribute("id").value();
    g->name = SampleCatalogue::name(group, call.context);
    g->status = group.attribute("status").value();
    return g;
}

// A group with its attributes and its subgroups, these with their content too when recursing.
attrib__AttributeGroupDetail* groupDetail(const Call& call, pugi::xml_node group, bool recurse) {
    attrib__AttributeGroupDetail* g = briefGroup(call, group);
    g->attributeDetails = members(call, group);
    // With groups A > B > C and A asked for, recurse false gives A's attributes and B by name
    // only; true also gives B's attributes and C with its own. A brief subgroup's empty lists
    // therefore do not mean that it has no content.
    for (pugi::xml_node subgroup : group.children("group"))
        g->attributeGroups.push_back(recurse ? groupDetail(call, subgroup, true) : briefGroup(call, subgroup));
    return g;
}

// An answer that carries only a status, for the item asked for.
attrib__AttributeGroupDetail* statusOnly(struct soap* soap, const std::string& id, const std::string& status) {
    attrib__AttributeGroupDetail* g = soap_new_attrib__AttributeGroupDetail(soap);
    g->id = id;
    g->status = status;
    return g;
}

// The chain of groups from the outermost one down to `innermost`, each holding the next; returns
// the outermost group and the detail of `innermost` in `last`.
attrib__AttributeGroupDetail* chainTo(const Call& call, pugi::xml_node innermost, attrib__AttributeGroupDetail*& last) {
    // Both pointers start at the same object. outer then climbs while last stays at the bottom, so
    // a caller can still add to the innermost group once the chain is built.
    last = briefGroup(call, innermost);
    attrib__AttributeGroupDetail* outer = last;
    // Ends at the first ancestor that is not a group; a null parent has an empty name and ends it
    // too. For C in A > B > C, the loop wraps C in B, then B in A, and returns A with last still
    // at C. Siblings along the way are left out, so each level holds one subgroup.
    for (pugi::xml_node group = innermost.parent(); std::string(group.name()) == "group"; group = group.parent()) {
        attrib__AttributeGroupDetail* g = briefGroup(call, group);
        g->attributeGroups.push_back(outer);
        outer = g;
    }
    return outer;
}

// Whether a transformation entry applies to the type; an entry without "attribute" names an
// attribute.
bool appliesTo(pugi::xml_node entry, const std::string& typeID, bool typeIsAttribute) {
    // Identifier and kind must both agree: an entry with type "T1" and attribute "false" applies
    // to T1 asked for as a type, but not to T1 asked for as an attribute.
    return typeID == entry.attribute("type").value() && entry.attribute("attribute").as_bool(true) == typeIsAttribute;
}

}  // namespace

int _attrib__getAttributeGroup(struct soap* soap, attrib__UserDetail* userDetail, std::string groupID, std::string contextID,
                               std::string workspaceID, bool recurse, _attrib__getAttributeGroupResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    vorntest::SampleDocument document;
    const Call call{soap, vorntest::serviceData(soap, document, kDataFile, "attributeGroups"), contextID};
    if (!call.data) return soap->error;
    const std::string status = vorntest::scopeStatus(soap, contextID, workspaceID);
    // The root group must be a direct child of the data node marked root="true". Without one, the
    // empty identifier is answered as an unknown group.
    const pugi::xml_node group = groupID.empty() ? call.data.find_child_by_attribute("group", "root", "true")
                                                 : vorntest::findById(call.data, "group", groupID);
    // The scope's status goes first: when both scope and group are wrong, the reply names only the
    // scope's problem.
    if (status != "OK" || !group)
        response._result = statusOnly(soap, groupID, status != "OK" ? status : "Unknown attribute group " + groupID);
    else
        response._result = groupDetail(call, group, recurse);
    return SOAP_OK;
}

int _attrib__getAttributeDetails(struct soap* soap, attrib__UserDetail* userDetail, std::string contextID, std::string workspaceID,
                                 attrib__StringArray* attribIDArray, _attrib__getAttributeDetailsResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    vorntest::SampleDocument document;
    const Call call{soap, vorntest::serviceData(soap, document, kDataFile, "attributeGroups"), contextID};
    if (!call.data) return soap->error;
    const std::string status = vorntest::scopeStatus(soap, contextID, workspaceID);
    response._result = soap_new_attrib__AttributeList(soap);
    // Checked after the result is made, so that a request without the array gets an empty list
    // rather than no result.
    if (!attribIDArray) return SOAP_OK;
    for (const std::string& id : attribIDArray->value) {
        const pugi::xml_node attribute = byId(call.data, "attribute", id);
        attrib__AttributeDetail* d =
            attribute && status == "OK" ? attributeDetail(call, attribute) : soap_new_attrib__AttributeDetail(soap);
        // An empty id marks the fresh object made for an unknown attribute or a bad scope. Each
        // identifier asked for thus gets one entry, in request order: for "A1" and "X9" with only
        // A1 known, the second entry has id "X9" and status "Unknown attribute X9".
        if (d->id.empty()) {
            d->id = id;
            d->status = status != "OK" ? status : "Unknown attribute " + id;
        }
        response._result->attributeDetails.push_back(d);
    }
    return SOAP_OK;
}

int _attrib__getTransformations(struct soap* soap, attrib__UserDetail* userDetail, std::string contextID, std::string workspaceID,
                                std::string typeID, bool typeIsAttrib, _attrib__getTransformationsResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    vorntest::SampleDocument document;
    const pugi::xml_node data = vorntest::serviceData(soap, document, kDataFile, "attributeGroups");
    if (!data) return soap->error;
    attrib__TransformList* list = response._result = soap_new_attrib__TransformList(soap);
    list->status = vorntest::scopeStatus(soap, contextID, workspaceID);
    if (list->status != "OK") return SOAP_OK;
    for (pugi::xml_node transformation : data.children("transformation")) {
        // One matching entry is enough, and the transformation is listed once however many match.
        // One without entries matches no type, so it is listed only when no type is given.
        const auto entries = transformation.children("appliesTo");
        // No type asks for every transformation.
        if (!typeID.empty() && std::none_of(entries.begin(), entries.end(),
                         [&](pugi::xml_node entry) { return appliesTo(entry, typeID, typeIsAttrib); }))
            continue;
        attrib__Transformation* t = soap_new_attrib__Transformation(soap);
        t->id = transformation.attribute("id").value();
        t->name = transformation.attribute("name").value();
        list->Transforms.push_back(t);
    }
    return SOAP_OK;
}

int _attrib__getRefAttributes(struct soap* soap, attrib__UserDetail* userDetail, std::string contextID, std::string workspaceID,
                              std::string refTypeID, _attrib__getRefAttributesResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    vorntest::SampleDocument document;
    const Call call{soap, vorntest::serviceData(soap, document, kDataFile, "attributeGroups"), contextID};
    if (!call.data) return soap->error;
    response._result = soap_new_attrib__AttributeList(soap);
    // The status text is not passed on here: a bad scope and an unknown reference type both give
    // the same empty list.
    if (vorntest::scopeStatus(soap, contextID, workspaceID) == "OK")
        response._result->attributeDetails = members(call, byId(call.data, "referenceType", refTypeID));
    return SOAP_OK;
}

int _attrib__getAllTransformations(struct soap* soap, attrib__UserDetail* userDetail, std::string contextID,
                                   std::string workspaceID, _attrib__getAllTransformationsResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    vorntest::SampleDocument document;
    const pugi::xml_node data = vorntest::serviceData(soap, document, kDataFile, "attributeGroups");
    if (!data) return soap->error;
    attrib__AllTransformList* list = response._result = soap_new_attrib__AllTransformList(soap);
    list->status = vorntest::scopeStatus(soap, contextID, workspaceID);
    if (list->status != "OK") return SOAP_OK;
    // Nothing is filtered here: a transformation without appliesTo entries is listed too, with an
    // empty list.
    for (pugi::xml_node transformation : data.children("transformation")) {
        attrib__TransformationInfo* info = soap_new_attrib__TransformationInfo(soap);
        info->transID = transformation.attribute("id").value();
        info->transName = transformation.attribute("name").value();
        for (pugi::xml_node entry : transformation.children("appliesTo")) {
            attrib__TransformationAppliesTo* a = soap_new_attrib__TransformationAppliesTo(soap);
            a->typeID = entry.attribute("type").value();
            // The default of true in appliesTo serves only the filter of getTransformations; what
            // an entry without the flag gives here is up to optionalFlag.
            a->typeIsAttr = vorntest::optionalFlag(soap, entry, "attribute");
            info->appliesTo.push_back(a);
        }
        list->transforms.push_back(info);
    }
    return SOAP_OK;
}

int _attrib__getPathToAttribute(struct soap* soap, attrib__UserDetail* userDetail, std::string contextID, std::string workspaceID,
                                std::string searchID, _attrib__getPathToAttributeResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    vorntest::SampleDocument document;
    const Call call{soap, vorntest::serviceData(soap, document, kDataFile, "attributeGroups"), contextID};
    if (!call.data) return soap->error;
    const std::string status = vorntest::scopeStatus(soap, contextID, workspaceID);
    const pugi::xml_node attribute = byId(call.data, "attribute", searchID);
    // Finds the first membership in document order, at any depth, so an attribute in several
    // groups gets one path only. The parent is checked because reference types have member entries
    // too, and those lead to no group.
    const pugi::xml_node member = call.data.find_node([&](pugi::xml_node n) {
        return std::string(n.name()) == "member" && std::string(n.parent().name()) == "group" &&
               searchID == n.attribute("attribute").value();
    });
    // Both the definition and a membership are needed: an attribute that is defined but in no
    // group is answered as unknown as well.
    if (status != "OK" || !attribute || !member) {
        response._result = statusOnly(soap, searchID, status != "OK" ? status : "Unknown attribute " + searchID);
        return SOAP_OK;
    }
    attrib__AttributeGroupDetail* last = nullptr;
    response._result = chainTo(call, member.parent(), last);
    // The chain is made of brief groups, so the innermost one lists just the attribute searched
    // for, not its other members.
    last->attributeDetails.push_back(attributeDetail(call, attribute));
    return SOAP_OK;
}

int _attrib__getPathToAttributeGroup(struct soap* soap, attrib__UserDetail* userDetail, std::string contextID,
                                     std::string workspaceID, std::string searchID,
                                     _attrib__getPathToAttributeGroupResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    vorntest::SampleDocument document;
    const Call call{soap, vorntest::serviceData(soap, document, kDataFile, "attributeGroups"), contextID};
    if (!call.data) return soap->error;
    const std::string status = vorntest::scopeStatus(soap, contextID, workspaceID);
    // An empty identifier does not stand for the root group here, as it does in getAttributeGroup.
    const pugi::xml_node group = vorntest::findById(call.data, "group", searchID);
    // Needed only as chainTo's output: the path ends at the group itself, in brief form, and
    // nothing is added to it.
    attrib__AttributeGroupDetail* last = nullptr;
    if (status != "OK" || !group)
        response._result = statusOnly(soap, searchID, status != "OK" ? status : "Unknown attribute group " + searchID);
    else
        response._result = chainTo(call, group, last);
    return SOAP_OK;
}
