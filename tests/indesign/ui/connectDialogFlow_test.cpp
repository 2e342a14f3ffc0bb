// End to end: both plug-ins in the host program against the test server over https, the connect
// dialog that start-up leaves open answered by a flow: the log-in and the user name and server kept
// in the workspace for the next run, the proxy group drawn for a person, a refused password, the
// server stopped, a user with markup characters in his password, a cancel after a refused retry,
// and the default shortcuts added once.
#include "HttpsFlowTest.h"
#include "dtpBase64.h"

#include <string>

namespace {

// Each run of the host is a new process, while the server and the home folder stay for the whole
// test. Log-in counts therefore add up over the runs, and what one run keeps in the workspace is
// there for the next.
class ConnectDialogFlow : public HttpsFlowTest {
protected:
    // The log-ins the server was sent, and the user name of the last.
    size_t logIns() const { return server.requests("AuthenticationWS"); }
    // Goes through the whole journal so that the body of the last matching request remains. The
    // name has to fill an element's text, as in ">demo</", so "demo2" does not match. Without a
    // log-in the body is empty and the result is false.
    bool lastLogInWas(const std::string& user) const {
        std::string body;
        for (const vorntest::JournalEntry& entry : server.server->journal())
            if (entry.path.find("AuthenticationWS") != std::string::npos) body = entry.body;
        return body.find(">" + user + "</") != std::string::npos;
    }
};

// Width and height of a PNG file (its IHDR chunk).
std::pair<uint32_t, uint32_t> pngSize(const std::string& path) {
    const std::string file = ReadFile(path);
    // The signature takes 8 bytes, the chunk's length and type 4 each, so width starts at byte 16
    // and height at byte 20, and 24 bytes are needed. A shorter file gives zeros.
    if (file.size() < 24) return {0, 0};
    // PNG numbers are big-endian: the bytes 0, 0, 1, 144 give 256 + 144 = 400. The casts to
    // uint8_t keep bytes from 128 up from being sign-extended where char is signed.
    auto at = [&](size_t i) { return uint32_t(uint8_t(file[i])) << 24 | uint8_t(file[i + 1]) << 16 | uint8_t(file[i + 2]) << 8 | uint8_t(file[i + 3]); };
    return {at(16), at(20)};
}

TEST_F(ConnectDialogFlow, TheStartUpDialogLogsInAndTheNextRunShowsTheUserAndServer) {
    const ProgramOutcome first = play(logIn("demo", home + "/demo.pw") + "expect dialog 2100 ok\n");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_EQ(logIns(), 1u);
    EXPECT_TRUE(lastLogInWas("demo"));
    EXPECT_NE(kept().find("UN=\"demo\""), std::string::npos) << kept();
    EXPECT_NE(kept().find("S=\"" + url() + "\""), std::string::npos);
    // The log names the step and the field but puts "(secret)" where the typed value would stand.
    EXPECT_NE(first.output.find("user: line 3: type 0xa7b17 (secret)"), std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("\ndemo\n"), std::string::npos);

    const std::string closed = home + "/closed", open = home + "/proxy";
    // The second run finds user and server filled in but the password empty. Each state is drawn
    // twice, as HTML to search for words and as PNG to measure. The proxy box is unticked again
    // before OK, and the password is given as a file, so the flow's text holds only a path.
    const ProgramOutcome next = play("expect 0xa7b16 demo\n"
                                     "expect 0xa7b18 \"" + url() + "\"\n"
                                     "expect 0xa7b17 \"\"\n"
                                     "snapshot dialog " + closed + ".html\n"
                                     "snapshot dialog " + closed + ".png\n"
                                     "tick 0xa7be0 on\n"
                                     "snapshot dialog " + open + ".html\n"
                                     "snapshot dialog " + open + ".png\n"
                                     "tick 0xa7be0 off\n"
                                     "type 0xa7b17 file:" + home + "/demo.pw\n" +
                                     versionAnswer() +
                                     "ok\n"
                                     "expect dialog 2100 ok\n");
    ASSERT_EQ(next.status, 0) << next.output;
    // One log-in from each run.
    EXPECT_EQ(logIns(), 2u);
    // The second value of each pair is the height: "hidden" with the proxy group closed, "shown"
    // with it open.
    const auto [width, hidden] = pngSize(closed + ".png");
    const auto [sameWidth, shown] = pngSize(open + ".png");
    EXPECT_EQ(width, sameWidth);
    EXPECT_GT(shown, hidden + 100) << hidden << " " << shown;  // the group grows the dialog
    // A hidden group must be missing from the drawing altogether, not just take no room.
    EXPECT_EQ(ReadFile(closed + ".html").find("Proxy"), std::string::npos);
    EXPECT_NE(ReadFile(open + ".html").find("Proxy"), std::string::npos);
    EXPECT_NE(ReadFile(open + ".html").find("Connect through a proxy"), std::string::npos);
}

TEST_F(ConnectDialogFlow, AWrongPasswordKeepsTheDialogOpenOnTheUserUntilTheRightOne) {
    secret("wrong.pw", "Not-The-Password-7");
    const ProgramOutcome run = play(logIn("demo", home + "/wrong.pw") +
                                    "expect alert 0xa7b00kinVORNCDBConnectionFailed\n"
                                    "expect 0xa7b16 demo\n"
                                    "type 0xa7b17 file:" + home + "/demo.pw\n"
                                    "ok\n"
                                    "expect dialog 2100 ok\n");
    // The refusal's error alert stays a failed step of the run.
    EXPECT_EQ(run.status, 1) << run.output;
    // The refusal is reported on the user field, not on the password field.
    EXPECT_NE(run.output.find("user: validation refused 0xa7b16"), std::string::npos) << run.output;
    // Status 1 alone could also come from a flow that broke off, so this text tells the expected
    // alert from a step that did not work.
    EXPECT_EQ(run.output.find("the user flow failed"), std::string::npos) << run.output;
    // The refused attempt reaches the server too and counts as one of the two.
    EXPECT_EQ(logIns(), 2u);
    EXPECT_TRUE(lastLogInWas("demo"));
    EXPECT_NE(kept().find("UN=\"demo\""), std::string::npos);
    EXPECT_EQ(run.output.find("Not-The-Password-7"), std::string::npos) << run.output;
    const std::string log = ReadFile(home + "/vorn-dtp/indesign/logs/inVORN.0.log");
    EXPECT_EQ(log.find("Not-The-Password-7"), std::string::npos) << log;
    // The encoded form is looked for as well, since a password logged in base64 would slip past
    // the plain search.
    EXPECT_EQ(log.find(base64Encode(std::string("Not-The-Password-7"))), std::string::npos) << log;
}

TEST_F(ConnectDialogFlow, WithTheServerStoppedTheDialogStaysOpenAndTheWorkspaceKeepsTheEarlierLogIn) {
    // This run fills the workspace, which is why the next one types only the password and still
    // finds the user and the server.
    ASSERT_EQ(play(logIn("demo", home + "/demo.pw")).status, 0);
    const std::string before = kept();
    server.server->stop();
    const ProgramOutcome stopped = play("type 0xa7b17 file:" + home + "/demo.pw\n"
                                        "ok\n"
                                        "expect alert 0xa7b00kinVORNCDBConnectionFailed\n"
                                        "expect 0xa7b16 demo\n"
                                        "cancel\n"
                                        "expect dialog 2100 cancelled\n");
    EXPECT_EQ(stopped.status, 1) << stopped.output;
    EXPECT_EQ(stopped.output.find("the user flow failed"), std::string::npos) << stopped.output;
    // The whole kept text is compared, so a failed attempt may not change any part of it.
    EXPECT_EQ(kept(), before);
}

// The password holds an ampersand, an angle bracket each way, a quote and a space, which would
// break the request's XML if put in unescaped. The name is written as UTF-8 bytes; the escape ends
// before the "r" because that is no hex digit, whereas a following letter from a to f would be
// taken into it.
TEST_F(ConnectDialogFlow, AUserWithMarkupInHisPasswordLogsInThroughQueuedAnswers) {
    // Answers queued for the dialog are played in the round after it opened.
    const ProgramOutcome run =
        play(versionAnswer() + "on dialog 2100\n" + credentials("j\xc3\xbcrgen", secret("juergen.pw", "p&<\"w >")) +
             "ok\nend\nexpect dialog 2100 ok\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(lastLogInWas("j\xc3\xbcrgen"));
    EXPECT_NE(kept().find("UN=\"j\xc3\xbcrgen\""), std::string::npos) << kept();
}

TEST_F(ConnectDialogFlow, ACancelAfterARefusedRetryLogsInAgainAsTheEarlierUser) {
    // The answers are queued before the "job" line because the job is what opens the dialog the
    // second time.
    secret("wrong.pw", "wrong");
    // Start-up's dialog logs in; the dialog opened again by the job is refused, then cancelled.
    const ProgramOutcome run = play(logIn("demo", home + "/demo.pw") +
                                        "on dialog 2100\n"
                                        "  type 0xa7b16 anna\n"
                                        "  type 0xa7b17 file:" + home + "/wrong.pw\n"
                                        "  ok\n"
                                        "  cancel\n"
                                        "end\n" +
                                        versionAnswer() +  // the earlier user's log-in again
                                        "job\n"
                                        "expect dialog 2100 cancelled\n",
                                    "dialog 2100");
    EXPECT_EQ(run.status, 1) << run.output;  // the refusal's alert
    EXPECT_EQ(run.output.find("the user flow failed"), std::string::npos) << run.output;
    // demo at start-up, anna refused, then demo again after the cancel.
    EXPECT_EQ(logIns(), 3u);
    EXPECT_TRUE(lastLogInWas("demo"));
    EXPECT_NE(kept().find("UN=\"demo\""), std::string::npos);
}

TEST_F(ConnectDialogFlow, TwoRunsAddTheShortcutsOnceAndTheMenuShowsThem) {
    const std::string menu = home + "/window.html";
    // Both runs share the home folder, so the second finds the shortcuts already there and would
    // show a key twice if it added them again.
    for (int run = 0; run < 2; ++run) {
        const ProgramOutcome shown = play("cancel\n", "menu Main:Window " + menu);
        ASSERT_EQ(shown.status, 0) << shown.output;
    }
    // Read after the loop, so it is the menu of the second run that is checked.
    const std::string html = ReadFile(menu);
    for (int key = 1; key <= 6; ++key) {
        const std::string shortcut = "Shift+Ctrl+" + std::to_string(key);
        const size_t at = html.find(shortcut);
        EXPECT_NE(at, std::string::npos) << shortcut << "\n" << html;
        // If the shortcut was not found at all, at + 1 wraps round to 0 and this search finds
        // nothing either, so only the check above fails.
        EXPECT_EQ(html.find(shortcut, at + 1), std::string::npos) << shortcut << " twice\n" << html;
    }
    EXPECT_NE(html.find("VORN Objects"), std::string::npos);
}

// The program is started directly and not through play(), which is what leaves it without a flow.
TEST_F(ConnectDialogFlow, WithoutAFlowTheDialogLeavesNoTraceAndTheJobRuns) {
    const ProgramOutcome run =
        RunProgram("HOME=" + home + " " + VORNHOST_PROGRAM + " --plugins " + PLUGINS_DIR + " plugins");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.find("dialog 2100"), std::string::npos) << run.output;
    EXPECT_EQ(logIns(), 0u);
}

TEST_F(ConnectDialogFlow, AFlowThatLeavesTheDialogAloneHasItCancelledBeforeTheJob) {
    // The user field is empty because no earlier run has logged in from this home folder. The
    // cancelled state is expected after "job", since the dialog is closed just before the job
    // runs.
    const ProgramOutcome run = play("expect 0xa7b16 \"\"\njob\nexpect dialog 2100 cancelled\n");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("user: dialog 2100 cancelled"), std::string::npos) << run.output;
}

}  // namespace
