// The content row of the current place item's reference source.
#include "VORNCTemplateReferenceSourceRow.h"

#include "dtpAttrTreeController.h"
#include "dtpLog.h"
#include "dtpPlaceData.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "inVORNAttribTreeWidget.h"
#include "inVORNUITemplatePanelObserver.h"

namespace VORNCTemplate {

namespace {

// Shows and stores the current place item's reference source through a kind drop-down and a type
// drop-down that depends on it. adaptToPanel finds the kind by searching the server's lists for
// the item's source ID, and fillReferenceTypes rebuilds the type list for that kind. storeValue
// turns both selections back into one text for the item and the attribute tree controller, where
// an empty text means no source.
bool isServerKind(int32_t kind) {
    // Relies on the four server kinds being consecutive: 1 to 4 pass, while 0 (none) and 5
    // (template section) do not.
    return kind >= ReferenceSourceRow::kAsset && kind <= ReferenceSourceRow::kEntity;
}

}  // namespace

ReferenceSourceRow::ReferenceSourceRow(WidgetID kind, WidgetID type) : kind_(kind), type_(type) {
    widgets.bind(kind_, &type_);
}

void ReferenceSourceRow::attachObservers(const inVORNPanelControlDataAdaptor& adaptor) {
    kind_.attachDefaultObserver(adaptor);
    type_.attachDefaultObserver(adaptor);
}

void ReferenceSourceRow::detachObservers(const inVORNPanelControlDataAdaptor& adaptor) {
    kind_.detachDefaultObserver(adaptor);
    type_.detachDefaultObserver(adaptor);
}

bool ReferenceSourceRow::concerns(const IControlView* changed) const {
    return !changed || changed == kind_.getControlView() || changed == type_.getControlView();
}

bool ReferenceSourceRow::setViewState(int32_t state) {
    if (state == VORNTemplate::kDisabled) {
        // With kNone selected, getSourceRefText gives an empty string instead of the former
        // choice.
        kind_.select(kNone, false);
        type_.disable();
    }
    return WidgetRow::setViewState(state);
}

std::vector<dtpAttributeDetail> ReferenceSourceRow::listOf(int32_t kind) {
    // The lists are asked for in the context of the host's application data, not in the request's
    // contextID.
    const dtpContextID context(dtpUIDBFacade::hostAppData().DC);
    switch (kind) {
    case kAsset: return dtpUIDBInterface::getAssetReferenceList(context);
    case kProduct: return dtpUIDBInterface::getProductReferenceList(context);
    case kClassification: return dtpUIDBInterface::getClassificationReferenceList(context);
    case kEntity: return dtpUIDBInterface::getEntityReferenceList(context);
    default: return {};
    }
}

void ReferenceSourceRow::fillReferenceTypes(int32_t kind, const std::u16string& id) {
    // Emptied before the kind is tested, so a kind without a server list leaves no types of the
    // former kind behind.
    type_.clear();
    types_.clear();
    if (!isServerKind(kind)) {
        type_.disable();
        return;
    }
    types_ = listOf(kind);
    for (const dtpAttributeDetail& type : types_) type_.addString(type.name, type.id.id);
    type_.enable();
    if (!id.empty()) type_.selectID(id, false);
}

bool ReferenceSourceRow::adaptToPanel(const dtpPlaceData& request, inVORNAttribTreeWidget* tree,
                                      const IControlView* changed) {
    dtpAttrTreeController& controller = dtpAttrTreeController::getInstance();
    if (!isApplicable(request.structureRefKind)) {
        controller.referenceSource.clear();
        return setViewState(VORNTemplate::kHidden);
    }
    // No reference source is chosen in a publication template.
    if (inVORNUITemplatePanelObserver::shownTemplateType == dtpVORNDocDataHolder::kPublicationTemplate ||
        (tree && !tree->isReferenceSourceAllowed()))
        return setViewState(VORNTemplate::kDisabled);
    const dtpAttribID& attribute = request.getCurrentAttribID();
    // The user has just changed the kind, so only the types are refilled. Going on would select
    // the kind from the item's stored source again and could undo the choice.
    if (changed && changed == kind_.getControlView()) {
        fillReferenceTypes(kind_.getSelection(), attribute.sourceRef.id);
        return true;
    }
    const bool shown = setViewState(VORNTemplate::kEditable);
    // The template section is kept in attributeRef, not in sourceRef, so it is tested before an
    // empty sourceRef is taken for no source.
    if (attribute.attributeRef.id == dtpAttribID::kTemplateSectionReferenceID) {
        kind_.select(kTemplateSection, false);
        fillReferenceTypes(kTemplateSection, u"");
        return shown;
    }
    if (attribute.sourceRef.id.empty()) {
        kind_.select(kNone, false);
        fillReferenceTypes(kNone, u"");
        return shown;
    }
    // The item holds a source ID but no kind, so the lists are tried in order and the first hit
    // decides. An ID found only in the classification list (3) takes three calls of listOf, and
    // fillReferenceTypes then makes a fourth.
    for (int32_t kind = kAsset; kind <= kEntity; ++kind) {
        for (const dtpAttributeDetail& type : listOf(kind))
            if (type.id.id == attribute.sourceRef.id) {
                kind_.select(kind, false);
                fillReferenceTypes(kind, attribute.sourceRef.id);
                return shown;
            }
    }
    // Kept as it is: the user sees what was there, and nothing is cleared behind their back.
    DTP_LOG(dtpLog::kWarning, "Source ref not matched %ls\n", attribute.sourceRef.id.c_str());
    return shown;
}

std::u16string ReferenceSourceRow::getSourceRefText() const {
    const int32_t kind = kind_.getSelection();
    if (isServerKind(kind)) return type_.isEnabled() ? type_.getSelectedID() : std::u16string();
    if (kind == kTemplateSection) return dtpAttribID::kTemplateSectionReferenceID;
    return std::u16string();
}

void ReferenceSourceRow::storeValue(dtpPlaceData& request, const IControlView* changed) {
    if (!concerns(changed)) return;
    const std::u16string text = getSourceRefText();
    // Without a current item only the controller receives the text.
    if (request.currentItem < request.placeItems.size()) {
        dtpAttribID& attribute = request.placeItems[request.currentItem].attribID;
        if (text == dtpAttribID::kTemplateSectionReferenceID) {
            // The template section takes the place of a source chosen before.
            attribute.setAttributeRefID(text);
            attribute.setSourceRefID(u"", u"");
        } else {
            // Only the template section is removed here; another attribute reference stays. If the
            // item held the template section and a product type is chosen, attributeRef is emptied
            // and sourceRef takes the type's ID.
            if (attribute.attributeRef.id == dtpAttribID::kTemplateSectionReferenceID) attribute.setAttributeRefID(u"");
            attribute.setSourceRefID(text, u"");
        }
    }
    dtpAttrTreeController::getInstance().referenceSource = text;
}

}  // namespace VORNCTemplate
