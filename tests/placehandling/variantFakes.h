#pragma once
// A variant plan on a fake document for the variant tests: the plan "PP-V" with the default
// variant "Standard" (price variant "Dealer") and the variant "Export" (price variant "Export
// dealer"), all of one context-free market so that their display names are plain; layers that
// can be created (or refused) and shown; and items placed from the plan's cells.

#include "answeringUser.h"
#include "dtpObjectDetail.h"
#include "dtpVariantFlatPlanHandler.h"
#include "placeFakes.h"

#include <gtest/gtest.h>

namespace variant_test {

using namespace place_test;

constexpr const char16_t* kStandard = u"V-STD";
constexpr const char16_t* kExport = u"V-EXP";
constexpr const char16_t* kDealer = u"V-STD-dealer";
constexpr const char16_t* kExportDealer = u"V-EXP-dealer";
constexpr const char16_t* kPlan = u"PP-V";

// Layers are kept in the model; creating one may be refused; the visible ones are remembered.
class LayeredHelper : public PlaceDocumentHelper {
public:
    explicit LayeredHelper(PlaceModel& model) : PlaceDocumentHelper(model) {}
    std::unique_ptr<dtpDocumentHelper> clone() const override { return std::make_unique<LayeredHelper>(model()); }
    std::set<std::u16string> getLayers(bool visibleOnly) override {
        if (!visibleOnly)
            return model().layers;
        std::set<std::u16string> shown;
        for (const std::u16string& layer : model().layers)
            if (!hidden.count(layer))
                shown.insert(layer);
        return shown;
    }
    bool createLayer(const std::u16string& layer) override {
        if (refused.count(layer))
            return false;
        created.push_back(layer);
        return model().layers.insert(layer).second;
    }
    void setVisibleLayers(const std::set<std::u16string>& layers) override {
        hidden.clear();
        for (const std::u16string& layer : model().layers)
            if (!layers.count(layer))
                hidden.insert(layer);
    }

    std::set<std::u16string> hidden, refused;
    std::vector<std::u16string> created;
};

inline dtpVariantInfo variant(const std::u16string& id, const std::u16string& name, bool isDefault,
                              std::vector<dtpVariantInfo> prices = {}) {
    dtpVariantInfo info;
    info.versionObjectID = id;
    info.name = name;
    info.isDefault = isDefault;
    info.priceVariants = std::move(prices);
    return info;
}

inline dtpPagePlan::Cell cell(const std::u16string& id, std::vector<std::u16string> filter, bool isTemplate = false) {
    dtpPagePlan::Cell result;
    result.cellID = id;
    dtpPagePlan::CellMount mount;
    mount.object = dtpVORNObjectRef(u"P-" + id, u"Product");
    mount.isTemplate = isTemplate;
    mount.filterVersionObjectIDList = std::move(filter);
    result.mounts.push_back(mount);
    return result;
}

inline dtpVersionDetail versionDetail(const std::u16string& id) {
    dtpVersionDetail detail;
    detail.versionID = id;
    detail.context = dtpContextID(u"ctx-" + id);
    detail.workspace = dtpWorkspaceID(u"ws-main");
    return detail;
}

class VariantTest : public ::testing::Test {
protected:
    VariantTest() : factory(target, templ) {
        auto owned = std::make_unique<LayeredHelper>(target);
        helper = owned.get();
        document = std::make_unique<dtpDocument>(std::move(owned));
        target.layers = {standardText, u"Dealer - Prices"};
        plan.objectRef = dtpVORNObjectRef(kPlan, u"Planned Page");
        plan.pagePlan.useMarkets = true;
        plan.pagePlan.versionObjectIDs = {kStandard, kExport};
        // Common content, a cell of Export's own, a template for both, a cell of Standard only.
        plan.pagePlan.cells = {cell(u"C-common", {}), cell(u"C-export", {kExport}),
                               cell(u"C-tpl", {kStandard, kExport}, true), cell(u"C-std", {kStandard})};
        plan.pagePlan.planVariants = {
            variant(kStandard, u"Standard", true, {variant(kDealer, u"Dealer", false)}),
            variant(kExport, u"Export", false, {variant(kExportDealer, u"Export dealer", false)})};
        for (const char16_t* id : {kStandard, kExport, kDealer, kExportDealer})
            versions.details[id] = versionDetail(id);
    }

    // An item placed from the plan's cell, showing the version, on the layer.
    HostItem& placed(const std::u16string& cellID, const std::u16string& version, const std::u16string& layer,
                     double top = 100) {
        HostItem& item = target.frame(60, top, 200, top + 40);
        item.layer = layer;
        item.place.plannedPageID = kPlan;
        item.place.cellID = cellID;
        item.place.objectRef = dtpVORNObjectRef(u"P-" + cellID, u"Product");
        item.data.versions = {version};
        item.data.mountVersion = version;
        return item;
    }
    // The items on the layer: their cells in document order.
    std::vector<std::u16string> cellsOn(const std::u16string& layer) const {
        std::vector<std::u16string> cells;
        for (const HostItem& item : target.items)
            if (item.layer == layer)
                cells.push_back(item.place.cellID);
        return cells;
    }
    const HostItem* firstOn(const std::u16string& layer) const {
        for (const HostItem& item : target.items)
            if (item.layer == layer)
                return &item;
        return nullptr;
    }
    const dtpVariantInfo& standard() const { return plan.pagePlan.planVariants[0]; }
    const dtpVariantInfo& exportVariant() const { return plan.pagePlan.planVariants[1]; }

    const std::u16string standardText = u"Standard (0xa7a00kVORNDefaultVariantKey) - Text";
    AnsweringUser user;
    PlaceModel target, templ;
    PlaceFactory factory;
    FakeVersions versions;
    LayeredHelper* helper = nullptr;
    std::unique_ptr<dtpDocument> document;
    dtpObjectDetail plan;
};

}  // namespace variant_test
