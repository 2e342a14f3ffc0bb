// Automatic table columns measured in worker text boxes on a stand-in document: over the frame, or
// at the top left of the pasteboard when none can stand there; the boxes leave nothing behind.
#include "LogicTestSupport.h"
#include "ScopedInstall.h"

#include "ImageFixtures.h"

#include "ICommand.h"
#include "ICommandInterceptor.h"
#include "ICommandProcessor.h"
#include "IDocumentLayer.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "ILayerList.h"
#include "IStoryList.h"
#include "PageItemIDs.h"
#include "TextFrames.h"
#include "TransformUtils.h"
#include "dtpLog.h"
#include "dtpPageItemText.h"
#include "dtpTable.h"
#include "dtpTableRef.h"
#include "dtpRunContext.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageFactory.h"

namespace {

// The inset a cell without one gets.
constexpr double kInsets = 2 * dtpTableRef::kDefaultCellInset;

class TableColumns : public LogicHost {
protected:
    void SetUp() override {
        dtpLog::getInstance().configure();
        db = DocumentModel::NewDocument();
        frame = TextFrames::CreateTextFrame(db, firstSpread(db), {36, 36, 336, 436});
        item = inVORNLogicUtils::createPageItem(UIDRef(db, frame));
        // Left-over width stays unshared, so that the columns show what was measured.
        dtpVORNAppDataHolder settings = saved;
        settings.TF = false;
        dtpVORNUtils::setVORNAppDataHolder(settings);
    }
    void TearDown() override {
        dtpVORNUtils::setVORNAppDataHolder(saved);
    }
    dtpPageItemText& text() { return dynamic_cast<dtpPageItemText&>(*item); }
    // Rows of cell texts; a column of width 0 is automatic, any other fixed (points).
    static dtpTable table(const std::vector<double>& widths, const std::vector<std::vector<std::u16string>>& rows) {
        dtpTable t;
        for (double w : widths) {
            dtpTable::Column column;
            column.fWidth.fSize = w;
            column.fWidth.fUnit = dtpTableRef::kPointsUnit;
            t.fColumns.push_back(column);
        }
        for (const auto& texts : rows) {
            dtpTable::Row row;
            for (const std::u16string& s : texts) {
                dtpTable::Cell cell;
                cell.fContent = s;
                row.fCells.push_back(cell);
            }
            t.fRows.push_back(row);
        }
        return t;
    }
    int32_t spreadItems() const {
        return InterfacePtr<IHierarchy>(db, firstSpread(db), IID_IHIERARCHY)->GetChildCount();
    }
    int32_t stories() const {
        return InterfacePtr<IStoryList>(db, db->GetRootUID(), IID_ISTORYLIST)->GetStoryCount();
    }

    const dtpVORNAppDataHolder saved = dtpVORNUtils::getVORNAppDataHolder();
    inVORNPageFactory factory;
    ScopedInstance<dtpPageFactory> installedFactory{&factory};
    IDataBase* db = nullptr;
    UID frame = kInvalidUID;
    std::unique_ptr<dtpPageItem> item;
};

TEST_F(TableColumns, AutomaticColumnsTakeTheWidthOfTheirWidestTextAndTheWorkerBoxGoes) {
    dtpTable t = table({0, 50, 0}, {{u"Length", u"x", u"40 mm"}, {u"Thread", u"y", u"M8"}, {u"Weight per piece", u"z", u""}});
    const int32_t itemsBefore = spreadItems(), storiesBefore = stories();
    dtpTableRef::fitColumnWidths(t, text());
    EXPECT_DOUBLE_EQ(t.fColumns[0].fWidth.fSize, DefaultTextWidth(u"Weight per piece") + kInsets);
    EXPECT_DOUBLE_EQ(t.fColumns[1].fWidth.fSize, 50.0) << "a fixed column keeps its width";
    EXPECT_DOUBLE_EQ(t.fColumns[2].fWidth.fSize, DefaultTextWidth(u"40 mm") + kInsets);
    EXPECT_TRUE(t.fColumns[0].fSized);
    EXPECT_EQ(spreadItems(), itemsBefore) << "the worker frames are removed";
    EXPECT_EQ(stories(), storiesBefore) << "each worker frame takes its story with the measured text along";
    EXPECT_TRUE(app.GetJournal().UndoStepNames(db).empty()) << "measuring is no step of the undo history";
}

// Sees the frames the plug-in deletes while they still stand: their pasteboard bounds.
class DeletedFrames : public ICommandInterceptor {
public:
    DeletedFrames() { processor()->InstallInterceptor(this); }
    ~DeletedFrames() override { processor()->DeinstallInterceptor(this); }
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override {}
    void Release() const override {}
    InterceptResult InterceptProcessCommand(ICommand* cmd) override {
        if (GetBoss(cmd)->GetClass() == kDeleteCmdBoss)
            for (int32_t i = 0; i < cmd->GetItemList().Length(); ++i) {
                const UIDRef item = cmd->GetItemList().GetRef(i);
                bounds.push_back(PasteboardBounds(InterfacePtr<IGeometry>(item, IID_IGEOMETRY).get()));
            }
        return kCmdNotHandled;
    }
    InterceptResult InterceptScheduleCommand(ICommand*) override { return kCmdNotHandled; }
    std::vector<PMRect> bounds;

private:
    static InterfacePtr<ICommandProcessor> processor() {
        return InterfacePtr<ICommandProcessor>(GetExecutionContextSession()->QueryCommandProcessor());
    }
};

TEST_F(TableColumns, AFrameOffEveryPasteboardIsMeasuredInAWorkerAtThePasteboardsTopLeft) {
    // No worker box can stand over a frame whose top left lies beyond its spread's pasteboard.
    InterfacePtr<IGeometry> spread(db, firstSpread(db), IID_IGEOMETRY);
    const PMRect inner = spread->GetBounds(), pasteboard = PasteboardBounds(spread.get());
    const UID away = TextFrames::CreateTextFrame(db, firstSpread(db), {inner.right + 100, inner.top + 36,
                                                                         inner.right + 400, inner.top + 436});
    std::unique_ptr<dtpPageItem> awayItem = inVORNLogicUtils::createPageItem(UIDRef(db, away));
    dtpTable t = table({0}, {{u"Length"}, {u"M8"}});
    DeletedFrames deleted;
    dtpTableRef::fitColumnWidths(t, dynamic_cast<dtpPageItemText&>(*awayItem));
    EXPECT_DOUBLE_EQ(t.fColumns[0].fWidth.fSize, DefaultTextWidth(u"Length") + kInsets);
    // The worker has the frame's size at the pasteboard's top left.
    ASSERT_EQ(deleted.bounds.size(), 1u);
    EXPECT_EQ(deleted.bounds[0], (PMRect{pasteboard.left, pasteboard.top, pasteboard.left + 300, pasteboard.top + 400}));
}

// An image the server gives no size is measured placed at full scale in a frame of the document,
// which like a worker box leaves nothing behind: no item, no story, no undo step, no update counted.
TEST_F(TableColumns, ImagesWithoutASizeAreMeasuredInAFrameThatLeavesNothingBehind) {
    dtpTable t = table({0}, {{u""}});
    dtpTable::ContentItem content;
    dtpAssetDetail image;
    image.assetRef = dtpVORNObjectRef(u"A-2", u"Asset");
    image.attribID = dtpAttribID(u"gallery");
    image.name = u"gallery-front.png";
    image.version = u"1";
    const std::string png = ImageFixtures::Png(60, 40);
    image.content.assign(png.begin(), png.end());
    content.fAssets.push_back(image);
    t.fRows[0].fCells[0].addContent(content);
    dtpRunContext::Scope run;
    const int32_t itemsBefore = spreadItems(), storiesBefore = stories();
    app.Commands().KeepHistory(true);
    const size_t historyBefore = app.Commands().History().size();
    dtpTableRef::transformTableForDTP(t, item.get(), dtpContextID(u"ctx-en"), dtpWorkspaceID(u"ws-main"));
    const dtpAssetDetail& measured = t.fRows[0].fCells[0].fContentItems[0].fAssets[0];
    EXPECT_DOUBLE_EQ(measured.width, 60.0);
    EXPECT_DOUBLE_EQ(measured.height, 40.0);
    EXPECT_GT(app.Commands().History().size(), historyBefore) << "the frame was made and filled";
    EXPECT_EQ(spreadItems(), itemsBefore);
    EXPECT_EQ(stories(), storiesBefore);
    EXPECT_TRUE(app.GetJournal().UndoStepNames(db).empty()) << "measuring is no step of the undo history";
    EXPECT_EQ(run.counts().getCount(dtpUpdateCounts::kAsset), 0);
}

TEST_F(TableColumns, AColumnWithoutTextOrWithoutAWorkerBoxGetsTheLeastWidth) {
    dtpTable empty = table({0, 0}, {{u"", u"Pack"}});
    dtpTableRef::fitColumnWidths(empty, text());
    EXPECT_DOUBLE_EQ(empty.fColumns[0].fWidth.fSize, dtpTableRef::kMinAutoColumnWidth);
    EXPECT_DOUBLE_EQ(empty.fColumns[1].fWidth.fSize, DefaultTextWidth(u"Pack") + kInsets);

    // On a locked layer no worker box can be made, neither over the frame nor on the pasteboard.
    InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
    InterfacePtr<IDocumentLayer>(db, layers->GetNthLayerUID(0), IID_IDOCUMENTLAYER)->SetLocked(true);
    dtpTable locked = table({0}, {{u"Pack"}});
    dtpTableRef::fitColumnWidths(locked, text());
    EXPECT_DOUBLE_EQ(locked.fColumns[0].fWidth.fSize, dtpTableRef::kMinAutoColumnWidth);
    EXPECT_EQ(dtpLog::getInstance().getLastErrorText(),
              u"Failed to create text frame on pasteboard.  Table columns will most likely be wrong");
}

}  // namespace
