#pragma once
// The controller of the save-to-server dialog (view 3240): proposes the data choice and target of
// the front document and shows its template size limits; refuses a size range whose minimum exceeds
// its maximum; on OK records the save settings, asking first when the target's publication lacks a
// version the document's layers use.

#include "CDialogController.h"
#include "inVORNCheckBoxWidget.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNNumberEditWidget.h"
#include "inVORNSaveDocToDBWidgetSupport.h"
#include "inVORNStructureTreeWidget.h"
#include "inVORNUISaveDocID.h"

class inVORNUISaveDocToDBDialogController : public CDialogController {
public:
    explicit inVORNUISaveDocToDBDialogController(Boss* boss) : CDialogController(boss) {}
    void InitializeDialogFields(IActiveContext* context) override;
    WidgetID ValidateDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;

private:
    void bindSizes();

    inVORNStructureTreeWidget tree_{kinVORNDoc2DBTreeWidgetID};
    inVORNDropDownListWidget choices_{kinVORNDoc2DBChoiceWidgetID};
    inVORNCheckBoxWidget close_{kinVORNDoc2DBCloseWidgetID};
    inVORNNumberEditWidget minWidth_{kinVORNDoc2DBMinWidthWidgetID}, maxWidth_{kinVORNDoc2DBMaxWidthWidgetID},
        minHeight_{kinVORNDoc2DBMinHeightWidgetID}, maxHeight_{kinVORNDoc2DBMaxHeightWidgetID};
    inVORNSaveDocToDBWidgetSupport support_{choices_, tree_};
};
