#pragma once
// The observer of the preferences dialog: the three folder buttons open a folder chooser whose
// choice goes into their text field, the export button a file-save chooser whose file receives the
// settings as shown; OK and Cancel go to the base.

#include "CDialogObserver.h"
#include "inVORNWidget.h"

class inVORNUIPreferencesDialogObserver : public CDialogObserver {
public:
    explicit inVORNUIPreferencesDialogObserver(Boss* boss);
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override;

private:
    // Lets the user choose a folder; its path goes into the field.
    void chooseFolder(const char* titleKey, WidgetID field);
    void exportPreferences();

    inVORNWidget dataFolderButton_, templateFolderButton_, assetLocationButton_, exportButton_;
};
