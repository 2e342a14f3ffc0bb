// The layout's drop helper for the plug-in's drag flavour.
#include "inVORNTreeDDLayoutFlavHlpr.h"

#include "CmdUtils.h"
#include "HostSession.h"
#include "IActiveContext.h"
#include "ICommand.h"
#include "IControlView.h"
#include "IDocumentLayer.h"
#include "ILayoutControlData.h"
#include "ILayoutUIUtils.h"
#include "ISpreadLayer.h"
#include "IinVORNLogicDocCmd.h"
#include "IinVORNPlaceData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpPlaceData.h"
#include "dtpPublicationTreeController.h"
#include "dtpUIDBFacade.h"
#include "dtpUIDBInterface.h"
#include "dtpUIDTPAdaptor.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"
#include "inVORNRecordAccess.h"
#include "inVORNUIDragDropID.h"
#include "inVORNUIShellID.h"
#include "inVORNStructureViewHidden.h"
#include "inVORNUIUtils.h"

#include <algorithm>

namespace {

// Turns a drop of the plug-in's flavour on the layout into a placing, in a fixed order: the host
// internalizes the drop, prepareVersions settles the versions, the drop point is converted,
// chooseVariants asks for page variants, and place() runs or schedules the result. The steps share
// one dtpPlaceData, which belongs to the drop's target handler and is completed in place. A step
// that returns false ends the drop with kSuccess, while a missing interface ends it with kFailure.
bool isValueTextType(int32_t textType) { return textType >= 1 && textType <= 3; }

// Empties the request's versions and gives it one: its identifier and its detail.
void useSingleVersion(dtpPlaceData& placeData, const dtpVersionDetail& detail) {
    // The old identifiers and detail go first, so that the list and versionDetail speak of the
    // same single version afterwards.
    placeData.clearVersionIDs();
    placeData.clearVersionDetail();
    placeData.addVersionID(detail.versionID);
    placeData.versionDetail = detail;
}

// The version the document's layer map gives the active layer, for a value dropped onto it; false
// when the layer is not mapped or its version has no detail.
bool takeActiveLayersVersion(dtpPlaceData& placeData) {
    // The request is changed after the last check, so a false return leaves it as it came and the
    // caller can go on to the document's or session's versions.
    const dtpLayerVersionMap layers = dtpUIDTPAdaptor::getLayerMap();
    if (layers.empty()) return false;
    const auto mapped = layers.find(inVORNTreeDDLayoutFlavHlpr::getActiveLayerName());
    if (mapped == layers.end()) return false;
    const dtpVersionDetail detail = dtpUIDBInterface::getVersionDetail(mapped->second.versionID);
    if (detail.versionID.empty()) return false;
    useSingleVersion(placeData, detail);
    placeData.layerVersionMatch = 2;  // taken from the layer the user works on
    return true;
}

}  // namespace

// The answer rests on the offered items alone. Whether there is a document, a version or a layer
// is not looked at while dragging; prepareVersions and the later steps find that out at the drop.
DragDrop::TargetResponse inVORNTreeDDLayoutFlavHlpr::CouldAcceptTypes(const IDragDropTarget*, DataObjectIterator* items,
                                                                      const IDragDropSource*,
                                                                      const IDragDropController*) const {
    if (!items) return DragDrop::kWontAcceptTargetResponse;
    const DragDrop::DataExchangeResponse response = items->FlavorExistsWithPriorityInAllObjects(kinVORNPlaceDataFlavor);
    if (!response.CanDo()) return DragDrop::kWontAcceptTargetResponse;
    return {.response = response, .operation = 1, .options = 0};
}

ErrorCode inVORNTreeDDLayoutFlavHlpr::ProcessDragDropCommand(IDragDropTarget* target, IDragDropController* controller,
                                                             DragDrop::eCommandType action) {
    // Comes before the target handler is queried, because the request read from that handler is
    // the one this call brings in.
    if (controller->InternalizeDrop(kinVORNPlaceDataFlavor, kinVORNPlaceDataFlavor, action) != kSuccess) return kFailure;
    InterfacePtr<IDataExchangeHandler> handler(controller->QueryTargetHandler());
    if (!DTP_ASSERT(handler)) return kFailure;
    InterfacePtr<IinVORNPlaceData> data(handler, IID_IINVORNPLACEDATA);
    if (!DTP_ASSERT(data)) return kFailure;
    // A reference, not a copy: what the steps below fill in stays in the handler's request after
    // the drop.
    dtpPlaceData& placeData = *data->get();

    if (!prepareVersions(placeData)) return kSuccess;
    const PMPoint mouse = controller->GetDragMouseLocation();
    InterfacePtr<IControlView> controlView(target, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(controlView)) return kFailure;
    Utils<ILayoutUIUtils> layoutUIUtils;
    if (!DTP_ASSERT(layoutUIUtils)) return kFailure;
    const PMPoint where = layoutUIUtils->GlobalToPasteboard(controlView.get(), mouse);
    // Entries left from an earlier completion must go: they would be placed again, and the test
    // for an empty list further down would no longer choose the active layer.
    placeData.multiVersions.clear();
    placeData.multiVersionIndex = 0;
    // Set before the variants are chosen, because chooseVariants passes this position to its
    // dialog.
    placeData.setPosition(where.x, where.y);

    std::vector<dtpVariantInfo> variants;
    if (!chooseVariants(placeData, variants)) return kSuccess;

    // Hidden while the drop runs, shown again however it ends.
    const inVORNStructureViewHidden structureView;
    // Written again from the local point, so that the request is placed there whatever happened to
    // its position during the choice.
    placeData.setPosition(where.x, where.y);
    placeData.layer.clear();
    // With variant A on layers "L1" and "L2" and variant B on none, the request gets one entry, A
    // on "L1", and its layer stays empty. With B alone it gets no entry and goes onto the active
    // layer.
    for (const dtpVariantInfo& variant : variants) {
        // A variant is placed on the first of its layers; one without a layer has nowhere to go.
        if (variant.mountLayers.empty()) {
            DTP_LOG(dtpLog::kWarning, "The variant %ls has no layer; it is not placed\n", variant.versionObjectID.c_str());
            continue;
        }
        placeData.addMultiVersion(variant.mountLayers.front(), variant.versionObjectID, variant.contextID);
    }
    // Without a variant (or when none of them had a layer) the request goes onto the active layer.
    if (placeData.multiVersions.empty()) placeData.layer = getActiveLayerName();
    return place(placeData);
}

// Works in two stages: first it settles which versions the request has, without asking, then it
// decides whether the user must choose. Both stages are skipped for an item without an object,
// whose versions stay as the drag gave them.
bool inVORNTreeDDLayoutFlavHlpr::prepareVersions(dtpPlaceData& placeData) {
    InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    if (!context || !context->GetContextDocument()) return false;
    // Guards getCurrentPlaceItem() below; an empty item list also ends here, since even index 0 is
    // not below a size of 0.
    if (placeData.currentItem >= placeData.placeItems.size()) return false;
    dtpVORNDocDataHolder document = inVORNUIUtils::getVORNDocDataHolder();
    const dtpPlaceData::PlaceItem& item = placeData.getCurrentPlaceItem();
    const int32_t textType = placeData.getCurrentTextType();
    const bool hasObject = !item.objectRef.objectID.empty() && !item.objectRef.objectTypeID.empty();

    // For text types 1 to 3 a version mapped to the active layer wins, and the block is skipped.
    // The order of the tests matters, as takeActiveLayersVersion changes the request when it
    // succeeds and must not run for other types.
    if (hasObject && !(isValueTextType(textType) && takeActiveLayersVersion(placeData))) {
        if (document.versions.empty()) {
            // An attribute object is placed in the versions the user chooses, never the session's.
            const dtpVersionDetail& current = getUIDBFacade().getCurrentVersion();
            if (!current.versionID.empty() && item.objectRef.objectTypeID != u"Attribute")
                useSingleVersion(placeData, current);
        } else {
            placeData.clearVersionIDs();
            placeData.clearVersionDetail();
            // Duplicates are dropped and the first occurrence keeps its place: A, B, A becomes A,
            // B. The first version left also supplies the detail. As that list differs from the
            // document's, the comparison at the end then stores the shorter one.
            for (const std::u16string& versionID : document.versions)
                if (std::find(placeData.versionIDs.begin(), placeData.versionIDs.end(), versionID) ==
                    placeData.versionIDs.end())
                    placeData.addVersionID(versionID);
            if (!placeData.versionIDs.empty())
                placeData.versionDetail = dtpUIDBInterface::getVersionDetail(placeData.versionIDs.front());
        }
    }
    // Text types from 4 up keep the versions settled so far: no question is asked and the
    // document's list is not rewritten. Type 7, for instance, leaves here but still gets the
    // variant dialog in chooseVariants.
    if (!hasObject || textType >= 4) return true;

    // Either condition opens the dialog even when versions are known; they then serve as its
    // preselection.
    const bool ask = inVORNRecordAccess::getVORNAppDataHolder().PFV || dtpUIDTPAdaptor::isShiftKeyPressed();
    if (placeData.versionIDs.empty() || ask) {
        dtpPublicationTreeController& publications = dtpPublicationTreeController::getInstance();
        std::vector<dtpIntPath> preselected;
        for (const std::u16string& versionID : placeData.versionIDs) {
            const dtpIntPath path = publications.findVersion(versionID);
            // The root path stands for a version not found in the tree, so it is not preselected.
            if (path != publications.getModel().getRootPath()) preselected.push_back(path);
        }
        // Returns past the code that stores the document's versions, so a choice made in the
        // dialog is not written there by this function.
        return dtpUIDTPAdaptor::chooseContextAndVersion(placeData, preselected);
    }
    // The versions of this drop become the document's for the next ones; an unchanged list is not
    // written again, so that a drop adds no empty undo step.
    if (document.versions != placeData.versionIDs) {
        document.versions = placeData.versionIDs;
        inVORNUIUtils::setVORNDocData(document);
    }
    return true;
}

bool inVORNTreeDDLayoutFlavHlpr::chooseVariants(dtpPlaceData& placeData, std::vector<dtpVariantInfo>& variants) {
    const int32_t textType = placeData.getCurrentTextType();
    // An asset with text type 0 and mount type 0 brings up the dialog. With mount type 1 it does
    // not, and the function returns true with no variants, which sends the request onto the active
    // layer.
    const bool asset = textType != 2 && placeData.mountType == 0 &&
                       placeData.getCurrentPlaceItem().objectRef.objectTypeID == u"Asset";
    if (asset || isValueTextType(textType) || textType == 7)
        return dtpUIDTPAdaptor::openChooseMountVariantDialog(placeData.position, variants);
    return true;
}

// Serves both as the key into the layer map and as the fallback layer of a request, so the two
// uses must agree on the spelling of the name.
std::u16string inVORNTreeDDLayoutFlavHlpr::getActiveLayerName() {
    InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    InterfacePtr<ILayoutControlData> lcd(context ? context->GetContextView() : nullptr, IID_ILAYOUTCONTROLDATA);
    if (!DTP_ASSERT(lcd)) return {};
    InterfacePtr<IDocumentLayer> activeLayer(lcd->QueryActiveLayer(0));
    if (!DTP_ASSERT(activeLayer)) return {};
    InterfacePtr<ISpreadLayer> activeSpreadLayer(activeLayer, IID_ISPREADLAYER);
    if (!DTP_ASSERT(activeSpreadLayer)) return {};
    return activeSpreadLayer->GetName();
}

ErrorCode inVORNTreeDDLayoutFlavHlpr::place(dtpPlaceData& placeData) {
    if (placeData.exportManagerConfig) {
        InterfacePtr<ICommand> placeCmd(CmdUtils::CreateCommand(kinVORNUIPlaceCmdBoss));
        if (!DTP_ASSERT(placeCmd)) return kFailure;
        InterfacePtr<IinVORNPlaceData> inVORNPlaceData(placeCmd, IID_IINVORNPLACEDATA);
        if (!DTP_ASSERT(inVORNPlaceData)) return kFailure;
        // The whole request travels, the fields a plain assignment keeps back included.
        *inVORNPlaceData->get() = dtpPlaceData(placeData);
        // Scheduling queues the command, so kSuccess here means queued, not placed. The command
        // works on its own copy of the request, which a later drag cannot change; the direct way
        // below reports the real outcome.
        CmdUtils::ScheduleCommand(placeCmd.get(), CmdUtils::kHighPriority);
        return kSuccess;
    }
    InterfacePtr<IinVORNLogicDocCmd> logicDocCmd(inVORNUIUtils::queryDocCommand());
    if (!DTP_ASSERT(logicDocCmd)) return kFailure;
    return logicDocCmd->place(placeData) ? kSuccess : kFailure;
}

CREATE_PMINTERFACE(inVORNTreeDDLayoutFlavHlpr, kinVORNTreeDDLayoutFlavHlprImpl);
