// The resources of the template panel, its frame palette, the text tag options and transformation dialogs.
#include "inVORNUIResourcePart.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNUITemplatesID.h"
#include "inVORNUITemplateFramePaletteViews.h"
#include "inVORNUITemplatePanelViews.h"
#include "inVORNUITextTagOptionsDialogViews.h"
#include "inVORNUITransSelectDialogViews.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

// Gathers what the template panel, the frame palette, the text tag options dialog and the
// transformation dialog declare to the host into one PlugInResources value. Classes tie interface
// ids to implementations, strings give the texts for the keys used by views and actions, and the
// views come from the builder functions of their own namespaces. The pieces meet only through
// shared ids and keys: a view names its class, a class its implementations, and an action its
// component class, its name key and its menu path. An id or key changed in one place therefore has
// to be changed in the others too.
PlugInResources templatesResources() {
    // The groups are told apart by position alone, so the empty braces hold the places of groups
    // with nothing to declare; removing one would move the later groups into the wrong member. A
    // class entry lists its interface and implementation pairs and then the class it builds on,
    // which the action component leaves out. Some strings serve two places, such as "Product
    // template", listed under the frame palette but also the name of a menu action, so look for
    // other uses of a key before changing its text. The seven actions share one component and one
    // menu path, and their positions run from 1 to 7.
    return {
        // Classes.
        {
            // The text tag options dialog.
            {kinVORNUITextTagOptionsDialogBoss,
             {{IID_IDIALOGCONTROLLER, kinVORNUITextTagOptionsDialogControllerImpl},
              {IID_IOBSERVER, kinVORNUITextTagOptionsDialogObserverImpl}},
             kDialogPanelBoss},
            // The template frame palette.
            {kinVORNUITemplateFramePaletteBoss, {{IID_IOBSERVER, kinVORNUITemplateFramePaletteObserverImpl}},
             kPalettePanelBoss},
            // The template panel and its menu's action component.
            {kinVORNTemplatePanelBoss,
             {{IID_ICONTROLVIEW, kinVORNTemplatePanelControlViewImpl},
              {IID_IOBSERVER, kinVORNUITemplatePanelObserverImpl},
              {IID_IPANELMENUDATA, kPanelMenuDataImpl}},
             kPalettePanelBoss},
            {kinVORNUITemplatePanelActionComponentBoss,
             {{IID_IACTIONCOMPONENT, kinVORNUITemplatePanelActionComponentImpl}}},
            // The transformation select dialog: its controller and its tree.
            {kinVORNUITransSelectDialogBoss, {{IID_IDIALOGCONTROLLER, kinVORNUITransSelectDialogControllerImpl}},
             kDialogPanelBoss},
            {kinVORNUITransSelectTreeWidgetBoss,
             {{IID_ITREEVIEWHIERARCHYADAPTER, kinVORNUITransSelectTreeViewHierarchyAdaptorImpl},
              {IID_ITREEVIEWWIDGETMGR, kinVORNUITransSelectTreeViewWidgetMgrImpl}},
             kTreeViewWidgetBoss},
        },
        // Interfaces added to the host's classes.
        {},
        // Strings.
        {
            // The text tag options dialog.
            {"0xa7b00kinVORNTTODialogTitleKey", "Text Tag Options"},
            {"0xa7b00kinVORNTPInsertRepeatKey", "Insert Repeat Tag"},
            {"0xa7b00kinVORNTPInsertCondKey", "Insert Condition Tag"},
            {"0xa7b00kinVORNTTORequireAllKey", "Only when every reference inside has content"},
            {"0xa7b00kinVORNTTOFirstLineStyleKey", "First line style"},
            {"0xa7b00kinVORNTTOOddLineStyleKey", "Odd line style"},
            {"0xa7b00kinVORNTTOEvenLineStyleKey", "Even line style"},
            {"0xa7b00kinVORNTTOLastOddLineStyleKey", "Last odd line style"},
            {"0xa7b00kinVORNTTOLastEvenLineStyleKey", "Last even line style"},
            {"0xa7b00kinVORNTTONodeFilterKey", "Node filter"},
            {"0xa7b00kinVORNTTOCreateTagFailedKey",
             "The tag could not be laid over the selected text; the document is unchanged"},
            // The template frame palette.
            {"0xa7b00kinVORNTPFramePaletteKey", "VORN Template Frame"},
            {"0xa7b00kinVORNTPEditFrameSettingsKey", "Edit Template Frame"},
            {"0xa7b00kinVORNTPProductTemplateKey", "Product template"},
            {"0xa7b00kinVORNTPPageTemplateKey", "Page template"},
            {"0xa7b00kinVORNTPPublicationTemplateKey", "Publication template"},
            {"0xa7b00kinVORNTPPriceTemplateKey", "Price template"},
            {"0xa7b00kinVORNTPFrameTypeLabelKey", "Frame type"},
            {"0xa7b00kinVORNTPPriceLocationKey", "Price location"},
            {"0xa7b00kinVORNTPShowDetailKey", "Show detail button"},
            {"0xa7b00kinVORNTPHideDetailKey", "Hide detail button"},
            {"0xa7b00kinVORNTPDetailViewKey", "Detail view"},
            {"0xa7b00kinVORNTPURLButtonKey", "Link button"},
            {"0xa7b00kinVORNTPFurnitureKey", "Furniture"},
            {"0xa7b00kinVORNTPGalleyTextFrameKey", "Galley text frame"},
            {"0xa7b00kinVORNTPKeyLetterKey", "Key letter"},
            {"0xa7b00kinVORNTPImageLocationKey", "Image location"},
            {"0xa7b00kinVORNTPModuleLocationKey", "Module location"},
            {"0xa7b00kinVORNTPTextLocationKey", "Text location"},
            {"0xa7b00kinVORNTPObjectLocationKey", "Object location"},
            {"0xa7b00kinVORNTPProductCNBeforeSplitKey", "Continuation note before a split"},
            {"0xa7b00kinVORNTPProductCNAfterSplitKey", "Continuation note after a split"},
            {"0xa7b00kinVORNTPFrameIDLabelKey", "Frame ID"},
            {"0xa7b00kinVORNTPFrameIDInUseKey", "Another frame of the page has this frame ID"},
            {"0xa7b00kinVORNTPSplitObjectsLabelKey", "Split between objects"},
            {"0xa7b00kinVORNTPContextLabelKey", "Context"},
            {"0xa7b00kinVORNTPAssetReferenceLabelKey", "Asset"},
            {"0xa7b00kinVORNTPMaxScaleKey", "Largest scale"},
            {"0xa7b00kinVORNTPScaleWarningKey", "A scale below 25 per cent makes the asset hard to see"},
            {"0xa7b00kinVORNTPDataSourceLabelKey", "Data source"},
            {"0xa7b00kinVORNTPMountObject", "The object itself"},
            {"0xa7b00kinVORNTPMountChildrenKey", "The object's children"},
            {"0xa7b00kinVORNTPDataFilterLabelKey", "Data filter"},
            {"0xa7b00kinVORNTPMultiAssetAcrossKey", "Tile assets across"},
            {"0xa7b00kinVORNTPGapLabelKey", "Gap"},
            {"0xa7b00kinVORNTPGroupAlignLabelKey", "Group alignment"},
            {"0xa7b00kinVORNTPGroupBesideKey", "Beside the neighbour"},
            {"0xa7b00kinVORNTPGroupRightEdgesKey", "Right edges aligned"},
            {"0xa7b00kinVORNTPDeleteNoContentAndSourceRemovedKey", "The group's frames lost their delete-when-empty settings and data sources"},
            {"0xa7b00kinVORNTPDeleteNoContentRemovedKey", "The group's frames lost their delete-when-empty settings"},
            {"0xa7b00kinVORNTPSourceRemovedKey", "The group's frames lost their data sources"},
            // The template panel.
            {"0xa7b00kinVORNTPPanelKey", "VORN Template"},
            {"0xa7b00kinVORNTPNoReferenceKey", "No reference"},
            {"0xa7b00kinVORNTPAssetReferenceKey", "Asset reference"},
            {"0xa7b00kinVORNTPProductReferenceKey", "Product reference"},
            {"0xa7b00kinVORNTPClassificationReferenceKey", "Classification reference"},
            {"0xa7b00kinVORNTPEntityReferenceKey", "Entity reference"},
            {"0xa7b00kinVORNTPTemplateSectionReferenceKey", "Template section"},
            {"0xa7b00kinVORNTPPriceNumberKey", "Price number"},
            {"0xa7b00kinVORNTPTransformationKey", "Transformation"},
            {"0xa7b00kinVORNTPSearchKey", "Search..."},
            {"0xa7b00kChangeTemplateTypeKey", "Change the document's template type?"},
            // The transformation select dialog.
            {"0xa7b00kinVORNTransSelectDialogTitleKey", "Choose a Transformation"},
            {"0xa7b00kinVORNTransSelectSpecificKey", "Transformations of the attribute"},
            {"0xa7b00kinVORNTransSelectGenericKey", "All transformations"},
            {"0xa7b00kinVORNTPShowAdornmentsKey", "Show Adornments"},
        },
        {},
        // Views.
        {
            // The text tag options dialog.
            inVORNUITextTagOptionsDialogViews::dialog(),
            // The template frame palette.
            inVORNUITemplateFramePaletteViews::panel(),
            // The template panel.
            inVORNUITemplatePanelViews::panel(),
            // The transformation select dialog and its tree's row.
            inVORNUITransSelectDialogViews::dialog(),
            inVORNUITransSelectDialogViews::row(),
        },
        {},
        // Actions.
        {
            // The template panel's menu.
            {.id = kinVORNTPInsertConditionActionID, .component = kinVORNUITemplatePanelActionComponentBoss,
             .nameKey = "0xa7b00kinVORNTPInsertCondKey", .menuPath = kinVORNTemplatePanelMenuPath, .position = 1,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNTPInsertRepeatActionID, .component = kinVORNUITemplatePanelActionComponentBoss,
             .nameKey = "0xa7b00kinVORNTPInsertRepeatKey", .menuPath = kinVORNTemplatePanelMenuPath, .position = 2,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNTPShowAdornmentsActionID, .component = kinVORNUITemplatePanelActionComponentBoss,
             .nameKey = "0xa7b00kinVORNTPShowAdornmentsKey", .menuPath = kinVORNTemplatePanelMenuPath, .position = 3,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNTPPublicationTemplateActionID, .component = kinVORNUITemplatePanelActionComponentBoss,
             .nameKey = "0xa7b00kinVORNTPPublicationTemplateKey", .menuPath = kinVORNTemplatePanelMenuPath,
             .position = 4, .enabling = ActionEnabling::kCustom},
            {.id = kinVORNTPPageTemplateActionID, .component = kinVORNUITemplatePanelActionComponentBoss,
             .nameKey = "0xa7b00kinVORNTPPageTemplateKey", .menuPath = kinVORNTemplatePanelMenuPath, .position = 5,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNTPProductTemplateActionID, .component = kinVORNUITemplatePanelActionComponentBoss,
             .nameKey = "0xa7b00kinVORNTPProductTemplateKey", .menuPath = kinVORNTemplatePanelMenuPath, .position = 6,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNTPPriceTemplateActionID, .component = kinVORNUITemplatePanelActionComponentBoss,
             .nameKey = "0xa7b00kinVORNTPPriceTemplateKey", .menuPath = kinVORNTemplatePanelMenuPath, .position = 7,
             .enabling = ActionEnabling::kCustom},
        },
        {},
        {},
    };
}

// The constructor receives the function itself, not a finished set of resources. The object has
// internal linkage and nothing else here refers to it, so its construction during static
// initialisation is its whole use; it must stay at namespace scope even though it looks
// unreferenced. As the order of static initialisation across source files is not fixed,
// templatesResources() should not come to depend on objects elsewhere that need a constructor to
// run first.
const inVORNUIResourcePart templatesPart("templates", templatesResources);

}  // namespace
