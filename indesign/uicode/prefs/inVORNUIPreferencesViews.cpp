// The view resource of the preferences dialog.
#include "inVORNUIPreferencesViews.h"

#include "UIIDs.h"
#include "inVORNUIDialogViews.h"
#include "inVORNUIPreferencesID.h"

#include <tuple>
#include <utility>
#include <vector>

using namespace inVORNUIDialogViews;

namespace inVORNUIPreferencesViews {

// Lays the dialog out with two running offsets, one per column, so adding or removing a row moves
// what comes after it. Frames are given as left, top, right, bottom inside the 800 by 350 panel.
// The ten rows of the left column end at 280, and the two time-out rows follow at 280 and 307, the
// last one reaching down to 329.
ViewResource preferences() {
    WidgetSpec root = widget(WidgetKind::kPanel, kinVORNPrefsBodyWidgetID, {0, 0, 800, 350},
                             "0xa7b00kinVORNPrefsDialogTitleKey");
    // Ties the root to the registered class, and so to the dialog's controller and observer.
    root.cls = kinVORNUIPreferencesDialogBoss;
    // A labelled field per row of the left column; a folder field leaves room for its button.
    double top = 10;
    // Adds a caption and its field, then moves down 27 units: 22 for the field and 5 of gap, so
    // the first row covers 10 to 32 and the second starts at 37. The field's frame is set here,
    // which is why callers pass an empty one. A text field ends at 300 whether or not a button
    // follows it; other kinds reach 330.
    auto row = [&](const char* labelKey, WidgetSpec field) {
        root.children.push_back(label(kInvalidWidgetID, top, labelKey));
        field.frame = {105, top, field.kind == WidgetKind::kTextEdit ? 300.0 : 330.0, top + 22};
        root.children.push_back(std::move(field));
        top += 27;
    };
    // The button is added first because row() advances top; added later, it would land one line
    // too low. The last three children are then button, caption, field, and swapping the first
    // with the third gives field, caption, button.
    auto folderRow = [&](const char* labelKey, WidgetID fieldID, WidgetID buttonID) {
        root.children.push_back(widget(WidgetKind::kButton, buttonID, {305, top, 330, top + 22}, "..."));
        row(labelKey, widget(WidgetKind::kTextEdit, fieldID, {}));
        // Drawn after its field, whose text may run under it.
        std::swap(root.children[root.children.size() - 3], root.children.back());
    };
    auto list = [](WidgetID id, std::vector<const char*> entries) {
        WidgetSpec spec = widget(WidgetKind::kDropDown, id, {});
        spec.entries = std::move(entries);
        // Starts at -1, which is no position in the entries, so the list does not claim a choice
        // before one is set.
        spec.value = -1;
        return spec;
    };
    folderRow("0xa7b00kinVORNPrefsDataFolderKey", kinVORNPrefsDataFolderWidgetID, kinVORNPrefsDataFolderButtonWidgetID);
    folderRow("0xa7b00kinVORNPrefsTemplateFolderKey", kinVORNPrefsTemplateFolderWidgetID,
              kinVORNPrefsTemplateFolderButtonWidgetID);
    folderRow("0xa7b00kinVORNPrefsAssetLocationKey", kinVORNPrefsAssetLocationWidgetID,
              kinVORNPrefsAssetLocationButtonWidgetID);
    row("0xa7b00kinVORNPrefsNoteLayerKey", widget(WidgetKind::kTextEdit, kinVORNPrefsNoteLayerWidgetID, {}));
    // Built without entries: the colours on offer are not part of the view resource.
    row("0xa7b00kinVORNPrefsNoteColourKey", list(kinVORNPrefsNoteColourWidgetID, {}));
    // The order of the entries fixes their positions: local is 0, server default 1, server rules
    // 2. Reordering them changes what a position means.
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
        WidgetSpec caption = label(labelID, top, key);
        WidgetSpec field = widget(WidgetKind::kNumberEdit, fieldID, {105, top, 330, top + 22});
        // Caption and field are hidden together, yet top still advances, so their space stays
        // reserved and nothing has to move when they appear.
        caption.visible = field.visible = false;
        root.children.push_back(caption);
        root.children.push_back(field);
        top += 27;
    }
    // The switches on the right.
    double switchTop = 10;
    // Only the first entry spells out std::pair; it fixes the element type that the other braces
    // are converted to.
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
        root.children.push_back(widget(WidgetKind::kCheckBox, id, {350, switchTop, 690, switchTop + 20}, key));
        switchTop += 25;
    }
    // Follows the last switch: twelve switches of 25 units from 10 leave switchTop at 310, so the
    // button covers 315 to 337. One more switch would push it to 362, past the panel's height of
    // 350.
    root.children.push_back(widget(WidgetKind::kButton, kinVORNPrefsExportButtonWidgetID,
                                   {350, switchTop + 5, 500, switchTop + 27}, "0xa7b00kinVORNPrefsExportKey"));
    // 710 lies to the right of the switches, which end at 690.
    addButtons(root, 710);
    return {kinVORNUIPreferencesDialogView, root};
}

}  // namespace inVORNUIPreferencesViews
