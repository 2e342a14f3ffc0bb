// Class tables of the stand-in's buttons, multi-state objects, behaviours and behaviour commands.
#include "ButtonResources.h"

#include "ButtonIDs.h"
#include "HostIDs.h"

// Hands out the class tables for buttons, multi-state objects, behaviours and their commands. A
// multi-state object builds on the appearance item, so it has the behaviour list too. The
// behaviour and its commands answer to the same data interface, though the two behaviour commands
// share an implementation of their own.
const PlugInResources& ButtonResources() {
    // Built on the first call; later calls return the same object.
    static const PlugInResources resources{
        {
            {kAppearanceItemBoss, {{IID_IBEHAVIORLIST, kBehaviorListImpl}}, kGroupItemBoss},
            {kMultiStateObjectBoss, {{IID_IAPPEARANCELIST, kAppearanceListImpl}}, kAppearanceItemBoss},
            {kAppearanceStateBoss, {}, kGroupItemBoss},
            {kBehaviorBoss, {{IID_IBEHAVIORDATA, kBehaviorDataImpl}}},
            {kSetBehaviorURLCmdBoss,
             {{IID_ICOMMAND, kSetBehaviorURLCmdImpl}, {IID_IBEHAVIORDATA, kBehaviorCmdDataImpl}}},
            {kBehaviorCmdBoss, {{IID_ICOMMAND, kBehaviorCmdImpl}, {IID_IBEHAVIORDATA, kBehaviorCmdDataImpl}}},
            {kAdoptBehaviorCmdBoss,
             {{IID_ICOMMAND, kAdoptBehaviorCmdImpl},
              {IID_IBEHAVIOREVENTDATA, kBehaviorEventDataImpl},
              {IID_IUIDDATA, kUIDDataImpl}}},
        },
        {{kUtilsBoss, {{IID_IAPPEARANCEITEMFACADE, kAppearanceItemFacadeImpl}}}},
        {},
        {},
    };
    return resources;
}
