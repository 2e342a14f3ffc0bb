// The new line style dialog's controller.
#include "inVORNUINewLineStyleDialogController.h"

#include "HostSession.h"
#include "IControlView.h"
#include "IPanelControlData.h"
#include "IStrokeTypeListUtils.h"
#include "PlugInRegistration.h"
#include "dtpLineStyleEditor.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUIUpkeepWidgets.h"
#include "inVORNUIUpkeepID.h"

#include <iterator>

namespace {

// A new style's tints (values 5 and 6) start full.
constexpr double kFullTint = 100.0;
// The tint loop runs from here to the end of kinVORNNLSValueWidgetIDs, so values 0 to 4 get no
// start number here, and a widget added at the end of that array would also start at 100.
constexpr size_t kFirstTint = 5;

}  // namespace

// Fills the fields from the line style editor's colours and fixed start values. A colour or number
// widget the panel does not have is skipped.
void inVORNUINewLineStyleDialogController::InitializeDialogFields(IActiveContext*) {
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    if (!DTP_ASSERT(panel)) return;
    const std::vector<std::u16string>& colours = dtpLineStyleEditor::getInstance().getColourNames();
    for (WidgetID id : {kinVORNNLSColourWidgetID, kinVORNNLSGapColourWidgetID})
        if (IControlView* dropDown = panel->FindWidget(id)) inVORNUIUpkeepWidgets::showColours(dropDown, colours, u"");
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    inVORNTextWidget name(kinVORNNLSNameWidgetID);
    name.activate(adaptor);
    name.setString(u"", false);
    for (size_t kind = kFirstTint; kind < std::size(kinVORNNLSValueWidgetIDs); ++kind)
        if (IControlView* field = panel->FindWidget(kinVORNNLSValueWidgetIDs[kind]))
            inVORNUIUpkeepWidgets::showNumber(field, kFullTint);
    Utils<IStrokeTypeListUtils> strokes;
    // Paired with CleanUpStrokeTypeWidget in cleanUp, which is why both OK and Cancel end there.
    // The solid stroke is the initial type.
    if (DTP_ASSERT(strokes)) strokes->InitStrokeTypeWidget(panel->FindWidget(kinVORNNLSStrokeTypeWidgetID), kSolidPathStrokerBoss);
}

// Checks the name and colour first and the numbers last, and stops at the first refusal. The
// returned ID names the field to correct.
WidgetID inVORNUINewLineStyleDialogController::ValidateDialogFields(IActiveContext*) {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    inVORNTextWidget name(kinVORNNLSNameWidgetID), colour(kinVORNNLSColourWidgetID);
    name.activate(adaptor);
    colour.activate(adaptor);
    switch (dtpLineStyleEditor::getInstance().checkNewStyle(name.getString(), colour.getString())) {
    case dtpLineStyleEditor::NewStyle::kNameTaken:
        DTP_ERROR_ALERT("0xa7b00kinVORNNewStyleAlreadyExistsKey", false);
        return kinVORNNLSNameWidgetID;
    case dtpLineStyleEditor::NewStyle::kNoColour:
        DTP_ERROR_ALERT("0xa7b00kinVORNNewStyleNoColourKey", false);
        return kinVORNNLSColourWidgetID;
    case dtpLineStyleEditor::NewStyle::kAccepted:
        break;
    }
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    // Reached only with an accepted name and colour; the result of the number check is handed on
    // unchanged.
    return inVORNUIUpkeepWidgets::refuseNonNumber(panel.get(), kinVORNNLSValueWidgetIDs);
}

// Relies on ValidateDialogFields having run: the name goes to addStyle without another test
// whether it is taken.
void inVORNUINewLineStyleDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    if (!DTP_ASSERT(panel)) return;
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    inVORNTextWidget name(kinVORNNLSNameWidgetID), colour(kinVORNNLSColourWidgetID), gapColour(kinVORNNLSGapColourWidgetID);
    for (inVORNTextWidget* widget : {&name, &colour, &gapColour}) widget->activate(adaptor);
    // The style is a reference into the editor's map, so each setter below changes that map
    // directly and no storing step follows.
    dtpLineStyleMap::LineStyle& style = dtpLineStyleEditor::getInstance().getMap().addStyle(name.getString());
    style.setText(1, colour.getString());
    for (size_t kind = 0; kind < std::size(kinVORNNLSValueWidgetIDs); ++kind) {
        // Declared inside the loop, so a field the panel does not have stores 0.0 and not the
        // number of the field before it.
        double value = 0.0;
        if (IControlView* field = panel->FindWidget(kinVORNNLSValueWidgetIDs[kind]))
            inVORNUIUpkeepWidgets::readTypedNumber(field, value);
        // The position in the widget array is the number of the value: the field at position 5
        // becomes value 5, a tint. Reordering the array would therefore mix up the values.
        style.setValue(static_cast<int32_t>(kind), value);
    }
    Utils<IStrokeTypeListUtils> strokes;
    if (DTP_ASSERT(strokes)) style.setIntValue(strokes->GetSelectedStrokeType(panel->FindWidget(kinVORNNLSStrokeTypeWidgetID)).value);
    style.setText(2, gapColour.getString());
    // Comes last because the stroke type has to be read from its widget before that is cleaned up.
    cleanUp();
}

// Cancelling adds nothing to the map; only the stroke type widget has to be cleaned up.
void inVORNUINewLineStyleDialogController::UserCancelled() { cleanUp(); }

// The panel is tested first, so without one the assertion on the stroke utilities is not evaluated
// and nothing happens.
void inVORNUINewLineStyleDialogController::cleanUp() {
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    Utils<IStrokeTypeListUtils> strokes;
    if (panel && DTP_ASSERT(strokes)) strokes->CleanUpStrokeTypeWidget(panel->FindWidget(kinVORNNLSStrokeTypeWidgetID));
}

CREATE_PMINTERFACE(inVORNUINewLineStyleDialogController, kinVORNUINewLineStyleDialogControllerImpl);
