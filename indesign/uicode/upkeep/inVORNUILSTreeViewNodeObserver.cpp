// The line styles dialog's row observer.
#include "inVORNUILSTreeViewNodeObserver.h"

#include "HostSession.h"
#include "IControlView.h"
#include "IPanelControlData.h"
#include "IStrokeTypeListUtils.h"
#include "ISubject.h"
#include "PlugInRegistration.h"
#include "UIIDs.h"
#include "dtpLineStyleEditor.h"
#include "dtpLog.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUIUpkeepWidgets.h"
#include "inVORNUIUpkeepID.h"

#include <algorithm>
#include <iterator>

namespace {

// The row's widgets that change the style.
constexpr inVORNUIUpkeepWidgets::ObservedWidget kEditors[] = {
    {kinVORNLSRowColourWidgetID, IID_ISTRINGLISTCONTROLDATA},  {kinVORNLSRowGapColourWidgetID, IID_ISTRINGLISTCONTROLDATA},
    {kinVORNLSRowStrokeTypeWidgetID, IID_ISTRINGLISTCONTROLDATA}, {kinVORNLSRowValueWidgetIDs[0], IID_ITEXTCONTROLDATA},
    {kinVORNLSRowValueWidgetIDs[1], IID_ITEXTCONTROLDATA},      {kinVORNLSRowValueWidgetIDs[2], IID_ITEXTCONTROLDATA},
    {kinVORNLSRowValueWidgetIDs[3], IID_ITEXTCONTROLDATA},      {kinVORNLSRowValueWidgetIDs[4], IID_ITEXTCONTROLDATA},
    {kinVORNLSRowValueWidgetIDs[5], IID_ITEXTCONTROLDATA},      {kinVORNLSRowValueWidgetIDs[6], IID_ITEXTCONTROLDATA}};

// The colour a row's colour drop-down shows: text 1 or text 2 of its style.
int32_t colourKind(WidgetID id) { return id == kinVORNLSRowColourWidgetID ? 1 : 2; }

}  // namespace

// Uses one table for attaching and detaching. The name is not in it, so setting the name does not
// call Update.
void inVORNUILSTreeViewNodeObserver::attachWidgets(bool attach) {
    inVORNUIUpkeepWidgets::attachObserver(TreeViewNodeObserverIPanelControlDataAdaptor(this), kEditors, attach);
}

// Fills a row from the style at this index, both for the controller when a row widget is reused
// and for AutoAttach. An index without a style leaves the row as it was.
void inVORNUILSTreeViewNodeObserver::showStyle(IControlView* rowWidget, int32_t index) {
    const dtpLineStyleEditor& editor = dtpLineStyleEditor::getInstance();
    const dtpLineStyleMap::LineStyle* style = editor.getStyle(index);
    InterfacePtr<IPanelControlData> row(rowWidget, IID_IPANELCONTROLDATA);
    if (!style || !DTP_ASSERT(row)) return;
    // The name goes first because Update finds the style by it. If filling a later field sends a
    // change message, it then reaches the style being shown and not the one this widget showed
    // before.
    inVORNTextWidget name(kinVORNLSRowNameWidgetID);
    name.activate(IControlViewIPanelControlDataAdaptor(rowWidget));
    name.setString(style->getText(0), false);
    for (WidgetID id : {kinVORNLSRowColourWidgetID, kinVORNLSRowGapColourWidgetID})
        if (IControlView* colours = row->FindWidget(id))
            inVORNUIUpkeepWidgets::showColours(colours, editor.getColourNames(), style->getText(colourKind(id)));
    // A field's place in the array is the number of the style's value: the third field shows
    // getValue(2). Update turns the place back into the same number, so reordering the array
    // changes which value a field edits.
    for (size_t kind = 0; kind < std::size(kinVORNLSRowValueWidgetIDs); ++kind)
        if (IControlView* field = row->FindWidget(kinVORNLSRowValueWidgetIDs[kind]))
            inVORNUIUpkeepWidgets::showNumber(field, style->getValue(static_cast<int32_t>(kind)));
    Utils<IStrokeTypeListUtils> strokes;
    if (DTP_ASSERT(strokes))
        strokes->InitStrokeTypeWidget(row->FindWidget(kinVORNLSRowStrokeTypeWidgetID), ClassID(style->getIntValue(false)));
}

// A negative index means that the widget has no row to show, so it stays unfilled.
void inVORNUILSTreeViewNodeObserver::AutoAttach() {
    attachWidgets(true);
    InterfacePtr<IControlView> row(this, IID_ICONTROLVIEW);
    const int32_t index = inVORNUIUpkeepWidgets::rowIndex(this);
    if (row && index >= 0) showStyle(row.get(), index);
}

// Detaching comes first, so changes made to the drop-down by the clean-up are not taken for a
// choice and written into the style. The clean-up is the counterpart of InitStrokeTypeWidget in
// showStyle.
void inVORNUILSTreeViewNodeObserver::AutoDetach() {
    attachWidgets(false);
    InterfacePtr<IPanelControlData> row(this, IID_IPANELCONTROLDATA);
    Utils<IStrokeTypeListUtils> strokes;
    if (row && DTP_ASSERT(strokes)) strokes->CleanUpStrokeTypeWidget(row->FindWidget(kinVORNLSRowStrokeTypeWidgetID));
}

// Writes an edit at once into the editor's working map; the document gets it when the dialog's OK
// stores that map. A row whose name matches no style is ignored.
void inVORNUILSTreeViewNodeObserver::Update(ClassID change, ISubject* subject, PMIID, void*) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return;
    TreeViewNodeObserverIPanelControlDataAdaptor row(this);
    // The row's style is found by the name it shows.
    inVORNTextWidget name(kinVORNLSRowNameWidgetID);
    name.activate(row);
    dtpLineStyleMap::LineStyle* style = dtpLineStyleEditor::getInstance().findStyle(name.getString());
    if (!style) return;
    const WidgetID changed = controlView->GetWidgetID();
    if (change == kPopupChangeStateMessage && changed == kinVORNLSRowStrokeTypeWidgetID) {
        Utils<IStrokeTypeListUtils> strokeTypeList;
        if (!DTP_ASSERT(strokeTypeList)) return;
        const ClassID chosen = strokeTypeList->GetSelectedStrokeType(controlView.get());
        // No valid choice leaves the former stroke type in place.
        if (chosen != kInvalidClass) style->setIntValue(chosen.value);
    } else if (change == kPopupChangeStateMessage) {
        // With the stroke type handled above, the drop-downs left in kEditors are the two colours.
        // The style keeps the colour's shown name: as text 1 for the colour, text 2 for the gap
        // colour.
        inVORNTextWidget colour(changed);
        colour.activate(row);
        style->setText(colourKind(changed), colour.getString());
    } else if (change == kTextChangeStateMessage) {
        const auto field = std::find(std::begin(kinVORNLSRowValueWidgetIDs), std::end(kinVORNLSRowValueWidgetIDs), changed);
        if (field == std::end(kinVORNLSRowValueWidgetIDs)) return;
        // The distance from the array's start is the value's number: a change in the fourth field
        // gives 3 and so calls setValue(3, value).
        const int32_t kind = static_cast<int32_t>(field - std::begin(kinVORNLSRowValueWidgetIDs));
        double value = 0.0;
        // The number goes into a local first, so the style is touched only once the text has been
        // read as a number.
        if (inVORNUIUpkeepWidgets::readTypedNumber(controlView.get(), value)) {
            style->setValue(kind, value);
            return;
        }
        // Text that is no number changes nothing: the field shows the style's value again.
        DTP_LOG(dtpLog::kWarning, "Line style \"%ls\": the value typed is no number; it stays %g\n",
                name.getString().c_str(), style->getValue(kind));
        inVORNUIUpkeepWidgets::showNumber(controlView.get(), style->getValue(kind));
    }
}

// Ties the class to the implementation ID under which the host creates it for a row.
CREATE_PMINTERFACE(inVORNUILSTreeViewNodeObserver, kinVORNUILSTreeViewNodeObserverImpl);
