// Tests of the server result records: status forms, printable forms and deep copies.
#include "dtpAssetDetail.h"
#include "dtpAttributeValue.h"
#include "dtpObjectDetail.h"
#include "dtpServiceResult.h"
#include "dtpVersionDetail.h"
#include "dtpVORNStringUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

// What print writes, read back from a temporary file.
template <typename Record>
std::string printed(const Record& record) {
    // The temporary file is open for both writing and reading, and the system removes it when it
    // is closed.
    FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    // The EXPECT above only records the failure, and an ASSERT cannot be used in a function that
    // returns a value. This return keeps print from being given a null file.
    if (!file) return {};
    record.print(file);
    // C requires a repositioning or a flush between writing to a stream and reading from it; this
    // also goes back to the first byte.
    std::rewind(file);
    std::string text;
    char buffer[256];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
    std::fclose(file);
    return text;
}

std::string utf8(const std::u16string& text) { return dtpVORNStringUtils::toUTF8(text); }

// Builds an asset whose numbers show how sizes are formatted: 1234567 prints in exponent form and
// 0.5 as it is. The flag, the text and the content keep their defaults.
dtpAssetDetail asset(const std::u16string& name, const std::u16string& object) {
    dtpAssetDetail a;
    a.name = name;
    a.attribID = dtpAttribID(u"images");
    a.assetRef = dtpVORNObjectRef(object, u"Asset");
    a.version = u"3";
    a.relativePath = u"a/b.png";
    a.width = 1234567.0;
    a.height = 0.5;
    a.transformation = u"tf";
    return a;
}

// The identifier "attr" recurs in the expected print forms below, where it stands directly before
// the first text.
dtpAttributeValue value(std::vector<std::u16string> texts, std::vector<dtpAssetDetail> assets = {}) {
    dtpAttributeValue v;
    v.attribID = dtpAttribID(u"attr");
    v.values = std::move(texts);
    v.assets = std::move(assets);
    return v;
}

// The printed form is toString in UTF-8 plus a line break, so U+00E9 becomes the two bytes C3 A9.
// A plain result starts with an empty status, unlike the object detail in the next test, which
// starts with "OK".
TEST(dtpServiceResult, StatusForms) {
    const dtpServiceResult failed(u"Server fault \u00e9");
    EXPECT_EQ(failed.toString(), u"dtpServiceResult(Server fault \u00e9)");
    EXPECT_EQ(printed(failed), "dtpServiceResult(Server fault \xc3\xa9)\n");
    EXPECT_EQ(dtpServiceResult().toString(), u"dtpServiceResult()");
}

TEST(dtpServiceResult, DefaultObjectDetail) {
    const dtpObjectDetail detail;
    EXPECT_EQ(detail.status, u"OK");
    EXPECT_TRUE(detail.objectRef.isEmpty());
    EXPECT_EQ(detail.pagePlan.documentPageCount, 2);
    EXPECT_EQ(detail.pagePlan.leftPageSpreadIndex, 1);
    EXPECT_EQ(detail.pagePlan.rightPageSpreadIndex, 1);
    EXPECT_EQ(detail.pagePlan.width, 0.0);
    EXPECT_FALSE(detail.pagePlan.useMarkets);
    EXPECT_FALSE(detail.isMarketPublication);
    EXPECT_FALSE(detail.isModule);
    // toString gives the base class's form with the status only; the detailed form comes from
    // print, tested further down.
    EXPECT_EQ(detail.toString(), u"dtpServiceResult(OK)");
    EXPECT_TRUE(dtpAssetDetail().flag);
    EXPECT_TRUE(dtpVersionDetail().versionID.empty());
}

TEST(dtpServiceResult, AssetDetailPrintableForm) {
    // Eleven fields are joined by ", ". Empty ones keep their separators, so a reader can still
    // tell the fields apart by position, and the two sizes appear as 0.
    EXPECT_EQ(dtpAssetDetail().toString(), u", , , , , , true, , 0, 0, ");
    dtpAssetDetail a = asset(u"pic", u"42");
    a.flag = false;
    a.text = u"txt";
    // The content and the edit date are set here but do not appear in the expected text.
    a.content = {1, 2, 3};
    a.editDate = {1, 2, 3, 4, 5, 2024, 0, 0, 0};
    // The width 1234567 is shown with six significant digits, as 1.23457e+06.
    EXPECT_EQ(a.toString(), u"pic, images, 42, Asset, 3, a/b.png, false, txt, 1.23457e+06, 0.5, tf");
}

TEST(dtpServiceResult, AssetListsCompareByReferenceAndPath) {
    const std::vector<dtpAssetDetail> base = {asset(u"a", u"1"), asset(u"b", u"2")};
    std::vector<dtpAssetDetail> other = base;
    other[0].content = {9};
    other[0].version = u"4";
    other[1].width = 1;
    EXPECT_TRUE(dtpAssetDetail::listsEqual(base, other)) << "content, version and size are not compared";

    // Each entry changes one field that counts for equality. The lambdas capture nothing, which is
    // what lets them convert to plain function pointers.
    const std::vector<std::pair<const char*, void (*)(dtpAssetDetail&)>> differences = {
        {"name", [](dtpAssetDetail& d) { d.name = u"x"; }},
        {"relative path", [](dtpAssetDetail& d) { d.relativePath = u"x"; }},
        {"asset object", [](dtpAssetDetail& d) { d.assetRef.objectTypeID = u"DTPDocument"; }},
        {"reference type part", [](dtpAssetDetail& d) { d.attribID.priceNumber = 1; }},
    };
    for (const auto& [label, change] : differences) {
        // Starts from a fresh copy each round, so that an earlier change cannot hide a field that
        // is no longer compared. The second element is the one changed, so the comparison has to
        // go beyond the first.
        other = base;
        change(other[1]);
        EXPECT_FALSE(dtpAssetDetail::listsEqual(base, other)) << label;
    }
    // The only element here equals the first of base, so it is the length that makes the lists
    // differ.
    EXPECT_FALSE(dtpAssetDetail::listsEqual(base, {base[0]}));
    EXPECT_TRUE(dtpAssetDetail::listsEqual({}, {}));
}

// Texts are joined by the separator, and so are the assets, but none stands between the last text
// and the first asset: "a, b" runs straight into "pic". The second argument decides whether the
// assets are included.
TEST(dtpServiceResult, AttributeValueText) {
    const dtpAttributeValue v = value({u"a", u"b"}, {asset(u"pic", u"42"), asset(u"pic2", u"43")});
    const std::u16string a1 = v.assets[0].toString(), a2 = v.assets[1].toString();
    EXPECT_EQ(v.getValueString(u", ", true), u"a, b" + a1 + u", " + a2);
    EXPECT_EQ(v.getValueString(u", ", false), u"a, b");
    EXPECT_EQ(value({}, {asset(u"pic", u"42")}).getValueString(u"|", true), a1);
    EXPECT_EQ(value({}).getValueString(u", ", true), u"");

    // The print form has no separator after the identifier, giving "attrx, y", and no line break
    // at the end.
    EXPECT_EQ(printed(value({u"x", u"y"})), "dtpAttributeValue(attrx, y)");

    // The value with the texts "a" and "b" must not end up last. Comparing first texts alone would
    // put it there, since "a" is shorter than "ab".
    std::vector<dtpAttributeValue> values = {value({u"ab"}), value({u"abcd"}), value({u"a", u"b"})};
    std::sort(values.begin(), values.end(), dtpAttributeValue::longerText);
    EXPECT_EQ(values[0].values[0], u"abcd");
    EXPECT_EQ(values[2].values[0], u"ab");
}

// Fixes the order of the output: workspace, context and object ID first, then the referenced
// details, the attributes and the assets, and at the end the object type and the name.
TEST(dtpServiceResult, ObjectDetailPrintForm) {
    dtpObjectDetail detail;
    detail.workspace = dtpWorkspaceID(u"ws");
    detail.context = dtpContextID(u"ctx");
    detail.objectRef = dtpVORNObjectRef(u"7", u"Product");
    detail.name = u"Chair";
    detail.attributes = {value({u"red"})};
    detail.assets = {asset(u"pic", u"42")};
    dtpObjectDetail child;
    child.objectRef = dtpVORNObjectRef(u"8", u"Product");
    child.name = u"Leg";
    // Of this key only "parts" shows up in the output; "nf" does not.
    detail.referencedDetails[dtpAttribID::SourceRefID(u"parts", u"nf")] = {child};

    const std::string indent = "\n                ";
    // The child has no workspace or context, which leaves the two empty places before its 8. Its
    // form ends in a line break and indent begins with one, so an empty line follows it in the
    // parent's output.
    const std::string childForm = "dtpOjectDetail(, , 8," + indent + "Product" + indent + "Leg)\n";
    EXPECT_EQ(printed(detail), "dtpOjectDetail(ws, ctx, 7,\n   parts - \n         " + childForm + indent +
                                   "dtpAttributeValue(attrred)" + indent + "dtpAssetDetail(" +
                                   utf8(detail.assets[0].toString()) + ")\n" + indent + "Product" + indent +
                                   "Chair)\n");
}

TEST(dtpServiceResult, VersionDetailForms) {
    dtpVersionDetail version;
    version.versionID = u"v1";
    version.context = dtpContextID(u"ctx");
    version.workspace = dtpWorkspaceID(u"ws");
    // Text is added before Images, yet both forms list Images first, because mappings are written
    // in key order and not in the order they were added.
    version.mappings[u"Text"] = {u"Text EN", u"v0", dtpContextID(u"octx"), dtpWorkspaceID(u"ows")};
    version.mappings[u"Images"] = {u"Images EN", u"v0", dtpContextID(u"octx"), dtpWorkspaceID(u"ows")};

    // print leaves the workspaces out, while toString below includes both "ws" and "ows".
    EXPECT_EQ(printed(version),
              "dtpVersionDetail(v1, ctx)\n"
              "dtpVersionDetail::Mapping(Images, Images EN, v0, octx)\n"
              "dtpVersionDetail::Mapping(Text, Text EN, v0, octx)\n");
    EXPECT_EQ(version.toString(),
              u"dtpVersionDetail(v1, ctx, ws);\n"
              u"  dtpVersionDetail::Mapping(Images, Images EN, v0, octx, ows)\n"
              u"  dtpVersionDetail::Mapping(Text, Text EN, v0, octx, ows)\n");
}

// Fills one element at each level of nesting, so that a copy sharing any of the checked levels
// with its source would be noticed.
TEST(dtpServiceResult, RecordsAreDeepValues) {
    dtpObjectDetail detail;
    detail.attributes = {value({u"a"}, {asset(u"pic", u"1")})};
    detail.pagePlan.cells.resize(1);
    detail.pagePlan.cells[0].mounts.resize(1);
    detail.pagePlan.cells[0].mounts[0].filterVersionObjectIDList = {u"v"};
    detail.referencedDetails[dtpAttribID::SourceRefID()] = {dtpObjectDetail()};

    dtpObjectDetail copy = detail;
    // Both changes are made deep inside the copy; the original has to keep its "pic" and its one
    // filter entry.
    copy.attributes[0].assets[0].name = u"changed";
    copy.pagePlan.cells[0].mounts[0].filterVersionObjectIDList.clear();
    EXPECT_EQ(detail.attributes[0].assets[0].name, u"pic");
    EXPECT_EQ(detail.pagePlan.cells[0].mounts[0].filterVersionObjectIDList.size(), 1u);

    dtpObjectDetail moved(std::move(detail));
    EXPECT_EQ(moved.attributes.size(), 1u);
    EXPECT_EQ(moved.referencedDetails.size(), 1u);
    // Reading the source after the move is intended: its contents must have gone over to the new
    // object. The status, "OK" before, is left empty and does not return to its default.
    EXPECT_TRUE(detail.attributes.empty());          // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(detail.referencedDetails.empty());   // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(detail.status.empty());              // NOLINT(bugprone-use-after-move)

    dtpVersionDetail version;
    version.versionID = u"v";
    // Assigning an empty mapping still creates the entry, so there is something to move out.
    version.mappings[u"L"] = {};
    dtpVersionDetail movedVersion(std::move(version));
    EXPECT_TRUE(version.versionID.empty());  // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(version.mappings.empty());   // NOLINT(bugprone-use-after-move)
}

}  // namespace
