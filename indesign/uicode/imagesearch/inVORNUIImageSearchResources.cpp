// The resources of the image search panel.
#include "inVORNUIResourcePart.h"

#include "ActionIDs.h"
#include "DocumentIDs.h"
#include "DragDropIDs.h"
#include "HostIDs.h"
#include "IinVORNUIServices.h"
#include "inVORNImageSearchViews.h"
#include "inVORNUIID.h"
#include "inVORNUIImageSearchID.h"
#include "SelectionIDs.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"

namespace {

PlugInResources imagesearchResources() {
    return {
        // Classes.
        {
            // The image search panel: the thumbnail grid (with the image-grid drag source), the
            // panel, its attribute list and its menu's action component.
            {kinVORNImageSearchGridWidgetBoss,
             {{IID_ICONTROLVIEW, kinVORNImageSearchWidgetControlViewImpl},
              {IID_IINVORNIMAGESEARCHWIDGETDATA, kinVORNImageSearchWidgetDataImpl},
              {IID_IEVENTHANDLER, kinVORNImageSearchWidgetEHImpl},
              {IID_IINVORNUIDELEGATEDEH, kEventHandlerImpl},
              {IID_IDRAGDROPSOURCE, kinVORNImageSearchWidgetDragDropSourceImpl}},
             kWidgetBoss},
            {kinVORNImageSearchPanelBoss,
             {{IID_ICONTROLVIEW, kinVORNImageSearchPanelControlViewImpl},
              {IID_IOBSERVER, kinVORNImagePaletteObserverImpl},
              {IID_IPANELMENUDATA, kPanelMenuDataImpl}},
             kPalettePanelBoss},
            {kinVORNImageSearchAttributeListWidgetBoss,
             {{IID_ITREEVIEWHIERARCHYADAPTER, kinVORNUIIATreeViewHierarchyAdaptorImpl},
              {IID_ITREEVIEWWIDGETMGR, kinVORNUIIATreeViewWidgetMgrImpl},
              {IID_ISTRINGLISTCONTROLDATA, kStringListControlDataImpl}},
             kTreeViewWidgetBoss},
            {kinVORNImageSearchActionComponentBoss, {{IID_IACTIONCOMPONENT, kinVORNImageSearchActionComponentImpl}}},
        },
        // Interfaces added to the host's classes.
        {},
        // Strings.
        {
            {"0xa7b00kinVORNUIShortcutAction5Key", "VORN Images"},
            // The image search panel.
            {"0xa7b00kinVORNISFoundKey", "Found "},
            {"0xa7b00kinVORNISImagesKey", " images"},
            {"0xa7b00kinVORNISSearchKey", "Search"},
            {"0xa7b00kinVORNISTopKey", "Top"},
            {"0xa7b00kinVORNISUpKey", "Up"},
            {"0xa7b00kinVORNISCaseSensitiveKey", "Case-sensitive search"},
            {"0xa7b00kinVORNISFreeTextKey", "Search the values too"},
            {"0xa7b00kinVORNISShowAttributesKey", "Show attributes"},
            {"0xa7b00kinVORNISSaveTemplateKey", "Save template as document"},
        },
        {},
        // Views.
        {
            // The image search panel.
            inVORNImageSearchViews::panel(),
            inVORNImageSearchViews::attributeRow(),
        },
        {},
        // Actions.
        {
            // The image search panel's menu.
            {.id = kinVORNImageSearchCaseSensitiveActionID, .component = kinVORNImageSearchActionComponentBoss,
             .nameKey = "0xa7b00kinVORNISCaseSensitiveKey", .menuPath = "inVORNImageSearchMenu", .position = 1,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNImageSearchFreeTextActionID, .component = kinVORNImageSearchActionComponentBoss,
             .nameKey = "0xa7b00kinVORNISFreeTextKey", .menuPath = "inVORNImageSearchMenu", .position = 2,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNImageSearchShowAttributesActionID, .component = kinVORNImageSearchActionComponentBoss,
             .nameKey = "0xa7b00kinVORNISShowAttributesKey", .menuPath = "inVORNImageSearchMenu", .position = 3,
             .enabling = ActionEnabling::kCustom},
            {.id = kinVORNImageSearchSaveTemplateActionID, .component = kinVORNImageSearchActionComponentBoss,
             .nameKey = "0xa7b00kinVORNISSaveTemplateKey", .menuPath = "inVORNImageSearchMenu", .position = 4,
             .enabling = ActionEnabling::kCustom},
        },
        {},
        {},
    };
}

const inVORNUIResourcePart imagesearchPart("imagesearch", imagesearchResources);

}  // namespace
