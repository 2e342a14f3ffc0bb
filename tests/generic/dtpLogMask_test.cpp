// Tests of secret masking in log lines and the traffic stream.
#include "dtpLog.h"
#include "dtpLogStream.h"

#include "dtpLogTestSupport.h"

TEST(dtpLogMask, EverySecretFormIsMaskedEveryTime) {
    const struct {
        const char* line;
        const char* masked;
    } cases[] = {
        // Authorisation headers: the value becomes six number signs, whatever its length.
        {"Authorization: Basic dXNlcjpwYXNz", "Authorization: Basic ######"},
        {"Authorization: Bearer eyJ.abc.def more", "Authorization: Bearer ###### more"},
        {"authorization: bearer abc\r\nHost: x\r\nProxy-Authorization: Basic cXE=\r\n",
         "authorization: bearer ######\r\nHost: x\r\nProxy-Authorization: Basic ######\r\n"},
        {"Authorization: Bearer", "Authorization: Bearer"},
        // Every other secret too: its length is no hint either.
        {"<password>secret</password><password>other</password>",
         "<password>######</password><password>######</password>"},
        {"<ns1:password>pw</ns1:password> <encPass>c2VjcmV0</encPass> <encPrPW>eA==</encPrPW>",
         "<ns1:password>######</ns1:password> <encPass>######</encPass> <encPrPW>######</encPrPW>"},
        {"<password>cut off", "<password>######"},
        {"<password>a-much-longer-secret-of-thirty</password>", "<password>######</password>"},
        {"<password/><passwordHint>h</passwordHint>", "<password/><passwordHint>h</passwordHint>"},
        // Attributes, plain and escaped inside script text, double or single quotes.
        {"<c password=\"a b\" user=\"u\" dbPassword=\"x\"/>", "<c password=\"######\" user=\"u\" dbPassword=\"######\"/>"},
        {"encPass='abc' encPrPW = \"de\"", "encPass='######' encPrPW = \"######\""},
        // The pagination request's set-up: plain and encoded passwords of server and proxy.
        {"<setup user=\"u\" pass=\"p1\" encPass=\"cDE=\" prUS=\"q\" prPW=\"proxyplain\" encPrPW=\"cHA=\"/>",
         "<setup user=\"u\" pass=\"######\" encPass=\"######\" prUS=\"q\" prPW=\"######\" encPrPW=\"######\"/>"},
        {"xmlAction(\"<connect pass=\\\"pw1\\\" />\")", "xmlAction(\"<connect pass=\\\"######\\\" />\")"},
        // Tokens in JSON and form encoding.
        {"{\"access_token\":\"eyJ0\",\"token_type\":\"Bearer\",\"refresh_token\" : \"r1\"}",
         "{\"access_token\":\"######\",\"token_type\":\"Bearer\",\"refresh_token\" : \"######\"}"},
        {"grant_type=refresh_token&refresh_token=abc&client_id=vorn",
         "grant_type=refresh_token&refresh_token=######&client_id=vorn"},
        {"accessToken=\"t1\" refreshToken=\"t2\"", "accessToken=\"######\" refreshToken=\"######\""},
        // The browser log-in's code, verifier, state and session state, as whole names in form,
        // query and JSON encoding only.
        {"GET /?state=s1&session_state=ab&code=42 HTTP/1.1", "GET /?state=######&session_state=######&code=###### HTTP/1.1"},
        {"grant_type=authorization_code&code=c0de&client_id=indesign&code_verifier=v3r&redirect_uri=http%3A",
         "grant_type=authorization_code&code=######&client_id=indesign&code_verifier=######&redirect_uri=http%3A"},
        {"{\"session_state\":\"s-1\",\"state\" : \"x\"}", "{\"session_state\":\"######\",\"state\" : \"######\"}"},
        {"errorCode=5 statusCode=\"7\" <code>12</code> state = open xstate=1",
         "errorCode=5 statusCode=\"7\" <code>12</code> state = open xstate=1"},
        // The password argument of the connect call, every call.
        {"connectToDatabase(\"srv\", \"user\", \"pw\", 1); connectToDatabase(\"s\",\"u\",\"secret\")",
         "connectToDatabase(\"srv\", \"user\", \"######\", 1); connectToDatabase(\"s\",\"u\",\"######\")"},
        {"connectToDatabase(\"srv\", \"user\", \"cut off", "connectToDatabase(\"srv\", \"user\", \"######"},
        // A replay script's placeholder is no password; a password that only begins like it is one.
        {"connectToDatabase(\"srv\", \"user\", \"*PASSWORD*\", \"\", 0)",
         "connectToDatabase(\"srv\", \"user\", \"*PASSWORD*\", \"\", 0)"},
        {"connectToDatabase(\"srv\", \"user\", \"*PASSWORD*x\")", "connectToDatabase(\"srv\", \"user\", \"######\")"},
        // Nothing to mask.
        {"password is required", "password is required"},
        {"var password = readPassword();", "var password = readPassword();"},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::string text = c.line;
        dtpLog::maskSecrets(text);
        EXPECT_EQ(text, c.masked) << c.line;
    }
}

// A recorded reply is replayed with the length its header announces: its secrets keep their length.
TEST(dtpLogMask, SameLengthFormKeepsTheTextsLength) {
    std::string text = "Content-Length: 64\r\n\r\n<token>abc</token><password>secret</password> code=42 x";
    const size_t length = text.size();
    dtpLog::maskSecrets(text, dtpLog::MaskForm::kSameLength);
    EXPECT_EQ(text, "Content-Length: 64\r\n\r\n<token>###</token><password>######</password> code=## x");
    EXPECT_EQ(text.size(), length);
}

TEST(dtpLogMask, MaskAuthorizationTellsWhetherItFoundOne) {
    std::string text = "GET / HTTP/1.1\r\nAuthorization: Basic QWxh\r\n";
    EXPECT_TRUE(dtpLog::maskAuthorization(text));
    EXPECT_EQ(text, "GET / HTTP/1.1\r\nAuthorization: Basic ######\r\n");
    std::string plain = "<password>x</password>";
    EXPECT_FALSE(dtpLog::maskAuthorization(plain));
    EXPECT_EQ(plain, "<password>x</password>");
}

TEST_F(dtpLogTest, TrafficStreamWritesMaskedLinesUnderTheirCategory) {
    writeOptions("\t<dtpLogRule category=\"soap:sent\" level=\"debug\" target=\"dtpLog\" />\n"
                 "\t<dtpLogRule category=\"soap:recv\" level=\"debug\" target=\"dtpLog\" />\n");
    dtpLog::getInstance().configure();
    dtpLogStream& stream = dtpLogStream::getInstance();
    const std::string first = "POST /IntegrationAPI/AuthenticationWS HTTP/1.1\r\nAuthorization: Basic dTpw\r\n\r\n<login>";
    stream.write("soap:sent", first.data(), first.size());
    const std::string second = "<password>abc</password></login>\n";
    stream.write("soap:sent", second.data(), second.size());
    const std::string third = "HTTP/1.1 200 OK\r\npartial";
    stream.write("soap:sent", third.data(), third.size());
    const std::string reply = "<token>xyz</token>\n";
    stream.write("soap:recv", reply.data(), reply.size());
    stream.writeText("\n");

    const std::string log = ReadFile(mainLog());
    const auto lineOf = [&](const std::string& text) {
        const size_t at = log.find(text);
        if (at == std::string::npos) return std::string("<missing: ") + text + ">";
        const size_t start = log.rfind('\n', at) == std::string::npos ? 0 : log.rfind('\n', at) + 1;
        return log.substr(start, log.find('\n', at) - start);
    };
    EXPECT_NE(lineOf("POST /Integration").find(" DBG soap:sent POST"), std::string::npos) << log;
    EXPECT_NE(lineOf("Authorization").find("Authorization: Basic ######"), std::string::npos);
    EXPECT_NE(lineOf("<login>").find("DBG soap:sent <login><password>######</password></login>"), std::string::npos);
    // The partial line is finished under the category it was sent with.
    EXPECT_NE(lineOf("partial").find("DBG soap:sent partial"), std::string::npos);
    EXPECT_NE(lineOf("<token>").find("DBG soap:recv <token>######</token>"), std::string::npos);
    EXPECT_EQ(log.find("dTpw"), std::string::npos);
    EXPECT_EQ(log.find("xyz"), std::string::npos);
    // Empty lines are never written.
    EXPECT_EQ(log.find("\n\n"), std::string::npos);
}

TEST_F(dtpLogTest, TrafficStreamDropsDataOfADisabledCategory) {
    dtpLog::getInstance().configure();  // soap:sent gets the "warning" rule: debug lines are not written
    const std::string data = "dropped line\nand its tail";
    dtpLogStream::getInstance().write("soap:sent", data.data(), data.size());
    dtpLogStream::getInstance().write(nullptr, data.data(), data.size());
    EXPECT_EQ(ReadFile(mainLog()).find("dropped"), std::string::npos);
}
