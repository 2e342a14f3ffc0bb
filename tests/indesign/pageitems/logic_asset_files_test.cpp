// Asset files and downloaded documents on the local disk: names, folders, rewriting only when
// outdated, confinement of server-made names to their folders, and paragraph styles by name.
#include "LogicTestSupport.h"

#include "IDocument.h"
#include "TextStyles.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNAssetUtils.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "inVORNCompatUtils.h"

#include <csignal>
#include <fstream>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

// Runs the asset utilities against real folders below a test home and checks the returned path
// together with what is on disk. Tests build an asset in memory, pass it to a writing function and
// compare the path, the bytes and the set of files left behind. A refused or failed write returns
// an empty path and must leave no file. The fixture restores the shared settings, which hold the
// asset and template folders. The last test looks up paragraph styles by name instead.
fs::path pathOf(const std::u16string& text) { return fs::path(dtpVORNStringUtils::toUTF8(text)); }

// Reads in binary so that the bytes come back unchanged. A missing file gives an empty string,
// just like an empty file, so existence needs its own check.
std::string contentOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The relative path stays unset, which makes the content be written to the working folder; a test
// that wants delivery by location sets it afterwards.
dtpAssetDetail asset(const std::u16string& name, const std::u16string& objectID, const std::string& bytes = "IMAGE") {
    dtpAssetDetail result;
    result.name = name;
    result.assetRef.objectID = objectID;
    result.content.assign(bytes.begin(), bytes.end());
    result.editDate = {30, 15, 10, 3, 4, 2024, 0, 0, 0};  // 3 April 2024 10:15:30
    return result;
}

// Every regular file below the folder, as paths relative to it.
std::set<std::string> filesBelow(const fs::path& folder) {
    std::set<std::string> files;
    // With an error code, a folder that does not exist gives the end iterator and so an empty set,
    // where the plain constructor would throw.
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::recursive_directory_iterator(); ++it)
        // The marker of a folder the plug-ins made is no file of theirs.
        if (it->is_regular_file() && it->path().filename() != ".vorn-made")
            files.insert(fs::relative(it->path(), folder).string());
    return files;
}

// The context and workspace identifiers C1 and W1 reappear as folder names in the expected paths.
class AssetFiles : public LogicHost {
protected:
    AssetFiles() : previous(dtpVORNUtils::getVORNAppDataHolder()) {}
    ~AssetFiles() override { dtpVORNUtils::setVORNAppDataHolder(previous); }
    // Starts from the saved settings, so a second call replaces both folders; an empty path leaves
    // that folder unset.
    void setFolders(const fs::path& assetRoot, const fs::path& templates) {
        dtpVORNAppDataHolder settings = previous;
        settings.AL = u16(assetRoot);
        // The configured folder, whatever asset folder a server announced to an earlier test.
        settings.UDAP = false;
        settings.TP = u16(templates);
        dtpVORNUtils::setVORNAppDataHolder(settings);
    }
    fs::path tmp() const { return dataFolder() / "tmp"; }
    const dtpVORNAppDataHolder previous;
    const dtpContextID context{u"C1"};
    const dtpWorkspaceID workspace{u"W1"};
};

TEST_F(AssetFiles, DownloadedAssetsAreNamedByTheirObjectInTheirContextFolder) {
    // The object identifier goes in brackets before the last dot only, as archive.tar[X].gz shows.
    // A name without an extension gets none, and an empty identifier adds no brackets.
    struct Case {
        std::u16string name, objectID;
        bool lowResolution;
        const char* expected;  // below the working folder "tmp"
    } cases[] = {
        {u"photo.tif", u"A123", false, "C1/W1/photo[A123].tif"},
        {u"photo.tif", u"A123", true, "LowRes/C1/W1/photo[A123].tif"},
        {u"archive.tar.gz", u"X", false, "C1/W1/archive.tar[X].gz"},
        {u"photo", u"A123", false, "C1/W1/photo"},
        {u"plain.tif", u"", false, "C1/W1/plain.tif"},
    };
    for (const Case& c : cases) {
        const std::u16string path =
            dtpVORNAssetUtils::getAssetDetailIncID(context, workspace, asset(c.name, c.objectID), c.lowResolution);
        EXPECT_EQ(path, u16(tmp() / c.expected));
        EXPECT_EQ(contentOf(pathOf(path)), "IMAGE") << c.expected;
    }
}

TEST_F(AssetFiles, AnAssetIsRewrittenOnlyWhenItsDateOrSizeChanged) {
    dtpAssetDetail photo = asset(u"photo.tif", u"A1");
    const fs::path file = pathOf(dtpVORNAssetUtils::getAssetDetailIncID(context, workspace, photo, false));
    // The time the utility gave the file is kept, because the next step overwrites the file and
    // would otherwise change it.
    const auto written = fs::last_write_time(file);
    // Same size and time: taken as up to date, so a stand-in content of that size survives.
    { std::ofstream(file, std::ios::binary) << "OTHER"; }
    // "OTHER" has five bytes like "IMAGE"; with the time put back too, neither size nor date tells
    // the file from the delivered one.
    fs::last_write_time(file, written);
    dtpVORNAssetUtils::getAssetDetailIncID(context, workspace, photo, false);
    EXPECT_EQ(contentOf(file), "OTHER");

    // One second more in the edit date is enough for a rewrite, although the size is still the
    // same.
    photo.editDate[0] = 31;
    dtpVORNAssetUtils::getAssetDetailIncID(context, workspace, photo, false);
    EXPECT_EQ(contentOf(file), "IMAGE");
    EXPECT_NE(fs::last_write_time(file), written);

    // Now the date stays and the size grows from five to six bytes, which alone must cause a
    // rewrite.
    photo.content.push_back('!');
    dtpVORNAssetUtils::getAssetDetailIncID(context, workspace, photo, false);
    EXPECT_EQ(contentOf(file), "IMAGE!");
}

TEST_F(AssetFiles, AnAssetDeliveredByLocationPointsIntoTheAssetRootAndIsNeverWritten) {
    setFolders(home / "assets", {});
    dtpAssetDetail located = asset(u"photo.tif", u"A1");
    // Both kinds of slash count as separators and become folders. The file name stays as
    // delivered, without the identifier in brackets, since the path refers to a file that already
    // has its name.
    located.relativePath = u"catalogue\\2024/spring";
    EXPECT_EQ(dtpVORNAssetUtils::getAssetDetailIncID(context, workspace, located, false),
              u16(home / "assets/catalogue/2024/spring/photo.tif"));
    EXPECT_FALSE(fs::exists(home / "assets"));
    EXPECT_TRUE(filesBelow(tmp()).empty());
}

TEST_F(AssetFiles, ServerNamesThatLeaveTheirFolderAreRefusedAndWriteNothing) {
    setFolders(home / "assets", home / "templates");
    // The bad part sits in a different field from row to row, because the name, the object
    // identifier, the relative path and the context all go into the path. Each must be refused by
    // itself.
    struct Case {
        const char* what;
        std::u16string name, objectID, relativePath, contextID;
    } cases[] = {
        {"parent name", u"../../x", u"", u"", u"C1"},
        {"absolute name", u"/tmp/x", u"", u"", u"C1"},
        {"dot-dot name", u"..", u"", u"", u"C1"},
        {"empty name", u"", u"", u"", u"C1"},
        {"separator in object id", u"x.tif", u"../../y", u"", u"C1"},
        {"parent context", u"x.tif", u"", u"", u".."},
        {"nested context", u"x.tif", u"", u"", u"a/../../b"},
        {"parent relative path", u"x.tif", u"", u"..\\..", u"C1"},
        {"absolute relative path", u"x.tif", u"", u"/etc", u"C1"},
        {"empty relative component", u"x.tif", u"", u"a\\\\b", u"C1"},
        {"name with separator beside a relative path", u"../x.tif", u"", u"a", u"C1"},
    };
    for (const Case& c : cases) {
        dtpAssetDetail bad = asset(c.name, c.objectID);
        bad.relativePath = c.relativePath;
        EXPECT_EQ(dtpVORNAssetUtils::getAssetDetailIncID(dtpContextID(c.contextID), workspace, bad, false), u"")
            << c.what;
    }
    // The other writing functions build their paths separately, so each is tried with the same
    // name; the second call has a good name but a bad identifier.
    const dtpAssetDetail escaping = asset(u"../../x", u"");
    EXPECT_EQ(dtpVORNAssetUtils::writeTempFileWithID(escaping, u"1"), u"");
    EXPECT_EQ(dtpVORNAssetUtils::writeTempFileWithID(asset(u"a.indd", u""), u"../1"), u"");
    EXPECT_EQ(dtpVORNAssetUtils::writeUniqueTempFile(escaping, u""), u"");
    EXPECT_EQ(dtpVORNAssetUtils::writeDocumentFile(escaping), u"");
    EXPECT_EQ(dtpVORNAssetUtils::writeTemplateFile(escaping), u"");
    EXPECT_EQ(filesBelow(tmp()), std::set<std::string>{});
    // The listing above covers only the working folder, so places outside it where such names
    // could end up are looked at directly.
    for (const fs::path& escaped : {home / "x", dataFolder() / "x", tmp() / "y", home / "x.tif"})
        EXPECT_FALSE(fs::exists(escaped)) << escaped;
}

TEST_F(AssetFiles, ALinkOutOfTheWorkingFolderIsNotFollowed) {
    const fs::path outside = home / "outside";
    fs::create_directories(outside);
    fs::create_directories(tmp());
    // The context folder is replaced by a link before the call. Simply joining the names would
    // write through it to outside/W1, so the outside folder must stay empty, without even a new
    // subfolder.
    fs::create_directory_symlink(outside, tmp() / "C1");
    EXPECT_EQ(dtpVORNAssetUtils::getAssetDetailIncID(context, workspace, asset(u"photo.tif", u"A1"), false), u"");
    EXPECT_TRUE(fs::is_empty(outside));
}

TEST_F(AssetFiles, DocumentsAreNamedByIdentifierOrUniqueTag) {
    EXPECT_EQ(dtpVORNAssetUtils::writeTempFileWithID(asset(u"page.indd", u""), u"42"), u16(tmp() / "page[42].indd"));
    // Without an extension the name is dropped and the identifier alone names the document, which
    // then gets .indd.
    EXPECT_EQ(dtpVORNAssetUtils::writeTempFileWithID(asset(u"page", u""), u"42"), u16(tmp() / "[42].indd"));

    // The slash in the tag becomes an underscore, so it cannot open a folder level. The prefix
    // "[a_b]-" is six characters long, and the counter follows it.
    const std::u16string first = dtpVORNAssetUtils::makeUniqueTag(u"a/b");
    const std::u16string unique = dtpVORNAssetUtils::writeUniqueTempFile(asset(u"page.indd", u""), u"a/b");
    ASSERT_EQ(first.substr(0, 6), u"[a_b]-");
    uint64_t counter = 0;
    ASSERT_TRUE(dtpVORNStringUtils::readNumber(first.substr(6), counter));  // below 10 while this suite runs
    // Making the first tag used up one count, so the file gets the next. The counter is in base
    // 62, which looks like decimal only up to 9.
    EXPECT_EQ(unique, u16(tmp() / ("page[a_b]-" + std::to_string(counter + 1) + ".indd")));
    EXPECT_EQ(contentOf(pathOf(unique)), "IMAGE");

    // With no template folder configured there is nowhere to write, and the result is empty.
    EXPECT_EQ(dtpVORNAssetUtils::writeTemplateFile(asset(u"t.indd", u"")), u"");  // no template folder set
    setFolders({}, home / "templates");
    fs::create_directories(home / "templates");
    EXPECT_EQ(dtpVORNAssetUtils::writeTemplateFile(asset(u"t.indd", u"")), u16(home / "templates/t.indd"));
}

TEST_F(AssetFiles, UniqueTagCountersAreWrittenInBase62) {
    // Digits run 0 to 9, then A to Z, then a to z. The values sit on the borders: 61 * 62 + 61 =
    // 3843 is the last with two digits, and 62 * 62 = 3844 needs a third.
    const std::pair<uint64_t, const char16_t*> cases[] = {
        {0, u"0"}, {9, u"9"}, {10, u"A"}, {35, u"Z"}, {36, u"a"}, {61, u"z"}, {62, u"10"}, {3843, u"zz"}, {3844, u"100"},
    };
    for (const auto& [value, digits] : cases) EXPECT_EQ(dtpVORNAssetUtils::toBase62(value), digits) << value;
}

TEST_F(AssetFiles, AShortWriteLeavesNoFileAndNoPath) {
    fs::create_directories(tmp());
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the file size limit raises this signal, whose default action ends the process;
    // when it is ignored, the write fails with an error that the utility can handle.
    auto* previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    // Only the soft limit is lowered, because a process may raise that again up to the hard limit.
    // Four bytes let the ten-byte content be written in part.
    small.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::u16string path = dtpVORNAssetUtils::writeTempFileWithID(asset(u"big.indd", u"", "0123456789"), u"1");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    // Checked only after the limit is restored, since it holds for the whole process and would
    // also cut off test output going to a file.
    EXPECT_EQ(path, u"");
    EXPECT_FALSE(fs::exists(tmp() / "big[1].indd"));
    // Missing parent folders are not created by this function; it reports failure.
    EXPECT_FALSE(dtpVORNAssetUtils::writeBytesToFile(u16(home / "missing/folder/file"), {1, 2}));
}

TEST_F(AssetFiles, ADocumentFileIsFoundAndKnownOpen) {
    // Starts as true so that the false below proves the function sets it even when no file is
    // found.
    bool open = true;
    EXPECT_FALSE(dtpVORNAssetUtils::documentFileExists(u"page.indd", &open));
    EXPECT_FALSE(open);
    const std::u16string path = dtpVORNAssetUtils::writeDocumentFile(asset(u"page.indd", u""));
    EXPECT_EQ(path, u16(home / "Documents/page.indd"));
    EXPECT_TRUE(dtpVORNAssetUtils::documentFileExists(u"page.indd", &open));
    EXPECT_FALSE(open);
    IDataBase* db = DocumentModel::NewDocument();
    // Saving the document under that path ties it to the file, which turns the open flag from
    // false to true while the file was there before.
    ASSERT_TRUE(DocumentModel::SaveAs(db, dtpVORNStringUtils::toUTF8(path)));
    EXPECT_TRUE(dtpVORNAssetUtils::documentFileExists(u"page.indd", &open));
    EXPECT_TRUE(open);
}

TEST_F(AssetFiles, ParagraphStylesAreFoundByNameOrGroupPath) {
    IDataBase* db = DocumentModel::NewDocument();
    const UID body = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Body", kInvalidUID, {});
    const UID groupBody = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Group\uE00BBody", kInvalidUID, {});
    const UID groupHead = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Group\uE00BHead", kInvalidUID, {});
    InterfacePtr<IDocument> document(db, db->GetRootUID(), IID_IDOCUMENT);
    // A colon works as well as the stored separator U+E00B. "Body" finds the top-level style
    // although a group has one too, while "Head" exists only in a group and is found by its bare
    // name. An unknown or empty name gives no style.
    const std::pair<std::u16string, UID> cases[] = {
        {u"Body", body},         {u"Group:Body", groupBody}, {u"Group\uE00BHead", groupHead},
        {u"Head", groupHead},    {u"Group:Nothing", kInvalidUID}, {u"", kInvalidUID},
    };
    for (const auto& [name, uid] : cases)
        EXPECT_EQ(inVORNCompatUtils::getParaStyleUID(document.get(), name), uid) << dtpVORNStringUtils::toUTF8(name);
    EXPECT_EQ(inVORNCompatUtils::getDefaultParaStyleUID(document.get()),
              TextStyles::FindStyle(db, IStyleInfo::kParagraph, TextStyles::kDefaultParagraphStyleName));
}

}  // namespace
