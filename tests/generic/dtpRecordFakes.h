#pragma once
// Small fakes of the host-side interfaces that the placement and update records call.

#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPlaceDataHolder.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The host side of one item: bounds, group flag, page-item data and identity.
class FakePageItemHelper : public dtpPageItemHelper {
public:
    bool getBounds(double& l, double& t, double& r, double& b) override {
        l = left, t = top, r = right, b = bottom;
        return true;
    }
    bool isGroupItem(bool) override { return group; }
    const dtpVORNPageItemDataHolder* getVORNPageItemData() override { return &data; }
    dtpPageItemIDData getPageItemIDData() override { return id; }

    double left = 0, top = 0, right = 0, bottom = 0;
    bool group = false;
    dtpVORNPageItemDataHolder data;
    dtpPageItemIDData id;
};

// A rectangle with a layer, a place record and an optional helper.
class FakePageItem : public dtpPageItem {
public:
    FakePageItem() = default;
    FakePageItem(double left, double top, double right, double bottom)
        : left(left), top(top), right(right), bottom(bottom) {}

    bool getLocation(double& l, double& t, double& r, double& b, bool, bool) override {
        l = left, t = top, r = right, b = bottom;
        return true;
    }
    std::u16string getLayerName() override { return layer; }
    dtpVORNPlaceDataHolder getPlaceDataHolder() override { return place; }
    dtpPageItemHelper* getPageItemHelper() const override { return helper.get(); }
    bool compareFrameUpdateDataWithDB(dtpFrameUpdateData& data, dtpFrameUpdateData::UpdateItem& item,
                                      const dtpFrameUpdateData::FrameKey& key, bool writeBack) override {
        return compare ? compare(item, writeBack) : false;
    }

    double left = 0, top = 0, right = 0, bottom = 0;
    std::u16string layer;
    dtpVORNPlaceDataHolder place;
    std::unique_ptr<FakePageItemHelper> helper;
    // The item's own comparison of texts, tables and conditional references.
    std::function<bool(dtpFrameUpdateData::UpdateItem&, bool)> compare;
};

// Hands out the items that its makers build, one per step.
class FakePageItemIterator : public dtpPageItemIterator {
public:
    using Maker = std::function<std::unique_ptr<dtpPageItem>()>;
    explicit FakePageItemIterator(std::vector<Maker> makers) : fMakers(std::move(makers)) {}
    bool hasNext() override { return ++fIndex < fMakers.size(); }
    std::unique_ptr<dtpPageItem> getCurrentItem() override { return fMakers[fIndex](); }

private:
    std::vector<Maker> fMakers;
    size_t fIndex = static_cast<size_t>(-1);
};
