// The preferences dialog's observer.
#include "inVORNUIPreferencesDialogObserver.h"

#include "IBooleanControlData.h"
#include "IControlView.h"
#include "IDialogController.h"
#include "ISubject.h"
#include "PlugInRegistration.h"
#include "SDKFileSaveChooser.h"
#include "SDKFolderChooser.h"
#include "UIIDs.h"
#include "dtpLog.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNTextWidget.h"
#include "inVORNUIPreferencesID.h"
#include "inVORNUIPreferencesDialogController.h"

namespace {

// The host's file type of plain text.
constexpr uint32_t kTextFileType = 291;

}  // namespace

// The four button members are tied to their widget IDs once here. AutoAttach and AutoDetach walk
// these members, while Update compares the sender against the same ID constants, so another button
// needs an entry in all four places.
inVORNUIPreferencesDialogObserver::inVORNUIPreferencesDialogObserver(Boss* boss)
    : CDialogObserver(boss),
      dataFolderButton_(kinVORNPrefsDataFolderButtonWidgetID),
      templateFolderButton_(kinVORNPrefsTemplateFolderButtonWidgetID),
      assetLocationButton_(kinVORNPrefsAssetLocationButtonWidgetID),
      exportButton_(kinVORNPrefsExportButtonWidgetID) {}

void inVORNUIPreferencesDialogObserver::AutoAttach() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    // The list holds pointers to the members, so the loop attaches the members themselves and not
    // copies of them.
    for (inVORNWidget* button : {&dataFolderButton_, &templateFolderButton_, &assetLocationButton_, &exportButton_})
        button->attachObserver(adaptor, IID_IBOOLEANCONTROLDATA);
    CDialogObserver::AutoAttach();
}

// Mirrors AutoAttach with the same four buttons and the same interface ID. A button added to only
// one of the two lists would be left attached or be detached without need.
void inVORNUIPreferencesDialogObserver::AutoDetach() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    for (inVORNWidget* button : {&dataFolderButton_, &templateFolderButton_, &assetLocationButton_, &exportButton_})
        button->detachObserver(adaptor, IID_IBOOLEANCONTROLDATA);
    CDialogObserver::AutoDetach();
}

void inVORNUIPreferencesDialogObserver::Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) {
    InterfacePtr<IControlView> controlView(subject, IID_ICONTROLVIEW);
    // Without a control view the sender cannot be identified, so the change is dropped and does
    // not reach the base either.
    if (!DTP_ASSERT(controlView)) return;
    const WidgetID changed = controlView->GetWidgetID();
    // Only the true-state message counts as a press; other changes, even from the four buttons, go
    // to the base untouched.
    if (theChange != kTrueStateMessage) return CDialogObserver::Update(theChange, subject, protocol, changedBy);
    // Each folder button is paired here with the field it fills: button 0xa7b40, for example,
    // writes to field 0xa7b3f. A press handled in this chain is not passed on to the base.
    if (changed == kinVORNPrefsDataFolderButtonWidgetID)
        chooseFolder("0xa7b00kinVORNPrefsProcessFolderSelectKey", kinVORNPrefsDataFolderWidgetID);
    else if (changed == kinVORNPrefsTemplateFolderButtonWidgetID)
        chooseFolder("0xa7b00kinVORNTemplateFolderSelectKey", kinVORNPrefsTemplateFolderWidgetID);
    else if (changed == kinVORNPrefsAssetLocationButtonWidgetID)
        chooseFolder("0xa7b00kinVORNPrefsAssetLocationSelectKey", kinVORNPrefsAssetLocationWidgetID);
    else if (changed == kinVORNPrefsExportButtonWidgetID)
        exportPreferences();
    else
        CDialogObserver::Update(theChange, subject, protocol, changedBy);
}

void inVORNUIPreferencesDialogObserver::chooseFolder(const char* titleKey, WidgetID field) {
    SDKFolderChooser chooser;
    chooser.SetTitle(PMString(titleKey));
    chooser.ShowDialog();
    // Cancelling the chooser leaves the field's text as it was, and so does a folder that
    // acceptFolder refuses below.
    if (!chooser.IsChosen()) return;
    std::u16string path = chooser.GetPath().GetText();
    if (!inVORNUIPreferencesDialogController::acceptFolder(field, path)) return;
    ObserverIPanelControlDataAdaptor adaptor(this);
    inVORNTextWidget text(field);
    text.activate(adaptor);
    text.setString(path, true);
}

void inVORNUIPreferencesDialogObserver::exportPreferences() {
    InterfacePtr<IDialogController> dialogController(this, IID_IDIALOGCONTROLLER);
    // The export method belongs to the concrete controller class, not to the host's interface,
    // hence the cast. The raw pointer is valid only while dialogController holds the interface,
    // and a null result ends the export before a chooser opens.
    auto* controller = dynamic_cast<inVORNUIPreferencesDialogController*>(dialogController.get());
    if (!DTP_ASSERT(controller)) return;
    SDKFileSaveChooser chooser;
    PMString name("prefs");
    // Marks the suggested file name as literal text, so it is not looked up as a string key.
    name.SetTranslatable(false);
    chooser.SetFilename(name);
    chooser.AddFilter(kTextFileType, PMString("txt"), PMString("0xa7b00kinVORNPrefsExportTextFileFilterKey"));
    chooser.ShowDialog();
    if (chooser.IsChosen()) controller->exportPreferences(chooser.GetPath().GetText());
}

CREATE_PMINTERFACE(inVORNUIPreferencesDialogObserver, kinVORNUIPreferencesDialogObserverImpl);
