// The text frame's own answers over the items of its story: the tallest row among its tables and
// inline items.

#include "docmodelFakes.h"

#include "dtpPageItemText.h"

#include <gtest/gtest.h>

using namespace docmodel_test;

namespace {

// A story item whose tallest row is its box's height.
class RowItem : public FakeItem {
public:
    // The item keeps its own reference to the model beside the one given to the base, so the model
    // must outlive it.
    RowItem(HostModel& model, uint32_t uid) : FakeItem(model, uid), fModel(model) {}
    double getMaximumRowHeight() override {
        // The box is looked up on each call, so a changed height shows at once and a box gone from
        // the model counts as 0.
        const HostItem* item = fModel.find(getPageItemIDData().getUID());
        return item ? item->bottom - item->top : 0;
    }

private:
    HostModel& fModel;
};

class RowFactory : public FakeFactory {
public:
    explicit RowFactory(HostModel& model) : FakeFactory(model), fModel(model) {}
    std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t) override {
        // A UID that the model does not hold gives null instead of an item.
        return fModel.find(id.getUID()) ? std::make_unique<RowItem>(fModel, id.getUID()) : nullptr;
    }

private:
    HostModel& fModel;
};

TEST(dtpPageItemTextRows, TheTallestRowOfTheStorysItemsAndNeverLessThanTheMinimum) {
    const struct {
        const char* name;
        std::vector<double> heights;
        double expected;
    } cases[] = {
        {"no items", {}, 0.5},
        {"flat items", {0.1, 0.2}, 0.5},
        {"tallest wins", {12, 30, 7}, 30},
    };
    for (const auto& c : cases) {
        HostModel model;
        RowFactory factory(model);
        std::vector<uint32_t> members;
        for (size_t i = 0; i < c.heights.size(); ++i) {
            const uint32_t uid = static_cast<uint32_t>(10 + i);
            // Tops are fixed at 100, so a height of 30 gives a box from 100 to 130 and a tallest
            // row of 30.
            model.addBox(uid, 0, 100, 50, 100 + c.heights[i]);
            members.push_back(uid);
        }
        // The frame itself is 300 high, so an expected 30 can only come from its members. Heights
        // of 0.1 and 0.2 stay below the minimum and give 0.5.
        model.addBox(1, 0, 0, 200, 300, members);
        dtpPageItemText frame(std::make_unique<FakeHelper>(model, 1), nullptr, nullptr);
        EXPECT_DOUBLE_EQ(frame.getMaximumRowHeight(), c.expected) << c.name;
    }
}

}  // namespace
