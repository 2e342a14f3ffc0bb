// The button helper on the host.

#include "inVORNPageItemButtonHelper.h"

#include "CmdUtils.h"
#include "HostSession.h"
#include "IAppearanceItemFacade.h"
#include "IBehaviorData.h"
#include "IBehaviorEventData.h"
#include "IBehaviorList.h"
#include "ICommandCollection.h"
#include "IHierarchy.h"
#include "IUIDData.h"
#include "InterfacePtr.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "dtpPageItemMultiState.h"
#include "dtpPlaceData.h"
#include "dtpVORNPlaceDataHolder.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemHelper.h"
#include "inVORNPageItemIdentity.h"
#include "inVORNPageItemMultiStateHelper.h"

namespace {

// Adds the item's own behaviours first, then those of its children by index, each with its whole
// subtree. An item without a behaviour list is still searched further down.
void collectBehaviors(const UIDRef& item, std::vector<UID>& behaviors) {
    if (InterfacePtr<IBehaviorList> list(item, IID_IBEHAVIORLIST); list)
        behaviors.insert(behaviors.end(), list->GetBehaviors().begin(), list->GetBehaviors().end());
    InterfacePtr<IHierarchy> hierarchy(item, IID_IHIERARCHY);
    for (int32_t i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i)
        collectBehaviors(UIDRef(item.GetDataBase(), hierarchy->GetChildUID(i)), behaviors);
}

// The behaviour's data when it opens a URL; a behaviour that shows a state has none to give.
InterfacePtr<IBehaviorData> urlData(IDataBase* db, UID behavior) {
    // Having no targets is what marks a URL behaviour here. setShowState gives its behaviours a
    // target, which keeps them out of both URL methods.
    InterfacePtr<IBehaviorData> data(db, behavior, IID_IBEHAVIORDATA);
    return data && data->GetTargets().empty() ? std::move(data) : InterfacePtr<IBehaviorData>();
}

}  // namespace

void inVORNPageItemButtonHelper::setPageItemIDData(const dtpPageItemIDData& id) {
    fButton = inVORNLogicUtils::getUIDRef(id);
}

std::vector<UID> inVORNPageItemButtonHelper::getBehaviorUIDs(const UIDRef& button) {
    std::vector<UID> behaviors;
    InterfacePtr<IHierarchy> hierarchy(button, IID_IHIERARCHY);
    // A reference without a hierarchy, such as one to no item, ends here with an empty list.
    if (!DTP_ASSERT(hierarchy))
        return behaviors;
    collectBehaviors(button, behaviors);
    return behaviors;
}

// Stops at the first behaviour without targets, in the order getBehaviorUIDs gives: the button
// before its descendants.
std::u16string inVORNPageItemButtonHelper::getButtonURLText() {
    for (UID behavior : getBehaviorUIDs(fButton))
        if (InterfacePtr<IBehaviorData> data = urlData(fButton.GetDataBase(), behavior); data)
            return data->GetURL();
    return std::u16string();
}

// Gathers the behaviours whose URL differs and changes them together. Behaviours that already have
// the text are left out, so repeating a call with the same URL runs no command. False can also
// mean that the command could not be made or failed.
bool inVORNPageItemButtonHelper::setButtonURLText(const std::u16string& url) {
    UIDList differing(fButton.GetDataBase());
    for (UID behavior : getBehaviorUIDs(fButton))
        if (InterfacePtr<IBehaviorData> data = urlData(fButton.GetDataBase(), behavior); data && data->GetURL() != url)
            differing.Append(behavior);
    if (differing.IsEmpty())
        return false;
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kSetBehaviorURLCmdBoss));
    if (!DTP_ASSERT(cmd)) return false;
    InterfacePtr<IBehaviorData> cmdBehaviorData(cmd, IID_IBEHAVIORDATA);
    if (!DTP_ASSERT(cmdBehaviorData)) return false;
    // The command carries the new URL in its own behaviour data, while the item list names the
    // behaviours that receive it.
    cmdBehaviorData->SetURL(url);
    cmd->SetItemList(differing);
    return inVORNLogicUtils::processCommand(cmd.get());
}

// Looks up the state that belongs to this button's place record, then runs two commands as one
// collection: one for the behaviour that shows the state, one that ties a behaviour to the
// button's release event. Both are filled in before either is added, so an early return leaves the
// document unchanged.
void inVORNPageItemButtonHelper::setShowState(bool show, dtpPageItem& multiState) {
    // The cast goes through a pointer so that an item of another kind gives null and not an
    // exception.
    auto* mso = dynamic_cast<dtpPageItemMultiState*>(&multiState);
    if (!DTP_ASSERT(mso != 0) || !DTP_ASSERT(mso->getMultiStateHelper() != 0)) return;
    auto* msoHelper = dynamic_cast<inVORNPageItemMultiStateHelper*>(mso->getMultiStateHelper());
    if (!DTP_ASSERT(msoHelper != 0)) return;
    // The button's place record tells the multi-state helper which object to look for among its
    // states.
    const int32_t state = msoHelper->getState(show, inVORNPageItemHelper(fButton).getPlaceDataHolder());
    if (state == -1) {
        // A behaviour without a state would show nothing: the button is left as it is.
        DTP_LOG(dtpLog::kError, "The multi-state object has no state to %s\n", show ? "show" : "hide to");
        return;
    }
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kCommandCollectionCmdBoss));
    if (!DTP_ASSERT(cmd)) return;
    InterfacePtr<ICommandCollection> cmdCollection(cmd, IID_ICOMMANDCOLLECTION);
    if (!DTP_ASSERT(cmdCollection)) return;
    InterfacePtr<ICommand> behaviorCmd(CmdUtils::CreateCommand(kBehaviorCmdBoss));
    if (!DTP_ASSERT(behaviorCmd)) return;
    InterfacePtr<IBehaviorData> behaviorEditCmdData(behaviorCmd, IID_IBEHAVIORDATA);
    if (!DTP_ASSERT(behaviorEditCmdData)) return;
    // The target is the multi-state object itself, and the state is given as the number found
    // above.
    behaviorEditCmdData->SetTargets({msoHelper->getObject().GetUID()});
    behaviorEditCmdData->SetState(state);
    behaviorCmd->SetItemList(UIDList(fButton));
    InterfacePtr<ICommand> adoptCmd(CmdUtils::CreateCommand(kAdoptBehaviorCmdBoss));
    if (!DTP_ASSERT(adoptCmd)) return;
    InterfacePtr<IBehaviorEventData> cmdEventData(adoptCmd, IID_IBEHAVIOREVENTDATA);
    if (!DTP_ASSERT(cmdEventData)) return;
    cmdEventData->Set(kBehaviorEventMouseUp, kBehaviorBoss);
    InterfacePtr<IUIDData> cmdUIDData(adoptCmd, IID_IUIDDATA);
    if (!DTP_ASSERT(cmdUIDData)) return;
    cmdUIDData->Set(fButton);
    // The behaviour command goes in ahead of the command that adopts a behaviour for the event.
    cmdCollection->AddCommand(behaviorCmd.get());
    cmdCollection->AddCommand(adoptCmd.get());
    inVORNLogicUtils::processCommand(cmd.get());
}

// Marks the existing button as placed through the document helper, using a request rebuilt from
// the record. The position is set from the record's x and y, and toPlaceData fills in the rest.
// The button object is owned here and only lent to markPlacedItems, so it has to live until that
// call is over.
void inVORNPageItemButtonHelper::applyToTemplate(const dtpVORNPlaceDataHolder& placeRecord) {
    std::unique_ptr<dtpPageItem> button = inVORNLogicUtils::createPageItem(fButton);
    if (!button)
        return;
    inVORNDocumentHelper document(inVORNLogicUtils::getDocumentUIDRef(fButton));
    dtpPlaceData request;
    request.setPosition(placeRecord.x, placeRecord.y);
    placeRecord.toPlaceData(request, {});
    document.markPlacedItems(request, {button.get()}, {});
}

// Wraps the area's host item in a new appearance item and returns its id. An error is logged
// without returning; the number of created items decides the result, so none or two give an empty
// id and exactly one gives that item's.
dtpPageItemIDData inVORNPageItemButtonHelper::create(dtpPageItem& area) {
    if (!DTP_ASSERT(area.getPageItemHelper())) return dtpPageItemIDData();
    const UIDRef item = inVORNLogicUtils::getUIDRef(area.getPageItemHelper()->getPageItemIDData());
    Utils<IAppearanceItemFacade> appearanceItemFacade;
    if (!DTP_ASSERT(appearanceItemFacade)) return dtpPageItemIDData();
    UIDList created(item.GetDataBase());
    if (ErrorCode error = appearanceItemFacade->CreateAppearanceItem(kAppearanceItemBoss, UIDList(item), created);
        error != kSuccess)
        DTP_LOG(dtpLog::kError, "ErrorCode from CreateAppearanceItem: %d", error);
    return created.Length() == 1 ? makePageItemIDData(created.GetRef(0)) : dtpPageItemIDData();
}
