// The text frame helper on stand-in frames: ranges in threads, insert positions, overset states
// (the deep probe leaving no trace), parts, the governing page-item data, insets and text wrap.
#include "LogicTestSupport.h"

#include "IFrameList.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IPageList.h"
#include "inVORNLogicUtils.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "dtpPageItemText.h"
#include "IXMLElement.h"
#include "IXMLImport.h"
#include "PageItemIDs.h"
#include "XMLStructure.h"
#include "dtpTextRef.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "inVORNUtils.h"
#include "ITextModel.h"
#include "ITextWrapData.h"
#include "IStyleInfo.h"
#include "TextFrames.h"
#include "Tables.h"
#include "TextStyles.h"
#include "TransformUtils.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNPageItemHelper.h"
#include "inVORNPageItemIdentity.h"
#include "inVORNPageItemTextHelper.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <fstream>

namespace {

class TextFrameHelper : public LogicHost {
protected:
    IDataBase* db = DocumentModel::NewDocument();
    UID spread = firstSpread(db);
    UID body = [this] {
        StyleProperties p;
        p.pointSize = 10;  // lines of 12 points; 16 "a" fill 100 points
        return TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Body", kInvalidUID, p);
    }();

    UID frame(const PMRect& bounds, const TextFrameSetup& setup = {}) {
        return TextFrames::CreateTextFrame(db, spread, bounds, setup);
    }
    void fill(UID item, const std::u16string& content, UID style = kInvalidUID) {
        InterfacePtr<ITextModel> m(db, TextFrames::GetStory(db, item), IID_ITEXTMODEL);
        m->Insert(0, content);
        m->ApplyParagraphStyle(0, m->TotalLength() - 1, style ? style : body, true);
    }
    // "one", then "two" in a paragraph that starts in a next frame: in the story's last frame no
    // height shows it.
    void fillWaitingForANextFrame(UID item) {
        StyleProperties nextFrame;
        nextFrame.pointSize = 10;
        nextFrame.breakBefore = 3;
        const UID breaking = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Next", kInvalidUID, nextFrame);
        fill(item, u"one\rtwo");
        InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, item), IID_ITEXTMODEL)->ApplyParagraphStyle(4, 7, breaking, true);
    }
    inVORNPageItemTextHelper helper(UID item) { return inVORNPageItemTextHelper(UIDRef(db, item)); }
    PMRect bounds(UID item) { return PasteboardBounds(InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY).get()); }
    size_t undoSteps() { return app.GetJournal().UndoStepNames(db).size(); }
};

TEST_F(TextFrameHelper, RangesOfTheFramesOfAThread) {
    UID first = frame({0, 0, 100, 30});   // two lines of 16 characters
    UID second = frame({0, 100, 100, 130});
    ASSERT_TRUE(TextFrames::Link(db, first, second));
    fill(first, std::u16string(60, u'a'));
    int32_t start, end, last, shown;
    helper(first).getTextRange(start, end, last, nullptr, &shown);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 32);  // start + span in the middle of the thread
    EXPECT_EQ(last, 60);
    EXPECT_EQ(shown, 32);
    helper(second).getTextRange(start, end, last, nullptr, &shown);
    EXPECT_EQ(start, 32);
    EXPECT_EQ(end, 60);  // the last frame reaches to the story's last index
    EXPECT_EQ(shown, 60);
    std::vector<dtpPageItemIDData> parts = helper(second).getParts();
    EXPECT_EQ(parts, (std::vector<dtpPageItemIDData>{makePageItemIDData(UIDRef(db, first)),
                                                     makePageItemIDData(UIDRef(db, second))}));
}

TEST_F(TextFrameHelper, InsertPositionsAreClampedToTheStory) {
    UID item = frame({0, 0, 100, 100});
    fill(item, u"abcdef");
    PMRect b = bounds(item);
    EXPECT_EQ(helper(item).getInsertPos(b.right - 1, b.bottom + 500), 6);
    EXPECT_EQ(helper(item).getInsertPos(b.left - 50, b.top - 500), 0);
    EXPECT_EQ(inVORNPageItemTextHelper(UIDRef()).getInsertPos(0, 0), 0);
}

TEST_F(TextFrameHelper, OversetStatesAndADeepProbeThatLeavesNoTrace) {
    UID fits = frame({0, 0, 100, 100});
    fill(fits, u"short");
    EXPECT_EQ(helper(fits).getOversetState(false), dtpPageItem::kOversetFits);
    EXPECT_EQ(helper(fits).getOversetState(true), dtpPageItem::kOversetFits);

    UID over = frame({0, 200, 100, 230});
    fill(over, std::u16string(100, u'a'));
    EXPECT_EQ(helper(over).getOversetState(false), dtpPageItem::kOversetDoesNotFit);
    const size_t steps = undoSteps();
    EXPECT_EQ(helper(over).getOversetState(true), dtpPageItem::kOversetDoesNotFit);
    EXPECT_EQ(bounds(over).bottom - bounds(over).top, 30);
    EXPECT_EQ(undoSteps(), steps);

    // What waits for a next frame that does not exist: more height shows nothing more.
    UID stuck = frame({0, 400, 100, 430});
    fillWaitingForANextFrame(stuck);
    EXPECT_EQ(helper(stuck).getOversetState(false), dtpPageItem::kOversetDoesNotFit);
    EXPECT_EQ(helper(stuck).getOversetState(true), dtpPageItem::kOversetUndecided);
    EXPECT_EQ(undoSteps(), steps);
}

TEST_F(TextFrameHelper, HeightFollowsContentOnlyForTheLastFrameWithTextAndTheFlag) {
    UID item = frame({0, 0, 100, 100});
    inVORNPageItemHelper base(UIDRef(db, item));
    dtpVORNPageItemDataHolder record;
    record.fitHeightToContent = true;
    base.setVORNPageItemData(record);
    EXPECT_FALSE(helper(item).isSetHeightToContent());  // the story holds only its end character
    fill(item, u"x");
    EXPECT_TRUE(helper(item).isSetHeightToContent());
    record.fitHeightToContent = false;
    base.setVORNPageItemData(record);
    EXPECT_FALSE(helper(item).isSetHeightToContent());
}

TEST_F(TextFrameHelper, AdjustFitsTheHeightToTheTextGrowingToTheLimitFirst) {
    dtpVORNPageItemDataHolder record;
    record.fitHeightToContent = true;
    UID item = frame({0, 0, 100, 100});
    inVORNPageItemHelper(UIDRef(db, item)).setVORNPageItemData(record);
    EXPECT_FALSE(helper(item).adjust(1000));  // only the end character: nothing to fit
    fill(item, u"one\rtwo\rsix");           // three lines of 12 points
    EXPECT_TRUE(helper(item).adjust(1000));
    EXPECT_EQ(bounds(item).bottom - bounds(item).top, 36);
    const size_t steps = undoSteps();
    EXPECT_FALSE(helper(item).adjust(1000));
    EXPECT_EQ(undoSteps(), steps);

    // Five lines in a frame of 30 points: grown to the limit, then fitted.
    UID over = frame({0, 200, 100, 230});
    inVORNPageItemHelper(UIDRef(db, over)).setVORNPageItemData(record);
    fill(over, u"1\r2\r3\r4\r5");
    EXPECT_TRUE(helper(over).adjust(bounds(over).top + 200));
    EXPECT_EQ(bounds(over).bottom - bounds(over).top, 60);
    EXPECT_EQ(helper(over).getOversetState(false), dtpPageItem::kOversetFits);
}

// The text item's adjust on a frame whose height follows its content ("FH"), through the host's
// height search.
class AdjustThroughTheItem : public TextFrameHelper {
protected:
    AdjustThroughTheItem() { dtpLog::getInstance().configure(); }
    UID fitted(const PMRect& bounds, const TextFrameSetup& setup = {}) {
        UID item = frame(bounds, setup);
        dtpVORNPageItemDataHolder record;
        record.fitHeightToContent = true;
        inVORNPageItemHelper(UIDRef(db, item)).setVORNPageItemData(record);
        return item;
    }
    // adjust of the item made for the frame; the new bottom it reports (NaN when none).
    bool adjust(UID item, double limit, double& newBottom) {
        newBottom = std::nan("");
        std::unique_ptr<dtpPageItem> made = inVORNLogicUtils::createPageItem(UIDRef(db, item));
        return made && made->adjust(limit, &newBottom);
    }
    double height(UID item) { return bounds(item).bottom - bounds(item).top; }
};

TEST_F(AdjustThroughTheItem, TheMeasuredDepthAndInsetsAreTheHeightWithoutSearch) {
    TextFrameSetup setup;
    setup.insets = {0, 3, 0, 5};
    UID item = fitted({0, 0, 100, 30}, setup);
    fill(item, u"1\r2\r3\r4\r5");  // five lines of 12 points: overset at first
    double newBottom = 0;
    EXPECT_TRUE(adjust(item, 400, newBottom));
    EXPECT_EQ(height(item), 60 + 8);
    EXPECT_EQ(newBottom, bounds(item).bottom);
    EXPECT_FALSE(helper(item).getOverflow());
    // Fitted already: the frame keeps its height.
    EXPECT_FALSE(adjust(item, 400, newBottom));
    EXPECT_EQ(height(item), 68);
}

TEST_F(AdjustThroughTheItem, TwoColumnsSearchTheSmallestHeightThatFits) {
    TextFrameSetup setup;
    setup.columns = 2;
    // Nine lines measure 108 points in one column, 54 on average: at 54 each column holds four
    // lines and one is left over; five lines a column need 60.
    UID item = fitted({0, 0, 200, 30}, setup);
    fill(item, u"1\r2\r3\r4\r5\r6\r7\r8\r9");
    double newBottom = 0;
    const int32_t resizes = app.Commands().CountOf(kSetBoundingBoxCmdBoss);
    EXPECT_TRUE(adjust(item, 400, newBottom));
    EXPECT_EQ(height(item), 60);
    EXPECT_FALSE(helper(item).getOverflow());
    // The heights measured and tried are composed without resizing: the frame goes to the limit
    // and then to the height found, nothing more.
    EXPECT_EQ(app.Commands().CountOf(kSetBoundingBoxCmdBoss) - resizes, 2);
}

TEST_F(AdjustThroughTheItem, NoSearchRoundStartsAboveThePage) {
    DocumentSetup low;
    low.pageHeight = 56;
    db = DocumentModel::NewDocument(low);
    spread = firstSpread(db);
    StyleProperties p;
    p.pointSize = 10;
    body = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Body", kInvalidUID, p);
    const PMRect page = SpreadBounds(db, DocumentModel::GetPageUID(db, 0, 0));
    TextFrameSetup setup;
    setup.columns = 2;
    UID item = fitted({page.left, page.top, page.left + 200, page.top + 30}, setup);
    fill(item, u"1\r2\r3\r4\r5\r6\r7\r8\r9");
    double newBottom = 0;
    EXPECT_TRUE(adjust(item, page.top + 400, newBottom));
    // The first round tries a line more, cut to the page (56), the next doubles the step from
    // there to 64, where the text fits; a round from 64 would start above the page.
    EXPECT_EQ(height(item), 64);
    EXPECT_FALSE(helper(item).getOverflow());
}

// Lines of 1.2 x 10^20 points: three of them measure one and a half lines a column; from two and a
// half lines the search would halve its step some 67 times down to a point.
TEST_F(AdjustThroughTheItem, TheHeightSearchStopsAfterItsRoundsAndSaysSo) {
    constexpr double kHuge = 1e20;
    DocumentSetup tall;
    tall.pageWidth = tall.pageHeight = 10 * kHuge;
    db = DocumentModel::NewDocument(tall);
    spread = firstSpread(db);
    StyleProperties p;
    p.pointSize = kHuge;
    body = TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Huge", kInvalidUID, p);
    const PMRect page = SpreadBounds(db, DocumentModel::GetPageUID(db, 0, 0));
    TextFrameSetup setup;
    setup.columns = 2;
    UID item = fitted({page.left, page.top, page.left + 2 * kHuge, page.top + 30}, setup);
    fill(item, u"1\r2\r3");
    dtpLog& log = dtpLog::getInstance();
    log.startMonitoring();
    double newBottom = 0;
    adjust(item, page.top + 5 * kHuge, newBottom);
    const std::u16string warnings = log.getMonitoredEntries(true);
    log.stopMonitoring(true);
    EXPECT_NE(warnings.find(u"setHeightToUsed stopped after 64 rounds"), std::u16string::npos) << dtpVORNStringUtils::toUTF8(warnings);
    EXPECT_FALSE(helper(item).getOverflow());  // the best height found so far
}

TEST_F(AdjustThroughTheItem, TextNoHeightShowsGivesTheFrameItsHeightBack) {
    UID item = fitted({0, 0, 100, 30});
    fillWaitingForANextFrame(item);
    double newBottom = 0;
    EXPECT_FALSE(adjust(item, 400, newBottom));
    EXPECT_EQ(bounds(item), (PMRect{0, 0, 100, 30}));
}

// A host interface the helpers need but the host does not give: the software assertion names
// it, the answer is neutral and the story stays as it was.
TEST_F(TextFrameHelper, AMissingHostInterfaceIsAssertedAndAnsweredNeutrally) {
    dtpLog::getInstance().configure();  // so that assertions reach the last error text
    struct Case {
        ClassID boss;
        PMIID iid;
        ImplementationID impl;
        const char16_t* expression;
        std::function<bool(inVORNPageItemTextHelper&)> neutral;
    };
    const Case cases[] = {
        {kMultiColumnItemBoss, IID_ITEXTFRAMEOPTIONS, kTextFrameOptionsImpl, u"textFrame",
         [](inVORNPageItemTextHelper& h) { return h.getTopBottomInsets() == 0 && h.getLeftRightInsets() == 0; }},
        {kTextStoryBoss, IID_IFRAMELISTCOMPOSER, kFrameListComposerImpl, u"frameListComposer",
         [](inVORNPageItemTextHelper& h) { return !h.getOverflow(); }},
        {kTextStoryBoss, IID_ITEXTMODELCMDS, kTextModelCmdsImpl, u"textModelCmds",
         [](inVORNPageItemTextHelper& h) { return !h.replaceText(u"xy", 0, 1) && !h.importTaggedText(u"<b>", 0, true); }},
        {kTextStoryBoss, IID_IITEMLOCKDATA, kItemLockDataImpl, u"itemLockData",
         [](inVORNPageItemTextHelper& h) { return !h.canModify(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dtpVORNStringUtils::toUTF8(c.expression));
        UID item = frame({0, 0, 100, 100});
        fill(item, u"abc");
        app.Registry().RemoveInterface(c.boss, c.iid);
        inVORNPageItemTextHelper h = helper(item);
        EXPECT_TRUE(c.neutral(h));
        EXPECT_NE(dtpLog::getInstance().getLastErrorText().find(c.expression), std::u16string::npos);
        app.Registry().AddInterface(c.boss, c.iid, c.impl);
        EXPECT_EQ(InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, item), IID_ITEXTMODEL)->GetContent().Text(),
                  u"abc\r");
    }
}

TEST_F(TextFrameHelper, OwnerDataComesFromTheFrameElseFromAnEnclosingGroupWithASourceReference) {
    UID group = DocumentModel::CreatePageItem(db, spread, {0, 0, 200, 200}, kInvalidUID, kGroupItemBoss);
    UID item = TextFrames::CreateTextFrame(db, group, {10, 10, 100, 100});
    dtpVORNPageItemDataHolder out;
    EXPECT_FALSE(helper(item).getOwnerPageItemData(out));
    dtpVORNPageItemDataHolder groupData;
    groupData.attribute.sourceRef = dtpAttribID::SourceRefID(u"children");
    groupData.gap = 7;
    inVORNPageItemHelper(UIDRef(db, group)).setVORNPageItemData(groupData);
    ASSERT_TRUE(helper(item).getOwnerPageItemData(out));
    EXPECT_EQ(out.gap, 7);
}

TEST_F(TextFrameHelper, InsetsAndTextWrap) {
    TextFrameSetup setup;
    setup.insets = {1, 2, 3, 4};
    UID item = frame({0, 0, 100, 100}, setup);
    EXPECT_EQ(helper(item).getLeftRightInsets(), 4);
    EXPECT_EQ(helper(item).getTopBottomInsets(), 6);
    helper(item).setIgnoreTextWrap();
    EXPECT_TRUE(InterfacePtr<ITextWrapData>(db, TextFrames::GetTextFrame(db, item), IID_ITEXTWRAPDATA)->GetIgnoreWrap());
    EXPECT_FALSE(helper(item).isRightToLeft());
}

TEST(IndexXML, CleaningKeepsTheIndexTagsTightAndTabsThePageNumbers) {
    struct Case {
        const char* xml;
        const char* cleaned;
    };
    for (Case c : {Case{"<AlphaIndex>\n\r<E>a<PageNumber>3</PageNumber></E>\n</AlphaIndex>",
                        "<AlphaIndex><E>a<PageNumber>\t3</PageNumber></E></AlphaIndex>"},
                   Case{"<AlphaIndex>\n</AlphaIndex>", "<AlphaIndex></AlphaIndex>"},
                   Case{"<x><PageNumber>1</PageNumber><PageNumber>2</PageNumber></x>",
                        "<x><PageNumber>\t1</PageNumber><PageNumber>\t2</PageNumber></x>"},
                   Case{"\n<x/>", "\n<x/>"}, Case{"", ""}})
        EXPECT_EQ(inVORNPageItemTextHelper::cleanIndexXML(c.xml), c.cleaned) << c.xml;
}

class IndexImport : public TextFrameHelper {
protected:
    UID item = frame({0, 0, 200, 200});
    InterfacePtr<ITextModel> model = [this] {
        fill(item, u"Index: old. End");
        return InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, item), IID_ITEXTMODEL);
    }();
    UID story = ::GetUID(model.get());
    UID refElement = XMLStructure::MarkRange(db, story, 7, 10, u"VORNIndex");  // Index: |old|. End
    dtpTextRef reference = [] {
        dtpXMLElement e;
        e.name = u"VORNIndex";
        e.attributes[u"O"] = u"IDX-1";
        return dtpTextRef(e, nullptr);
    }();
    const std::u16string xml =
        u"<AlphaIndex>\n<Letter>A</Letter><Entry>Apple<PageNumber>3</PageNumber></Entry>\n</AlphaIndex>";

    std::string visible() {
        std::string out;
        for (char16_t c : model->GetContent().Range(0, model->TotalLength() - 1))
            out += c == 0xfeff ? '|' : static_cast<char>(c);
        return out;
    }
};

TEST_F(IndexImport, TheIndexReplacesTheReferencesTextAndKeepsItsTag) {
    ASSERT_NE(refElement, kInvalidUID);
    const size_t steps = undoSteps();
    ASSERT_TRUE(helper(item).insertIndexExport(xml, reference, 7, 12));
    EXPECT_EQ(visible(), "Index: ||A||Apple|\t3|||. End");
    EXPECT_EQ(XMLStructure::TagName(db, refElement), u"VORNIndex");
    InterfacePtr<IXMLElement> elem(db, refElement, IID_IXMLELEMENT);
    EXPECT_EQ(elem->GetAttributes().at(u"O"), u"IDX-1");
    ASSERT_EQ(elem->GetChildCount(), 2);
    EXPECT_EQ(XMLStructure::TagName(db, elem->GetNthChildUID(1)), u"Entry");
    EXPECT_EQ(undoSteps(), steps + 1);
    // The working file stays, cleaned as the import took it.
    const std::string file = dtpVORNStringUtils::toUTF8(inVORNUtils::getVORNAppDataHolder().getWorkingFile(
        dtpVORNAppDataHolder::kTmpFolder, inVORNPageItemTextHelper::kIndexImportFile));
    std::ifstream in(file, std::ios::binary);
    std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "<AlphaIndex><Letter>A</Letter><Entry>Apple<PageNumber>\t3</PageNumber></Entry></AlphaIndex>");
}

TEST_F(IndexImport, WithoutAnElementTheRangeIsMarkedFirst) {
    ASSERT_TRUE(helper(item).insertIndexExport(xml, reference, 13, 15));  // " E" of ". End"
    UID index = XMLStructure::ElementAt(db, story, 13);
    ASSERT_NE(index, refElement);
    EXPECT_EQ(XMLStructure::TagName(db, index), u"VORNIndex");
    EXPECT_EQ(visible(), "Index: |old|.||A||Apple|\t3|||nd");
}

TEST_F(IndexImport, AnEmptyIndexOrAFailedImportChangesNothing) {
    const std::string before = visible();
    EXPECT_FALSE(helper(item).insertIndexExport(u"", reference, 7, 12));
    EXPECT_EQ(visible(), before);
    for (const std::u16string& bad : {std::u16string(u"<AlphaIndex><open></AlphaIndex>"), xml}) {
        app.Commands().SetFailing(kImportXMLFileCmdBoss, bad == xml);
        EXPECT_FALSE(helper(item).insertIndexExport(bad, reference, 7, 12));
        EXPECT_EQ(visible(), before);
        EXPECT_EQ(XMLStructure::TagName(db, refElement), u"VORNIndex");
    }
}

class SplitAndDuplicate : public TextFrameHelper {
protected:
    std::vector<UID> childrenOf(UID parent) {
        InterfacePtr<IHierarchy> hier(db, parent, IID_IHIERARCHY);
        std::vector<UID> out;
        for (int32_t i = 0; i < hier->GetChildCount(); ++i) out.push_back(hier->GetChildUID(i));
        return out;
    }
    UID parentOf(UID item) { return InterfacePtr<IHierarchy>(db, item, IID_IHIERARCHY)->GetParentUID(); }
    int32_t frameCount(UID item) {
        return InterfacePtr<IFrameList>(db, TextFrames::GetStory(db, item), IID_IFRAMELIST)->GetFrameCount();
    }
    UID uidOf(const dtpPageItem& item) { return inVORNLogicUtils::getUIDRef(item.getPageItemIDData()).GetUID(); }
};

TEST_F(SplitAndDuplicate, ASplitPartTakesTheOversetTextBehindTheFrame) {
    UID item = frame({0, 0, 100, 30});  // two lines of 16 characters
    UID front = frame({300, 0, 400, 30});
    fill(item, std::u16string(100, u'a'));
    const std::vector<UID> before = childrenOf(parentOf(item));
    const size_t steps = undoSteps();
    bool hasContent = false;
    // A probe leaves nothing behind.
    EXPECT_EQ(helper(item).createSplitPart(100, 160, true, hasContent), nullptr);
    EXPECT_TRUE(hasContent);
    EXPECT_EQ(childrenOf(parentOf(item)), before);
    EXPECT_EQ(frameCount(item), 1);
    EXPECT_EQ(undoSteps(), steps);

    std::unique_ptr<dtpPageItem> part = helper(item).createSplitPart(100, 160, false, hasContent);
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(hasContent);
    const UID created = uidOf(*part);
    EXPECT_EQ(bounds(created), (PMRect{0, 100, 100, 160}));
    EXPECT_EQ(frameCount(item), 2);
    int32_t start, end, last;
    helper(created).getTextRange(start, end, last, nullptr, nullptr);
    EXPECT_EQ(start, 32);  // the copy's own text went; it shows the rest of the thread
    EXPECT_EQ(last, 100);
    // Directly behind the frame it continues, in front of what lay behind that.
    std::vector<UID> order = childrenOf(parentOf(item));
    auto at = [&](UID u) { return std::find(order.begin(), order.end(), u) - order.begin(); };
    EXPECT_EQ(at(created) + 1, at(item));
    EXPECT_LT(at(item), at(front));
}

TEST_F(SplitAndDuplicate, TheTextItemSplitsItsFrameIntoAThreadedPartThatGoesOnPlacing) {
    UID item = frame({0, 0, 100, 60});  // five lines of 16 characters
    fill(item, std::u16string(100, u'a'));
    dtpVORNPageItemDataHolder record;
    record.setCanSplitFrame(1);
    inVORNPageItemHelper(UIDRef(db, item)).setVORNPageItemData(record);
    std::unique_ptr<dtpPageItem> made = inVORNLogicUtils::createPageItem(UIDRef(db, item));
    auto* text = dynamic_cast<dtpPageItemText*>(made.get());
    ASSERT_NE(text, nullptr);

    // Asking leaves the frame and its thread as they were.
    double point = 30;
    EXPECT_TRUE(text->canSplit(false, &point, true));
    EXPECT_EQ(point, 30);
    EXPECT_EQ(bounds(item), (PMRect{0, 0, 100, 60}));
    EXPECT_EQ(frameCount(item), 1);

    text->setProcessToIndex(12);
    std::unique_ptr<dtpPageItem> part;
    bool done = false;
    ASSERT_TRUE(text->split(part, 30, done));
    EXPECT_TRUE(done);
    EXPECT_EQ(bounds(item).bottom, 30);
    EXPECT_EQ(frameCount(item), 2);
    auto* partText = dynamic_cast<dtpPageItemText*>(part.get());
    ASSERT_NE(partText, nullptr);
    EXPECT_EQ(partText->getProcessToIndex(), 12);
    EXPECT_EQ(partText->getVORNPageItemData().getCanSplitFrame(), 1);
    int32_t start = 0, end = 0, last = 0;
    partText->getTextHelper()->getTextRange(start, end, last, nullptr, nullptr);
    EXPECT_EQ(start, 32);  // two lines stay in the first frame
}

// A probe answers from the frame as it stands where no part could change what the frame shows,
// and makes the part where one could (a table): either way as the split it asks about.
TEST_F(SplitAndDuplicate, AProbeAnswersAsTheSplitItAsksAbout) {
    struct Case {
        const char* name;
        PMRect bounds;
        std::u16string text;
        int32_t columns;
        bool threaded;    // a frame behind it in the thread already
        bool withTable;   // a table after the first line
        bool hasContent;
    } cases[] = {
        {"overset text", {0, 0, 100, 30}, std::u16string(100, u'a'), 1, false, false, true},
        {"lower than a line", {0, 0, 100, 5}, u"x", 1, false, false, false},
        {"two columns", {0, 0, 212, 30}, std::u16string(200, u'a'), 2, false, false, true},
        {"in a thread", {0, 0, 100, 30}, std::u16string(100, u'a'), 1, true, false, true},
        {"all text fits", {0, 0, 100, 30}, u"a", 1, false, false, true},
        {"empty story", {0, 0, 100, 30}, u"", 1, false, false, true},  // its end of story shows
        {"with a table", {0, 0, 100, 30}, std::u16string(40, u'a'), 1, false, true, true},
    };
    double x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PMRect at{c.bounds.left + x, c.bounds.top, c.bounds.right + x, c.bounds.bottom};
        x += 300;
        TextFrameSetup setup;
        setup.columns = c.columns;
        UID item = frame(at, setup);
        if (c.threaded) {
            ASSERT_TRUE(TextFrames::Link(db, item, frame({at.left, 400, at.right, 430})));
        }
        if (!c.text.empty()) fill(item, c.text);
        if (c.withTable) {
            ASSERT_NE(Tables::InsertTable(db, TextFrames::GetStory(db, item), 16, TableData(2, 2)), kInvalidUID);
        }
        const std::vector<UID> before = childrenOf(parentOf(item));
        const int32_t frames = frameCount(item);
        const size_t steps = undoSteps();
        bool probed = !c.hasContent;
        EXPECT_EQ(helper(item).createSplitPart(at.bottom + 70, at.bottom + 130, true, probed), nullptr);
        EXPECT_EQ(probed, c.hasContent);
        EXPECT_EQ(childrenOf(parentOf(item)), before);
        EXPECT_EQ(frameCount(item), frames);
        EXPECT_EQ(undoSteps(), steps);

        bool split = !c.hasContent;
        std::unique_ptr<dtpPageItem> part = helper(item).createSplitPart(at.bottom + 70, at.bottom + 130, false, split);
        EXPECT_EQ(split, c.hasContent);
        EXPECT_EQ(part != nullptr, c.hasContent);
        EXPECT_EQ(frameCount(item), frames + (part ? 1 : 0));
    }
}

TEST_F(SplitAndDuplicate, AFrameShowingNoTextGivesNoPart) {
    UID item = frame({0, 0, 100, 5});  // lower than a line: it shows nothing
    fill(item, u"x");
    const std::vector<UID> before = childrenOf(parentOf(item));
    bool hasContent = true;
    EXPECT_EQ(helper(item).createSplitPart(100, 160, false, hasContent), nullptr);
    EXPECT_FALSE(hasContent);
    EXPECT_EQ(childrenOf(parentOf(item)), before);
    EXPECT_EQ(frameCount(item), 1);
}

TEST_F(SplitAndDuplicate, AThreadIsDuplicatedAsOneFrameAtItsLastPart) {
    UID a = frame({0, 0, 100, 30}), b = frame({0, 40, 100, 70}), c = frame({200, 300, 300, 330});
    ASSERT_TRUE(TextFrames::Link(db, a, b));
    ASSERT_TRUE(TextFrames::Link(db, b, c));
    fill(a, std::u16string(100, u'a'));
    InterfacePtr<ITextModel> model(db, TextFrames::GetStory(db, a), IID_ITEXTMODEL);
    std::unique_ptr<dtpPageItem> copy = helper(b).duplicate();
    ASSERT_NE(copy, nullptr);
    const UID single = uidOf(*copy);
    EXPECT_EQ(bounds(single), (PMRect{200, 300, 300, 390}));
    EXPECT_EQ(frameCount(single), 1);
    InterfacePtr<ITextModel> copied(db, TextFrames::GetStory(db, single), IID_ITEXTMODEL);
    EXPECT_EQ(copied->GetContent().Text(), model->GetContent().Text());
    EXPECT_NE(::GetUID(copied.get()), ::GetUID(model.get()));
    // The thread is as it was.
    EXPECT_EQ(frameCount(a), 3);
    EXPECT_EQ(InterfacePtr<IFrameList>(db, ::GetUID(model.get()), IID_IFRAMELIST)->GetNthFrameUID(1),
              TextFrames::GetTextFrame(db, b));

    // A failing relink undoes the unlink too.
    app.Commands().SetFailing(kTextLinkCmdBoss, true);
    EXPECT_EQ(helper(a).duplicate(), nullptr);
    app.Commands().SetFailing(kTextLinkCmdBoss, false);
    EXPECT_EQ(frameCount(a), 3);
    EXPECT_EQ(model->GetContent().Text(), copied->GetContent().Text());

    // An unthreaded frame is copied as it is.
    UID alone = frame({0, 500, 100, 530});
    fill(alone, u"alone");
    std::unique_ptr<dtpPageItem> plain = helper(alone).duplicate();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(bounds(uidOf(*plain)), bounds(alone));
}

TEST_F(SplitAndDuplicate, AThreadOnTwoPagesIsDuplicatedOntoTheLastPartsPage) {
    DocumentSetup setup;
    setup.pages = 2;  // one spread each
    IDataBase* db = DocumentModel::NewDocument(setup);
    InterfacePtr<IPageList> pages(db, db->GetRootUID(), IID_IPAGELIST);
    const UID first = DocumentModel::GetSpread(db, pages->GetNthPageUID(0));
    const UID second = DocumentModel::GetSpread(db, pages->GetNthPageUID(1));
    UID a = TextFrames::CreateTextFrame(db, first, {0, 0, 100, 30});
    UID b = TextFrames::CreateTextFrame(db, first, {0, 40, 100, 70});
    UID c = TextFrames::CreateTextFrame(db, second, {50, 60, 150, 90});
    ASSERT_TRUE(TextFrames::Link(db, a, b));
    ASSERT_TRUE(TextFrames::Link(db, b, c));
    InterfacePtr<ITextModel>(db, TextFrames::GetStory(db, a), IID_ITEXTMODEL)->Insert(0, std::u16string(100, u'a'));
    std::unique_ptr<dtpPageItem> copy = inVORNPageItemTextHelper(UIDRef(db, a)).duplicate();
    ASSERT_NE(copy, nullptr);
    const UID single = inVORNLogicUtils::getUIDRef(copy->getPageItemIDData()).GetUID();
    EXPECT_EQ(DocumentModel::GetSpread(db, single), second);
    auto pasteboard = [db](UID item) { return PasteboardBounds(InterfacePtr<IGeometry>(db, item, IID_IGEOMETRY).get()); };
    const PMRect last = pasteboard(c), made = pasteboard(single);
    EXPECT_EQ(made.left, last.left);
    EXPECT_EQ(made.top, last.top);
    EXPECT_NEAR(made.bottom - made.top, 90, 1e-9);
}

TEST_F(TextFrameHelper, ApplyStyleAndCopyInto) {
    UID source = frame({0, 0, 200, 100});
    fill(source, u"one\rtwo");
    UID target = frame({0, 200, 200, 300});
    fill(target, u"AB");
    InterfacePtr<ITextModel> sourceModel(db, TextFrames::GetStory(db, source), IID_ITEXTMODEL);
    InterfacePtr<ITextModel> targetModel(db, TextFrames::GetStory(db, target), IID_ITEXTMODEL);
    // A missing style is made (the user told); the paragraphs touching the range get it.
    helper(source).applyStyle(u"Head", 4, 5);
    UID head = sourceModel->GetContent().ParaAt(4).style;
    EXPECT_NE(head, body);
    EXPECT_EQ(InterfacePtr<IStyleInfo>(db, head, IID_ISTYLEINFO)->GetName(), u"Head");
    EXPECT_EQ(sourceModel->GetContent().ParaAt(0).style, body);
    // The whole story but its end character goes to the point's position in the target.
    PMRect b = bounds(target);
    inVORNPageItemTextHelper targetHelper = helper(target);
    helper(source).copyInto(targetHelper, b.left + 5.1, b.top + 1);  // between A and B
    EXPECT_EQ(targetModel->GetContent().Range(0, targetModel->TotalLength() - 1), u"Aone\rtwoB");
    // A story of only its end character pastes nothing.
    UID empty = frame({300, 0, 400, 100});
    helper(empty).copyInto(targetHelper, b.left, b.top);
    EXPECT_EQ(targetModel->TotalLength(), 10);
}

}  // namespace
