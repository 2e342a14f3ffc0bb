// The stand-in's operations on the document model, all through the journal.
#include "DocumentModel.h"

#include "Buttons.h"
#include "DocumentFile.h"
#include "DocumentStructure.h"
#include "Graphics.h"
#include "IPageSetupPrefs.h"
#include "HostApp.h"
#include "HostText.h"
#include "IAnchoredObjectData.h"
#include "IColumns.h"
#include "IDocument.h"
#include "IDocumentLayer.h"
#include "IGeometry.h"
#include "IActiveContext.h"
#include "IResponder.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "ILayerList.h"
#include "IMargins.h"
#include "IMasterPage.h"
#include "IMasterSpread.h"
#include "IMasterSpreadList.h"
#include "ISwatchList.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "HostLog.h"
#include "TextFrames.h"
#include "TextStyles.h"
#include "XMLStructure.h"

#include <filesystem>

namespace {

// Builds, edits, saves, opens and closes whole documents, which are trees of objects in a
// database, reached by UID and by querying an interface of the object. NewDocument fills a fresh
// database in a fixed order, leaning on DocumentStructure for layers, pages, spreads and sections,
// and gives it to the application once it is complete. Creating, moving and deleting page items
// keeps two links in step: the parent UID held by the child and the child list held by the parent.
// Opening signals responders after the document has been added, closing signals them before it
// goes.
PageFormat formatOf(const DocumentSetup& setup) {
    PageFormat format;
    format.size = {setup.pageWidth, setup.pageHeight};
    format.margins = {setup.marginLeft, setup.marginTop, setup.marginRight, setup.marginBottom};
    format.columns = EvenColumnPositions(setup.columns, setup.gutter,
                                         setup.pageWidth - setup.marginLeft - setup.marginRight);
    return format;
}

}  // namespace

IDataBase* DocumentModel::NewDocument(const DocumentSetup& setup) {
    HostApp* app = HostApp::Current();
    auto owned = std::make_unique<IDataBase>(app->Context(), setup.name.empty() ? app->NextUntitledName() : setup.name);
    // Ownership passes to the application near the end, so the setup works through this plain
    // pointer, which is also what the caller gets.
    IDataBase* db = owned.get();
    UID root = db->NewUID(kDocBoss);
    // The root must be set this early: the layer, master, spread and section lists are all looked
    // up through it.
    db->SetRootUID(root);
    InterfacePtr<IDocument> document(db, root, IID_IDOCUMENT);
    document->SetDocWorkSpace(db->NewUID(kDocWorkspaceBoss));
    InterfacePtr<IPageSetupPrefs> prefs(db, document->GetDocWorkSpace(), IID_IPAGESETUPPREFS);
    prefs->SetPageSize({setup.pageWidth, setup.pageHeight});
    prefs->SetFacingPages(setup.facingPages);

    DocumentStructure::NewLayer(db, PMString("Layer 1"), true, false, true);
    // Columns divide what the margins leave: with the default setup 595.276 - 36 - 36 = 523.276
    // across.
    PageFormat format = formatOf(setup);
    // The master comes before the spreads because each new page stores its UID.
    UID master = DocumentStructure::AddMasterSpread(db, PMString("A"), PMString("Master"), setup.facingPages ? 2 : 1,
                                                    format);
    int32_t pages = std::max(setup.pages, 1);
    for (int32_t placed = 0; placed < pages;) {
        // Five pages with facing pages give spreads of 1, 2 and 2 pages, four give 1, 2 and 1.
        // Without facing pages the count stays 1.
        int32_t count = setup.facingPages && placed > 0 ? std::min(2, pages - placed) : 1;
        // The sides stay with their spreads when spreads before them go.
        DocumentStructure::InsertSpread(db, -1, count, format, master, setup.facingPages ? (placed == 0 ? 0 : 1) : -1);
        placed += count;
    }
    // This has to wait for the pages, since AddSection refuses a start page that is not in the
    // page list.
    DocumentStructure::AddSection(db, GetPageUID(db, 0, 0), PMString(), 1, PMString(), ISection::kArabic);
    TextStyles::SetUpDefaults(db);
    InterfacePtr<ISwatchList> swatches(db, document->GetDocWorkSpace(), IID_ISWATCHLIST);
    for (const char16_t* swatch : ISwatchList::kDefaultSwatches) swatches->AddSwatch(swatch);
    XMLStructure::SetUp(db);
    // The setup itself does not count as a change: the flag is cleared after the last step and
    // before responders can see the document.
    db->SetModified(false);
    app->AddDocument(std::move(owned));
    Responders::SignalDocument(kAfterNewDocSignalResponderService, UIDRef(db, db->GetRootUID()));
    return db;
}

UID DocumentModel::AddSpread(IDataBase* db) {
    InterfacePtr<IMasterSpreadList> masters(db, db ? db->GetRootUID() : kInvalidUID, IID_IMASTERSPREADLIST);
    if (!masters) return kInvalidUID;
    // The invalid UID makes FormatOf read the first page of the first spread. Position and binding
    // are both -1, as for spreads of a document without facing pages.
    return DocumentStructure::InsertSpread(db, -1, 1, DocumentStructure::FormatOf(db, kInvalidUID),
                                           masters->GetNthMasterSpreadUID(0), -1);
}

UID DocumentModel::CreatePageItem(IDataBase* db, UID parent, const PMRect& bounds, UID layer, ClassID cls) {
    if (!db) return kInvalidUID;
    InterfacePtr<IHierarchy> parentHierarchy(db, parent, IID_IHIERARCHY);
    // The parent is checked before anything is created, so a wrong parent leaves the database as
    // it was.
    if (!parentHierarchy) {
        HostLog(0, "CreatePageItem: %u is no spread or group\n", parent);
        return kInvalidUID;
    }
    if (!layer) {
        InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
        layer = layers ? layers->GetNthLayerUID(0) : kInvalidUID;
    }
    UID item = db->NewUID(cls.IsValid() ? cls : kSplineItemBoss);
    InterfacePtr<IHierarchy> hierarchy(db, item, IID_IHIERARCHY);
    InterfacePtr<IGeometry> geometry(db, item, IID_IGEOMETRY);
    InterfacePtr<IItemLayer> itemLayer(db, item, IID_IITEMLAYER);
    // Whether the class is a page item shows only on a created object, by the interfaces it has.
    // One that lacks any of the three is deleted again before it is linked anywhere.
    if (!hierarchy || !geometry || !itemLayer) {
        HostLog(0, "CreatePageItem: class 0x%x is no page item\n", cls.Get());
        db->DeleteUID(item);
        return kInvalidUID;
    }
    // Both directions are set: GetSpread climbs by the parent UID, while deleting and copying go
    // down the child list.
    hierarchy->SetParentUID(parent);
    geometry->SetBounds(bounds);
    itemLayer->SetLayerUID(layer);
    parentHierarchy->AddChild(item, -1);
    return item;
}

bool DocumentModel::DeletePageItem(IDataBase* db, UID item) {
    if (!db) return false;
    // An inline item goes with its anchor character: the story deletes the item it anchors, so
    // that no anchor is left standing for nothing.
    InterfacePtr<IAnchoredObjectData> anchored(db, item, IID_IANCHOREDOBJECTDATA);
    // The index is -1 for an item without anchor data, and only 0 or more takes this way. An
    // anchor at 5 deletes the range 5 to 6, one character, and the result is true only if the
    // item's UID is gone as well.
    if (const int32_t anchor = anchored ? anchored->GetAnchorIndex() : -1; anchor >= 0) {
        InterfacePtr<ITextModel> story(db, anchored->GetStoryUID(), IID_ITEXTMODEL);
        return story && story->Delete(anchor, anchor + 1) && !db->IsValidUID(item);
    }
    InterfacePtr<IHierarchy> hierarchy(db, item, IID_IHIERARCHY);
    InterfacePtr<IItemLayer> itemLayer(db, item, IID_IITEMLAYER);
    if (!hierarchy || !itemLayer) return false;
    while (hierarchy->GetChildCount() > 0) DeletePageItem(db, hierarchy->GetChildUID(hierarchy->GetChildCount() - 1));
    // The children are deleted by now, last one first. These calls take the item's UID, so they
    // come while the item still exists.
    TextFrames::Detach(db, item);
    Graphics::Forget(db, item);
    Buttons::Forget(db, item);
    // The item's own element goes with it; a story's element stays with the story.
    if (UID element = XMLStructure::ElementOf(db, item); element != kInvalidUID) XMLStructure::Delete(db, element);
    // The parent is read from the item's own hierarchy, so it must be fetched and told before the
    // item is deleted.
    InterfacePtr<IHierarchy> parent(db, hierarchy->GetParentUID(), IID_IHIERARCHY);
    if (parent) parent->RemoveChild(item);
    return db->DeleteUID(item);
}

bool DocumentModel::IsPageItem(IDataBase* db, UID uid) {
    // A hierarchy alone would not do as a test, because pages have one too: InsertPages sets their
    // parent through it.
    return db && db->IsValidUID(uid) && InterfacePtr<IItemLayer>(db, uid, IID_IITEMLAYER) &&
           InterfacePtr<IHierarchy>(db, uid, IID_IHIERARCHY);
}

// Item and parent must both have a hierarchy. When the item is already under that parent nothing
// happens, so it keeps its place among the children.
void DocumentModel::MoveItem(IDataBase* db, UID item, UID parent) {
    InterfacePtr<IHierarchy> hierarchy(db, item, IID_IHIERARCHY);
    if (hierarchy->GetParentUID() == parent) return;
    InterfacePtr<IHierarchy> oldParent(db, hierarchy->GetParentUID(), IID_IHIERARCHY);
    if (oldParent) oldParent->RemoveChild(item);
    hierarchy->SetParentUID(parent);
    InterfacePtr<IHierarchy>(db, parent, IID_IHIERARCHY)->AddChild(item, -1);
}

UID DocumentModel::GetSpread(IDataBase* db, UID item) {
    // The climb starts at the item itself, so a spread or master spread passed in is its own
    // answer.
    for (UID uid = item; db && uid != kInvalidUID;) {
        ClassID cls = db->GetClass(uid);
        if (cls == kSpreadBoss || cls == kMasterPagesBoss) return uid;
        InterfacePtr<IHierarchy> hierarchy(db, uid, IID_IHIERARCHY);
        uid = hierarchy ? hierarchy->GetParentUID() : kInvalidUID;
    }
    return kInvalidUID;
}

UID DocumentModel::GetPageUID(IDataBase* db, int32_t spreadIndex, int32_t pageIndex) {
    InterfacePtr<ISpreadList> spreads(db, db ? db->GetRootUID() : kInvalidUID, IID_ISPREADLIST);
    if (!spreads) return kInvalidUID;
    InterfacePtr<ISpread> spread(db, spreads->GetNthSpreadUID(spreadIndex), IID_ISPREAD);
    return spread ? spread->GetNthPageUID(pageIndex) : kInvalidUID;
}

bool DocumentModel::SaveAs(IDataBase* db, const std::string& path) {
    // Path, name and modified flag change only after the write succeeded; a failed save leaves the
    // document bound as before.
    if (!DocumentFile::Write(db, path)) return false;
    db->SetFilePath(path);
    // The stem drops the folder and the last extension only: "out/Report.v2.doc" gives
    // "Report.v2".
    db->SetName(HostText::FromUTF8(std::filesystem::path(path).stem().string()));
    db->Context().journal.NoteSaved(db);
    db->SetModified(false);
    return true;
}

IDataBase* DocumentModel::Open(const std::string& path, bool asCopy) {
    HostApp* app = HostApp::Current();
    std::unique_ptr<IDataBase> db = DocumentFile::Read(app->Context(), path);
    if (!db) return nullptr;
    // The database is still owned here, so returning destroys it and nothing reaches the document
    // list.
    if (db->GetClass(db->GetRootUID()) != kDocBoss) {
        HostLog(0, "%s holds no document\n", path.c_str());
        return nullptr;
    }
    if (asCopy) {
        db->SetName(app->NextUntitledName());
    } else {
        db->SetFilePath(path);
        db->SetName(HostText::FromUTF8(std::filesystem::path(path).stem().string()));
    }
    // The local pointer is empty after the move; from here on the returned one is used.
    IDataBase* opened = app->AddDocument(std::move(db));
    Responders::SignalDocument(kAfterOpenDocSignalResponderService, UIDRef(opened, opened->GetRootUID()));
    return opened;
}

void DocumentModel::Close(IDataBase* db) {
    if (!db) return;
    // The application is fetched first because the database is not to be used once it has been
    // closed.
    HostApp& app = db->Context().app;
    Responders::SignalDocument(kBeforeCloseDocSignalResponderService, UIDRef(db, db->GetRootUID()));
    app.CloseDocument(db);
    InterfacePtr<IActiveContext> context(app.SessionBoss(), IID_IACTIVECONTEXT);
    if (context) context->AnnounceFrontDocument();
}
