#pragma once
// The controller of the preferences dialog (view 2320): one widget per application setting. OK
// stores the settings and refreshes what depends on those that changed: the template drop-down and
// the logic's document cache (template folder, asset location), the log (data folder), the object
// tree panel (SA, ST, SI) and the server session (SIDAN). A whole-number field beyond 32 bits or a
// gap that is no number is refused at its field, and so are time-outs below one second, since 0
// would let server calls wait without limit.

#include "CDialogController.h"

#include <string>

class dtpVORNAppDataHolder;
class inVORNPanelControlDataAdaptor;

class inVORNUIPreferencesDialogController : public CDialogController {
public:
    explicit inVORNUIPreferencesDialogController(Boss* boss) : CDialogController(boss) {}

    void InitializeDialogFields(IActiveContext* context) override;
    WidgetID ValidateDialogFields(IActiveContext* context) override;
    // Whether the path may go into the folder field: an existing folder, and for the data folder one
    // it may become (dtpVORNAppDataHolder::isUsableDataFolder); the path is made absolute and normal.
    // A refused path is logged and alerted.
    static bool acceptFolder(WidgetID field, std::u16string& path);
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;

    // Every field the dialog shows but SA, ST, SI and SIDAN, from the widgets into the record.
    void fillFromWidgets(dtpVORNAppDataHolder& record) const;
    // The defaults with the widgets' values (but SA, ST, SI and SIDAN) as UTF-8 XML text, written as
    // FileReplacement::Write writes; an error alert with the reason when the file cannot be written.
    void exportPreferences(const std::u16string& path) const;

    // SA as the drop-down shows it (0 and 2 as they are, anything else 1), and back.
    static int32_t indexOfSA(int32_t SA) { return SA == 0 || SA == 2 ? SA : 1; }

private:
    std::u16string templateFolder_, assetLocation_, dataFolderShown_;
    int32_t SA_ = 1;
    bool ST_ = true, SI_ = true, SIDAN_ = false;
};
