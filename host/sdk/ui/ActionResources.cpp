// The classes and actions of the host's actions, menus, shortcuts, events and idle tasks.
#include "ActionResources.h"

#include "HostIDs.h"
#include "UIIDs.h"

// Describes to the host which classes, interfaces and actions this part supplies. It defines two
// classes, adds interfaces to the application, workspace, utilities, session and widget bosses,
// and lists two actions performed by the same component. The structure-view toggle has no menu
// path and so appears in no menu. The empty groups hold their places, because the initializer is
// matched by position.
const PlugInResources& ActionResources() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const PlugInResources resources{
        {{kHostActionComponentBoss, {{IID_IACTIONCOMPONENT, kHostActionComponentImpl}}},
         {kSetUIPrefsCmdBoss, {{IID_ICOMMAND, kSetUIPrefsCmdImpl}}}},
        {{kAppBoss,
          {{IID_IACTIONMANAGER, kActionManagerImpl},
           {IID_IMENUMANAGER, kMenuManagerImpl},
           {IID_ISHORTCUTMANAGER, kShortcutManagerImpl},
           {IID_ISTRUCTUREVIEWSTATE, kStructureViewStateImpl}}},
         {kWorkspaceBoss, {{IID_ISHORTCUTTABLE, kShortcutTableImpl}}},
         {kUtilsBoss, {{IID_ISHORTCUTUTILS, kShortcutUtilsImpl}, {IID_ISTRUCTUREVIEWUTILS, kStructureViewUtilsImpl}}},
         {kSessionBoss, {{IID_IIDLETASKMGR, kIdleTaskMgrImpl}}},
         {kWidgetBoss, {{IID_IEVENTHANDLER, kEventHandlerImpl}}}},
        {},
        {},
        {},
        {},
        {{.id = kToggleStructureViewActionID, .component = kHostActionComponentBoss, .nameKey = "Structure view"},
         {.id = kHostShortcutActionID, .component = kHostActionComponentBoss, .nameKey = "Host action",
          .menuPath = "Main:Window", .position = 100}},
    };
    return resources;
}
