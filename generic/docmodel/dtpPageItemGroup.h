#pragma once
// A group page item (also the base of buttons and multi-state objects): most operations are
// handed to its members through a group walk of the page factory; the group adds its own place
// information, the objects it stands for, its lock and, as a template-section group (its
// attribute key has a source reference), the update query and update data of its whole section.
// The group helper is optional; operations that need it answer their neutral value without it.

#include "dtpPageItem.h"
#include "dtpPageItemGroupHelper.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"

#include <functional>
#include <memory>

class dtpPageItemGroup : public dtpPageItem {
public:
    dtpPageItemGroup(std::unique_ptr<dtpPageItemHelper> helper, std::unique_ptr<dtpPageItemGroupHelper> groupHelper);
    ~dtpPageItemGroup() override;

    dtpPageItemGroupHelper* getGroupHelper() const { return fGroupHelper.get(); }

    void setPageItemIDData(const dtpPageItemIDData& id) override;
    void buildUpdateQuery(dtpQueryHolder& queries, const dtpUpdateOptions& options, int32_t flag) override;
    void applyVersionMapping(dtpQueryHolder& queries, const dtpLayerVersion& entry, bool hasSource) override;
    bool layerAction(const dtpLayerVersionMap& layerMap, bool first, bool second, int32_t mode, bool last) override;
    bool layerActionForObject(const dtpVORNObjectRef& object, const dtpLayerVersionMap& layerMap, bool second,
                              int32_t mode, bool last) override;
    int32_t applyToTemplate(dtpPlaceData& request, bool flag, std::set<dtpPageItemIDData>& done, int32_t& count,
                            dtpTemplateItem* templateItem) override;
    std::unique_ptr<dtpPageItem> createUpdateFollowUp(dtpPageItem* firstChild) override;
    void addUpdateDataTo(dtpFrameUpdateDataMap& map, dtpQueryHolder& queries, bool refresh) override;
    // A template-section group that is the last part of its section: one entry for the objects
    // its parts show; any other group: empty data.
    dtpFrameUpdateData getUpdateData(dtpQueryHolder& queries, bool refresh) override;
    void collectObjectIDs(std::set<dtpVORNObjectRef>& objects) override;
    void getPlaceInfo(dtpPageInfo::FrameInfo& info) override;
    int32_t clearDeleteNoContentAndSourceRef(bool apply) override;
    const char* getTypeName() const override;
    void setLocked(bool locked) override;
    // The group's own lock ("IL", else the host's); a locked member does not lock the group.
    bool isLocked() override;
    void writeXMLDescription(dtpXMLElement& description) override;
    int32_t applyToTemplateItem(dtpTemplateItem& templateItem, dtpPlaceData& request) override;
    bool updateContent(const dtpUpdateOptions& options) override;

protected:
    // The group walk over the members; null without a factory or for an item the host walks not.
    std::unique_ptr<dtpPageItemIterator> createMemberWalk(const dtpPageItemIteratorOptions& options);
    // Runs the action on each member the options yield; each member lives for its call only.
    void forEachMember(const dtpPageItemIteratorOptions& options, const std::function<void(dtpPageItem&)>& action);

private:
    std::unique_ptr<dtpPageItemGroupHelper> fGroupHelper;
};
