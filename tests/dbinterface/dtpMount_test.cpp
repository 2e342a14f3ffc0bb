// The printable forms and the equality of the mount records.

#include "dtpMount.h"

#include <gtest/gtest.h>

namespace {

// Sets the fields that the printed form shows with values of their own; Cal, Ovr, Chm and Bgp are
// left alone and print their defaults 0, 0, 1 and 0.
dtpMount::Info productInfo() {
    dtpMount::Info info;
    info.object = dtpVORNObjectRef(u"P-100", u"Product");
    info.mountObject.name = u"Product block";
    info.mountOption = 1;
    info.mountPosition = 2;
    info.mountGap = 4.5;
    info.minFirstSplitSize = 20;
    info.minLastSplitSize = 15;
    info.scriptEventHandlers = {u"a.jsx", u"b.jsx"};
    return info;
}

}  // namespace

TEST(dtpMount, PrintableForms) {
    dtpMount::Info info = productInfo();
    EXPECT_EQ(info.toString(), u"O=P-100/Product Mo=Product block Mt=1 Pos=2 Gap=4.5 Cal=0 Ovr=0 Chm=1 Bgp=0 "
                               u"split=20/15 script:a.jsx, b.jsx");
    // The type decides: without it the object prints as 'request', although the ID P-100 is still
    // set.
    info.object.objectTypeID.clear();
    EXPECT_EQ(info.toString().substr(0, 12), u"O='request' ");
    // This option replaces the whole line, so none of the other fields appear.
    info.mountOption = dtpMount::Info::kNoMount;
    EXPECT_EQ(info.toString(), u"NO MOUNT");

    dtpMount::Response response;
    response.status = u"OK";
    response.leftSpread = 1;
    response.documentSectionID = u"DS-1";
    // The count after # is the number of infos, and each info follows on an indented line of its
    // own.
    response.infos = {productInfo()};
    EXPECT_EQ(response.toString(),
              u"Resp: Status=OK Left Spread=1 Right Spread=0 CN Spread=0 CN Position=0 End Section Side=0 Justify=0 "
              u"Min Pages=2 Doc Section ID=DS-1 #=1\n            O=P-100/Product Mo=Product block Mt=1 Pos=2 Gap=4.5 "
              u"Cal=0 Ovr=0 Chm=1 Bgp=0 split=20/15 script:a.jsx, b.jsx\n");
}

TEST(dtpMount, Equality) {
    dtpMount::Info a = productInfo();
    dtpMount::Info b = a;
    b.mountOption = 2;                 // not compared
    b.mountObject.version = u"7";      // nor the mount object's version
    EXPECT_TRUE(a == b);
    // Sizes are compared without a tolerance, so a difference of 0.0001 is enough.
    b.minLastSplitSize = 15.0001;
    EXPECT_FALSE(a == b);
    b = a;
    b.scriptEventHandlers.pop_back();
    EXPECT_FALSE(a == b);

    dtpMount::Response x;
    x.infos = {a};
    dtpMount::Response y = x;
    // Status, minimum pages and section ID are left out of the comparison of responses; justify
    // and the list of infos take part.
    y.status = u"other";
    y.minPages = 5;
    y.documentSectionID = u"DS";
    EXPECT_TRUE(x == y);
    y.justify = 1;
    EXPECT_FALSE(x == y);
    y = x;
    y.infos.push_back(a);
    EXPECT_FALSE(x == y);
}
