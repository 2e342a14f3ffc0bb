// New graphic frames on a layer of a host document, or anchored inline in a story.
#include "inVORNPageItemAssetNewHelper.h"

#include "CmdUtils.h"
#include "Graphics.h"
#include "IAnchoredObjectData.h"
#include "IDocument.h"
#include "IDocumentLayer.h"
#include "IHierarchy.h"
#include "IStyleInfo.h"
#include "PageItemCmdData.h"
#include "PageItemIDs.h"
#include "IRangeData.h"
#include "ITextModel.h"
#include "ITextModelCmds.h"
#include "IUIDData.h"
#include "InterfacePtr.h"
#include "StoryText.h"
#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpPageItem.h"
#include "dtpStatus.h"
#include "inVORNCompatUtils.h"
#include "inVORNDocumentHelper.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemAssetHelper.h"
#include "inVORNPageItemBaseTextHelper.h"
#include "inVORNPageItemHelper.h"

// Copies bounds and layer name from an existing item, so it overwrites what earlier setLocation or
// setLayer calls stored. The layer creation flag stays as it was.
bool inVORNPageItemAssetNewHelper::initFrom(dtpPageItem& item) {
    double left = 0, top = 0, right = 0, bottom = 0;
    item.getLocation(left, top, right, bottom, true, false);
    fLeft = left, fTop = top, fRight = right, fBottom = bottom;
    fLayerName = item.getLayerName();
    // The document is taken only from an item whose helper is the host's own. For another item
    // fDocument keeps its former value, and create() still refuses if that has no database.
    if (const auto* base = dynamic_cast<const inVORNPageItemHelper*>(item.getPageItemHelper()))
        fDocument = inVORNLogicUtils::getDocumentUIDRef(base->getFrameUIDRef());
    fReady = true;
    return fReady;
}

// An empty or inverted extent is logged and repaired, not refused: left and top stay and the far
// edge moves. With left 50 and right 20, right becomes 50 + 18 = 68. The call returns true either
// way.
bool inVORNPageItemAssetNewHelper::setLocation(double left, double top, double right, double bottom) {
    fLeft = left, fTop = top, fRight = right, fBottom = bottom;
    if (fRight <= fLeft || fBottom <= fTop) {
        DTP_ERROR_MESSAGE("inVORNPageItemAssetNewHelper::setLocation size is 0");
        if (fRight <= fLeft) fRight = fLeft + kMinimumSize;
        if (fBottom <= fTop) fBottom = fTop + kMinimumSize;
    }
    fReady = true;
    return true;
}

// On a document helper of another kind the earlier fDocument is kept and false is returned.
bool inVORNPageItemAssetNewHelper::setDocument(dtpDocument& document) {
    const auto* docHelper = dynamic_cast<const inVORNDocumentHelper*>(document.getDocumentHelper());
    if (!DTP_ASSERT(docHelper)) return false;
    fDocument = docHelper->getDocument();
    return true;
}

// Only stores the request; the layer is resolved in create(). An empty name is accepted here but
// makes create() refuse.
bool inVORNPageItemAssetNewHelper::setLayer(const std::u16string& name, bool create) {
    fLayerName = name;
    fLayerFlag = create;
    return true;
}

// Repeated calls are harmless: once a frame exists, true comes back and no second one is made.
// Before that, bounds, document and a layer name must have been set, in whatever order.
bool inVORNPageItemAssetNewHelper::create() {
    if (fCreated) return true;
    if (!fReady || !fDocument.GetDataBase() || fLayerName.empty())
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kInvalidInput, "the new frame lacks its location, document or layer");
    UIDRef parent;
    PMRect rect{fLeft, fTop, fRight, fBottom};
    UID layer = kInvalidUID;
    // parent and layer are still null here and get their values from this call, so its failure has
    // to stop the creation.
    if (inVORNLogicUtils::getNewItemPlace(fDocument, fLayerName, fLayerFlag, parent, rect, layer).failed())
        return false;
    const UID frame = Graphics::CreateGraphicFrame(parent.GetDataBase(), parent.GetUID(), rect, layer);
    fNewFrame = UIDRef(parent.GetDataBase(), frame);
    // fCreated, not fNewFrame, tells whether a frame exists: after a failed creation fNewFrame
    // still carries a database with an invalid UID.
    fCreated = frame != kInvalidUID;
    return fCreated;
}

// Works in two commands: the first inserts the anchor character, the second ties the frame to it.
// The order matters, because the second addresses the character by its index.
UIDRef inVORNPageItemAssetNewHelper::makeInline(ITextModel* textModel, int32_t textIndex, const UIDRef& frame) {
    if (!textModel || frame == UIDRef()) return UIDRef();
    InterfacePtr<ITextModelCmds> textModelCmds(textModel, IID_ITEXTMODELCMDS);
    if (!DTP_ASSERT(textModelCmds)) return UIDRef();
    InterfacePtr<ICommand> insertTextCmd(textModelCmds->InsertCmd(textIndex, std::u16string(1, TextChars::kAnchor)));
    if (!DTP_ASSERT(insertTextCmd) || !inVORNLogicUtils::processCommand(insertTextCmd.get())) return UIDRef();
    InterfacePtr<ICommand> changeILGCmd(CmdUtils::CreateCommand(kChangeILGCmdBoss));
    if (!DTP_ASSERT(changeILGCmd)) return UIDRef();
    InterfacePtr<IRangeData> rangeData(changeILGCmd, IID_IRANGEDATA);
    if (!DTP_ASSERT(rangeData)) return UIDRef();
    InterfacePtr<IUIDData> ilgUIDData(changeILGCmd, IID_IUIDDATA);
    if (!DTP_ASSERT(ilgUIDData)) return UIDRef();
    // Both ends are the index of the anchor just inserted. With textIndex 10 the anchor stands at
    // 10 and the former character 10 has moved to 11.
    rangeData->Set(textIndex, textIndex);
    ilgUIDData->Set(frame);
    changeILGCmd->SetItemList(UIDList(::GetUIDRef(textModel)));
    return inVORNLogicUtils::processCommand(changeILGCmd.get()) ? frame : UIDRef();
}

// Serves only a helper without page bounds: after initFrom or setLocation fReady is set and
// nothing is done. The early return gives fCreated, so a repeat after success reports true and a
// refused first call reports false.
bool inVORNPageItemAssetNewHelper::createInline(dtpPageItem& textItem, int32_t textIndex, double width,
                                                double height) {
    auto* textHelper = dynamic_cast<inVORNPageItemBaseTextHelper*>(textItem.getTextHelper());
    if (fReady || fCreated || !textHelper) return fCreated;
    InterfacePtr<ITextModel> textModel(textHelper->queryTextModel());
    if (!DTP_ASSERT(textModel)) return false;
    IDataBase* db = ::GetDataBase(textModel.get());
    // The frame is made without a parent, in the story's own database, and at the origin, because
    // its place comes from the anchor set next.
    const UID frame = Graphics::CreateGraphicFrame(db, kInvalidUID, {0, 0, width, height});
    fNewFrame = makeInline(textModel.get(), textIndex, UIDRef(db, frame));
    fCreated = fNewFrame != UIDRef();
    return fCreated;
}

namespace {

// The document of the database; its styles are found through it.
InterfacePtr<IDocument> queryDocument(IDataBase* db) {
    return InterfacePtr<IDocument>(db, db ? db->GetRootUID() : kInvalidUID, IID_IDOCUMENT);
}

// The name of the paragraph style at the anchor of the inline item that holds the source; empty
// when the source stands in no text.
std::u16string getSrcParaStyle(const UIDRef& source) {
    IDataBase* db = source.GetDataBase();
    // Climbs from the source through its parents until an item with anchor data is found, so a
    // source nested inside an inline frame is handled too. Reaching the top without one yields the
    // empty name.
    for (UID uid = source.GetUID(); uid != kInvalidUID;) {
        InterfacePtr<IHierarchy> itemHier(db, uid, IID_IHIERARCHY);
        if (!DTP_ASSERT(itemHier)) return u"";
        InterfacePtr<IAnchoredObjectData> inlineData(db, uid, IID_IANCHOREDOBJECTDATA);
        if (!inlineData) {
            uid = itemHier->GetParentUID();
            continue;
        }
        InterfacePtr<ITextModel> itemModel(db, inlineData->GetStoryUID(), IID_ITEXTMODEL);
        const int32_t anchor = inlineData->GetAnchorIndex();
        if (!DTP_ASSERT(itemModel) || anchor < 0) return u"";
        UID style = itemModel->GetContent().ParaAt(anchor).style;
        // A paragraph that carries no style of its own counts as having the document's default
        // paragraph style.
        if (style == kInvalidUID) style = inVORNCompatUtils::getDefaultParaStyleUID(queryDocument(db).get());
        InterfacePtr<IStyleInfo> paraStyleInfo(db, style, IID_ISTYLEINFO);
        return DTP_ASSERT(paraStyleInfo) ? paraStyleInfo->GetName() : u"";
    }
    return u"";
}

// Gives the character at the index the named paragraph style of the text's document; a style the
// document lacks changes nothing.
void applyStyleToDest(ITextModel* textModel, int32_t textIndex, const std::u16string& name) {
    // An empty name means the source stood in no text, so the destination paragraph keeps its
    // style.
    if (name.empty()) return;
    InterfacePtr<IDocument> destDoc = queryDocument(::GetDataBase(textModel));
    // The style is matched by name because a UID has meaning only within its own database, and
    // source and destination may be different documents.
    const UID style = inVORNCompatUtils::getParaStyleUID(destDoc.get(), name);
    InterfacePtr<ITextModelCmds> textModelCmds(textModel, IID_ITEXTMODELCMDS);
    if (style == kInvalidUID || !DTP_ASSERT(textModelCmds)) return;
    InterfacePtr<ICommand> applyCmd(textModelCmds->ApplyStyleCmd(textIndex, 1, style, true, true));
    if (DTP_ASSERT(applyCmd)) inVORNLogicUtils::processCommand(applyCmd.get());
}

}  // namespace

// Anchors a copy of an existing item and leaves the source in place. A style that cannot be
// applied does not stop the work, whereas a failed copy or anchoring makes it return false.
bool inVORNPageItemAssetNewHelper::makeInline(dtpPageItem& textItem, int32_t textIndex, const dtpPageItemIDData& source) {
    auto* textHelper = dynamic_cast<inVORNPageItemBaseTextHelper*>(textItem.getTextHelper());
    const UIDRef sourceRef = inVORNLogicUtils::getUIDRef(source);
    if (fReady || fCreated || !textHelper || sourceRef == UIDRef()) return fCreated;
    InterfacePtr<ITextModel> textModel(textHelper->queryTextModel());
    if (!DTP_ASSERT(textModel)) return false;
    IDataBase* db = ::GetDataBase(textModel.get());
    // Runs before the anchor is inserted, so the character styled is the one now at textIndex,
    // which the anchor then pushes to textIndex + 1.
    applyStyleToDest(textModel.get(), textIndex, getSrcParaStyle(sourceRef));
    InterfacePtr<ICommand> copyCmd(CmdUtils::CreateCommand(kCopyCmdBoss));
    if (!DTP_ASSERT(copyCmd)) return false;
    InterfacePtr<ICopyCmdData> copyCmdData(copyCmd, IID_ICOPYCMDDATA);
    if (!DTP_ASSERT(copyCmdData)) return false;
    // The target is the text's database with no parent, which gives the unparented item that the
    // anchoring step expects, even when the source lies in another document.
    copyCmdData->Set(UIDList(sourceRef), UIDRef(db, kInvalidUID));
    // A failed command is shown by processCommand.
    if (!inVORNLogicUtils::processCommand(copyCmd.get())) return false;
    // The command can succeed and still create nothing; without this check GetRef(0) would read
    // from an empty list.
    if (copyCmdData->GetCreatedItems().IsEmpty())
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kHost, "copying the inline item made nothing");
    fNewFrame = makeInline(textModel.get(), textIndex, copyCmdData->GetCreatedItems().GetRef(0));
    fCreated = fNewFrame != UIDRef();
    return fCreated;
}

// Null until a frame was created. Each call builds a new helper that the caller owns, bound to the
// same frame.
std::unique_ptr<dtpPageItemHelper> inVORNPageItemAssetNewHelper::createPageItemHelper() {
    return fCreated ? std::make_unique<inVORNPageItemHelper>(fNewFrame) : nullptr;
}

std::unique_ptr<dtpPageItemAssetHelper> inVORNPageItemAssetNewHelper::createAssetHelper() {
    return fCreated ? std::make_unique<inVORNPageItemAssetHelper>(fNewFrame) : nullptr;
}
