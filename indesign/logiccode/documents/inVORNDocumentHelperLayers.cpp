// The document helper on layers: listing, showing, creating and deleting them, the locale veto on
// creating items on them, and applying a layer mapping.
#include "inVORNDocumentHelper.h"

#include "CmdUtils.h"
#include "IBoolData.h"
#include "IDocument.h"
#include "IDocumentLayer.h"
#include "ILayerList.h"
#include "IStringData.h"
#include "IStructureCmdData.h"
#include "InterfacePtr.h"
#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpStatus.h"
#include "dtpVORNStringUtils.h"
#include "inVORNLogicUtils.h"

namespace {

// The locale code whose high byte vetoes creating items on layers; -1 keeps the rule off.
int32_t gVetoLocaleCode = -1;

// Processes a command on one layer; fails when the host has no such command.
dtpStatus processOnLayer(ClassID cls, const UIDRef& layer, bool& processed) {
    // Two outcomes are kept apart here and in showLayer. The returned status tells whether the
    // command could be built at all, processed tells whether it ran successfully. Callers give up
    // on the first kind of failure, as it would recur for every layer, and can go on to the next
    // layer after the second.
    InterfacePtr<ICommand> layerCmd(CmdUtils::CreateCommand(cls));
    if (!layerCmd) return DTP_FAIL_ASSERT(layerCmd);
    layerCmd->SetItemList(UIDList(layer));
    processed = inVORNLogicUtils::processCommand(layerCmd.get());
    return dtpStatus::ok();
}

// Shows or hides the layer; fails when the host has no such command.
dtpStatus showLayer(const UIDRef& layer, bool show, bool& processed) {
    InterfacePtr<ICommand> showHideLayerCmd(CmdUtils::CreateCommand(kShowHideLayerCmdBoss));
    if (!showHideLayerCmd) return DTP_FAIL_ASSERT(showHideLayerCmd);
    InterfacePtr<IBoolData> showHideData(showHideLayerCmd, IID_IBOOLDATA);
    if (!showHideData) return DTP_FAIL_ASSERT(showHideData);
    // The flag has to be on the command before it is processed, as it is what decides between
    // showing and hiding.
    showHideData->Set(show);
    showHideLayerCmd->SetItemList(UIDList(layer));
    processed = inVORNLogicUtils::processCommand(showHideLayerCmd.get());
    return dtpStatus::ok();
}

}  // namespace

// The code is one value for the whole process, so setting it affects canCreateOnLayer for every
// helper and document, not just the one at hand. A negative value switches the rule off.
void inVORNDocumentHelper::setLocaleVeto(int32_t localeCode) { gVetoLocaleCode = localeCode; }

std::set<std::u16string> inVORNDocumentHelper::getLayers(bool visibleOnly) {
    std::set<std::u16string> names;
    InterfacePtr<ILayerList> layerList(fDocument, IID_ILAYERLIST);
    if (!DTP_ASSERT(layerList)) return names;
    for (int32_t i = 0; i < layerList->GetCount(); ++i) {
        InterfacePtr<IDocumentLayer> docLayer(fDocument.GetDataBase(), layerList->GetNthLayerUID(i), IID_IDOCUMENTLAYER);
        // A layer that can't be read ends the walk, and the names gathered so far are returned. A
        // caller can't tell such a partial set from a complete one.
        if (!DTP_ASSERT(docLayer)) return names;
        // Only user layers count; the list also holds layers that are not. Since the names go into
        // a set, the result is in name order and says nothing about the stacking of the layers.
        if (docLayer->IsUserLayer() && (!visibleOnly || docLayer->IsVisible())) names.insert(docLayer->GetName().GetText());
    }
    return names;
}

// Shows the user layers named and hides the other user layers. Names without a layer in the
// document are ignored; nothing is created or deleted.
void inVORNDocumentHelper::setVisibleLayers(const std::set<std::u16string>& names) {
    InterfacePtr<ILayerList> layerList(fDocument, IID_ILAYERLIST);
    if (!DTP_ASSERT(layerList)) return;
    for (int32_t i = 0; i < layerList->GetCount(); ++i) {
        UIDRef layer(fDocument.GetDataBase(), layerList->GetNthLayerUID(i));
        InterfacePtr<IDocumentLayer> docLayer(layer, IID_IDOCUMENTLAYER);
        if (!DTP_ASSERT(docLayer)) return;
        if (!docLayer->IsUserLayer()) continue;
        bool wanted = names.count(docLayer->GetName().GetText()) != 0, processed = false;
        // A command is processed only when the state really changes. For visible layers A and B
        // and the names {B, C}, A is hidden, B is left alone and C has no effect.
        if (wanted != docLayer->IsVisible() && showLayer(layer, wanted, processed).failed()) return;
    }
}

// Reduces the document to the named user layers and makes those visible. In contrast to
// setVisibleLayers, the others are deleted, with what is on them. Missing names are not created.
void inVORNDocumentHelper::setLayers(const std::set<std::u16string>& names) {
    InterfacePtr<ILayerList> layerList(fDocument, IID_ILAYERLIST);
    if (!DTP_ASSERT(layerList)) return;
    // The index moves on only when the layer stays. With A at 1 and B at 2 and the names {B},
    // deleting A moves B to 1, so 1 has to be visited again. After a failed deletion the index
    // does advance, otherwise the loop would not end.
    for (int32_t i = 0; i < layerList->GetCount();) {
        UIDRef layer(fDocument.GetDataBase(), layerList->GetNthLayerUID(i));
        InterfacePtr<IDocumentLayer> docLayer(layer, IID_IDOCUMENTLAYER);
        if (!docLayer || !docLayer->IsUserLayer()) {
            ++i;
            continue;
        }
        // The name is copied now because the messages below need it after the layer may have been
        // deleted.
        std::u16string name = docLayer->GetName().GetText();
        bool processed = false;
        if (!names.count(name)) {
            if (processOnLayer(kDeleteLayerCmdBoss, layer, processed).failed()) return;
            if (processed) {
                // The following layer has moved into this place.
                DTP_LOG_CATEGORY(dtpLog::kFinest, kLogCategory, "Deleted layer %s\n", dtpVORNStringUtils::toUTF8(name).c_str());
                continue;
            }
            DTP_ERROR_MESSAGE("Failed to delete layer %s\n", dtpVORNStringUtils::toUTF8(name).c_str());
        } else if (!docLayer->IsVisible()) {
            if (showLayer(layer, true, processed).failed()) return;
            if (!processed) DTP_ERROR_MESSAGE("Failed to show layer %s\n", dtpVORNStringUtils::toUTF8(name).c_str());
        }
        ++i;
    }
}

UID inVORNDocumentHelper::createLayer(const UIDRef& layerList, const std::u16string& name) {
    InterfacePtr<ICommand> layerCmd(CmdUtils::CreateCommand(kNewLayerCmdBoss));
    if (!DTP_ASSERT(layerCmd)) return kInvalidUID;
    InterfacePtr<INewLayerCmdData> layerData(layerCmd, IID_INEWLAYERCMDDATA);
    if (!DTP_ASSERT(layerData)) return kInvalidUID;
    // The eighth argument is the only one that depends on the name: it is false for note layers
    // and true for others.
    layerData->Set(layerList, PMString(name, false), true, false, false, false, 0, !dtpDocument::isNoteLayer(name), true);
    // A processed command is not enough: the new layer's UID comes from the item list, which must
    // hold exactly one entry. Otherwise the caller gets kInvalidUID.
    if (inVORNLogicUtils::processCommand(layerCmd.get()) && layerCmd->GetItemList().Length() == 1)
        return layerCmd->GetItemList()[0];
    DTP_ERROR_MESSAGE("Failed to create layer\n");
    return kInvalidUID;
}

bool inVORNDocumentHelper::createLayer(const std::u16string& name) {
    InterfacePtr<ILayerList> layerList(fDocument, IID_ILAYERLIST);
    if (!DTP_ASSERT(layerList)) return false;
    // The document itself is passed as the layer list, which is why the query above first makes
    // sure that it has that interface.
    return createLayer(fDocument, name) != kInvalidUID;
}

// Answers in three steps: the locale veto comes first and applies whatever the layer, then a
// missing layer gives answerWhenMissing, and an existing one gives true unless it is locked.
bool inVORNDocumentHelper::canCreateOnLayer(const std::u16string& name, bool answerWhenMissing) {
    // The code 0x0212 has the high byte 0x02 and is vetoed, 0x0112 has 0x01 and passes. The
    // default of -1 would yield 0xFF here, so the test for a non-negative code below is what keeps
    // the rule off.
    const int32_t highByte = (gVetoLocaleCode >> 8) & 0xFF;
    if (gVetoLocaleCode >= 0 && (highByte == 0xFF || highByte == 0x02))
        return DTP_FAIL_FALSE(dtpLog::kWarning, dtpStatus::kFailed, "Items are not created on layers under the locale 0x%x\n",
                        gVetoLocaleCode);
    InterfacePtr<ILayerList> layerList(fDocument, IID_ILAYERLIST);
    if (!DTP_ASSERT(layerList)) return false;
    UID layer = layerList->FindByName(PMString(name, false));
    if (layer == kInvalidUID) return answerWhenMissing;
    InterfacePtr<IDocumentLayer> docLayer(fDocument.GetDataBase(), layer, IID_IDOCUMENTLAYER);
    if (!DTP_ASSERT(docLayer)) return false;
    return !docLayer->IsLocked();
}

// Renames, duplicates and deletes layers until the mapping is met. For layers A and D and the
// mapping A to {B, C}, A is renamed to B, C is created and filled from it, and D, which is
// nobody's target, is deleted at the end.
void inVORNDocumentHelper::applyLayerMapping(const LayerMapping& mapping) {
    InterfacePtr<ILayerList> layerList(fDocument, IID_ILAYERLIST);
    if (!DTP_ASSERT(layerList)) return;
    IDataBase* db = fDocument.GetDataBase();
    // This map follows the user layers through the renames and duplications below, so that later
    // steps need not read the layer list again.
    std::map<std::u16string, UIDRef> existing;
    for (int32_t i = 0; i < layerList->GetCount(); ++i) {
        InterfacePtr<IDocumentLayer> docLayer(db, layerList->GetNthLayerUID(i), IID_IDOCUMENTLAYER);
        if (!DTP_ASSERT(docLayer)) return;
        if (docLayer->IsUserLayer()) existing[docLayer->GetName().GetText()] = UIDRef(db, layerList->GetNthLayerUID(i));
    }
    std::set<std::u16string> used;
    // All targets are collected before anything changes, because a layer may be the target of a
    // source that is handled later.
    for (const auto& [source, targets] : mapping) used.insert(targets.begin(), targets.end());

    for (const auto& [sourceName, targets] : mapping) {
        auto found = existing.find(sourceName);
        if (found == existing.end()) continue;
        // The reference is copied out of the map, since the entry is erased when the layer is
        // renamed. The renamed layer keeps its UID, so further targets can still be duplicated
        // from it.
        const UIDRef source = found->second;
        for (const std::u16string& target : std::set<std::u16string>(targets)) {
            // A target that is the source itself or already exists needs no new layer and is left
            // as it is.
            if (target == sourceName || existing.count(target)) continue;
            // The first target takes over the source layer by renaming it, which saves a copy. The
            // remaining targets each get a new layer into which the source is duplicated.
            if (target == *targets.begin()) {
                InterfacePtr<ICommand> layerCmd(CmdUtils::CreateCommand(kRenameLayerCmdBoss));
                if (!DTP_ASSERT(layerCmd)) return;
                InterfacePtr<IStringData> layerData(layerCmd, IID_ISTRINGDATA);
                if (!DTP_ASSERT(layerData)) return;
                layerData->Set(PMString(target, false));
                layerCmd->SetItemList(UIDList(source));
                if (!inVORNLogicUtils::processCommand(layerCmd.get())) DTP_ERROR_MESSAGE("Failed to rename layer\n");
                existing[target] = source;
                existing.erase(sourceName);
                continue;
            }
            UID created = createLayer(fDocument, target);
            if (created == kInvalidUID) continue;
            InterfacePtr<ICommand> layerCmd(CmdUtils::CreateCommand(kDuplicateLayerCmdBoss));
            if (!DTP_ASSERT(layerCmd)) return;
            InterfacePtr<ILayerPairCmdData> layerData(layerCmd, IID_ILAYERPAIRCMDDATA);
            if (!DTP_ASSERT(layerData)) return;
            layerData->Set(source, UIDRef(db, created));
            if (inVORNLogicUtils::processCommand(layerCmd.get()))
                existing[target] = UIDRef(db, created);
            else
                DTP_ERROR_MESSAGE("Failed to duplicate layer\n");
        }
    }

    size_t deleted = 0;
    for (const auto& [name, layer] : existing) {
        if (used.count(name)) continue;
        // The map is not changed in this loop, so its size less the number deleted is what is
        // left. With two unused layers the first goes, then 2 equals 1 + 1 and the second stays,
        // because a document must keep one layer.
        if (existing.size() == deleted + 1) {
            DTP_LOG(dtpLog::kWarning, "Last layer cannot be deleted");
            continue;
        }
        bool processed = false;
        if (!processOnLayer(kDeleteLayerCmdBoss, layer, processed)) return;
        if (processed)
            ++deleted;
        else
            DTP_ERROR_MESSAGE("Failed to delete layers\n");
    }
}
