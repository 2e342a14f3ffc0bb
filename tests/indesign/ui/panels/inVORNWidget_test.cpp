// The widget wrappers on the stand-in's widgets: activation, compare-before-set (the stand-in tells
// observers even of an equal value), drop-down selection rules, moves, and observer attachment.
#include "CObserver.h"
#include "HostApp.h"
#include "HostUI.h"
#include "IStringData.h"
#include "dtpLogTestSupport.h"
#include "../../../uimodels/uiModelFakes.h"
#include "WidgetTestSupport.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNDropDownListWithIDWidget.h"
#include "inVORNNumberEditWidget.h"
#include "inVORNObjectIconWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNScrollBarWidget.h"
#include "inVORNTextWidget.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// kMissing is deliberately absent from the panel, and kNested sits one panel deeper than the
// others.
constexpr WidgetID kText{0x98a01}, kCheck{0x98a02}, kNumber{0x98a03}, kList{0x98a04}, kIcon{0x98a05},
    kCounter{0x98a06}, kNested{0x98a07}, kMissing{0x98aff};

class Wrappers : public PanelTest {
protected:
    // PanelTest::SetUp calls this once the host has started. The starting values matter: "abc",
    // unchecked, "Keep", 2.5 and index 0 are what the tests take as already shown.
    WidgetSpec panelSpec() const override {
        WidgetSpec group{.kind = WidgetKind::kPanel, .id = WidgetID(0x98a10), .frame = {0, 100, 200, 150}};
        // Filled before the root panel's list is built, because the list takes the group as it is
        // at that moment.
        group.children = {{.kind = WidgetKind::kTextEdit, .id = kNested, .frame = {0, 100, 50, 120}}};
        WidgetSpec root{.kind = WidgetKind::kPanel, .id = WidgetID(0x98a00), .frame = {0, 0, 300, 200}};
        root.children = {
            {.kind = WidgetKind::kTextEdit, .id = kText, .frame = {10, 10, 100, 30}, .text = "abc"},
            {.kind = WidgetKind::kCheckBox, .id = kCheck, .frame = {10, 40, 100, 60}, .label = "Keep"},
            {.kind = WidgetKind::kNumberEdit, .id = kNumber, .frame = {10, 70, 100, 90}, .value = 2.5},
            {.kind = WidgetKind::kDropDown, .id = kList, .value = 0, .entries = {"A", "B", "C"}},
            {.kind = WidgetKind::kStringData, .id = kIcon},
            {.kind = WidgetKind::kCounter, .id = kCounter},
            group,
        };
        return root;
    }
    // Counts the name in the whole main log of the test, so the number grows with each report.
    // Tests compare running totals.
    int assertions(const std::string& name) { return countOf(ReadFile(mainLog()), name); }
    // Attaches the observer for the protocol, runs the change and tells how many messages it sent.
    int messagesOf(inVORNWidget& widget, PMIID protocol, const std::function<void()>& change) {
        // A fresh observer for each call starts the count at 0. It is detached again before it
        // goes out of scope.
        CountingObserver observer;
        PanelAdaptor adaptor(panel.get(), &observer);
        // Attaching also activates the wrapper, so the change acts on the real widget. Detaching
        // leaves it inactive, and a caller has to activate it again before reading values.
        widget.attachObserver(adaptor, protocol);
        change();
        widget.detachObserver(adaptor, protocol);
        return observer.changes;
    }

};

// An inactive wrapper ignores setters and answers getters with empty, false or 0.
TEST_F(Wrappers, AMissingWidgetLeavesTheWrapperInactiveAndIsReportedOncePerActivation) {
    inVORNTextWidget text(kMissing);
    PanelAdaptor adaptor(panel.get(), nullptr);
    text.activate(adaptor);
    EXPECT_FALSE(text.isActive());
    text.setString(u"x", true);
    text.show();
    text.moveToX(50);
    EXPECT_EQ(text.getString(), u"");
    EXPECT_FALSE(text.isVisible());
    EXPECT_EQ(text.getLeft(), 0);
    // Still one report after all the calls above: the failed activation is logged, the use of an
    // inactive wrapper is not.
    EXPECT_EQ(assertions("fControlView"), 1);
    text.activate(adaptor);
    EXPECT_EQ(assertions("fControlView"), 2);

    // An adaptor without a panel leaves the wrapper as it was.
    inVORNTextWidget nested(kNested);
    nested.activate(adaptor);
    EXPECT_TRUE(nested.isActive());  // found in a nested panel
    nested.activate(PanelAdaptor(nullptr, nullptr));
    EXPECT_TRUE(nested.isActive());
}

TEST_F(Wrappers, SettersSendNoChangeMessageForTheValueAlreadyShown) {
    inVORNTextWidget text(kText);
    inVORNCheckBoxWidget check(kCheck);
    inVORNNumberEditWidget number(kNumber);
    inVORNDropDownListWidget list(kList);
    inVORNDropDownListWithIDWidget listWithID(kList);
    // Refers to the wrappers declared above, which therefore have to outlive the table. "same"
    // sets the value already shown, "other" a different one.
    struct Case {
        const char* name;
        inVORNWidget& widget;
        PMIID protocol;
        std::function<void()> same, other;
    };
    // The rows depend on their order. The index row leaves entry 1 selected, which is "B", so the
    // text row after it can use "B" as the value already shown and "C" as the new one.
    const Case cases[] = {
        {"text", text, IID_ITEXTCONTROLDATA, [&] { text.setString(u"abc", true); }, [&] { text.setString(u"abd", true); }},
        {"check box", check, IID_ITRISTATECONTROLDATA, [&] { check.setChecked(false, true); },
         [&] { check.setChecked(true, true); }},
        {"check box label", check, IID_ITEXTCONTROLDATA, [&] { check.setString(u"Keep", true); },
         [&] { check.setString(u"Drop", true); }},
        {"number", number, IID_ITEXTCONTROLDATA, [&] { number.setValue(2.5, true); }, [&] { number.setValue(3, true); }},
        {"drop-down index", list, IID_ISTRINGLISTCONTROLDATA, [&] { list.select(0, true); }, [&] { list.select(1, true); }},
        {"drop-down text", list, IID_ISTRINGLISTCONTROLDATA, [&] { list.select(u"B", true); },
         [&] { list.select(u"C", true); }},
    };
    for (const Case& c : cases) {
        // The unchanged value has to come first, since the second call changes what the widget
        // shows.
        EXPECT_EQ(messagesOf(c.widget, c.protocol, c.same), 0) << c.name;
        EXPECT_EQ(messagesOf(c.widget, c.protocol, c.other), 1) << c.name;
    }
    EXPECT_EQ(text.getString(), u"");  // detached: inactive
    PanelAdaptor adaptor(panel.get(), nullptr);
    text.activate(adaptor);
    check.activate(adaptor);
    number.activate(adaptor);
    EXPECT_EQ(text.getString(), u"abd");
    EXPECT_TRUE(check.isChecked());
    EXPECT_EQ(number.getValue(), 3);
    number.clearValue();
    EXPECT_EQ(messagesOf(number, IID_ITEXTCONTROLDATA, [&] { number.setValue(0, true); }), 1);  // blank is no 0

    // The list with IDs keeps its entries beside the host's.
    listWithID.activate(adaptor);
    // Removes the host's entries A, B and C as well, so that the positions of the host's list and
    // of the IDs agree from here on.
    listWithID.clear();
    listWithID.addString(u"One", u"ID-1");
    listWithID.addString(u"Two", u"ID-2");
    EXPECT_EQ(messagesOf(listWithID, IID_ISTRINGLISTCONTROLDATA, [&] { listWithID.selectID(u"ID-2", true); }), 1);
    EXPECT_EQ(messagesOf(listWithID, IID_ISTRINGLISTCONTROLDATA, [&] { listWithID.selectID(u"ID-2", true); }), 0);
    // messagesOf left the wrapper inactive. The IDs added earlier survive that, and index 1 still
    // gives "ID-2".
    listWithID.activate(adaptor);
    EXPECT_EQ(listWithID.getSelectedID(), u"ID-2");
    // An unknown ID changes nothing, unlike an index past the entries, which deselects.
    listWithID.selectID(u"ID-9", false);
    EXPECT_EQ(listWithID.getSelection(), 1);
}

TEST_F(Wrappers, DropDownSelectionPastTheEntriesDeselectsAndADisabledEntryStaysUnselected) {
    PanelAdaptor adaptor(panel.get(), nullptr);
    inVORNDropDownListWidget list(kList);
    list.activate(adaptor);
    // The list has the indexes 0 to 2. Index 5 is not cut down to the last entry, and the earlier
    // selection of 0 does not stay either.
    list.select(5, false);
    EXPECT_EQ(list.getSelection(), -1);
    EXPECT_EQ(list.getString(), u"");
    list.enableItem(1, false, false);
    // Selecting a disabled entry has no effect, so the list remains at -1.
    list.select(1, false);
    EXPECT_EQ(list.getSelection(), -1);
    list.enableItem(1, true, false);
    // Found by its text, and selectable again now that the entry is enabled.
    list.select(u"B", false);
    EXPECT_EQ(list.getSelection(), 1);
    list.deselect(false);
    EXPECT_EQ(list.getSelection(), -1);

    // A second wrapper on the same widget: the host still has three entries, but this wrapper has
    // been given no IDs.
    inVORNDropDownListWithIDWidget withID(kList);
    withID.activate(adaptor);
    EXPECT_EQ(withID.getSelectedID(), u"");  // nothing selected (and no entries of its own)
    withID.select(0, false);
    EXPECT_EQ(withID.getSelectedID(), u"");  // an index outside its entries
}

TEST_F(Wrappers, AMoveBelowTheToleranceIsNoneAndAVisibleControlMovesAndStaysShown) {
    PanelAdaptor adaptor(panel.get(), nullptr);
    inVORNTextWidget text(kText);
    text.activate(adaptor);
    // A billionth of a unit lies below the tolerance, so the left edge stays at exactly 10.
    text.moveToX(10 + 1e-9);
    EXPECT_EQ(text.getLeft(), 10);
    text.moveToX(11);
    EXPECT_EQ(text.getLeft(), 11);
    // A move keeps the width: the frame from 10 to 100 becomes 11 to 101.
    EXPECT_EQ(text.getRight(), 101);
    EXPECT_TRUE(text.isVisible());
    text.hide();
    // Moving a hidden control must not show it.
    text.moveToY(50);
    EXPECT_EQ(text.getTop(), 50);
    EXPECT_FALSE(text.isVisible());
    // Moves the bottom edge alone. The top stays at 50, so the height grows from 20 to 80 - 50 =
    // 30.
    text.setBottom(80);
    EXPECT_EQ(text.getHeight(), 30);
    text.disable();
    EXPECT_FALSE(text.isEnabled());
}

TEST_F(Wrappers, DetachingWithAnInvalidAdaptorStillDeactivatesAndForgetsTheProtocol) {
    CountingObserver observer;
    PanelAdaptor adaptor(panel.get(), &observer);
    inVORNCheckBoxWidget check(kCheck);
    // The wrapper picks the protocol itself, for a check box the tri-state data, and remembers it
    // for the later detach.
    check.attachDefaultObserver(adaptor);
    EXPECT_EQ(check.getObservedProtocol(), IID_ITRISTATECONTROLDATA);
    check.setChecked(true, true);
    EXPECT_EQ(observer.changes, 1);
    // Without a panel there is no widget to detach from, yet the wrapper still resets its own
    // state.
    check.detachObserver(PanelAdaptor(nullptr, &observer), IID_ITRISTATECONTROLDATA);
    EXPECT_FALSE(check.isActive());
    EXPECT_EQ(check.getObservedProtocol(), PMIID(0));
    check.detachDefaultObserver(adaptor);  // with protocol 0: the observer stays attached
    EXPECT_FALSE(check.isActive());
}

TEST_F(Wrappers, TheIconNameGoesToTheWidgetsStringDataAndTheCounterKeepsItsRange) {
    PanelAdaptor adaptor(panel.get(), nullptr);
    inVORNObjectIconWidget icon(kIcon);
    icon.activate(adaptor);
    icon.setIconName(u"Product.png");
    // Read from the panel's widget and not through the wrapper, so the check sees what really
    // arrived there.
    InterfacePtr<IStringData> data(panel->FindWidget(kIcon), IID_ISTRINGDATA);
    EXPECT_EQ(data->GetString().GetText(), u"Product.png");
    // A text field has no string data. Activation succeeds, and it is setting the name that
    // reports the missing interface.
    inVORNObjectIconWidget notAString(kText);
    notAString.activate(adaptor);
    notAString.setIconName(u"x.png");
    EXPECT_EQ(assertions("stringData"), 1);

    inVORNScrollBarWidget counter(kCounter);
    // Before activation the value is 0.
    EXPECT_EQ(counter.getValue(), 0);
    counter.activate(adaptor);
    counter.setMaximum(10);
    // A value above the maximum is cut down to it: 20 becomes 10.
    counter.setValue(20);
    EXPECT_EQ(counter.getValue(), 10);
}

}  // namespace
