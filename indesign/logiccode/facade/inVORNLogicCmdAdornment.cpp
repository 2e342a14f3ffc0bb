// The session façade's switch of the placed-item adornment on a list of page items.
#include "inVORNLogicCmd.h"

#include "CmdUtils.h"
#include "DocumentIDs.h"
#include "IAdornmentShape.h"
#include "ICommand.h"
#include "InterfacePtr.h"
#include "dtpLog.h"
#include "inVORNLogicAdornment.h"
#include "inVORNLogicID.h"
#include "inVORNLogicUtils.h"

#include <algorithm>

void inVORNLogicCmd::adornPageItems(UIDList items, bool add) {
    UIDList changed(items.GetDataBase());
    for (int32_t i = 0; i < items.Length(); ++i) {
        const UIDRef item = items.GetRef(i);
        if (!inVORNLogicAdornment::adornmentApplies(item, false)) continue;
        InterfacePtr<IPageItemAdornmentList> pageItemAdornmentList(item, IID_IPAGEITEMADORNMENTLIST);
        // Gives up on the whole list, not just this item. Nothing has been changed yet, as the
        // command runs only after the loop.
        if (!DTP_ASSERT(pageItemAdornmentList)) return;
        const std::vector<ClassID> adornments = pageItemAdornmentList->GetAdornments();
        const bool adorned =
            std::find(adornments.begin(), adornments.end(), kinVORNLogicAdornmentBoss) != adornments.end();
        // Keeps only items whose state differs from the wanted one: with add true, an adorned item
        // compares true with true and is skipped.
        if (adorned != add) changed.Append(item.GetUID());
    }
    // Nothing to switch, so no command is processed.
    if (changed.IsEmpty()) return;
    InterfacePtr<ICommand> cmd(
        CmdUtils::CreateCommand(add ? kAddPageItemAdornmentCmdBoss : kRemovePageItemAdornmentCmdBoss));
    if (!DTP_ASSERT(cmd)) return;
    cmd->SetItemList(changed);
    InterfacePtr<IClassIDData> classIDData(cmd, IID_ICLASSIDDATA);
    if (!DTP_ASSERT(classIDData)) return;
    // Tells the command which adornment to add or remove, so it must be set before processing.
    classIDData->Set(kinVORNLogicAdornmentBoss);
    inVORNLogicUtils::processCommand(cmd.get());
}
