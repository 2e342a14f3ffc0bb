#pragma once
// A drop-down of the server's workspaces in the server's order, optionally without the terminated
// ones, with the session's current workspace selected.

#include "dtpWorkspaceID.h"
#include "inVORNServerDropDownWidget.h"

class inVORNWorkspaceDropDownWidget : public inVORNServerDropDownWidget {
public:
    using inVORNServerDropDownWidget::inVORNServerDropDownWidget;

    void buildList() override;
    // The first workspace in the server's order whose name is the selected text; empty when none is.
    dtpWorkspaceID getSelectedWorkspaceID() const;
    // Takes effect at the next buildList.
    void setHideTerminated(bool hide) { hideTerminated_ = hide; }

private:
    bool hideTerminated_ = false;
};
