// The package archive as other zip readers see it: Python's zipfile and `unzip -t`.
#include "zipUtils.h"

#include "FileContent.h"
#include "ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test a temporary folder of its own with the package one level below it. Files meant
// to lie outside the package can then sit beside it and still be removed at the end.
class ZipPackage : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // chose.
        char pattern[] = "/tmp/vorn-zip-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = fs::path(pattern) / "package";
        fs::create_directories(folder);
    }
    void TearDown() override {
        // Removes the parent, and with it whatever a test put beside the package. The error code
        // keeps a failed removal from throwing.
        std::error_code ec;
        fs::remove_all(folder.parent_path(), ec);
    }

    // Creates missing folders first and replaces an existing file, so the package can be written
    // again within one test.
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    // The standard package: two documents, a subfolder with a deeper one, files that stay out.
    void writePackage() {
        write("A.indd", "document A");
        write("B.indd", std::string(40000, 'b'));  // more than one copy buffer
        write("Links/pic.png", "png bytes");
        write("Links/old/pic2.png", "deeper");
        write("notes.txt", "not packed");
        write("Menu.INDD", "upper-case extension");
    }

    // One line per entry: name, date_time, compress_type, content; then the comment.
    static std::string readWithPython(const std::string& archive) {
        // The script stands between single quotes on the command line, so it must not contain any
        // itself.
        const std::string script =
            "import sys, zipfile\n"
            "z = zipfile.ZipFile(sys.argv[1])\n"
            "for i in z.infolist():\n"
            "    print(i.filename, i.date_time, i.compress_type, z.read(i).decode())\n"
            "print(z.comment)\n";
        // The archive path goes to the shell unquoted, which holds as long as the tests use names
        // without blanks or shell characters.
        const ProgramOutcome outcome = RunProgram("python3 -c '" + script + "' " + archive);
        EXPECT_EQ(outcome.status, 0) << outcome.output;
        return outcome.output;
    }

    // Runs the work as an unprivileged user when the test runs as root, so that file modes hold.
    static bool asOtherUser(const std::function<bool()>& work) {
        // Root may read a file whatever its mode, so a file without permissions would not stop the
        // packing. An ordinary user needs no child process.
        if (geteuid() != 0) return work();
        const pid_t child = fork();
        if (child == 0) {
            // The group has to change first: after setuid the child no longer has the right to
            // change it.
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
            // _exit ends the child without running the test program's exit handlers. The answer
            // travels as the exit code: 0 for true, 1 for false, 2 when the user could not be
            // changed.
            _exit(work() ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    fs::path folder;
};

TEST_F(ZipPackage, ReadersSeeTheDocumentsAndSubfolderFilesInEveryTimeZone) {
    for (const char* zone : {"UTC", "America/New_York"}) {
        SCOPED_TRACE(zone);
        // The expected entry times are identical in both zones, so the stamp must not shift with
        // local time. tzset makes the C library take up the changed variable.
        setenv("TZ", zone, 1);
        tzset();
        // Needed in each round, since removePacked deleted A.indd at the end of the one before.
        writePackage();
        zipUtils::Packed packed;
        ASSERT_TRUE(zipUtils::zipFolder(folder, packed));
        const std::string& archive = packed.archive;
        // The archive takes the name of the first document with ".zip" added, so A.indd gives
        // A.indd.zip.
        EXPECT_EQ(archive, (folder / "A.indd.zip").string());
        EXPECT_EQ(packed.firstDocument, (folder / "A.indd").string());
        // Method 8 is deflate. Missing from the list are notes.txt, Menu.INDD with its upper-case
        // extension, and Links/old/pic2.png, which lies one folder too deep.
        EXPECT_EQ(readWithPython(archive),
                  "A.indd (2050, 1, 1, 0, 0, 0) 8 document A\n"
                  "B.indd (2050, 1, 1, 0, 0, 0) 8 " + std::string(40000, 'b') + "\n"
                  "Links/pic.png (2050, 1, 1, 0, 0, 0) 8 png bytes\n"
                  "b'THIS IS A GLOBAL COMMENT'\n");
        const ProgramOutcome test = RunProgram("unzip -t " + archive);
        EXPECT_EQ(test.status, 0) << test.output;
        EXPECT_EQ(test.output.find("warning"), std::string::npos) << test.output;
        EXPECT_TRUE(fs::exists(folder / "A.indd")) << "packing deletes nothing; the upload's success does";
        // Removes the first document and the archive; the second document and the linked files
        // stay.
        EXPECT_TRUE(zipUtils::removePacked(packed));
        EXPECT_FALSE(fs::exists(folder / "A.indd"));
        EXPECT_FALSE(fs::exists(archive));
        for (const char* kept : {"B.indd", "Links/pic.png", "Links/old/pic2.png", "notes.txt", "Menu.INDD"})
            EXPECT_TRUE(fs::exists(folder / kept)) << kept;
    }
    // Later tests in the same process would otherwise inherit the last zone.
    setenv("TZ", "UTC", 1);
    tzset();
}

TEST_F(ZipPackage, FoldersWithoutADocument) {
    zipUtils::Packed packed;
    EXPECT_TRUE(zipUtils::zipFolder(folder, packed)) << "an empty folder packs nothing";
    EXPECT_EQ(packed.archive, "");

    write("notes.txt", "no document");
    write("Menu.INDD", "not a document");
    // Files that are no documents are passed over at the top level, so this still counts as
    // success with nothing packed.
    EXPECT_TRUE(zipUtils::zipFolder(folder, packed));
    EXPECT_EQ(packed.archive, "");

    write("Links/pic.png", "no archive to put it into");
    // A subfolder file does belong in the package, but without a document there is no archive to
    // hold it. That turns the same folder from success into failure.
    EXPECT_FALSE(zipUtils::zipFolder(folder, packed));
    EXPECT_EQ(packed.archive, "");
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        EXPECT_NE(entry.path().extension(), ".zip");
}

// Tries the first document, a later one and a subfolder file, so the failure comes at different
// stages, also after entries have already been written.
TEST_F(ZipPackage, AnUnreadableFileFailsThePackingAndDeletesNothing) {
    for (const char* unreadable : {"A.indd", "B.indd", "Links/pic.png"}) {
        SCOPED_TRACE(unreadable);
        writePackage();
        // mkdtemp creates its folder for the owner alone. Opening the folders lets the other user
        // reach and write them, so that the one unreadable file is what makes the packing fail.
        fs::permissions(folder.parent_path(), fs::perms::all);
        fs::permissions(folder, fs::perms::all);
        fs::permissions(folder / "Links", fs::perms::all);
        fs::permissions(folder / unreadable, fs::perms::none);
        // May run in a child process, so the result object stays inside the work and only the
        // boolean comes back.
        EXPECT_FALSE(asOtherUser([this] {
            zipUtils::Packed packed;
            return zipUtils::zipFolder(folder, packed);
        }));
        for (const char* kept : {"A.indd", "B.indd", "Links/pic.png"}) EXPECT_TRUE(fs::exists(folder / kept)) << kept;
        EXPECT_FALSE(fs::exists(folder / "A.indd.zip")) << "a failed packing leaves no archive";
        // Its mode forbids opening it for writing as well; removing it lets the next round create
        // it afresh.
        fs::remove(folder / unreadable);
    }
}

TEST_F(ZipPackage, ALinkIsNotFollowed) {
    write("A.indd", "document A");
    write("Links/pic.png", "png bytes");
    const fs::path outside = folder.parent_path() / "secret.txt";
    std::ofstream(outside) << "outside the package";
    // One link in the subfolder and one at the top level under a document's name. Neither may
    // appear as an entry, nor may the text of their target.
    fs::create_symlink(outside, folder / "Links/secret.txt");
    fs::create_symlink(outside, folder / "C.indd");
    zipUtils::Packed packed;
    ASSERT_TRUE(zipUtils::zipFolder(folder, packed));
    EXPECT_EQ(readWithPython(packed.archive),
              "A.indd (2050, 1, 1, 0, 0, 0) 8 document A\n"
              "Links/pic.png (2050, 1, 1, 0, 0, 0) 8 png bytes\n"
              "b'THIS IS A GLOBAL COMMENT'\n");
}

// The name must end in exactly ".indd": case counts, a trailing blank spoils it, and the extension
// alone is enough.
TEST(ZipUtils, DocumentNames) {
    const struct {
        const char16_t* name;
        bool document;
    } cases[] = {
        {u"A.indd", true},      {u"A.b.indd", true}, {u".indd", true},   {u"A.INDD", false},
        {u"A.indd.zip", false}, {u"indd", false},    {u"A.indd ", false}, {u"A.inddx", false},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(zipUtils::isDocumentName(cases[i].name), cases[i].document) << "case " << i;
}

// Names that would extract outside the folder on the server's platform keep only their safe parts.
TEST(ZipUtils, SafeEntryNames) {
    // Both slashes separate parts, and empty, "." and ".." parts drop out. A single letter before
    // a colon is cut off as a drive, so "a:b.png" gives "b.png", while "ab:c.png" has two letters
    // and becomes "ab_c.png". A name with no parts left gives an empty text.
    const struct {
        const char16_t* name;
        const char16_t* safe;
    } cases[] = {
        {u"A.indd", u"A.indd"},
        {u"Links/pic.png", u"Links/pic.png"},
        {u"..\\..\\evil.indd", u"evil.indd"},
        {u"../../evil.indd", u"evil.indd"},
        {u"C:\\Windows\\win.ini", u"Windows/win.ini"},
        {u"c:relative.indd", u"relative.indd"},
        {u"/etc/passwd", u"etc/passwd"},
        {u"\\\\server\\share\\x.indd", u"server/share/x.indd"},
        {u"Links/./ab:c.png", u"Links/ab_c.png"},  // a stream name on the server's file system
        {u"Links/a:b.png", u"Links/b.png"},        // a drive, then a name relative to it
        {u"tab\tname.indd", u"tab_name.indd"},
        {u"..", u""},
        {u"\\/.", u""},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(zipUtils::safeEntryName(cases[i].name), cases[i].safe) << "case " << i;
}

TEST_F(ZipPackage, HostileNamesBecomeSafeEntriesAndASafeArchiveName) {
    // On this platform a backslash is an ordinary character, so this creates one file directly in
    // the package folder, not one two levels up.
    write("..\\..\\evil.indd", "evil");
    // The part before the slash is a single folder here, so x.png lies just one level deep and is
    // packed. Its entry name then gains a level, as the backslash becomes a separator.
    write("C:\\Windows\\win.ini/x.png", "in a folder named like a drive path");
    zipUtils::Packed packed;
    ASSERT_TRUE(zipUtils::zipFolder(folder, packed));
    // The archive is named after the rewritten entry name, which keeps it inside the package
    // folder.
    EXPECT_EQ(packed.archive, (folder / "evil.indd.zip").string());
    EXPECT_EQ(readWithPython(packed.archive),
              "evil.indd (2050, 1, 1, 0, 0, 0) 8 evil\n"
              "Windows/win.ini/x.png (2050, 1, 1, 0, 0, 0) 8 in a folder named like a drive path\n"
              "b'THIS IS A GLOBAL COMMENT'\n");
}

TEST_F(ZipPackage, AFifoOrDeviceIsNotPacked) {
    write("A.indd", "document A");
    fs::create_directories(folder / "Links");
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a
    // packer that opened it would hang the test.
    ASSERT_EQ(mkfifo((folder / "Links/pipe.png").c_str(), 0600), 0);
    zipUtils::Packed packed;
    EXPECT_TRUE(zipUtils::zipFolder(folder, packed)) << "a FIFO is no file of the package: left out, never read";
    EXPECT_EQ(readWithPython(packed.archive),
              "A.indd (2050, 1, 1, 0, 0, 0) 8 document A\n"
              "b'THIS IS A GLOBAL COMMENT'\n");
}

}  // namespace
