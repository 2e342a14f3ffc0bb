// The template frame palette's observer.
#include "inVORNUITemplateFramePaletteObserver.h"

#include "HostSession.h"
#include "IActiveContext.h"
#include "IDocument.h"
#include "ISelectionUtils.h"
#include "ISubject.h"
#include "IinVORNLogicCmd.h"
#include "IinVORNLogicDocCmd.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "UIIDs.h"
#include "dtpLog.h"
#include "dtpUIChangeSubjects.h"
#include "dtpUIDBInterface.h"
#include "inVORNBaseCommandSequence.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNUITemplatesID.h"
#include "inVORNUIUtils.h"

#include <algorithm>

namespace {

#define DTP_TFP_OP(name) "inVORNUITemplateFramePaletteObserver::" #name

// What the logic plug-in removed from a group's frames when it took template settings: bit 1 the
// delete-when-empty flags, bit 2 the data sources.
enum RemovedSettings : uint32_t { kDeleteNoContentRemoved = 1, kSourceRemoved = 2 };

const char* titleKeyOf(int32_t documentKind) {
    switch (documentKind) {
        case dtpVORNDocDataHolder::kProductTemplate: return "0xa7b00kinVORNTPProductTemplateKey";
        case dtpVORNDocDataHolder::kPageTemplate: return "0xa7b00kinVORNTPPageTemplateKey";
        case dtpVORNDocDataHolder::kPublicationTemplate: return "0xa7b00kinVORNTPPublicationTemplateKey";
        case dtpVORNDocDataHolder::kPriceTemplate: return "0xa7b00kinVORNTPPriceTemplateKey";
        default: return nullptr;
    }
}

// The alert for what clearing a group's frames removed; null for nothing.
const char* removedSettingsAlert(uint32_t removed) {
    switch (removed & (kDeleteNoContentRemoved | kSourceRemoved)) {
        case kDeleteNoContentRemoved | kSourceRemoved: return "0xa7b00kinVORNTPDeleteNoContentAndSourceRemovedKey";
        case kDeleteNoContentRemoved: return "0xa7b00kinVORNTPDeleteNoContentRemovedKey";
        case kSourceRemoved: return "0xa7b00kinVORNTPSourceRemovedKey";
        default: return nullptr;
    }
}

InterfacePtr<ISubject> activeContextSubject() { return {GetExecutionContextSession(), IID_ISUBJECT}; }

}  // namespace

inVORNUITemplateFramePaletteObserver::inVORNUITemplateFramePaletteObserver(Boss* boss)
    : CObserver(boss),
      rows_{&frameType_,       &frameID_,        &deleteNoContent_, &keepWithNext_,    &fitHeight_,
            &alignMountBottom_, &rightToLeft_,   &splitFrame_,      &splitObjects_,    &frameContext_,
            &assetReference_,  &assetOption_,    &assetScale_,      &fitFrameToAsset_, &assetAlignment_,
            &dataSource_,      &dataFilter_,     &tileAcross_,      &maxDistance_,     &gap_,
            &groupAlign_},
      title_(kinVORNTFPTitleWidgetID),
      rowArea_(kinVORNTFPRowAreaWidgetID) {}

void inVORNUITemplateFramePaletteObserver::AutoAttach() {
    // What the palette reads of the server (contexts, reference types, node filters) only fills its
    // lists: a server that cannot answer is logged, never alerted.
    const dtpUIDBInterface::LogOnlyFaults quiet;
    ObserverIPanelControlDataAdaptor adaptor(this);
    for (VORNFTemplate::WidgetRow* row : rows_) row->attachObservers(adaptor);
    title_.activate(adaptor);
    rowArea_.activate(adaptor);
    if (InterfacePtr<ISubject> context = activeContextSubject()) context->AttachObserver(this, IID_IACTIVECONTEXT);
    Utils<ISelectionUtils> selectionUtils;
    selection_ = selectionUtils ? selectionUtils->GetActiveSelection() : nullptr;
    if (selection_) selection_->AddObserver(this);
    // A connection change lays the rows out anew, which is also the first layout.
    attach(&DbConnectionChange::instance());
    attach(&DbTemplateTypeChange::instance());
    selectionOrWidgetChanged(nullptr);
    ensureFrameIDsOfPageTemplate(TemplateRowContext(nullptr, nullptr));
}

void inVORNUITemplateFramePaletteObserver::AutoDetach() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    for (VORNFTemplate::WidgetRow* row : rows_) row->detachObservers(adaptor);
    title_.deactivate();
    rowArea_.deactivate();
    InterfacePtr<ISubject> context = activeContextSubject();
    if (context && context->IsAttached(this, IID_IACTIVECONTEXT)) context->DetachObserver(this, IID_IACTIVECONTEXT);
    if (selection_) selection_->RemoveObserver(this);
    selection_ = nullptr;
    detach(&DbConnectionChange::instance());
    detach(&DbTemplateTypeChange::instance());
}

void inVORNUITemplateFramePaletteObserver::Update(ClassID theChange, ISubject* subject, PMIID protocol, void*) {
    if (protocol == IID_IACTIVECONTEXT) {
        // Another document in front: its selection starts empty, which is no change of the selection.
        if (theChange != ClassID(IID_IDOCUMENT.value)) return;
        selectionOrWidgetChanged(nullptr);
        ensureFrameIDsOfPageTemplate(TemplateRowContext(nullptr, nullptr));
        return;
    }
    // A list filled anew is no edit.
    if (theChange == kListChangeMessage) return;
    InterfacePtr<IControlView> changed(subject, IID_ICONTROLVIEW);
    if (!changed) return dtpSoftwareAssert(__FILE__, __LINE__, DTP_TFP_OP(Update), "changed");
    selectionOrWidgetChanged(changed.get());
}

void inVORNUITemplateFramePaletteObserver::HandleSelectionUpdate(Change) { selectionOrWidgetChanged(nullptr); }

void inVORNUITemplateFramePaletteObserver::update(Subject* subject) {
    if (subject == &DbConnectionChange::instance()) {
        selectionOrWidgetChanged(nullptr);
        ensureFrameIDsOfPageTemplate(TemplateRowContext(nullptr, nullptr));
    } else if (subject == &DbTemplateTypeChange::instance()) {
        InterfacePtr<IControlView> palette(this, IID_ICONTROLVIEW);
        updateTitle(TemplateRowContext::activeSuite().get(), palette.get());
    }
}

void inVORNUITemplateFramePaletteObserver::selectionOrWidgetChanged(IControlView* changedView) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "Enter \n");
    const dtpUIDBInterface::LogOnlyFaults quiet;
    InterfacePtr<IinVORNUISuite> suite = TemplateRowContext::activeSuite();
    TemplateRowContext context(suite.get(), changedView);
    setTitle(context);
    if (!changedView || !titleKeyOf(context.documentKind()))
        layOutRows(context);
    else if (suite)
        storeEdit(context);
}

void inVORNUITemplateFramePaletteObserver::updateTitle(IinVORNUISuite* suite, IControlView* view) {
    const TemplateRowContext context(suite, view);
    setTitle(context);
    ensureFrameIDsOfPageTemplate(context);
}

void inVORNUITemplateFramePaletteObserver::setTitle(const TemplateRowContext& context) {
    const char* key = titleKeyOf(context.documentKind());
    title_.setString(key ? PMString(key).Translated().GetText() : std::u16string(), false);
}

void inVORNUITemplateFramePaletteObserver::ensureFrameIDsOfPageTemplate(const TemplateRowContext& context) {
    if (context.documentKind() == dtpVORNDocDataHolder::kPageTemplate) ensureFrameIDs();
}

void inVORNUITemplateFramePaletteObserver::layOutRows(TemplateRowContext& context) {
    double y = kRowGap;
    int32_t shown = 0;
    for (size_t position = 0; position < rows_.size(); ++position) {
        VORNFTemplate::WidgetRow* row = rows_[position];
        if (!row->adaptToState(context)) continue;
        double bottom = y;
        for (inVORNWidget* widget : row->widgets()) {
            if (!widget->isActive()) continue;
            widget->moveToY(y);
            bottom = std::max(bottom, widget->getBottom());
        }
        ++shown;
        DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "Row %d (%d), %f - %f\n", shown, int(position), y,
                         bottom + kRowGap);
        y = bottom + kRowGap;
    }
    // The palette grows to hold the rows; it never shrinks.
    const double areaTop = rowArea_.isActive() ? rowArea_.getTop() : 0;
    const double needed = areaTop + y + kBottomMargin;
    if (rowArea_.isActive() && rowArea_.getBottom() < needed - inVORNWidget::kMoveTolerance) rowArea_.setBottom(needed);
    InterfacePtr<IControlView> palette(this, IID_ICONTROLVIEW);
    if (palette && palette->GetFrame().bottom < needed - inVORNWidget::kMoveTolerance) {
        PMRect frame = palette->GetFrame();
        frame.bottom = needed;
        palette->SetFrame(frame, true);
    }
}

void inVORNUITemplateFramePaletteObserver::storeValues(dtpVORNPageItemDataHolder& data, IControlView* changedView) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "Enter storeValues\n");
    data.workspace = dtpWorkspaceID();
    for (VORNFTemplate::WidgetRow* row : rows_) row->storeValue(data, changedView);
}

void inVORNUITemplateFramePaletteObserver::storeEdit(TemplateRowContext& context) {
    IinVORNUISuite& suite = *context.suite;
    if (!TemplateRowContext::hasTemplateData(suite)) return;
    for (VORNFTemplate::WidgetRow* row : rows_)
        if (row->owns(context.changedView) && !row->checkEdit(context)) return;
    // Each selected frame's own record takes the edit, so that the frames keep their other settings
    // and their own frame IDs; all of them in one undo step, and none when no record changed (the
    // workspace, which every written record loses, is no change of its own).
    uint32_t removed = 0;
    {
        inVORNBaseCommandSequence sequence(PMString("0xa7b00kinVORNTPEditFrameSettingsKey"), true);
        bool changed = false, frameIDChanged = false;
        const ErrorCode result = suite.editinVORNPageItemData([&](dtpVORNPageItemDataHolder& record) {
            dtpVORNPageItemDataHolder before = record;
            before.workspace = dtpWorkspaceID();
            storeValues(record, context.changedView);
            const bool differs = !(record == before);
            changed = changed || differs;
            frameIDChanged = frameIDChanged || record.frameID != before.frameID;
            return differs;
        });
        if (result != kSuccess) {
            DTP_LOG(dtpLog::kError, "The template settings of the selected frames could not be stored (%d)",
                    int(result));
            return;
        }
        // Only a new frame ID can meet another; asking on every edit would also give every frame
        // of the page without an ID one, which the edit did not ask for.
        if (!changed) return;  // the sequence ends without a step
        if (frameIDChanged) ensureFrameIDs();
        if (suite.canApplyinVORNTemplateGroupFrameData()) {
            UIDRef group;
            int32_t start = 0, end = 0;
            suite.getSelectionTarget(false, group, start, end);
            Utils<IinVORNLogicCmd> logicCmd;
            if (group != UIDRef::gNull && logicCmd) removed = logicCmd->clearTemplateFrameSettings(group);
        }
        sequence.commit();
    }
    if (const char* alert = removedSettingsAlert(removed)) DTP_ERROR_ALERT(alert, false);
    // Rows that depend on the edited field follow it.
    context.pageItemData = dtpVORNPageItemDataHolder();
    suite.getinVORNPageItemData(context.pageItemData);
    for (VORNFTemplate::WidgetRow* row : rows_) row->adaptToState(context);
}

void inVORNUITemplateFramePaletteObserver::ensureFrameIDs() {
    InterfacePtr<IinVORNLogicDocCmd> cmd(inVORNUIUtils::queryDocCommand());
    if (!cmd) return dtpSoftwareAssert(__FILE__, __LINE__, DTP_TFP_OP(ensureFrameIDs), "cmd");
    cmd->ensureUniqueFrameIDs();
}

CREATE_PMINTERFACE(inVORNUITemplateFramePaletteObserver, kinVORNUITemplateFramePaletteObserverImpl);
