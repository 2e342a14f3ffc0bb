// The document helper on pages as units: master pages, page creation and deletion, single pages
// and spreads, appending and flattening documents, and walks over a page's or spread's items.
#include "inVORNDocumentHelper.h"

#include "CmdUtils.h"
#include "HostSession.h"
#include "IBoolData.h"
#include "IDocument.h"
#include "IDocumentLayer.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "ILayerList.h"
#include "IMasterItemUtils.h"
#include "IMasterPage.h"
#include "IMasterSpread.h"
#include "IMasterSpreadList.h"
#include "IPageList.h"
#include "IPageUtils.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "IStructureCmdData.h"
#include "IUIDData.h"
#include "InterfacePtr.h"
#include "TransformUtils.h"
#include "dtpLog.h"
#include "dtpRect.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpStatus.h"
#include "dtpVORNLogicEvent.h"
#include "dtpVORNStringUtils.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemIterator.h"

#include <algorithm>
#include <sstream>

namespace {

// A new-page command for the spread, count pages after position, with the master (0: none); fails
// (asserted) when the host lacks the command or its data.
dtpStatus newPagesCommand(IDataBase* db, UID spread, int32_t count, int32_t position, UID master,
                          InterfacePtr<ICommand>& newPageCmd) {
    // The command is only built and filled here; the caller owns it through newPageCmd and
    // processes it. That way callers can tell a failed lookup from a failed command.
    newPageCmd.reset(CmdUtils::CreateCommand(kNewPageCmdBoss));
    if (!newPageCmd) return DTP_FAIL_ASSERT(newPageCmd);
    InterfacePtr<IPageCmdData> pageCmdData(newPageCmd, IID_IPAGECMDDATA);
    if (!pageCmdData) return DTP_FAIL_ASSERT(pageCmdData);
    // Without a master the command's own data for it stays untouched.
    if (master != kInvalidUID) {
        InterfacePtr<IApplyMasterCmdData> applyMasterCmdData(newPageCmd, IID_IAPPLYMASTERCMDDATA);
        if (!applyMasterCmdData) return DTP_FAIL_ASSERT(applyMasterCmdData);
        applyMasterCmdData->SetApplyMasterCmdData(UIDRef(db, master), 0);
    }
    // position counts the pages of the spread that come before the new ones: 0 would be in front
    // of the first page, the number of pages in the spread is behind the last.
    pageCmdData->Set(UIDRef(db, spread), count, position, 0, 0, kPMPageSizeNeighbor);
    return dtpStatus::ok();
}

// A new spread of one page at the end of the document, with the master.
dtpStatus newSpreadCommand(const UIDRef& document, UID master, InterfacePtr<ICommand>& newSpreadCmd) {
    newSpreadCmd.reset(CmdUtils::CreateCommand(kNewSpreadCmdBoss));
    if (!newSpreadCmd) return DTP_FAIL_ASSERT(newSpreadCmd);
    InterfacePtr<INewSpreadCmdData> spreadCmdData(newSpreadCmd, IID_INEWSPREADCMDDATA);
    if (!spreadCmdData) return DTP_FAIL_ASSERT(spreadCmdData);
    // The arguments ask for one spread, at -1 for the end of the document, with one page in it.
    // appendDocument fills the same data with the page count of a source spread.
    spreadCmdData->Set(document, 1, -1, 0, 1, 0, 0, 0, 0);
    InterfacePtr<IApplyMasterCmdData> applyMasterCmdData(newSpreadCmd, IID_IAPPLYMASTERCMDDATA);
    if (!applyMasterCmdData) return DTP_FAIL_ASSERT(applyMasterCmdData);
    applyMasterCmdData->SetApplyMasterCmdData(UIDRef(document.GetDataBase(), master), 0);
    return dtpStatus::ok();
}

}  // namespace

bool inVORNDocumentHelper::createPage() {
    // Listeners are told before anything is looked up, so the spreads and pages read below already
    // include whatever they change.
    dtpVORNLogicEvent::getInstance().beforeAddPage(this);
    IDataBase* db = fDocument.GetDataBase();
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList)) return false;
    UID last = spreadList->GetNthSpreadUID(spreadList->GetSpreadCount() - 1);
    InterfacePtr<ISpread> spread(db, last, IID_ISPREAD);
    if (!DTP_ASSERT(spread)) return false;
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    // The new page takes over the master of the document's last page, whether it joins the last
    // spread or starts one.
    InterfacePtr<IMasterPage> lastMasterPage(db, pageList->GetNthPageUID(pageList->GetPageCount() - 1), IID_IMASTERPAGE);
    if (!DTP_ASSERT(lastMasterPage)) return false;
    InterfacePtr<ICommand> command;
    // A page that joins goes behind all pages of the last spread, hence the page count as
    // position. In the other case a spread with a single page is added at the end.
    const dtpStatus made = nextPageJoinsLastSpread(*spread)
                               ? newPagesCommand(db, last, 1, spread->GetNumPages(), lastMasterPage->GetMasterSpreadUID(),
                                                 command)
                               : newSpreadCommand(fDocument, lastMasterPage->GetMasterSpreadUID(), command);
    if (made.failed()) return false;
    // The event follows a failed command too, but no failed lookup.
    const bool added = inVORNLogicUtils::processCommand(command.get());
    dtpVORNLogicEvent::getInstance().afterAddPage(this);
    return added;
}

// createPage and getSpreadIndexOfNextPage both decide by this rule. They have to keep sharing it,
// or the predicted spread would differ from the one the page really lands in.
bool inVORNDocumentHelper::nextPageJoinsLastSpread(const ISpread& lastSpread) const {
    // As a layout application adds pages: each in a spread of its own, or with facing pages the
    // right page that completes a spread ending in a left page.
    const int32_t pages = lastSpread.GetNumPages();
    Utils<IPageUtils> pageUtils;
    // With facing pages and the spreads [right], [left, right], the last page is a right one, so
    // the next page starts a spread. That page is then a left one, and the page after it joins. An
    // empty spread or missing page utilities give false, hence a new spread.
    return pages > 0 && pageUtils &&
           pageUtils->GetPageSide(UIDRef(fDocument.GetDataBase(), lastSpread.GetNthPageUID(pages - 1))) ==
               IPageUtils::kLeftHand;
}

// Tells in which spread the page after pageIndex is, or would be if createPage were called now.
// Nothing is created, and spreadIndex is written only on the way to a true result.
bool inVORNDocumentHelper::getSpreadIndexOfNextPage(int32_t pageIndex, int32_t& spreadIndex) {
    if (!isValid()) return false;
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!DTP_ASSERT(pageList) || !DTP_ASSERT(spreadList) || pageIndex < 0 || pageIndex >= pageList->GetPageCount())
        return false;
    // The next page exists already, so its actual spread is the answer, without applying the rule
    // for new pages.
    if (pageIndex + 1 < pageList->GetPageCount()) {
        spreadIndex = getSpreadIndex(pageIndex + 1);
        return true;
    }
    // Where createPage puts it.
    const int32_t spreads = spreadList->GetSpreadCount();
    InterfacePtr<ISpread> last(fDocument.GetDataBase(), spreadList->GetNthSpreadUID(spreads - 1), IID_ISPREAD);
    if (!DTP_ASSERT(last)) return false;
    // With two spreads, a last spread ending in a left page gives 1, the index of that spread; one
    // ending in a right page gives 2, the index the new spread will get.
    spreadIndex = nextPageJoinsLastSpread(*last) ? spreads - 1 : spreads;
    return true;
}

// Inserts count pages right behind the page pageIndex, in the same spread and with the master of
// that page.
bool inVORNDocumentHelper::insertPages(int32_t count, int32_t pageIndex) {
    dtpVORNLogicEvent::getInstance().beforeInsertPages(this);
    // The query takes the page's index in the document and replaces it by the index within its
    // spread. pageIndex itself stays as it was, as it is needed for the master page below.
    int32_t inSpread = pageIndex;
    InterfacePtr<ISpread> spread(queryISpreadForPageIndex(inSpread));
    if (!DTP_ASSERT(spread)) return false;
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    IDataBase* db = fDocument.GetDataBase();
    InterfacePtr<IMasterPage> lastMasterPage(db, pageList->GetNthPageUID(pageIndex), IID_IMASTERPAGE);
    if (!DTP_ASSERT(lastMasterPage)) return false;
    InterfacePtr<ICommand> newPageCmd;
    // For the second page of a spread inSpread is 1, so the position is 2: two pages stay in front
    // of the new ones.
    if (newPagesCommand(db, GetUID(spread.get()), count, inSpread + 1, lastMasterPage->GetMasterSpreadUID(), newPageCmd)
            .failed())
        return false;
    const bool added = inVORNLogicUtils::processCommand(newPageCmd.get());
    dtpVORNLogicEvent::getInstance().afterInsertPages(this);
    return added;
}

// Deletes the pages from first up to but not including end, so 2 and 4 delete the pages with the
// indexes 2 and 3; an end of -1 means through the last page. A location given by the caller is
// moved along with the page it lies on, and a newSectionStart above 0 is applied after the
// deletion.
bool inVORNDocumentHelper::deletePages(int32_t first, int32_t end, dtpRect* location, int32_t newSectionStart) {
    InterfacePtr<IDocument> doc(fDocument, IID_IDOCUMENT);
    if (!DTP_ASSERT(doc)) return false;
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return false;
    IDataBase* db = fDocument.GetDataBase();
    const bool hasLocation = location != nullptr;
    UIDList doomed(db);
    UID anchor = kInvalidUID;
    PMPoint inner;
    // A negative first is treated as 0. Pages are gathered while all indexes are still valid and
    // deleted later in one command, so that none shifts during the walk.
    for (int32_t index = std::max(first, 0); index < pageList->GetPageCount(); ++index) {
        UID page = pageList->GetNthPageUID(index);
        if (end == -1 || index < end) {
            doomed.Append(page);
        } else if (hasLocation && anchor == kInvalidUID) {
            InterfacePtr<IGeometry> pageGeom(db, page, IID_IGEOMETRY);
            if (!DTP_ASSERT(pageGeom)) return false;
            PMPoint point{location->left, location->top};
            if (PasteboardBounds(pageGeom.get()).PointIn(point)) {
                // The corner is kept in the page's own coordinates. These stay the same when the
                // deletion moves the page on the pasteboard, which pasteboard coordinates would
                // not.
                TransformPasteboardPointToInner(pageGeom.get(), &point);
                inner = point;
                anchor = page;
            }
        }
    }
    bool deleted = false;
    if (!doomed.IsEmpty()) {
        InterfacePtr<ICommand> deletePageCmd(CmdUtils::CreateCommand(kDeletePageCmdBoss));
        if (!DTP_ASSERT(deletePageCmd)) return false;
        deletePageCmd->SetItemList(doomed);
        inVORNLogicUtils::processCommand(deletePageCmd.get());
        deleted = true;
    }
    // This comes after the deletion, so that it applies to the pages that are left.
    if (newSectionStart > 0) setSectionStart(newSectionStart);
    if (anchor != kInvalidUID) {
        InterfacePtr<IGeometry> pageGeom(db, anchor, IID_IGEOMETRY);
        TransformInnerPointToPasteboard(pageGeom.get(), &inner);
        // Suppose the corner was at x 1250, 50 into its page, and the page now begins at 600. The
        // corner is then at 650 and dx is -600. Moving both edges by the same amount keeps the
        // width, and dy does so for the height.
        const double dx = inner.x - location->left, dy = inner.y - location->top;
        *location = {location->left + dx, location->top + dy, location->right + dx, location->bottom + dy};
    } else if (hasLocation) {
        std::ostringstream text;
        text << "X: " << location->left << " Y: " << location->top;
        DTP_LOG(dtpLog::kError, "Failed to adjust location %s", text.str().c_str());
    }
    return deleted;
}

// spreadNumber counts from 1, and a number outside the document falls back to the first spread. A
// document with a single spread is left as it is.
void inVORNDocumentHelper::makeSingleSpread(int32_t spreadNumber) {
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList) || spreadList->GetSpreadCount() <= 1) return;
    if (spreadNumber < 1 || spreadNumber > spreadList->GetSpreadCount()) spreadNumber = 1;
    UIDList others(fDocument.GetDataBase());
    for (int32_t i = 0; i < spreadList->GetSpreadCount(); ++i)
        if (i != spreadNumber - 1) others.Append(spreadList->GetNthSpreadUID(i));
    InterfacePtr<ICommand> deleteSpreadCmd(CmdUtils::CreateCommand(kDeleteSpreadCmdBoss));
    if (!DTP_ASSERT(deleteSpreadCmd)) return;
    deleteSpreadCmd->SetItemList(others);
    inVORNLogicUtils::processCommand(deleteSpreadCmd.get());
}

// Reduces the document in three steps that build on each other: down to one spread, then to the
// page of the wanted side, then the layers. The layers are mapped last, so only what remains has
// to be worked on.
void inVORNDocumentHelper::makeSinglePage(int32_t spreadNumber, bool keepLeft, const LayerMapping& mapping,
                                          bool keep) {
    makeSingleSpread(spreadNumber);
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList)) return;
    IDataBase* db = fDocument.GetDataBase();
    // After makeSingleSpread the spread that was kept is the first, whatever its number was
    // before.
    InterfacePtr<IGeometry> nthSpreadGeom(db, spreadList->GetNthSpreadUID(0), IID_IGEOMETRY);
    if (!DTP_ASSERT(nthSpreadGeom)) return;
    InterfacePtr<ISpread> theSpread(nthSpreadGeom, IID_ISPREAD);
    if (!DTP_ASSERT(theSpread)) return;
    Utils<IPageUtils> pageUtils;
    const IPageUtils::PageSide wanted = keepLeft ? IPageUtils::kLeftHand : IPageUtils::kRightHand;
    std::vector<UID> doomed;
    bool found = false;
    for (int32_t p = 0; p < theSpread->GetNumPages(); ++p) {
        UID page = theSpread->GetNthPageUID(p);
        // Without the page utilities the side is kUnisex, which matches neither left nor right, so
        // the fallback below decides which page stays.
        IPageUtils::PageSide side = pageUtils ? pageUtils->GetPageSide(UIDRef(db, page)) : IPageUtils::kUnisex;
        if (side == wanted)
            found = true;
        else
            doomed.push_back(page);
    }
    // When no page is on the wanted side, the first one is spared, because otherwise all pages of
    // the spread would be deleted. A lone page that is neither left nor right therefore survives
    // either value of keepLeft.
    if (!found && !doomed.empty() && doomed.front() == theSpread->GetNthPageUID(0)) doomed.erase(doomed.begin());
    if (!doomed.empty()) {
        InterfacePtr<ICommand> deletePageCmd(CmdUtils::CreateCommand(kDeletePageCmdBoss));
        if (!DTP_ASSERT(deletePageCmd)) return;
        // The flag is only ever set to false here. With keep the command retains its own default.
        if (!keep) {
            InterfacePtr<IBoolData> boolData(deletePageCmd, IID_IBOOLDATA);
            if (!DTP_ASSERT(boolData)) return;
            boolData->Set(false);
        }
        UIDList pages(db);
        for (UID page : doomed) pages.Append(page);
        deletePageCmd->SetItemList(pages);
        inVORNLogicUtils::processCommand(deletePageCmd.get());
    }
    // This also runs when no page had to be deleted, so the mapping takes effect on documents of
    // one page too.
    applyLayerMapping(mapping);
}

void inVORNDocumentHelper::makeSinglePage(int32_t spreadNumber, bool keepLeft, const NameMap& layerMapping,
                                          bool keep) {
    LayerMapping mapping;
    // Each source gets exactly one target. As that is the first target too, applyLayerMapping can
    // only rename for it and never duplicates a layer.
    for (const auto& [source, target] : layerMapping) mapping[source] = {target};
    makeSinglePage(spreadNumber, keepLeft, mapping, keep);
}

void inVORNDocumentHelper::applyMasterPage(const std::u16string& masterName, int32_t pageIndex) {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return;
    // The index is checked before the master spreads are searched, so a bad one is logged with the
    // page count and changes nothing.
    if (pageIndex < 0 || pageIndex >= pageList->GetPageCount()) {
        DTP_LOG(dtpLog::kError, "Invalid page index %d (max %d)", pageIndex, pageList->GetPageCount());
        return;
    }
    InterfacePtr<IMasterSpreadList> masterSpreadList(fDocument, IID_IMASTERSPREADLIST);
    if (!DTP_ASSERT(masterSpreadList)) return;
    IDataBase* db = fDocument.GetDataBase();
    for (int32_t i = 0; i < masterSpreadList->GetMasterSpreadCount(); ++i) {
        InterfacePtr<IMasterSpread> masterSpread(db, masterSpreadList->GetNthMasterSpreadUID(i), IID_IMASTERSPREAD);
        if (!DTP_ASSERT(masterSpread)) return;
        // The name has to match exactly, and the first master spread that has it decides; later
        // ones of the same name are not tried.
        if (masterSpread->GetName().GetText() != masterName) continue;
        InterfacePtr<IMasterPage> pageMasterInfo(db, pageList->GetNthPageUID(pageIndex), IID_IMASTERPAGE);
        if (!DTP_ASSERT(pageMasterInfo)) return;
        // The master is assigned only to a page whose master follows its spread. A page in another
        // state keeps what it has, and the search ends.
        if (pageMasterInfo->GetMasterState() == IMasterPage::kMasterFollowsSpread) {
            pageMasterInfo->SetMasterSpreadUID(masterSpreadList->GetNthMasterSpreadUID(i));
            return;
        }
        break;
    }
    DTP_LOG(dtpLog::kWarning, "Master spread name not found %s to page index %d", dtpVORNStringUtils::toUTF8(masterName).c_str(), pageIndex);
}

// Goes from the page to its master spread and on to the name. A lookup that fails on the way gives
// an empty name, which callers can't tell from a master without one.
std::u16string inVORNDocumentHelper::getMasterPageName(int32_t pageIndex) {
    InterfacePtr<IPageList> pageList(fDocument, IID_IPAGELIST);
    if (!DTP_ASSERT(pageList)) return {};
    InterfacePtr<IMasterPage> masterPage(fDocument.GetDataBase(), pageList->GetNthPageUID(pageIndex), IID_IMASTERPAGE);
    if (!DTP_ASSERT(masterPage)) return {};
    InterfacePtr<IMasterSpread> masterSpread(fDocument.GetDataBase(), masterPage->GetMasterSpreadUID(),
                                             IID_IMASTERSPREAD);
    if (!DTP_ASSERT(masterSpread)) return {};
    return masterSpread->GetName().GetText();
}

// Copies the source spread by spread: each time an empty spread with the same number of pages is
// added at the end, and the source spread is then duplicated into it. The first failure ends the
// loop, and spreads appended up to then stay in the document.
bool inVORNDocumentHelper::appendDocument(int32_t passThrough, const UIDRef& source) {
    InterfacePtr<ISpreadList> sourceSpreadList(source, IID_ISPREADLIST);
    if (!DTP_ASSERT(sourceSpreadList)) return false;
    for (int32_t i = 0; i < sourceSpreadList->GetSpreadCount(); ++i) {
        InterfacePtr<ICommand> newSpreadCmd(CmdUtils::CreateCommand(kNewSpreadCmdBoss));
        if (!DTP_ASSERT(newSpreadCmd)) return false;
        InterfacePtr<INewSpreadCmdData> newSpreadCmdData(newSpreadCmd, IID_INEWSPREADCMDDATA);
        if (!DTP_ASSERT(newSpreadCmdData)) return false;
        InterfacePtr<IApplyMasterCmdData> applyMasterData(newSpreadCmd, IID_IAPPLYMASTERCMDDATA);
        if (!DTP_ASSERT(applyMasterData)) return false;
        UIDRef sourceSpreadRef(source.GetDataBase(), sourceSpreadList->GetNthSpreadUID(i));
        InterfacePtr<ISpread> sourceSpread(sourceSpreadRef, IID_ISPREAD);
        if (!DTP_ASSERT(sourceSpread)) return false;
        newSpreadCmdData->Set(fDocument, 1, -1, 0, sourceSpread->GetNumPages(), 0, 0, 0, passThrough);
        // The new spread is given no master.
        applyMasterData->SetApplyMasterCmdData(UIDRef(), 1);
        InterfacePtr<IBindingLocationData> bindingLocation(newSpreadCmd, IID_IBINDINGLOCATIONDATA);
        if (!DTP_ASSERT(bindingLocation)) return false;
        bindingLocation->Set(-1);
        if (!inVORNLogicUtils::processCommand(newSpreadCmd.get())) return false;

        // The list is queried again after the command, so that its last entry is the spread just
        // added, which is the target of the duplication.
        InterfacePtr<ISpreadList> destSpreadList(fDocument, IID_ISPREADLIST);
        if (!DTP_ASSERT(destSpreadList)) return false;
        InterfacePtr<ICommand> duplicateSpreadCmd(CmdUtils::CreateCommand(kDuplicateSpreadCmdBoss));
        if (!DTP_ASSERT(duplicateSpreadCmd)) return false;
        InterfacePtr<ISpreadPairCmdData> duplicateSpreadCmdData(duplicateSpreadCmd, IID_ISPREADPAIRCMDDATA);
        if (!DTP_ASSERT(duplicateSpreadCmdData)) return false;
        duplicateSpreadCmdData->Set(sourceSpreadRef, UIDRef(fDocument.GetDataBase(),
                                                            destSpreadList->GetNthSpreadUID(destSpreadList->GetSpreadCount() - 1)));
        if (!inVORNLogicUtils::processCommand(duplicateSpreadCmd.get())) return false;
    }
    return true;
}

bool inVORNDocumentHelper::appendDocument(int32_t passThrough, dtpDocumentHelper& source) {
    // The other overload needs the host's reference to the document, and only this class of helper
    // has one. A different implementation is refused with an assertion.
    auto* host = dynamic_cast<inVORNDocumentHelper*>(&source);
    if (!DTP_ASSERT(host)) return false;
    return appendDocument(passThrough, host->getDocument());
}

// Moves the items of all user layers to one of them and deletes the rest. Moving has to come
// first, as items still on a layer would go with it.
bool inVORNDocumentHelper::flattenDocument() {
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList)) return false;
    InterfacePtr<ILayerList> layerList(fDocument, IID_ILAYERLIST);
    if (!DTP_ASSERT(layerList)) return false;
    IDataBase* db = fDocument.GetDataBase();
    UID target = kInvalidUID;
    std::vector<UID> others;
    for (int32_t l = 0; l < layerList->GetCount(); ++l) {
        InterfacePtr<IDocumentLayer> documentLayer(db, layerList->GetNthLayerUID(l), IID_IDOCUMENTLAYER);
        if (!DTP_ASSERT(documentLayer)) return false;
        if (!documentLayer->IsUserLayer()) continue;
        // The first user layer in the list becomes the target. Without any user layer, target
        // stays invalid, but then others is empty too and nothing is moved or deleted.
        if (target == kInvalidUID)
            target = layerList->GetNthLayerUID(l);
        else
            others.push_back(layerList->GetNthLayerUID(l));
    }
    for (int32_t s = 0; s < spreadList->GetSpreadCount(); ++s) {
        InterfacePtr<IHierarchy> hier(db, spreadList->GetNthSpreadUID(s), IID_IHIERARCHY);
        if (!DTP_ASSERT(hier)) return false;
        UIDList items(db);
        for (int32_t i = 0; i < hier->GetChildCount(); ++i) {
            InterfacePtr<IItemLayer> itemLayer(db, hier->GetChildUID(i), IID_IITEMLAYER);
            // Items already on the target or on a layer that is not a user layer are not in
            // question, and neither are children without layer data.
            if (itemLayer && std::find(others.begin(), others.end(), itemLayer->GetLayerUID()) != others.end())
                items.Append(hier->GetChildUID(i));
        }
        // A spread with nothing to move gets no command.
        if (items.IsEmpty()) continue;
        InterfacePtr<ICommand> moveToLayerCmd(CmdUtils::CreateCommand(kMoveToLayerCmdBoss));
        if (!DTP_ASSERT(moveToLayerCmd)) return false;
        InterfacePtr<IUIDData> uidData(moveToLayerCmd, IID_IUIDDATA);
        if (!DTP_ASSERT(uidData)) return false;
        uidData->Set(UIDRef(db, target));
        moveToLayerCmd->SetItemList(items);
        // Stopping here matters: the layers are deleted further down, and items that could not be
        // moved would be lost with them.
        if (!inVORNLogicUtils::processCommand(moveToLayerCmd.get())) return false;
    }
    // The emptied layers go, all in one command, so that none is passed over.
    if (!others.empty()) {
        InterfacePtr<ICommand> deleteLayerCmd(CmdUtils::CreateCommand(kDeleteLayerCmdBoss));
        if (!DTP_ASSERT(deleteLayerCmd)) return false;
        UIDList layers(db);
        for (UID layer : others) layers.Append(layer);
        deleteLayerCmd->SetItemList(layers);
        inVORNLogicUtils::processCommand(deleteLayerCmd.get());
    }
    return true;
}

// ---- page and spread walks ---------------------------------------------------------------------

std::unique_ptr<dtpPageItemIterator> inVORNDocumentHelper::createPageItemIteratorForNthPage(
    const dtpPageItemIteratorOptions& options, int32_t pageIndex) {
    // Becomes the page's index within its spread through the query, as in insertPages. Both are
    // needed: inSpread to address pages of the spread, pageIndex for the iterator.
    int32_t inSpread = pageIndex;
    InterfacePtr<ISpread> theSpread(queryISpreadForPageIndex(inSpread));
    if (!DTP_ASSERT(theSpread)) return nullptr;
    IDataBase* db = fDocument.GetDataBase();
    const UID page = theSpread->GetNthPageUID(inSpread);
    InterfacePtr<IGeometry> pageGeom(db, page, IID_IGEOMETRY);
    if (!DTP_ASSERT(pageGeom)) return nullptr;
    // Pages and items are compared in pasteboard coordinates, the system they have in common.
    const PMRect bounds = PasteboardBounds(pageGeom.get());
    UIDList items(db);
    // Items of earlier pages of the spread that reach into this page count as on it too.
    for (int32_t i = 0; i < inSpread; ++i) {
        const UIDList earlier = theSpread->GetItemsOnPage(i);
        for (int32_t k = 0; k < earlier.Length(); ++k) {
            InterfacePtr<IGeometry> geometry(db, earlier.At(k), IID_IGEOMETRY);
            // An item listed with the left page that extends over the right one is thus found for
            // both. Items without geometry can't be placed and are left out.
            if (geometry && PasteboardBounds(geometry.get()).Intersects(bounds)) items.Append(earlier.At(k));
        }
    }
    const UIDList own = theSpread->GetItemsOnPage(inSpread);
    for (int32_t k = 0; k < own.Length(); ++k) items.Append(own.At(k));
    // Master items belong to the master spread and are not among the page's own items, so they are
    // added only on request, behind the others.
    if (options[dtpPageItemIteratorOptions::kMasterSpreads]) {
        Utils<IMasterItemUtils> masterItems;
        const UIDList masters = masterItems ? masterItems->GetMasterItemsOnPage(UIDRef(db, page)) : UIDList(db);
        for (int32_t k = 0; k < masters.Length(); ++k) items.Append(masters.At(k));
    }
    return std::make_unique<inVORNPageItemIterator>(options, items, getSpreadIndex(pageIndex), pageIndex);
}

// The first spread stands for the document. Without a spread list or a first spread the answer is
// 0, so callers should not divide by it unchecked.
int32_t inVORNDocumentHelper::getPagesPerSpread() {
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    InterfacePtr<ISpread> spread(fDocument.GetDataBase(), spreadList ? spreadList->GetNthSpreadUID(0) : kInvalidUID,
                                 IID_ISPREAD);
    return spread ? spread->GetNumPages() : 0;
}

std::unique_ptr<dtpPageItemIterator> inVORNDocumentHelper::createPageItemIteratorForNthSpread(
    const dtpPageItemIteratorOptions& options, int32_t spreadIndex) {
    InterfacePtr<ISpreadList> spreadList(fDocument, IID_ISPREADLIST);
    if (!DTP_ASSERT(spreadList)) return nullptr;
    // The index counts from 0, unlike the spread number of makeSingleSpread, and a bad one is
    // refused instead of being replaced by the first spread.
    if (spreadIndex < 0 || spreadIndex >= spreadList->GetSpreadCount()) {
        DTP_LOG(dtpLog::kError, "Invalid spread index %d (max %d)", spreadIndex, spreadList->GetSpreadCount());
        return nullptr;
    }
    IDataBase* db = fDocument.GetDataBase();
    InterfacePtr<IHierarchy> hier(db, spreadList->GetNthSpreadUID(spreadIndex), IID_IHIERARCHY);
    if (!DTP_ASSERT(hier)) return nullptr;
    UIDList items(db);
    // The pages are children of the spread in the hierarchy just as the items are, so they have to
    // be filtered out by their class.
    for (int32_t i = 0; i < hier->GetChildCount(); ++i)
        if (db->GetClass(hier->GetChildUID(i)) != kPageBoss) items.Append(hier->GetChildUID(i));
    // The iterator also needs the document index of the spread's first page, which is the number
    // of pages before it. For spreads of 1, 2 and 2 pages, spread 2 begins at page 1 + 2 = 3.
    int32_t firstPage = 0;
    for (int32_t i = 0; i < spreadIndex; ++i) {
        InterfacePtr<ISpread> spread(db, spreadList->GetNthSpreadUID(i), IID_ISPREAD);
        firstPage += spread ? spread->GetNumPages() : 0;
    }
    return std::make_unique<inVORNPageItemIterator>(options, items, spreadIndex, firstPage);
}
