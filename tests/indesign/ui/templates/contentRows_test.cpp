// The content rows on a panel of the stand-in's widgets, over a faked logic: the rows each tag kind
// shows, the default text against the delete counts, what each row stores (and only for a change
// of its own widgets), the blank entry of the repeat block's drop-downs, the server's node filters
// asked once per attachment, the condition box, the transformation row, and the rows' observers.
#include "FrontDocument.h"
#include "IBooleanControlData.h"
#include "IDropDownListController.h"
#include "IStringListControlData.h"
#include "ITextControlData.h"
#include "ITextValue.h"
#include "ITriStateControlData.h"
#include "TextStyles.h"
#include "UIWidgets.h"
#include "VORNCTemplateCondCheckBoxRow.h"
#include "VORNCTemplateFailTextRow.h"
#include "VORNCTemplatePlaceDataNumberEntryRow.h"
#include "VORNCTemplateRODataFilterRow.h"
#include "VORNCTemplateROStyleRow.h"
#include "VORNCTemplateTextEntryRow.h"
#include "VORNCTemplateTransformationRow.h"
#include "dbTestSupport.h"
#include "dtpAttrTreeController.h"
#include "dtpPlaceData.h"
#include "dtpUIChangeSubjects.h"
#include "inVORNStringConversions.h"
#include "inVORNUITemplatesID.h"
#include "panels/WidgetTestSupport.h"
#include "uiModelFakes.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

namespace {

using namespace VORNCTemplate;
using namespace VORNTemplate;

// kMissingLabel is left out of panelSpec on purpose: a row built on it has one widget that cannot
// be found on the panel, which the last test relies on.
constexpr WidgetID kRowsPanel{0x98e00}, kMissingLabel{0x98eff};

// The logic's node filters and transformations, and how often the filters were asked for.
class TemplateLogic : public FakeLogicSession {
public:
    // Starts as a successful answer with two names. A test can put a failure in its place to take
    // the row through its error path.
    dtpFetchResult<std::vector<std::u16string>> filters{std::vector<std::u16string>{u"nf-products", u"nf-assets"}};
    // Counts requests and not answers, so a request that fails is counted as well.
    int filterCalls = 0;
    bool askedQuietly = false;  // whether the last request's faults went to the log only
    std::vector<dtpTransformation> all, ofAttribute;

    // Notes faultsToLogOnly at the moment of the call. The flag is false again by the time a test
    // can look at it, so the copy is the only proof that the request was made quietly.
    dtpFetchResult<std::vector<std::u16string>> getNodeFilters() override {
        ++filterCalls;
        askedQuietly = faultsToLogOnly;
        return filters;
    }
    // An empty type ID asks for every transformation and gets the list `all`; any other type ID
    // gets ofAttribute. Keeping the two lists apart lets a test tell which of the two requests
    // found a name.
    std::vector<dtpTransformation> getTransformations(const dtpContextID&, const dtpWorkspaceID&,
                                                      const std::u16string& typeID, bool) override {
        return typeID.empty() ? all : ofAttribute;
    }
};

// The rows of the text tag options dialog, and the template panel's transformation row.
struct Rows {
    // Both delete counts use the same row class. The member pointer decides which field of the
    // request a row reads and writes, so the widget IDs and the pointer must be changed together.
    PlaceDataNumberEntryRow before{kinVORNTTODeleteBeforeWidgetID, kinVORNTTODeleteBeforeLabelWidgetID,
                                   &dtpPlaceData::deleteBefore};
    PlaceDataNumberEntryRow after{kinVORNTTODeleteAfterWidgetID, kinVORNTTODeleteAfterLabelWidgetID,
                                  &dtpPlaceData::deleteAfter};
    FailTextRow defaultText{kinVORNTTODefaultTextWidgetID, kinVORNTTODefaultTextLabelWidgetID};
    TextEntryRow separator{kinVORNTTORepeatSeparatorWidgetID, kinVORNTTORepeatSeparatorLabelWidgetID,
                           &dtpPlaceData::repeatSeparator};
    CondCheckBoxRow condition{kinVORNTTOConditionWidgetID};
    // The style row is given a slot of the repeat block instead of a member pointer: kL1S is the
    // slot that comes first in repeatSeparators, as the blank entry test shows.
    ROStyleRow firstStyle{kinVORNTTOFirstLineStyleWidgetID, kinVORNTTOFirstLineStyleLabelWidgetID,
                          RepeatBlockRow::kL1S};
    RODataFilterRow filter{kinVORNTTONodeFilterWidgetID, kinVORNTTONodeFilterLabelWidgetID};
    TransformationRow transformation;

    // The order is part of the tests: the state table of EachTagKindShowsItsRows lists its numbers
    // in this order, and the foreign-widget test takes the next row from it. A new row has to be
    // added there too. The pointers lead into this object and are good only as long as it lives.
    std::vector<WidgetRow*> all() {
        return {&before, &after, &defaultText, &separator, &condition, &firstStyle, &filter, &transformation};
    }
};

// The fields the rows edit, to compare requests.
auto edited(const dtpPlaceData& r) {
    // The tuple holds copies of the values and not references, so a result taken before a store
    // keeps the old values and can be compared with one taken afterwards.
    return std::tuple(r.deleteBefore, r.deleteAfter, r.defaultText, r.repeatSeparator, r.conditionRA,
                      r.repeatSeparators, r.getCurrentAttribID().transformation.id);
}

// Tests drive the rows directly, in the order the dialog would: adaptToState fills the widgets
// from a request, the helpers below change widgets as a user does, and storeValue writes the
// widgets back into the request. Nothing is stored until a test calls storeValue itself.
class ContentRows : public PanelTest {
protected:
    // Rows find their widgets by ID, so each widget a row of Rows names must be on this panel. The
    // condition box is the one value widget here that has no label beside it, since its row takes
    // a single ID.
    WidgetSpec panelSpec() const override {
        WidgetSpec root{.kind = WidgetKind::kPanel, .id = kRowsPanel, .frame = {0, 0, 400, 400}};
        for (WidgetID label : {kinVORNTTODeleteBeforeLabelWidgetID, kinVORNTTODeleteAfterLabelWidgetID,
                               kinVORNTTODefaultTextLabelWidgetID, kinVORNTTORepeatSeparatorLabelWidgetID,
                               kinVORNTTOFirstLineStyleLabelWidgetID, kinVORNTTONodeFilterLabelWidgetID,
                               kinVORNTPTransformationLabelWidgetID})
            root.children.push_back({.kind = WidgetKind::kStaticText, .id = label});
        root.children.push_back({.kind = WidgetKind::kNumberEdit, .id = kinVORNTTODeleteBeforeWidgetID});
        root.children.push_back({.kind = WidgetKind::kNumberEdit, .id = kinVORNTTODeleteAfterWidgetID});
        for (WidgetID text :
             {kinVORNTTODefaultTextWidgetID, kinVORNTTORepeatSeparatorWidgetID, kinVORNTPTransformationWidgetID})
            root.children.push_back({.kind = WidgetKind::kTextEdit, .id = text});
        root.children.push_back({.kind = WidgetKind::kCheckBox, .id = kinVORNTTOConditionWidgetID});
        for (WidgetID list : {kinVORNTTOFirstLineStyleWidgetID, kinVORNTTONodeFilterWidgetID})
            root.children.push_back({.kind = WidgetKind::kDropDown, .id = list, .value = -1});
        root.children.push_back({.kind = WidgetKind::kButton, .id = kinVORNTPTransformationChooserWidgetID});
        return root;
    }
    // The order matters: the base class makes the host and the panel, the document with its styles
    // must be in front before a row lists them, and the adaptor needs the finished panel. Body and
    // Heading become entries 1 and 2 of the style drop-down, after the default style at 0.
    void SetUp() override {
        PanelTest::SetUp();
        IDataBase* db = NewFrontDocument();
        TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Body", kInvalidUID, {});
        TextStyles::CreateStyle(db, IStyleInfo::kParagraph, u"Heading", kInvalidUID, {});
        adaptor = std::make_unique<PanelAdaptor>(panel.get(), &observer);
        // Activating ties the rows to the widgets on the panel. Being told of changes is a
        // separate step, attachObservers, which only the tests that need it take.
        for (WidgetRow* row : rows.all()) row->activate(*adaptor);
    }
    void TearDown() override {
        // The attribute tree's transformation lists are process-wide.
        DbConnectionChange::instance().notify();
        PanelTest::TearDown();
    }

    IControlView* view(WidgetID id) { return panel->FindWidget(id); }
    // As a person changes the widgets: with a change message.
    void type(WidgetID id, const char16_t* text) {
        InterfacePtr<ITextControlData>(view(id), IID_ITEXTCONTROLDATA)->SetString(toPMString(text));
    }
    // The number goes in as a double and not as text, so a test can enter values such as NaN and
    // infinity that are awkward to type.
    void enter(WidgetID id, double number) {
        InterfacePtr<ITextValue>(view(id), IID_ITEXTVALUE)->SetTextFromValue(number);
    }
    // The index counts from 0, and in both drop-downs here entry 0 is the one that stores an empty
    // string.
    void choose(WidgetID id, int32_t index) {
        InterfacePtr<IDropDownListController>(view(id), IID_IDROPDOWNLISTCONTROLLER)->Select(index);
    }
    void tick(WidgetID id, bool on) {
        InterfacePtr<ITriStateControlData>(view(id), IID_ITRISTATECONTROLDATA)
            ->SetState(on ? ITriStateControlData::kSelected : ITriStateControlData::kUnselected);
    }
    // Also serves the drop-downs, where it gives the text of the chosen entry.
    std::u16string shown(WidgetID id) {
        return InterfacePtr<ITextControlData>(view(id), IID_ITEXTCONTROLDATA)->GetString().GetText();
    }
    bool ticked(WidgetID id) {
        return InterfacePtr<ITriStateControlData>(view(id), IID_ITRISTATECONTROLDATA)->GetState() ==
               ITriStateControlData::kSelected;
    }
    std::vector<std::u16string> entries(WidgetID id) {
        InterfacePtr<IStringListControlData> list(view(id), IID_ISTRINGLISTCONTROLDATA);
        std::vector<std::u16string> texts;
        for (int32_t i = 0; i < list->Length(); ++i) texts.push_back(list->GetString(i).GetText());
        return texts;
    }
    // The row's view state as its value widget shows it.
    static int32_t stateOf(const WidgetRow& row) {
        // Takes the first of the row's widgets to be its value widget, the label coming after it.
        // Visibility is asked first, so a hidden widget counts as kHidden whether or not it is
        // enabled.
        const inVORNWidget& value = *row.getWidgets().front();
        return !value.isVisible() ? kHidden : value.isEnabled() ? kEditable : kDisabled;
    }
    // Two passes are needed. The count rows come before the default text row, so if each row
    // followed right after its own store, typing "n/a" would leave the counts editable: they would
    // have looked at a request that did not hold the new text yet. A null view stands for a change
    // of any widget, so every row stores.
    void storeAndFollow(dtpPlaceData& request) {
        for (WidgetRow* row : rows.all()) row->storeValue(request, nullptr);
        for (WidgetRow* row : rows.all()) row->adaptToState(request);
    }
    // Everything but the kind keeps its default, so the counts are 0 and the texts empty, and no
    // row is disabled by the other side's value.
    static dtpPlaceData requestOfKind(int32_t kind) {
        dtpPlaceData request;
        request.structureRefKind = kind;
        return request;
    }

    // Members are destroyed in reverse order, and this order counts on it: the rows go before the
    // adaptor they were activated on, the adaptor before its observer, and the installation before
    // the logic it refers to.
    TemplateLogic logic;
    FakeLogicSession::Installation installed{logic};
    CountingObserver observer;
    std::unique_ptr<PanelAdaptor> adaptor;  // on the panel, made once the host has started
    Rows rows;
};

TEST_F(ContentRows, EachTagKindShowsItsRows) {
    // In the state lists 0 is a hidden row and 2 an editable one. For kRepeatTag the fifth and
    // eighth numbers are 0, so the condition box and the transformation are hidden and the other
    // six rows can be edited. No row is disabled here, as the requests hold no values.
    const struct {
        int32_t kind;
        std::vector<int32_t> states;  // before, after, default text, separator, condition, style, filter, transformation
    } cases[] = {
        {kRepeatTag, {2, 2, 2, 2, 0, 2, 2, 0}},
        {kConditionTag, {2, 2, 2, 0, 2, 0, 0, 0}},
        {kAttributePlacement, {2, 2, 2, 2, 0, 0, 0, 2}},
    };
    for (const auto& c : cases) {
        const dtpPlaceData request = requestOfKind(c.kind);
        std::vector<int32_t> states;
        for (WidgetRow* row : rows.all()) {
            // adaptToState reports whether the row is shown. The answer is checked against the
            // widget itself, so the two cannot drift apart unnoticed.
            const bool shown = row->adaptToState(request);
            states.push_back(stateOf(*row));
            // The state has been appended by now, so the size in the message is the row's position
            // counted from 1.
            EXPECT_EQ(shown, states.back() != kHidden) << "kind " << c.kind << ", row " << states.size();
        }
        EXPECT_EQ(states, c.states) << "kind " << c.kind;
    }
}

TEST_F(ContentRows, TheDefaultTextAndTheDeleteCountsExcludeEachOther) {
    // A side that is set disables the other side and not itself. With counts of 3 and 0 the text
    // is disabled while both count fields stay editable, even the one at 0. When both sides are
    // set, as in the last case, each disables the other and all three fields are disabled.
    const struct {
        const char16_t* defaultText;
        int32_t before, after;
        int32_t defaultState, beforeState, afterState;
    } cases[] = {
        {u"", 0, 0, kEditable, kEditable, kEditable},
        {u"n/a", 0, 0, kEditable, kDisabled, kDisabled},
        {u"", 3, 0, kDisabled, kEditable, kEditable},
        {u"", 0, 1, kDisabled, kEditable, kEditable},
        {u"", -1, -2, kEditable, kEditable, kEditable},  // only counts above 0 are set
        {u"n/a", 3, 0, kDisabled, kDisabled, kDisabled},
    };
    for (const auto& c : cases) {
        dtpPlaceData request = requestOfKind(kConditionTag);
        request.defaultText = c.defaultText;
        request.deleteBefore = c.before;
        request.deleteAfter = c.after;
        // The same rows go through all cases, so a row disabled by one case must become editable
        // again in the next: "n/a" disables the counts, and the case after it, with a count of 3,
        // has to free them.
        for (WidgetRow* row : rows.all()) row->adaptToState(request);
        EXPECT_EQ(std::tuple(stateOf(rows.defaultText), stateOf(rows.before), stateOf(rows.after)),
                  std::tuple(c.defaultState, c.beforeState, c.afterState))
            << dtpVORNStringUtils::toUTF8(c.defaultText) << " " << c.before << " " << c.after;
    }
}

// As the dialog's observer runs them: every change stores all rows, then all rows follow. A row
// shown disabled keeps what it showed.
TEST_F(ContentRows, AChangeDisablesTheOtherSideAtOnceAndDisabledRowsKeepTheirValues) {
    dtpPlaceData request = requestOfKind(kRepeatTag);
    // A count of -1 is not above 0, so it leaves the default text editable, yet it gives the field
    // a value whose loss would be noticed once the row is disabled.
    request.deleteAfter = -1;
    for (WidgetRow* row : rows.all()) row->adaptToState(request);
    type(kinVORNTTODefaultTextWidgetID, u"n/a");
    storeAndFollow(request);
    EXPECT_EQ(request.defaultText, u"n/a");
    EXPECT_EQ(std::tuple(stateOf(rows.before), stateOf(rows.after)), std::tuple(kDisabled, kDisabled));
    // The field was disabled by the typed text but neither emptied nor set to 0, and the request
    // agrees with it.
    EXPECT_EQ(shown(kinVORNTTODeleteAfterWidgetID), u"-1");
    EXPECT_EQ(request.deleteAfter, -1);
    type(kinVORNTTODefaultTextWidgetID, u"");
    storeAndFollow(request);
    EXPECT_EQ(std::tuple(stateOf(rows.before), stateOf(rows.after)), std::tuple(kEditable, kEditable));
    // Now the other direction: the count of 3 disables the text, and putting it back to 0 frees
    // the text again. The second count stays at -1 all the while and blocks nothing.
    enter(kinVORNTTODeleteBeforeWidgetID, 3);
    storeAndFollow(request);
    EXPECT_EQ(request.deleteBefore, 3);
    EXPECT_EQ(stateOf(rows.defaultText), kDisabled);
    enter(kinVORNTTODeleteBeforeWidgetID, 0);
    storeAndFollow(request);
    EXPECT_EQ(stateOf(rows.defaultText), kEditable);
}

// A number the field cannot hold is refused at the field: the request keeps its count, which the
// field shows again, marked, until a number it can hold is entered.
TEST_F(ContentRows, NumbersAreTruncatedTowardZeroAndThoseBeyondTheFieldAreRefused) {
    constexpr int32_t kKept = 7;
    // The limit applies to the truncated number: 2147483647.5 becomes 2147483647, the largest
    // int32_t, and is taken, while 3e10 is far beyond it. In C++ converting a double outside the
    // range of the integer type, or NaN, is undefined, so such values have to be caught before the
    // conversion.
    const struct {
        double entered;
        int32_t stored;
        bool refused;
    } cases[] = {
        {2.9, 2, false},
        {-2.9, -2, false},
        {0.99, 0, false},
        {2147483647.5, std::numeric_limits<int32_t>::max(), false},
        {3e10, kKept, true},
        {-3e10, kKept, true},
        {std::numeric_limits<double>::quiet_NaN(), kKept, true},
        {std::numeric_limits<double>::infinity(), kKept, true},
    };
    for (const auto& c : cases) {
        dtpPlaceData request = requestOfKind(kRepeatTag);
        request.deleteBefore = kKept;
        // Puts 7 into the field first, so that a refused number has a count to fall back to, both
        // in the request and on the screen.
        rows.before.adaptToState(request);
        enter(kinVORNTTODeleteBeforeWidgetID, c.entered);
        // The row is told that its own field changed, so it is the one that must judge the number.
        rows.before.storeValue(request, view(kinVORNTTODeleteBeforeWidgetID));
        EXPECT_EQ(request.deleteBefore, c.stored) << c.entered;
        EXPECT_EQ(view(kinVORNTTODeleteBeforeWidgetID)->GetHighlight(), c.refused) << c.entered;
        // Only for a refused number: the field must show the kept count again and not the number
        // that was entered.
        if (c.refused) {
            EXPECT_EQ(UIWidgets::ValueText(view(kinVORNTTODeleteBeforeWidgetID)), u"7") << c.entered;
        }
    }
}

TEST_F(ContentRows, ARowStoresForItsOwnWidgetOrForEveryChangeButNeverForAnothersWidget) {
    dtpPlaceData request = requestOfKind(kConditionTag);
    // Gives the request a current item. Without one the transformation row has nowhere to store,
    // and a wrong store by that row would not show in edited().
    request.addAttribPlace(dtpVORNObjectRef(u"P-1", u"Product"), dtpAttribID(u"A-1"), 1);
    for (WidgetRow* row : rows.all()) row->adaptToState(request);
    // The widgets now differ from the request, and nothing has been stored yet. Any row that
    // stores when it should not will therefore change the request.
    enter(kinVORNTTODeleteBeforeWidgetID, 4);
    enter(kinVORNTTODeleteAfterWidgetID, 5);
    type(kinVORNTTODefaultTextWidgetID, u"none");
    type(kinVORNTTORepeatSeparatorWidgetID, u"; ");
    tick(kinVORNTTOConditionWidgetID, true);
    const auto before = edited(request);
    // Each row with the value view of the next row: nothing changes.
    const std::vector<WidgetRow*> all = rows.all();
    for (size_t i = 0; i < all.size(); ++i) {
        // The remainder closes the circle: the last of the eight rows, the transformation, gets
        // the value view of the first, the count before.
        IControlView* foreign = all[(i + 1) % all.size()]->getWidgets().front()->getControlView();
        all[i]->storeValue(request, foreign);
    }
    EXPECT_EQ(edited(request), before);
    // Its own view: only its own field.
    rows.separator.storeValue(request, view(kinVORNTTORepeatSeparatorWidgetID));
    // For this kind of tag the separator row is hidden, but it stores its field all the same.
    // Being hidden keeps only the condition box from storing what it holds.
    EXPECT_EQ(request.repeatSeparator, u"; ");
    // The count field has held 4 since it was entered, but the request still says 0, because the
    // count row was not asked to store.
    EXPECT_EQ(request.deleteBefore, 0);
    // No view: every row.
    for (WidgetRow* row : all) row->storeValue(request, nullptr);
    // The flag is stored as true because the condition box is visible for kConditionTag as well as
    // ticked.
    EXPECT_EQ(std::tuple(request.deleteBefore, request.deleteAfter, request.defaultText, request.conditionRA),
              std::tuple(4, 5, std::u16string(u"none"), true));
}

TEST_F(ContentRows, TheBlankEntryStoresAnEmptyStringAndLeavesTheRestOfTheRepeatBlock) {
    dtpPlaceData request = requestOfKind(kRepeatTag);
    // The style row owns the first of the six slots and the filter row the last. The four between
    // them belong to neither, and their distinct values show whether a store disturbs or shifts
    // them.
    request.repeatSeparators = {u"Body", u"E", u"O", u"LE", u"LO", u"nf-assets"};
    rows.firstStyle.adaptToState(request);
    rows.filter.adaptToState(request);
    EXPECT_EQ(shown(kinVORNTTOFirstLineStyleWidgetID), u"Body");
    EXPECT_EQ(shown(kinVORNTTONodeFilterWidgetID), u"nf-assets");
    // The entry that stands for no choice differs: the style list begins with the name of the
    // default paragraph style, the filter list with a single space. Neither of these texts may end
    // up in the request; both are stored as an empty string.
    EXPECT_EQ(entries(kinVORNTTOFirstLineStyleWidgetID),
              (std::vector<std::u16string>{TextStyles::kDefaultParagraphStyleName, u"Body", u"Heading"}));
    EXPECT_EQ(entries(kinVORNTTONodeFilterWidgetID), (std::vector<std::u16string>{u" ", u"nf-products", u"nf-assets"}));

    choose(kinVORNTTOFirstLineStyleWidgetID, 0);
    rows.firstStyle.storeValue(request, view(kinVORNTTOFirstLineStyleWidgetID));
    EXPECT_EQ(request.repeatSeparators,
              (std::array<std::u16string, 6>{u"", u"E", u"O", u"LE", u"LO", u"nf-assets"}));
    // Entry 2 is Heading and entry 0 of the filters is the blank one, so one pass sets the first
    // slot and empties the last.
    choose(kinVORNTTOFirstLineStyleWidgetID, 2);
    choose(kinVORNTTONodeFilterWidgetID, 0);
    // The casts give both pointers the base type; a braced list in a loop needs elements of one
    // type.
    for (WidgetRow* row : {static_cast<WidgetRow*>(&rows.firstStyle), static_cast<WidgetRow*>(&rows.filter)})
        row->storeValue(request, nullptr);
    EXPECT_EQ(request.repeatSeparators, (std::array<std::u16string, 6>{u"Heading", u"E", u"O", u"LE", u"LO", u""}));
}

TEST_F(ContentRows, TheNodeFiltersAreAskedOncePerAttachmentAndAFailureLeavesTheBlankEntryLoggedOnce) {
    // A second adaptor on the same panel, so that the attachment under test starts and ends here
    // and not in SetUp.
    PanelAdaptor observed(panel.get(), &observer);
    dtpPlaceData request = requestOfKind(kRepeatTag);
    request.repeatSeparators[RepeatBlockRow::kNF] = u"nf-products";
    rows.filter.attachObservers(observed);
    // The answer is kept for as long as the row stays attached: it adapts three times and the
    // logic is asked once.
    for (int i = 0; i < 3; ++i) rows.filter.adaptToState(request);
    EXPECT_EQ(logic.filterCalls, 1);
    EXPECT_EQ(shown(kinVORNTTONodeFilterWidgetID), u"nf-products");
    rows.filter.detachObservers(observed);

    // Attaching again must ask again, so the new answer, a failure, is noticed. The failure is
    // kept like a success: the total of calls is 2 after three more rounds, and not 4.
    logic.filters = dtpFetchResult<std::vector<std::u16string>>::failure(dtpFetchReason::kUnreachable);
    rows.filter.attachObservers(observed);
    for (int i = 0; i < 3; ++i) rows.filter.adaptToState(request);
    EXPECT_EQ(logic.filterCalls, 2);
    EXPECT_EQ(entries(kinVORNTTONodeFilterWidgetID), std::vector<std::u16string>{u" "});
    // The copy made during the call shows that faults were to go to the log only; the flag itself
    // must be back to false, or later requests would stay silent too.
    EXPECT_TRUE(logic.askedQuietly);
    EXPECT_FALSE(logic.faultsToLogOnly) << "the quiet scope ended";
    EXPECT_TRUE(app->Alerts().Records().empty());
    // One log line for three rounds, since the failed request is not repeated each time the row
    // adapts.
    EXPECT_EQ(dbtest::countOf(ReadFile(mainLog()), "node filters could not be fetched"), 1u);
    rows.filter.detachObservers(observed);
}

TEST_F(ContentRows, TheConditionBoxStoresTheFlagOnlyWhileVisibleAndTicked) {
    dtpPlaceData request = requestOfKind(kConditionTag);
    request.conditionRA = true;
    rows.condition.adaptToState(request);
    EXPECT_TRUE(ticked(kinVORNTTOConditionWidgetID));
    // Disabling the row unticks the box although the request still says true. The store that
    // follows then writes what the box shows, so the flag is lost from the request.
    rows.condition.setViewState(kDisabled);
    EXPECT_FALSE(ticked(kinVORNTTOConditionWidgetID));
    rows.condition.storeValue(request, nullptr);
    EXPECT_FALSE(request.conditionRA) << "shown disabled, the box is unticked";
    request.structureRefKind = kRepeatTag;
    rows.condition.adaptToState(request);
    // The flag is already false here, so the hidden box is ticked by hand: a store that looked at
    // the tick alone would set the flag again.
    tick(kinVORNTTOConditionWidgetID, true);
    rows.condition.storeValue(request, nullptr);
    EXPECT_FALSE(request.conditionRA) << "a hidden box stores 0";
}

TEST_F(ContentRows, TheTransformationRowShowsTheCurrentItemsTransformationByName) {
    // T-2 is only in the attribute's list and T-3 only in the general one, so each name proves
    // which list was searched. T-1 is kept for what the chooser gives later.
    logic.all = {{u"OK", dtpTransformation::ID(u"T-1"), u"Inches"}, {u"OK", dtpTransformation::ID(u"T-3"), u"Upper"}};
    logic.ofAttribute = {{u"OK", dtpTransformation::ID(u"T-2"), u"Millimetres"}};
    // The tree controller is shared by the whole process, and the row writes the current
    // transformation to it when it adapts and when it stores. That is why the test follows the
    // tree as well as the request.
    dtpAttrTreeController& tree = dtpAttrTreeController::getInstance();
    const struct {
        const char16_t* transformation;  // of the current item; null: no current item
        const char16_t* shown;
    } cases[] = {
        {u"T-2", u"Millimetres"},  // the attribute's own list
        {u"T-3", u"Upper"},        // all transformations
        {u"T-9", u""},             // in neither
        {u"", u""},
        {nullptr, u""},
    };
    for (const auto& c : cases) {
        dtpPlaceData request = requestOfKind(kAttributePlacement);
        if (c.transformation) {
            dtpAttribID attribute(u"A-1");
            attribute.transformation = dtpTransformation::ID(c.transformation);
            request.addAttribPlace(dtpVORNObjectRef(u"P-1", u"Product"), attribute, 1);
        }
        // For T-9, which is in neither list, the name is empty but the ID is kept: the tree and
        // the request still hold T-9 afterwards.
        rows.transformation.adaptToState(request);
        const std::string what = c.transformation ? dtpVORNStringUtils::toUTF8(c.transformation) : "no item";
        EXPECT_EQ(shown(kinVORNTPTransformationWidgetID), c.shown) << what;
        EXPECT_EQ(rows.transformation.getCurrent().name, c.shown) << what;
        EXPECT_EQ(tree.transformation.id, c.transformation ? c.transformation : u"") << what;
        // What the chooser gave is stored for the chooser's change or any, not for the label's.
        rows.transformation.setCurrent({u"OK", dtpTransformation::ID(u"T-1"), u"Inches"});
        rows.transformation.storeValue(request, view(kinVORNTPTransformationLabelWidgetID));
        EXPECT_EQ(request.getCurrentAttribID().transformation.id, c.transformation ? c.transformation : u"") << what;
        // Named as the source of the change, the chooser makes the row store T-1 in the request's
        // current item and in the tree. With no current item there is nothing to store into, and
        // both stay empty.
        rows.transformation.storeValue(request, view(kinVORNTPTransformationChooserWidgetID));
        EXPECT_EQ(request.getCurrentAttribID().transformation.id, c.transformation ? u"T-1" : u"") << what;
        EXPECT_EQ(tree.transformation.id, c.transformation ? u"T-1" : u"") << what;
    }
}

TEST_F(ContentRows, ObserversWatchTheValueWidgetsAndTheChooserUntilDetached) {
    PanelAdaptor observed(panel.get(), &observer);
    for (WidgetRow* row : rows.all()) row->attachObservers(observed);
    // Selecting the button's boolean data stands for a click on the chooser.
    const auto press = [this] {
        InterfacePtr<IBooleanControlData>(view(kinVORNTPTransformationChooserWidgetID), IID_IBOOLEANCONTROLDATA)->Select();
    };
    type(kinVORNTTODefaultTextWidgetID, u"x");
    enter(kinVORNTTODeleteBeforeWidgetID, 1);
    tick(kinVORNTTOConditionWidgetID, true);
    choose(kinVORNTTOFirstLineStyleWidgetID, 1);
    press();
    // One message for each of the five actions above: text, number, tick, drop-down choice and
    // button press.
    EXPECT_EQ(observer.changes, 5);
    type(kinVORNTTODefaultTextLabelWidgetID, u"a label");
    EXPECT_EQ(observer.changes, 5) << "labels are not watched";
    for (WidgetRow* row : rows.all()) row->detachObservers(observed);
    type(kinVORNTTODefaultTextWidgetID, u"y");
    press();
    EXPECT_EQ(observer.changes, 5);
    // Detaching ends more than the watching: no widget of the rows is active any longer, though
    // SetUp had activated them all. A row has to be activated or attached again before further
    // use.
    for (WidgetRow* row : rows.all())
        for (const inVORNWidget* widget : row->getWidgets()) EXPECT_FALSE(widget->isActive());
}

TEST_F(ContentRows, AWidgetThatCannotBeReachedIsLoggedAndTheRestOfTheRowIsShown) {
    TextEntryRow row(kinVORNTTORepeatSeparatorWidgetID, kMissingLabel, &dtpPlaceData::repeatSeparator);
    row.activate(*adaptor);
    // Hides the row first, so that finding the separator field visible afterwards proves that the
    // second call showed it.
    row.setViewState(kHidden);
    EXPECT_TRUE(row.setViewState(kEditable));
    EXPECT_TRUE(view(kinVORNTTORepeatSeparatorWidgetID)->IsVisible());
    // The two lines match the two calls of setViewState: each reports the label by its ID and goes
    // on with the widget it can reach.
    EXPECT_EQ(dbtest::countOf(ReadFile(mainLog()), "Should be active... " + std::to_string(kMissingLabel.Get())), 2u);
}

}  // namespace
