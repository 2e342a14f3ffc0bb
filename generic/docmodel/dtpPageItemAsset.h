#pragma once
// An image frame of the document model: it decides which server assets the frame shows (an
// object's asset attribute, or an asset object itself), asks the server for them, and hands the
// list to its asset helper, which does all host work (import, place, relink, fit). It takes part
// in the document-wide walks of the update flow like every page item.
//
// dtpPageItemAssetNew is the same kind for a frame the system creates itself through a new-frame
// helper: on a layer, or inline in text.

#include "dtpAssetDetail.h"
#include "dtpFrameUpdateData.h"
#include "dtpPageItem.h"
#include "dtpPageItemAssetHelper.h"
#include "dtpPageItemAssetNewHelper.h"

#include <memory>
#include <vector>

class dtpPageItemAsset : public dtpPageItem {
public:
    // Width and height of a frame made for an asset link that names no size.
    static constexpr double kDefaultLinkSize = 50.0;

    dtpPageItemAsset(std::unique_ptr<dtpPageItemHelper> helper, std::unique_ptr<dtpPageItemAssetHelper> assetHelper);
    ~dtpPageItemAsset() override;

    dtpPageItemAssetHelper* getAssetHelper() const { return fAssetHelper.get(); }

    // -1 on failure (no helper, the server could not be asked, the mount failed), 0 when nothing
    // was mounted, else the number of assets handed to the helper. Mode 2 only hands the page
    // data to the helper.
    int32_t importAssetData(bool clearFirst, bool reimport, bool fitAll, int32_t mode);
    // Relinks the placed graphics to the server's current files; with onlyMissing only when a
    // linked file is missing.
    void resetAssetPath(bool onlyMissing);

    // The details that belong to the attribute: all of them with takeAll; otherwise those of the
    // attribute's identifier, and for "Nth" n > 0 only the n-th detail (from 1) when it is of that
    // identifier.
    static std::vector<dtpAssetDetail> collectAttributeValues(const std::vector<dtpAssetDetail>& details,
                                                              const dtpAttribID& attribute, bool takeAll);
    static std::vector<dtpAssetDetail> collectAttributeValues(const std::vector<dtpAssetDetail>& details,
                                                              const dtpFrameUpdateData::UpdateItem& item, bool all) {
        return collectAttributeValues(details, item.attribute, all);
    }
    // Page data of a template-section frame: its own query (no object; the attribute without
    // source reference), and its section's parent object (attribute cleared).
    static dtpVORNPageItemDataHolder getTemplateSectionChildPageItemDataHolder(const dtpVORNPageItemDataHolder& data);
    static dtpVORNPageItemDataHolder getTemplateSectionParentPageItemDataHolder(const dtpVORNPageItemDataHolder& data);
    void addAssetQuery(dtpQueryHolder& queries, dtpVORNPageItemDataHolder record);
    void addAssetUpdateData(dtpQueryHolder& queries, dtpFrameUpdateData& updateData, dtpVORNPageItemDataHolder record);
    // Width and height named by an asset link "vorn://id?width=..&height=.."; outputs not named keep
    // their values. True when at least one was named.
    static bool parseAssetLink(double& width, double& height, const std::u16string& link);

    // ---- overridden slots
    void setPageItemIDData(const dtpPageItemIDData& id) override;
    void buildUpdateQuery(dtpQueryHolder& queries, const dtpUpdateOptions& options, int32_t nested) override;
    bool update(const dtpUpdateOptions& options) override;
    bool place(dtpPlaceData& request) override;
    void applyVersionMapping(dtpQueryHolder& queries, const dtpLayerVersion& entry, bool hasSource) override;
    void applyLayerVersion(dtpQueryHolder& queries, const dtpLayerVersion& entry) override;
    bool layerAction(const dtpLayerVersionMap& layerMap, bool sectionFlag, bool flag, int32_t mode, bool last) override;
    bool layerActionForObject(const dtpVORNObjectRef& object, const dtpLayerVersionMap& layerMap, bool flag,
                              int32_t mode, bool reimport) override;
    int32_t applyToTemplate(dtpPlaceData& request, bool applyFlag, std::set<dtpPageItemIDData>& done, int32_t& count,
                            dtpTemplateItem* templateItem) override;
    void enterDBQuery(dtpQueryHolder& queries) override;
    dtpFrameUpdateData getUpdateData(dtpQueryHolder& queries, bool refresh) override;
    void leaveDBQuery(dtpQueryHolder& queries) override;
    void getPageItemDataForRange(int32_t start, int32_t end, dtpVORNPageItemDataHolder& out) override;
    void collectObjectIDs(std::set<dtpVORNObjectRef>& objects) override;
    // The version on the frame (an image's reference is its frame's record) under the frame's layer.
    void getMountedLayerVersionData(dtpLayerVersionMap& layerMap) override;
    bool canModify() override;
    const char* getTypeName() const override;
    // After the base: one usage over the frame, an asset attribute's with its object and the
    // placed graphics.
    void getPlaceInfo(dtpPageInfo::FrameInfo& info) override;
    void setLocked(bool locked) override;
    bool isLocked() override;
    void writeXMLDescription(dtpXMLElement& description) override;
    int32_t applyToTemplateItem(dtpTemplateItem& templateItem, dtpPlaceData& request) override;
    virtual std::vector<dtpVORNPageItemDataHolder::CellRef> getCellRefs();

protected:
    void setAssetHelper(std::unique_ptr<dtpPageItemAssetHelper> helper) { fAssetHelper = std::move(helper); }

private:
    // The placed graphics' asset objects and versions, as the update data compares them.
    std::map<dtpVORNObjectRef, std::u16string> placedAssets();

    std::unique_ptr<dtpPageItemAssetHelper> fAssetHelper;
};

class dtpPageItemAssetNew : public dtpPageItemAsset {
public:
    explicit dtpPageItemAssetNew(std::unique_ptr<dtpPageItemAssetNewHelper> newHelper);
    ~dtpPageItemAssetNew() override;

    // Creates the host frame once and takes the helpers bound to it; the created flag.
    bool create();
    bool setDocument(dtpDocument& document);
    bool setLayer(const std::u16string& name, bool createLayer);
    bool setLocation(double left, double top, double right, double bottom);
    bool initFrom(dtpPageItem& item);
    // Creates the frame inline in the text item at the index for the asset (sized by its link, else
    // 50 by 50) and places the asset into it; the created flag.
    bool createInlineAsset(dtpPageItem& textItem, int32_t textIndex, const dtpContextID& context,
                           const dtpWorkspaceID& workspace, const std::u16string& version, const dtpAssetDetail& asset,
                           int32_t sizeOption, double scale);
    bool isCreated() const { return fCreated; }

private:
    // Takes the new frame's helpers once it exists.
    void adoptCreatedFrame();

    bool fCreated = false;
    std::unique_ptr<dtpPageItemAssetNewHelper> fNewHelper;
};
