// Class tables of the stand-in's buttons, behaviours and behaviour commands.
#include "ButtonResources.h"

#include "ButtonIDs.h"
#include "HostIDs.h"

// Tells the host which implementation answers each interface of the button, behaviour and command
// classes; the table is built on the first call and shared by later ones.
const PlugInResources& ButtonResources() {
    static const PlugInResources resources{
        {
            {kAppearanceItemBoss, {{IID_IBEHAVIORLIST, kBehaviorListImpl}}, kGroupItemBoss},
            {kBehaviorBoss, {{IID_IBEHAVIORDATA, kBehaviorDataImpl}}},
            {kSetBehaviorURLCmdBoss,
             {{IID_ICOMMAND, kSetBehaviorURLCmdImpl}, {IID_IBEHAVIORDATA, kBehaviorCmdDataImpl}}},
        },
        {},
        {},
        {},
    };
    return resources;
}
