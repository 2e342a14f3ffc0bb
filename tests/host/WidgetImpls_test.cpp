// Widgets: each control-data kind's value and change messages, panels searched by ID, the way up,
// and widget data read through the persistent stream.
#include "UITestSupport.h"

#include "BinaryStream.h"
#include "IBooleanControlData.h"
#include "ICounterControlData.h"
#include "IDropDownListController.h"
#include "IStringData.h"
#include "IStringListControlData.h"
#include "IStrokeTypeList.h"
#include "IStrokeTypeListUtils.h"
#include "ISplitterControlData.h"
#include "ISplitterController.h"
#include "ISysFileData.h"
#include "ITextControlData.h"
#include "ITextValue.h"
#include "ITriStateControlData.h"
#include "IWidgetParent.h"
#include "UIWidgets.h"

#include <functional>

namespace {

using Widgets = UITest;

// Each kind: a setter with the notify flag, what the widget then shows, and the message it sends.
TEST_F(Widgets, EachKindSetsGetsAndNotifiesAlsoForAnEqualValue) {
    // The protocol is both the ID the observer attaches under and the second half of each expected
    // message. It need not be the interface the setter uses: the drop-down is set through its list
    // controller but is heard under the string list's ID, and the number edit is set through
    // ITextValue but heard under the text data's ID.
    struct Case {
        WidgetKind kind;
        std::function<void(IControlView*, bool notify)> set;
        // What ValueText gives after the set. A selected button still shows an empty text, while a
        // check box spells its state out as "on" or "mixed".
        std::u16string shows;
        PMIID protocol;
        ClassID message;  // invalid: the kind has no notify flag
    };
    const Case cases[] = {
        {WidgetKind::kButton,
         [](IControlView* w, bool n) { InterfacePtr<IBooleanControlData>(w, IID_IBOOLEANCONTROLDATA)->Select(true, n); },
         u"", IID_IBOOLEANCONTROLDATA, kTrueStateMessage},
        {WidgetKind::kTextEdit,
         [](IControlView* w, bool n) {
             InterfacePtr<ITextControlData>(w, IID_ITEXTCONTROLDATA)->SetString(PMString("abc"), true, n);
         },
         u"abc", IID_ITEXTCONTROLDATA, kTextChangeStateMessage},
        {WidgetKind::kCounter,
         [](IControlView* w, bool n) { InterfacePtr<ICounterControlData>(w, IID_ICOUNTERCONTROLDATA)->SetValue(7, true, n); },
         u"7", IID_ICOUNTERCONTROLDATA, kCounterChangeMessage},
        {WidgetKind::kCheckBox,
         [](IControlView* w, bool n) { InterfacePtr<ITriStateControlData>(w, IID_ITRISTATECONTROLDATA)->Select(true, n); },
         u"on", IID_ITRISTATECONTROLDATA, kTrueStateMessage},
        {WidgetKind::kCheckBox,
         [](IControlView* w, bool n) {
             // The check box has two rows because its third state has a setter and a message of
             // its own.
             InterfacePtr<ITriStateControlData>(w, IID_ITRISTATECONTROLDATA)->SetUnknown(true, n);
         },
         u"mixed", IID_ITRISTATECONTROLDATA, kUnknownStateMessage},
        {WidgetKind::kDropDown,
         [](IControlView* w, bool n) {
             // Index 1 is the second of the two entries in the spec below, hence "B".
             InterfacePtr<IDropDownListController>(w, IID_IDROPDOWNLISTCONTROLLER)->Select(1, true, n);
         },
         u"B", IID_ISTRINGLISTCONTROLDATA, kPopupChangeStateMessage},
        {WidgetKind::kNumberEdit,
         [](IControlView* w, bool n) { InterfacePtr<ITextValue>(w, IID_ITEXTVALUE)->SetTextFromValue(12.5, true, n); },
         u"12.5", IID_ITEXTCONTROLDATA, kTextChangeStateMessage},
        {WidgetKind::kStringData,
         [](IControlView* w, bool) { InterfacePtr<IStringData>(w, IID_ISTRINGDATA)->Set(PMString("kept")); }, u"kept",
         IID_ISTRINGDATA, kInvalidClass},
    };
    // Each row gets a fresh widget, so the second check-box row does not start from the state the
    // first one left.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // One spec serves every kind; the entries are there for the drop-down row, which selects
        // by index.
        WidgetSpec spec{.kind = c.kind, .id = WidgetID(0x100), .frame = {0, 0, 50, 20}, .entries = {"A", "B"}};
        IControlView* widget = app.UI().MakeWidgets(spec, nullptr);
        ASSERT_NE(widget, nullptr);
        RecordingObserver observer;
        // The observer is a local of the loop body, so it has to be detached again at the end of
        // each round, under the same protocol, before it goes out of scope.
        InterfacePtr<ISubject>(widget, IID_ISUBJECT)->AttachObserver(&observer, c.protocol);
        c.set(widget, true);
        EXPECT_EQ(UIWidgets::ValueText(widget), c.shows);
        c.set(widget, true);  // the same value again
        // Without the flag the value is still set, but nothing is sent.
        c.set(widget, false);
        EXPECT_EQ(UIWidgets::ValueText(widget), c.shows);
        std::vector<RecordingObserver::Heard> expected;
        // Three calls were made, two of them with the flag on, so exactly two equal messages are
        // due: the repeated value is announced again and the silent call adds nothing. For the
        // string data the message is invalid, the list stays empty, and the test then demands that
        // nothing was heard.
        if (c.message.IsValid()) expected.assign(2, {c.message, c.protocol});
        EXPECT_EQ(observer.heard, expected);
        InterfacePtr<ISubject>(widget, IID_ISUBJECT)->DetachObserver(&observer, c.protocol);
    }
}

// Here the setter has no notify flag: a plain Set is enough to send the message, in contrast to
// the string data in the table above, whose Set stays silent.
TEST_F(Widgets, AFileWidgetTellsItsObserversOfANewFile) {
    IControlView* widget = app.UI().MakeWidgets({.kind = WidgetKind::kFile, .id = WidgetID(0x100)}, nullptr);
    RecordingObserver observer;
    InterfacePtr<ISubject>(widget, IID_ISUBJECT)->AttachObserver(&observer, IID_ISYSFILEDATA);
    InterfacePtr<ISysFileData>(widget, IID_ISYSFILEDATA)->Set(PMString("/tmp/a.txt"));
    EXPECT_EQ(UIWidgets::ValueText(widget), u"/tmp/a.txt");
    EXPECT_EQ(observer.heard, (std::vector<RecordingObserver::Heard>{{kSysFileChangeMessage, IID_ISYSFILEDATA}}));
    InterfacePtr<ISubject>(widget, IID_ISUBJECT)->DetachObserver(&observer, IID_ISYSFILEDATA);
}

// Runs one list of three entries through selection, disabling, lookup and emptying. The steps
// share the widget's state, so their order matters. Every call passes false as its last argument,
// since messages are not the subject here.
TEST_F(Widgets, DropDownSelectionOutsideTheListDeselectsAndDisabledEntriesAreKnown) {
    WidgetSpec spec{.kind = WidgetKind::kDropDown, .id = WidgetID(0x100), .value = 0, .entries = {"A", "B", "C"}};
    IControlView* widget = app.UI().MakeWidgets(spec, nullptr);
    InterfacePtr<IDropDownListController> dropDown(widget, IID_IDROPDOWNLISTCONTROLLER);
    EXPECT_EQ(dropDown->GetSelected(), 0);
    EXPECT_EQ(UIWidgets::ValueText(widget), u"A");
    // Valid indexes are 0 to 2. An index past the end does not leave the old selection in place
    // but drops it: GetSelected goes from 0 to -1 and the shown text becomes empty.
    dropDown->Select(5, true, false);
    EXPECT_EQ(dropDown->GetSelected(), -1);
    EXPECT_EQ(UIWidgets::ValueText(widget), u"");
    dropDown->DisableItem(1, true, false);
    EXPECT_FALSE(dropDown->IsItemEnabled(1));
    EXPECT_TRUE(dropDown->IsItemEnabled(2));
    // Index 3 is one past the last entry. It was never disabled, yet an entry that does not exist
    // counts as not enabled.
    EXPECT_FALSE(dropDown->IsItemEnabled(3));
    dropDown->EnableItem(1, true, false);
    EXPECT_TRUE(dropDown->IsItemEnabled(1));
    InterfacePtr<IStringListControlData> list(widget, IID_ISTRINGLISTCONTROLDATA);
    // The lookup is by exact text, so "C" is found at index 2 while "c" gives -1, the same value
    // that stands for no selection.
    EXPECT_EQ(list->GetIndex(PMString("C")), 2);
    EXPECT_EQ(list->GetIndex(PMString("c")), -1);
    // Emptied, the list has no selection left for the entries filled in next.
    dropDown->Select(2, true, false);
    list->Clear(true, false);
    EXPECT_EQ(dropDown->GetSelected(), -1);
    EXPECT_EQ(UIWidgets::ValueText(widget), u"");
    // The list has three entries again, so a leftover index 2 would now point at "Z"; the check
    // after the loop shows that emptying really dropped the selection instead of merely hiding it.
    for (const char* entry : {"X", "Y", "Z"}) list->AddString(PMString(entry), IStringListControlData::kEnd, true, false);
    EXPECT_EQ(dropDown->GetSelected(), -1);
}

// A stroke-type drop-down: filled by the host's utility with its stroke types (the given one
// selected, no message), read back by type after the user's choice, and emptied by the clean-up.
// Another widget is refused.
TEST_F(Widgets, AStrokeTypeDropDownOffersTheHostsTypesAndGivesTheChosenOne) {
    // The class in the spec is what makes this drop-down a stroke-type one; the plain widget at
    // the end of the test leaves it out and is refused.
    IControlView* widget = app.UI().MakeWidgets(
        {.kind = WidgetKind::kDropDown, .id = WidgetID(0x100), .cls = kStrokeTypeWidgetBoss}, nullptr);
    Utils<IStrokeTypeListUtils> strokes;
    ASSERT_TRUE(strokes);
    RecordingObserver observer;
    // Attached before the list is filled, so that a message sent during the filling would be
    // caught.
    InterfacePtr<ISubject>(widget, IID_ISUBJECT)->AttachObserver(&observer, IID_ISTRINGLISTCONTROLDATA);
    ASSERT_TRUE(strokes->InitStrokeTypeWidget(widget, kSolidPathStrokerBoss));
    EXPECT_TRUE(observer.heard.empty());
    InterfacePtr<IStringListControlData> entries(widget, IID_ISTRINGLISTCONTROLDATA);
    EXPECT_EQ(entries->Length(), static_cast<int32_t>(strokes->GetStrokeTypes().size()));
    EXPECT_EQ(UIWidgets::ValueText(widget), u"Solid");
    EXPECT_EQ(strokes->GetSelectedStrokeType(widget), kSolidPathStrokerBoss);

    // The notify flag is on, and because the filling sent nothing, this choice accounts for the
    // single message counted below. Index 2 relies on the order in which the utility lists its
    // types.
    InterfacePtr<IDropDownListController>(widget, IID_IDROPDOWNLISTCONTROLLER)->Select(2, true, true);
    EXPECT_EQ(strokes->GetSelectedStrokeType(widget), kDashedPathStrokerBoss);
    EXPECT_EQ(observer.heard.size(), 1u);
    // A type the host does not have selects nothing.
    ASSERT_TRUE(strokes->InitStrokeTypeWidget(widget, ClassID(7)));
    // The filling itself succeeded; only the selection is missing, and it reads back as the
    // invalid class.
    EXPECT_EQ(strokes->GetSelectedStrokeType(widget), kInvalidClass);

    // Both lists have to go: the names shown and the stroke types kept on the widget.
    strokes->CleanUpStrokeTypeWidget(widget);
    EXPECT_EQ(entries->Length(), 0);
    EXPECT_EQ(InterfacePtr<IStrokeTypeList>(widget, IID_ISTROKETYPELIST)->Length(), 0);
    IControlView* plain = app.UI().MakeWidgets({.kind = WidgetKind::kDropDown, .id = WidgetID(0x101)}, nullptr);
    EXPECT_FALSE(strokes->InitStrokeTypeWidget(plain, kSolidPathStrokerBoss));
    EXPECT_EQ(strokes->GetSelectedStrokeType(plain), kInvalidClass);
}

// Walks the demo dialog in both directions: downwards by widget ID and by index, upwards by the
// interface a parent has to offer.
TEST_F(Widgets, PanelsFindWidgetsInNestedPanelsAndWidgetsFindTheirParents) {
    IDialog* dialog = NewDemoDialog();
    ASSERT_NE(dialog, nullptr);
    IControlView* root = dialog->GetDialogPanel();
    EXPECT_EQ(root->GetWidgetID(), UIFixture::kDialogPanel);
    IControlView* nested = Find(root, UIFixture::kNested);
    ASSERT_NE(nested, nullptr);
    // An ID that no widget in the dialog has gives null, not a failure.
    EXPECT_EQ(Find(root, WidgetID(0x98fff)), nullptr);
    InterfacePtr<IPanelControlData> panel(root, IID_IPANELCONTROLDATA);
    EXPECT_EQ(panel->FindWidget(UIFixture::kNested, 0), nullptr);  // one level down only
    // GetWidget counts the panel's own children from 0, and an index past the end gives null.
    EXPECT_EQ(panel->GetWidget(1), Find(root, UIFixture::kName));
    EXPECT_EQ(panel->GetWidget(99), nullptr);

    // Up: the group around the nested field, then the dialog's panel, then the dialog's window.
    InterfacePtr<IWidgetParent> parent(nested, IID_IWIDGETPARENT);
    // The search starts above the widget it is asked on: the nested field is a control view
    // itself, yet the answer is the group around it.
    InterfacePtr<IControlView> group(static_cast<IControlView*>(parent->QueryParentFor(IID_ICONTROLVIEW)));
    EXPECT_EQ(group->GetWidgetID(), UIFixture::kGroup);
    // Parents without the wanted interface are passed over, so the same starting point leads past
    // the group and the panel to the window.
    InterfacePtr<IDialog> window(static_cast<IDialog*>(parent->QueryParentFor(IID_IDIALOG)));
    EXPECT_EQ(window.get(), dialog);
    // No parent on the way up has a text value, so the search runs out at the top and gives null.
    EXPECT_EQ(parent->QueryParentFor(IID_ITEXTVALUE), nullptr);
    InterfacePtr<IWidgetParent> top(window, IID_IWIDGETPARENT);
    EXPECT_EQ(top->GetParent(), nullptr);
}

TEST_F(Widgets, TheResourceSetsTheInitialState) {
    // The dialog is not opened in this test, so the states checked below are already there before
    // Open.
    IControlView* root = NewDemoDialog()->GetDialogPanel();
    struct Case {
        WidgetID id;
        std::u16string shows;
        // These flags are independent of one another: the hidden widget still counts as enabled,
        // and the disabled one is still visible and keeps its text.
        bool visible, enabled, secret;
    };
    const Case cases[] = {
        {UIFixture::kNameLabel, u"Name", true, true, false},
        {UIFixture::kPassword, u"", true, true, true},
        {UIFixture::kProxy, u"off", true, true, false},
        {UIFixture::kColour, u"Red", true, true, false},
        {UIFixture::kPort, u"8080", true, true, false},
        {UIFixture::kCounter, u"5", true, true, false},
        {UIFixture::kData, u"kept data", true, true, false},
        {UIFixture::kHidden, u"", false, true, false},
        {UIFixture::kDisabled, u"More", true, false, false},
    };
    for (const Case& c : cases) {
        IControlView* widget = Find(root, c.id);
        ASSERT_NE(widget, nullptr) << UIWidgets::Name(c.id);
        EXPECT_EQ(UIWidgets::ValueText(widget), c.shows) << UIWidgets::Name(c.id);
        EXPECT_EQ(widget->IsVisible(), c.visible) << UIWidgets::Name(c.id);
        EXPECT_EQ(widget->IsEnabled(), c.enabled) << UIWidgets::Name(c.id);
        EXPECT_EQ(widget->IsSecret(), c.secret) << UIWidgets::Name(c.id);
    }
    // A frame is left, top, right, bottom, so this one is 140 wide and 20 high.
    EXPECT_EQ(Find(root, UIFixture::kPort)->GetFrame(), (PMRect{160, 85, 300, 105}));
}

// The resource's widget data has two of four options: the reader sees the end of the stream.
TEST_F(Widgets, WidgetDataWithFewerFieldsReadsBackWithTheEndOfTheStream) {
    IControlView* options = Find(NewDemoDialog()->GetDialogPanel(), UIFixture::kOptions);
    InterfacePtr<UIFixture::IOptions> data(options, UIFixture::IID_IFIXTUREOPTIONS);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->StateAfterRead(), IPMStream::kStreamStateEOF);
    EXPECT_TRUE(data->Get(0));
    EXPECT_TRUE(data->Get(1));
    // The two options missing from the data come back as false, and reaching the end early does
    // not harm the two read before it.
    EXPECT_FALSE(data->Get(2));
    EXPECT_FALSE(data->Get(3));
}

// Four bytes are written and read back two at a time. The end is reported as soon as the last byte
// has been taken, without a further read to run into it.
TEST(StreamState, AReaderReportsTheEndOnceEveryByteIsRead) {
    Bytes bytes;
    BinaryStream writer(bytes);
    int16_t value = 7;
    writer.XferInt16(value);
    writer.XferInt16(value);
    // The writer stands behind its last byte too, but still reports the good state.
    EXPECT_EQ(writer.GetStreamState(), IPMStream::kStreamStateGood);
    BinaryStream reader(bytes, nullptr);
    EXPECT_EQ(reader.GetStreamState(), IPMStream::kStreamStateGood);
    reader.XferInt16(value);
    EXPECT_EQ(reader.GetStreamState(), IPMStream::kStreamStateGood);
    reader.XferInt16(value);
    EXPECT_EQ(reader.GetStreamState(), IPMStream::kStreamStateEOF);
    reader.XferInt16(value);  // past the end
    // The state is the same after an exact read as after one too many; Failed tells that a read
    // went past the end.
    EXPECT_EQ(reader.GetStreamState(), IPMStream::kStreamStateEOF);
    EXPECT_TRUE(reader.Failed());
}

// The user's typing tells the edit box's observers twice: the text change and the edit.
TEST_F(Widgets, TypingSendsTheTextChangeAndTheEditOncePerEdit) {
    IDialog* dialog = NewDemoDialog();
    dialog->Open();
    IControlView* name = Find(dialog->GetDialogPanel(), UIFixture::kName);
    RecordingObserver observer;
    InterfacePtr<ISubject>(name, IID_ISUBJECT)->AttachObserver(&observer, IID_ITEXTCONTROLDATA);
    ASSERT_TRUE(app.UI().User().Act({UserAction::kType, UIFixture::kName, u"H"}));
    ASSERT_TRUE(app.UI().User().Act({UserAction::kType, UIFixture::kName, u"He"}));
    // Set by the program with its notify flag on, this sends the text change alone, so the edit
    // message marks what the user did.
    InterfacePtr<ITextControlData>(name, IID_ITEXTCONTROLDATA)->SetString(PMString("Hex"), true, true);  // not typed
    const RecordingObserver::Heard change{kTextChangeStateMessage, IID_ITEXTCONTROLDATA},
        edit{kTextEditChangedMessage, IID_ITEXTCONTROLDATA};
    // Two typing actions with two messages each, the change before the edit, and one message for
    // SetString make five.
    EXPECT_EQ(observer.heard, (std::vector<RecordingObserver::Heard>{change, edit, change, edit, change}));
    // Detached while the dialog is still open, so the edit box is certain to be there.
    InterfacePtr<ISubject>(name, IID_ISUBJECT)->DetachObserver(&observer, IID_ITEXTCONTROLDATA);
    dialog->Close(false);
}

// A splitter between a list and a pane: the list ends at the bar, the pane starts below it and
// keeps its bottom; neither is turned inside out.
TEST_F(Widgets, ASplitterLaysItsNeighboursOutAroundItself) {
    // In a panel 300 high the list takes 0 to 100, the bar 100 to 105 and the pane 105 to 300. The
    // frames touch without gaps, and the bar is 5 high.
    WidgetSpec root{.kind = WidgetKind::kPanel, .id = WidgetID(0x100), .frame = {0, 0, 200, 300}};
    root.children = {{.kind = WidgetKind::kPanel, .id = WidgetID(0x101), .frame = {0, 0, 200, 100}},
                     {.kind = WidgetKind::kPanel, .id = WidgetID(0x102), .frame = {0, 100, 200, 105},
                      .cls = kSplitterWidgetBoss},
                     {.kind = WidgetKind::kPanel, .id = WidgetID(0x103), .frame = {0, 105, 200, 300}}};
    IControlView* panel = app.UI().MakeWidgets(root, nullptr);
    IControlView *list = Find(panel, WidgetID(0x101)), *bar = Find(panel, WidgetID(0x102)),
                 *pane = Find(panel, WidgetID(0x103));
    InterfacePtr<ISplitterControlData> data(bar, IID_ISPLITTERCONTROLDATA);
    InterfacePtr<ISplitterController> controller(bar, IID_ISPLITTERCONTROLLER);
    ASSERT_TRUE(data && controller);
    // The position is the bar's top edge.
    EXPECT_EQ(data->GetSplitterPosition(), 100);
    data->SetSplitterMode(2);
    EXPECT_EQ(data->GetSplitterMode(), 2);
    // 150 fits and is taken as asked. 400 is held at 295, which is 300 less the bar's 5, and
    // leaves the pane with no height. -20 is held at 0 and leaves the list with none.
    const struct {
        double asked, position;
    } cases[] = {{150, 150}, {400, 295}, {-20, 0}};
    // The rounds work on the same widgets, so each starts from the layout before it; the last one
    // has to open the pane again after it was squeezed to nothing.
    for (const auto& c : cases) {
        controller->RepositionSplitter(c.asked);
        EXPECT_EQ(data->GetSplitterPosition(), c.position) << c.asked;
        EXPECT_EQ(list->GetFrame(), (PMRect{0, 0, 200, c.position})) << c.asked;
        EXPECT_EQ(bar->GetFrame(), (PMRect{0, c.position, 200, c.position + 5})) << c.asked;
        // Only the pane's top moves. At position 295 it meets the bottom at 300, giving an empty
        // frame but not an inverted one.
        EXPECT_EQ(pane->GetFrame(), (PMRect{0, c.position + 5, 200, 300})) << c.asked;
    }
}

}  // namespace
