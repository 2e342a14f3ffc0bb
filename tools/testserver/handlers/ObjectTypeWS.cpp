// The object type service of the test server, answered from "ObjectTypeWS.xml": the icons of user
// types and one level of the user type tree, named in the context asked in.

#include "Credentials.h"
#include "SampleCatalogue.h"
#include "SampleValues.h"
#include "soapH.h"

#include <set>

namespace {

const char* const kObjectTypeFile = "ObjectTypeWS.xml";

// A user type's icon: the name of a built-in image, or the base64 text of an image file of the
// data folder.
objt__ObjectUserTypeIcon* icon(struct soap* soap, pugi::xml_node type) {
    // The soap_new_ functions allocate in the soap context, which owns the object and frees it on
    // clean-up. Nothing here may be deleted by hand, and nothing may be kept beyond the request.
    objt__ObjectUserTypeIcon* i = soap_new_objt__ObjectUserTypeIcon(soap);
    i->objectUserTypeID = vorntest::optionalText(soap, type, "id");
    i->iconName = vorntest::optionalText(soap, type, "iconName");
    vorntest::SampleCatalogue catalogue;
    std::string bytes;
    // The conditions run left to right, so a type without an iconFile attribute never loads the
    // catalogue. When any step fails, the icon stays unset and the status below depends on
    // iconName alone.
    if (const char* file = type.attribute("iconFile").as_string(nullptr);
        file && catalogue.load(soap) && catalogue.readDataFile(file, bytes))
        if (const char* text = soap_s2base64(soap, reinterpret_cast<const unsigned char*>(bytes.data()), nullptr,
                                             static_cast<int>(bytes.size())))
            i->icon = vorntest::newText(soap, text);
    // The conditional binds last: either an image or an icon name is enough for "OK".
    i->status = i->icon || i->iconName ? "OK" : "No icon";
    return i;
}

// Describes the type alone and does not descend; the caller adds the children. The name depends on
// the context, so the same type can be called differently in two requests.
objt__UserTypeInfo* typeInfo(struct soap* soap, pugi::xml_node type, const std::string& context) {
    objt__UserTypeInfo* i = soap_new_objt__UserTypeInfo(soap);
    i->userTypeID = vorntest::optionalText(soap, type, "id");
    i->name = vorntest::SampleCatalogue::name(type, context);
    return i;
}

}  // namespace

// Answers the listed types in the order asked, repeats included, then adds the standard types not
// listed if getStandardIcons is set. With A and B standard, a request for A and an unknown X gives
// A, X with an "Unknown user type X" status, then B.
int _objt__getObjectUserTypeIcon(struct soap* soap, objt__UserDetail* userDetail, objt__StringList* objectUserTypeList,
                                 bool getStandardIcons, _objt__getObjectUserTypeIconResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    vorntest::SampleDocument document;
    const pugi::xml_node data = vorntest::serviceData(soap, document, kObjectTypeFile, "objectTypes");
    if (!data) return soap->error;
    response._result = soap_new_objt__ObjectUserTypeIconArray(soap);
    std::set<std::string> sent;
    // The list is optional; without it only the standard icons can be answered.
    if (objectUserTypeList)
        for (const std::string& id : objectUserTypeList->value) {
            objt__ObjectUserTypeIcon* i = nullptr;
            if (const pugi::xml_node type = vorntest::findById(data, "userType", id)) {
                i = icon(soap, type);
            } else {
                i = soap_new_objt__ObjectUserTypeIcon(soap);
                i->objectUserTypeID = vorntest::newText(soap, id);
                i->status = "Unknown user type " + id;
            }
            response._result->value.push_back(i);
            sent.insert(id);
        }
    if (!getStandardIcons) return SOAP_OK;
    // An XPath that starts with // searches the whole document, so standard types nested at any
    // depth of the tree are found, not just those directly below data.
    for (pugi::xpath_node standard : data.select_nodes("//userType[@standard='true']"))
        if (!sent.count(standard.node().attribute("id").value()))
            response._result->value.push_back(icon(soap, standard.node()));
    return SOAP_OK;
}

int _objt__getUserTypeDetail(struct soap* soap, objt__UserDetail* userDetail, std::string contextID, std::string workspaceID,
                             std::string userTypeID, _objt__getUserTypeDetailResponse& response) {
    if (!vorntest::checkUser(soap, userDetail)) return soap->error;
    vorntest::SampleDocument document;
    const pugi::xml_node data = vorntest::serviceData(soap, document, kObjectTypeFile, "objectTypes");
    if (!data) return soap->error;
    objt__UserTypeDetail* detail = response._result = soap_new_objt__UserTypeDetail(soap);
    // The scope is judged before the type: with a bad context or workspace its status is answered,
    // even if the user type is unknown too. Both cases are successful SOAP replies that carry the
    // reason in the status.
    detail->status = vorntest::scopeStatus(soap, contextID, workspaceID);
    const pugi::xml_node type = vorntest::findById(data, "userType", userTypeID);
    if (detail->status != "OK") return SOAP_OK;
    if (!type) {
        detail->status = "Unknown user type " + userTypeID;
        return SOAP_OK;
    }
    detail->info = typeInfo(soap, type, contextID);
    // Only direct children are visited, which gives one level of the tree. A client goes deeper by
    // asking again with a child's ID.
    for (pugi::xml_node child : type.children("userType")) detail->children.push_back(typeInfo(soap, child, contextID));
    for (pugi::xml_node attribute : type.children("validAttr")) detail->validAttr.push_back(attribute.child_value());
    return SOAP_OK;
}
