#pragma once
// The observer of the line styles dialog's buttons and list: "new" opens the new line style dialog,
// "delete" removes the selected styles from the working map, "import" replaces the working map with
// another document's, and delete is offered only while styles are selected.

#include "CDialogObserver.h"

class inVORNUILSDialogController;

class inVORNUILSDialogObserver : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;

private:
    void attachWidgets(bool attach);
    // Delete is enabled exactly while rows are selected.
    void enableDelete();
    void deleteSelected();
    // The map of a document file the user chooses, its four numbers included.
    void importFromDocument();
    inVORNUILSDialogController* dialogController();
};
