// The task detail dialog's panel.
#include "inVORNUITaskDetailDialogControlView.h"

#include "IPanelControlData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNUITasksID.h"
#include "inVORNWidget.h"

// The base class resizes first, because layOutColumns takes the folder tree's right edge as the
// new width of the dialog's content.
void inVORNUITaskDetailDialogControlView::Resize(const PMPoint& dimensions, bool invalidate) {
    CControlView::Resize(dimensions, invalidate);
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    layOutColumns(inVORNPanelControlDataAdaptor(panel.get()));
}

void inVORNUITaskDetailDialogControlView::layOutColumns(const inVORNPanelControlDataAdaptor& dialog) {
    inVORNWidget folderTree(kinVORNTDFolderTreeWidgetID), saveKind(kinVORNTDSaveKindWidgetID),
        taskText(kinVORNTDTaskTextWidgetID), processText(kinVORNTDProcessTextWidgetID),
        comment(kinVORNTDCommentWidgetID), variables(kinVORNTDVariableListWidgetID);
    for (inVORNWidget* widget : {&folderTree, &saveKind, &taskText, &processText, &comment, &variables})
        widget->activate(dialog);
    // The tree's right edge is the fixed reference: it is read even when the tree is hidden, and
    // nothing below moves it.
    const double right = folderTree.getRight();
    if (!folderTree.isVisible()) {
        // The comment is left out here, as the controller shows it only in complete mode, together
        // with the tree.
        for (inVORNWidget* widget : {&taskText, &processText, &variables}) widget->setRight(right);
        return;
    }
    // With the task text's left at 10 and the tree's right at 410, middle is 200: the left column
    // ends at 195 and the right one begins at 205.
    const double middle = (right - taskText.getLeft()) * 0.5;
    for (inVORNWidget* widget : {&taskText, &processText, &comment, &variables}) widget->setRight(middle - kColumnGap);
    for (inVORNWidget* widget : {&folderTree, &saveKind}) widget->setLeft(middle + kColumnGap);
}

CREATE_PMINTERFACE(inVORNUITaskDetailDialogControlView, kinVORNUITaskDetailDialogControlViewImpl);
