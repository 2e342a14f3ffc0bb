#pragma once
// The observer of the diagnostic panel: Continue releases a held traced run, the column title
// buttons toggle a break for every stage, and every change the diagnostic display announces
// refreshes the panel while it is shown and the observer is enabled.

#include "CObserver.h"
#include "Observer.h"
#include "inVORNButtonWidget.h"
#include "inVORNTreeViewWidget.h"

#include <array>

class inVORNUIDiagnosticPanelObserver : public CObserver {
public:
    explicit inVORNUIDiagnosticPanelObserver(Boss* boss);
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;

    // Attached to the diagnostic display from the panel observer's construction to its destruction;
    // it refreshes the panel only while the panel observer is attached to its widgets.
    class ModelObserverAdaptor : public Observer {
    public:
        ModelObserverAdaptor();
        void update(Subject* subject) override;
        inVORNUIDiagnosticPanelObserver* panelObserver = nullptr;
    };

private:
    // Both lists rebuilt; the current stage shown and selected while a break holds the run;
    // Continue enabled exactly then; the log's last line scrolled into view.
    void refresh();

    inVORNButtonWidget continueButton;
    // The title buttons of the break columns, by flag index.
    std::array<inVORNButtonWidget, 3> titleButtons;
    inVORNTreeViewWidget traceTree;
    inVORNTreeViewWidget logList;
    ModelObserverAdaptor modelAdaptor;
};
