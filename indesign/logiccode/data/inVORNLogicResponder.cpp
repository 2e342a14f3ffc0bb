// Keeps the page-item data of linked items across a link update: the host replaces a linked item
// by a new, empty one, so the records are taken before the update and given back after it.
#include "CPMUnknown.h"
#include "ICommand.h"
#include "IResponder.h"
#include "ILink.h"
#include "IinVORNPageItemData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNLogicID.h"
#include "inVORNPageItemHelper.h"

#include <map>
#include <optional>
#include <utility>

namespace {

constexpr const char* kResponderCategory = "inVORNLogicResponder";

// One entry of the update-link command's item list: the linked item and the link's resource.
struct LinkInfo {
    UIDRef item;
    UIDRef resource;
};

std::optional<LinkInfo> getLinkInfo(const UIDList& links, int32_t index) {
    IDataBase* db = links.GetDataBase();
    const bool theIFace = db && db->IsValidUID(links[index]);
    if (!DTP_ASSERT(theIFace)) return std::nullopt;
    InterfacePtr<ILink> link(db, links[index], IID_ILINK);
    if (!DTP_ASSERT(link)) return std::nullopt;
    LinkInfo info{UIDRef(db, link->GetObject()), UIDRef(db, link->GetResource())};
    DTP_LOG_CATEGORY(dtpLog::kDebug, kResponderCategory, "getAssetItem object %d, resource %d\n", static_cast<int>(info.item.GetUID()),
                     static_cast<int>(info.resource.GetUID()));
    return info;
}

}  // namespace

class inVORNLogicResponder : public CPMUnknown<IResponder> {
public:
    explicit inVORNLogicResponder(Boss* boss) : CPMUnknown<IResponder>(boss) {}

    void Respond(ISignalMgr* signalMgr) override {
        if (!signalMgr) return;
        const ServiceID service = signalMgr->GetServiceID();
        if (service == kBeforeUpdateLinkSignalResponderService) {
            linkData().clear();
            forEachLinkedItem(signalMgr, [](const UIDRef& resource, const UIDRef&, IinVORNPageItemData* itemData,
                                            UID entry) {
                linkData().insert_or_assign(key(resource), *itemData->get());
                DTP_LOG_CATEGORY(dtpLog::kDebug, kResponderCategory, "kBeforeUpdateLinkSignalResponderService %d\n", static_cast<int>(entry));
            });
        } else if (service == kAfterUpdateLinkSignalResponderService) {
            // The map stays until the next "before": a second "after" finds the same records.
            forEachLinkedItem(signalMgr, [](const UIDRef& resource, const UIDRef& item, IinVORNPageItemData* itemData,
                                            UID entry) {
                const auto stored = linkData().find(key(resource));
                if (*itemData->get() == dtpVORNPageItemDataHolder() && stored != linkData().end())
                    inVORNPageItemHelper(item).setVORNPageItemData(stored->second);
                DTP_LOG_CATEGORY(dtpLog::kDebug, kResponderCategory, "kAfterUpdateLinkSignalResponderService %d\n", static_cast<int>(entry));
            });
        }
    }

private:
    using Key = std::pair<IDataBase*, UID>;

    static Key key(const UIDRef& resource) { return {resource.GetDataBase(), resource.GetUID()}; }

    // Process-wide: the records of the last "before" signal, by the links' resources.
    static std::map<Key, dtpVORNPageItemDataHolder>& linkData() {
        static std::map<Key, dtpVORNPageItemDataHolder> map;
        return map;
    }

    // Runs the action on each entry of the signalled command's links, in order; an entry whose item
    // carries no page-item data ends the whole walk.
    template <class Action>
    static void forEachLinkedItem(ISignalMgr* signalMgr, Action action) {
        InterfacePtr<ILinkCmdSignalData> linkCmdSignalData(
            static_cast<ILinkCmdSignalData*>(signalMgr->QuerySignalData(IID_ILINKCMDSIGNALDATA)));
        if (!DTP_ASSERT(linkCmdSignalData)) return;
        ICommand* command = linkCmdSignalData->GetCommand();
        if (!DTP_ASSERT(command)) return;
        const UIDList links = command->GetItemList();
        for (int32_t i = 0; i < links.Length(); ++i) {
            const std::optional<LinkInfo> info = getLinkInfo(links, i);
            if (!info) return;  // no linked item, so no page-item data either
            InterfacePtr<IinVORNPageItemData> itemData(info->item, IID_IINVORNPAGEITEMDATA);
            if (!DTP_ASSERT(itemData)) return;
            action(info->resource, info->item, itemData.get(), links[i]);
        }
    }
};

CREATE_PMINTERFACE(inVORNLogicResponder, kinVORNLogicResponderImpl);
