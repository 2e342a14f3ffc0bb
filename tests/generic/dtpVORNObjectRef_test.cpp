// Tests of object references: ordering, factories and XML form.
#include "dtpAttribID.h"
#include "dtpVORNObjectRef.h"
#include "dtpXMLElement.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// The identifier decides first and the type only breaks ties. Each pair is also compared in
// reverse, and == and < have to agree with compare, because sorted containers need one consistent
// order.
TEST(dtpVORNObjectRef, OrdersByIdentifierThenType) {
    struct Case {
        dtpVORNObjectRef a;
        dtpVORNObjectRef b;
        int expected;
    };
    // Publication is the beginning of PublicationGroup and sorts before it. The last pair fixes
    // the order by UTF-16 units: U+1F600 starts with the unit D83D, which is below FFFD, so it
    // comes first although its code point is higher.
    const std::vector<Case> cases = {
        {{u"1", u"Publication"}, {u"1", u"PublicationGroup"}, -1},
        {{u"1", u"Publication"}, {u"1", u"Publication"}, 0},
        {{u"1", u"Z"}, {u"2", u"A"}, -1},
        {{u"10", u"A"}, {u"1", u"Z"}, 1},
        {{u"", u"Asset"}, {u"1", u""}, -1},
        {{u"x", u"\U0001F600"}, {u"x", u"\uFFFD"}, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dtpVORNObjectRef::compare(c.a, c.b), c.expected);
        EXPECT_EQ(dtpVORNObjectRef::compare(c.b, c.a), -c.expected);
        EXPECT_EQ(c.a == c.b, c.expected == 0);
        EXPECT_EQ(c.a < c.b, c.expected < 0);
    }
    // The greater key is inserted first, so finding Publication at the front shows the effect of
    // operator< and not of insertion order.
    std::map<dtpVORNObjectRef, int> refs{{{u"1", u"PublicationGroup"}, 2}, {{u"1", u"Publication"}, 1}};
    EXPECT_EQ(refs.begin()->first.objectTypeID, u"Publication");
}

// Both parts are needed to name an object. A reference with just a type counts as empty, so code
// interested in the type has to look at objectTypeID itself.
TEST(dtpVORNObjectRef, EmptyWhenEitherPartIsEmpty) {
    EXPECT_TRUE(dtpVORNObjectRef().isEmpty());
    EXPECT_TRUE(dtpVORNObjectRef(u"1", u"").isEmpty());
    EXPECT_TRUE(dtpVORNObjectRef(u"", u"Product").isEmpty());
    EXPECT_FALSE(dtpVORNObjectRef(u"1", u"Product").isEmpty());
}

TEST(dtpVORNObjectRef, FactoryTexts) {
    // The index 2 and the transformation do not reach the reference, which keeps the identifier
    // price alone. Attributes that differ in those parts alone therefore give equal references.
    const dtpAttribID attribute(u"price", 2, dtpTransformation::ID(u"t"));
    // createFurnitureRef takes no identifier and uses the type's name for both parts, so its
    // result is not empty, unlike the type-only references at the end of the list.
    const std::vector<std::pair<dtpVORNObjectRef, dtpVORNObjectRef>> cases = {
        {dtpVORNObjectRef::Factory::createAssetObjectRef(u"7", 0), {u"7", u"Asset"}},
        {dtpVORNObjectRef::Factory::createAssetObjectRef(u"7", 1), {u"7", u"DTPDocument"}},
        {dtpVORNObjectRef::Factory::createAssetObjectRef(u"7", 2), {u"7", u"Planned Page"}},
        {dtpVORNObjectRef::Factory::createAttributeRef(attribute), {u"price", u"Attribute"}},
        {dtpVORNObjectRef::Factory::createCellOfferRef(u"c"), {u"c", u"CellOffer"}},
        {dtpVORNObjectRef::Factory::createCellTextRef(u"c"), {u"c", u"CellText"}},
        {dtpVORNObjectRef::Factory::createFurnitureRef(), {u"Furniture", u"Furniture"}},
        {dtpVORNObjectRef::Factory::createPlanNoteRef(u"n"), {u"n", u"PlanNote"}},
        {dtpVORNObjectRef::Factory::createPlannedPageRef(u"p"), {u"p", u"Planned Page"}},
        {dtpVORNObjectRef::Factory::createPublicationRef(u"p"), {u"p", u"Publication"}},
        {dtpVORNObjectRef::Factory::createPublicationGroupRef(u"g"), {u"g", u"PublicationGroup"}},
        {dtpVORNObjectRef::Factory::createPublicationSectionRef(u"s"), {u"s", u"PublicationSection"}},
        {dtpVORNObjectRef::Factory::createVersionRef(u"v"), {u"v", u"Version"}},
        {dtpVORNObjectRef::Factory::createInDesignDocumentTypeRef(), {u"", u"zorva.InDesignDocument"}},
        {dtpVORNObjectRef::Factory::createPageTemplateTypeRef(), {u"", u"zorva.PageTemplate.InDesign"}},
        {dtpVORNObjectRef::Factory::createPriceTemplateTypeRef(), {u"", u"zorva.PriceTemplate.InDesign"}},
        {dtpVORNObjectRef::Factory::createMasterDocumentTypeRef(), {u"", u"zorva.Master Document.InDesign"}},
        {dtpVORNObjectRef::Factory::createProductTemplateTypeRef(), {u"", u"zorva.ProductTemplate.InDesign"}},
    };
    for (const auto& [made, expected] : cases) {
        EXPECT_EQ(made.objectID, expected.objectID);
        EXPECT_EQ(made.objectTypeID, expected.objectTypeID);
        // The type-only references name a kind of document, not an object.
        EXPECT_EQ(made.isEmpty(), expected.objectID.empty());
    }
}

TEST(dtpVORNObjectRef, UnknownAssetKindGivesAnEmptyReference) {
    // These are the neighbours of the valid kinds 0 to 2. The identifier 7 is dropped along with
    // the type, so no half-filled reference gets out.
    for (int kind : {-1, 3}) {
        const dtpVORNObjectRef ref = dtpVORNObjectRef::Factory::createAssetObjectRef(u"7", kind);
        EXPECT_TRUE(ref.objectID.empty());
        EXPECT_TRUE(ref.objectTypeID.empty());
    }
}

TEST(dtpVORNObjectRef, ElementForm) {
    const dtpVORNObjectRef ref(u"12", u"Product");
    EXPECT_EQ(ref.toXMLElement().toString(dtpXMLElement::kSingleTag), u"<objectref O=\"12\" OT=\"Product\" />");
    // An empty part is left out instead of being written as an empty attribute. Reading treats the
    // missing attribute as empty, so a type-only reference survives the trip.
    EXPECT_EQ(dtpVORNObjectRef(u"", u"Product").toXMLElement().toString(dtpXMLElement::kSingleTag),
              u"<objectref OT=\"Product\" />");

    dtpXMLElement element;
    element.fromString(u"<objectref O=\"a&amp;b\" OT=\"Planned Page\" />");
    EXPECT_EQ(dtpVORNObjectRef(element), dtpVORNObjectRef(u"a&b", u"Planned Page"));
    element.fromString(u"<objectref OT=\"Asset\" />");
    EXPECT_EQ(dtpVORNObjectRef(element), dtpVORNObjectRef(u"", u"Asset"));
    // The element name is compared with its case: ObjectRef is not objectref, so both attributes
    // are ignored.
    element.fromString(u"<ObjectRef O=\"1\" OT=\"Asset\" />");
    EXPECT_EQ(dtpVORNObjectRef(element), dtpVORNObjectRef());
}

TEST(dtpVORNObjectRef, AttributePairAccessors) {
    dtpXMLElement element;
    element.setName(u"rec", true);
    // The caller names the two attributes, so one element can carry several references under
    // different pairs.
    element.setObjectRefAttributes(u"TO", u"TOT", dtpVORNObjectRef(u"9", u"Asset"));
    EXPECT_EQ(element.getObjectRefAttributes(u"TO", u"TOT"), dtpVORNObjectRef(u"9", u"Asset"));

    dtpVORNObjectRef filled(u"old", u"old");
    // The pair is absent from the element, and the overload that fills an existing reference has
    // to clear it; otherwise the old value would pass for one that was read.
    element.getObjectRefAttributes(u"PO", u"POT", filled);
    EXPECT_EQ(filled, dtpVORNObjectRef());

    // An empty identifier removes the TO written earlier. Leaving it would join the old 9 to the
    // newly set type.
    element.setObjectRefAttributes(u"TO", u"TOT", dtpVORNObjectRef(u"", u"Asset"));
    EXPECT_EQ(element.toString(dtpXMLElement::kSingleTag), u"<rec TOT=\"Asset\" />");
}

}  // namespace
