#pragma once
// The observer of the text tag options dialog: attaches the controller's rows to their widgets,
// and on every change of a widget lets the shown rows store their values and follow the request
// at once (a default text disables the delete counts and the other way round). OK and Cancel go
// to the base.

#include "CDialogObserver.h"

class inVORNPanelControlDataAdaptor;
class inVORNUITextTagOptionsDialogController;
namespace VORNCTemplate {
class WidgetRow;
}

class inVORNUITextTagOptionsDialogObserver : public CDialogObserver {
public:
    explicit inVORNUITextTagOptionsDialogObserver(Boss* boss) : CDialogObserver(boss) {}
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override;

private:
    using RowStep = void (VORNCTemplate::WidgetRow::*)(const inVORNPanelControlDataAdaptor&);
    inVORNUITextTagOptionsDialogController* queryController() const;
    // The step on every row of the controller with this observer's adaptor; false (asserted)
    // without the controller.
    bool forEveryRow(RowStep step);

    // Rows that rebuild a list while they follow the request send changes of their own; those are
    // not the user's.
    bool following_ = false;
};
