// Moving placed items to the spread of a page and by an offset through the document helper.
#include "LogicTestSupport.h"

#include "IGeometry.h"
#include "IPageList.h"
#include "PageItemIDs.h"
#include "TextFrames.h"
#include "TransformUtils.h"
#include "dtpPageItem.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"

namespace {

// The members build on each other in the order they are declared: the database, the helper on its
// root, the frame on the first spread, then the item wrapping that frame. Moving one above
// something it uses would read it before it is set.
class MoveItems : public LogicHost {
protected:
    IDataBase* db = [] {
        DocumentSetup setup;
        setup.pages = 2;  // one spread each
        return DocumentModel::NewDocument(setup);
    }();
    inVORNDocumentHelper document{UIDRef(db, db->GetRootUID())};
    UID spreadOf(int32_t page) {
        return DocumentModel::GetSpread(db, InterfacePtr<IPageList>(db, db->GetRootUID(), IID_IPAGELIST)->GetNthPageUID(page));
    }
    UID item = TextFrames::CreateTextFrame(db, spreadOf(0), {10, 20, 110, 70});
    std::unique_ptr<dtpPageItem> wrapped = inVORNLogicUtils::createPageItem(UIDRef(db, item));
    // Reads the bounds from the item's geometry anew at each call, so values taken before and
    // after a move can be compared.
    PMRect inSpread() { return InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY)->GetBounds(); }
    int32_t commands(ClassID cls) { return app.Commands().CountOf(cls); }
};

TEST_F(MoveItems, OnItsSpreadWithoutOffsetNothingIsDone) {
    // An empty list succeeds as long as the page exists; the failures below come from the page
    // index, as two pages allow only 0 and 1.
    EXPECT_TRUE(document.moveItems(0, 0, 0, {}));
    EXPECT_TRUE(document.moveItems(0, 0, 0, {wrapped.get()}));
    EXPECT_EQ(commands(kMoveToSpreadCmdBoss) + commands(kMoveRelativeCmdBoss), 0);
    EXPECT_FALSE(document.moveItems(2, 0, 0, {wrapped.get()}));  // no such page
    EXPECT_FALSE(document.moveItems(-1, 0, 0, {wrapped.get()}));
}

TEST_F(MoveItems, ToAnotherSpreadAtTheSamePlaceThenByTheOffsets) {
    const PMRect before = inSpread();
    ASSERT_TRUE(document.moveItems(1, 0, 0, {wrapped.get()}));
    // The frame keeps its UID when it changes spread, so the same UID is looked up again.
    EXPECT_EQ(DocumentModel::GetSpread(db, item), spreadOf(1));
    EXPECT_EQ(inSpread(), before);
    EXPECT_EQ(commands(kMoveRelativeCmdBoss), 0);
    // Taken after the change of spread, so that the differences below hold the offsets alone and
    // not the distance between the spreads.
    const PMRect pasteboard = PasteboardBounds(InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY).get());
    // The vertical offset comes first. The item is already on this spread, so only the offsets
    // act: top grows by 5 and left by 3, and unequal values would show a swap.
    ASSERT_TRUE(document.moveItems(1, 5, 3, {wrapped.get()}));  // dy 5, dx 3
    const PMRect moved = PasteboardBounds(InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY).get());
    EXPECT_EQ(moved.left - pasteboard.left, 3);
    EXPECT_EQ(moved.top - pasteboard.top, 5);
}

}  // namespace
