// The object type, reference type and table type clients against the test server: what each
// reads, the user types kept per context and workspace, and the reference types fetched once per
// context, never marked fresh after a failure.

#include "dtpObjectTypeInterface.h"
#include "dtpReferenceTypeInterface.h"
#include "dtpTableTypeInterface.h"
#include "serviceClientSupport.h"

#include <gtest/gtest.h>

using namespace servicetest;

namespace {

// Both clients are singletons held by reference, so what they keep belongs to the process and not
// to the fixture. The exact call counts below hold only if a test begins with nothing kept and an
// empty journal.
class TypeClientTest : public ServiceClientTest {
protected:
    dtpObjectTypeInterface& objectTypes = dtpObjectTypeInterface::getInstance();
    dtpReferenceTypeInterface& referenceTypes = dtpReferenceTypeInterface::getInstance();
};

// Keeps the order of the details, so comparing the result with a list checks the order of the
// answer as well as its content.
std::vector<std::u16string> idsOf(const std::vector<dtpAttributeDetail>& details) {
    std::vector<std::u16string> ids;
    for (const dtpAttributeDetail& detail : details) ids.push_back(detail.id.id);
    return ids;
}

}  // namespace

TEST_F(TypeClientTest, ReferenceTypesAreFetchedOncePerContextAndKind) {
    const std::vector<dtpAttributeDetail> german = referenceTypes.getAssetReferenceTypes(kGerman);
    EXPECT_EQ(idsOf(german), (std::vector<std::u16string>{u"mainImage", u"symbol"}));
    EXPECT_EQ(german[0].name, u"Hauptbild");
    EXPECT_EQ(german[0].status, u"");
    // The same context and kind again: answered from the kept list, so the count below stays at 1
    // after two calls.
    EXPECT_EQ(referenceTypes.getAssetReferenceTypes(kGerman)[0].name, u"Hauptbild");
    EXPECT_EQ(calls("getAssetReferenceTypeDetailList"), 1u);

    // Another kind keeps a list of its own.
    EXPECT_EQ(idsOf(referenceTypes.getProductReferenceTypes(kGerman)),
              (std::vector<std::u16string>{u"accessory", u"alternative"}));
    EXPECT_EQ(idsOf(referenceTypes.getClassificationReferenceTypes(kGerman)),
              std::vector<std::u16string>{u"topProducts"});
    EXPECT_EQ(referenceTypes.getEntityReferenceTypes(kGerman)[0].name, u"Lieferant");
    // The product, classification and entity fetches in between did not displace the asset list,
    // so its count is still 1.
    EXPECT_EQ(referenceTypes.getAssetReferenceTypes(kGerman).size(), 2u);
    EXPECT_EQ(calls("getAssetReferenceTypeDetailList"), 1u);

    // Each kind holds the list of its last context only.
    EXPECT_EQ(referenceTypes.getAssetReferenceTypes(kEnglish)[0].name, u"Main image");
    EXPECT_EQ(referenceTypes.getAssetReferenceTypes(kGerman)[0].name, u"Hauptbild");
    // German, English and German again make three: the English list replaced the German one, which
    // then had to be fetched anew. The product list was not touched by this and stays at one call.
    EXPECT_EQ(calls("getAssetReferenceTypeDetailList"), 3u);
    EXPECT_EQ(calls("getProductReferenceTypeDetailList"), 1u);

    // The list kept before the reconnect is not used after it. The count is 1 and not 4, so the
    // journal starts over with the new connection too.
    reconnect();
    referenceTypes.getAssetReferenceTypes(kGerman);
    EXPECT_EQ(calls("getAssetReferenceTypeDetailList"), 1u);
}

TEST_F(TypeClientTest, ReferenceTypesThatCouldNotBeFetchedAreAskedForAgain) {
    // Gives the asset kind a list to hold before the German fetch fails. Without it the empty
    // value below would prove nothing, as there would be no wrong list to hand out.
    referenceTypes.getAssetReferenceTypes(kEnglish);
    inject(serverFault("ReferenceTypeWS", 0));
    // fetchReferenceTypes returns a failed flag beside the list, which tells a failure from a
    // context that has no reference types; the plain getters return the list alone.
    const auto failed = referenceTypes.fetchReferenceTypes(dtpReferenceTypeInterface::Kind::kAsset, kGerman);
    EXPECT_TRUE(failed.failed);
    // The English list is not handed out for the German context.
    EXPECT_TRUE(failed.value.empty());
    EXPECT_EQ(alerts().size(), 1u);

    // The injected fault has to go before the next fetch, or that would fail as well. Clearing the
    // journal sets the count to zero, so the 1 below covers just the two calls that follow.
    server->server->clearInjections();
    server->server->clearJournal();
    const auto fetched = referenceTypes.fetchReferenceTypes(dtpReferenceTypeInterface::Kind::kAsset, kGerman);
    EXPECT_FALSE(fetched.failed);
    EXPECT_EQ(fetched.value[0].name, u"Hauptbild");
    // Served from the list that fetchReferenceTypes stored a moment ago: both ways in share one
    // memory, hence one call for the two.
    referenceTypes.getAssetReferenceTypes(kGerman);
    EXPECT_EQ(calls("getAssetReferenceTypeDetailList"), 1u);

    disconnect();
    // The entity kind was not asked for earlier in this test, so no kept list can hide the lost
    // connection. After the login the same question is answered, which shows that the failure left
    // nothing behind.
    EXPECT_TRUE(referenceTypes.fetchReferenceTypes(dtpReferenceTypeInterface::Kind::kEntity, kGerman).failed);
    ASSERT_TRUE(login());
    EXPECT_EQ(referenceTypes.getEntityReferenceTypes(kGerman).size(), 1u);
}

TEST_F(TypeClientTest, UserTypesAreKeptPerContextAndWorkspace) {
    const dtpUserTypeDetail folder = objectTypes.getUserTypeDetail(kGerman, kMain, dtpUserTypeDetail::ID(u"folder"));
    EXPECT_EQ(folder.status, u"OK");
    EXPECT_EQ(folder.info.id.id, u"folder");
    EXPECT_EQ(folder.info.name, u"Ordner");
    ASSERT_EQ(folder.children.size(), 4u);
    EXPECT_EQ(folder.children[0].id.id, u"productgroup");
    EXPECT_EQ(folder.children[0].name, u"Produktgruppe");
    ASSERT_EQ(folder.validAttributes.size(), 1u);
    EXPECT_EQ(folder.validAttributes[0].id, u"name");
    EXPECT_TRUE(folder.validAttributes[0].compareToPlain());

    // Same context, workspace and type as before, so the server is not asked a second time.
    objectTypes.getUserTypeDetail(kGerman, kMain, dtpUserTypeDetail::ID(u"folder"));
    EXPECT_EQ(calls("getUserTypeDetail"), 1u);
    objectTypes.getUserTypeDetail(kGerman, kDraft, dtpUserTypeDetail::ID(u"folder"));
    EXPECT_EQ(calls("getUserTypeDetail"), 2u);
    // Changing the workspace forgot the first pair.
    objectTypes.getUserTypeDetail(kGerman, kMain, dtpUserTypeDetail::ID(u"folder"));
    // The order main, draft, main costs three calls. If both pairs were held side by side, the
    // last call would be free and the count would stay at 2.
    EXPECT_EQ(calls("getUserTypeDetail"), 3u);

    reconnect();
    objectTypes.getUserTypeDetail(kGerman, kMain, dtpUserTypeDetail::ID(u"folder"));
    EXPECT_EQ(calls("getUserTypeDetail"), 1u);
}

TEST_F(TypeClientTest, FailedUserTypeIsNotKept) {
    inject(serverFault("ObjectTypeWS", 0));
    const dtpUserTypeDetail failed = objectTypes.getUserTypeDetail(kGerman, kMain, dtpUserTypeDetail::ID(u"Product"));
    // A failed call yields a default detail with empty status and empty id. A refusal by the
    // server differs: it carries a status text, as the unknown type further down shows.
    EXPECT_EQ(failed.status, u"");
    EXPECT_TRUE(failed.info.id.isEmpty());
    server->server->clearInjections();
    server->server->clearJournal();
    const dtpUserTypeDetail product = objectTypes.getUserTypeDetail(kGerman, kMain, dtpUserTypeDetail::ID(u"Product"));
    // The full detail arrives on the second try, so the empty one from the failure was not stored
    // under this type.
    EXPECT_EQ(product.validAttributes.size(), 9u);
    EXPECT_EQ(calls("getUserTypeDetail"), 1u);

    // The server's refusal is its answer, and kept.
    const dtpUserTypeDetail unknown = objectTypes.getUserTypeDetail(kGerman, kMain, dtpUserTypeDetail::ID(u"nothing"));
    EXPECT_EQ(unknown.status, u"Unknown user type nothing");
    objectTypes.getUserTypeDetail(kGerman, kMain, dtpUserTypeDetail::ID(u"nothing"));
    // One call for Product and one for the first question about the unknown type; the repeated
    // question was answered from memory.
    EXPECT_EQ(calls("getUserTypeDetail"), 2u);
}

TEST_F(TypeClientTest, IconsOfUserTypes) {
    // Four ids, four outcomes: a built-in image, no icon, an unknown type and an image of its own.
    // The answer has one entry per id in the order asked, so a refused id does not shift the
    // others.
    const std::vector<dtpObjectTypeDetail> icons =
        objectTypes.getObjectTypeList({u"Product", u"PublicationSection", u"nothing", u"DTPDocument"}, false);
    ASSERT_EQ(icons.size(), 4u);
    EXPECT_EQ(icons[0].status, u"OK");
    EXPECT_EQ(icons[0].userTypeID, u"Product");
    // A built-in image comes as a name without bytes, an image of its own as bytes without a name.
    // A caller has to look at both fields.
    EXPECT_EQ(icons[0].iconName, u"Product.gif");  // a built-in image
    EXPECT_TRUE(icons[0].icon.empty());
    EXPECT_EQ(icons[1].status, u"No icon");
    EXPECT_TRUE(icons[1].icon.empty());
    EXPECT_EQ(icons[1].iconName, u"");
    EXPECT_EQ(icons[2].status, u"Unknown user type nothing");
    EXPECT_EQ(icons[3].iconName, u"");  // an image of its own
    // Must stay an ASSERT: the next line reads bytes 1 to 3 through iterators and would run past
    // the end of a shorter icon. A PNG file begins with an eight-byte signature whose second to
    // fourth bytes are the letters PNG.
    ASSERT_GE(icons[3].icon.size(), 8u);
    EXPECT_EQ(std::string(icons[3].icon.begin() + 1, icons[3].icon.begin() + 4), "PNG");

    // An empty list is asked for as well; the standard icons come with it.
    server->server->clearJournal();
    const std::vector<dtpObjectTypeDetail> standard = objectTypes.getObjectTypeList({}, true);
    EXPECT_EQ(standard.size(), 2u);
    EXPECT_EQ(calls("getObjectUserTypeIcon"), 1u);
    // Looks into the request itself, so the flag is shown to reach the server. Index 0 is the icon
    // request because the journal was cleared just before.
    EXPECT_NE(journal()[0].body.find("<getStandardIcons_3>true</getStandardIcons_3>"), std::string::npos);
}

TEST_F(TypeClientTest, TableTypesCarryTheStatusOfTheirAnswer) {
    dtpTableTypeInterface& tableTypes = dtpTableTypeInterface::getInstance();
    // An empty parent id asks for the top level; the id of a group, such as TT-product below, asks
    // for what that group contains.
    const std::vector<dtpTableTypeDetail> top = tableTypes.getTableTypeList(kGerman, kMain, u"");
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].toString(), u"dtpTableTypeDetail(OK, TT-product, Produkttabellen)");
    EXPECT_TRUE(top[0].isGroup);
    const std::vector<dtpTableTypeDetail> product = tableTypes.getTableTypeList(kEnglish, kMain, u"TT-product");
    ASSERT_EQ(product.size(), 2u);
    EXPECT_EQ(product[1].id.id, u"variants");
    EXPECT_EQ(product[1].name, u"Article variants");
    EXPECT_FALSE(product[1].isGroup);
    EXPECT_TRUE(tableTypes.getTableTypeList(kGerman, kMain, u"TT-none").empty());
    // Nothing is kept.
    tableTypes.getTableTypeList(kGerman, kMain, u"");
    // Top level, TT-product, TT-none and top level again: each question went to the server, the
    // repeated one included.
    EXPECT_EQ(calls("tableType:getList"), 4u);

    disconnect();
    EXPECT_TRUE(tableTypes.getTableTypeList(kGerman, kMain, u"").empty());
    EXPECT_TRUE(objectTypes.getObjectTypeList({u"Product"}, false).empty());
    // Still 4: without a connection the list is empty and no request arrives. An empty list alone
    // therefore does not tell a missing connection from an unknown group.
    EXPECT_EQ(calls("tableType:getList"), 4u);
}
