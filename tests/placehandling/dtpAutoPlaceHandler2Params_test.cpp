// Tests of the "autopage2" request: its grammar, defaults, the set-up log-in and its passwords.
#include "dtpAutoPlaceHandler2.h"

#include "ScopedInstall.h"
#include "dtpAttribID.h"
#include "dtpDBInterface.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalClient.h"
#include "dtpVersionClient.h"
#include "testServerSupport.h"

#include <gtest/gtest.h>

using Handler = dtpAutoPlaceHandler2;
using Params = dtpAutoPlaceHandler2::Params;

namespace {

// Turns request XML into dtpAutoPlaceHandler2::Params and checks what the constructor keeps,
// defaults or refuses. The first tests parse plain requests; those on AutopageSetupTest run a test
// server, because a setup element logs in while the Params object is being built. The outcome of
// that log-in decides whether mounts and unmounts survive and whether a handler given the Params
// makes a document. The last test leaves the request aside and follows the server's sample data
// from a version to its sections and its template.
std::u16string u(const std::string& text) { return dtpVORNStringUtils::fromUTF8(text); }

TEST(AutopageParams, FirstPageIsAtLeastOne) {
    const struct {
        const char* attribute;
        int32_t firstPage;
    } cases[] = {{"", 1}, {" firstPage=\"0\"", 1}, {" firstPage=\"-5\"", 1}, {" firstPage=\"7\"", 7}};
    // A missing attribute, 0 and -5 all come out as 1, while 7 passes unchanged: a low value is
    // raised to the minimum, not refused.
    for (const auto& c : cases)
        EXPECT_EQ(Params(u(std::string("<autopage2") + c.attribute + "/>")).firstPage, c.firstPage) << c.attribute;
}

TEST(AutopageParams, RootAttributesAndVersionList) {
    const Params params(
        u"<autopage2 processInternalID=\"P1\" actualDocID=\"D1\" V=\"V1\" flowFromPageTop=\"1\" actionType=\"T\" "
        u"actionStage=\"St\" beforePageInternalID=\"B\" reflowBoundaryPage=\"4\">"
        u"<VersionList versionID=\"V2\"/><VersionList versionID=\"\"/><VersionList/><VersionList versionID=\"V3\"/>"
        u"</autopage2>");
    EXPECT_EQ(params.processInternalID, u"P1");
    EXPECT_EQ(params.actualDocID, u"D1");
    EXPECT_EQ(params.V, u"V1");
    EXPECT_TRUE(params.flowFromPageTop);
    EXPECT_EQ(params.actionType, u"T");
    EXPECT_EQ(params.actionStage, u"St");
    EXPECT_EQ(params.beforePageInternalID, u"B");
    EXPECT_EQ(params.reflowBoundaryPage, 4);
    // Entries without a usable versionID are skipped and the rest keep their order; V1 from the
    // root attribute is not added to the list.
    EXPECT_EQ(params.versionIDs, (std::vector<std::u16string>{u"V2", u"V3"}));
    EXPECT_FALSE(params.actualDocNotFound);
}

TEST(AutopageParams, MountEntriesByMode) {
    Handler::MountEntry range;
    // Only the section is set, so the comparison below also pins the defaults of a mount that
    // gives nothing else.
    range.sectionID = u"S";

    Handler::MountEntry object;
    // An entry that names a mountObject is read in mode 1; untilNth, the balancing flag and the
    // gap keep their defaults although the XML gives 9, 1 and 4.
    object.mountMode = 1;
    object.sectionID = u"S";
    object.mountNth = 0;
    object.object = {u"O1", u"Product"};
    object.pageNumber = 3;
    object.mountX = 10.5;
    object.mountY = 20;

    Handler::MountEntry full = range;
    full.mountNth = 2;
    full.untilNth = 5;
    full.balancingAlreadyOn = full.startNodeNewPage = full.balanceAfterPlace = true;
    full.specifyPlacePosition = full.sectionTreeEnd = true;
    full.startNodeXCoord = 1.5;
    full.startNodeYCoord = 2.5;
    full.startNodeGap = 3;

    const struct {
        const char* mount;
        Handler::MountEntry entry;
    } cases[] = {
        {"<mount sectionID=\"S\"/>", range},
        // Range attributes on an object mount are not read.
        {"<mount sectionID=\"S\" mountObject=\"O1\" mountObjectType=\"Product\" pageNumber=\"3\" mountX=\"10.5\" "
         "mountY=\"20\" untilNth=\"9\" balancingAlreadyOn=\"1\" startNodeGap=\"4\"/>",
         object},
        {"<mount sectionID=\"S\" mountNth=\"2\" untilNth=\"5\" balancingAlreadyOn=\"1\" startNodeXCoord=\"1.5\" "
         "startNodeYCoord=\"2.5\" startNodeNewPage=\"1\" startNodeGap=\"3\" balanceAfterPlace=\"1\" "
         "specifyPlacePosition=\"1\" sectionTreeEnd=\"1\"/>",
         full},
    };
    for (const auto& c : cases) {
        const Params params(u(std::string("<autopage2>") + c.mount + "</autopage2>"));
        ASSERT_EQ(params.mounts.size(), 1u) << c.mount;
        EXPECT_EQ(params.mounts[0], c.entry) << c.mount;
    }
}

// A mount whose coordinates are no positions on a page (not finite, or past ten metres either
// way) or whose page number is no page number of the host is refused; the others are kept.
TEST(AutopageParams, MountsWithNumbersThatAreNoPositionsOrPageNumbersAreRefused) {
    // Ten metres are 10000 / 25.4 * 72 = 28346.46 points, so 28346 is kept and 28347 refused.
    // 1e308 is finite but far past the limit. nan needs care of its own: an ordering comparison
    // with it is false, so a plain test for being too large would let it pass. Page numbers are
    // accepted up to 999999, and 0 is already refused.
    const struct {
        const char* attributes;
        bool kept;
    } cases[] = {
        {"startNodeXCoord=\"28346\"", true},
        {"startNodeXCoord=\"\" pageNumber=\"\"", true},  // empty: as if absent
        {"startNodeXCoord=\"-28346\"", true},
        {"startNodeXCoord=\"28347\"", false},
        {"startNodeYCoord=\"1e308\"", false},
        {"startNodeGap=\"nan\"", false},
        {"startNodeXCoord=\"-inf\"", false},
        {"mountObject=\"P-1\" mountObjectType=\"Product\" pageNumber=\"999999\" mountX=\"10\"", true},
        {"mountObject=\"P-1\" mountObjectType=\"Product\" pageNumber=\"1000000\"", false},
        {"mountObject=\"P-1\" mountObjectType=\"Product\" pageNumber=\"-5\"", false},
        {"mountObject=\"P-1\" mountObjectType=\"Product\" pageNumber=\"abc\"", false},
        {"mountObject=\"P-1\" mountObjectType=\"Product\" pageNumber=\"0\"", false},
        {"mountObject=\"P-1\" mountObjectType=\"Product\" pageNumber=\"3\" mountY=\"nan\"", false},
    };
    for (const auto& c : cases) {
        // The second mount is plain and valid, so finding it shows that a refusal drops one mount
        // and not the rest of the request.
        const Params params(u(std::string("<autopage2><mount sectionID=\"S\" ") + c.attributes +
                              "/><mount sectionID=\"next\"/></autopage2>"));
        ASSERT_EQ(params.mounts.size(), c.kept ? 2u : 1u) << c.attributes;
        EXPECT_EQ(params.mounts.back().sectionID, u"next") << c.attributes;
    }
}

TEST(AutopageParams, AnythingButAnAutopageRequestGivesAnEmptyRequest) {
    // The root name has to match exactly: autopage lacks the 2 and Autopage2 differs in case, so
    // even its V is not taken over.
    for (const char16_t* text : {u"", u"<autopage><mount sectionID=\"S\"/></autopage>", u"not xml at all",
                                 u"<Autopage2 V=\"1\"><mount sectionID=\"S\"/></Autopage2>"}) {
        const Params params(text);
        EXPECT_TRUE(params.mounts.empty());
        EXPECT_TRUE(params.unmounts.empty());
        EXPECT_TRUE(params.V.empty());
        EXPECT_EQ(params.firstPage, 1);
    }
}

TEST(AutopageParams, ScriptsAskForTheActionOnly) {
    Params params(u"<autopage2 actionType=\"ApplyChangesCommand\" actionStage=\"before\" V=\"7\"/>");
    const struct {
        const char16_t* name;
        bool found;
        const char16_t* value;
    } cases[] = {{u"actionType", true, u"ApplyChangesCommand"},
                 {u"actionStage", true, u"before"},
                 {u"ActionType", false, u""},
                 {u"V", false, u""}};
    // V stands in the request with the value 7 and is still reported as not found. Names match by
    // case, and a name not found comes with an empty value.
    for (const auto& c : cases) EXPECT_EQ(params.getValue(c.name), std::make_pair(c.found, std::u16string(c.value)));
}

// Requests with a "setup" log in to the test server.
class AutopageSetupTest : public testing::Test {
protected:
    AutopageSetupTest() : data(dbtest::Settings{{"dtpAutopage", "debug"}}) {}
    // The token lives in the single dtpDBInterface instance, so one left by an earlier test could
    // hide a failed log-in.
    void SetUp() override { dtpDBInterface::getInstance().updateAccessToken(""); }
    void TearDown() override { dtpDBInterface::getInstance().updateAccessToken(""); }

    // The sample user "paginator" has the password "paginator", sent Base64-encoded.
    std::u16string setup(const std::string& passwords) const {
        // The passwords text goes in as it stands, so a case can give pass, encPass, both or
        // neither.
        return u"<setup dbIP=\"" + server.http() + u"\" user=\"paginator\" " + u(passwords) + u"/>";
    }

    // Members are built in this order and destroyed in reverse, so the folder is there for as long
    // as the server object lives.
    dbtest::DataFolder data;
    dbtest::RunningServer server;
};

TEST_F(AutopageSetupTest, UnmountsAreHonouredOnlyDirectlyAfterTheSetup) {
    const std::u16string set = setup("pass=\"paginator\"");
    const std::u16string a = u"<unmount sectionID=\"S\" object=\"A\" objectType=\"Product\"/>";
    const std::u16string b = u"<unmount sectionID=\"S\" object=\"B\" objectType=\"Product\"/>";
    const std::u16string other = u"<unmount sectionID=\"T\" object=\"A\" objectType=\"Product\"/>";
    const std::u16string noType = u"<unmount sectionID=\"S\" object=\"C\"/>";
    const std::u16string mount = u"<mount sectionID=\"S\"/>";
    using Unmounts = std::map<std::u16string, std::set<dtpVORNObjectRef>>;
    const dtpVORNObjectRef A(u"A", u"Product"), B(u"B", u"Product");
    const struct {
        // An unmount counts while the run begun by a setup lasts. A mount ends the run: in set + a
        // + mount + b only A is kept. A second setup does not end it, but a setup that comes after
        // a mount opens none, as mount + set + a shows. Equal unmounts merge in the set, and one
        // without objectType is dropped.
        std::u16string children;
        Unmounts unmounts;
        size_t mounts;
    } cases[] = {
        {a + set, {}, 0},
        {set + a + a + noType, {{u"S", {A}}}, 0},
        {set + a + b + other, {{u"S", {A, B}}, {u"T", {A}}}, 0},
        {set + a + mount + b, {{u"S", {A}}}, 1},
        {set + set + a, {{u"S", {A}}}, 0},
        {mount + set + a, {}, 1},
    };
    for (const auto& c : cases) {
        const Params params(u"<autopage2>" + c.children + u"</autopage2>");
        EXPECT_FALSE(params.setupFailed);
        EXPECT_EQ(params.unmounts, c.unmounts) << dtpVORNStringUtils::toUTF8(c.children);
        EXPECT_EQ(params.mounts.size(), c.mounts);
    }
    EXPECT_NE(data.log().find("unmount ignored"), std::string::npos);
}

TEST_F(AutopageSetupTest, TheEncodedPasswordWinsAndAFailedLogInStopsTheRequest) {
    const struct {
        // With both passwords filled in, encPass decides: a wrong pass beside a good encPass logs
        // in, and a right pass beside a bad encPass fails without falling back to pass.
        const char* passwords;
        bool failed;
    } cases[] = {
        {"pass=\"paginator\"", false},
        {"pass=\"paginator\" encPass=\"\"", false},
        {"pass=\"wrong\" encPass=\"cGFnaW5hdG9y\"", false},
        {"pass=\"paginator\" encPass=\"d3Jvbmc=\"", true},
        {"pass=\"wrong\"", true},
        {"", true},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the token of a successful log-in does not help the next
        // one.
        dtpDBInterface::getInstance().updateAccessToken("");
        const Params params(u"<autopage2 V=\"V1\">" + setup(c.passwords) +
                            u"<unmount sectionID=\"S\" object=\"A\" objectType=\"Product\"/><mount sectionID=\"S\"/>"
                            u"</autopage2>");
        EXPECT_EQ(params.setupFailed, c.failed) << c.passwords;
        // Mounts and unmounts are both empty after a failed log-in, so code that merely walks the
        // lists does nothing.
        EXPECT_EQ(params.mounts.empty(), c.failed) << c.passwords;
        EXPECT_EQ(params.unmounts.empty(), c.failed) << c.passwords;
    }
    EXPECT_NE(data.log().find("Autopage setup log-in"), std::string::npos);
}

// The handler's document, open to the test.
class DocumentOfHandler : public Handler {
public:
    using Handler::Handler;
    using Handler::fDestDoc;
    using Handler::fPubTemplate;
};

TEST_F(AutopageSetupTest, ARefusedSetUpMakesNoDocument) {
    // Both clients are installed so that a retrieval could go out; otherwise the count of 0 at the
    // end would prove little.
    const ScopedInstance<dtpObjectRetrievalInterface> retrieval(dtpObjectRetrievalClient::install);
    const ScopedInstance<dtpVersionInterface> versions(dtpVersionClient::install);
    DocumentOfHandler handler(Params(u"<autopage2 V=\"V-AP\">" + setup("pass=\"wrong\"") +
                                     u"<mount sectionID=\"S-AP\"/></autopage2>"),
                              false, nullptr, 0);
    handler.createDocFromPubTemplate();
    EXPECT_EQ(handler.fPubTemplate, nullptr);
    // fDestDoc itself exists and is dereferenced here; what is absent is the document helper
    // inside it.
    EXPECT_EQ(handler.fDestDoc->getDocumentHelper(), nullptr);
    EXPECT_EQ(server.requests("ObjectRetrieval"), 0u);
}

TEST_F(AutopageSetupTest, NoPasswordOfTheRequestReachesTheLog) {
    const Params params(u"<autopage2 V=\"V1\"><setup dbIP=\"" + server.http() +
                        u"\" user=\"demo\" pass=\"plainsecret\" encPass=\"ZGVtbw==\" prIP=\"\" prUS=\"proxyuser\" "
                        u"prPW=\"proxyplain\" encPrPW=\"cHJveHllbmM=\"/></autopage2>");
    const std::string log = data.log();
    // These two checks give the search for secrets its worth: an empty log would pass it, so the
    // request must be shown to have been logged at all.
    EXPECT_NE(log.find("params XML value"), std::string::npos);
    EXPECT_NE(log.find("proxyuser"), std::string::npos);
    for (const char* secret : {"plainsecret", "ZGVtbw==", "proxyplain", "cHJveHllbmM="})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(AutopageSetupTest, TheSampleSectionsAndMasterDocumentOfPagination) {
    ASSERT_TRUE(dtpDBInterface::getInstance().authenticate(server.http(), u"demo", "demo", u"", 0, u"", ""));
    const ScopedInstance<dtpObjectRetrievalInterface> retrieval(dtpObjectRetrievalClient::install);
    const ScopedInstance<dtpVersionInterface> versions(dtpVersionClient::install);
    const dtpVersionDetail version = dtpVersionInterface::getInstance()->getVersionDetail(u"V-AP");
    EXPECT_EQ(version.versionID, u"V-AP");

    // The name and items are read right after construction, so the log-in and the version have to
    // be in place before this line.
    const Handler::SectionData section(version, dtpVORNObjectRef::Factory::createPublicationSectionRef(u"S-AP"), 0);
    EXPECT_EQ(section.name, u"Hammers, chisels/files: workshop");
    ASSERT_EQ(section.items().size(), 12u);
    EXPECT_EQ(section.items().front().objectID, u"AP-01");
    // Comma, slash and colon each become an underscore, while the spaces stay.
    EXPECT_EQ(Handler::getSectionDocName(&section), u"Hammers_ chisels_files_ workshop");
    EXPECT_EQ(Handler::SectionData(version, dtpVORNObjectRef::Factory::createPublicationSectionRef(u"S-BAL"), 0)
                  .items().size(),
              6u);

    // The version's path leads to its publication, whose master document is the template.
    const auto paths = dtpObjectRetrievalInterface::getInstance()->getPathsToObject(dtpObjectDetailRequest(
        version.workspace, version.context, dtpVORNObjectRef::Factory::createVersionRef(u"V-AP"), version.context,
        u"", u""));
    ASSERT_FALSE(paths.failed);
    ASSERT_FALSE(paths.value.empty());
    const std::vector<dtpObjectDetail>& path = paths.value.front();
    // size() is unsigned: with a path of one entry, size() - 2 would wrap round to a huge index.
    ASSERT_GE(path.size(), 2u);
    // The publication is the last entry but one, directly before the end of the path to the
    // version.
    EXPECT_EQ(path[path.size() - 2].objectRef.objectID, u"PUB-AP");
    dtpObjectDetailRequest request(version.workspace, version.context, path[path.size() - 2].objectRef,
                                   version.context, u"", u"");
    request.getOrCreateSelector().assetForm = 3;
    // Asks for this one attribute, so the single asset expected below is the master document.
    request.getOrCreateSelector().attributes.insert(dtpAttribID::publicationMasterDocumentID());
    const dtpObjectDetail publication = dtpObjectRetrievalInterface::getInstance()->getSingleObjectDetail(request, false);
    ASSERT_EQ(publication.assets.size(), 1u);
    EXPECT_EQ(publication.assets.front().assetRef.objectID, u"TPL-pub");
}

}  // namespace
