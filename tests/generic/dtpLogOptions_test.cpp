// Tests of the log options: parsing, rules, targets, rotation and folders.
#include "dtpLog.h"
#include "dtpLogFileTarget.h"
#include "dtpLogRule.h"

#include "dtpLogTestSupport.h"

// Reading is lenient: leading spaces are skipped, a unit counts in either case, an unknown one is
// ignored ("12x" is 12), text without digits gives 0 and an overflow stops at the largest value.
// "3G" is 3 * 1024 * 1024 * 1024 = 3221225472, which no longer fits 32 bits, hence int64_t.
TEST(dtpLogOptions, ParseSizeIntAndLevel) {
    const struct {
        const char* text;
        int64_t size;
    } sizes[] = {{"10M", 10485760},   {"10m", 10485760},  {"10240K", 10485760}, {"10485760", 10485760},
                 {" 5 k", 5120},       {"3G", 3221225472}, {"12x", 12},          {"", 0},
                 {"abc", 0},           {"-1", -1},         {"99999999999999999999G", INT64_MAX}};
    for (const auto& c : sizes) EXPECT_EQ(dtpLog::parseSize(c.text), c.size) << c.text;

    EXPECT_EQ(dtpLog::parseInt(" 20"), 20);
    EXPECT_EQ(dtpLog::parseInt("x"), 0);
    EXPECT_EQ(dtpLog::parseInt("99999999999"), INT32_MAX);

    // Level names are matched by exact case, so "Warn" and "DEBUG" end at 0 like an empty text,
    // the same level as "error". No name gives 2: the list goes from "warning" at 1 to "info" at
    // 3.
    const struct {
        const char* text;
        int32_t level;
    } levels[] = {{"error", 0}, {"warning", 1}, {"warn", 1},       {"Warn", 0},         {"info", 3}, {"debug", 4},
                  {"finest", 5}, {"msgrecord", 6}, {"msgplayback", 7}, {"DEBUG", 0}, {"", 0}};
    for (const auto& c : levels) EXPECT_EQ(dtpLog::parseLevel(c.text), c.level) << c.text;
}

TEST(dtpLogOptions, TargetAndRuleElements) {
    dtpLogFileTarget target;
    target.name = "t";
    // Attributes still at their default are left out, so a bare target shows just its name.
    EXPECT_EQ(target.toXML(), "<dtpLogFile targetName=\"t\" />");
    target.file = "/x/a&b.log";
    target.history = 3;
    target.skipHeader = true;
    target.cycle = true;
    // A size is written in a larger unit only if it is a whole number of them and more than one:
    // 1048576 stays "1024K", 10485760 becomes "10M", and 1536 bytes stay as they are.
    const struct {
        uint64_t size;
        const char* written;
    } sizes[] = {{1024, "1024"}, {1048576, "1024K"}, {10485760, "10M"}, {3221225472ull, "3G"}, {1536, "1536"}};
    for (const auto& c : sizes) {
        target.maxSize = c.size;
        EXPECT_EQ(target.toXML(), std::string("<dtpLogFile cycle=\"1\" file=\"/x/a&amp;b.log\" history=\"3\" maxsize=\"") +
                                      c.written + "\" skipHeader=\"1\" targetName=\"t\" />");
    }
    // The extra parentheses keep the commas inside the braces from being taken as macro argument
    // separators.
    EXPECT_EQ((dtpLogRule{"generic/x.cpp", 4, "dtpLog"}.toXML()),
              "<dtpLogRule category=\"generic/x.cpp\" level=\"debug\" target=\"dtpLog\" />");
    // Level 2 has no name in the file; an empty target is still written.
    EXPECT_EQ((dtpLogRule{"c", 2, ""}.toXML()), "<dtpLogRule category=\"c\" target=\"\" />");
}

TEST(dtpLogOptions, BackupNames) {
    // The part between the last two dots gives way to the number, whether it is a digit or not:
    // "a.b.c.log" becomes "a.b.3.log". With just one dot the number goes in before the extension,
    // and without a dot it goes at the end. Dots in folder names do not count, as "/l.d/plain"
    // shows.
    const struct {
        const char* file;
        int32_t n;
        const char* backup;
    } cases[] = {{"/l/inVORN.0.log", 0, "/l/inVORN.0.log"}, {"/l/inVORN.0.log", 20, "/l/inVORN.20.log"},
                 {"/l/trace.log", 1, "/l/trace.1.log"},     {"/l/plain", 2, "/l/plain.2"},
                 {"/l.d/plain", 2, "/l.d/plain.2"},         {"/l/a.b.c.log", 3, "/l/a.b.3.log"}};
    for (const auto& c : cases) {
        dtpLogFileTarget target;
        target.file = c.file;
        EXPECT_EQ(target.backupName(c.n), c.backup) << c.file;
    }
}

TEST_F(dtpLogTest, RotationShiftsEveryBackupByOne) {
    std::filesystem::create_directories(logsFolder());
    dtpLogFileTarget target;
    target.file = logsFolder() + "t.log";
    target.history = 3;
    // Each file holds its own name, so the content tells where a file came from after the shift.
    for (const char* name : {"t.log", "t.1.log", "t.2.log", "t.3.log"}) writeFile(logsFolder() + name, name);
    // With false no new file is started. The old t.3.log drops out, because a history of 3 leaves
    // no place for a fourth backup.
    target.rotate(false);
    EXPECT_FALSE(std::filesystem::exists(logsFolder() + "t.log"));
    EXPECT_EQ(ReadFile(logsFolder() + "t.1.log"), "t.log");
    EXPECT_EQ(ReadFile(logsFolder() + "t.2.log"), "t.1.log");
    EXPECT_EQ(ReadFile(logsFolder() + "t.3.log"), "t.2.log");
    // The current file is missing at this point, yet the backups still move up, and true leaves an
    // empty file behind.
    target.rotate(true);
    EXPECT_EQ(ReadFile(logsFolder() + "t.log"), "");
    EXPECT_EQ(ReadFile(logsFolder() + "t.2.log"), "t.log");

    // Without history an over-size file is simply replaced.
    target.history = 0;
    // The 3 bytes of "old" are above this limit, so the next write has to roll over first.
    target.maxSize = 2;
    writeFile(target.file, "old");
    target.write(1, "c", "", "new");
    EXPECT_NE(ReadFile(target.file).find("WRN c new\n"), std::string::npos);
    EXPECT_EQ(ReadFile(target.file).find("old"), std::string::npos);
}

TEST_F(dtpLogTest, FirstRuleOfACategoryDecides) {
    writeOptions("\t<dtpLogRule category=\"twice\" level=\"error\" target=\"dtpLog\" />\n"
                 "\t<dtpLogRule category=\"twice\" level=\"debug\" target=\"dtpLog\" />\n"
                 "\t<dtpLogRule category=\"nowhere\" level=\"debug\" target=\"missing\" />\n");
    dtpLog& log = dtpLog::getInstance();
    log.configure();
    EXPECT_TRUE(log.isEnabled(0, "twice"));
    // The later "debug" rule would have let a warning through.
    EXPECT_FALSE(log.isEnabled(1, "twice"));
    EXPECT_FALSE(log.isEnabled(0, "nowhere"));  // a rule naming no target writes nowhere
}

TEST(dtpLogOptions, RuleCategoryIgnoresCaseAndSlashDirection) {
    // The rule mixes both kinds of slash on purpose. The cases one letter shorter and one letter
    // longer make sure that the whole category is compared and not just a beginning.
    const dtpLogRule rule{"Generic\\dbinterface/dtpSoapCall.cpp", 4, "dtpLog"};
    const struct {
        const char* category;
        bool matches;
    } cases[] = {
        {"generic/dbinterface/dtpSoapCall.cpp", true},
        {"GENERIC\\DBINTERFACE\\DTPSOAPCALL.CPP", true},
        {"generic/dbinterface/dtpSoapCall.cp", false},
        {"generic/dbinterface/dtpSoapCall.cppx", false},
        {"generic.dbinterface/dtpSoapCall.cpp", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(rule.matches(c.category), c.matches) << c.category;
}

TEST_F(dtpLogTest, ARuleWrittenWithBackslashesAndOtherCaseTakesEffect) {
    writeOptions("\t<dtpLogRule category=\"Tests\\Generic\\dtpLogOptions_test.CPP\" level=\"debug\" target=\"dtpLog\" />\n");
    dtpLog& log = dtpLog::getInstance();
    log.configure();
    // An exact comparison would treat this file's category as a new one, and it would get a
    // "warning" rule that keeps level 4 off.
    EXPECT_TRUE(log.isEnabled(4, dtpLog::categoryFromPath(__FILE__)));
    // No second rule was added for the category in its own spelling.
    EXPECT_EQ(ReadFile(optionsFile()).find("tests/generic/dtpLogOptions_test.cpp"), std::string::npos);
}

TEST_F(dtpLogTest, CategoryMetWithoutTargetsStaysSilentUntilReRead) {
    writeFile(optionsFile(), "<dtpLogOptions>\n</dtpLogOptions>\n");
    dtpLog& log = dtpLog::getInstance();
    log.configure();
    EXPECT_FALSE(log.isEnabled(0, "early"));
    EXPECT_EQ(ReadFile(optionsFile()), "<dtpLogOptions>\n</dtpLogOptions>\n");  // nothing to add a rule for

    writeOptions("");
    EXPECT_FALSE(log.isEnabled(0, "early"));  // cached until the file is read again
    // A changed file is recognised by its time stamp, and two writes in quick succession could
    // carry the same one.
    bumpModificationTime(optionsFile());
    // The test sets the process clock by hand; at 10000 ms the next reading is due.
    now = 10000;
    log.checkOptions();
    EXPECT_TRUE(log.isEnabled(0, "early"));
    // A query never writes the file; the next check (or write) does.
    EXPECT_EQ(ReadFile(optionsFile()).find("category=\"early\""), std::string::npos);
    // The clock has not moved since the last check, so adding the rule does not wait for another
    // interval.
    log.checkOptions();
    EXPECT_NE(ReadFile(optionsFile()).find("category=\"early\" level=\"warning\""), std::string::npos);
}

TEST_F(dtpLogTest, OptionsWithoutRootAddToTheRulesInForce) {
    writeOptions("\t<dtpLogRule category=\"kept\" level=\"debug\" target=\"dtpLog\" />\n");
    dtpLog& log = dtpLog::getInstance();
    log.configure();
    // With dtpLogOptions as root, the new text would replace the rules; under another root its
    // rules are added, so "kept" stays in force.
    writeFile(optionsFile(), "<wrapper><dtpLogRule category=\"added\" level=\"info\" target=\"dtpLog\" /></wrapper>");
    bumpModificationTime(optionsFile());
    now = 10000;
    log.checkOptions();
    EXPECT_TRUE(log.isEnabled(4, "kept"));
    EXPECT_TRUE(log.isEnabled(3, "added"));
}

TEST_F(dtpLogTest, ServerEditionPreparesThePackageFolder) {
    dtpVORNUtils::setSessionService(true);
    dtpLog::getInstance().configure();
    // The setting is shared by the whole process and has to be put back for the tests that follow.
    dtpVORNUtils::setSessionService(false);
    EXPECT_TRUE(std::filesystem::is_directory(dataFolder() + "tmp/package"));
}

TEST_F(dtpLogTest, InstanceNumberNamesTheFolders) {
    dtpVORNUtils::setInstanceNumber(2);
    EXPECT_EQ(dtpLog::getRoamingOptionsFilePath(), root + "/config/inVORNLogOptions.2.xml");
    dtpLog::getInstance().configure();
    dtpVORNUtils::setInstanceNumber(-1);
    // In the home folder the number is part of the folder name and the file name stays plain,
    // while the roaming file carries the number in its own name.
    EXPECT_TRUE(std::filesystem::exists(home + "/vorn-dtp/indesign-2/inVORNLogOptions.xml"));
    EXPECT_EQ(dtpLog::getRoamingOptionsFilePath(), root + "/config/inVORNLogOptions.xml");
}
