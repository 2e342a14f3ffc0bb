// Tests of diagnostic sections: nesting, timing and long messages.
#include "dtpDiagnosticInfo.h"

#include "dtpLogTestSupport.h"
#include "dtpXMLElement.h"

namespace {

// The adapter's debug lines, in order, without their headers.
std::vector<std::string> adapterLines(const std::string& log) {
    std::vector<std::string> lines;
    // The marker opens the header of each wanted line, so lines of other categories are passed
    // over.
    const std::string marker = "dtpUIServiceAdapter(";
    for (size_t at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
        // The header ends with a closing bracket and a space; adding 2 steps over both to the
        // start of the message.
        const size_t start = log.find(") ", at) + 2;
        // The message runs to the end of its line, without the newline.
        lines.push_back(log.substr(start, log.find('\n', start) - start));
    }
    return lines;
}

}  // namespace

class dtpDiagnosticInfoTest : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        // The rule has to be in the options before configure() is called. Debug level is needed
        // because the enter, exit and message lines are written at that level.
        writeOptions("\t<dtpLogRule category=\"dtpUIServiceAdapter\" level=\"debug\" target=\"dtpLog\" />\n");
        dtpLog::getInstance().configure();
    }
};

TEST_F(dtpDiagnosticInfoTest, NestedSectionsAnnounceAndTimeThemselves) {
    // Time is set by hand, which makes the durations exact: the outer section runs from 100 to
    // 150, the inner from 110 to 130.
    now = 100;
    {
        dtpDiagnosticInfo outer(u"diag-outer");
        now = 110;
        {
            dtpDiagnosticInfo inner(u"diag-inner");
            // The message goes to the innermost open section, so it appears as information of the
            // inner record only.
            inner.addMessage(u"placing %ls, %d of %d", u"item", 1, 2);
            now = 130;
        }
        now = 150;
    }
    EXPECT_EQ(adapterLines(ReadFile(mainLog())),
              (std::vector<std::string>{"diagnostic info diag-outer - ENTER", "diagnostic info diag-inner - ENTER",
                                        "message placing item, 1 of 2", "diagnostic info diag-inner - EXIT",
                                        "diagnostic info diag-outer - EXIT"}));
    const dtpXMLElement records = dtpPerformance::recordsToXML(1);
    // Stops the test here, as back() on an empty list would be undefined.
    ASSERT_FALSE(records.children.empty());
    // The inner record with its 20 is nested in the outer one, whose 50 includes that time.
    EXPECT_EQ(records.children.back().toString(dtpXMLElement::kTree),
              u"<Record Category=\"function state\" Duration=\"50\" Sub-Category=\"diag-outer\" >"
              u"<Record Category=\"function state\" Duration=\"20\" Information=\"placing item, 1 of 2\" "
              u"Sub-Category=\"diag-inner\" /></Record>");
}

TEST_F(dtpDiagnosticInfoTest, UntitledSectionOnlyPassesItsMessages) {
    // Only the difference counts, so records that exist already do not disturb the test.
    const size_t recordsBefore = dtpPerformance::recordsToXML(1).children.size();
    {
        dtpDiagnosticInfo untitled;
        // In these UTF-16 formats %s takes narrow text and %ls takes UTF-16 text.
        untitled.addMessage(u"just %s", "this");
        // An empty title counts as none: no enter or exit line and no record.
        dtpDiagnosticInfo emptyTitle(u"");
    }
    EXPECT_EQ(adapterLines(ReadFile(mainLog())), (std::vector<std::string>{"message just this"}));
    EXPECT_EQ(dtpPerformance::recordsToXML(1).children.size(), recordsBefore);
}

TEST_F(dtpDiagnosticInfoTest, LongMessageIsCut) {
    dtpDiagnosticInfo section(u"diag-long");
    const std::u16string longText(5000, u'x');
    // Of the 5000 units 4095 are kept.
    section.addMessage(u"%ls", longText.c_str());
    // A surrogate pair is never split by the cut.
    const std::u16string pairs = std::u16string(4094, u'y') + u"\U0001F600";
    // The text has 4094 + 2 = 4096 units. A cut at 4095 would leave half of the pair, so the
    // message ends after 4094.
    section.addMessage(u"%ls", pairs.c_str());
    // Messages of one section are joined by a semicolon. The section must still be open here, as
    // it is looked up as the active record.
    EXPECT_EQ(dtpPerformance::Item::findActiveRecord()->information,
              std::u16string(4095, u'x') + u";" + std::u16string(4094, u'y'));
}

// The adapter's lines at information level: its debug lines are not written.
class dtpDiagnosticInfoQuietTest : public dtpLogTest {
protected:
    void SetUp() override {
        dtpLogTest::SetUp();
        // The same set-up with the level raised to info, so the category's debug lines are
        // dropped.
        writeOptions("\t<dtpLogRule category=\"dtpUIServiceAdapter\" level=\"info\" target=\"dtpLog\" />\n");
        dtpLog::getInstance().configure();
    }
};

TEST_F(dtpDiagnosticInfoQuietTest, MessagesNoLogWantsStillReachTheTimedSection) {
    {
        dtpDiagnosticInfo untitled;
        // An untitled section has no record of its own, so this text ends up nowhere.
        untitled.addMessage(u"unread %d", 1);
        dtpDiagnosticInfo section(u"diag-quiet");
        section.addMessage(u"kept %d", 2);
        // The text is still formatted and stored although no log line is written for it.
        EXPECT_EQ(dtpPerformance::Item::findActiveRecord()->information, u"kept 2");
    }
    EXPECT_EQ(adapterLines(ReadFile(mainLog())), std::vector<std::string>{});
}
