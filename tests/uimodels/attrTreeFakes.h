/*
 * Answers the attribute tree's server requests from maps that a test fills, so the tree's model
 * and controller run without a connection. A request looks its identifier up; one that was not
 * entered gives an empty list, a default detail or a group with an error status. Requests are
 * counted under short texts in one map, which is how a test tells a cached answer from a repeated
 * request. The host works the same way: a test changes its public fields and later calls see them.
 * The tree is a process-wide singleton, so resetAttributeTree has to run between tests, or one
 * would start with another's nodes.
 */
#pragma once
// A fake server for the attribute tree's model tests: attribute groups by identifier, table-type
// folders, reference types and their attributes, user types and transformations, with the calls
// counted; and a fake session host with the settings and the front document's kind.

#include "dtpAttrTreeController.h"
#include "dtpUIChangeSubjects.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "uiModelFakes.h"

#include <map>
#include <string>
#include <vector>

class AttrTreeFakeLogic : public FakeLogicSession {
public:
    // Children are held as identifiers and looked up in the map when a reply is built, so a test
    // can name a child that has no entry, or build a chain in any order.
    struct Group {
        std::u16string name;
        std::vector<std::u16string> groups;                              // child group identifiers
        std::vector<std::pair<std::u16string, std::u16string>> attributes;  // identifier, name
    };
    std::map<std::u16string, Group> groups;  // "" is the root group's content
    // Requests for this identifier and for the empty one reach the same entry, because groupOf
    // turns it into the empty key.
    std::u16string rootID = u"G-root";
    // By parent folder; the empty key holds the top level.
    std::map<std::u16string, std::vector<dtpTableTypeDetail>> tableTypes;
    // By kind, in the order the four list getters read them: 0 asset, 1 product, 2 classification,
    // 3 entity.
    std::vector<dtpAttributeDetail> referenceTypes[4];
    // By the identifier of the reference type. The same attribute may stand under several types.
    std::map<std::u16string, std::vector<dtpAttributeDetail>> referenceAttributes;
    std::map<std::u16string, dtpUserTypeDetail> userTypes;
    std::map<std::u16string, std::vector<dtpTransformation>> transformations;  // by type identifier
    // By the identifier searched for: nested groups from the root down to the one that holds it,
    // as getPathForTemplate returns them.
    std::map<std::u16string, dtpAttributeGroupDetail> pathsTo;
    // Makes every group request return a default detail, without the OK status; the request is
    // still counted.
    bool failGroups = false;
    // Reading a text that was never counted inserts 0, so a test can compare a request that was
    // not made with 0.
    std::map<std::string, int> calls;

    static dtpAttributeDetail named(const std::u16string& id, const std::u16string& name) {
        dtpAttributeDetail detail(dtpAttribID(id), name);
        detail.status = u"OK";
        return detail;
    }
    static dtpTableTypeDetail tableType(const std::u16string& id, const std::u16string& name, bool folder) {
        dtpTableTypeDetail detail(u"OK");
        detail.id = dtpAttribID(id);
        detail.name = name;
        detail.isGroup = folder;
        return detail;
    }

    // Builds the reply by walking the map. With recurse the whole subtree is filled in; without it
    // the children carry a name and identifier but no content of their own.
    dtpAttributeGroupDetail groupOf(const std::u16string& id, bool recurse, int depth = 0) const {
        dtpAttributeGroupDetail detail;
        const std::u16string key = id == rootID ? u"" : id;
        auto found = groups.find(key);
        // The depth bound ends the recursion when a test enters a group that contains itself.
        if (found == groups.end() || depth > 200) {
            detail.status = u"Unknown attribute group " + id;
            return detail;
        }
        detail.status = u"OK";
        detail.id = dtpAttribID(id.empty() ? rootID : id);
        detail.name = found->second.name;
        for (const std::u16string& child : found->second.groups) {
            if (recurse) {
                detail.groups.push_back(groupOf(child, true, depth + 1));
            } else {
                dtpAttributeGroupDetail brief;
                brief.status = u"OK";
                brief.id = dtpAttribID(child);
                // A child without an entry shows its identifier as its name.
                brief.name = groups.count(child) ? groups.at(child).name : child;
                detail.groups.push_back(brief);
            }
        }
        for (const auto& [attribute, name] : found->second.attributes) detail.attributes.push_back(named(attribute, name));
        return detail;
    }

    // Recursive and plain requests are counted apart, since a test has to tell fetching a whole
    // branch from opening one group.
    dtpAttributeGroupDetail getAttributeGroupDetail(const dtpDB_ID& groupID, const dtpContextID&, const dtpWorkspaceID&,
                                                    bool recurse) override {
        ++calls[recurse ? "group recursive" : "group"];
        if (failGroups) return {};
        return groupOf(groupID.id, recurse);
    }
    dtpAttributeGroupDetail getPathForTemplate(const std::u16string& searchID, bool, const dtpContextID&,
                                               const dtpWorkspaceID&) override {
        ++calls["path"];
        return pathsTo.count(searchID) ? pathsTo.at(searchID) : dtpAttributeGroupDetail();
    }
    std::vector<dtpTableTypeDetail> getTableTypeDetail(const dtpContextID&, const dtpWorkspaceID&,
                                                       const std::u16string& parentID) override {
        ++calls["table types"];
        return tableTypes.count(parentID) ? tableTypes.at(parentID) : std::vector<dtpTableTypeDetail>();
    }
    std::vector<dtpAttributeDetail> getAssetReferenceList(const dtpContextID&) override { return referenceTypes[0]; }
    std::vector<dtpAttributeDetail> getProductReferenceList(const dtpContextID&) override { return referenceTypes[1]; }
    std::vector<dtpAttributeDetail> getClassificationReferenceList(const dtpContextID&) override {
        return referenceTypes[2];
    }
    std::vector<dtpAttributeDetail> getEntityReferenceList(const dtpContextID&) override { return referenceTypes[3]; }
    std::vector<dtpAttributeDetail> getRefAttributes(const dtpContextID&, const dtpWorkspaceID&,
                                                     const dtpDB_ID& referenceTypeID) override {
        ++calls["reference attributes"];
        auto found = referenceAttributes.find(referenceTypeID.id);
        return found != referenceAttributes.end() ? found->second : std::vector<dtpAttributeDetail>();
    }
    dtpUserTypeDetail getUserTypeDetail(const dtpContextID&, const dtpWorkspaceID&,
                                        const dtpUserTypeDetail::ID& userTypeID) override {
        ++calls["user type"];
        return userTypes.count(userTypeID.id) ? userTypes.at(userTypeID.id) : dtpUserTypeDetail();
    }
    std::u16string getAttributeName(const dtpContextID&, const dtpWorkspaceID&, const dtpAttribID& attribute) override {
        // Derived from the identifier, so the expected label needs no entry: "unit" becomes "name
        // of unit".
        return u"name of " + attribute.id;
    }
    std::vector<dtpTransformation> getTransformations(const dtpContextID&, const dtpWorkspaceID&,
                                                      const std::u16string& typeID, bool typeIsAttribute) override {
        ++calls["transformations"];
        // Kept for the test, because the flag has no influence on the list returned here.
        lastTransformationFlag = typeIsAttribute;
        return transformations.count(typeID) ? transformations.at(typeID) : std::vector<dtpTransformation>();
    }
    bool lastTransformationFlag = false;
};

class AttrTreeFakeHost : public dtpUIDBFacade::Host {
public:
    std::vector<dtpUIDBFacade::NamedImage> images;
    dtpVORNAppDataHolder settings;
    bool hasDocument = false;
    dtpVORNDocDataHolder document;
    const std::vector<dtpUIDBFacade::NamedImage>& builtInImages() override { return images; }
    // Returns a copy, so a changed setting is seen from the next call on.
    dtpVORNAppDataHolder appData() override { return settings; }
    // Without a document the caller's record stays as it was; only the result tells.
    bool frontDocData(dtpVORNDocDataHolder& record) override {
        if (hasDocument) record = document;
        return hasDocument;
    }
    void chooseContextAndVersion() override {}
};

// Empties the process-wide tree and forgets what the template panel set, as a new session does.
inline void resetAttributeTree() {
    // The listeners of a connection change empty the tree and its caches.
    DbConnectionChange::instance().notify();
    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    // These fields belong to the singleton, so a value set in one test would otherwise reach the
    // place items and options of the next.
    tree.priceNumber = 0;
    tree.transformation = dtpTransformation::ID();
    tree.referenceSource.clear();
    tree.checkedSelection = dtpUpdateOptions();
}
