// Tests of the application settings record, its folders and file name sanitising.
#include "dtpVORNAppDataHolder.h"

#include "dtpLimits.h"
#include "dtpLogTestSupport.h"
#include "dtpProcessFolderChange.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"

#include "Observer.h"

#include <cmath>
#include <filesystem>
#include <fstream>

// Checks the settings record from the outside: its default text, the rules for reading stored
// text, and the helpers that turn names into file names and folders. Most record tests pass a
// record through toString and back through the reading constructor or fromString, then compare
// fields or text. The folder and log tests run on the dtpLogTest fixture, which supplies their
// data folder, home and root. The session flag and the instance number live outside the record, so
// the tests that change them also set them again before they end.
TEST(dtpVORNAppDataHolder, DefaultRecordText) {
    EXPECT_EQ(dtpVORNAppDataHolder().toString(),
              u"<VORNAPPDATA CTO=\"900\" FS=\"1\" HTC=\"Cyan\" MG=\"3\" MSR=\"5\" NL=\"Notes\" PFV=\"1\" PV=\"PT\" "
              u"PVSC=\"1\" SA=\"1\" SC=\"1\" SD=\"1\" SHTM=\"1\" SI=\"1\" ST=\"1\" STO=\"900\" TF=\"1\" TMM=\"1\" "
              u"UDAP=\"1\" />");
}

TEST(dtpVORNAppDataHolder, RoundTripKeepsEveryField) {
    dtpVORNAppDataHolder a;
    // The accented letter and the double quotes make the round trip depend on attribute values
    // being escaped on writing and restored on reading.
    a.PF = u"/data/\u00e9 \"q\"";
    a.TN = u"tn";
    // From here on, fields with a visible default get another value, such as 2 for an SD of 1. A
    // field skipped by the writer or the reader then cannot match by accident.
    a.SD = 2;
    a.SC = false;
    a.GP = true;
    a.FS = false;
    a.MG = 2.5;
    a.TP = u"/templates";
    a.CS = 12;
    a.AL = u"/assets";
    a.PFV = false;
    a.EDN = true;
    a.NL = u"Layer <1>";
    a.NC = u"nc";
    a.SAD = true;
    a.TKF = u"tkf";
    a.STFCP = true;
    a.UN = u"user";
    a.S = u"https://server";
    a.V = u"v";
    a.DC = u"dc";
    // PV is stored as a letter code, not a number: 5 is written as AL and has to map back to 5.
    a.PV = 5;
    a.PVSC = false;
    a.TF = false;
    a.ASVU = true;
    a.ASBDB = true;
    a.ARA = true;
    a.SA = 3;
    a.ST = false;
    a.SI = false;
    a.ISCS = true;
    a.ISFT = true;
    a.ISSD = true;
    a.SHTM = false;
    a.HTC = u"Magenta";
    a.TMM = 4;
    a.UDAP = false;
    a.MDCC = 6;
    a.SIDAN = true;
    a.STO = 30;
    a.MSR = 2;
    a.CTO = 60;
    const dtpVORNAppDataHolder b(a.toString());
    EXPECT_TRUE(b == a) << dtpVORNStringUtils::toUTF8(b.toString());
    // Backs up operator==: a field that the comparison ignored but the reader lost would still
    // change this second text.
    EXPECT_EQ(b.toString(), a.toString());
    dtpVORNAppDataHolder c;
    c = b;
    EXPECT_TRUE(c == a);
    c.MG = std::nan("");
    EXPECT_FALSE(c == c);  // a NaN equals nothing
}

// TMM, STO, MSR and CTO keep a non-zero default when their attribute is absent. A zero must
// therefore be written out; if it were left out as an empty value, an MSR of 0 would come back as
// 5.
TEST(dtpVORNAppDataHolder, AZeroOfANumberWithADefaultReadsBackAsZero) {
    // No retries, or a time-out of 0, stay what was stored after the workspace is saved again.
    for (int32_t dtpVORNAppDataHolder::*field :
         {&dtpVORNAppDataHolder::TMM, &dtpVORNAppDataHolder::STO, &dtpVORNAppDataHolder::MSR,
          &dtpVORNAppDataHolder::CTO, &dtpVORNAppDataHolder::CS, &dtpVORNAppDataHolder::MDCC}) {
        dtpVORNAppDataHolder zero;
        zero.*field = 0;
        const std::u16string text = zero.toString();
        EXPECT_EQ(dtpVORNAppDataHolder(text).*field, 0) << dtpVORNStringUtils::toUTF8(text);
        EXPECT_EQ(dtpVORNAppDataHolder(text).toString(), text);
    }
}

TEST(dtpVORNAppDataHolder, ReadingRules) {
    // Absent attributes read as 0, false or empty, except the ones read only when present.
    dtpVORNAppDataHolder sparse(u"<VORNAPPDATA />");
    EXPECT_FALSE(sparse.SC);
    EXPECT_EQ(sparse.MG, 0.0);
    EXPECT_EQ(sparse.NL, u"");
    // The getter supplies the name for an empty NL, while the field itself stays empty.
    EXPECT_EQ(sparse.getNoteLayerName(), u"Notes");
    EXPECT_EQ(sparse.SA, 0);
    EXPECT_TRUE(sparse.ST);
    EXPECT_TRUE(sparse.SI);
    EXPECT_EQ(sparse.TMM, 1);
    // Without UDAP the value depends on AL: true here, where no local asset folder is given, and
    // false for the next record, which has one.
    EXPECT_TRUE(sparse.UDAP);
    EXPECT_EQ(sparse.STO, 900);
    EXPECT_EQ(sparse.MSR, 5);
    EXPECT_EQ(sparse.CTO, 900);
    // SD is not among the attributes read only when present: its default is 1, yet a missing
    // attribute gives 0.
    EXPECT_EQ(sparse.SD, 0);

    const dtpVORNAppDataHolder flags(u"<VORNAPPDATA ST=\"0\" SI=\"0\" AL=\"/a\" MSR=\"0\" PV=\"XY\" />");
    EXPECT_FALSE(flags.ST);
    EXPECT_FALSE(flags.SI);
    EXPECT_FALSE(flags.UDAP);  // no UDAP, but a local asset folder
    EXPECT_EQ(flags.MSR, 0);
    // XY is not a known code and falls back to 2. The record then writes PT, so an unknown code is
    // replaced at the next save.
    EXPECT_EQ(flags.PV, 2);
    const std::u16string text = flags.toString();
    // A missing ST leaves the default of true, so false has to be written as 0 or the flag would
    // turn itself on again at the next read.
    EXPECT_NE(text.find(u"ST=\"0\""), std::u16string::npos);
    EXPECT_NE(text.find(u"PV=\"PT\""), std::u16string::npos);

    dtpVORNAppDataHolder kept;
    kept.ST = false;
    // fromString works on the record as it stands: the absent ST keeps the false set above, not
    // the constructor's true.
    kept.fromString(u"<VORNAPPDATA SA=\"2\" />");
    EXPECT_FALSE(kept.ST);
    EXPECT_EQ(kept.SA, 2);

    const struct {
        const char16_t* code;
        int32_t value;
    } codes[] = {{u"PO", 0}, {u"AO", 1}, {u"PT", 2}, {u"AT", 3}, {u"PL", 4}, {u"AL", 5}, {u"", 2}};
    for (const auto& c : codes) {
        dtpVORNAppDataHolder record(u"<VORNAPPDATA PV=\"" + std::u16string(c.code) + u"\" />");
        EXPECT_EQ(record.PV, c.value);
    }
    dtpVORNAppDataHolder outOfRange;
    // 9 has no code, since the codes cover 0 to 5, and is written as PT. Such a record holds 9 in
    // memory but reads back as 2.
    outOfRange.PV = 9;
    EXPECT_NE(outOfRange.toString().find(u"PV=\"PT\""), std::u16string::npos);
}

// A false result covers two cases that the caller cannot tell apart: a known attribute left out
// because it is empty, and a name the record does not have.
TEST(dtpVORNAppDataHolder, AttributeValues) {
    dtpVORNAppDataHolder record;
    std::u16string value;
    EXPECT_TRUE(record.getAttributeValue(u"HTC", value));
    EXPECT_EQ(value, u"Cyan");
    EXPECT_FALSE(record.getAttributeValue(u"PF", value));  // empty: left out
    EXPECT_FALSE(record.getAttributeValue(u"XYZ", value));
}

// While the session flag is on, an SD of 0 is dropped and the earlier value stays, so 2 remains 2.
// A 1 is accepted, and 0 works again once the flag is off.
TEST_F(dtpLogTest, ServerEditionRefusesLocalPresentationSource) {
    dtpVORNUtils::setSessionService(true);
    dtpVORNAppDataHolder record;
    record.SD = 2;
    record.fromString(u"<VORNAPPDATA SD=\"0\" />");
    EXPECT_EQ(record.SD, 2);
    record.fromString(u"<VORNAPPDATA SD=\"1\" />");
    EXPECT_EQ(record.SD, 1);
    dtpVORNUtils::setSessionService(false);
    record.fromString(u"<VORNAPPDATA SD=\"0\" />");
    EXPECT_EQ(record.SD, 0);

    writeOptions("\t<dtpLogRule category=\"generic/dtpVORNAppDataHolder.cpp\" level=\"info\" target=\"dtpLog\" />\n");
    // No read is refused after this point, so the message found below must stem from the first
    // fromString, made before this rule was in place.
    dtpLog::getInstance().configure();
    const std::string log = ReadFile(mainLog());
    EXPECT_NE(log.find("INF generic/dtpVORNAppDataHolder.cpp"), std::string::npos) << log;
    // The run of blanks inside the message is compared too, so changing the spacing where it is
    // written makes this search fail.
    EXPECT_NE(log.find(":dtpVORNAppDataHolder::fromXML) InDesign Server preference SD=\"0\" (Presentation Source = "
                       "USE_LOCAL) ignored.                    Valid values when running under InDesign Server are "
                       "\"1\" (USE_SERVER_DEFAULT) or \"2\" (USE_SERVER_RULES)\n"),
              std::string::npos);
}

// Each forbidden character becomes one underscore, so the length does not change: the six
// characters of ../../ give six underscores. Dots are replaced as well, which means an extension
// has to be added after this call.
TEST(dtpVORNAppDataHolder, FileNameSanitising) {
    const struct {
        const char16_t* name;
        const char16_t* valid;
    } cases[] = {{u"a.b/x:y", u"a_b_x_y"},
                 {u"plain name-1", u"plain name-1"},
                 {u"\\/:*?\"<>|.;,^", u"_____________"},
                 {u"caf\u00e9 \u65e5\u672c", u"caf\u00e9 \u65e5\u672c"},
                 {u"../../etc/passwd", u"______etc_passwd"},
                 {u"", u""}};
    for (const auto& c : cases) EXPECT_EQ(dtpVORNAppDataHolder::makeValidFileName(c.name), c.valid);
}

// Server titles made document file names: nothing of a path, no control character, at most the
// limit's bytes of UTF-8 cut at a whole character, and the document extension.
TEST(dtpVORNAppDataHolder, DocumentFileNamesFromServerTitles) {
    const std::u16string longTitle(300, u'a'), longWide(100, u'\u00e9');
    const std::u16string bytes200(dtpLimits::kMaxDocumentTitleBytes, u'a');
    // Line breaks outside ASCII, U+0085 and U+2028, are replaced like tabs. A lone surrogate has
    // no valid UTF-8 form and becomes an underscore, while the complete pair behind U+1F527 stays.
    const struct {
        std::u16string title;
        std::u16string name;
    } cases[] = {
        {u"1-Hammers, chisels/files: workshop", u"1-Hammers_ chisels_files_ workshop.indd"},
        {u"../../etc/passwd", u"______etc_passwd.indd"},
        {u"..", u"__.indd"},
        {u"tab\there\nnew\u0085line\u2028", u"tab_here_new_line_.indd"},
        {u"", u"Untitled.indd"},
        {u"caf\u00e9 \U0001F527", u"caf\u00e9 \U0001F527.indd"},
        {u"half \xd800 pair", u"half _ pair.indd"},
        {longTitle, bytes200 + u".indd"},
        // 2 bytes each: 100 characters are 200 bytes and all stay.
        {longWide, longWide + u".indd"},
        // A four-byte character that would pass the limit goes whole.
        {std::u16string(198, u'a') + u"\U0001F527", std::u16string(198, u'a') + u".indd"},
    };
    for (const auto& c : cases) {
        const std::u16string name = dtpVORNAppDataHolder::makeDocumentFileName(c.title);
        EXPECT_EQ(name, c.name) << dtpVORNStringUtils::toUTF8(c.title);
        // The 5 bytes are those of .indd, which is added after the cut and does not count towards
        // the title's limit: 200 bytes of title give a name of 205.
        EXPECT_LE(dtpVORNStringUtils::toUTF8(name).size(), dtpLimits::kMaxDocumentTitleBytes + 5);
    }
    EXPECT_EQ(dtpVORNAppDataHolder::makeDocumentFileName(u"x", u".vdoc"), u"x.vdoc");
}

// One slash separates the parts whether or not the folder already ends in one. An empty second
// part still gets it, which turns /a into /a/.
TEST(dtpVORNAppDataHolder, PathComponents) {
    EXPECT_EQ(dtpVORNAppDataHolder::appendPathComponent(u"/a", u"b"), u"/a/b");
    EXPECT_EQ(dtpVORNAppDataHolder::appendPathComponent(u"/a/", u"b"), u"/a/b");
    EXPECT_EQ(dtpVORNAppDataHolder::appendPathComponent(u"/a", u""), u"/a/");
    EXPECT_EQ(dtpVORNAppDataHolder::appendPathComponent(u"", u"b"), u"/b");
}

TEST_F(dtpLogTest, WorkingFoldersLieBelowTheDataFolder) {
    const dtpVORNAppDataHolder defaults;
    const std::u16string data = dtpVORNStringUtils::fromUTF8(dataFolder());
    EXPECT_EQ(defaults.getDataFolder(), data);
    // Asking for the path also creates the folder and its parents, which the next check relies on.
    // The closing slash lets a file name be appended directly.
    EXPECT_EQ(defaults.getWorkingFolder(dtpVORNAppDataHolder::kPackageFolder), data + u"tmp/package/");
    EXPECT_TRUE(std::filesystem::is_directory(dataFolder() + "tmp/package"));
    EXPECT_EQ(defaults.getWorkingFile(dtpVORNAppDataHolder::kLogsFolder, u"x.log"), data + u"logs/x.log");
    EXPECT_TRUE(dtpVORNAppDataHolder::fileExists(data + u"logs"));
    EXPECT_FALSE(dtpVORNAppDataHolder::fileExists(data + u"nothing"));

    dtpVORNUtils::setInstanceNumber(3);
    // The instance number is looked up at each call: the same constant record answers with another
    // folder as soon as the number changes. Instance 0 shares the plain folder.
    EXPECT_EQ(defaults.getDataFolder(), dtpVORNStringUtils::fromUTF8(home + "/vorn-dtp/indesign-3/"));
    dtpVORNUtils::setInstanceNumber(0);
    EXPECT_EQ(defaults.getDataFolder(), data);
    dtpVORNUtils::setInstanceNumber(-1);

    // A chosen folder is used as it is, and every cached path follows it.
    dtpVORNAppDataHolder chosen;
    chosen.PF = dtpVORNStringUtils::fromUTF8(root + "/data");
    // A chosen folder comes back without a closing slash, unlike the default one, so code joining
    // names to it has to add the slash when it is missing.
    EXPECT_EQ(chosen.getDataFolder(), chosen.PF);
    EXPECT_EQ(chosen.getWorkingFolder(dtpVORNAppDataHolder::kLogsFolder), chosen.PF + u"/logs/");
    EXPECT_TRUE(std::filesystem::is_directory(root + "/data/logs"));
    // Resolving the folders of one record must not disturb another: defaults still answers with
    // its own path.
    EXPECT_EQ(defaults.getWorkingFolder(dtpVORNAppDataHolder::kScriptsFolder), data + u"scripts/");
}

TEST_F(dtpLogTest, ADataFolderMayBeMissingEmptyOrMadeByThePlugIns) {
    namespace fs = std::filesystem;
    auto text = [](const std::string& path) { return dtpVORNStringUtils::fromUTF8(path); };
    fs::create_directories(root + "/empty");
    // This folder contains a tmp like the plug-ins' own, so a matching name must not pass for
    // proof that they made it.
    fs::create_directories(root + "/theirs/tmp");
    std::ofstream(root + "/theirs/tmp/mine") << "mine";
    std::ofstream(root + "/file") << "a file";
    dtpVORNAppDataHolder made;
    made.PF = text(root + "/made");
    made.getWorkingFolder(dtpVORNAppDataHolder::kPackageFolder);
    // With content inside, /made cannot pass below as an empty folder and has to be recognised by
    // its marker.
    std::ofstream(root + "/made/tmp/package/work") << "the plug-ins'";
    // Every folder made on the way carries the marker; a folder that was there does not get one.
    for (const char* folder : {"/made", "/made/tmp", "/made/tmp/package"})
        EXPECT_TRUE(dtpVORNAppDataHolder::isMadeFolder(text(root + folder))) << folder;
    EXPECT_FALSE(dtpVORNAppDataHolder::isMadeFolder(text(root + "/theirs/tmp")));
    const struct {
        std::string folder;
        bool usable;
    } cases[] = {
        {root + "/missing", true}, {root + "/empty", true},  {root + "/made", true},
        {root + "/theirs", false}, {root + "/file", false}, {"/dev/null", false},
    };
    for (const auto& c : cases) EXPECT_EQ(dtpVORNAppDataHolder::isUsableDataFolder(text(c.folder)), c.usable) << c.folder;
}

TEST_F(dtpLogTest, StoringAnotherDataFolderNotifiesTheFolderObservers) {
    struct Counter : Observer {
        Counter() { attach(&dtpProcessFolderChange::instance()); }
        // The comparison adds 1 or 0, so an update from any other subject would not be counted.
        void update(Subject* subject) override { calls += subject == &dtpProcessFolderChange::instance(); }
        int calls = 0;
    } counter;
    // Starting from the stored settings keeps PF unchanged, so the first store differs in UN alone
    // and must stay silent.
    dtpVORNAppDataHolder settings = dtpVORNUtils::getVORNAppDataHolder();
    settings.UN = u"someone";
    dtpVORNUtils::setVORNAppDataHolder(settings);
    EXPECT_EQ(counter.calls, 0);
    EXPECT_EQ(dtpVORNUtils::getVORNAppDataHolder().UN, u"someone");
    // The data folder ends in a slash, so the added dot gives a different text for the same
    // directory. Observers are told of a change of place, not of spelling.
    settings.PF = dtpVORNStringUtils::fromUTF8(dataFolder() + ".");  // the same place
    dtpVORNUtils::setVORNAppDataHolder(settings);
    EXPECT_EQ(counter.calls, 0);
    settings.PF = dtpVORNStringUtils::fromUTF8(root + "/elsewhere");
    dtpVORNUtils::setVORNAppDataHolder(settings);
    EXPECT_EQ(counter.calls, 1);
}
