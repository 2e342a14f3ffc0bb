// The new text frame helper: collecting bounds, layer and document, creating once, locked layers.
#include "LogicTestSupport.h"

#include "IDocumentLayer.h"
#include "IHierarchy.h"
#include "ILayerList.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemTextNew.h"
#include "inVORNDocumentHelper.h"
#include "inVORNPageFactory.h"
#include "inVORNPageItemHelper.h"
#include "inVORNPageItemTextHelper.h"
#include "inVORNPageItemTextNewHelper.h"

namespace {

// The tests collect bounds, layer and document in a helper, call create, and then look at the
// frame through the helpers it hands out. The document helper is built from db, so db has to be
// declared first. Frames are counted as the direct children of the first spread, which starts out
// empty.
class TextNewHelper : public LogicHost {
protected:
    TextNewHelper() { dtpLog::getInstance().configure(); }
    IDataBase* db = DocumentModel::NewDocument();
    inVORNDocumentHelper document{UIDRef(db, db->GetRootUID())};
    int32_t items() { return InterfacePtr<IHierarchy>(db, firstSpread(db), IID_IHIERARCHY)->GetChildCount(); }
};

TEST_F(TextNewHelper, AnEmptyBoxIsReportedAndWidenedTo18Points) {
    inVORNPageItemTextNewHelper creator;
    // The call succeeds although both sides are zero; the problem appears only in the log.
    EXPECT_TRUE(creator.setLocation(100, 50, 100, 50));
    EXPECT_NE(dtpLog::getInstance().getLastErrorText().find(u"setLocation size is 0"), std::u16string::npos);
    creator.setLayer(u"Layer 1", false);
    ASSERT_TRUE(creator.setDocument(&document));
    ASSERT_TRUE(creator.create());
    auto helper = creator.createPageItemHelper();
    ASSERT_TRUE(helper);
    // Both sides grow from the top left corner: 100 + 18 = 118 and 50 + 18 = 68.
    EXPECT_EQ(helper->getLocation(), (dtpRect{100, 50, 118, 68}));
    ASSERT_TRUE(creator.createTextHelper());
    // The temporary helper lives until the end of the full expression, so the raw pointer from
    // get() stays valid for the comparison.
    EXPECT_TRUE(dynamic_cast<inVORNPageItemTextHelper*>(creator.createTextHelper().get())->getFrameUIDRef() != UIDRef());
}

TEST_F(TextNewHelper, CreatesOnlyWhenCompleteAndOnlyOnce) {
    // One helper goes through all the attempts, so a refused create must keep what was collected
    // and must not block a later one.
    inVORNPageItemTextNewHelper creator;
    EXPECT_FALSE(creator.create());  // nothing given
    EXPECT_FALSE(creator.createPageItemHelper());
    EXPECT_FALSE(creator.createTextHelper());
    creator.setLocation(10, 10, 100, 100);
    EXPECT_FALSE(creator.create());  // no document
    creator.setDocument(&document);
    EXPECT_FALSE(creator.create());  // no layer
    // The second argument says whether a layer that does not exist may be made; with false, create
    // fails instead.
    creator.setLayer(u"Missing", false);
    EXPECT_FALSE(creator.create());  // not made
    // None of the refused attempts left a frame on the spread.
    EXPECT_EQ(items(), 0);
    creator.setLayer(u"Missing", true);
    ASSERT_TRUE(creator.create());
    EXPECT_EQ(inVORNPageItemHelper(creator.getNewFrame()).getLayerName(), u"Missing");
    // A repeated create reports success for the frame that exists and adds no second one.
    EXPECT_TRUE(creator.create());
    EXPECT_EQ(items(), 1);
}

TEST_F(TextNewHelper, ALockedLayerRefusesTheFrame) {
    InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
    // The same layer name accepts a frame in the first test, so the lock is what makes create fail
    // here.
    InterfacePtr<IDocumentLayer>(db, layers->GetNthLayerUID(0), IID_IDOCUMENTLAYER)->SetLocked(true);
    inVORNPageItemTextNewHelper creator;
    creator.setLocation(10, 10, 100, 100);
    creator.setLayer(u"Layer 1", false);
    creator.setDocument(&document);
    EXPECT_FALSE(creator.create());
    EXPECT_EQ(items(), 0);
    EXPECT_FALSE(creator.setDocument(nullptr));
}

TEST_F(TextNewHelper, TheFactorysNewTextItemWorksOnTheFrameItCreates) {
    // Installs the factory globally for this test. The destructor clears the pointer before the
    // factory member is destroyed, and it also runs when an ASSERT leaves the test early.
    struct Installed {
        inVORNPageFactory factory;
        Installed() { dtpPageFactory::setInstance(&factory); }
        ~Installed() { dtpPageFactory::setInstance(nullptr); }
    } installed;
    std::unique_ptr<dtpPageItemTextNew> box = dtpPageFactory::getInstance()->createTextNew();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->create());  // nothing collected yet
    EXPECT_EQ(box->getTextHelper(), nullptr);
    box->setLocation(100, 50, 300, 200);
    box->setLayer(u"Layer 1", false);
    ASSERT_TRUE(box->setDocument(&document));
    ASSERT_TRUE(box->create());
    EXPECT_TRUE(box->create());  // once
    EXPECT_EQ(items(), 1);
    EXPECT_EQ(box->getPageItemHelper()->getLocation(), (dtpRect{100, 50, 300, 200}));
    ASSERT_NE(box->getTextHelper(), nullptr);
    // This writes through the helper of the new item and reads back from the same story, which
    // shows that the item is bound to the frame it created.
    ASSERT_TRUE(box->getTextHelper()->importTaggedText(u"value", 0, true));
    EXPECT_EQ(box->getTextHelper()->getCharacters(0, 5), u"value");

    // A second box takes the first one's bounds and layer.
    std::unique_ptr<dtpPageItemTextNew> copy = dtpPageFactory::getInstance()->createTextNew();
    // No setDocument follows, yet create succeeds, so initFrom has to bring the document along as
    // well.
    ASSERT_TRUE(copy->initFrom(*box));
    ASSERT_TRUE(copy->create());
    EXPECT_EQ(copy->getPageItemHelper()->getLocation(), (dtpRect{100, 50, 300, 200}));
    EXPECT_EQ(items(), 2);
}

}  // namespace
