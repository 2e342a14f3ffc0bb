// Class tables of the stand-in's page-item state, utilities and commands.
#include "PageItemResources.h"

#include "HostIDs.h"
#include "PageItemIDs.h"
#include "TextIDs.h"

// Builds the table that ties the page-item commands to their implementations and data holders, and
// lists the state and utility interfaces of the page-item, text-column, workspace and utilities
// bosses. The IDs here have to match those given to the CREATE macros beside the implementations.
const PlugInResources& PageItemResources() {
    auto cmd = [](ClassID cls, ImplementationID impl, std::vector<InterfaceEntry> data = {}) {
        // The command interface goes in front of its data. The delete command, given no data, ends
        // up with one entry; the copy command gets two, ICommand first and the copy data second.
        data.insert(data.begin(), {IID_ICOMMAND, impl});
        return ClassDefinition{cls, std::move(data)};
    };
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers that hold on to it.
    static const PlugInResources resources{
        {
            cmd(kDeleteCmdBoss, kDeleteCmdImpl),
            cmd(kCopyCmdBoss, kCopyCmdImpl, {{IID_ICOPYCMDDATA, kCopyCmdDataImpl}}),
            cmd(kSetBoundingBoxCmdBoss, kSetBoundingBoxCmdImpl, {{IID_IBOUNDSCMDDATA, kBoundsCmdDataImpl}}),
            cmd(kMoveRelativeCmdBoss, kMoveRelativeCmdImpl, {{IID_IMOVERELATIVECMDDATA, kMoveRelativeCmdDataImpl}}),
            cmd(kMoveToSpreadCmdBoss, kMoveToSpreadCmdImpl, {{IID_IUIDDATA, kUIDDataImpl}}),
            cmd(kSendBackwardCmdBoss, kSendBackwardCmdImpl),
            cmd(kBringToFrontCmdBoss, kBringToFrontCmdImpl),
            cmd(kFillCmdBoss, kFillCmdImpl, {{IID_ISTRINGDATA, kStringDataImpl}}),
            cmd(kFillTintCmdBoss, kFillTintCmdImpl, {{IID_IREALNUMBERDATA, kRealNumberDataImpl}}),
            cmd(kIgnoreTextWrapCmdBoss, kIgnoreTextWrapCmdImpl, {{IID_IBOOLDATA, kBoolDataImpl}}),
        },
        {
            {kPageItemBoss,
             {{IID_ILOCKPOSITION, kLockPositionImpl}, {IID_IGRAPHICATTRIBUTES, kGraphicAttributesImpl}}},
            {kMultiColumnItemBoss, {{IID_ITEXTWRAPDATA, kTextWrapDataImpl}}},
            {kDocWorkspaceBoss, {{IID_ISWATCHLIST, kSwatchListImpl}}},
            {kUtilsBoss, {{IID_IPAGETYPEUTILS, kPageItemUtilsImpl}, {IID_ITEXTWRAPUTILS, kTextWrapUtilsImpl},
                          {IID_IARRANGEUTILS, kArrangeUtilsImpl}, {IID_ISWATCHUTILS, kSwatchUtilsImpl}}},
        },
        {},
        {},
    };
    return resources;
}
