#pragma once
// The controller of the task detail dialog (view 4150), opened in one of four modes: details (only
// Close), accept (open the task's document, show it in the publication view), return, and complete
// (save the front document to the server first, close and delete it after, a comment for
// flow-specific tasks; the dialog split into two columns). OK in accept mode does what the options
// say; in complete mode it keeps the comment as the release note and, with the save option, records
// the save settings, or ends the dialog like Cancel when the document must first be saved to disk.

#include "CDialogController.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNSaveDocToDBWidgetSupport.h"
#include "inVORNStructureTreeWidget.h"
#include "inVORNTextWidget.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUITasksID.h"

class inVORNUITaskDetailDialogController : public CDialogController {
public:
    // The save kind at this index of the list (the second data choice offered) is never closed after
    // saving.
    static constexpr int32_t kNoCloseChoiceIndex = 1;

    explicit inVORNUITaskDetailDialogController(Boss* boss) : CDialogController(boss) {}
    void InitializeDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;
    void UserCancelled() override;

private:
    void bind();
    void setupAccept();
    void setupReturn();
    void setupComplete(IActiveContext* context);
    void setupDetails();
    // Shows OK and Cancel with the mode's labels.
    void showButtons(const char* okKey);
    // Records the save settings of the chosen kind, target and close option; false (nothing
    // recorded) without a document or for one that must first be saved to disk.
    bool prepareSave(IActiveContext* context);

    inVORNTextWidget taskText_{kinVORNTDTaskTextWidgetID};
    inVORNTextWidget processText_{kinVORNTDProcessTextWidgetID};
    inVORNTextWidget okButton_{kOKButtonWidgetID};
    inVORNTextWidget cancelButton_{kCancelButtonWidgetID};
    inVORNCheckBoxWidget firstOption_{kinVORNTDFirstOptionWidgetID};
    inVORNCheckBoxWidget secondOption_{kinVORNTDSecondOptionWidgetID};
    inVORNStructureTreeWidget folderTree_{kinVORNTDFolderTreeWidgetID};
    inVORNDropDownListWidget saveKind_{kinVORNTDSaveKindWidgetID};
    inVORNSaveDocToDBWidgetSupport support_{saveKind_, folderTree_};
    inVORNTreeViewWidget variables_{kinVORNTDVariableListWidgetID};
    inVORNWidget commentLabel_{kinVORNTDCommentLabelWidgetID};
    inVORNTextWidget comment_{kinVORNTDCommentWidgetID};
};
