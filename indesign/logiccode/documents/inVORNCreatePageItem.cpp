// The one place that decides which generic page item a host item becomes.
#include "dtpLog.h"
#include "dtpPageItemAsset.h"
#include "dtpPageItemButton.h"
#include "dtpPageItemGroup.h"
#include "dtpPageItemMultiState.h"
#include "dtpPageItemTable.h"
#include "dtpPageItemText.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemAssetHelper.h"
#include "inVORNPageItemButtonHelper.h"
#include "inVORNPageItemGroupHelper.h"
#include "inVORNPageItemHelper.h"
#include "inVORNPageItemMultiStateHelper.h"
#include "inVORNPageItemTableHelper.h"
#include "inVORNPageItemTextHelper.h"
#include "inVORNTablePageItemHelper.h"

namespace {

// One kind of host item: its test on the base helper, and the page item made from that helper.
struct PageItemKind {
    bool (*holds)(inVORNPageItemHelper& helper);
    std::unique_ptr<dtpPageItem> (*make)(std::unique_ptr<inVORNPageItemHelper> helper);
};

// The kinds in the order they are tested; the first that holds decides.
const PageItemKind kKinds[] = {
    // Text frame: no update options.
    {[](inVORNPageItemHelper& h) { return h.isTextItem(); },
     [](std::unique_ptr<inVORNPageItemHelper> h) -> std::unique_ptr<dtpPageItem> {
         auto textHelper = std::make_unique<inVORNPageItemTextHelper>(h->getFrameUIDRef());
         return std::make_unique<dtpPageItemText>(std::move(h), std::move(textHelper), nullptr);
     }},
    // Multi-state object: a group with its states.
    {[](inVORNPageItemHelper& h) { return h.isMultiStateObject(); },
     [](std::unique_ptr<inVORNPageItemHelper> h) -> std::unique_ptr<dtpPageItem> {
         auto group = std::make_unique<inVORNPageItemGroupHelper>(h->getFrameUIDRef());
         auto states = std::make_unique<inVORNPageItemMultiStateHelper>(h->getFrameUIDRef());
         return std::make_unique<dtpPageItemMultiState>(std::move(h), std::move(group), std::move(states));
     }},
    // Button.
    {[](inVORNPageItemHelper& h) { return h.isButton(); },
     [](std::unique_ptr<inVORNPageItemHelper> h) -> std::unique_ptr<dtpPageItem> {
         auto group = std::make_unique<inVORNPageItemGroupHelper>(h->getFrameUIDRef());
         auto button = std::make_unique<inVORNPageItemButtonHelper>(h->getFrameUIDRef());
         return std::make_unique<dtpPageItemButton>(std::move(h), std::move(group), std::move(button));
     }},
    // Graphic frame.
    {[](inVORNPageItemHelper& h) { return h.isGraphicItem(); },
     [](std::unique_ptr<inVORNPageItemHelper> h) -> std::unique_ptr<dtpPageItem> {
         auto assets = std::make_unique<inVORNPageItemAssetHelper>(h->getFrameUIDRef());
         return std::make_unique<dtpPageItemAsset>(std::move(h), std::move(assets));
     }},
    // Group (a group item, or an item whose children are all groups).
    {[](inVORNPageItemHelper& h) { return h.isGroupItem(false); },
     [](std::unique_ptr<inVORNPageItemHelper> h) -> std::unique_ptr<dtpPageItem> {
         auto group = std::make_unique<inVORNPageItemGroupHelper>(h->getFrameUIDRef());
         return std::make_unique<dtpPageItemGroup>(std::move(h), std::move(group));
     }},
    // Table: the table page item with the host table helper beside its page-item helper.
    {[](inVORNPageItemHelper& h) { return h.isTableItem(); },
     [](std::unique_ptr<inVORNPageItemHelper> h) -> std::unique_ptr<dtpPageItem> {
         auto table = std::make_unique<inVORNPageItemTableHelper>(h->getFrameUIDRef());
         auto item = std::make_unique<inVORNTablePageItemHelper>(h->getFrameUIDRef());
         return std::make_unique<dtpPageItemTable>(std::move(item), std::move(table));
     }},
};

}  // namespace

std::unique_ptr<dtpPageItem> inVORNLogicUtils::createPageItem(const UIDRef& item) {
    if (item == UIDRef()) return nullptr;
    auto helper = std::make_unique<inVORNPageItemHelper>(item);
    for (const PageItemKind& kind : kKinds)
        if (kind.holds(*helper)) return kind.make(std::move(helper));
    DTP_LOG(dtpLog::kError, "Don't know how to handle that item\n");
    return nullptr;
}
