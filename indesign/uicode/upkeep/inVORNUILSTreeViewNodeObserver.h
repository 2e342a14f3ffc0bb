#pragma once
// The observer of one row of the line styles dialog: the row shows its style of the working map,
// and every change of a colour, the stroke type or a number goes straight into the style the row's
// name finds; the list is not rebuilt.

#include "CObserver.h"

class IControlView;

class inVORNUILSTreeViewNodeObserver : public CObserver {
public:
    using CObserver::CObserver;
    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override;

    // Shows the style at the index in the row; a row outside the map shows nothing.
    static void showStyle(IControlView* rowWidget, int32_t index);

private:
    void attachWidgets(bool attach);
};
