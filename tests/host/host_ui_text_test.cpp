// What custom views of the plug-ins draw and follow with: the session's subject telling of a new
// front document, a document's layout windows with their contexts, the interface fonts, shortening
// and drawing text in them, and the raster setting of a viewport.
#include "DocumentModel.h"
#include "GraphicsPort.h"
#include "HostApp.h"
#include "IActiveContext.h"
#include "IDocument.h"
#include "IDocumentUtils.h"
#include "IGraphicsPort.h"
#include "IInterfaceFonts.h"
#include "ILayoutControlData.h"
#include "IRasterPort.h"
#include "StringUtils.h"
#include "UITestSupport.h"

#include <gtest/gtest.h>

namespace {

// Members are initialised in the order of their declaration, so app has to stand before the
// documents: it is there when NewDocument() runs. The helpers read the root UID from the database
// and need one that is still open.
class FrontAndWindows : public ::testing::Test {
protected:
    InterfacePtr<IActiveContext> session() { return {GetExecutionContextSession(), IID_IACTIVECONTEXT}; }
    InterfacePtr<IDocument> document(IDataBase* db) { return {db, db->GetRootUID(), IID_IDOCUMENT}; }
    UIDRef ref(IDataBase* db) { return UIDRef(db, db->GetRootUID()); }

    HostApp app;
    IDataBase* first = DocumentModel::NewDocument({.pages = 3});
    IDataBase* second = DocumentModel::NewDocument();
};

TEST_F(FrontAndWindows, TheSessionsSubjectTellsOfEachNewFrontDocumentOnce) {
    RecordingObserver observer;
    InterfacePtr<ISubject> subject(GetExecutionContextSession(), IID_ISUBJECT);
    ASSERT_TRUE(subject);
    subject->AttachObserver(&observer, IID_IACTIVECONTEXT);
    session()->SetFrontDocument(document(first).get());
    session()->SetFrontDocument(document(first).get());  // the same: nothing new
    session()->SetFrontDocument(document(second).get());
    DocumentModel::Close(second);                          // the front one closes
    session()->SetFrontDocument(nullptr);
    // Three changes are heard: first comes to the front, second replaces it, and closing second
    // leaves none in front. Setting null after that tells nothing, as there is no front document
    // left to take away.
    const RecordingObserver::Heard change{ClassID(IID_IDOCUMENT.value), IID_IACTIVECONTEXT};
    EXPECT_EQ(observer.heard, (std::vector<RecordingObserver::Heard>{change, change, change}));
    // The subject belongs to the session, which outlives this local observer.
    subject->DetachObserver(&observer, IID_IACTIVECONTEXT);
}

TEST_F(FrontAndWindows, EachLayoutWindowHasAContextOfItsDocumentAndTheLastOpenedIsInFront) {
    Utils<IDocumentUtils> utils;
    utils->OpenLayoutWindow(ref(first));
    utils->OpenLayoutWindow(ref(first));
    ASSERT_EQ(utils->CountLayoutWindows(ref(first)), 2);
    // Windows are counted from 0 within their document, so two windows have the indexes 0 and 1.
    // An index outside that range, or a document without windows, gives null.
    EXPECT_EQ(utils->GetNthLayoutWindow(ref(first), 2), nullptr);
    EXPECT_EQ(utils->GetNthLayoutWindow(ref(first), -1), nullptr);
    EXPECT_EQ(utils->GetNthLayoutWindow(ref(second), 0), nullptr);
    InterfacePtr<IActiveContext> one(utils->GetNthLayoutWindow(ref(first), 0), IID_IACTIVECONTEXT);
    InterfacePtr<IActiveContext> two(utils->GetNthLayoutWindow(ref(first), 1), IID_IACTIVECONTEXT);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(::GetDataBase(one->GetContextDocument()), first);
    EXPECT_NE(one->GetContextView(), two->GetContextView());
    // The session's view is the front window's own view, so the page set through that window below
    // can be read back through the session.
    EXPECT_EQ(session()->GetContextView(), two->GetContextView());

    // A page shown in the front window is what the session's view shows.
    InterfacePtr<ILayoutControlData> data(two->GetContextView(), IID_ILAYOUTCONTROLDATA);
    const UID shown = DocumentModel::GetPageUID(first, 1, 0);
    data->SetPage(shown);
    EXPECT_EQ(InterfacePtr<ILayoutControlData>(session()->GetContextView(), IID_ILAYOUTCONTROLDATA)->GetPage(), shown);

    // Another document in front leaves the windows with theirs; a closed one takes its windows.
    utils->OpenLayoutWindow(ref(second));
    EXPECT_EQ(::GetDataBase(session()->GetContextDocument()), second);
    EXPECT_EQ(::GetDataBase(one->GetContextDocument()), first);
    // The reference outlives the document; the database it was made from does not.
    const UIDRef closed = ref(first);
    utils->Close(closed, false, 0, 0);
    EXPECT_EQ(utils->GetNthLayoutWindow(closed, 0), nullptr);
}

class InterfaceText : public ::testing::Test {
protected:
    // Null when the session has no interface fonts, so the tests check the result before using it.
    // The pointer stays usable after the local InterfacePtr is gone.
    const InterfaceFont* font() const {
        InterfacePtr<IInterfaceFonts> fonts(GetExecutionContextSession(), IID_IINTERFACEFONTS);
        return fonts ? fonts->GetInterfaceFont(IInterfaceFonts::kPaletteFont) : nullptr;
    }
    HostApp app;
};

TEST_F(InterfaceText, ThePaletteFontHasWholeMetricsAndOneAdvanceForEveryCharacter) {
    ASSERT_TRUE(font());
    EXPECT_EQ(font()->ascent + font()->descent + font()->leading, 13);
    // The narrow "i" gives the unit: four letters of different shapes must be four times as wide.
    // The bold font below is held to the same advance.
    const double one = font()->Width(u"i");
    EXPECT_GT(one, 0);
    EXPECT_DOUBLE_EQ(font()->Width(u"MWim"), 4 * one);
    InterfacePtr<IInterfaceFonts> fonts(GetExecutionContextSession(), IID_IINTERFACEFONTS);
    EXPECT_EQ(fonts->GetInterfaceFont(0x1ff), nullptr);
    EXPECT_DOUBLE_EQ(fonts->GetInterfaceFont(IInterfaceFonts::kPaletteBoldFont)->Width(u"ab"), 2 * one);
}

TEST_F(InterfaceText, EllipsizingKeepsTheLongestStartThatFitsWithTheEllipsis) {
    ASSERT_TRUE(font());
    const double one = font()->Width(u"x");
    struct Case {
        std::u16string text;
        double characters;  // the width, in characters
        bool shortened;
        std::u16string expected;
    };
    // The ellipsis takes one character of the width. A width of 6.9 holds six whole characters, so
    // five letters remain before it. A width of 1 leaves only the ellipsis and 0.5 not even that,
    // so the text ends up empty and still counts as shortened.
    const Case cases[] = {
        {u"Hexbolt", 7, false, u"Hexbolt"},
        {u"Hexbolt", 6.9, true, u"Hexbo\u2026"},
        {u"Hexbolt", 2, true, u"H\u2026"},
        {u"Hexbolt", 1, true, u"\u2026"},
        {u"Hexbolt", 0.5, true, u""},
        {u"", 0, false, u""},
        {u"ab\U0001F600cd", 3, true, u"ab\u2026"},  // never half a surrogate pair
    };
    for (const Case& c : cases) {
        // The function shortens the string in place and returns whether it did, so each case works
        // on a string of its own.
        PMString text(c.text, false);
        EXPECT_EQ(StringUtils::PMEllipsizeString(text, *font(), c.characters * one), c.shortened)
            << text.GetPlatformString();
        EXPECT_EQ(text.GetText(), c.expected) << c.characters;
    }
}

TEST_F(InterfaceText, DrawingAStringSelectsTheFontAndShowsTheText) {
    ASSERT_TRUE(font());
    GraphicsPort port;
    StringUtils::PMDrawString(port, *font(), PMString(u"P-100", false), 3, 12);
    // An empty string adds nothing to the port, not even a font selection: the two items below
    // both come from the first call.
    StringUtils::PMDrawString(port, *font(), PMString(), 3, 24);
    ASSERT_EQ(port.Items().size(), 2u);
    EXPECT_EQ(port.Items()[0].op, DisplayItem::kSelectFont);
    EXPECT_EQ(port.Items()[0].text, u"DejaVu Sans Mono");
    EXPECT_EQ(port.Items()[0].values[0], 10);
    EXPECT_EQ(port.Items()[1], (DisplayItem{DisplayItem::kShowText, {3, 12}, u"P-100"}));
}

TEST_F(InterfaceText, TheRasterSettingIsRecordedAndGivenBack) {
    // The reference from Create() is given back by Release() at the end. The inner block lets the
    // two InterfacePtrs drop theirs before that.
    Boss* viewPort = Boss::Create(app.Context(), kViewPortBoss);
    {
        InterfacePtr<IRasterPort> raster(viewPort, IID_IRASTERPORT);
        InterfacePtr<IGraphicsPort> port(viewPort, IID_IGRAPHICSPORT);
        ASSERT_TRUE(raster && port);
        int32_t setting = 1;
        // The variable goes in as the new setting and comes back holding the old one, so a second
        // call with it restores the port: 1 goes in and 0 comes out, then 0 goes in and 1 comes
        // out. Each swap adds one item to the same boss's graphics port.
        raster->SwapRasterSetting(setting);
        EXPECT_EQ(setting, 0);
        raster->SwapRasterSetting(setting);
        EXPECT_EQ(setting, 1);
        ASSERT_EQ(port->Items().size(), 2u);
        EXPECT_EQ(port->Items()[0], (DisplayItem{DisplayItem::kRasterSetting, {1}}));
        EXPECT_EQ(port->Items()[1], (DisplayItem{DisplayItem::kRasterSetting, {0}}));
    }
    viewPort->Release();
}

}  // namespace
