#pragma once
// Client of the server's attribute group service: attribute groups as trees of groups and
// attributes, attribute details and display names, the group path to an attribute or a group,
// the attributes of references of a type, and the server's value transformations. Keeps, until
// the connection changes, the display names per context, workspace and attribute and the table
// of transformations per context and workspace; the names of the system's pseudo attributes are
// answered without the server.

#include "Observer.h"
#include "dtpAttribID.h"
#include "dtpAttributeDetail.h"
#include "dtpAttributeGroupDetail.h"
#include "dtpContextID.h"
#include "dtpTransformation.h"
#include "dtpWorkspaceID.h"

#include <set>
#include <string>
#include <vector>

class dtpAttributeGroupInterface : public Observer {
public:
    // Whether the transformation of an attribute identifier may be used. kUnknown: the server
    // could not be asked (not connected, or the call failed); it is asked again next time.
    enum class TransformState { kValid, kInvalid, kUnknown };

    static dtpAttributeGroupInterface& getInstance();

    // The group with its attributes and, with recursion, its subgroups' content. Every failure
    // (not connected, a reported fault, no answer) gives an empty group.
    dtpAttributeGroupDetail getAttributeGroupDetail(const dtpDB_ID& groupID, const dtpContextID& context,
                                                    const dtpWorkspaceID& workspace, bool recurse);
    // The details of the attributes, in the server's order. The pseudo attributes of the object
    // identifier and name are not sent.
    std::vector<dtpAttributeDetail> getAttributeList(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                     const std::set<dtpAttribID>& attributes);
    // The chain of groups that leads to the group (isGroup) or the attribute.
    dtpAttributeGroupDetail getPath(const std::u16string& searchID, bool isGroup, const dtpContextID& context,
                                    const dtpWorkspaceID& workspace);
    // The attributes that references of the type carry.
    std::vector<dtpAttributeDetail> getReferenceAttributes(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                           const dtpDB_ID& referenceTypeID);
    // The transformations that fit the type (an attribute when typeIsAttribute); empty unless the
    // server answers "OK".
    std::vector<dtpTransformation> getTransformations(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                      const std::u16string& typeID, bool typeIsAttribute);
    // Valid for an identifier without transformation, and for one whose transformation applies to
    // every type or to the identifier's attribute (to a type that is not an attribute when it has a
    // term item). Reads the server's table once per context and workspace.
    TransformState isTransformValid(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                    const dtpAttribID& attribute);
    // The display name: from the cache, for a pseudo attribute its own name, else the server's
    // (kept). An attribute the server does not know is named by its identifier text; so is one
    // that cannot be asked for now, which is asked for again next time.
    std::u16string getAttributeName(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                    const dtpAttribID& attribute);
    // Fills the name cache for the attributes with one request for those not cached yet, and
    // enters the names of the context's asset reference types.
    void cacheAttributeNames(const dtpContextID& context, const dtpWorkspaceID& workspace,
                             const std::set<dtpAttribID>& attributes);

    void update(Subject* subject) override;

private:
    dtpAttributeGroupInterface();
};
