// The printable forms of the records the smaller service clients return, and the order of
// transformations.

#include "dtpAttributeGroupDetail.h"
#include "dtpConvDetail.h"
#include "dtpObjectTypeDetail.h"
#include "dtpOwners.h"
#include "dtpTransformation.h"
#include "dtpUserTypeDetail.h"
#include "dtpVORNStringUtils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Returns the bytes a record prints, unchanged, so text outside ASCII is compared as UTF-8.
std::string printed(const dtpServiceInterface& record) {
    const dtpFile file(std::tmpfile());
    record.print(file.get());
    // The same stream is written and then read, and C requires a repositioning between the two.
    std::rewind(file.get());
    std::string text;
    // An int, because EOF has to differ from every byte, 0xFF included.
    for (int c; (c = std::fgetc(file.get())) != EOF;) text.push_back(static_cast<char>(c));
    return text;
}

}  // namespace

TEST(ServiceRecords, UserTypePrintsOneLinePerChildAndValidAttribute) {
    dtpUserTypeDetail type;
    type.status = u"OK";
    type.info = {dtpUserTypeDetail::ID(u"folder"), u"Folder"};
    type.children = {{dtpUserTypeDetail::ID(u"Product"), u"Product"}, {dtpUserTypeDetail::ID(u"image"), u"Image"}};
    type.validAttributes = {dtpAttribID(u"name")};
    const std::string expected = "dtpUserTypeDetail(OK, folder, Folder\n   Product, Product\n   image, Image\n   name\n)";
    EXPECT_EQ(printed(type), expected);
    // For this record toString gives the same text as print; for the groups and conversions below
    // it gives only the status line.
    EXPECT_EQ(type.toString(), dtpVORNStringUtils::fromUTF8(expected));
    // An empty record still prints its separators and the line break.
    EXPECT_EQ(printed(dtpUserTypeDetail()), "dtpUserTypeDetail(, , \n)");
}

TEST(ServiceRecords, AttributeGroupPrintsItsChildrenIndented) {
    dtpAttributeGroupDetail child;
    child.status = u"OK";
    child.id = dtpAttribID(u"G-tech");
    child.name = u"Technical data";
    dtpAttributeGroupDetail group;
    group.status = u"OK";
    group.id = dtpAttribID(u"G-product");
    group.name = u"Product data";
    group.groups = {child};
    group.attributes = {dtpAttributeDetail(dtpAttribID(u"price"), u"Price")};
    // Groups come before attributes, and each child starts after an indent of 16 spaces.
    const std::string indent(16, ' ');
    EXPECT_EQ(printed(group), "dtpServiceResult(OK)\ndtpAttributeGroupDetail(G-product, Product data)\n\n" + indent +
                                  "dtpServiceResult(OK)\ndtpAttributeGroupDetail(G-tech, Technical data)\n\n" + indent +
                                  "dtpAttributeDetail(price, Price)\n");
    EXPECT_EQ(group.toString(), u"dtpServiceResult(OK)");
}

TEST(ServiceRecords, ConversionEntryPrintsAllItsFields) {
    dtpConvDetail entry;
    entry.status = u"OK";
    entry.pubID = 1;
    entry.convNo = -2;
    entry.name = u"lt";
    entry.convStart = u"\\<";
    EXPECT_EQ(printed(entry), "dtpConvDetail(OK, 1, -2, lt, \\<, , true)\n");
    EXPECT_EQ(entry.toString(), u"dtpServiceResult(OK)");
}

TEST(ServiceRecords, SimpleRecordsPrintTheirFields) {
    dtpObjectTypeDetail icon(u"OK");
    icon.userTypeID = u"Product";
    icon.iconName = u"product.png";
    EXPECT_EQ(printed(icon), "dtpObjectTypeDetail(Product, product.png)\n");
    // Only the identifier's text is printed, not the other values it was made with. U+00E9 comes
    // out as the two bytes C3 A9.
    EXPECT_EQ(printed(dtpAttributeDetail(dtpAttribID(u"price", 2, {}), u"Pr\u00e9is")), "dtpAttributeDetail(price, Pr\xc3\xa9is)\n");
    const dtpTransformation upper(u"OK", dtpTransformation::ID(u"upper"), u"Upper case");
    EXPECT_EQ(printed(upper), "Transformation upper, Upper case\n\n");
}

TEST(ServiceRecords, TransformationsOrderByIdentifierThenName) {
    const dtpTransformation a(u"OK", dtpTransformation::ID(u"a"), u"Zeta");
    const dtpTransformation b(u"", dtpTransformation::ID(u"b"), u"Alpha");
    const dtpTransformation a2(u"", dtpTransformation::ID(u"a"), u"Alpha");
    // The identifier decides first: a comes before b although its name Zeta comes after Alpha.
    EXPECT_LT(a.compare(b), 0);
    EXPECT_GT(b.compare(a), 0);
    // With equal identifiers the names decide, Zeta after Alpha.
    EXPECT_GT(a.compare(a2), 0);
    // The two differ in status only, which plays no part in the order.
    EXPECT_EQ(a2.compare(dtpTransformation(u"OK", dtpTransformation::ID(u"a"), u"Alpha")), 0);
}
