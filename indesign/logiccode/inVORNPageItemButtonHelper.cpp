// The button helper on the host.

#include "inVORNPageItemButtonHelper.h"

#include "CmdUtils.h"
#include "IBehaviorData.h"
#include "IBehaviorList.h"
#include "IHierarchy.h"
#include "InterfacePtr.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "dtpPageItemMultiState.h"
#include "dtpPlaceData.h"
#include "dtpVORNPlaceDataHolder.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"

namespace {

// Reads and writes the URL of a button's behaviours and marks a button as placed from a place
// record. Both URL directions start from the same flat list of behaviour UIDs, gathered here depth
// first: an item's own behaviours, then those of its children in hierarchy order. The reader
// answers from that order, while the writer filters the list and changes what remains with one
// command. An item without a behaviour list adds nothing, but its children are still visited.
void collectBehaviors(const UIDRef& item, std::vector<UID>& behaviors) {
    if (InterfacePtr<IBehaviorList> list(item, IID_IBEHAVIORLIST); list)
        behaviors.insert(behaviors.end(), list->GetBehaviors().begin(), list->GetBehaviors().end());
    InterfacePtr<IHierarchy> hierarchy(item, IID_IHIERARCHY);
    for (int32_t i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i)
        collectBehaviors(UIDRef(item.GetDataBase(), hierarchy->GetChildUID(i)), behaviors);
}

}  // namespace

void inVORNPageItemButtonHelper::setPageItemIDData(const dtpPageItemIDData& id) {
    fButton = inVORNLogicUtils::getUIDRef(id);
}

std::vector<UID> inVORNPageItemButtonHelper::getBehaviorUIDs(const UIDRef& button) {
    std::vector<UID> behaviors;
    InterfacePtr<IHierarchy> hierarchy(button, IID_IHIERARCHY);
    // Checked only for the button itself; a child without a hierarchy simply ends the descent in
    // collectBehaviors.
    if (!DTP_ASSERT(hierarchy))
        return behaviors;
    collectBehaviors(button, behaviors);
    return behaviors;
}

// The first behaviour that has behaviour data decides, even when its URL is empty; later ones are
// not asked. An empty result can therefore also mean that no behaviour carries data.
std::u16string inVORNPageItemButtonHelper::getButtonURLText() {
    for (UID behavior : getBehaviorUIDs(fButton))
        if (InterfacePtr<IBehaviorData> data(fButton.GetDataBase(), behavior, IID_IBEHAVIORDATA); data)
            return data->GetURL();
    return std::u16string();
}

// Returns true only when a command ran and succeeded; false covers both a failure and nothing to
// change. With the URLs a, b, b and the new URL b, just the first behaviour goes into the command.
bool inVORNPageItemButtonHelper::setButtonURLText(const std::u16string& url) {
    UIDList differing(fButton.GetDataBase());
    for (UID behavior : getBehaviorUIDs(fButton))
        if (InterfacePtr<IBehaviorData> data(fButton.GetDataBase(), behavior, IID_IBEHAVIORDATA);
            data && data->GetURL() != url)
            differing.Append(behavior);
    if (differing.IsEmpty())
        return false;
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kSetBehaviorURLCmdBoss));
    if (!DTP_ASSERT(cmd))
        return false;
    InterfacePtr<IBehaviorData> cmdBehaviorData(cmd, IID_IBEHAVIORDATA);
    if (!DTP_ASSERT(cmdBehaviorData))
        return false;
    cmdBehaviorData->SetURL(url);
    cmd->SetItemList(differing);
    return inVORNLogicUtils::processCommand(cmd.get());
}

void inVORNPageItemButtonHelper::setShowState(bool, dtpPageItem& multiState) {
    auto* mso = dynamic_cast<dtpPageItemMultiState*>(&multiState);
    if (!DTP_ASSERT(mso != 0) || !DTP_ASSERT(mso->getMultiStateHelper() != 0))
        return;
    // This host has no multi-state helper of its own yet, so no state can be targeted.
    dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "msoHelper != 0");
}

void inVORNPageItemButtonHelper::applyToTemplate(const dtpVORNPlaceDataHolder& placeRecord) {
    std::unique_ptr<dtpPageItem> button = inVORNLogicUtils::createPageItem(fButton);
    if (!button)
        return;
    inVORNDocumentHelper document(inVORNLogicUtils::getDocumentUIDRef(fButton));
    dtpPlaceData request;
    request.setPosition(placeRecord.x, placeRecord.y);
    placeRecord.toPlaceData(request, {});
    // The raw pointer is valid for this call because the local unique_ptr keeps the button until
    // the method returns.
    document.markPlacedItems(request, {button.get()}, {});
}

dtpPageItemIDData inVORNPageItemButtonHelper::create(dtpPageItem& area) {
    if (!DTP_ASSERT(area.getPageItemHelper()))
        return dtpPageItemIDData();
    // This host has no appearance-item utilities yet, so no button can be made.
    dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "appearanceItemFacade");
    return dtpPageItemIDData();
}
