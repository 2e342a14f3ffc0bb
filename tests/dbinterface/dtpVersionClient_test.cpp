// The version and workspace clients against the test server: version details kept until the
// connection changes, lists sent whole when one identifier is not kept, answers that are refused
// or fail, and the workspace list.

#include "dtpVersionClient.h"
#include "ScopedInstall.h"
#include "dtpWorkspaceInterface.h"
#include "serviceClientSupport.h"

#include <gtest/gtest.h>

using namespace servicetest;

namespace {

class dtpVersionClientTest : public ServiceClientTest {
protected:
    // One client object serves all tests. What it keeps does not leak from one to the next,
    // because the fixture makes a new connection for each.
    dtpVersionClient& versions = dtpVersionClient::getInstance();
};

// Keeps order and repetitions, so a comparison also checks that the answers come in the order
// asked for.
std::vector<std::u16string> idsOf(const std::vector<dtpVersionDetail>& details) {
    std::vector<std::u16string> ids;
    for (const dtpVersionDetail& detail : details) ids.push_back(detail.versionID);
    return ids;
}

}  // namespace

TEST_F(dtpVersionClientTest, VersionDetailsAreKeptUntilTheConnectionChanges) {
    const dtpVersionDetail version = versions.getVersionDetail(u"V-2024");
    EXPECT_EQ(version.versionID, u"V-2024");
    EXPECT_EQ(version.context.id, u"ctx-de");
    EXPECT_EQ(version.workspace.id, u"ws-main");
    // The mappings are keyed by the name of the template layer; the layer of the document is part
    // of the value.
    ASSERT_EQ(version.mappings.size(), 2u);
    const dtpVersionDetail::Mapping& prices = version.mappings.at(u"Prices");
    EXPECT_EQ(prices.documentLayer, u"Prices dealer");
    EXPECT_EQ(prices.ownerVersionID, u"V-2024-dealer");
    EXPECT_EQ(prices.ownerContextID.id, u"ctx-de");
    EXPECT_EQ(prices.ownerWorkspaceID.id, u"ws-draft");

    EXPECT_EQ(versions.getVersionDetail(u"V-2024").mappings.size(), 2u);
    // Every identifier kept, repeated ones too: nothing is sent.
    EXPECT_EQ(idsOf(versions.getMapping({u"V-2024", u"V-2024"})), (std::vector<std::u16string>{u"V-2024", u"V-2024"}));
    // Three queries so far and one request: the first fetched the details, the others were
    // answered from what was kept.
    EXPECT_EQ(calls("getMapping"), 1u);

    // The records reach the client through the interface they know.
    {
        // Installed for this block only, so that later tests do not find the client behind the
        // interface.
        const ScopedInstance<dtpVersionInterface> installed(dtpVersionClient::install);
        EXPECT_EQ(dtpVersionInterface::getInstance(), &versions);
        EXPECT_EQ(dtpVersionInterface::getInstance()->getVersionDetail(u"V-2024").versionID, u"V-2024");
    }
    EXPECT_EQ(calls("getMapping"), 1u);

    reconnect();
    versions.getVersionDetail(u"V-2024");
    // reconnect() also empties the journal, so this 1 is a new request: the details kept before
    // were dropped with the old connection.
    EXPECT_EQ(calls("getMapping"), 1u);
}

TEST_F(dtpVersionClientTest, OneUnkeptIdentifierSendsTheWholeList) {
    // Gets V-2024 kept; the journal is then cleared so that only the mixed request is counted.
    versions.getMapping({u"V-2024"});
    server->server->clearJournal();
    EXPECT_EQ(idsOf(versions.getMapping({u"V-2024", u"V-2024-dealer"})),
              (std::vector<std::u16string>{u"V-2024", u"V-2024-dealer"}));
    // One request with both identifiers, the kept one included, and not one request for each that
    // is missing.
    ASSERT_EQ(journal().size(), 1u);
    EXPECT_NE(journal()[0].body.find("<versionObjectID>V-2024</versionObjectID><versionObjectID>V-2024-dealer"),
              std::string::npos);

    // A failure answers the kept details in front of the first one not kept.
    server->server->clearJournal();
    inject(serverFault("VersionWS", 0));
    // V-2025 is the first one not kept, so the two details in front of it are returned. A result
    // shorter than the list asked for is how the caller can see the failure.
    EXPECT_EQ(idsOf(versions.getMapping({u"V-2024", u"V-2024-dealer", u"V-2025"})),
              (std::vector<std::u16string>{u"V-2024", u"V-2024-dealer"}));
    EXPECT_EQ(alerts().size(), 1u);
    // Here the first identifier is already not kept, so the result is empty although V-2024 behind
    // it is kept.
    EXPECT_TRUE(versions.getMapping({u"V-2025", u"V-2024"}).empty());
}

TEST_F(dtpVersionClientTest, RefusedAnswerIsShownAndNothingIsKept) {
    // One unknown version spoils the answer for the whole list, V-2024-dealer included.
    EXPECT_TRUE(versions.getMapping({u"V-2024-dealer", u"V-none"}).empty());
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_EQ(alerts()[0].text, u"WebService returned error Unknown version V-none");
    versions.getVersionDetail(u"V-2024-dealer");
    // V-2024-dealer exists, but it was asked for in the refused list and so was not kept; asking
    // for it alone takes a second request.
    EXPECT_EQ(calls("getMapping"), 2u);
    EXPECT_EQ(versions.getVersionDetail(u"V-none").versionID, u"");

    // From here on nothing may be sent: not for an empty identifier, not for an empty list and not
    // without a connection.
    server->server->clearJournal();
    EXPECT_EQ(versions.getVersionDetail(u"").versionID, u"");
    EXPECT_TRUE(versions.getMapping({}).empty());
    disconnect();
    EXPECT_TRUE(versions.getMapping({u"V-2024"}).empty());
    EXPECT_TRUE(journal().empty());
}

TEST_F(dtpVersionClientTest, LaterMappingOfATemplateLayerWins) {
    // Asked for V-1, the server answers with V-9, which has two mappings for the layer "Text",
    // followed by a nil value.
    inject(rawReply("VersionWS", "xmlns:version=\"urn:VersionWS\"",
                    "<version:getMappingResponse><result>"
                    "<value><versionID>V-9</versionID><contextID>c</contextID><workspaceID>w</workspaceID>"
                    "<mappingList><templateLayer>Text</templateLayer><documentLayer>first</documentLayer>"
                    "<ownerVersionID>V-9</ownerVersionID><ownerContextID>c</ownerContextID>"
                    "<ownerWorkspaceID>w</ownerWorkspaceID></mappingList>"
                    "<mappingList><templateLayer>Text</templateLayer><documentLayer>second</documentLayer>"
                    "<ownerVersionID>V-8</ownerVersionID><ownerContextID>c</ownerContextID>"
                    "<ownerWorkspaceID>w</ownerWorkspaceID></mappingList></value>"
                    "<value xsi:nil=\"true\"/>"
                    "<status>OK</status></result></version:getMappingResponse>"));
    // The server's answer decides the result, and is kept under its own identifiers.
    const std::vector<dtpVersionDetail> details = versions.getMapping({u"V-1"});
    // The nil value is skipped and gives no empty detail.
    ASSERT_EQ(details.size(), 1u);
    ASSERT_EQ(details[0].mappings.size(), 1u);
    EXPECT_EQ(details[0].mappings.at(u"Text").documentLayer, u"second");
    EXPECT_EQ(details[0].mappings.at(u"Text").ownerVersionID, u"V-8");
    // Found under V-9, the identifier in the answer, without another request: the count below is
    // still 1.
    EXPECT_EQ(versions.getVersionDetail(u"V-9").versionID, u"V-9");
    EXPECT_EQ(calls("getMapping"), 1u);
}

TEST_F(dtpVersionClientTest, WorkspaceListIncludesTerminatedWorkspaces) {
    const std::vector<dtpWorkspaceDetail> workspaces = dtpWorkspaceInterface::getWorkspaceList(db.getConnectionData());
    // Terminated workspaces are in the list and only marked, so a caller who wants the active ones
    // has to look at the flag.
    ASSERT_EQ(workspaces.size(), 3u);
    EXPECT_EQ(workspaces[0].toString(), u"dtpWorkspaceDetail(OK, ws-main, Main)");
    EXPECT_FALSE(workspaces[0].terminated);
    EXPECT_EQ(workspaces[2].id.id, u"ws-2023");
    EXPECT_TRUE(workspaces[2].terminated);
    EXPECT_NE(journal()[0].body.find("<in0>"), std::string::npos);

    inject(serverFault("WorkspaceWS", 0));
    // The result alone does not tell a failure from a server without workspaces; the alert does.
    EXPECT_TRUE(dtpWorkspaceInterface::getWorkspaceList(db.getConnectionData()).empty());
    EXPECT_EQ(alerts().size(), 1u);
}
