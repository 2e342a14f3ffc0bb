#pragma once
// The publication view's actions: mounting the selected planned page on its own page or on the
// layout's current page, unmounting and remounting it, mounting, unmounting and remounting single
// cells of its plan, creating a document from its plan, opening its actual page's document,
// importing notes, the plan widget's settings "PV" and "PVSC", refreshing the tree, picking up the
// pages of another document, and the variant actions of plans that use markets. Every change goes
// through the logic plug-in's façades with the structure view hidden around the call; afterwards
// the panel is refreshed. The component keeps nothing between calls.

#include "ActionTable.h"
#include "CActionComponent.h"
#include "IinVORNLogicDocCmd.h"
#include "dtpObjectDetail.h"
#include "dtpVariantInfo.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class dtpPagePlan;

class inVORNPublicationViewPanelActionComponent : public CActionComponent {
public:
    // The dialogs the actions open by view resource.
    static constexpr int32_t kVariantDialog = 4800;
    static constexpr int32_t kVariantSourceTargetDialog = 4802;
    // The modes of the variant content calls.
    static constexpr int32_t kCopyMode = 0;
    static constexpr int32_t kRemoveMode = 1;

    // What page pickup needs of the host and of the version mapping, replaceable in tests.
    struct PickupSteps {
        // The document file the user chose; empty when cancelled.
        std::function<std::u16string()> chooseDocument;
        // Opens the file as the pickup document (no window); the null reference when it could not.
        std::function<UIDRef(const std::u16string& file)> openDocument;
        // Closes the pickup document without saving.
        std::function<void(const UIDRef& document)> closeDocument;
        // Lets the user map the pickup document's versions onto the plan's (dialog 4500 when the
        // mapping is not valid by itself); the confirmed mapping, none when it was not confirmed.
        std::function<std::optional<IinVORNLogicDocCmd::NameMap>(const std::set<std::u16string>& sources,
                                                                 const std::set<std::u16string>& targets)>
            mapVersions;
    };
    // The steps page pickup takes; a test replaces them.
    static PickupSteps& pickupSteps();

    explicit inVORNPublicationViewPanelActionComponent(Boss* boss) : CActionComponent(boss) {}

    // The actions of the panel's pop-up menu, with their name keys; the variant actions join them
    // while the host runs (inVORNUIPublicationViewDynamicMenu).
    static const std::vector<ActionDefinition>& actionTable();

    void UpdateActionStates(IActiveContext* ac, IActionStateList* list, const PMPoint& where,
                            IControlView* widget) override;
    // Runs the action's handler on a copy of the settings; changed settings are stored and lay the
    // pages panel out again, otherwise the plan widget takes the front document's data again.
    void DoAction(IActiveContext* ac, ActionID action, const PMPoint& where, IControlView* widget) override;

    void doMountPlannedPage(IActiveContext* ac, bool onCurrentPage);
    void doUnmountPlannedPage(IActiveContext* ac);
    void doRemountPlannedPage(IActiveContext* ac);
    // mode 0 unmounts, 1 mounts, 2 remounts the selected cells.
    void doSelectedCellAction(IActiveContext* ac, int32_t mode);
    void doCreateDocFromPlan(IActiveContext* ac);
    void doOpenActualPageDocument();
    void doImportNotes();
    void doRefreshTree();
    void doPagePickup(IActiveContext* ac);

    // The variant actions.
    void doMountAnotherVariant(IActiveContext* ac);
    void doRemoveCopiedVariantContent(IActiveContext* ac);
    void doRemoveCommonSiblingVariantContent(IActiveContext* ac);
    void doCopyVariantContent(IActiveContext* ac);
    void doCopySiblingVariantContent(IActiveContext* ac);
    // Lets the user choose variants in dialog 4800 (in the mode the caller set) and mounts them in
    // the façade's document in the session's workspace; nothing without a choice.
    static void mountVariants(dtpObjectDetail detail, IinVORNLogicDocCmd& logicDocCmd);

    // The index of the context's layout view's current page in its document, its page string into
    // pageName when given; -1 without a document or a layout view.
    static int32_t getCurrentPage(IActiveContext* ac, std::u16string* pageName);
    // The variant of the plan the variant line names; an empty record when it names none.
    static dtpVariantInfo getSelectedVariant(const dtpPagePlan& pagePlan);
    // True when an item mounted from the recorded plan is missing in the current plan: no item with
    // the same object and place object whose version filter holds all of the recorded item's.
    static bool planChangedSinceMount(const dtpPagePlan& recorded, const dtpPagePlan& current);

private:
    // The copy and remove variant actions: the dialog in its mode and title, then the logic call
    // with the chosen variants and the source variant the dialog left current.
    void variantContentAction(IActiveContext* ac, int32_t dialog, int32_t mode, const char* titleKey,
                              const std::function<void(IinVORNLogicDocCmd&, const dtpObjectDetail&,
                                                       const IinVORNLogicDocCmd::Variants&)>& call);
};
