// Tests of the log: line form, categories, pending entries, monitoring and the log action.
#include "dtpLog.h"

#include "ScopedInstall.h"
#include "dtpLogTestSupport.h"
#include "dtpUserMessageHandler.h"

#include <chrono>
#include <regex>
#include <thread>

namespace {

// DTP_LOG in this file logs under the same category, so a rule for kCategory governs the plain
// DTP_LOG calls below.
const std::string kCategory = dtpLog::categoryFromPath(__FILE__);

// Builds one complete line with its tab and line feed, so that several can be joined with + and
// passed to writeOptions. The arguments go in unescaped and must not contain quotes or ampersands.
std::string ruleFor(const std::string& category, const std::string& level, const std::string& target = "dtpLog") {
    return "\t<dtpLogRule category=\"" + category + "\" level=\"" + level + "\" target=\"" + target + "\" />\n";
}

}  // namespace

TEST(dtpLogHelpers, CategoryIsThePathBelowTheProjectFolder) {
    EXPECT_EQ(kCategory, "tests/generic/dtpLog_test.cpp");
    EXPECT_EQ(dtpLog::categoryFromPath("generic/dtpLog.cpp"), "generic/dtpLog.cpp");
    // These two results agree with cutting the path right after its first "../": one level goes, a
    // second one stays, and a build folder in front disappears along with it.
    EXPECT_EQ(dtpLog::categoryFromPath("../../generic/x.cpp"), "../generic/x.cpp");
    EXPECT_EQ(dtpLog::categoryFromPath("build/../generic/x.cpp"), "generic/x.cpp");
    EXPECT_EQ(dtpLog::categoryFromPath(nullptr), "");
}

TEST(dtpLogHelpers, LocationIsLineAndShortFunctionName) {
    EXPECT_EQ(dtpLog::locationString(12, nullptr), "12");
    EXPECT_EQ(dtpLog::locationString(12, "f"), "12:f");
    EXPECT_EQ(dtpLog::locationString(7, "int dtpVORNUtils::asLong(uint64_t)"), "7:dtpVORNUtils::asLong");
}

TEST(dtpLogHelpers, ShortFunctionNames) {
    // The name cannot be found by looking for the first parenthesis or the last space. Return
    // types and template arguments contain both, operator() has parentheses of its own, and
    // operator<, operator<<= and "operator bool" contain characters that otherwise end or nest a
    // name. A lambda is reported under the function around it.
    const struct {
        const char* pretty;
        const char* expected;
    } cases[] = {
        {"int dtpVORNUtils::asLong(uint64_t)", "dtpVORNUtils::asLong"},
        {"dtpLog::dtpLog()", "dtpLog::dtpLog"},
        {"virtual dtpLog::~dtpLog()", "dtpLog::~dtpLog"},
        {"static std::u16string dtpVORNStringUtils::fromUTF8(const std::string&)", "dtpVORNStringUtils::fromUTF8"},
        {"const char* A::name() const", "A::name"},
        {"std::map<int, std::pair<int, int> > ns::A<T>::f(int (*)(int)) [with T = int]", "ns::A<T>::f"},
        {"bool A::operator()(int) const", "A::operator()"},
        {"bool operator<(const A&, const A&)", "operator<"},
        {"A& A::operator<<=(int)", "A::operator<<="},
        {"A::operator bool() const", "A::operator bool"},
        {"void dtpFoo::bar(int)::<lambda(int)>", "dtpFoo::bar"},
        {"void {anonymous}::helper()", "{anonymous}::helper"},
        {"main", "main"},
    };
    for (const auto& c : cases) EXPECT_EQ(dtpLog::shortFunctionName(c.pretty), c.expected) << c.pretty;
    // Our own macro's text, whatever the compiler writes for it.
    struct Probe {
        // The macro has to stand inside the function whose name is wanted, here a member of a
        // local struct.
        static std::string name() { return dtpLog::shortFunctionName(DTP_FUNCTION); }
    };
    // GoogleTest builds the class name from suite and test name, so renaming this test changes the
    // expected text. The enclosing TestBody() keeps its parentheses, as it is part of the scope
    // and not the function itself.
    EXPECT_EQ(Probe::name(), "dtpLogHelpers_ShortFunctionNames_Test::TestBody()::Probe::name");
}

TEST(dtpLogHelpers, LevelNamesAndTags) {
    EXPECT_EQ(dtpLog::levelName(0), u"error");
    // Level 2, used for plain text, shares its name with level 3 but has an empty tag. A number
    // beyond the known levels is named "warning".
    EXPECT_EQ(dtpLog::levelName(2), u"info");
    EXPECT_EQ(dtpLog::levelName(8), u"warning");
    EXPECT_STREQ(dtpLog::levelTag(0), "ERR ");
    EXPECT_STREQ(dtpLog::levelTag(2), "");
    EXPECT_STREQ(dtpLog::levelTag(5), "FIN ");
    EXPECT_STREQ(dtpLog::levelTag(6), "");
}

TEST_F(dtpLogTest, FirstRunWritesTheDefaultOptionsFile) {
    dtpLog::getInstance().configure();
    // The whole text is compared, so the order of the attributes, the tabs and the omission of
    // unset attributes are all fixed here. There is no rule yet, since no category has been met.
    EXPECT_EQ(ReadFile(optionsFile()),
              "<dtpLogOptions>\n"
              "\t<dtpLogFile cycle=\"1\" file=\"" +
                  mainLog() +
                  "\" history=\"20\" maxsize=\"10M\" targetName=\"dtpLog\" />\n"
                  "</dtpLogOptions>\n");
    // Asking for the options made the working folders the log needs.
    EXPECT_TRUE(std::filesystem::is_directory(logsFolder()));
    EXPECT_TRUE(std::filesystem::is_directory(dataFolder() + "comms"));
    // This folder belongs to the server edition alone, which the test of the options covers.
    EXPECT_FALSE(std::filesystem::exists(dataFolder() + "tmp/package"));
}

TEST_F(dtpLogTest, NewCategoryIsAddedAsWarningRule) {
    dtpLog::getInstance().configure();
    // Disabled by the default level, this call still makes its category known, which is why a rule
    // for it is expected below.
    DTP_LOG(dtpLog::kDebug, "not written %d\n", 1);
    // This entry is written, and that also brings the options file up to date with both new
    // categories.
    DTP_LOG_CATEGORY(dtpLog::kWarning, "trace", "a warning\n");
    const std::string options = ReadFile(optionsFile());
    EXPECT_NE(options.find("\t<dtpLogRule category=\"" + kCategory + "\" level=\"warning\" target=\"dtpLog\" />\n"),
              std::string::npos)
        << options;
    EXPECT_NE(options.find("\t<dtpLogRule category=\"trace\" level=\"warning\" target=\"dtpLog\" />\n"),
              std::string::npos);
    const std::string log = ReadFile(mainLog());
    EXPECT_EQ(log.find("not written"), std::string::npos);
    EXPECT_NE(log.find("WRN trace("), std::string::npos) << log;
    EXPECT_NE(log.find(") a warning\n"), std::string::npos);
}

TEST_F(dtpLogTest, LineHasTimeStampTagCategoryLocationAndMessage) {
    writeOptions(ruleFor(kCategory, "finest"));
    dtpLog::getInstance().configure();
    // 1234567 modulo 1000 is 567, the milliseconds expected in both lines. Date and time of day
    // are only checked for their form.
    now = 1234567;  // the milliseconds count the process clock
    // The logging call has to stay on the very next line, because its line number is expected in
    // the output. Even a comment between the two would make the test fail.
    const int line = __LINE__ + 1;
    DTP_LOG(dtpLog::kDebug, "value %d and %ls\n", 42, u"wide");
    DTP_LOG_TEXT("untagged");
    // regex_match has to cover the whole file, so exactly these two lines may be in it. The text
    // entry has no tag, and its missing line feed is added. The category goes in unescaped, so its
    // dots match any character.
    const std::regex expected("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.567 DBG " + kCategory + "\\(" +
                              std::to_string(line) +
                              ":dtpLogTest_LineHasTimeStampTagCategoryLocationAndMessage_Test::TestBody\\) "
                              "value 42 and wide\n"
                              "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.567 " +
                              kCategory + "\\(\\d+:[^)]*\\) untagged\n");
    const std::string log = ReadFile(mainLog());
    EXPECT_TRUE(std::regex_match(log, expected)) << log;
}

TEST_F(dtpLogTest, EntriesBeforeConfigurationAppearOnlyWhereARuleLetsThem) {
    // Two categories with different levels: the early debug entry has to be filtered out by the
    // first rule and the early trace entry let through by the second.
    writeOptions(ruleFor(kCategory, "warning") + ruleFor("trace", "finest"));
    dtpLog& log = dtpLog::getInstance();
    EXPECT_TRUE(log.isEnabled(5, "anything"));  // everything waits until configured
    log.startMonitoring();
    DTP_LOG(dtpLog::kError, "early error\n");
    DTP_LOG(dtpLog::kDebug, "early debug\n");
    DTP_LOG_CATEGORY(dtpLog::kFinest, "trace", "early trace\n");
    // Until configure() has run, entries are only held back: there is no file, and not even the
    // last error is set.
    EXPECT_FALSE(std::filesystem::exists(mainLog()));
    EXPECT_TRUE(log.getLastErrorText().empty());
    // The entries were made while the clock still stood at its earlier value. The expected ".999"
    // therefore shows that the stamp comes from the replay.
    now = 5999;
    log.configure();
    const std::string text = ReadFile(mainLog());
    EXPECT_NE(text.find(".999 ERR " + kCategory), std::string::npos) << text;  // stamped at configuration
    EXPECT_NE(text.find("early error\n"), std::string::npos);
    EXPECT_EQ(text.find("early debug"), std::string::npos);
    EXPECT_NE(text.find("FIN trace"), std::string::npos);
    // The order of the calls is kept across categories.
    EXPECT_LT(text.find("early error"), text.find("early trace"));
    // Replayed entries set the last error but are not monitored.
    EXPECT_EQ(log.getLastErrorText(), u"early error\n");
    EXPECT_TRUE(log.copyMonitoredEntries().empty());
    // Being enabled for everything was a state of waiting. Once the rules are known, it must not
    // linger as a cached answer.
    EXPECT_FALSE(log.isEnabled(4, kCategory));
}

TEST_F(dtpLogTest, EditedRuleTakesEffectAfterTheReReadInterval) {
    dtpLog& log = dtpLog::getInstance();
    log.configure();  // at time 0: next check at 10 s
    DTP_LOG(dtpLog::kDebug, "debug 1\n");  // meets the category; the options timer adds it as "warning"
    log.checkOptions();
    std::string options = ReadFile(optionsFile());
    const std::string warningRule = "category=\"" + kCategory + "\" level=\"warning\"";
    ASSERT_NE(options.find(warningRule), std::string::npos);
    // The rule that the log itself has added is edited in place, as a user would do it in the
    // file.
    options.replace(options.find(warningRule), warningRule.size(), "category=\"" + kCategory + "\" level=\"debug\"");
    writeFile(optionsFile(), options);
    bumpModificationTime(optionsFile());

    // The timer's ticks stand in for the timer; the call site's remembered decision follows.
    now = 9999;
    log.checkOptions();
    DTP_LOG(dtpLog::kDebug, "debug 2\n");
    now = 10000;
    DTP_LOG(dtpLog::kDebug, "debug 3\n");  // calls never read the options themselves
    log.checkOptions();
    // The same macro was refused three times before. This entry appears only if a reading of the
    // options also makes earlier decisions of the calls void.
    DTP_LOG(dtpLog::kDebug, "debug 4\n");
    const std::string text = ReadFile(mainLog());
    EXPECT_EQ(text.find("debug 1"), std::string::npos);
    EXPECT_EQ(text.find("debug 2"), std::string::npos);
    EXPECT_EQ(text.find("debug 3"), std::string::npos);
    EXPECT_NE(text.find("DBG " + kCategory), std::string::npos);
    EXPECT_NE(text.find("debug 4"), std::string::npos) << text;
}

// The timer itself: it re-reads an edited options file with no call of the log, only once the
// re-read interval has passed on the process clock, and stops at once when the log is reset.
TEST_F(dtpLogTest, OptionsTimerReReadsAfterTheIntervalAndStopsAtOnce) {
    writeOptions(ruleFor(kCategory, "warning"));
    dtpLog& log = dtpLog::getInstance();
    // Set before configure(), which starts the timer. The ticks follow real time, while the
    // interval between readings follows the clock in now, so the test can run fast ticks against a
    // clock that stands still.
    log.setOptionsTimerPeriod(std::chrono::milliseconds(5));
    log.configure();  // at time 0: next re-read at 10 s
    writeOptions(ruleFor(kCategory, "debug"));
    bumpModificationTime(optionsFile());
    // Polls until the debug level is enabled or the real waiting time is over. A query does not
    // read the file, so a true result can only come from the timer.
    const auto enabledWithin = [&](std::chrono::milliseconds wait) {
        for (const auto end = std::chrono::steady_clock::now() + wait; std::chrono::steady_clock::now() < end;) {
            if (log.isEnabled(dtpLog::kDebug, kCategory)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    };
    now = dtpLog::kOptionsCheckMillis - 1;
    EXPECT_FALSE(enabledWithin(std::chrono::milliseconds(100)));  // some twenty ticks, all too early
    now = dtpLog::kOptionsCheckMillis;
    // The long limit is there for slow machines. The loop returns as soon as the rule is in force.
    EXPECT_TRUE(enabledWithin(std::chrono::seconds(5)));

    // The new period is used by the timer that the next configure() starts, hence the reset in
    // between.
    log.setOptionsTimerPeriod(std::chrono::milliseconds(dtpLog::kOptionsCheckMillis));
    log.reset();
    log.configure();  // the timer waits a whole period now
    const auto start = std::chrono::steady_clock::now();
    log.reset();
    // A timer that slept out its period would hold up the reset for up to 10 s. Staying below 2 s
    // shows that the reset wakes it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST_F(dtpLogTest, QueriesAndDisabledCallsNeverTouchTheOptionsFile) {
    writeOptions(ruleFor(kCategory, "warning"));
    dtpLog& log = dtpLog::getInstance();
    log.configure();
    writeOptions(ruleFor(kCategory, "debug"));
    bumpModificationTime(optionsFile());
    const std::string edited = ReadFile(optionsFile());
    // The file is changed and its reading is overdue, so a query or a disabled call that did look
    // at the options would be noticed below.
    now = 60000;  // long past the re-read interval
    EXPECT_FALSE(log.isEnabled(4, "met by a query"));
    EXPECT_FALSE(log.isEnabled(4, kCategory));
    DTP_LOG(dtpLog::kDebug, "disabled\n");
    DTP_LOG_CATEGORY(dtpLog::kDebug, "met by a call", "disabled\n");
    EXPECT_EQ(ReadFile(optionsFile()), edited);  // neither read again nor rewritten
    EXPECT_FALSE(std::filesystem::exists(mainLog()));

    // One check does both jobs: it takes over the edited rule, and it adds the categories met in
    // the meantime. The edit has to survive the rewriting, which the next line confirms.
    log.checkOptions();
    EXPECT_TRUE(log.isEnabled(4, kCategory));
    const std::string options = ReadFile(optionsFile());
    EXPECT_NE(options.find("category=\"met by a query\" level=\"warning\""), std::string::npos) << options;
    EXPECT_NE(options.find("category=\"met by a call\" level=\"warning\""), std::string::npos);
}

TEST_F(dtpLogTest, CategoryCallSiteDecidesForTheCategoryOfEachCall) {
    writeOptions(ruleFor("first", "debug") + ruleFor("second", "warning"));
    dtpLog::getInstance().configure();
    // All four calls come from the same place in the code. A decision remembered for the place
    // instead of the category would let "second" through, or drop the second "debug in first".
    for (const char* category : {"first", "second", "first", "second"})
        DTP_LOG_CATEGORY(dtpLog::kDebug, category, "debug in %s\n", category);
    const std::string text = ReadFile(mainLog());
    const size_t first = text.find("debug in first");
    ASSERT_NE(first, std::string::npos) << text;
    // Starting one character further on finds the second entry and not the first one again.
    EXPECT_NE(text.find("debug in first", first + 1), std::string::npos);
    EXPECT_EQ(text.find("debug in second"), std::string::npos);
}

TEST_F(dtpLogTest, UnchangedOptionsFileIsNotReadAgain) {
    writeOptions(ruleFor(kCategory, "warning"));
    dtpLog& log = dtpLog::getInstance();
    log.configure();
    // Same text, same time stamp: a rule edited only in memory stays cached.
    const auto time = std::filesystem::last_write_time(optionsFile());
    std::string options = ReadFile(optionsFile());
    // The two spaces make up for the shorter word: "debug" in quotes has 7 characters, "warning"
    // has 9. The size of the file stays the same as well, so neither size nor time gives the edit
    // away.
    writeFile(optionsFile(), options.replace(options.find("\"warning\""), 9, "\"debug\"  "));
    std::filesystem::last_write_time(optionsFile(), time);
    // The check is due by the clock, so only the unchanged time stamp keeps the file from being
    // read.
    now = 20000;
    log.checkOptions();
    EXPECT_FALSE(log.isEnabled(4, kCategory));
}

TEST_F(dtpLogTest, SizeRolloverKeepsTheNumberedBackups) {
    // The relative file name is taken as below the logs folder, and skipHeader leaves just the
    // message in each line, which allows an exact comparison.
    writeOptions("\t<dtpLogFile file=\"roll.log\" targetName=\"roll\" maxsize=\"100\" history=\"2\" skipHeader=\"1\" />\n" +
                 ruleFor(kCategory, "warning", "roll"));
    dtpLog::getInstance().configure();
    // Each entry takes 8 + 120 + 1 = 129 bytes and is above the limit of 100 by itself, so every
    // entry after the first finds a full file and rolls it over.
    const std::string filler(120, 'x');
    for (int entry = 1; entry <= 4; ++entry) DTP_LOG(dtpLog::kError, "entry %d %s\n", entry, filler.c_str());
    EXPECT_EQ(ReadFile(logsFolder() + "roll.log"), "entry 4 " + filler + "\n");
    EXPECT_EQ(ReadFile(logsFolder() + "roll.1.log"), "entry 3 " + filler + "\n");
    EXPECT_EQ(ReadFile(logsFolder() + "roll.2.log"), "entry 2 " + filler + "\n");
    // With a history of 2 the first entry is gone after the fourth: files 1 and 2 hold entries 3
    // and 2.
    EXPECT_FALSE(std::filesystem::exists(logsFolder() + "roll.3.log"));
}

TEST_F(dtpLogTest, CyclingTargetStartsAFreshFileAtConfiguration) {
    writeFile(optionsFile(), "<dtpLogOptions><dtpLogFile cycle=\"1\" file=\"" + mainLog() +
                                 "\" history=\"3\" targetName=\"dtpLog\" maxsize=\"1M\" /></dtpLogOptions>");
    writeFile(mainLog(), "previous run\n");
    dtpLog::getInstance().configure();
    // The fresh file exists at once and is empty, before any entry is written.
    EXPECT_EQ(ReadFile(mainLog()), "");
    // The 0 in the name of the main log is replaced by the backup number, so the earlier run ends
    // up in inVORN.1.log.
    EXPECT_EQ(ReadFile(logsFolder() + "inVORN.1.log"), "previous run\n");
}

TEST_F(dtpLogTest, MessagesAreCutAtTheBufferAndEndWithOneLineFeed) {
    writeOptions("\t<dtpLogFile file=\"bare.log\" targetName=\"bare\" maxsize=\"1M\" skipHeader=\"1\" />\n" +
                 ruleFor(kCategory, "info", "bare"));
    dtpLog::getInstance().configure();
    // Of these 5000 bytes 4095 are kept, and the line feed is added after the cut.
    const std::string longText(5000, 'a');
    DTP_LOG(dtpLog::kInfo, "%s", longText.c_str());
    DTP_LOG(dtpLog::kInfo, "ends with a line feed\n");
    DTP_LOG(dtpLog::kInfo, "no line feed");
    // A cut never leaves half a UTF-8 sequence: 4094 bytes of "a" and then a two-byte letter.
    const std::string cutInside = std::string(4094, 'b') + "\xc3\xa9";
    DTP_LOG(dtpLog::kInfo, "%s", cutInside.c_str());
    EXPECT_EQ(ReadFile(logsFolder() + "bare.log"), std::string(4095, 'a') + "\nends with a line feed\nno line feed\n" +
                                                       std::string(4094, 'b') + "\n");
}

TEST_F(dtpLogTest, WarningRuleWritesErrorsAndWarningsButMonitorsText) {
    writeOptions(ruleFor(kCategory, "warning"));
    dtpLog& log = dtpLog::getInstance();
    log.configure();
    log.startMonitoring();
    DTP_LOG(dtpLog::kError, "an error\n");
    DTP_LOG(dtpLog::kWarning, "a warning\n");
    // Plain text is level 2 and finer than the rule allows, so it stays out of the file.
    // Monitoring takes it all the same, but not the info entry after it.
    DTP_LOG_TEXT("plain text\n");
    DTP_LOG(dtpLog::kInfo, "info\n");
    // Written to the file, but kept out of the monitored entries.
    DTP_ASSERT(1 == 2);
    // The macro logs when its condition does not hold, so this line must leave no trace and the
    // next one must.
    DTP_LOG_IF_FALSE(true, "never\n");
    DTP_LOG_IF_FALSE(false, "if false %s\n", "fired");
    const std::string text = ReadFile(mainLog());
    EXPECT_NE(text.find("ERR " + kCategory), std::string::npos);
    EXPECT_NE(text.find("WRN " + kCategory), std::string::npos);
    EXPECT_EQ(text.find("plain text"), std::string::npos);
    EXPECT_NE(text.find("software assert: " + kCategory + ", "), std::string::npos) << text;
    EXPECT_NE(text.find("WarningRuleWritesErrorsAndWarningsButMonitorsText_Test::TestBody, 1 == 2\n"),
              std::string::npos);
    EXPECT_NE(text.find("if false fired"), std::string::npos);

    const std::vector<dtpLog::MonitorEntry> entries = log.copyMonitoredEntries();
    // These are the error, the warning, the plain text and the fired condition.
    ASSERT_EQ(entries.size(), 4u);  // no info, no software assert
    EXPECT_EQ(entries[2].level, 2);
    EXPECT_EQ(entries[2].message, u"plain text\n");
    EXPECT_EQ(log.getLastErrorText(), u"if false fired\n");
    // Passing true also empties the list, as the next check shows. The level name becomes the
    // attribute name, so plain text appears as "info", and the line feed of each message stays
    // inside the value.
    EXPECT_EQ(log.getMonitoredEntries(true),
              u"\t<Log error=\"an error\n\" />\n\t<Log warning=\"a warning\n\" />\n\t<Log info=\"plain text\n\" />\n"
              u"\t<Log error=\"if false fired\n\" />\n");
    EXPECT_TRUE(log.copyMonitoredEntries().empty());
    log.stopMonitoring(true);
    // Made after monitoring has stopped, this entry must not be collected.
    DTP_LOG(dtpLog::kError, "after\n");
    EXPECT_FALSE(log.isMonitoring());
    EXPECT_TRUE(log.copyMonitoredEntries().empty());
}

TEST_F(dtpLogTest, MonitoringKeepsTheNewestEntriesUpToItsLimitAndSaysOnceThatItDropped) {
    // Zero and negative values are no usable limits and lead to the default, just like a missing
    // option.
    struct Case {
        const char* option;  // the dynamic value, none when null
        size_t limit;
    } cases[] = {{nullptr, dtpLog::kDefaultMonitoringLimit}, {"3", 3}, {"0", dtpLog::kDefaultMonitoringLimit},
                 {"-2", dtpLog::kDefaultMonitoringLimit}};
    for (const Case& c : cases) {
        // Each case begins with an unconfigured log, so that the limit is taken from the options
        // written for it.
        dtpLog::getInstance().reset();
        writeOptions(ruleFor(kCategory, "warning") +
                     (c.option ? std::string("\t<dtpDynamicConfig name=\"maxMonitoredEntries\" value=\"") + c.option +
                                     "\" />\n"
                               : std::string()));
        dtpLog& log = dtpLog::getInstance();
        log.configure();
        // The main log goes on growing from case to case. Its size at this point is used to cut
        // off the earlier text, which contains notices of its own.
        const size_t logged = ReadFile(mainLog()).size();  // by the cases before
        log.startMonitoring();
        // Two entries more than fit: with a limit of 3 the entries 0 to 4 are logged and 2, 3 and
        // 4 remain. So the oldest one left is number 2, and the newest is limit + 1.
        for (size_t i = 0; i < c.limit + 2; ++i) DTP_LOG(dtpLog::kError, "entry %zu\n", i);
        const std::vector<dtpLog::MonitorEntry> entries = log.copyMonitoredEntries();
        ASSERT_EQ(entries.size(), c.limit) << (c.option ? c.option : "default");
        EXPECT_EQ(entries.front().message, u"entry 2\n");
        EXPECT_EQ(entries.back().message, dtpVORNStringUtils::fromUTF8("entry " + std::to_string(c.limit + 1) + "\n"));
        const std::string text = ReadFile(mainLog()).substr(logged);
        const std::string notice = "The monitoring buffer is full (" + std::to_string(c.limit) + " entries)";
        ASSERT_NE(text.find(notice), std::string::npos);
        // First and last position are the same, so the notice appears once although two entries
        // were dropped.
        EXPECT_EQ(text.find(notice), text.rfind(notice));
        log.stopMonitoring(true);
    }
}

TEST_F(dtpLogTest, TargetOutsideTheLogsFolderIsRefused) {
    // Three kinds of path: an absolute one elsewhere, a relative one that climbs out of the logs
    // folder, and one that contains ".." but still ends up inside. Only the resolved path may
    // decide, since the last one has to be accepted.
    writeOptions("\t<dtpLogFile file=\"" + root + "/elsewhere.log\" targetName=\"out\" />\n"
                 "\t<dtpLogFile file=\"../escape.log\" targetName=\"up\" />\n"
                 "\t<dtpLogFile file=\"sub/../inside.log\" targetName=\"in\" />\n" +
                 ruleFor("a", "error", "out") + ruleFor("b", "error", "up") + ruleFor("c", "error", "in"));
    dtpLog& log = dtpLog::getInstance();
    log.configure();
    // The rules of "a" and "b" name refused targets, so these two entries have no file to go to.
    log.write(0, "a", "", "to a", true);
    log.write(0, "b", "", "to b", true);
    log.write(0, "c", "", "to c", true);
    EXPECT_FALSE(std::filesystem::exists(root + "/elsewhere.log"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder() + "escape.log"));
    EXPECT_NE(ReadFile(logsFolder() + "inside.log").find("to c"), std::string::npos);
    // The refusals themselves are reported as errors in the main log, where a user can find out
    // why a target stays empty.
    const std::string text = ReadFile(mainLog());
    EXPECT_NE(text.find("ERR generic/dtpLogOptions.cpp"), std::string::npos) << text;
    EXPECT_NE(text.find("log target \"out\" refused"), std::string::npos);
    EXPECT_NE(text.find("log target \"up\" refused"), std::string::npos);
    // The refused targets are not written back.
    EXPECT_EQ(ReadFile(optionsFile()).find("elsewhere"), std::string::npos);
}

TEST_F(dtpLogTest, ALinkInTheLogsFolderIsNotFollowed) {
    writeOptions("\t<dtpLogFile file=\"linked.log\" targetName=\"linked\" maxsize=\"100\" skipHeader=\"1\" />\n" +
                 ruleFor(kCategory, "warning", "linked"));
    std::filesystem::create_directories(logsFolder());
    const std::string outside = root + "/outside.log";
    // Dangling: following it would create the file outside; to a file: writing or rolling over
    // would change it.
    std::filesystem::create_symlink(outside, logsFolder() + "linked.log");
    // The link already exists when the target is set up, so both configuring and writing have to
    // leave it alone.
    dtpLog::getInstance().configure();
    DTP_LOG(dtpLog::kError, "through a dangling link\n");
    EXPECT_FALSE(std::filesystem::exists(outside));

    // From here on the link leads to a real file, which the same target must still not touch.
    writeFile(outside, "precious\n");
    // The 120 letters exceed the maximum size of 100. Had this entry been written, the next one
    // would cause a rollover, so both ways of changing the file are tried.
    DTP_LOG(dtpLog::kError, "through a link to a file %s\n", std::string(120, 'x').c_str());
    DTP_LOG(dtpLog::kError, "again\n");
    EXPECT_EQ(ReadFile(outside), "precious\n");
}

TEST_F(dtpLogTest, DynamicValuesAreKeptAndEscapedWhenWritten) {
    writeOptions("\t<dtpDynamicConfig name=\"splitTextFrame\" value=\"1\" />\n"
                 "\t<dtpDynamicConfig name=\"odd\" value=\"a&quot;b&lt;c&amp;\" />\n");
    dtpLog& log = dtpLog::getInstance();
    log.configure();
    EXPECT_EQ(log.getDynamicConfig("splitTextFrame"), "1");
    // Entities are resolved on reading, so callers get the plain characters. They have to be put
    // back on writing, or the quote in the value would end the attribute early.
    EXPECT_EQ(log.getDynamicConfig("odd"), "a\"b<c&");
    EXPECT_EQ(log.getDynamicConfig("absent"), "");
    // A category without a rule is met here, which makes the log write the options file anew,
    // dynamic values included.
    DTP_LOG(dtpLog::kWarning, "adds a rule and rewrites the file\n");
    const std::string options = ReadFile(optionsFile());
    EXPECT_NE(options.find("\t<dtpDynamicConfig name=\"odd\" value=\"a&quot;b&lt;c&amp;\" />\n"), std::string::npos)
        << options;

    // A value taken out of the file stays in force until the plug-in is loaded again.
    writeOptions("");
    bumpModificationTime(optionsFile());
    now = 10000;
    DTP_LOG(dtpLog::kWarning, "re-read\n");
    EXPECT_EQ(log.getDynamicConfig("splitTextFrame"), "1");
}

TEST_F(dtpLogTest, ARemovedDynamicValueLeavesTheOptionsFile) {
    writeOptions("\t<dtpDynamicConfig name=\"relinkAssetsWhenOpeningDocument\" value=\"1\" />\n"
                 "\t<dtpDynamicConfig name=\"kept\" value=\"2\" />\n");
    dtpLog& log = dtpLog::getInstance();
    log.configure();
    // The file is rewritten at once. Neither the clock nor a check of the options is needed for
    // that.
    log.removeDynamicConfig("relinkAssetsWhenOpeningDocument");
    EXPECT_EQ(log.getDynamicConfig("relinkAssetsWhenOpeningDocument"), "");
    std::string options = ReadFile(optionsFile());
    EXPECT_EQ(options.find("relinkAssetsWhenOpeningDocument"), std::string::npos) << options;
    EXPECT_NE(options.find("name=\"kept\" value=\"2\""), std::string::npos) << options;
    // An absent name still rewrites the file.
    writeFile(optionsFile(), "<dtpLogOptions>\n</dtpLogOptions>\n");
    // The rewriting starts from the values in memory, so "kept" returns to a file that had just
    // been emptied by hand. The content on disk is not merged in.
    log.removeDynamicConfig("absent");
    EXPECT_NE(ReadFile(optionsFile()).find("name=\"kept\""), std::string::npos);
}

TEST_F(dtpLogTest, DynamicValuesReachTheApplicationSettings) {
    // A missing and an empty value both give 5. "0" gives -1, and so does "x7", which has no
    // leading digits and is read as 0. Other numbers are passed on as they are.
    const struct {
        const char* entry;
        int32_t retries;
    } cases[] = {{"", 5}, {"<dtpDynamicConfig name=\"maxSOAPRetries\" value=\"\" />", 5},
                 {"<dtpDynamicConfig name=\"maxSOAPRetries\" value=\"0\" />", -1},
                 {"<dtpDynamicConfig name=\"maxSOAPRetries\" value=\"7\" />", 7},
                 {"<dtpDynamicConfig name=\"maxSOAPRetries\" value=\"x7\" />", -1}};
    for (const auto& c : cases) {
        dtpLog::getInstance().reset();
        dtpVORNAppDataHolder settings;
        // A starting value that none of the cases expects, so each result proves that configure()
        // has set it.
        settings.MSR = 3;
        dtpVORNUtils::setVORNAppDataHolder(settings);
        writeOptions(c.entry);
        dtpLog::getInstance().configure();
        EXPECT_EQ(dtpVORNUtils::getVORNAppDataHolder().MSR, c.retries) << c.entry;
    }
    // None of the cases contains the entry that turns this on.
    EXPECT_FALSE(dtpVORNUtils::getVORNAppDataHolder().ARA);
    dtpLog::getInstance().reset();
    // The value need not be a number: "yes" switches the setting on.
    writeOptions("<dtpDynamicConfig name=\"relinkAssetsWhenOpeningDocument\" value=\"yes\" />");
    dtpLog::getInstance().configure();
    EXPECT_TRUE(dtpVORNUtils::getVORNAppDataHolder().ARA);
}

TEST_F(dtpLogTest, RoamingOptionsFileIsMigrated) {
    const std::string roaming = root + "/config/inVORNLogOptions.xml";
    // The old options name a log file in the old folder, so two things have to move: the options
    // with their rules, and the path of the main target.
    writeFile(roaming, "<dtpLogOptions>\n\t<dtpLogFile file=\"" + root +
                           "/config/inVORN.0.log\" targetName=\"dtpLog\" maxsize=\"1M\" />\n" + ruleFor("old", "info") +
                           "</dtpLogOptions>\n");
    writeFile(root + "/config/inVORN.0.log", "old line\n");
    dtpLog& log = dtpLog::getInstance();
    log.configure();
    // The old file is left in place; migrating copies its settings and does not delete it.
    EXPECT_TRUE(std::filesystem::exists(roaming));
    // The lines logged so far come along to the new place of the main log.
    EXPECT_EQ(ReadFile(mainLog()), "old line\n");
    const std::string options = ReadFile(optionsFile());
    EXPECT_NE(options.find("file=\"" + mainLog() + "\""), std::string::npos) << options;
    EXPECT_NE(options.find("category=\"old\" level=\"info\""), std::string::npos);
    // The migrated rule has to be in force and not just in the file, so an info entry of the old
    // category must get through.
    log.write(3, "old", "", "new line", true);
    EXPECT_NE(ReadFile(mainLog()).find("INF old new line\n"), std::string::npos);
}

TEST_F(dtpLogTest, FolderChangeReconfiguresInTheNewDataFolder) {
    dtpLog& log = dtpLog::getInstance();
    log.configure();
    DTP_LOG(dtpLog::kWarning, "first folder\n");
    dtpVORNAppDataHolder settings;
    settings.PF = dtpVORNStringUtils::fromUTF8(root + "/other");
    // Handing over the settings is all it takes. There is no call of configure() here, yet the log
    // must be ready again and use the other folder.
    dtpVORNUtils::setVORNAppDataHolder(settings);
    EXPECT_TRUE(log.isConfigured());
    DTP_LOG(dtpLog::kWarning, "second folder\n");
    EXPECT_NE(ReadFile(root + "/other/logs/inVORN.0.log").find("second folder"), std::string::npos);
    // The old main log must not receive entries any more after the change.
    EXPECT_EQ(ReadFile(mainLog()).find("second folder"), std::string::npos);
}

TEST_F(dtpLogTest, FolderChangeBeforeStartUpLeavesTheLogUnconfigured) {
    dtpVORNAppDataHolder settings;
    settings.PF = dtpVORNStringUtils::fromUTF8(root + "/other");
    // Here the log has not been configured yet. The new folder must only be remembered, otherwise
    // changing a setting would start the log before its time.
    dtpVORNUtils::setVORNAppDataHolder(settings);
    EXPECT_FALSE(dtpLog::getInstance().isConfigured());
    EXPECT_FALSE(std::filesystem::exists(root + "/other/inVORNLogOptions.xml"));
    // The first configuration then uses the folder set earlier.
    dtpLog::getInstance().configure();
    EXPECT_TRUE(std::filesystem::exists(root + "/other/inVORNLogOptions.xml"));
}

TEST_F(dtpLogTest, ShuttingDownStopsReadingTheOptions) {
    writeOptions(ruleFor(kCategory, "warning"));
    dtpLog& log = dtpLog::getInstance();
    log.configure();
    // From now on the rules in force stay as they are, although the file is changed and its
    // reading is long due at 30000.
    log.setShuttingDown();
    writeOptions(ruleFor(kCategory, "debug"));
    bumpModificationTime(optionsFile());
    now = 30000;
    log.checkOptions();
    EXPECT_FALSE(log.isEnabled(4, kCategory));
    // Shutting down ends the reading of the options and not the logging: entries that the last
    // rules allow still reach the file.
    DTP_LOG(dtpLog::kWarning, "still written\n");
    EXPECT_NE(ReadFile(mainLog()).find("still written"), std::string::npos);
}

// A host started again in the same process configures the log anew: the new session's data folder
// and options, not those of the session that shut down.
TEST_F(dtpLogTest, ASessionAfterAShutDownOneLogsInItsOwnDataFolder) {
    dtpLog& log = dtpLog::getInstance();
    log.configure();
    DTP_LOG(dtpLog::kWarning, "first session\n");
    log.setShuttingDown();
    // The path has to be fetched now, because mainLog() follows the home folder, which changes on
    // the next line.
    const std::string firstLog = mainLog();
    home = root + "/second-home";
    // The log takes the home folder from the environment, so the variable has to change before
    // writeOptions and configure() are called.
    setenv("HOME", home.c_str(), 1);
    writeOptions(ruleFor(kCategory, "debug"));
    // There is no reset in between: configure() alone has to end the state of shutting down and
    // look up the folders again.
    log.configure();
    EXPECT_TRUE(log.isEnabled(4, kCategory));
    DTP_LOG(dtpLog::kWarning, "second session\n");
    EXPECT_NE(ReadFile(mainLog()).find("second session"), std::string::npos);
    EXPECT_EQ(ReadFile(firstLog).find("second session"), std::string::npos);
    EXPECT_NE(ReadFile(firstLog).find("first session"), std::string::npos);
}

TEST_F(dtpLogTest, SecretsNeverReachTheFileTheMonitorOrTheLastError) {
    writeOptions(ruleFor(kCategory, "warning"));
    dtpLog& log = dtpLog::getInstance();
    log.configure();
    log.startMonitoring();
    // The value stands between tags here and after an equals sign in the next entry, and the two
    // go through different functions. Both forms must be masked on both ways into the log.
    DTP_LOG(dtpLog::kError, "login <password>hunter2</password> failed\n");
    log.writeWide(0, kCategory, "", u"token refresh_token=abc123&x=1", true);
    const std::string text = ReadFile(mainLog());
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
    EXPECT_EQ(text.find("abc123"), std::string::npos);
    EXPECT_NE(text.find("<password>######</password>"), std::string::npos);
    EXPECT_EQ(log.copyMonitoredEntries().front().message, u"login <password>######</password> failed\n");
    // Only the value up to the ampersand is replaced; the rest stays readable. The mask has six
    // signs in both entries, although one of the values has seven characters, so it does not tell
    // the length.
    EXPECT_EQ(log.getLastErrorText(), u"token refresh_token=######&x=1");
}

TEST_F(dtpLogTest, ScriptActionLog) {
    writeOptions(ruleFor("scripts", "info"));
    dtpLog& log = dtpLog::getInstance();
    log.configure();
    std::u16string result = u"unchanged";
    // An empty scriptInfo is replaced by SCRIPT as the location.
    log.xmlAction_log(result, u"<log level=\"info\" category=\"scripts\" scriptInfo=\"\" message=\"hello\" />");
    // Without a level the entry counts as an error.
    log.xmlAction_log(result, u"<log category=\"scripts\" scriptInfo=\"job.jsx:3\" message=\"no level\" />");
    // Finer than the "info" rule of the category, so it is dropped like any other entry would be.
    log.xmlAction_log(result, u"<log level=\"debug\" category=\"scripts\" message=\"too fine\" />");
    log.xmlAction_log(result, u"<other level=\"error\" category=\"scripts\" message=\"ignored\" />");
    // The action reports nothing back, whether it has logged the entry or ignored it.
    EXPECT_EQ(result, u"unchanged");
    const std::string text = ReadFile(mainLog());
    EXPECT_NE(text.find("INF scripts(SCRIPT) hello\n"), std::string::npos) << text;
    EXPECT_NE(text.find("ERR scripts(job.jsx:3) no level\n"), std::string::npos);
    EXPECT_EQ(text.find("too fine"), std::string::npos);
    EXPECT_EQ(text.find("ignored"), std::string::npos);
}

TEST_F(dtpLogTest, UserMessagesAreLoggedAndRecorded) {
    // The level has to be "info", because the question is logged as information and would be
    // missing under a "warning" rule.
    writeOptions(ruleFor(kCategory, "info"));
    dtpLog::getInstance().configure();
    dtpUserMessageRecorder& recorder = dtpUserMessageRecorder::getInstance();
    recorder.clear();
    DTP_ERROR_MESSAGE("could not open %s (%d%%)", "x.indd", 5);
    // With no handler installed there is nobody to ask, so the default answer 2 comes back.
    EXPECT_EQ(DTP_USER_QUESTION("0xa7a00kAskKey", "Yes", "No", "", nullptr, 2, true), 2);
    // The detail is joined in two ways: after a line feed in the message for the user, and in
    // square brackets in the log, which keeps the entry on one line.
    DTP_USER_ALERT_WITH_DETAIL("0xa7a00kFailedKey", u"server down", 1);
    EXPECT_TRUE(DTP_USER_CONFIRM_WITH_DETAIL("0xa7a00kSureKey", u"3 items"));
    EXPECT_TRUE(DTP_USER_CONFIRM_PAGE_ITEM("0xa7a00kPageItemKey", nullptr));

    const std::vector<dtpUserMessageRecorder::Message> messages = recorder.messages();
    // One message for each of the five calls, in the order of the calls.
    ASSERT_EQ(messages.size(), 5u);
    EXPECT_EQ(messages[0].text, u"could not open x.indd (5%)");
    EXPECT_EQ(messages[0].alertKind, 0);
    EXPECT_EQ(messages[1].text, u"0xa7a00kAskKey");  // no user: alerted, default answer
    EXPECT_EQ(messages[2].alertKind, 1);
    EXPECT_EQ(messages[2].text, u"0xa7a00kFailedKey\nserver down");
    EXPECT_EQ(messages[3].kind, dtpUserMessageRecorder::kConfirm);
    EXPECT_EQ(messages[3].text, u"0xa7a00kSureKey\n3 items");
    EXPECT_EQ(messages[4].text, u"0xa7a00kPageItemKey");

    const std::string text = ReadFile(mainLog());
    EXPECT_NE(text.find("ERR " + kCategory), std::string::npos);
    EXPECT_NE(text.find("could not open x.indd (5%)\n"), std::string::npos);
    EXPECT_NE(text.find("INF " + kCategory), std::string::npos);
    EXPECT_NE(text.find(") 0xa7a00kAskKey\n"), std::string::npos);
    // The alert of kind 1 is logged as a warning, while the error message has kind 0 and is logged
    // as an error.
    EXPECT_NE(text.find("WRN " + kCategory), std::string::npos);
    EXPECT_NE(text.find(") 0xa7a00kFailedKey [server down]\n"), std::string::npos);
    EXPECT_NE(text.find(") 0xa7a00kSureKey [3 items]\n"), std::string::npos);
}

TEST_F(dtpLogTest, InstalledHandlerAnswersQuestions) {
    // Each answer differs from what is returned without a handler, so the results show that the
    // handler was really asked.
    struct Handler : dtpUserMessageHandler {
        std::u16string translate(const std::string& key) override { return u"translated " + dtpVORNStringUtils::fromUTF8(key); }
        void showAlert(int32_t, const std::u16string& text) override { shown.push_back(text); }
        bool askUser(const std::string&, const std::string&, const std::string&, const std::string&,
                     const dtpPageItem*, int32_t, int32_t& answer) override {
            // The answer 3 is passed back through the parameter, and the true that follows marks
            // the question as answered, so the default 1 must not be used.
            answer = 3;
            return true;
        }
        bool confirm(const std::u16string&) override { return false; }
        void selectPageItem(const dtpPageItem*) override { ++selected; }
        std::vector<std::u16string> shown;
        int selected = 0;
    } handler;
    {
        const ScopedSetting installed(dtpUserMessageHandler::install, &handler);
        dtpLog::getInstance().configure();
        EXPECT_EQ(DTP_USER_QUESTION("0xa7a00kAskKey", "A", "B", "C", nullptr, 1, false), 3);
        EXPECT_FALSE(DTP_USER_CONFIRM_PAGE_ITEM("0xa7a00kKey", nullptr));
        DTP_ERROR_ALERT("0xa7a00kBadKey", true);
    }
    EXPECT_EQ(handler.selected, 1);
    // Only the alert arrives here. The question and the confirmation go through functions of their
    // own and must not be shown a second time.
    ASSERT_EQ(handler.shown.size(), 1u);
    EXPECT_EQ(handler.shown[0], u"translated 0xa7a00kBadKey");
    // The last error holds the translated text and not the key.
    EXPECT_EQ(dtpLog::getInstance().getLastErrorText(), u"translated 0xa7a00kBadKey");
}

TEST_F(dtpLogTest, PendingListIsBounded) {
    writeOptions(ruleFor(kCategory, "warning"));
    dtpLog& log = dtpLog::getInstance();
    // Before configuration even debug entries are queued, so five more than the limit means that
    // five are lost. None of them may appear under the "warning" rule, but the number lost is
    // still reported in the main log.
    for (size_t i = 0; i < dtpLog::kMaxPendingEntries + 5; ++i) DTP_LOG(dtpLog::kDebug, "queued %zu\n", i);
    log.configure();
    EXPECT_NE(ReadFile(mainLog()).find("5 entries written before the log was configured were dropped"),
              std::string::npos);
}
