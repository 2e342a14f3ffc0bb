// The new text frame helper: collecting bounds, layer and document, creating once, locked layers.
#include "ScopedInstall.h"
#include "LogicTestSupport.h"

#include "IDocumentLayer.h"
#include "IHierarchy.h"
#include "ILayerList.h"
#include "dtpLog.h"
#include "dtpPageInfo.h"
#include "dtpPageFactory.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemTextNew.h"
#include "inVORNDocumentHelper.h"
#include "inVORNPageFactory.h"
#include "inVORNPageItemHelper.h"
#include "inVORNPageItemTextHelper.h"
#include "inVORNPageItemTextNewHelper.h"

namespace {

// The host's page factory, installed for one test.
struct InstalledFactory {
    // Declared before the installer, so it is constructed first and destroyed last; the installed
    // pointer cannot outlive the factory it points to.
    inVORNPageFactory factory;
    ScopedInstance<dtpPageFactory> installed{&factory};  // while it lives
};

class TextNewHelper : public LogicHost {
protected:
    // The log is configured before a test body runs, because the tests read error texts back from
    // this shared instance.
    TextNewHelper() { dtpLog::getInstance().configure(); }
    // Declaration order matters here: the initialiser of document below reads db, so db must stay
    // the earlier member.
    IDataBase* db = DocumentModel::NewDocument();
    inVORNDocumentHelper document{UIDRef(db, db->GetRootUID())};
    // Counts the direct children of the first spread, so a frame made there raises the result by
    // one and a refused creation leaves it unchanged.
    int32_t items() { return InterfacePtr<IHierarchy>(db, firstSpread(db), IID_IHIERARCHY)->GetChildCount(); }
};

TEST_F(TextNewHelper, AnEmptyBoxIsReportedAndWidenedTo18Points) {
    inVORNPageItemTextNewHelper creator;
    // Left equals right and top equals bottom, yet the call still returns true. The empty box only
    // leaves an error text, and the bounds become 100 + 18 = 118 and 50 + 18 = 68.
    EXPECT_TRUE(creator.setLocation(100, 50, 100, 50));
    EXPECT_NE(dtpLog::getInstance().getLastErrorText().find(u"setLocation size is 0"), std::u16string::npos);
    creator.setLayer(u"Layer 1", false);
    ASSERT_TRUE(creator.setDocument(&document));
    ASSERT_TRUE(creator.create());
    auto helper = creator.createPageItemHelper();
    ASSERT_TRUE(helper);
    EXPECT_EQ(helper->getLocation(), (dtpRect{100, 50, 118, 68}));
    ASSERT_TRUE(creator.createTextHelper());
    // The helper returned here is a temporary that lives to the end of the full expression, so the
    // raw pointer taken from it is still valid when the frame reference is read.
    EXPECT_TRUE(dynamic_cast<inVORNPageItemTextHelper*>(creator.createTextHelper().get())->getFrameUIDRef() != UIDRef());
}

TEST_F(TextNewHelper, CreatesOnlyWhenCompleteAndOnlyOnce) {
    inVORNPageItemTextNewHelper creator;
    // The inputs are added one at a time, and each early attempt must fail for the one thing still
    // absent. The two factory calls below likewise yield nothing while there is no frame.
    EXPECT_FALSE(creator.create());  // nothing given
    EXPECT_FALSE(creator.createPageItemHelper());
    EXPECT_FALSE(creator.createTextHelper());
    creator.setLocation(10, 10, 100, 100);
    EXPECT_FALSE(creator.create());  // no document
    creator.setDocument(&document);
    EXPECT_FALSE(creator.create());  // no layer
    creator.setLayer(u"Missing", false);
    EXPECT_FALSE(creator.create());  // not made
    // Four refused attempts must leave the spread as it was, with no half-made frame on it.
    EXPECT_EQ(items(), 0);
    // Only the flag differs from the refused call above: with true, the absent layer is made
    // during creation.
    creator.setLayer(u"Missing", true);
    ASSERT_TRUE(creator.create());
    EXPECT_EQ(inVORNPageItemHelper(creator.getNewFrame()).getLayerName(), u"Missing");
    // A repeated call reports success for the frame that already exists, which is why the count
    // below stays at 1.
    EXPECT_TRUE(creator.create());
    EXPECT_EQ(items(), 1);
}

TEST_F(TextNewHelper, ALockedLayerRefusesTheFrame) {
    InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
    // The lock is set before anything is collected. Location, layer and document are then all
    // given, so the lock is the only reason left for the refusal.
    InterfacePtr<IDocumentLayer>(db, layers->GetNthLayerUID(0), IID_IDOCUMENTLAYER)->SetLocked(true);
    inVORNPageItemTextNewHelper creator;
    creator.setLocation(10, 10, 100, 100);
    creator.setLayer(u"Layer 1", false);
    creator.setDocument(&document);
    EXPECT_FALSE(creator.create());
    EXPECT_EQ(items(), 0);
    // A null document is answered with false.
    EXPECT_FALSE(creator.setDocument(nullptr));
}

TEST_F(TextNewHelper, TheFactorysNewTextItemWorksOnTheFrameItCreates) {
    InstalledFactory installed;
    std::unique_ptr<dtpPageItemTextNew> box = dtpPageFactory::getInstance()->createTextNew();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->create());  // nothing collected yet
    // The text helper belongs to the created frame, so asking for it before a successful create
    // gives null.
    EXPECT_EQ(box->getTextHelper(), nullptr);
    box->setLocation(100, 50, 300, 200);
    box->setLayer(u"Layer 1", false);
    ASSERT_TRUE(box->setDocument(&document));
    ASSERT_TRUE(box->create());
    EXPECT_TRUE(box->create());  // once
    EXPECT_EQ(items(), 1);
    EXPECT_EQ(box->getPageItemHelper()->getLocation(), (dtpRect{100, 50, 300, 200}));
    ASSERT_NE(box->getTextHelper(), nullptr);
    ASSERT_TRUE(box->getTextHelper()->importTaggedText(u"value", 0, true));
    EXPECT_EQ(box->getTextHelper()->getCharacters(0, 5), u"value");

    // A second box takes the first one's bounds and layer.
    std::unique_ptr<dtpPageItemTextNew> copy = dtpPageFactory::getInstance()->createTextNew();
    // Nothing else is set on the copy before create, so initFrom has to hand over the document as
    // well as the bounds and the layer.
    ASSERT_TRUE(copy->initFrom(*box));
    ASSERT_TRUE(copy->create());
    EXPECT_EQ(copy->getPageItemHelper()->getLocation(), (dtpRect{100, 50, 300, 200}));
    EXPECT_EQ(items(), 2);
}

TEST_F(TextNewHelper, LoggedErrorsAreWrittenOnceIntoAFrameOnTheFirstPagesMargins) {
    InstalledFactory installed;
    dtpLog& log = dtpLog::getInstance();
    // Runs one monitored round: the entries are logged, shown while monitoring is still on, and
    // only then is monitoring stopped. The result is bound to the last child of the spread, which
    // relies on the new frame being added behind the existing ones.
    const auto showErrors = [&](const std::vector<std::pair<int32_t, const char*>>& entries) {
        log.startMonitoring();
        for (const auto& [level, text] : entries) log.write(level, "test", "", text, true);
        document.displayErrorsOnDocument();
        log.stopMonitoring(true);
        return inVORNPageItemTextHelper(childrenOf(UIDRef(db, firstSpread(db))).back());
    };

    // Repeats appear once, where they last occurred; warnings stay out.
    inVORNPageItemTextHelper frame = showErrors({{dtpLog::kError, "disk full"},
                                                 {dtpLog::kError, "no server"},
                                                 {dtpLog::kWarning, "slow"},
                                                 {dtpLog::kError, "disk full"},
                                                 {dtpLog::kError, "disk full"}});
    EXPECT_EQ(items(), 1);
    // Far more than the 21 characters expected below, so reading up to it returns the story to its
    // very end, including the final paragraph end.
    constexpr int32_t kWholeStory = 1000;
    // The host keeps CR LF as one paragraph end, and every story ends with one.
    EXPECT_EQ(frame.getCharacters(0, kWholeStory), u"no server\rdisk full\r\r");
    dtpPageInfo page;
    // The page is read from the document itself, so the frame is compared with its real margins
    // and not with fixed numbers.
    ASSERT_TRUE(document.getPageInfo(page, 0));
    EXPECT_EQ(inVORNPageItemHelper(childrenOf(UIDRef(db, firstSpread(db))).back()).getLocation(), page.margins);
    EXPECT_EQ(inVORNPageItemHelper(childrenOf(UIDRef(db, firstSpread(db))).back()).getLayerName(), u"Layer 1");

    // Without errors the frame is still made, and empty.
    inVORNPageItemTextHelper empty = showErrors({{dtpLog::kWarning, "slow"}});
    EXPECT_EQ(items(), 2);
    EXPECT_EQ(empty.getCharacters(0, kWholeStory), u"\r");
}

}  // namespace
