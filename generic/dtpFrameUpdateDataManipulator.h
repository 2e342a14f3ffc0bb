#pragma once
// Builds the update data of one page item: the page item and its references add what they
// show, keyed by the server object, and parts of a page item merge theirs. Also answers the
// XML action "checkDBUpdate" with the document's pruned collection.

#include "dtpAssetDetail.h"
#include "dtpAttribID.h"
#include "dtpBaseClass.h"
#include "dtpContextID.h"
#include "dtpFrameUpdateData.h"
#include "dtpVORNObjectRef.h"
#include "dtpWorkspaceID.h"

#include <set>
#include <string>
#include <vector>

class dtpDocument;
class dtpVORNPageItemDataHolder;

class dtpFrameUpdateDataManipulator : public dtpBaseClass {
public:
    // The page item's context and version. Items given without a context take this one; every
    // key carries the version as it is when the item is added (a reference may set it later).
    dtpFrameUpdateDataManipulator(const dtpContextID& context, const std::u16string& version);

    // Nothing is added without a context (given or the page item's), a workspace or an object;
    // attribute texts and tables also need an attribute. An attribute text equal to one
    // already listed for the object is not added again.
    void addAttribute(const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
                      const dtpAttribID& attribute, int32_t start, int32_t end, const std::u16string& dataValue,
                      const std::u16string& textSeparator, const std::u16string& failText,
                      const std::u16string& dbValue);
    void addTable(const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
                  const dtpAttribID& attribute, int32_t start, int32_t end, const std::u16string& tableValue);
    // A template section when templateSection is set, else a repeat area.
    void addSection(const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
                    const std::set<dtpVORNObjectRef>& placedObjects, const dtpAttribID::SourceRefID& sourceRef,
                    bool templateSection, int32_t start, int32_t end);
    void addAttributeGroup(const dtpContextID& context, const dtpWorkspaceID& workspace,
                           const dtpVORNObjectRef& object, const std::set<dtpAttribID>& placedAttributes,
                           const dtpAttribID& groupAttribute, int32_t start, int32_t end);
    // Refuses nothing.
    void addCondRef(const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
                    int32_t start, int32_t end);
    // The frame's assets as its asset helper reports them, under the page-item data's keys.
    void addAsset(const dtpVORNPageItemDataHolder& record, const std::vector<dtpAssetDetail>& assets);
    // Appends the other's items, frame by frame.
    void merge(const dtpFrameUpdateDataManipulator& other);

    // The handler of "checkDBUpdate": collects the document with the action's "writeback" flag
    // and writes the reply ("outputFullTable" adds the placed and server table values).
    std::u16string perform(dtpDocument& document, const std::u16string& actionText);
    static dtpFrameUpdateDataManipulator& getInstance();

    dtpFrameUpdateData data;

private:
    // The key for an item, or false when the item is refused.
    bool makeKey(const dtpContextID& context, const dtpWorkspaceID& workspace, const dtpVORNObjectRef& object,
                 const dtpAttribID::SourceRefID& sourceRef, dtpFrameUpdateData::FrameKey& key) const;
    void add(const dtpFrameUpdateData::FrameKey& key, dtpFrameUpdateData::UpdateItem&& item, bool unlessListed);
};
