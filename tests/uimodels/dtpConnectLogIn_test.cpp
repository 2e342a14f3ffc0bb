// The connect dialog's log-in apart from its widgets, on the session front over a fake logic: the
// order of the refusals, the password log-in with and without proxy, the remembered last log-in
// that a cancel after a refused retry restores, and when a typed user name empties the passwords.
#include "dtpBase64.h"
#include "dtpConnectLogIn.h"
#include "dtpLogTestSupport.h"
#include "dtpUIDBFacade.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Field = dtpConnectLogIn::Field;

// Answers the facade with nothing: an empty image list, default app data and no front document.
// The log-in therefore runs without a document.
class NoImagesHost : public dtpUIDBFacade::Host {
public:
    const std::vector<dtpUIDBFacade::NamedImage>& builtInImages() override { return images; }
    dtpVORNAppDataHolder appData() override { return {}; }
    bool frontDocData(dtpVORNDocDataHolder&) override { return false; }
    void chooseContextAndVersion() override {}
    std::vector<dtpUIDBFacade::NamedImage> images;
};

// The remembered last log-in is reached through static functions, so it outlives a single test.
// Clearing it both before and after each test keeps the result independent of the order in which
// tests run.
class ConnectLogIn : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        dtpLog::getInstance().configure();
        dtpUIDBFacade::installHost(&host);
        // The recorder is one instance shared by the whole process. Messages left by an earlier
        // test would otherwise turn up in the first call of alerts().
        dtpUserMessageRecorder::getInstance().clear();
        dtpConnectLogIn::forgetLastLogIn();
    }
    void TearDown() override {
        dtpConnectLogIn::forgetLastLogIn();
        // The facade was handed the address of a member of this fixture, so the host is taken out
        // before the fixture is destroyed.
        dtpUIDBFacade::installHost(nullptr);
        dtpLogTest::TearDown();
    }
    // The texts of the alerts raised since the last call.
    std::vector<std::u16string> alerts() {
        // Collects every recorded message whatever its kind and then empties the recorder.
        // Comparing the result with a list of one text therefore also proves that no second
        // message was raised.
        std::vector<std::u16string> texts;
        for (const auto& message : dtpUserMessageRecorder::getInstance().messages()) texts.push_back(message.text);
        dtpUserMessageRecorder::getInstance().clear();
        return texts;
    }
    // Leaves the proxy fields at their defaults; a test that wants a proxy sets them itself.
    static dtpConnectLogIn::Fields typed(std::u16string server, std::u16string user, std::u16string password) {
        dtpConnectLogIn::Fields fields;
        fields.server = std::move(server);
        fields.user = std::move(user);
        fields.password = std::move(password);
        return fields;
    }
    // Takes bytes already in UTF-8, so a euro sign in a test password has to be written as its
    // three bytes \xe2\x82\xac.
    static std::string base64(const std::string& utf8) { return base64Encode(utf8); }
    // The seven values the logic's last password log-in was sent.
    void expectSent(const std::u16string& server, const std::u16string& user, const std::string& password,
                    const std::u16string& proxyHost, int32_t proxyPort, const std::u16string& proxyUser,
                    const std::string& proxyPassword) {
        EXPECT_EQ(logic.lastServer, server);
        EXPECT_EQ(logic.lastUser, user);
        EXPECT_EQ(logic.lastPassword, password);
        EXPECT_EQ(logic.lastProxyHost, proxyHost);
        EXPECT_EQ(logic.lastProxyPort, proxyPort);
        EXPECT_EQ(logic.lastProxyUser, proxyUser);
        EXPECT_EQ(logic.lastProxyPassword, proxyPassword);
    }

    NoImagesHost host;
    FakeLogicSession logic;
    // Declared after logic on purpose: members are destroyed in reverse order, so the installation
    // ends while the fake it refers to still exists.
    FakeLogicSession::Installation installed{logic};
};

TEST_F(ConnectLogIn, RefusalsComeInTheDialogsOrderAndSendNothing) {
    struct Case {
        const char16_t* server;
        const char16_t* user;
        const char16_t* password;
        Field field;
        const char* key;
    };
    // The second row leaves all three fields empty and still names the server, which shows that
    // the server is checked before the other two.
    const Case cases[] = {
        {u"", u"demo", u"secret", Field::kServer, dtpConnectLogIn::kInvalidServerKey},  // the server first
        {u"", u"", u"", Field::kServer, dtpConnectLogIn::kInvalidServerKey},
        {u"https://127.0.0.1:1", u"demo", u"", Field::kPassword, dtpConnectLogIn::kInvalidPasswordKey},
        {u"https://127.0.0.1:1", u"", u"secret", Field::kUser, dtpConnectLogIn::kInvalidUserKey},
        // Both empty ask for the browser log-in, which this build declines.
        {u"http://127.0.0.1:1", u"", u"", Field::kUser, dtpConnectLogIn::kInvalidUserKey},
    };
    for (const Case& c : cases) {
        bool failed = false;
        EXPECT_EQ(dtpConnectLogIn::logIn(typed(c.server, c.user, c.password), failed), c.field) << c.key;
        // Input refused by the dialog itself does not count as a failed log-in. The flag matters
        // because restoreLastLogIn is later given it to decide whether to log in again.
        EXPECT_FALSE(failed);
        EXPECT_EQ(alerts(), std::vector<std::u16string>{dtpVORNStringUtils::fromUTF8(c.key)});
    }
    EXPECT_EQ(logic.logIns, 0);
}

TEST_F(ConnectLogIn, APasswordLogInSendsBase64OfUTF8AndNoProxyUnlessTheBoxIsTicked) {
    // The quote, ampersand and angle brackets would come out changed if the password were escaped
    // as markup, and the umlaut and euro sign if it were encoded in another character set.
    dtpConnectLogIn::Fields fields = typed(u"https://vorn.invalid", u"j\u00fcrgen", u"a\"b&c<d>\u20ac");
    fields.proxyHost = u"proxy.invalid";  // typed, then the box cleared
    fields.proxyPort = 3128;
    fields.proxyUser = u"p";
    fields.proxyPassword = u"pp";
    bool failed = false;
    EXPECT_EQ(dtpConnectLogIn::logIn(fields, failed), Field::kNone);
    EXPECT_FALSE(failed);
    EXPECT_TRUE(alerts().empty());
    // With the box cleared, the typed host, port 3128, user and password reach the logic as empty
    // text, 0, empty text and empty text.
    expectSent(u"https://vorn.invalid", u"j\u00fcrgen", base64("a\"b&c<d>\xe2\x82\xac"), u"", 0, u"", "");

    fields.useProxy = true;
    fields.proxyPort = 8080.9;  // cut toward zero
    EXPECT_EQ(dtpConnectLogIn::logIn(fields, failed), Field::kNone);
    expectSent(u"https://vorn.invalid", u"j\u00fcrgen", base64("a\"b&c<d>\xe2\x82\xac"), u"proxy.invalid", 8080,
               u"p", base64("pp"));
}

TEST_F(ConnectLogIn, AProxyPortOutsideItsRangeIsRefusedBeforeAnythingIsSent) {
    // The check has to look at the double before it is cut: -0.5 would become 0 and 65535.5 would
    // become 65535, both in range. NaN compares false with every number, so a test only for too
    // small or too large would let it through.
    for (double port : {-1.0, -0.5, 65535.5, 65536.0, std::nan("")}) {
        dtpConnectLogIn::Fields fields = typed(u"https://vorn.invalid", u"demo", u"secret");
        fields.useProxy = true;
        fields.proxyPort = port;
        bool failed = false;
        EXPECT_EQ(dtpConnectLogIn::logIn(fields, failed), Field::kProxyPort) << port;
        EXPECT_EQ(alerts(), std::vector<std::u16string>{u"0xa7b00kinVORNCDBInvalidProxyPort"});
    }
    EXPECT_EQ(logic.logIns, 0);
    // Both ends of the range are allowed. The proxy host stays empty here although the box is
    // ticked, and the log-in still goes ahead.
    for (double port : {0.0, 65535.0}) {
        dtpConnectLogIn::Fields fields = typed(u"https://vorn.invalid", u"demo", u"secret");
        fields.useProxy = true;
        fields.proxyPort = port;
        bool failed = false;
        EXPECT_EQ(dtpConnectLogIn::logIn(fields, failed), Field::kNone) << port;
        EXPECT_EQ(logic.lastProxyPort, static_cast<int32_t>(port));
    }
}

TEST_F(ConnectLogIn, ARefusedLogInMarksTheUserAndKeepsTheLastOneWhichACancelRestores) {
    // Cancel after a refusal with no earlier log-in in the process: nothing is tried.
    logic.acceptLogIn = false;
    bool failed = false;
    EXPECT_EQ(dtpConnectLogIn::logIn(typed(u"https://a.invalid", u"demo", u"wrong"), failed), Field::kUser);
    EXPECT_TRUE(failed);
    EXPECT_EQ(alerts(), std::vector<std::u16string>{u"0xa7b00kinVORNCDBConnectionFailed"});
    // The flag is set, but no log-in has succeeded since SetUp cleared the memory, so there is
    // nothing to restore and the count of log-ins stays at 1.
    EXPECT_FALSE(dtpConnectLogIn::restoreLastLogIn(failed));
    EXPECT_EQ(logic.logIns, 1);

    logic.acceptLogIn = true;
    dtpConnectLogIn::Fields earlier = typed(u"https://a.invalid", u"demo", u"right");
    earlier.useProxy = true;
    earlier.proxyHost = u"proxy.invalid";
    earlier.proxyPort = 3128;
    earlier.proxyUser = u"pu";
    earlier.proxyPassword = u"pp";
    // The flag is the caller's and stands for one dialog, so it is reset here as for a newly
    // opened one.
    failed = false;
    ASSERT_EQ(dtpConnectLogIn::logIn(earlier, failed), Field::kNone);
    // Nothing failed in this dialog: a cancel logs in again with nothing.
    EXPECT_FALSE(dtpConnectLogIn::restoreLastLogIn(failed));

    logic.acceptLogIn = false;
    // The refused attempt must not replace the remembered log-in: the restore below sends the
    // values for a.invalid, proxy included, and none of those for b.invalid.
    EXPECT_EQ(dtpConnectLogIn::logIn(typed(u"https://b.invalid", u"other", u"x"), failed), Field::kUser);
    EXPECT_TRUE(failed);
    // Restoring is a real log-in through the logic, so the fake has to accept again before it can
    // succeed.
    logic.acceptLogIn = true;
    EXPECT_TRUE(dtpConnectLogIn::restoreLastLogIn(failed));
    expectSent(u"https://a.invalid", u"demo", base64("right"), u"proxy.invalid", 3128, u"pu", base64("pp"));
}

TEST_F(ConnectLogIn, OnlyANameOtherThanTheLastLogInsEmptiesThePasswords) {
    // Nothing remembered: any name differs, the empty one does not.
    EXPECT_TRUE(dtpConnectLogIn::differsFromLastUser(u"demo"));
    EXPECT_FALSE(dtpConnectLogIn::differsFromLastUser(u""));
    dtpConnectLogIn::Fields fields = typed(u"https://a.invalid", u"demo", u"secret");
    // The proxy user is remembered along with the user by the same successful log-in, and is
    // compared separately below.
    fields.useProxy = true;
    fields.proxyUser = u"pu";
    bool failed = false;
    ASSERT_EQ(dtpConnectLogIn::logIn(fields, failed), Field::kNone);
    EXPECT_FALSE(dtpConnectLogIn::differsFromLastUser(u"demo"));
    EXPECT_TRUE(dtpConnectLogIn::differsFromLastUser(u"Demo"));  // code units, not case
    EXPECT_TRUE(dtpConnectLogIn::differsFromLastUser(u"demo2"));
    EXPECT_FALSE(dtpConnectLogIn::differsFromLastProxyUser(u"pu"));
    EXPECT_TRUE(dtpConnectLogIn::differsFromLastProxyUser(u"other"));
}

}  // namespace
