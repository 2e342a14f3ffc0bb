// The attribute group client against the test server: groups, attributes, paths, reference
// attributes and transformations; the display names kept per context and workspace with the
// pseudo attributes answered locally; transformation checks that tell "unknown" from "invalid".

#include "dtpAttributeGroupInterface.h"
#include "dtpVORNUtils.h"
#include "serviceClientSupport.h"

#include <gtest/gtest.h>

using namespace servicetest;
using State = dtpAttributeGroupInterface::TransformState;

namespace {

class dtpAttributeGroupInterfaceTest : public ServiceClientTest {
protected:
    // Bound while the fixture is constructed, after the ServiceClientTest base and before the test
    // body runs.
    dtpAttributeGroupInterface& groups = dtpAttributeGroupInterface::getInstance();
};

// Under the host's server edition the pseudo attributes get no local names. The setting is made
// before the client is created, as the host does at start-up.
class ServerEdition : public ServiceClientTest {
protected:
    // Switches the setting back, as it is global and would otherwise carry over to the tests that
    // run after this one in the same process.
    ~ServerEdition() override { dtpVORNUtils::setSessionService(false); }

    // Members are initialised in the order they are declared, so this one has to stay above
    // groups: the comma expression makes the setting first, and only then does the next line fetch
    // the client. The value itself is just true.
    bool serverEdition = (dtpVORNUtils::setSessionService(true), true);
    dtpAttributeGroupInterface& groups = dtpAttributeGroupInterface::getInstance();
};

// Keeps the order of the details, so comparisons with the result also check the order in which the
// attributes arrive.
std::vector<std::u16string> idsOf(const std::vector<dtpAttributeDetail>& details) {
    std::vector<std::u16string> ids;
    for (const dtpAttributeDetail& detail : details) ids.push_back(detail.id.id);
    return ids;
}

// Builds an identifier that carries a transformation. A termItem of 0 means the attribute itself;
// the checks below pass other numbers to address a term item.
dtpAttribID transformed(const std::u16string& attribute, const std::u16string& transformation, int32_t termItem = 0) {
    dtpAttribID id(attribute, 0, dtpTransformation::ID(transformation));
    id.termItem = termItem;
    return id;
}

}  // namespace

TEST_F(dtpAttributeGroupInterfaceTest, GroupsWithAndWithoutTheirSubgroupsContent) {
    // The last argument asks for the content of the subgroups as well: the product group comes
    // with its five attributes, and its one subgroup with three of its own.
    const dtpAttributeGroupDetail product = groups.getAttributeGroupDetail(dtpDB_ID(u"G-product"), kGerman, kMain, true);
    EXPECT_EQ(product.status, u"OK");
    EXPECT_EQ(product.id.id, u"G-product");
    EXPECT_EQ(product.name, u"Produktdaten");
    EXPECT_EQ(idsOf(product.attributes),
              (std::vector<std::u16string>{u"name", u"description", u"features", u"price", u"note"}));
    // Index 3 is the price in the list just compared; its name follows the German context.
    EXPECT_EQ(product.attributes[3].name, u"Preis");
    ASSERT_EQ(product.groups.size(), 1u);
    EXPECT_EQ(product.groups[0].name, u"Technische Daten");
    EXPECT_EQ(product.groups[0].attributes.size(), 3u);

    // Without recursion the subgroup is still listed with its identifier and name, but its
    // attribute list stays empty. The flag travels in the request, which the journal's last entry
    // shows.
    const dtpAttributeGroupDetail flat = groups.getAttributeGroupDetail(dtpDB_ID(u"G-product"), kEnglish, kMain, false);
    ASSERT_EQ(flat.groups.size(), 1u);
    EXPECT_EQ(flat.groups[0].name, u"Technical data");
    EXPECT_TRUE(flat.groups[0].attributes.empty());
    EXPECT_NE(journal().back().body.find("<recurse_5>false</recurse_5>"), std::string::npos);

    // For an unknown group the status holds the server's message. Without a connection it stays
    // empty, so a caller can tell a refusal from a request that got no answer.
    EXPECT_EQ(groups.getAttributeGroupDetail(dtpDB_ID(u"G-none"), kGerman, kMain, true).status,
              u"Unknown attribute group G-none");
    disconnect();
    EXPECT_EQ(groups.getAttributeGroupDetail(dtpDB_ID(u"G-product"), kGerman, kMain, true).status, u"");
}

TEST_F(dtpAttributeGroupInterfaceTest, AttributeListLeavesOutTheObjectPseudoAttributes) {
    // Three identifiers are asked for, two of which are object pseudo attributes that must be gone
    // before the request is sent.
    const std::set<dtpAttribID> asked{dtpAttribID::pseudoObjectID(), dtpAttribID::pseudoObjectNameID(),
                                      dtpAttribID(u"price")};
    const std::vector<dtpAttributeDetail> details = groups.getAttributeList(kEnglish, kMain, asked);
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].name, u"Price");
    // The search text spans the whole array element, so it matches only if price is the single
    // value sent.
    EXPECT_NE(journal().back().body.find("<attribIDArray_4><value>price</value></attribIDArray_4>"), std::string::npos)
        << journal().back().body;

    // With only those the request is still made, with an empty array.
    EXPECT_TRUE(groups.getAttributeList(kEnglish, kMain, {dtpAttribID::pseudoObjectID(), dtpAttribID::pseudoObjectNameID()})
                    .empty());
    // One call for the list with the price and one for the list that became empty.
    EXPECT_EQ(calls("getAttributeDetails"), 2u);
    EXPECT_EQ(journal().back().body.find("<value>"), std::string::npos);
}

TEST_F(dtpAttributeGroupInterfaceTest, PathsReferenceAttributesAndTransformations) {
    // The second argument chooses the server operation: false looks for an attribute, true for a
    // group. The closing bracket in the searched text matters, because getPathToAttribute is also
    // the beginning of getPathToAttributeGroup.
    const dtpAttributeGroupDetail toThread = groups.getPath(u"thread", false, kEnglish, kMain);
    EXPECT_NE(journal().back().body.find("getPathToAttribute>"), std::string::npos);
    // Paths start at the root group.
    EXPECT_EQ(toThread.id.id, u"G-root");
    // Each level is asserted before it is indexed, so a shorter path ends the test instead of
    // reading past the end of a vector.
    ASSERT_EQ(toThread.groups.size(), 1u);
    EXPECT_EQ(toThread.groups[0].id.id, u"G-product");
    ASSERT_EQ(toThread.groups[0].groups.size(), 1u);
    EXPECT_EQ(toThread.groups[0].groups[0].id.id, u"G-tech");
    EXPECT_EQ(idsOf(toThread.groups[0].groups[0].attributes), std::vector<std::u16string>{u"thread"});

    const dtpAttributeGroupDetail toTech = groups.getPath(u"G-tech", true, kEnglish, kMain);
    EXPECT_NE(journal().back().body.find("getPathToAttributeGroup>"), std::string::npos);
    // The path to a group ends in the group itself, here two levels below the root, just where the
    // attribute's path had its last group.
    EXPECT_EQ(toTech.groups[0].groups[0].id.id, u"G-tech");

    EXPECT_EQ(idsOf(groups.getReferenceAttributes(kGerman, kMain, dtpDB_ID(u"accessory"))),
              (std::vector<std::u16string>{u"quantity", u"position", u"accessoryNote"}));
    // A reference type without attributes of its own gives an empty list.
    EXPECT_TRUE(groups.getReferenceAttributes(kGerman, kMain, dtpDB_ID(u"alternative")).empty());

    // The last argument says whether the type names an attribute. With true, name finds only
    // upper; Asset is found with false, and with true it finds nothing, since there is no such
    // attribute.
    const std::vector<dtpTransformation> forName = groups.getTransformations(kEnglish, kMain, u"name", true);
    ASSERT_EQ(forName.size(), 1u);
    EXPECT_EQ(forName[0].status, u"OK");
    EXPECT_EQ(forName[0].toString(), u"Transformation upper, Upper case\n");
    EXPECT_EQ(groups.getTransformations(kEnglish, kMain, u"Asset", false)[0].id.id, u"thumb");
    EXPECT_TRUE(groups.getTransformations(kEnglish, kMain, u"Asset", true).empty());
    // No type: every transformation, as the attribute tree asks for the list of all.
    EXPECT_EQ(groups.getTransformations(kEnglish, kMain, u"", true).size(), 2u);
    // A refusal gives an empty list without a message.
    EXPECT_TRUE(groups.getTransformations(dtpContextID(u"ctx-xx"), kMain, u"name", true).empty());
    // Covers all calls of this test, the refused one included.
    EXPECT_TRUE(alerts().empty());
}

TEST_F(dtpAttributeGroupInterfaceTest, TransformationChecksTellUnknownFromInvalid) {
    struct Case {
        dtpAttribID attribute;
        State state;
    };
    // The term item has to fit the kind of type. A transformation for an attribute needs term item
    // 0, so name with upper is valid and with term item 1 is not. One for a type that is no
    // attribute needs a term item: Asset with thumb is valid with 1 and invalid with 0. A
    // transformation missing from the table is invalid too, not unknown.
    const Case cases[] = {
        {dtpAttribID(u"name"), State::kValid},              // no transformation
        {transformed(u"name", u"upper"), State::kValid},
        {transformed(u"name", u"upper", 1), State::kInvalid},  // a term item is not the attribute
        {transformed(u"price", u"upper"), State::kInvalid},
        {transformed(u"symbol", u"thumb"), State::kValid},     // no "typeIsAttr": an attribute
        {transformed(u"symbol", u"thumb", 2), State::kInvalid},
        {transformed(u"Asset", u"thumb", 1), State::kValid},   // a type that is no attribute
        {transformed(u"Asset", u"thumb"), State::kInvalid},
        {transformed(u"name", u"nothing"), State::kInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dtpVORNStringUtils::toUTF8(c.attribute.toString()));
        EXPECT_EQ(groups.isTransformValid(kEnglish, kMain, c.attribute), c.state);
    }
    // The table is read once per context and workspace.
    EXPECT_EQ(calls("getAllTransformations"), 1u);
    // Another workspace has a table of its own and causes the second request. Going back to the
    // first workspace causes none, as its table is still held, so the count is 2 and not 3.
    EXPECT_EQ(groups.isTransformValid(kEnglish, kDraft, transformed(u"name", u"upper")), State::kValid);
    EXPECT_EQ(groups.isTransformValid(kEnglish, kMain, transformed(u"name", u"upper")), State::kValid);
    EXPECT_EQ(calls("getAllTransformations"), 2u);
    reconnect();
    groups.isTransformValid(kEnglish, kMain, transformed(u"name", u"upper"));
    // The journal starts empty after the reconnect, so 1 means that the table was dropped with the
    // old connection and read anew.
    EXPECT_EQ(calls("getAllTransformations"), 1u);

    disconnect();
    // An attribute without a transformation needs no table and is valid even without a connection.
    // With a transformation the answer is kUnknown, so that a lost server is not mistaken for a
    // wrong transformation.
    EXPECT_EQ(groups.isTransformValid(kEnglish, kMain, dtpAttribID(u"name")), State::kValid);
    EXPECT_EQ(groups.isTransformValid(kEnglish, kMain, transformed(u"name", u"upper")), State::kUnknown);
}

TEST_F(dtpAttributeGroupInterfaceTest, TransformationTableThatCannotBeReadIsAskedForAgain) {
    // The fault stays in force until clearInjections, so every attempt to read the table fails.
    // The user still gets a single message for all of them.
    inject(serverFault("AttributeGroupWS", 0));
    EXPECT_EQ(groups.isTransformValid(kEnglish, kMain, transformed(u"name", u"upper")), State::kUnknown);
    EXPECT_EQ(alerts().size(), 1u);
    server->server->clearInjections();
    EXPECT_EQ(groups.isTransformValid(kEnglish, kMain, transformed(u"name", u"upper")), State::kValid);

    // A server that refuses the context gives no table either.
    EXPECT_EQ(groups.isTransformValid(dtpContextID(u"ctx-xx"), kMain, transformed(u"name", u"upper")), State::kUnknown);
    // Asked twice on purpose: if the refusal were kept as a table, the second check would send no
    // request.
    EXPECT_EQ(groups.isTransformValid(dtpContextID(u"ctx-xx"), kMain, transformed(u"name", u"upper")), State::kUnknown);
    // Six attempts for the one check under the fault, one for the read that succeeded, and one for
    // each of the two checks with the refused context, nine in all. The journal is not emptied in
    // between.
    EXPECT_EQ(calls("getAllTransformations"), 6u + 1u + 2u);
}

TEST_F(dtpAttributeGroupInterfaceTest, TransformationForEveryTypeIsValidEverywhere) {
    // The reply holds one transformation without a type and one nil element, which must not
    // disturb the reading of the table.
    inject(rawReply("AttributeGroupWS", "xmlns:attrib=\"urn:AttributeGroupWS\"",
                    "<attrib:getAllTransformationsResponse><result><status>OK</status>"
                    "<transforms><transID>trim</transID><transName>Trim</transName></transforms>"
                    "<transforms xsi:nil=\"true\"/>"
                    "</result></attrib:getAllTransformationsResponse>"));
    EXPECT_EQ(groups.isTransformValid(kEnglish, kMain, transformed(u"price", u"trim")), State::kValid);
    // Term item 3 is accepted here, while upper, which is bound to an attribute, is refused with a
    // term item.
    EXPECT_EQ(groups.isTransformValid(kEnglish, kMain, transformed(u"note", u"trim", 3)), State::kValid);
    // The injected table has no upper. As it was read successfully, the answer is kInvalid and not
    // kUnknown.
    EXPECT_EQ(groups.isTransformValid(kEnglish, kMain, transformed(u"note", u"upper")), State::kInvalid);
    EXPECT_EQ(calls("getAllTransformations"), 1u);
}

TEST_F(dtpAttributeGroupInterfaceTest, NamesAreKeptAndPseudoAttributesNamedLocally) {
    EXPECT_EQ(groups.getAttributeName(kGerman, kMain, dtpAttribID(u"price")), u"Preis");
    EXPECT_EQ(groups.getAttributeName(kEnglish, kMain, dtpAttribID(u"price")), u"Price");
    // The third lookup repeats the first one and is answered from the kept names; the English name
    // in between has not displaced the German one. Hence two requests for three lookups.
    EXPECT_EQ(groups.getAttributeName(kGerman, kMain, dtpAttribID(u"price")), u"Preis");
    EXPECT_EQ(calls("getAttributeDetails"), 2u);

    // Pseudo attributes, whatever their other parts.
    EXPECT_EQ(groups.getAttributeName(kGerman, kMain, dtpAttribID(u"zorva.pseudoKeyletter", 3, {})),
              u"0xa7a00kVORNKeyletterPseudoAttrKey");
    EXPECT_EQ(groups.getAttributeName(kGerman, kMain, dtpAttribID::pseudoObjectNameID()),
              u"0xa7a00kinVORNObjNamePseudoAttrKey");
    // An attribute the server does not know is named by its identifier, and kept so.
    EXPECT_EQ(groups.getAttributeName(kGerman, kMain, dtpAttribID(u"colour")), u"colour");
    EXPECT_EQ(groups.getAttributeName(kGerman, kMain, dtpAttribID(u"colour")), u"colour");
    // Two requests for the price and one for the first lookup of colour. The pseudo attributes and
    // the repeated lookup add nothing.
    EXPECT_EQ(calls("getAttributeDetails"), 3u);

    reconnect();
    groups.getAttributeName(kGerman, kMain, dtpAttribID(u"price"));
    // Counted from the reconnect on: the names kept before it are gone, so the price is asked for
    // again.
    EXPECT_EQ(calls("getAttributeDetails"), 1u);
}

TEST_F(dtpAttributeGroupInterfaceTest, NameThatCannotBeAskedForIsNotKept) {
    inject(serverFault("AttributeGroupWS", 0));
    // The identifier serves as the name while the server fails. Unlike the identifier of an
    // attribute the server does not know, it must not be kept, or the next lookup would go on
    // showing price instead of Preis.
    EXPECT_EQ(groups.getAttributeName(kGerman, kMain, dtpAttribID(u"price")), u"price");
    server->server->clearInjections();
    EXPECT_EQ(groups.getAttributeName(kGerman, kMain, dtpAttribID(u"price")), u"Preis");

    disconnect();
    EXPECT_EQ(groups.getAttributeName(kGerman, kMain, dtpAttribID(u"weight")), u"weight");
    ASSERT_TRUE(login());
    EXPECT_EQ(groups.getAttributeName(kGerman, kMain, dtpAttribID(u"weight")), u"Gewicht");
}

TEST_F(dtpAttributeGroupInterfaceTest, CachingNamesAsksOnceForAllAndEntersTheAssetReferenceTypes) {
    dtpAttribID pricePerUnit(u"price", 2, {});
    // The set mixes known attributes, one with a price number, one the server does not know and a
    // pseudo attribute; a single request has to cover them all.
    const std::set<dtpAttribID> asked{dtpAttribID(u"name"), dtpAttribID(u"price"), pricePerUnit,
                                      dtpAttribID(u"colour"), dtpAttribID::pseudoObjectID()};
    groups.cacheAttributeNames(kGerman, kMain, asked);
    EXPECT_EQ(calls("getAttributeDetails"), 1u);
    EXPECT_EQ(calls("getAssetReferenceTypeDetailList"), 1u);

    EXPECT_EQ(groups.getAttributeName(kGerman, kMain, dtpAttribID(u"price")), u"Preis");
    // The server names the plain attribute only; the one with a price number keeps its text.
    EXPECT_EQ(groups.getAttributeName(kGerman, kMain, pricePerUnit), u"price");
    EXPECT_EQ(groups.getAttributeName(kGerman, kMain, dtpAttribID(u"colour")), u"colour");
    // Neither mainImage nor symbol was in the set; their names come from the asset reference
    // types, which were read in the same step.
    EXPECT_EQ(groups.getAttributeName(kGerman, kMain, dtpAttribID(u"mainImage")), u"Hauptbild");
    EXPECT_EQ(groups.getAttributeName(kGerman, kMain, dtpAttribID(u"symbol")), u"Symbol");
    // The unchanged counts show that the lookups above and this repeated call were answered from
    // the kept names. That requires colour and the price with a number to be kept as well, or they
    // would be asked for again.
    groups.cacheAttributeNames(kGerman, kMain, asked);
    EXPECT_EQ(calls("getAttributeDetails"), 1u);
    EXPECT_EQ(calls("getAssetReferenceTypeDetailList"), 1u);

    // Another workspace has names of its own.
    groups.cacheAttributeNames(kGerman, kDraft, {dtpAttribID(u"name")});
    EXPECT_EQ(calls("getAttributeDetails"), 2u);
}

// With the server edition set, the name goes through the ordinary path: one request is made, and
// the identifier comes back as for an attribute the server does not know.
TEST_F(ServerEdition, PseudoAttributesAreAskedForLikeOthers) {
    EXPECT_EQ(groups.getAttributeName(kGerman, kMain, dtpAttribID(u"zorva.pseudoKeyletter")), u"zorva.pseudoKeyletter");
    EXPECT_EQ(calls("getAttributeDetails"), 1u);
}
