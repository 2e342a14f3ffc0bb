// Damaged document files: each breaks one thing the stand-in relies on (cells inside their table,
// references that form the shapes they stand for, counts in range, UIDs that lead somewhere) and is
// refused whole, with a message naming the object and the property; vornhost says so and exits 1.
#include "TestFolder.h"

#include "DocumentFile.h"
#include "DocumentModel.h"
#include "HostApp.h"
#include "HostIDs.h"
#include "ISpreadList.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "TableIDs.h"
#include "Tables.h"
#include "TextFrames.h"
#include "TextIDs.h"
#include "XMLStructure.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <sys/wait.h>

namespace {

// The objects of a small document that the cases damage.
struct Sample {
    // The UIDs are taken while the document is in memory and used again on the saved XML, so the
    // cases rely on a save keeping each object's UID.
    UID spread, group, child, frameItem, frame, story, table, element;
};

// The text has to match the file's impl attribute character for character, since data() compares
// strings and not numbers: lower-case digits, no leading zeros, so 0x1A2 gives "0x1a2".
std::string hex(ImplementationID impl) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", impl.Get());
    return text;
}

// Each test gets its own host application and a freshly saved good.vdoc. The tests edit the XML of
// that file instead of the model, because the damage has to reach the reader as a file would bring
// it.
class DamagedFile : public ::testing::Test {
protected:
    // A spread with a group holding an item, a two-column text frame (frame: its multi-column
    // frame) whose story holds a table with a header row and an XML element, saved to good.vdoc.
    void SetUp() override {
        IDataBase* db = DocumentModel::NewDocument();
        ids.spread = InterfacePtr<ISpreadList>(db, db->GetRootUID(), IID_ISPREADLIST)->GetNthSpreadUID(0);
        ids.group = DocumentModel::CreatePageItem(db, ids.spread, {0, 0, 50, 50}, kInvalidUID, kGroupItemBoss);
        // The parent here is the group, not the spread, so the group's children list names this
        // item. The cases about children and circular parents need that extra level.
        ids.child = DocumentModel::CreatePageItem(db, ids.group, {5, 5, 10, 10});
        TextFrameSetup twoColumns;
        twoColumns.columns = 2;
        ids.frameItem = TextFrames::CreateTextFrame(db, ids.spread, {60, 60, 300, 300}, twoColumns);
        ids.frame = TextFrames::GetTextFrame(db, ids.frameItem);
        ids.story = TextFrames::GetStory(db, ids.frameItem);
        InterfacePtr<ITextModel>(db, ids.story, IID_ITEXTMODEL)->Insert(0, u"abc def");
        // Two by two gives four cells, and the cases count them row by row from 0: cell 1 is row
        // 0, column 1, and cell 2 is row 1, column 0. Changing the size changes which edits count
        // as damage.
        TableData data(2, 2);
        data.SetHeaderRows(1);
        ids.table = Tables::InsertTable(db, ids.story, 3, data);
        ids.element = XMLStructure::MarkRange(db, ids.story, 0, 2, u"name");
        // A fatal failure in SetUp keeps the test body from running, so no case works with an
        // invalid UID.
        ASSERT_NE(ids.table, kInvalidUID);
        ASSERT_NE(ids.element, kInvalidUID);
        ASSERT_TRUE(DocumentModel::SaveAs(db, good));
        // The document has to be closed here, since refused() expects the application to hold no
        // open document at all.
        DocumentModel::Close(db);
    }

    // When no object has the UID this gives pugixml's null node. Lookups on a null node give null
    // again, so a miss travels quietly through data() and child() until a caller asserts on the
    // result.
    pugi::xml_node object(pugi::xml_document& doc, UID uid) {
        return doc.document_element().find_child_by_attribute("object", "uid", std::to_string(uid).c_str());
    }
    pugi::xml_node data(pugi::xml_document& doc, UID uid, ImplementationID impl) {
        return object(doc, uid).find_child_by_attribute("data", "impl", hex(impl).c_str());
    }

    // Opens the file, expecting a refusal whose message holds every part; the message.
    std::string refused(const std::string& path, const std::vector<std::string>& parts) {
        ::testing::internal::CaptureStderr();
        // Only the open stands between the start and the end of the capture, so the message holds
        // what opening wrote to stderr and nothing from the checks below.
        IDataBase* db = DocumentModel::Open(path);
        const std::string message = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(db, nullptr);
        // If a damaged file opens after all, closing it keeps that one failure from spoiling the
        // document count of the following cases.
        if (db) DocumentModel::Close(db);
        EXPECT_EQ(app.Documents().size(), 0u) << "nothing of it is opened";
        for (const std::string& part : parts) EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
        return message;
    }

    HostApp app;
    const std::string good = TestFile("good.vdoc");
    Sample ids{};
};

TEST_F(DamagedFile, IsRefusedNamingTheObjectAndTheProperty) {
    using Damage = std::function<void(pugi::xml_document&)>;
    // Builds a damage that overwrites one attribute of the object's data element, or adds the
    // attribute where the file has none. The inner lambda copies its arguments because it runs
    // later, in the loop over the cases.
    const auto set = [this](UID uid, ImplementationID impl, const char* name, std::string value) -> Damage {
        return [=, this](pugi::xml_document& doc) {
            pugi::xml_node node = data(doc, uid, impl);
            // A fatal assertion in a lambda leaves only the lambda. The loop would go on with an
            // undamaged file, and refused() would then report that it opened.
            ASSERT_TRUE(node) << name;
            (node.attribute(name) ? node.attribute(name) : node.append_attribute(name)) = value.c_str();
        };
    };
    // Builds a damage for one entry of a repeated child element, with index counted from 0 among
    // the siblings of that name. Unlike set it adds nothing: assigning to an attribute that is
    // absent has no effect in pugixml.
    const auto nth = [this](UID uid, ImplementationID impl, const char* list, int index, const char* name,
                            std::string value) -> Damage {
        return [=, this](pugi::xml_document& doc) {
            pugi::xml_node item = data(doc, uid, impl).child(list);
            for (int i = 0; i < index; ++i) item = item.next_sibling(list);
            ASSERT_TRUE(item) << list;
            item.attribute(name) = value.c_str();
        };
    };
    const std::string table = "object " + std::to_string(ids.table);
    const std::string story = "object " + std::to_string(ids.story);
    // The numbers are picked against the two-by-two table: cell 2 starts in row 1, so a rowSpan of
    // 2 would need row 2, and one header row plus two footer rows make three. For the circular
    // parents, group and child name each other while the spread lists only the frame item, which
    // leaves the circle unreachable from the spread.
    struct Case {
        const char* what;
        Damage damage;
        std::vector<std::string> message;
    } cases[] = {
        {"a cell's row outside the table", nth(ids.table, kTableModelImpl, "cell", 3, "row", "9"), {"property row", table}},
        {"a negative column", nth(ids.table, kTableModelImpl, "cell", 1, "column", "-1"), {"property column", table}},
        {"a span past the last row", nth(ids.table, kTableModelImpl, "cell", 2, "rowSpan", "2"), {"property rowSpan", table}},
        {"a span past the last column", nth(ids.table, kTableModelImpl, "cell", 0, "columnSpan", "3"),
         {"property columnSpan", table}},
        {"two cells on one place", nth(ids.table, kTableModelImpl, "cell", 1, "column", "0"), {"property cell", table}},
        {"more header rows than rows", set(ids.table, kTableModelImpl, "headerRows", "3"), {"property headerRows", table}},
        {"header and footer rows overlapping", set(ids.table, kTableModelImpl, "footerRows", "2"),
         {"property footerRows", table}},
        {"a frame of 2147483647 columns", set(ids.frame, kTextColumnSizerImpl, "columns", "2147483647"),
         {"property columns", "object " + std::to_string(ids.frame)}},
        {"a spread that is its own page", set(ids.spread, kSpreadImpl, "pages", std::to_string(ids.spread)),
         {"property pages", "object " + std::to_string(ids.spread)}},
        {"an item that is its own child", set(ids.group, kHierarchyImpl, "children", std::to_string(ids.group)),
         {"property children", "object " + std::to_string(ids.group)}},
        {"parents that go round",
         [&](pugi::xml_document& doc) {
             set(ids.group, kHierarchyImpl, "parent", std::to_string(ids.child))(doc);
             set(ids.child, kHierarchyImpl, "children", std::to_string(ids.group))(doc);
             set(ids.spread, kHierarchyImpl, "children", std::to_string(ids.frameItem))(doc);
         },
         {"property parent"}},
        {"an XML element that is its own child",
         set(ids.element, kXMLElementImpl, "children", std::to_string(ids.element)),
         {"property children", "object " + std::to_string(ids.element)}},
        {"a UID of no object", set(ids.group, kHierarchyImpl, "children", std::to_string(ids.child) + " 4000"),
         {"property children", "names the missing object 4000"}},
        {"a character run past the end", nth(ids.story, kTextModelImpl, "charRun", 0, "length", "1000"),
         {"property charRun", story}},
        {"an anchor past the end", nth(ids.story, kTextModelImpl, "anchor", 0, "position", "1000"),
         {"property anchor", story}},
        {"a marker on another character", nth(ids.story, kTextModelImpl, "marker", 0, "position", "1"),
         {"property marker", story}},
        {"nextuid below the used UIDs",
         [](pugi::xml_document& doc) { doc.document_element().attribute("nextuid") = 3; }, {"nextuid 3"}},
        {"an object twice",
         [&](pugi::xml_document& doc) { doc.document_element().append_copy(object(doc, ids.child)); },
         {"object " + std::to_string(ids.child) + " appears twice"}},
        {"another root element", [](pugi::xml_document& doc) { doc.document_element().set_name("other"); },
         {"its root element is <other>, not <vorndocument>"}},
    };
    // Each round loads good.vdoc anew, so damages never add up, and damaged.vdoc is simply
    // overwritten.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(good.c_str()));
        c.damage(doc);
        const std::string path = TestFile("damaged.vdoc");
        ASSERT_TRUE(doc.save_file(path.c_str()));
        refused(path, c.message);
    }
    // The undamaged file opens.
    IDataBase* db = DocumentModel::Open(good);
    // Without this a sample that is refused for a reason of its own would let all the cases above
    // pass.
    ASSERT_NE(db, nullptr);
    DocumentModel::Close(db);
}

// These paths fail before any XML could be read, so the message has to tell what the path is
// instead of naming an object.
TEST_F(DamagedFile, PathsThatAreNoFilesSaySo) {
    refused(TestFolder().string(), {"is a directory"});
    refused("/dev/null", {"is not a regular file"});
    refused(TestFile("none.vdoc"), {"cannot open the document file", "No such file"});
}

// A damaged file makes vornhost's info, text and resave fail with a message.
TEST_F(DamagedFile, VornhostExitsWithOneAndAMessage) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(good.c_str()));
    // The second cell is moved to row 9 of a table with two rows, so each job that opens the file
    // should stop at the same property.
    data(doc, ids.table, kTableModelImpl).child("cell").next_sibling("cell").attribute("row") = "9";
    const std::string damaged = TestFile("damaged.vdoc");
    ASSERT_TRUE(doc.save_file(damaged.c_str()));
    const struct {
        std::string job, says;
    } cases[] = {
        {"info " + damaged, "property row"},
        {"text " + damaged, "property row"},
        {"resave " + damaged + " " + TestFile("out.vdoc"), "property row"},
        {"info " + TestFolder().string(), "is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.job);
        // popen reads only standard output, so stderr is joined to it to catch the error message.
        const std::string command = std::string(VORNHOST_PROGRAM) + " --no-plugins " + c.job + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string output;
        char buffer[256];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
        // pclose gives a wait status, not an exit code. The exit code means something only after
        // WIFEXITED, which also tells a crash by signal from an orderly exit with 1.
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << output;
        EXPECT_NE(output.find("cannot open"), std::string::npos) << output;
        EXPECT_NE(output.find(c.says), std::string::npos) << output;
    }
    // The resave job named this target, and a refused source must not leave even an empty file
    // there.
    EXPECT_FALSE(std::filesystem::exists(TestFile("out.vdoc")));
}

}  // namespace

// What a save killed mid-write left beside its file goes when the file is next opened or saved:
// only temporary files of that file whose writing process is gone.
TEST_F(DamagedFile, TheNextOpenOrSaveRemovesTheTemporaryFilesOfAKilledSave) {
    // Makes a process ID that belongs to no running process. The child leaves with _exit so that
    // it runs none of the parent's exit handlers, and waitpid has to collect it, since an
    // uncollected child still counts as an existing process.
    const pid_t gone = ::fork();
    if (gone == 0) _exit(0);
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    // Writes a leftover and returns its path. For good.vdoc, process 4321 and number 17 the name
    // is ".good.vdoc.4321.17.tmp".
    auto temporary = [](const std::string& target, pid_t pid, int n) {
        const std::string path = TestFile(("." + target + "." + std::to_string(pid) + "." + std::to_string(n) + ".tmp").c_str());
        std::ofstream(path) << "half a save";
        return path;
    };
    // Filling this table already creates the first four files, as temporary() writes them. The
    // fifth entry is only a path, and its file is written just below.
    const struct {
        std::string path;
        bool removed;
    } cases[] = {
        {temporary("good.vdoc", gone, 0), true},
        {temporary("good.vdoc", gone, 17), true},
        {temporary("good.vdoc", ::getppid(), 1), false},  // its writer still runs
        {temporary("other.vdoc", gone, 0), false},        // another file's
        {TestFile(".good.vdoc.x.0.tmp"), false},         // not a temporary name
    };
    std::ofstream(cases[4].path) << "a user's file";
    // The first round shows that an open alone clears the leftovers; the second has to put them
    // back after its open, or there would be nothing left for the save to clear.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "open" : "save");
        IDataBase* db = DocumentModel::Open(good);
        ASSERT_NE(db, nullptr);
        if (round == 1) {
            for (int i = 0; i < 2; ++i) temporary("good.vdoc", gone, i);  // left again after the open
            ASSERT_TRUE(DocumentModel::SaveAs(db, good));
        }
        DocumentModel::Close(db);
        // The files to be kept are checked in both rounds too, so neither the open nor the save
        // may take them.
        for (const auto& c : cases) EXPECT_EQ(std::filesystem::exists(c.path), !c.removed) << c.path;
    }
}
