// The image search panel's menu actions.
#include "inVORNImageSearchActionComponent.h"

#include "IActiveContext.h"
#include "PlugInRegistration.h"
#include "dtpVORNAppDataHolder.h"
#include "inVORNImageSearchPaletteUtils.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIImageSearchID.h"
#include "inVORNUIUtils.h"

namespace {

// The setting an on/off action toggles; null for the other actions.
bool* settingOf(dtpVORNAppDataHolder& settings, ActionID action) {
    // The pointer leads into the caller's own settings, so it is valid as long as they are, and a
    // change through it lasts only if the caller stores them. DoAction and UpdateActionStates both
    // use this table: an on/off action added here gets its toggle and its check mark together.
    if (action == kinVORNImageSearchCaseSensitiveActionID) return &settings.ISCS;
    if (action == kinVORNImageSearchFreeTextActionID) return &settings.ISFT;
    if (action == kinVORNImageSearchShowAttributesActionID) return &settings.ISSD;
    return nullptr;
}

}  // namespace

void inVORNImageSearchActionComponent::DoAction(IActiveContext* ac, ActionID action, const PMPoint&, IControlView*) {
    dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    if (bool* setting = settingOf(settings, action)) {
        *setting = !*setting;
        // The new value is passed along because the stored record still holds the old one at this
        // point. The false marks a later change, where the panel's first attach passes true.
        if (action == kinVORNImageSearchShowAttributesActionID)
            inVORNImageSearchPaletteUtils::showAttributes(settings.ISSD, false);
    } else if (action == kinVORNImageSearchSaveTemplateActionID) {
        inVORNUIUtils::saveTemplateAsDocument(ac);
    } else {
        // An action this component does not know leaves without writing the settings.
        return;
    }
    inVORNRecordAccess::setVORNAppDataHolder(settings);
}

void inVORNImageSearchActionComponent::UpdateActionStates(IActiveContext* ac, IActionStateList* list, const PMPoint&,
                                                          IControlView*) {
    dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
    for (int32_t n = 0; n < list->Length(); ++n) {
        const ActionID action = list->GetNthAction(n);
        // A setting that is on gives kEnabledAction with kSelectedAction, one that is off gives
        // kEnabledAction alone. Actions matching neither branch keep the state they came with.
        if (const bool* setting = settingOf(settings, action)) {
            list->SetNthActionState(n, int16_t(IActionStateList::kEnabledAction |
                                               (*setting ? IActionStateList::kSelectedAction : 0)));
        } else if (action == kinVORNImageSearchSaveTemplateActionID) {
            // Saving needs a document, and a null context counts as having none.
            const bool document = ac && ac->GetContextDocument();
            list->SetNthActionState(n, document ? IActionStateList::kEnabledAction : IActionStateList::kDisabled_Unselected);
        }
    }
}

CREATE_PMINTERFACE(inVORNImageSearchActionComponent, kinVORNImageSearchActionComponentImpl);
