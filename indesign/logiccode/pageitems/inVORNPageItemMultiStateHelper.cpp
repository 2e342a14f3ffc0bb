// The multi-state helper on the host.
#include "inVORNPageItemMultiStateHelper.h"

#include "ErrorUtils.h"
#include "HostSession.h"
#include "HostText.h"
#include "IAppearanceItemFacade.h"
#include "IAppearanceList.h"
#include "IArrangeUtils.h"
#include "IHierarchy.h"
#include "IinVORNPageItemData.h"
#include "InterfacePtr.h"
#include "dtpLog.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPlaceDataHolder.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemHelper.h"

#include <functional>

namespace {

// Frame type of an item of a multi-state object's detail state.
constexpr int32_t kDetailViewFrameType = 15;

// What a state search makes of one item of the active state: whether the state is the one sought;
// none when the item cannot be read, which ends the search.
using StateTest = std::function<std::optional<bool>(const UIDRef& item, const dtpVORNPageItemDataHolder& data)>;

// Makes the object's states active in index order and answers the first whose items (the children
// of the object's one shown child) pass the test; -1 when none does or something is missing. The
// state active before the search is active again afterwards, so that asking changes nothing the
// document shows.
int32_t findState(const UIDRef& object, const char* itemDataName, const StateTest& test) {
    InterfacePtr<IAppearanceList> appearanceList(object, IID_IAPPEARANCELIST);
    if (!DTP_ASSERT(appearanceList)) return -1;
    InterfacePtr<IHierarchy> hier(object, IID_IHIERARCHY);
    if (!DTP_ASSERT(hier)) return -1;
    // Remembered before the first switch; the returns above leave the object untouched.
    const int32_t shown = appearanceList->GetActiveStateIndex();
    int32_t found = -1;
    bool readable = true;
    for (int32_t state = 0; readable && found < 0 && state < appearanceList->GetStateCount(); ++state) {
        appearanceList->SetActiveState(state);
        // The children are read anew after each switch, because the object's shown child depends
        // on the active state.
        for (int32_t c = 0; readable && found < 0 && c < hier->GetChildCount(); ++c) {
            InterfacePtr<IHierarchy> stateHierarchy(object.GetDataBase(), hier->GetChildUID(c), IID_IHIERARCHY);
            for (int32_t i = 0; readable && found < 0 && stateHierarchy && i < stateHierarchy->GetChildCount(); ++i) {
                UIDRef item(object.GetDataBase(), stateHierarchy->GetChildUID(i));
                InterfacePtr<IinVORNPageItemData> itemData(item, IID_IINVORNPAGEITEMDATA);
                // An item without the data record makes the whole search answer -1, even if a
                // later state would have matched. The break leaves only the innermost loop; the
                // cleared flag ends the other two.
                if (!itemData) {
                    dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, itemDataName);
                    readable = false;
                    break;
                }
                // The test runs while the item's state is still active. One passing item settles
                // the search: with a hit in state 1 of three, state 2 is never activated.
                std::optional<bool> hit = test(item, *itemData->get());
                readable = hit.has_value();
                if (hit.value_or(false)) found = state;
            }
        }
    }
    // Found, not found and unreadable all pass through here, so the restore must stay ahead of the
    // return.
    appearanceList->SetActiveState(shown);
    return readable ? found : -1;
}

}  // namespace

void inVORNPageItemMultiStateHelper::setPageItemIDData(const dtpPageItemIDData& id) {
    fObject = inVORNLogicUtils::getUIDRef(id);
}

// One detail view item is enough for a state to count, whatever else the state holds.
int32_t inVORNPageItemMultiStateHelper::getDetailState() {
    return findState(fObject, "itemData", [](const UIDRef&, const dtpVORNPageItemDataHolder& data) {
        return std::optional<bool>(data.frameType == kDetailViewFrameType);
    });
}

int32_t inVORNPageItemMultiStateHelper::getState(bool show, const dtpVORNPlaceDataHolder& placeRecord) {
    return findState(fObject, "itemDataPtr", [&](const UIDRef& item, const dtpVORNPageItemDataHolder& data) {
        // The place record plays no part when hiding. A state that mixes detail views with other
        // items also passes here, since a single item of another frame type suffices.
        if (!show) return std::optional<bool>(data.frameType != kDetailViewFrameType);
        // The frame type is checked first, so the place data is read only for detail views.
        return std::optional<bool>(data.frameType == kDetailViewFrameType &&
                                   inVORNPageItemHelper(item).getPlaceDataHolder().objectRef == placeRecord.objectRef);
    });
}

// Works in three steps: it collects the items of the other object's detail state, appends them
// here as a new state, then carries the data record of the source state's child over to the new
// state's child. Each step relies on the right state being active, as the hierarchy is reached
// through the object's one shown child. Without a detail state in the other object, nothing is
// changed.
void inVORNPageItemMultiStateHelper::addDetailViewFrom(dtpPageItemMultiStateHelper& other) {
    // Only a helper of this class can hand over the host reference of its object.
    auto* inMSOHelper = dynamic_cast<inVORNPageItemMultiStateHelper*>(&other);
    if (!DTP_ASSERT(inMSOHelper)) return;
    const int32_t detail = inMSOHelper->getDetailState();
    if (detail == -1) return;
    const UIDRef& source = inMSOHelper->getObject();
    IDataBase* db = fObject.GetDataBase();

    InterfacePtr<IAppearanceList> sourceAppearanceList(source, IID_IAPPEARANCELIST);
    if (!DTP_ASSERT(sourceAppearanceList)) return;
    // getDetailState has put the earlier state back, so the detail state must be made active again
    // before its child can be read from the hierarchy.
    sourceAppearanceList->SetActiveState(detail);
    InterfacePtr<IHierarchy> sourceHier(source, IID_IHIERARCHY);
    // Child 0 stands for the active state only if it is the sole child, hence the check on the
    // count.
    if (!DTP_ASSERT(sourceHier) || !DTP_ASSERT(sourceHier->GetChildCount() == 1)) return;
    const UIDRef sourceChild(source.GetDataBase(), sourceHier->GetChildUID(0));
    InterfacePtr<IHierarchy> stateHierarchy(sourceChild, IID_IHIERARCHY);
    if (!DTP_ASSERT(stateHierarchy)) return;
    UIDList items(source.GetDataBase());
    for (int32_t i = 0; i < stateHierarchy->GetChildCount(); ++i) items.Append(stateHierarchy->GetChildUID(i));

    InterfacePtr<IAppearanceList> thisAppearanceList(fObject, IID_IAPPEARANCELIST);
    if (!DTP_ASSERT(thisAppearanceList)) return;
    Utils<IAppearanceItemFacade> appearanceItemFacade;
    if (!DTP_ASSERT(appearanceItemFacade)) return;
    // The count before adding is the index just past the last state, so the new state goes to the
    // end. With 2 states here and a source state named "Detail", the index is 2 and the name
    // "Detail2".
    const int32_t index = thisAppearanceList->GetStateCount();
    const std::u16string name = sourceAppearanceList->GetStateName(detail) +
                                HostText::FromUTF8(std::to_string(thisAppearanceList->GetStateCount()));
    // The naming call runs only if the adding succeeded, since the index refers to no state before
    // that.
    if (appearanceItemFacade->AddItemsAsState(fObject, items, index) != kSuccess ||
        appearanceItemFacade->SetStateName(fObject, index, name) != kSuccess) {
        DTP_ERROR_MESSAGE("Adding the detail state %ls failed\n", name.c_str());
        return;
    }
    // Makes the new state the shown one, so that child 0 below is its child and not that of the
    // state active before.
    thisAppearanceList->SetActiveState(index);

    InterfacePtr<IHierarchy> myHier(fObject, IID_IHIERARCHY);
    if (!DTP_ASSERT(myHier) || !DTP_ASSERT(myHier->GetChildCount() == 1)) return;
    InterfacePtr<IinVORNPageItemData> itemDataPtr(sourceChild, IID_IINVORNPAGEITEMDATA);
    if (!DTP_ASSERT(itemDataPtr)) return;

    Utils<IArrangeUtils> arrange;
    // Failing to reach the front does not stop the copy. The global error code is set back to
    // success after logging, so that this failure is not left standing for the code that follows.
    if (!arrange || arrange->BringToFront(UIDList(fObject)) != kSuccess) {
        DTP_ERROR_MESSAGE("Bring to front failed (%d : %ls)\n", ErrorUtils::PMGetGlobalErrorCode(),
                          ErrorUtils::PMGetGlobalErrorString().GetText().c_str());
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    }
    // The record comes from the child that stands for the source state, not from the items inside
    // it, and goes to its counterpart in this object.
    inVORNPageItemHelper(UIDRef(db, myHier->GetChildUID(0))).setVORNPageItemData(*itemDataPtr->get());
    DTP_LOG_CATEGORY(dtpLog::kDebug, "tablet", "Created state with name %ls, active state name is %ls (list has %d states)",
                     name.c_str(), thisAppearanceList->GetStateName(thisAppearanceList->GetActiveStateIndex()).c_str(),
                     thisAppearanceList->GetStateCount());
}
