// The text item's split where a server table crosses the split point, on stand-in documents
// against the test server: whether the mount plug-in breaks the table there, and a split that
// carries a table still being placed into the new part.
#include "TableServerTest.h"

#include "IGeometry.h"
#include "IFrameList.h"
#include "Tables.h"
#include "TransformUtils.h"
#include "dtpPageItemTable.h"
#include "dtpTableRef.h"
#include "dtpVORNStringUtils.h"
#include "dtpUpdateOptions.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNPageItemHelper.h"

#include <gtest/gtest.h>

using namespace clienttest;

namespace {

// "variants": a header and 24 body rows, paginated by the sample plug-in "rowsPerFrame".
const std::u16string kVariantsTag = u"<VORNTABLE TT=\"variants\" C=\"ctx-en\" O=\"P-100\" OT=\"product\" W=\"ws-main\" />";

class TextSplitTable : public TableServerTest {
protected:
    // A new document whose frame, with frame split mode 1, holds the variants between the texts;
    // placed by an update. Threaded, a second frame on the next page follows, and the first part
    // fills the first frame.
    void place(const std::u16string& before, bool threaded, const std::u16string& after = u"") {
        DocumentSetup setup;
        setup.pages = 2;
        newDocument(setup, {36, 36, 536, threaded ? 276.0 : 800.0});
        if (threaded) {
            const UID next = TextFrames::CreateTextFrame(db, spread(1), {36, 36, 536, 800});
            ASSERT_TRUE(TextFrames::Link(db, frame, next));
        }
        dtpVORNPageItemDataHolder record;
        record.setCanSplitFrame(1);
        inVORNPageItemHelper(UIDRef(db, frame)).setVORNPageItemData(record);
        InterfacePtr<ITextModel>(db, story(), IID_ITEXTMODEL)->Insert(0, before + kVariantsTag + after);
        std::unique_ptr<dtpPageItem> placing = item(frame);
        dtpUpdateOptions options;
        options.initDefaults(false);
        ASSERT_TRUE(placing && placing->update(options));
    }
    std::unique_ptr<dtpPageItem> item(UID uid) { return inVORNLogicUtils::createPageItem(UIDRef(db, uid)); }
    static dtpPageItemText& text(const std::unique_ptr<dtpPageItem>& made) {
        return *dynamic_cast<dtpPageItemText*>(made.get());
    }
    PMRect bounds(UID uid) const { return PasteboardBounds(InterfacePtr<IGeometry>(db, uid, IID_IGEOMETRY).get()); }
    PMRect tableBounds(UID table) const {
        const TableComposition composed = Tables::Composition(db, table);
        return composed.parts.empty() ? PMRect() : composed.parts.front().bounds;
    }
    int32_t frameCount() const {
        return InterfacePtr<IFrameList>(db, TableServerTest::story(), IID_IFRAMELIST)->GetFrameCount();
    }
    static size_t mountRequests() {
        size_t count = 0;
        for (const vorntest::JournalEntry& entry : journal())
            if (entry.body.find("<obj:tableMount>") != std::string::npos) ++count;
        return count;
    }
};

// Where a placed table crosses the split point, the mount plug-in says whether it breaks there:
// in the story's last frame "rowsPerFrame" holds every row in the part (done), so the table moves
// whole to the next frame, or, starting at the frame's top, the frame cannot split; in a frame
// followed by another it continues the rows there, and the point stays. Asking changes nothing.
TEST_F(TextSplitTable, ATableCrossingThePointSplitsWhereThePluginBreaksItElseMovesWhole) {
    struct Case {
        const char* name;
        std::u16string before;  // the text before the table
        bool threaded;
        bool result;
        bool pointAtTableTop;
    };
    const Case cases[] = {{"after a line, last frame", u"Intro\r", false, true, true},
                          {"at the top, last frame", u"", false, false, false},
                          {"at the top, a frame follows", u"", true, true, false},
                          {"after a line, a frame follows", u"Intro\r", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        place(c.before, c.threaded);
        const std::vector<UID> tables = storyTables();
        ASSERT_FALSE(tables.empty());
        const PMRect table = tableBounds(tables.front());
        const PMRect frameBefore = bounds(frame);
        const std::string before = saved();
        const size_t mounts = mountRequests();
        std::unique_ptr<dtpPageItem> made = item(frame);
        const double asked = table.top + 100;
        double point = asked;
        EXPECT_EQ(text(made).canSplitFrame(false, &point, true), c.result);
        EXPECT_EQ(point, c.pointAtTableTop ? table.top : asked);
        EXPECT_EQ(mountRequests(), mounts + 1);
        EXPECT_EQ(bounds(frame), frameBefore);
        EXPECT_EQ(saved(), before);
    }
}

// A table above the split point leaves the answer to the text: the frame splits when text shows.
TEST_F(TextSplitTable, ATableAboveThePointLeavesTheAnswerToTheText) {
    place(u"", false, u"\rAfter the table");
    const PMRect table = tableBounds(storyTables().front());
    const size_t mounts = mountRequests();
    std::unique_ptr<dtpPageItem> made = item(frame);
    double point = table.bottom + 30;
    EXPECT_TRUE(text(made).canSplitFrame(false, &point, true));
    EXPECT_EQ(point, table.bottom + 30);
    EXPECT_EQ(mountRequests(), mounts);
}

}  // namespace
