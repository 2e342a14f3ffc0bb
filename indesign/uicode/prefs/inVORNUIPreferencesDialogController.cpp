// The preferences dialog's controller.
#include "inVORNUIPreferencesDialogController.h"

#include "CAlert.h"
#include "FileReplacement.h"
#include "HostSession.h"
#include "IUIColorListUtils.h"
#include "IinVORNLogicCmd.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpProcessFolderChange.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNTreeViewUtils.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNNumberEditWidget.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNTextWidget.h"
#include "inVORNUIPreferencesID.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>

namespace {

using Record = dtpVORNAppDataHolder;

// Pairs a check box with the record's member it shows. The tables of such pairs serve both
// directions, InitializeDialogFields and fillFromWidgets, so a row added to one is loaded and
// stored without further code. ST, SI and SIDAN have no row because ApplyDialogFields alone stores
// them.
struct CheckField {
    WidgetID id;
    bool Record::*field;
};
const CheckField kCheckFields[] = {
    {kinVORNPrefsGPWidgetID, &Record::GP},     {kinVORNPrefsFSWidgetID, &Record::FS},
    {kinVORNPrefsTFWidgetID, &Record::TF},     {kinVORNPrefsUDAPWidgetID, &Record::UDAP},
    {kinVORNPrefsEDNWidgetID, &Record::EDN},   {kinVORNPrefsPFVWidgetID, &Record::PFV},
    {kinVORNPrefsASVUWidgetID, &Record::ASVU}, {kinVORNPrefsASBDBWidgetID, &Record::ASBDB},
    {kinVORNPrefsARAWidgetID, &Record::ARA},
};

// The number widget hands out a double, so values pass through wholeNumber before they reach these
// 32-bit members.
struct IntegerField {
    WidgetID id;
    int32_t Record::*field;
};
const IntegerField kIntegerFields[] = {
    {kinVORNPrefsMDCCWidgetID, &Record::MDCC},
    {kinVORNPrefsCSWidgetID, &Record::CS},
    {kinVORNPrefsCTOWidgetID, &Record::CTO},
    {kinVORNPrefsSTOWidgetID, &Record::STO},
};

// Of these texts the three folders are checked in ValidateDialogFields; the note layer is taken as
// typed.
struct TextField {
    WidgetID id;
    std::u16string Record::*field;
};
// PF is shown as the data folder in use (the default one when PF is empty) and stored as shown.
const TextField kTextFields[] = {
    {kinVORNPrefsDataFolderWidgetID, &Record::PF},
    {kinVORNPrefsTemplateFolderWidgetID, &Record::TP},
    {kinVORNPrefsAssetLocationWidgetID, &Record::AL},
    {kinVORNPrefsNoteLayerWidgetID, &Record::NL},
};

// The time-outs must be at least a second: 0 makes the transfers wait without limit.
const WidgetID kTimeOutFields[] = {kinVORNPrefsCTOWidgetID, kinVORNPrefsSTOWidgetID};

// Runs the operation on the wrapper of that widget, activated on the dialog.
template <class Widget, class Operation>
auto onWidget(const inVORNPanelControlDataAdaptor& adaptor, WidgetID id, Operation operation) {
    // The wrapper lives for this one call only. The plain auto return type hands the operation's
    // result back by value, so a text read from the widget outlives the wrapper.
    Widget widget(id);
    widget.activate(adaptor);
    return operation(widget);
}

std::u16string fieldText(const inVORNPanelControlDataAdaptor& adaptor, WidgetID id) {
    return onWidget<inVORNTextWidget>(adaptor, id, [](inVORNTextWidget& w) { return w.getString(); });
}
bool isTicked(const inVORNPanelControlDataAdaptor& adaptor, WidgetID id) {
    return onWidget<inVORNCheckBoxWidget>(adaptor, id, [](inVORNCheckBoxWidget& w) { return w.isChecked(); });
}
void tick(const inVORNPanelControlDataAdaptor& adaptor, WidgetID id, bool value) {
    onWidget<inVORNCheckBoxWidget>(adaptor, id, [&](inVORNCheckBoxWidget& w) { w.setChecked(value, false); });
}
double fieldNumber(const inVORNPanelControlDataAdaptor& adaptor, WidgetID id) {
    return onWidget<inVORNNumberEditWidget>(adaptor, id, [](inVORNNumberEditWidget& w) { return w.getValue(); });
}
void setFieldNumber(const inVORNPanelControlDataAdaptor& adaptor, WidgetID id, double value) {
    onWidget<inVORNNumberEditWidget>(adaptor, id, [&](inVORNNumberEditWidget& w) { w.setValue(value, false); });
}
int32_t fieldSelection(const inVORNPanelControlDataAdaptor& adaptor, WidgetID id) {
    return onWidget<inVORNDropDownListWidget>(adaptor, id, [](inVORNDropDownListWidget& w) { return w.getSelection(); });
}

}  // namespace

// Loads the stored settings into the widgets and remembers some of them as they were.
// ValidateDialogFields needs the remembered folders to spot a newly typed one, and
// ApplyDialogFields compares all remembered values to decide what to refresh.
void inVORNUIPreferencesDialogController::InitializeDialogFields(IActiveContext*) {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    Record record = inVORNRecordAccess::getVORNAppDataHolder();
    dataFolderShown_ = record.getDataFolder();
    templateFolder_ = record.TP;
    assetLocation_ = record.AL;
    // Only this local copy gets the folder in use, so that the text table below shows it; the
    // stored record is not touched here.
    record.PF = dataFolderShown_;
    for (const TextField& f : kTextFields)
        onWidget<inVORNTextWidget>(adaptor, f.id, [&](inVORNTextWidget& w) { w.setString(record.*f.field, false); });
    for (const CheckField& f : kCheckFields) tick(adaptor, f.id, record.*f.field);
    for (const IntegerField& f : kIntegerFields) setFieldNumber(adaptor, f.id, record.*f.field);
    setFieldNumber(adaptor, kinVORNPrefsMGWidgetID, record.MG);
    inVORNDropDownListWidget presentation(kinVORNPrefsSDWidgetID);
    presentation.activate(adaptor);
    presentation.select(record.SD, false);

    SA_ = record.SA;
    ST_ = record.ST;
    SI_ = record.SI;
    SIDAN_ = record.SIDAN;
    inVORNDropDownListWidget assets(kinVORNPrefsSAWidgetID);
    assets.activate(adaptor);
    // SA_ keeps the stored value, not the index shown. A stored 5 is shown as entry 1; OK then
    // stores 1, which differs from 5 and so also rebuilds the tree.
    assets.select(indexOfSA(SA_), false);
    tick(adaptor, kinVORNPrefsSTWidgetID, ST_);
    tick(adaptor, kinVORNPrefsSIWidgetID, SI_);
    tick(adaptor, kinVORNPrefsSIDANWidgetID, SIDAN_);

    inVORNDropDownListWidget colours(kinVORNPrefsNoteColourWidgetID);
    colours.activate(adaptor);
    // The list is emptied first so that filling the dialog again does not double the names.
    colours.clear();
    Utils<IUIColorListUtils> colourList;
    if (DTP_ASSERT(colourList))
        for (const std::u16string& name : colourList->GetColorNames()) colours.addString(name);
    // The colour is selected by its name, so the list has to be filled before this.
    colours.select(record.NC, false);

    for (WidgetID id : {kinVORNPrefsCTOWidgetID, kinVORNPrefsSTOWidgetID, kinVORNPrefsCTOLabelWidgetID,
                        kinVORNPrefsSTOLabelWidgetID})
        onWidget<inVORNWidget>(adaptor, id, [](inVORNWidget& w) { w.show(); });
}

bool inVORNUIPreferencesDialogController::acceptFolder(WidgetID field, std::u16string& path) {
    namespace fs = std::filesystem;
    // With an error code the file system calls report a bad path here instead of throwing, and the
    // path ends up refused. Normalising is done on the text alone: /a/b/../c becomes /a/c.
    std::error_code ec;
    fs::path folder = fs::absolute(fs::path(dtpVORNStringUtils::toUTF8(path)), ec).lexically_normal();
    const std::u16string shown = dtpVORNStringUtils::fromUTF8(folder.string());
    const bool dataFolder = field == kinVORNPrefsDataFolderWidgetID;
    // The data folder may also be one still to be made; the others must exist.
    if (dataFolder ? dtpVORNAppDataHolder::isUsableDataFolder(shown) : !ec && fs::is_directory(folder, ec)) {
        // The caller's text is replaced only on acceptance; a refused path leaves it unchanged.
        path = shown;
        return true;
    }
    // Asked again to pick the message: a data folder that exists but was refused is reported as in
    // use, anything else as not a folder.
    const bool isFolder = fs::is_directory(folder, ec);
    DTP_LOG(dtpLog::kError, dataFolder && isFolder ? "The folder %ls holds files the plug-ins did not make: it is not taken as the data folder"
                                                   : "%ls is not a folder: it is not taken",
            shown.c_str());
    CAlert::ErrorAlert(PMString(dataFolder && isFolder ? "0xa7b00kinVORNPrefsDataFolderInUseKey" : "0xa7b00kinVORNPrefsNotAFolderKey"));
    return false;
}

// Returns the first widget whose content is refused, or kInvalidWidgetID when the fields may be
// applied. The whole-number check runs first, so the time-outs are known to be whole when compared
// with 1: 0 is refused, 1 passes.
WidgetID inVORNUIPreferencesDialogController::ValidateDialogFields(IActiveContext*) {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    for (const IntegerField& f : kIntegerFields)
        if (!inVORNNumberEditWidget::wholeNumber(fieldNumber(adaptor, f.id))) return f.id;
    for (WidgetID id : kTimeOutFields)
        if (!(fieldNumber(adaptor, id) >= 1)) return id;
    if (!std::isfinite(fieldNumber(adaptor, kinVORNPrefsMGWidgetID))) return kinVORNPrefsMGWidgetID;
    // A folder typed into its field is checked as a chosen one; an empty one means none.
    for (auto [id, before] : {std::pair{kinVORNPrefsDataFolderWidgetID, &dataFolderShown_},
                              std::pair{kinVORNPrefsTemplateFolderWidgetID, &templateFolder_},
                              std::pair{kinVORNPrefsAssetLocationWidgetID, &assetLocation_}}) {
        // A folder left as it was is not checked again, so one that has vanished since it was set
        // does not keep the user from changing other settings.
        std::u16string folder = fieldText(adaptor, id);
        if (!folder.empty() && folder != *before && !acceptFolder(id, folder)) return id;
    }
    return kInvalidWidgetID;
}

// Overwrites only the members that have a widget here, so the record passed in decides the rest:
// ApplyDialogFields passes the stored settings, exportPreferences the defaults.
void inVORNUIPreferencesDialogController::fillFromWidgets(Record& record) const {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    for (const TextField& f : kTextFields) record.*f.field = fieldText(adaptor, f.id);
    for (const CheckField& f : kCheckFields) record.*f.field = isTicked(adaptor, f.id);
    // A field that holds no whole number (only an export can meet one) keeps the record's value.
    for (const IntegerField& f : kIntegerFields)
        if (const std::optional<int32_t> whole = inVORNNumberEditWidget::wholeNumber(fieldNumber(adaptor, f.id)))
            record.*f.field = *whole;
    // A gap that is not finite keeps the record's value, as with the whole numbers.
    if (const double gap = fieldNumber(adaptor, kinVORNPrefsMGWidgetID); std::isfinite(gap)) record.MG = gap;
    record.SD = fieldSelection(adaptor, kinVORNPrefsSDWidgetID);
    // The colour is taken as text, matching the selection by name on loading, whereas SD is kept
    // as the index in its list.
    record.NC = fieldText(adaptor, kinVORNPrefsNoteColourWidgetID);
}

// Stores the settings first and refreshes afterwards, so that whatever reads them during a refresh
// meets the new values. Each refresh runs only when a setting it depends on differs from the value
// remembered by InitializeDialogFields.
void inVORNUIPreferencesDialogController::ApplyDialogFields(IActiveContext*, const WidgetID&) {
    DialogControllerIPanelControlDataAdaptor adaptor(this);
    // Starting from the stored record keeps settings the dialog does not show, such as TN, which
    // the object tree panel's observer writes.
    Record record = inVORNRecordAccess::getVORNAppDataHolder();
    fillFromWidgets(record);
    record.SI = isTicked(adaptor, kinVORNPrefsSIWidgetID);
    // Without a selection the index is negative, and indexOfSA turns that into 1.
    record.SA = indexOfSA(fieldSelection(adaptor, kinVORNPrefsSAWidgetID));
    record.ST = isTicked(adaptor, kinVORNPrefsSTWidgetID);
    record.SIDAN = isTicked(adaptor, kinVORNPrefsSIDANWidgetID);
    // ARA as set here governs from now on, not a value the log options carried.
    dtpLog::getInstance().removeDynamicConfig("relinkAssetsWhenOpeningDocument");
    inVORNRecordAccess::setVORNAppDataHolder(record);

    if (record.TP != templateFolder_ || record.AL != assetLocation_) {
        dtpVORNTreeViewUtils::buildTemplateDropDown();
        Utils<IinVORNLogicCmd> logicCmd;
        if (DTP_ASSERT(logicCmd)) logicCmd->clearDocumentCache();
    }
    // The folders in use are compared, not the PF texts: clearing the field while the default
    // folder was shown changes PF but not the folder, so nobody is notified.
    if (record.getDataFolder() != dataFolderShown_) dtpProcessFolderChange::instance().notify();
    // One rebuild serves all three settings, however many of them changed.
    if (record.SA != SA_ || record.ST != ST_ || record.SI != SI_) {
        dtpVORNTreeViewUtils::emptyTreePanel();
        dtpVORNTreeViewUtils::refreshTreePanel();
    }
    if (record.SIDAN != SIDAN_) getUIDBFacade().reload();
}

void inVORNUIPreferencesDialogController::exportPreferences(const std::u16string& path) const {
    Record record;
    // ValidateDialogFields is not called on this way, so the fallbacks in fillFromWidgets matter:
    // a CTO field without a whole number is exported with the default. The stored settings stay as
    // they are.
    fillFromWidgets(record);
    std::string why;
    if (!FileReplacement::Write(dtpVORNStringUtils::toUTF8(path), dtpVORNStringUtils::toUTF8(record.toString()), why))
        DTP_ERROR_MESSAGE("Couldn't write to '%ls': %s", path.c_str(), why.c_str());
}

CREATE_PMINTERFACE(inVORNUIPreferencesDialogController, kinVORNUIPreferencesDialogControllerImpl);
