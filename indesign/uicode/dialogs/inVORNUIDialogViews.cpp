// The plug-in's dialogs as view resources.
#include "inVORNUIDialogViews.h"

#include "UIIDs.h"
#include "inVORNUIStructureTreeOptionsPersist.h"
#include "inVORNUIID.h"

#include <tuple>
#include <utility>

using inVORNUIDialogViews::widget;

namespace {

// A label left of the field it names.
WidgetSpec label(WidgetID id, double top, const char* text) {
    // Takes the same top as its field: 16 high and 3 lower, it is centred on the field's 22, so
    // top 10 gives 13 to 29 beside 10 to 32. It ends at 100, 5 before the field.
    return widget(WidgetKind::kStaticText, id, {10, top + 3, 100, top + 19}, text);
}

// The right-hand half of a labelled row, from 105 to 330. The secret flag is set for the two
// password fields of the connect dialog.
WidgetSpec field(WidgetKind kind, WidgetID id, double top, bool secret = false) {
    WidgetSpec spec = widget(kind, id, {105, top, 330, top + 22});
    spec.secret = secret;
    return spec;
}

}  // namespace

namespace inVORNUIDialogViews {

// Appends to the children already there, so it has to run after a view has assigned root.children;
// an assignment afterwards would drop both buttons. The callers pass a left edge that leaves 10 at
// the right, such as 350 + 80 = 430 in a dialog 440 wide.
void addButtons(WidgetSpec& root, double left) {
    root.children.push_back(widget(WidgetKind::kButton, kOKButtonWidgetID, {left, 10, left + 80, 32}, "OK"));
    root.children.push_back(widget(WidgetKind::kButton, kCancelButtonWidgetID, {left, 40, left + 80, 62}, "Cancel"));
}

// Lays out the body at its full height, with room for the proxy group although that starts hidden;
// the dialog controller moves the bottom edge when it shows or hides the group. The proxy labels
// carry identifiers of their own, unlike the other labels, because they have to be found again to
// be switched with their fields.
ViewResource connectDB() {
    WidgetSpec root = widget(WidgetKind::kPanel, kinVORNUIConnectDBBodyWidgetID, {0, 0, 440, 282},
                             "0xa7b00kinVORNCDBDialogTitleKey");
    root.cls = kinVORNUIConnectDBDialogBoss;
    root.children = {
        label(kInvalidWidgetID, 10, "0xa7b00kinVORNCDBServerLabelKey"),
        field(WidgetKind::kTextEdit, kinVORNUIConnectDBServerWidgetID, 10),
        label(kInvalidWidgetID, 40, "0xa7b00kinVORNCDBUserLabelKey"),
        field(WidgetKind::kTextEdit, kinVORNUIConnectDBUserWidgetID, 40),
        label(kInvalidWidgetID, 70, "0xa7b00kinVORNCDBPasswordLabelKey"),
        field(WidgetKind::kTextEdit, kinVORNUIConnectDBPasswordWidgetID, 70, true),
        widget(WidgetKind::kCheckBox, kinVORNUIConnectDBUseProxyWidgetID, {105, 100, 330, 120},
               "0xa7b00kinVORNCDBUseProxyKey"),
    };
    // The proxy group: its frame first, so that the fields are drawn on it; a label and a field per
    // row; hidden until the box is ticked.
    std::vector<WidgetSpec> group = {
        widget(WidgetKind::kPanel, kinVORNUIConnectDBProxyLastWidgetID, {5, 126, 335, 250}, "0xa7b00kinVORNCDBProxyKey"),
        widget(WidgetKind::kStaticText, kinVORNUIConnectDBProxyFirstWidgetID, {105, 130, 330, 144},
               "0xa7b00kinVORNCDBProxyNoteKey"),
        label(WidgetID(0xa7b2b), 148, "0xa7b00kinVORNCDBProxyHostLabelKey"),
        field(WidgetKind::kTextEdit, kinVORNUIConnectDBProxyHostWidgetID, 148),
        label(WidgetID(0xa7b2d), 173, "0xa7b00kinVORNCDBProxyPortLabelKey"),
        field(WidgetKind::kNumberEdit, kinVORNUIConnectDBProxyPortWidgetID, 173),
        label(WidgetID(0xa7b2f), 198, "0xa7b00kinVORNCDBProxyUserLabelKey"),
        field(WidgetKind::kTextEdit, kinVORNUIConnectDBProxyUserWidgetID, 198),
        label(WidgetID(0xa7b31), 223, "0xa7b00kinVORNCDBProxyPasswordLabelKey"),
        field(WidgetKind::kTextEdit, kinVORNUIConnectDBProxyPasswordWidgetID, 223, true),
    };
    // Hides the ten members in one place and appends them in list order, which keeps the frame
    // beneath its fields. The rows step by 25 from 148, so the last field ends at 223 + 22 = 245,
    // inside the frame's bottom at 250. A member added here must also be covered by the
    // controller's showProxyFields, or it would stay hidden.
    for (WidgetSpec& member : group) {
        member.visible = false;
        root.children.push_back(std::move(member));
    }
    addButtons(root, 350);
    return {kinVORNUIConnectDBDialogView, root};
}

// The body is 72 high because the stacked buttons, not the single field, set the height: Cancel
// ends at 62, with 10 left below it.
ViewResource taskURL() {
    WidgetSpec root =
        widget(WidgetKind::kPanel, kinVORNUIURLDialogBodyWidgetID, {0, 0, 520, 72}, "0xa7b00kinVORNUIURLDialogTitleKey");
    root.cls = kinVORNUIURLDialogBoss;
    root.children = {widget(WidgetKind::kTextEdit, kinVORNUIURLTextWidgetID, {10, 10, 420, 32})};
    addButtons(root, 430);
    return {kinVORNUIURLDialogView, root};
}

// Does not use addButtons, since the answers lie in a row. They are 120 wide and 5 apart, set from
// the right edge: 470 to 590, 345 to 465, 220 to 340. The message and the answers have no text in
// the view, and the root has no title or identifier.
ViewResource alert() {
    WidgetSpec root{.kind = WidgetKind::kPanel, .frame = {0, 0, 600, 100}, .cls = kinVORNUIAlertDialogBoss};
    root.children = {
        widget(WidgetKind::kStaticText, kinVORNUIAlertMessageWidgetID, {10, 10, 590, 56}),
        widget(WidgetKind::kButton, kinVORNUIAlertButton3WidgetID, {220, 66, 340, 88}),
        widget(WidgetKind::kButton, kinVORNUIAlertButton2WidgetID, {345, 66, 465, 88}),
        widget(WidgetKind::kButton, kOKButtonWidgetID, {470, 66, 590, 88}),
    };
    return {kinVORNUIAlertDialogView, root};
}

// Fills the left column through a running top that each row moves on by 27, so the order of the
// calls below is the order on screen. Ten rows bring it from 10 to 280, where the two time-outs
// follow and end at 329, inside the height of 350.
ViewResource preferences() {
    WidgetSpec root = widget(WidgetKind::kPanel, kinVORNPrefsBodyWidgetID, {0, 0, 800, 350},
                             "0xa7b00kinVORNPrefsDialogTitleKey");
    root.cls = kinVORNUIPreferencesDialogBoss;
    // A labelled field per row of the left column; a folder field leaves room for its button.
    double top = 10;
    // Places the field itself, so callers pass an empty frame. The width goes by kind alone: every
    // text field ends at 300, even the note layer's, which has no button, while lists and numbers
    // run to 330. It captures top by reference and advances it last, once label and field have
    // used it.
    auto row = [&](const char* labelKey, WidgetSpec field) {
        root.children.push_back(label(kInvalidWidgetID, top, labelKey));
        field.frame = {105, top, field.kind == WidgetKind::kTextEdit ? 300.0 : 330.0, top + 22};
        root.children.push_back(std::move(field));
        top += 27;
    };
    // The button is added before row() is called because row() moves top on; added afterwards, it
    // would land one row too low. That leaves the order button, label, field, and swapping the
    // third from last with the last turns it into field, label, button.
    auto folderRow = [&](const char* labelKey, WidgetID fieldID, WidgetID buttonID) {
        root.children.push_back(widget(WidgetKind::kButton, buttonID, {305, top, 330, top + 22}, "..."));
        row(labelKey, widget(WidgetKind::kTextEdit, fieldID, {}));
        // Drawn after its field, whose text may run under it.
        std::swap(root.children[root.children.size() - 3], root.children.back());
    };
    // A drop-down whose value starts at -1, which is no index into its entries, so the view itself
    // names none of them as chosen. The frame is left empty for row() to set.
    auto list = [](WidgetID id, std::vector<const char*> entries) {
        WidgetSpec spec = widget(WidgetKind::kDropDown, id, {});
        spec.entries = std::move(entries);
        spec.value = -1;
        return spec;
    };
    folderRow("0xa7b00kinVORNPrefsDataFolderKey", kinVORNPrefsDataFolderWidgetID, kinVORNPrefsDataFolderButtonWidgetID);
    folderRow("0xa7b00kinVORNPrefsTemplateFolderKey", kinVORNPrefsTemplateFolderWidgetID,
              kinVORNPrefsTemplateFolderButtonWidgetID);
    folderRow("0xa7b00kinVORNPrefsAssetLocationKey", kinVORNPrefsAssetLocationWidgetID,
              kinVORNPrefsAssetLocationButtonWidgetID);
    row("0xa7b00kinVORNPrefsNoteLayerKey", widget(WidgetKind::kTextEdit, kinVORNPrefsNoteLayerWidgetID, {}));
    // The only list without entries in the view; the colours are not fixed here.
    row("0xa7b00kinVORNPrefsNoteColourKey", list(kinVORNPrefsNoteColourWidgetID, {}));
    row("0xa7b00kinVORNPrefsPresentationKey",
        list(kinVORNPrefsSDWidgetID, {"0xa7b00kinVORNPrefsSDLocalKey", "0xa7b00kinVORNPrefsSDServerDefaultKey",
                                      "0xa7b00kinVORNPrefsSDServerRulesKey"}));
    row("0xa7b00kinVORNPrefsAssetsKey", list(kinVORNPrefsSAWidgetID, {"0xa7b00kinVORNPrefsSANoneKey",
                                                                      "0xa7b00kinVORNPrefsSAStandardKey",
                                                                      "0xa7b00kinVORNPrefsSAAllKey"}));
    row("0xa7b00kinVORNPrefsMarginKey", widget(WidgetKind::kNumberEdit, kinVORNPrefsMGWidgetID, {}));
    row("0xa7b00kinVORNPrefsDocCacheCountKey", widget(WidgetKind::kNumberEdit, kinVORNPrefsMDCCWidgetID, {}));
    row("0xa7b00kinVORNPrefsCacheSizeKey", widget(WidgetKind::kNumberEdit, kinVORNPrefsCSWidgetID, {}));
    // The time-out group: shown by the controller.
    for (auto [labelID, fieldID, key] : {std::tuple{kinVORNPrefsCTOLabelWidgetID, kinVORNPrefsCTOWidgetID,
                                                    "0xa7b00kinVORNPrefsConnectTimeOutKey"},
                                         std::tuple{kinVORNPrefsSTOLabelWidgetID, kinVORNPrefsSTOWidgetID,
                                                    "0xa7b00kinVORNPrefsSOAPTimeOutKey"}}) {
        // Built by hand instead of through row(), because the caption needs an identifier and both
        // widgets start hidden. Being last in the column, they leave no gap between visible rows
        // while hidden. The local named field hides the helper of that name, hence the full frame.
        WidgetSpec caption = label(labelID, top, key);
        WidgetSpec field = widget(WidgetKind::kNumberEdit, fieldID, {105, top, 330, top + 22});
        caption.visible = field.visible = false;
        root.children.push_back(caption);
        root.children.push_back(field);
        top += 27;
    }
    // The switches on the right.
    double switchTop = 10;
    // The first entry is spelled as a std::pair so that the type of the list can be deduced; the
    // bare braces after it convert to that type.
    for (auto [id, key] : {std::pair{kinVORNPrefsGPWidgetID, "0xa7b00kinVORNPrefsGPKey"},
                           {kinVORNPrefsFSWidgetID, "0xa7b00kinVORNPrefsFSKey"},
                           {kinVORNPrefsTFWidgetID, "0xa7b00kinVORNPrefsTFKey"},
                           {kinVORNPrefsUDAPWidgetID, "0xa7b00kinVORNPrefsUDAPKey"},
                           {kinVORNPrefsEDNWidgetID, "0xa7b00kinVORNPrefsEDNKey"},
                           {kinVORNPrefsPFVWidgetID, "0xa7b00kinVORNPrefsPFVKey"},
                           {kinVORNPrefsSTWidgetID, "0xa7b00kinVORNPrefsSTKey"},
                           {kinVORNPrefsSIWidgetID, "0xa7b00kinVORNPrefsSIKey"},
                           {kinVORNPrefsSIDANWidgetID, "0xa7b00kinVORNPrefsSIDANKey"},
                           {kinVORNPrefsASVUWidgetID, "0xa7b00kinVORNPrefsASVUKey"},
                           {kinVORNPrefsASBDBWidgetID, "0xa7b00kinVORNPrefsASBDBKey"},
                           {kinVORNPrefsARAWidgetID, "0xa7b00kinVORNPrefsARAKey"}}) {
        // The label belongs to the box itself, so no separate caption is needed. The boxes stop at
        // 690, clear of OK and Cancel at 710.
        root.children.push_back(widget(WidgetKind::kCheckBox, id, {350, switchTop, 690, switchTop + 20}, key));
        switchTop += 25;
    }
    // Follows the last switch: twelve steps of 25 bring switchTop from 10 to 310, so the button
    // runs from 315 to 337. One more switch would push its bottom to 362, past the body's 350, so
    // the height would have to grow too.
    root.children.push_back(widget(WidgetKind::kButton, kinVORNPrefsExportButtonWidgetID,
                                   {350, switchTop + 5, 500, switchTop + 27}, "0xa7b00kinVORNPrefsExportKey"));
    addButtons(root, 710);
    return {kinVORNUIPreferencesDialogView, root};
}

// The list is 270 wide, from 10 to 280, which is the width of taskFilterRow(); the two have to
// change together.
ViewResource taskFilter() {
    WidgetSpec root = widget(WidgetKind::kPanel, kinVORNUITaskFilterBodyWidgetID, {0, 0, 380, 230},
                             "0xa7b00kinVORNUITaskFilterDialogTitleKey");
    root.cls = kinVORNUITaskFilterDialogBoss;
    WidgetSpec list = widget(WidgetKind::kTreeView, kinVORNUITaskFilterTreeWidgetID, {10, 30, 280, 220});
    list.cls = kinVORNUITaskFilterTreeWidgetBoss;
    root.children = {widget(WidgetKind::kStaticText, kInvalidWidgetID, {10, 8, 280, 24},
                            "0xa7b00kinVORNUITaskFilterLabelKey"),
                     list};
    addButtons(root, 290);
    return {kinVORNUITaskFilterDialogView, root};
}

// The view number doubles as the root's widget identifier. The check box is found by its
// identifier in inVORNUITaskFilterTreeViewNodeObserver, which listens to it and passes its state
// to the task filter. It has no text here, as the stage differs from row to row.
ViewResource taskFilterRow() {
    WidgetSpec row = widget(WidgetKind::kPanel, WidgetID(kinVORNUITaskFilterRowView), {0, 0, 270, 20});
    row.cls = kinVORNUITaskFilterRowWidgetBoss;
    row.children = {widget(WidgetKind::kCheckBox, kinVORNUITaskFilterCheckBoxWidgetID, {4, 1, 266, 19})};
    return {kinVORNUITaskFilterRowView, row};
}

// Several widgets share the room from 260 down: the object tree reaches to 328, and both the size
// limits and the page plan states lie over its lower part. The frames are therefore not a layout
// in which everything can be shown at once; what is visible there, and how far the tree reaches,
// is settled while the dialog runs.
ViewResource saveDocToDB() {
    WidgetSpec root = widget(WidgetKind::kPanel, WidgetID(), {0, 0, 620, 340}, "0xa7b00kinVORNDoc2DBDialogTitleKey");
    root.cls = kinVORNUISaveDocToDBDialogBoss;
    WidgetSpec tree = widget(WidgetKind::kTreeView, kinVORNDoc2DBTreeWidgetID, {10, 10, 400, 328});
    tree.cls = kinVORNStructureTreeWidgetBoss;
    // The tree's options go with the view as data for the named implementation. The callback
    // captures nothing and writes the same four false values whenever it is called, so it does not
    // depend on this function's locals.
    tree.data = {{kinVORNUIStructureTreeOptionsPersistImpl, [](IPMStream& stream) {
                      inVORNUIStructureTreeOptionsPersist::writeOptions(stream, false, false, false, false);
                  }}};
    WidgetSpec planStates = widget(WidgetKind::kTreeView, kinVORNDoc2DBPlanStatesWidgetID, {10, 282, 400, 328});
    // Set before the list below is assigned, because that copies the spec. The frame is 46 high,
    // room for two rows of 20 and a little over.
    planStates.cls = kinVORNUIPagePlanStateTreeWidgetBoss;
    // The order here is also the drawing order, so the tree comes first and the widgets sharing
    // its lower part come after it. The drop-down starts without entries; they are added through
    // the save support class. The range note, 296 to 312, is centred on 304, the middle of the
    // width and height rows together (280 to 328).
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
    // At 530 the buttons end at 610, flush with the right edge of the drop-down, which starts at
    // 76, below Cancel's bottom at 62.
    addButtons(root, 530);
    return {kinVORNUISaveDocToDBDialogView, root};
}

// The columns match the labels in saveDocToDB() once the list's left edge of 10 is added: the path
// at 105 lies under the label at 115, the state at 245 under the one at 255. Moving a column means
// moving its label too.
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

// The column labels are placed for the rows of invalidTransformationRow(), offset by the list's
// left edge: 10 + 24 = 34 for the attribute and 10 + 205 = 215 for the transformation. The list is
// 410 wide, as the row is.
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

// The remove box has no text, since its row already names the pair; its 16 units end at 20, 4
// before the attribute.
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

// One layout for more than one dialog: the number passed in is the only thing that differs between
// the results, so a change here reaches all of them. The root has no title in the view, and the
// context drop-down has no entries. The tree and the drop-down share the edges 10 and 330.
ViewResource chooseFromPublications(int32_t number) {
    WidgetSpec root = widget(WidgetKind::kPanel, WidgetID(), {0, 0, 430, 330});
    root.cls = kinVORNUICVDialogBoss;
    WidgetSpec tree = widget(WidgetKind::kTreeView, kinVORNCVTreeWidgetID, {10, 10, 330, 280});
    tree.cls = kinVORNPublicationTreeWidgetBoss;
    root.children = {tree, widget(WidgetKind::kDropDown, kinVORNCVContextWidgetID, {10, 290, 330, 312})};
    addButtons(root, 340);
    return {number, root};
}

}  // namespace inVORNUIDialogViews
