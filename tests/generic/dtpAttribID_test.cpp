// Tests of the attribute key: ordering, its XML codes and its printable form.
#include "dtpAttribID.h"
#include "dtpAttribIDSample.h"
#include "dtpContextID.h"
#include "dtpXMLElement.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Exercises the attribute key as a value: how it orders, travels through XML, prints, clears and
// yields reduced copies. Many tests start from fullAttribID(), in which every part is set, so that
// a part lost or wrongly kept shows up in compareTo. That comparison is also the main yardstick
// for the XML, copy and move tests, which is why the ordering test goes through the parts one at a
// time. The XML tests write a key into an element, read it back and also start from hand-written
// tags with odd values.
dtpXMLElement elementOf(const dtpAttribID& a) {
    dtpXMLElement element;
    element.setName(u"ref", true);
    a.writeAttributes(element);
    return element;
}

// The table must list the parts in the order in which compareTo looks at them, since the inner
// loop takes a higher index to mean a less significant part.
TEST(dtpAttribID, OrdersPartByPartInMemberOrder) {
    // Each step changes one part of the full identifier to a larger value; the earlier part decides
    // when two parts differ in opposite directions.
    const std::vector<std::pair<const char*, std::function<void(dtpAttribID&)>>> larger = {
        {"id", [](dtpAttribID& a) { a.id = u"attrZ"; }},
        {"price number", [](dtpAttribID& a) { a.priceNumber = 3; }},
        {"transformation", [](dtpAttribID& a) { a.transformation.id = u"tg"; }},
        {"source reference type", [](dtpAttribID& a) { a.sourceRef.id = u"refTypf"; }},
        {"node filter", [](dtpAttribID& a) { a.sourceRef.nodeFilter = u"filterZ"; }},
        {"attribute reference", [](dtpAttribID& a) { a.attributeRef.id = u"reg"; }},
        {"target object", [](dtpAttribID& a) { a.attributeRef.target.objectID = u"targeu"; }},
        {"target object type", [](dtpAttribID& a) { a.attributeRef.target.objectTypeID = u"Producu"; }},
        {"term item", [](dtpAttribID& a) { a.termItem = 4; }},
        {"value mode", [](dtpAttribID& a) { a.valueMode = 2; }},
        {"composite type", [](dtpAttribID& a) { a.compositeAttributeType = u"cau"; }},
        {"composite object", [](dtpAttribID& a) { a.compositeAttributeObject = u"cap"; }},
    };
    const dtpAttribID base = fullAttribID();
    // Two separately built full identifiers are equal, so the differences found below come from
    // the one changed part.
    EXPECT_EQ(base.compareTo(fullAttribID()), 0);
    for (size_t i = 0; i < larger.size(); ++i) {
        // Starting from a fresh copy each time keeps earlier changes from adding up.
        dtpAttribID bigger = base;
        larger[i].second(bigger);
        EXPECT_EQ(base.compareTo(bigger), -1) << larger[i].first;
        // Both directions are checked, so a comparison that merely reports a difference without
        // its sign would fail.
        EXPECT_EQ(bigger.compareTo(base), 1) << larger[i].first;
        EXPECT_EQ(base.compare(bigger), -1) << larger[i].first << " through the virtual compare";
        // A later part pointing the other way does not override this one.
        for (size_t j = i + 1; j < larger.size(); ++j) {
            // Here only the later part is larger, while bigger has only the earlier one raised.
            // With price number 3 in bigger and term item 4 in mixed, the price number decides and
            // the result is 1.
            dtpAttribID mixed = base;
            larger[j].second(mixed);
            EXPECT_EQ(bigger.compareTo(mixed), 1) << larger[i].first << " over " << larger[j].first;
        }
    }
    dtpAttribID negativePrice = base;
    // The base has price number 2. Compared as unsigned, -1 would become the largest value and
    // come last.
    negativePrice.priceNumber = -1;
    EXPECT_EQ(negativePrice.compareTo(base), -1) << "signed price numbers";
}

TEST(dtpAttribID, PartsThatDifferMakeDifferentMapKeys) {
    dtpAttribID a = fullAttribID();
    // The two variants differ from a only in nested parts, the node filter and the type of the
    // referenced object. A comparison that skipped either would merge two entries and leave fewer
    // than three.
    dtpAttribID filter = a;
    filter.sourceRef.nodeFilter = u"other";
    dtpAttribID targetType = a;
    targetType.attributeRef.target.objectTypeID = u"Asset";
    std::map<dtpAttribID, int> values{{a, 1}, {filter, 2}, {targetType, 3}};
    EXPECT_EQ(values.size(), 3u);
    // The lookup uses a newly built key, so it succeeds by value and not by identity.
    EXPECT_EQ(values.at(fullAttribID()), 1);
    std::set<dtpAttribID> ids{a, fullAttribID()};
    EXPECT_EQ(ids.size(), 1u);
}

TEST(dtpAttribID, ComparesWithOtherClassesNeverEqual) {
    // All the identifiers carry the same text, so a nonzero result can come only from their
    // classes.
    const dtpAttribID attribute(u"same");
    const dtpContextID context(u"same");
    const dtpAttribID::SourceRefID source(u"same");
    const dtpAttribID::AttributeRefID reference(u"same");
    // The pairs form a ring over the three classes, each compared with the next.
    const std::vector<std::pair<const dtpDB_ID*, const dtpDB_ID*>> pairs = {
        {&attribute, &source}, {&source, &reference}, {&reference, &attribute}};
    for (const auto& [x, y] : pairs) {
        // Which class comes first is left open; only a nonzero result whose sign flips with the
        // operands is required.
        const int forward = x->compare(*y);
        EXPECT_NE(forward, 0);
        EXPECT_EQ(y->compare(*x), -forward) << "the run-time type order is consistent";
    }
    // Seen from the attribute the two differ, yet the context identifier called the other way
    // round reports equality. The result therefore depends on which object the call is made on.
    EXPECT_NE(attribute.compare(context), 0);
    EXPECT_NE(reference.compare(context), 0);
    // The plain identifier types look at the text only, whatever the other's class.
    EXPECT_EQ(context.compare(attribute), 0);
    // Within one class the further parts count: the texts are equal, and the empty node filter
    // sorts before "f".
    EXPECT_EQ(source.compare(dtpAttribID::SourceRefID(u"same", u"f")), -1);
    EXPECT_EQ(reference.compare(dtpAttribID::AttributeRefID(u"same")), 0);
}

TEST(dtpAttribID, WritesTheTwelveCodesAndReadsThemBack) {
    dtpXMLElement element = elementOf(fullAttribID());
    // The attributes come out sorted by name, not in member order, which makes the whole tag
    // comparable as one string.
    EXPECT_EQ(element.toString(dtpXMLElement::kSingleTag),
              u"<ref A=\"attr\" AR=\"ref\" CAO=\"cao\" CAT=\"cat\" NF=\"filter\" PN=\"2\" SR=\"refType\" TN=\"tf\" "
              u"TO=\"target\" TOT=\"Product\" TP=\"3\" VM=\"1\" />");
    // Equality under compareTo covers every part of the sample, so a code that is written but not
    // read would show here.
    EXPECT_EQ(dtpAttribID(element).compareTo(fullAttribID()), 0);

    // The same through the text form.
    dtpXMLElement reread;
    // Parsing the printed tag adds the text step to the round trip, which the element handed over
    // directly does not pass through.
    reread.startTagFromString(element.toString(dtpXMLElement::kSingleTag));
    EXPECT_EQ(dtpAttribID(reread).compareTo(fullAttribID()), 0);
}

TEST(dtpAttribID, WritingLeavesOutDefaultsAndRemovesStaleCodes) {
    dtpXMLElement element;
    element.setName(u"ref", true);
    // A and PN are codes of the key and count as left over from an earlier write, while "other" is
    // not one of them and has to survive.
    element.setAttribute(u"A", u"x");
    element.setAttribute(u"PN", u"3");
    element.setAttribute(u"other", u"kept");
    // A default key has nothing to write, so each of its codes is removed and not merely skipped.
    // Reusing an element therefore cannot mix an old key into a new one.
    dtpAttribID().writeAttributes(element);
    EXPECT_EQ(element.toString(dtpXMLElement::kSingleTag), u"<ref other=\"kept\" />");

    dtpAttribID negative(u"a");
    // Only zero is the default that is left out; a negative number is written like any other.
    negative.priceNumber = -1;
    EXPECT_EQ(elementOf(negative).getAttribute(u"PN"), u"-1");
}

TEST(dtpAttribID, ReadingToleratesBadNumbersAndRenamesTheOldFilter) {
    dtpXMLElement element;
    // PN has no leading digits and reads as 0, TP reads as 2 from its leading digit, and the
    // unknown X is ignored. None of them makes reading fail.
    element.startTagFromString(u"<ref A=\"a\" PN=\"abc\" TP=\"2x\" NF=\"Limit to Section Object Types\" X=\"y\" />");
    const dtpAttribID a(element);
    EXPECT_EQ(a.id, u"a");
    EXPECT_EQ(a.priceNumber, 0);
    EXPECT_EQ(a.termItem, 2);
    EXPECT_EQ(a.sourceRef.nodeFilter, u"Sections Only - Sort by Section Name");
    // The replacement happens on reading, so writing the key again puts out the new filter name.
    EXPECT_EQ(elementOf(a).getAttribute(u"NF"), u"Sections Only - Sort by Section Name");

    std::u16string filter;
    // The accessor takes any attribute name, and text other than the old filter name comes through
    // unchanged.
    element.getNodeFilterAttribute(u"A", filter);
    EXPECT_EQ(filter, u"a");
}

TEST(dtpAttribID, ElementAccessorsWithChosenNames) {
    dtpXMLElement element;
    element.startTagFromString(u"<x Q=\"q\" N=\"4\" T=\"t\" S=\"\" F=\"Limit to Section Object Types\" />");
    // The one-name form fills only the id, as the comparison with a plain key shows.
    EXPECT_EQ(element.getAttribIDAttribute(u"Q").compareTo(dtpAttribID(u"q")), 0);

    // The names are given in the order id, price number, transformation, source reference type,
    // node filter. S is present but empty, so the source reference stays empty while the filter
    // from F is still taken and renamed.
    dtpAttribID a = element.getAttribIDFromAttributes(u"Q", u"N", u"T", u"S", u"F");
    EXPECT_EQ(a.id, u"q");
    EXPECT_EQ(a.priceNumber, 4);
    EXPECT_EQ(a.transformation.id, u"t");
    EXPECT_TRUE(a.sourceRef.isEmpty());
    EXPECT_EQ(a.sourceRef.nodeFilter, u"Sections Only - Sort by Section Name");

    // One attribute may serve two parts, here T as transformation and as source type. The empty
    // last name leaves the filter unset, and assigning the whole result drops the one from the
    // call before.
    a = element.getAttribIDFromAttributes(u"Q", u"N", u"T", u"T", u"");
    EXPECT_EQ(a.sourceRef.id, u"t");
    EXPECT_TRUE(a.sourceRef.nodeFilter.empty());
}

TEST(dtpAttribID, PrintableForm) {
    // The numbers in brackets are fixed labels that are printed even when a part is empty.
    EXPECT_EQ(dtpAttribID().toString(), u"(1), (2)0, (3), (4), (5), (6)0, (7)0, (8), (9)");
    // The node filter and the referenced object are set in the sample but do not appear, so keys
    // that differ only there print alike. The form is no substitute for compareTo. The
    // transformation stands fifth here although it compares third.
    EXPECT_EQ(fullAttribID().toString(), u"(1)attr, (2)2, (3)refType, (4)ref, (5)tf, (6)3, (7)1, (8)cat, (9)cao");
}

TEST(dtpAttribID, ClearKeepsPriceNumberValueModeAndNodeFilter) {
    dtpAttribID a = fullAttribID();
    // Both values are changed from the sample's so that the retained ones are recognisable.
    a.priceNumber = 5;
    a.valueMode = 2;
    a.clear();
    dtpAttribID expected;
    expected.priceNumber = 5;
    expected.valueMode = 2;
    expected.sourceRef.nodeFilter = u"filter";
    EXPECT_EQ(a.compareTo(expected), 0);
    // The key counts as empty although price number 5, value mode 2 and the node filter are still
    // there. Equality with a default key is thus a stricter test than isEmpty.
    EXPECT_TRUE(a.isEmpty());

    dtpAttribID::AttributeRefID reference(u"r", dtpVORNObjectRef(u"o", u"t"));
    // Clearing the attribute reference takes its target object along, both id and type.
    reference.clear();
    EXPECT_TRUE(reference.target.objectID.empty() && reference.target.objectTypeID.empty());
}

TEST(dtpAttribID, DerivedCopies) {
    const dtpAttribID a = fullAttribID();
    EXPECT_EQ(dtpAttribID::withoutPriceNumber(a).priceNumber, 0);
    // Only the price number is reset; the term item stands for the parts left alone.
    EXPECT_EQ(dtpAttribID::withoutPriceNumber(a).termItem, 3);

    // The referenced object goes together with the reference, while the source reference is
    // untouched.
    const dtpAttribID noRef = dtpAttribID::withoutAttributeRef(a);
    EXPECT_TRUE(noRef.attributeRef.isEmpty());
    EXPECT_TRUE(noRef.attributeRef.target.objectID.empty());
    EXPECT_EQ(noRef.sourceRef.id, u"refType");

    // The source type goes but the node filter stays, the same split that clear() makes.
    const dtpAttribID noSource = dtpAttribID::withoutSourceRef(a);
    EXPECT_TRUE(noSource.sourceRef.isEmpty());
    EXPECT_EQ(noSource.sourceRef.nodeFilter, u"filter");

    // The selection key keeps the id, the term item and the id of the attribute reference. The
    // expected key sets nothing else, so price number, transformation, source, value mode and
    // composite parts must all be gone.
    dtpAttribID key = dtpAttribID::selectionKey(a);
    dtpAttribID expected(u"attr");
    expected.termItem = 3;
    expected.setAttributeRefID(u"ref");
    EXPECT_EQ(key.compareTo(expected), 0);

    dtpAttribID section = a;
    // This one pseudo reference is dropped from the selection key, unlike the ordinary "ref"
    // above.
    section.setAttributeRefID(u"zorva.pseudoTemplateSectionReference");
    EXPECT_TRUE(dtpAttribID::selectionKey(section).attributeRef.isEmpty());

    // Despite its name, compareToPlain answers yes or no and is not a three-way result like
    // compareTo.
    EXPECT_TRUE(fullAttribID().compareToPlain() == false);
    EXPECT_TRUE(dtpAttribID(u"plain").compareToPlain());
    dtpAttribID transformed(u"plain");
    // A single further part is enough to make a key no longer plain.
    transformed.transformation.id = u"tf";
    EXPECT_FALSE(transformed.compareToPlain());
}

TEST(dtpAttribID, PseudoIdentifiers) {
    const std::vector<std::pair<dtpAttribID, std::u16string>> cases = {
        {dtpAttribID::pseudoAttrValueID(), u"zorva.pseudoAttrValue"},
        {dtpAttribID::pseudoExportDataID(), u"zorva.pseudoExportData"},
        {dtpAttribID::pseudoKeyletterID(), u"zorva.pseudoKeyletter"},
        {dtpAttribID::pseudoObjectID(), u"zorva.pseudoObjectID"},
        {dtpAttribID::pseudoObjectNameID(), u"zorva.pseudoObjectName"},
        {dtpAttribID::pseudoTableTextID(), u"zorva.pseudoTableText"},
        {dtpAttribID::pseudoVariantInfoID(), u"zorva.pseudoVariantInfo"},
        {dtpAttribID::publicationMasterDocumentID(), u"zorva.publicationMasterDocument"},
        {dtpAttribID::pageNumberID(), u"zorva.page.pageNumber"},
        {dtpAttribID::pageNumberPrefixID(), u"zorva.page.pageNumberPrefix"},
        {dtpAttribID::pageSpaceDataID(), u"zorva.page.spacedata"},
        {dtpAttribID::pageTemplateDataID(), u"zorva.pageTemplateData"},
        {dtpAttribID::publicationPageWidthID(), u"zorva.publication.pageWidth"},
        {dtpAttribID::publicationPageHeightID(), u"zorva.publication.pageHeight"},
        {dtpAttribID::documentSpreadCountID(), u"zorva.documentSpreadCount"},
        {dtpAttribID::prodTemplateMinWidthID(), u"zorva.publication.prodTemplate.minWidth"},
        {dtpAttribID::prodTemplateMaxWidthID(), u"zorva.publication.prodTemplate.maxWidth"},
        {dtpAttribID::prodTemplateMinHeightID(), u"zorva.publication.prodTemplate.minHeight"},
        {dtpAttribID::prodTemplateMaxHeightID(), u"zorva.publication.prodTemplate.maxHeight"},
        {dtpAttribID::assetContentID(), u"zorva.asset.content"},
    };
    for (const auto& [pseudo, text] : cases) {
        // Comparing with a key built from the text alone shows that no other part is set. Copying
        // the UTF-16 units one by one into a narrow string works for the message because these
        // names are ASCII.
        EXPECT_EQ(pseudo.compareTo(dtpAttribID(text)), 0) << std::string(text.begin(), text.end());
        EXPECT_TRUE(pseudo.compareToPlain());
    }

    const dtpAttribID children = dtpAttribID::pseudoChildrenID(u"Sections Only - Sort by Section Name");
    // The marker sits in the source reference and the id stays empty, so isEmpty is true even
    // though the key carries information.
    EXPECT_TRUE(children.isEmpty());
    EXPECT_EQ(children.sourceRef.id, u"zorva.pseudoChildrenAttribID");
    dtpAttribID cleared = children;
    // Only the source type is removed; the filter passed in at the start remains.
    cleared.clearPseudoChildren();
    EXPECT_TRUE(cleared.sourceRef.isEmpty());
    EXPECT_EQ(cleared.sourceRef.nodeFilter, u"Sections Only - Sort by Section Name");
    dtpAttribID otherSource = fullAttribID();
    // A source reference other than the pseudo children marker is left as it is.
    otherSource.clearPseudoChildren();
    EXPECT_EQ(otherSource.sourceRef.id, u"refType");

    // The given source reference is taken over whole, type and node filter.
    const dtpAttribID asset = dtpAttribID::assetContentID(dtpAttribID::SourceRefID(u"images", u"nf"));
    EXPECT_EQ(asset.id, u"zorva.asset.content");
    EXPECT_EQ(asset.sourceRef.compareTo(dtpAttribID::SourceRefID(u"images", u"nf")), 0);
    // A source reference without a type is not taken, not even its node filter.
    EXPECT_TRUE(dtpAttribID::assetContentID(dtpAttribID::SourceRefID(u"", u"nf")).sourceRef.nodeFilter.empty());
}

TEST(dtpAttribID, ValueSemantics) {
    dtpAttribID original = fullAttribID();
    dtpAttribID copy = original;
    // The change goes into the most deeply nested part, where shared state between copies would be
    // easiest to miss.
    copy.attributeRef.target.objectID = u"changed";
    EXPECT_EQ(original.attributeRef.target.objectID, u"target");

    // The standard leaves a moved-from string valid but unspecified, so the two checks on the
    // source ask for more than it promises: the texts must be empty.
    dtpAttribID moved(std::move(original));
    EXPECT_EQ(moved.compareTo(fullAttribID()), 0);
    EXPECT_TRUE(original.id.empty());                      // NOLINT(bugprone-use-after-move)
    EXPECT_TRUE(original.compositeAttributeType.empty());  // NOLINT(bugprone-use-after-move)
}

}  // namespace
