// The layout pickup: which items of a finished layout are copied, where to, and their numbering.

#include "dtpLayoutPlaceHandler.h"
#include "placeFakes.h"

#include <gtest/gtest.h>

using namespace place_test;

namespace {

// Template fixture whose expected results follow from its geometry: A, B and C form one block of
// P-100 from y 100 to 300, E lies inside that range beside A, and D and F lie below it. Moving or
// resizing an item changes the arithmetic in the tests.
class LayoutPickup : public PlaceTest {
protected:
    LayoutPickup() {
        placeProductInOneVersion();
        request.mountType = 3;
        request.setPosition(50, 50);
        // Three items of P-100 (two of one template section), one of P-200, a plain item
        // overlapping P-100's and one far from them.
        placedItem(u"A", 100, 100, 200, 200, u"P-100");
        // B and C share sid 5, so the numbering test can tell one shared new number from one
        // number per item.
        placedItem(u"B", 100, 210, 200, 260, u"P-100").data.sid = 5;
        placedItem(u"C", 100, 270, 200, 300, u"P-100").data.sid = 5;
        placedItem(u"D", 100, 400, 200, 450, u"P-200");
        templ.frame(150, 150, 300, 180).data.frameID = u"E";
        templ.frame(100, 600, 200, 650).data.frameID = u"F";
        for (const char16_t* section : {u"B", u"C"})
            byName(templ, section)->data.attribute.setSourceRefID(u"accessories", u"");
    }

    HostItem& placedItem(const std::u16string& name, double l, double t, double r, double b,
                         const std::u16string& object) {
        HostItem& item = templ.frame(l, t, r, b);
        item.data.frameID = name;
        item.place.objectRef = product(object);
        return item;
    }
    // Returns nullptr when no item has the name. The result points into the model's own list, so
    // the constructor can change template items through it.
    static HostItem* byName(PlaceModel& model, const std::u16string& name) {
        for (HostItem& item : model.items)
            if (item.data.frameID == name)
                return &item;
        return nullptr;
    }
    // Sorted, so the tests compare which items were copied and not the order in which the handler
    // copied them.
    std::vector<std::u16string> copiedNames() const {
        std::vector<std::u16string> names;
        for (const HostItem& item : target.items)
            names.push_back(item.data.frameID);
        std::sort(names.begin(), names.end());
        return names;
    }
    bool place() {
        dtpLayoutPlaceHandler handler(templateDoc.get(), &document, &request, 0);
        return handler.place();
    }
};

TEST_F(LayoutPickup, PicksUpTheObjectsItemsAndThePlainItemsAmongThem) {
    EXPECT_TRUE(place());
    EXPECT_EQ(copiedNames(), (std::vector<std::u16string>{u"A", u"B", u"C", u"E"}));
    const HostItem* a = byName(target, u"A");
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->left, 50) << "the picked-up block's top-left lands on the place position";
    EXPECT_DOUBLE_EQ(a->top, 50);
    // The block moves as a whole: A's top goes from 100 to 50, a shift of -50, so C's bottom goes
    // from 300 to 250.
    EXPECT_DOUBLE_EQ(request.position.y, 250) << "the place position moves below the copies";
    // Six is the number of template items, so D and F are offered as well although they are not
    // copied.
    EXPECT_EQ(std::count(events.names.begin(), events.names.end(), u"notifyItemPickup"), 6)
        << "every candidate is offered to the observers";
    EXPECT_EQ(events.names.front(), u"beforeLayoutPickup");
    EXPECT_EQ(events.names.back(), u"afterLayoutPickup");
    EXPECT_EQ(retrieval.prefetches, 2) << "one prefetch for all copies, and the closing empty batch";
}

TEST_F(LayoutPickup, ItemsSharingASectionNumberGetOneNewNumber) {
    // Starting at 7 makes the new number 8, which differs from the template's 5, so a sid that was
    // merely copied would fail the test.
    target.documentData.si = 7;
    EXPECT_TRUE(place());
    EXPECT_EQ(target.documentData.si, 8) << "one new section number for the copy";
    EXPECT_EQ(byName(target, u"B")->data.sid, 8);
    EXPECT_EQ(byName(target, u"C")->data.sid, 8);
}

TEST_F(LayoutPickup, AnObserverCanAddAnotherObjectsItem) {
    // With this flag the fake observer also brings in D, which belongs to P-200, and F, which lies
    // far from the block.
    events.pickUpEverything = true;
    EXPECT_TRUE(place());
    EXPECT_EQ(copiedNames(), (std::vector<std::u16string>{u"A", u"B", u"C", u"D", u"E", u"F"}));
}

TEST_F(LayoutPickup, NothingToPickUpIsAFailure) {
    request.clearPlaceItems();
    request.addObjectPlace(product(u"P-999"));
    // Taking out the items without an object reference, E and F, leaves only items of P-100 and
    // P-200, and the request names neither.
    templ.items.erase(std::remove_if(templ.items.begin(), templ.items.end(),
                                     [](const HostItem& item) { return item.place.objectRef.isEmpty(); }),
                      templ.items.end());
    EXPECT_FALSE(place());
    EXPECT_TRUE(target.items.empty());
}

}  // namespace
