// The view resources of the save-to-server dialog, its page plan state rows and the invalid transformations dialog.
#include "inVORNUISaveDocViews.h"

#include "UIIDs.h"
#include "inVORNUIDialogViews.h"
#include "inVORNUIID.h"
#include "inVORNUISaveDocID.h"
#include "inVORNUIShellID.h"
#include "inVORNUIStructureTreeOptionsPersist.h"

#include <utility>
#include <vector>

using namespace inVORNUIDialogViews;

namespace inVORNUISaveDocViews {

// Builds the widget trees of two dialogs and of the rows for a list in each. A function sets up a
// root WidgetSpec with its class, adds children with frames given as left, top, right, bottom, and
// returns it with its view number. The dialog functions finish with addButtons, passing a position
// 90 less than the panel's width. Row frames are relative to the row, so their columns must be
// kept in step with the labels placed in the dialog.
ViewResource saveDocToDB() {
    WidgetSpec root = widget(WidgetKind::kPanel, WidgetID(), {0, 0, 620, 340}, "0xa7b00kinVORNDoc2DBDialogTitleKey");
    root.cls = kinVORNUISaveDocToDBDialogBoss;
    // The tree's frame runs down to 328, over the area from 260 on that the size fields and plan
    // states also use, so the frames alone do not keep them apart.
    WidgetSpec tree = widget(WidgetKind::kTreeView, kinVORNDoc2DBTreeWidgetID, {10, 10, 400, 328});
    tree.cls = kinVORNStructureTreeWidgetBoss;
    // The option data is stored under the implementation it belongs to and written by that class's
    // own writer, with all four options off, so the stream's layout is not repeated here.
    tree.data = {{kinVORNUIStructureTreeOptionsPersistImpl, [](IPMStream& stream) {
                      inVORNUIStructureTreeOptionsPersist::writeOptions(stream, false, false, false, false);
                  }}};
    // Takes the same place as the size fields, both reaching down to 328, so the two groups cannot
    // be shown together.
    WidgetSpec planStates = widget(WidgetKind::kTreeView, kinVORNDoc2DBPlanStatesWidgetID, {10, 282, 400, 328});
    planStates.cls = kinVORNUIPagePlanStateTreeWidgetBoss;
    // The specs are copied into the children, so the class and data of tree and planStates must be
    // set before this point.
    root.children = {
        tree,
        widget(WidgetKind::kDropDown, kinVORNDoc2DBChoiceWidgetID, {410, 76, 610, 98}),
        widget(WidgetKind::kCheckBox, kinVORNDoc2DBCloseWidgetID, {410, 106, 610, 124}, "0xa7b00kinVORNDoc2DBCloseKey"),
        // The template size limits: a heading, then width and height from minimum to maximum.
        widget(WidgetKind::kStaticText, kinVORNDoc2DBSizesHeadingWidgetID, {10, 260, 400, 276},
               "0xa7b00kinVORNDoc2DBSizesKey"),
        widget(WidgetKind::kStaticText, kinVORNDoc2DBWidthLabelWidgetID, {10, 283, 60, 299}, "0xa7b00kinVORNDoc2DBWidthKey"),
        widget(WidgetKind::kNumberEdit, kinVORNDoc2DBMinWidthWidgetID, {65, 280, 150, 302}),
        widget(WidgetKind::kNumberEdit, kinVORNDoc2DBMaxWidthWidgetID, {160, 280, 245, 302}),
        widget(WidgetKind::kStaticText, kinVORNDoc2DBHeightLabelWidgetID, {10, 309, 60, 325}, "0xa7b00kinVORNDoc2DBHeightKey"),
        widget(WidgetKind::kNumberEdit, kinVORNDoc2DBMinHeightWidgetID, {65, 306, 150, 328}),
        widget(WidgetKind::kNumberEdit, kinVORNDoc2DBMaxHeightWidgetID, {160, 306, 245, 328}),
        widget(WidgetKind::kStaticText, kinVORNDoc2DBSizesNoteWidgetID, {255, 296, 400, 312}, "0xa7b00kinVORNDoc2DBRangeKey"),
        // The page plan states of the target in the same place: the heading over the rows' page
        // numbers, the column labels over their paths and states.
        widget(WidgetKind::kStaticText, kinVORNDoc2DBPlanStatesHeadingWidgetID, {10, 260, 110, 276},
               "0xa7b00kinVORNDoc2DBPlanStatesKey"),
        widget(WidgetKind::kStaticText, kinVORNDoc2DBPlanLabelWidgetID, {115, 260, 250, 276}, "0xa7b00kinVORNDoc2DBPlanKey"),
        widget(WidgetKind::kStaticText, kinVORNDoc2DBStateLabelWidgetID, {255, 260, 345, 276}, "0xa7b00kinVORNDoc2DBStateKey"),
        planStates,
    };
    addButtons(root, 530);
    return {kinVORNUISaveDocToDBDialogView, root};
}

// The columns meet the dialog's labels once the list's left edge of 10 is added: the path at 105
// falls under the label at 115, the state at 245 under the one at 255. The row is 390 wide, like
// the list (400 - 10).
ViewResource pagePlanStateRow() {
    WidgetSpec row = widget(WidgetKind::kPanel, WidgetID(kinVORNUIPagePlanStateRowView), {0, 0, 390, 20});
    row.cls = kinVORNUICompositeTreeNodeWidgetBoss;
    row.children = {
        widget(WidgetKind::kStaticText, kinVORNPagePlanStateNumberWidgetID, {4, 2, 40, 18}),
        widget(WidgetKind::kStaticText, kinVORNPagePlanStatePathWidgetID, {105, 2, 240, 18}),
        widget(WidgetKind::kStaticText, kinVORNPagePlanStateStateWidgetID, {245, 2, 335, 18}),
        widget(WidgetKind::kButton, kinVORNPagePlanStateChooseWidgetID, {340, 1, 386, 19},
               "0xa7b00kinVORNDoc2DBChoosePlanKey"),
    };
    return {kinVORNUIPagePlanStateRowView, row};
}

// The parts are stacked without overlap inside a height of 250: message to 40, column labels 44 to
// 60, list 62 to 212, box 220 to 238.
ViewResource invalidTransformations() {
    WidgetSpec root = widget(WidgetKind::kPanel, WidgetID(), {0, 0, 520, 250}, "0xa7b00kinVORNUIITDialogTitleKey");
    root.cls = kinVORNUIITDialogBoss;
    WidgetSpec list = widget(WidgetKind::kTreeView, kinVORNITListWidgetID, {10, 62, 420, 212});
    list.cls = kinVORNUIITListWidgetBoss;
    root.children = {
        widget(WidgetKind::kStaticText, kinVORNITMessageWidgetID, {10, 8, 420, 40}, "0xa7b00kinVORNUIITMessageKey"),
        widget(WidgetKind::kStaticText, kinVORNITAttributeLabelWidgetID, {34, 44, 205, 60}, "0xa7b00kinVORNUIITAttributeKey"),
        widget(WidgetKind::kStaticText, kinVORNITTransformationLabelWidgetID, {215, 44, 420, 60},
               "0xa7b00kinVORNUIITTransformationKey"),
        list,
        widget(WidgetKind::kCheckBox, kinVORNITAllWidgetID, {10, 220, 420, 238}, "0xa7b00kinVORNUIITAllKey"),
    };
    addButtons(root, 430);
    return {kinVORNUIITDialogView, root};
}

// The attribute at 24 and the transformation at 205 meet the labels at 34 and 215, as the list
// starts at 10. The remove box sits left of them and has no label.
ViewResource invalidTransformationRow() {
    WidgetSpec row = widget(WidgetKind::kPanel, WidgetID(kinVORNUIITRowView), {0, 0, 410, 20});
    row.cls = kinVORNUICompositeTreeNodeWidgetBoss;
    row.children = {
        widget(WidgetKind::kCheckBox, kinVORNITRowRemoveWidgetID, {4, 2, 20, 18}),
        widget(WidgetKind::kStaticText, kinVORNITRowAttributeWidgetID, {24, 2, 200, 18}),
        widget(WidgetKind::kStaticText, kinVORNITRowTransformationWidgetID, {205, 2, 406, 18}),
    };
    return {kinVORNUIITRowView, row};
}

}  // namespace inVORNUISaveDocViews
