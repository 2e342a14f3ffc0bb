/*
 * Answers object requests from a catalogue in memory, so that tests of the object tree run without
 * a server and can check what was asked. A test builds the catalogue from parent to child with
 * add, and getObjectList then logs each call and returns copies cut down to what the selector
 * wants. The host part hands out settings and images set by the test and notes panel calls in
 * order. The tree model itself is one instance per process, so emptyObjectTreeModel has to run
 * between tests that fill it.
 */
#pragma once
// A fake server and host for the object tree: a catalogue of objects with attributes, tables and
// assets answered as the selector asks, calls counted; the object tree panel and the settings
// recorded.

#include "dtpTreeController.h"
#include "dtpTreeModel.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "uiModelFakes.h"

#include <map>
#include <string>
#include <vector>

namespace objectTreeFakes {

inline dtpAttribID priced(const std::u16string& id, int32_t termItem, int32_t priceNumber) {
    dtpAttribID attribute(id);
    attribute.termItem = termItem;
    attribute.priceNumber = priceNumber;
    return attribute;
}

inline dtpAssetDetail assetOf(const std::u16string& attribute, const std::u16string& object) {
    dtpAssetDetail asset;
    // getObjectList compares this ID with the assets a selector names, so it decides whether the
    // asset is answered.
    asset.attribID = dtpAttribID(attribute);
    asset.assetRef = {object, u"Asset"};
    asset.name = u"text of " + object;
    return asset;
}

// A server: objects by ID ("" the server's root) with their details and children's IDs; counts
// its calls by kind.
class ObjectTreeLogic : public FakeLogicSession {
public:
    struct Entry {
        dtpObjectDetail detail;
        // IDs rather than details, so a change made to a child after it was added still shows in
        // its parent's answer.
        std::vector<std::u16string> children;
    };
    std::map<std::u16string, Entry> catalogue;
    // While set, getObjectList answers an empty list, though the call is still counted and logged.
    bool down = false;
    int listCalls = 0;
    std::vector<std::vector<dtpObjectDetailRequest>> requestLog;
    std::u16string primaryImage;

    dtpObjectDetail& add(const std::u16string& parent, const std::u16string& id, const std::u16string& type,
                         const std::u16string& name) {
        // The reference stays good when the parent's entry is inserted below, and for the caller
        // after that, because std::map does not move its elements. Tests use it to fill in further
        // fields.
        Entry& entry = catalogue[id];
        entry.detail.status = u"OK";
        entry.detail.objectRef = {id, type};
        entry.detail.name = name;
        entry.detail.userTypeID = type;
        // Creates the parent's entry if there is none, which is how the root "" comes about.
        // Adding an ID twice lists it twice under its parent.
        catalogue[parent].children.push_back(id);
        return entry.detail;
    }
    // Replaces the base fake's answer without calling it, so lastRequests is not filled here and
    // requestLog is the place to look.
    std::vector<dtpObjectDetail> getObjectList(const std::vector<dtpObjectDetailRequest>& requests) override {
        ++listCalls;
        requestLog.push_back(requests);
        std::vector<dtpObjectDetail> details;
        if (down) return details;
        for (const dtpObjectDetailRequest& request : requests) {
            const auto found = catalogue.find(request.objectRef.objectID);
            if (found == catalogue.end()) {
                // An unknown object still takes a place in the answer, so that answers and
                // requests match by position.
                details.emplace_back().status = u"Object not found";
                continue;
            }
            // A copy, since the cuts below must not reach the catalogue.
            dtpObjectDetail detail = found->second.detail;
            // The root usually exists only as a parent made by add, and so has no status of its
            // own.
            if (request.objectRef.objectID.empty()) detail.status = u"OK";
            const dtpObjectDetailSelector* selector = request.getSelector();
            if (!selector || !selector->getAllAttr) detail.attributes.clear();
            if (!selector || selector->tableForm == 0) detail.tables.clear();
            // Without a selector all assets stay, although attributes and tables are dropped. With
            // one, an asset stays if its attribute is named, so an empty list of assets removes
            // them all.
            if (selector && !selector->getAllAsset) {
                std::erase_if(detail.assets, [&](const dtpAssetDetail& asset) {
                    for (const dtpAssetSelector& wanted : selector->assets)
                        if (wanted.reference.id == asset.attribID.id) return false;
                    return true;
                });
            }
            if (selector && selector->subSelectors.size() > 0) {
                // Children are filed under the pseudo reference for children. Their details go in
                // as stored, not cut down by the sub-selector, and carry no children of their own.
                auto& children = detail.referencedDetails[dtpAttribID::pseudoChildrenID(u"").sourceRef];
                for (const std::u16string& child : found->second.children) children.push_back(catalogue[child].detail);
            }
            details.push_back(std::move(detail));
        }
        return details;
    }
    std::u16string getAttributeName(const dtpContextID&, const dtpWorkspaceID&, const dtpAttribID& attribute) override {
        return u"Name of " + attribute.id;
    }
    dtpUserTypeDetail getUserTypeDetail(const dtpContextID&, const dtpWorkspaceID&,
                                        const dtpUserTypeDetail::ID& userTypeID) override {
        dtpUserTypeDetail lists;
        if (userTypeID.id != dtpUIDBFacade::makeTermListRootTypeID().id) return lists;
        lists.children.push_back({dtpUserTypeDetail::ID(u"price"), u"Prices"});
        return lists;
    }
    std::u16string getConfigValue(const std::u16string& name) override {
        return name == dtpTreeController::kPrimaryImageConfig ? primaryImage : u"";
    }
    // Types other than "Product" are kind 0 here, where the base fake answers -1 for names it does
    // not know.
    int32_t getObjectTypeKind(const std::u16string& type) override { return type == u"Product" ? 1 : 0; }
};

class ObjectTreeHost : public dtpTreeController::Host, public dtpUIDBFacade::Host {
public:
    dtpVORNAppDataHolder settings;
    std::vector<std::string> calls;
    std::vector<dtpUIDBFacade::NamedImage> images;
    void emptyTreePanel() override {
        // The text records whether the model still had its root at that moment, so a test can tell
        // if the panel was emptied before or after the nodes went.
        calls.push_back(dtpTreeModel::getInstance().isValid({}) ? "empty panel (model full)" : "empty panel");
    }
    void refreshTreePanel() override { calls.push_back("refresh panel"); }
    std::u16string assetFilePath(const dtpContextID&, const dtpWorkspaceID&, const dtpAssetDetail& asset) override {
        return u"/files/" + asset.assetRef.objectID;
    }
    const std::vector<dtpUIDBFacade::NamedImage>& builtInImages() override { return images; }
    dtpVORNAppDataHolder appData() override { return settings; }
    bool frontDocData(dtpVORNDocDataHolder&) override { return false; }
    void chooseContextAndVersion() override {}
};


// Empties the process-wide model and its document filter.
inline void emptyObjectTreeModel() {
    dtpTreeModel& model = dtpTreeModel::getInstance();
    // The empty path is the root, and deleting it takes the whole tree along; an empty model has
    // no root to delete.
    if (model.isValid({})) model.deleteChild({});
    model.setDocumentFilter(false);
    model.setPlacedObjects({});
}

}  // namespace objectTreeFakes
