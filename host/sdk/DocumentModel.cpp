// The stand-in's operations on the document model, all through the journal.
#include "DocumentModel.h"

#include "DocumentFile.h"
#include "HostApp.h"
#include "HostText.h"
#include "IColumns.h"
#include "IDocument.h"
#include "IDocumentLayer.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "ILayerList.h"
#include "IMargins.h"
#include "IMasterPage.h"
#include "IMasterSpread.h"
#include "IMasterSpreadList.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "InterfacePtr.h"
#include "HostLog.h"

#include <filesystem>

namespace {

// Builds and edits the object tree of a document database: root, layers, master spreads, spreads,
// pages and page items. Objects are made by UID first, then filled through their interfaces, and
// only then entered in the list or hierarchy that owns them. Lookups start at the root UID, so it
// has to be set before a list can be found. NewDocument and Open hand the finished database to
// HostApp, while the item functions work on its hierarchy links.
UID newPage(IDataBase* db, UID spread, double left, const DocumentSetup& setup, UID master) {
    UID page = db->NewUID(kPageBoss);
    InterfacePtr<IGeometry> geometry(db, page, IID_IGEOMETRY);
    geometry->SetBounds({left, 0, left + setup.pageWidth, setup.pageHeight});
    InterfacePtr<IMargins> margins(db, page, IID_IMARGINS);
    margins->SetMargins(setup.marginLeft, setup.marginTop, setup.marginRight, setup.marginBottom);
    InterfacePtr<IColumns> columns(db, page, IID_ICOLUMNS);
    columns->SetColumns(setup.columns, setup.gutter, true);
    InterfacePtr<IMasterPage> masterPage(db, page, IID_IMASTERPAGE);
    masterPage->SetMasterSpreadUID(master);
    InterfacePtr<ISpread> pages(db, spread, IID_ISPREAD);
    pages->InsertPage(page, -1);
    return page;
}

// The spread comes back with one page at left 0 but in no list yet; the caller inserts it into the
// spread or master list.
UID newSpread(IDataBase* db, ClassID cls, const DocumentSetup& setup, UID master) {
    UID spread = db->NewUID(cls);
    newPage(db, spread, 0, setup, master);
    return spread;
}

// The setup of an existing document, read from its first page.
DocumentSetup setupOf(IDataBase* db) {
    // Starts from the defaults of DocumentSetup, which stand for whatever the first page cannot
    // supply. The name and the page count are not read from the document.
    DocumentSetup setup;
    UID page = DocumentModel::GetPageUID(db, 0, 0);
    InterfacePtr<IGeometry> geometry(db, page, IID_IGEOMETRY);
    InterfacePtr<IMargins> margins(db, page, IID_IMARGINS);
    InterfacePtr<IColumns> columns(db, page, IID_ICOLUMNS);
    if (geometry) {
        // The extent is taken, not the right edge, because newPage stores left + pageWidth there:
        // a page at left 100 with width 200 has right edge 300 but still yields 200.
        setup.pageWidth = geometry->GetBounds().Width();
        setup.pageHeight = geometry->GetBounds().Height();
    }
    if (margins) margins->GetMargins(&setup.marginLeft, &setup.marginTop, &setup.marginRight, &setup.marginBottom);
    if (columns) {
        setup.columns = columns->GetColumnCount();
        setup.gutter = columns->GetGutter();
    }
    return setup;
}

}  // namespace

IDataBase* DocumentModel::NewDocument(const DocumentSetup& setup) {
    HostApp* app = HostApp::Current();
    // An untitled name is drawn only when the setup brings none.
    auto owned = std::make_unique<IDataBase>(app->Context(), setup.name.empty() ? app->NextUntitledName() : setup.name);
    IDataBase* db = owned.get();
    UID root = db->NewUID(kDocBoss);
    db->SetRootUID(root);
    InterfacePtr<IDocument> document(db, root, IID_IDOCUMENT);
    document->SetDocWorkSpace(db->NewUID(kDocWorkspaceBoss));

    UID layer = db->NewUID(kDocumentLayerBoss);
    InterfacePtr<IDocumentLayer> layerData(db, layer, IID_IDOCUMENTLAYER);
    layerData->SetName(PMString("Layer 1"));
    InterfacePtr<ILayerList> layers(db, root, IID_ILAYERLIST);
    layers->InsertLayer(layer, -1);

    // The master is made before the spreads because their pages store its UID. Its own page gets
    // kInvalidUID, as it follows no master.
    UID master = newSpread(db, kMasterPagesBoss, setup, kInvalidUID);
    InterfacePtr<IMasterSpread> masterName(db, master, IID_IMASTERSPREAD);
    masterName->SetName(PMString("A-Master"));
    InterfacePtr<IMasterSpreadList> masters(db, root, IID_IMASTERSPREADLIST);
    masters->InsertMasterSpread(master, -1);

    InterfacePtr<ISpreadList> spreads(db, root, IID_ISPREADLIST);
    // Each spread gets a single page, so pages = 3 gives three spreads. A count of 0 or less still
    // gives one, which leaves setupOf a first page to read.
    for (int32_t i = 0; i < std::max(setup.pages, 1); ++i) spreads->InsertSpread(newSpread(db, kSpreadBoss, setup, master), -1);
    // Building the objects counts as changes, so the flag is cleared last and the new document
    // starts out unmodified.
    db->SetModified(false);
    return app->AddDocument(std::move(owned));
}

// Appends a one-page spread that takes its size, margins and columns from the document's first
// page and its master from the first master spread. Returns kInvalidUID when the root carries no
// spread lists.
UID DocumentModel::AddSpread(IDataBase* db) {
    InterfacePtr<ISpreadList> spreads(db, db ? db->GetRootUID() : kInvalidUID, IID_ISPREADLIST);
    InterfacePtr<IMasterSpreadList> masters(db, db ? db->GetRootUID() : kInvalidUID, IID_IMASTERSPREADLIST);
    if (!spreads || !masters) return kInvalidUID;
    UID spread = newSpread(db, kSpreadBoss, setupOf(db), masters->GetNthMasterSpreadUID(0));
    spreads->InsertSpread(spread, -1);
    return spread;
}

// The parent can be any object with IHierarchy. Pages carry none, so a page's UID is refused and
// the spread has to be passed instead. The bounds are stored as given, without conversion.
UID DocumentModel::CreatePageItem(IDataBase* db, UID parent, const PMRect& bounds, UID layer, ClassID cls) {
    if (!db) return kInvalidUID;
    InterfacePtr<IHierarchy> parentHierarchy(db, parent, IID_IHIERARCHY);
    if (!parentHierarchy) {
        HostLog(0, "CreatePageItem: %u is no spread or group\n", parent);
        return kInvalidUID;
    }
    // Without a layer the item goes on the document's first one.
    if (!layer) {
        InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
        layer = layers ? layers->GetNthLayerUID(0) : kInvalidUID;
    }
    UID item = db->NewUID(cls.IsValid() ? cls : kSplineItemBoss);
    InterfacePtr<IHierarchy> hierarchy(db, item, IID_IHIERARCHY);
    InterfacePtr<IGeometry> geometry(db, item, IID_IGEOMETRY);
    InterfacePtr<IItemLayer> itemLayer(db, item, IID_IITEMLAYER);
    // Whether the class suits a page item shows only once an object of it exists, so the object is
    // made first and deleted again if an interface is lacking.
    if (!hierarchy || !geometry || !itemLayer) {
        HostLog(0, "CreatePageItem: class 0x%x is no page item\n", cls.Get());
        db->DeleteUID(item);
        return kInvalidUID;
    }
    // The link is kept at both ends: GetSpread climbs by the parent UID, DeletePageItem descends
    // by the child list. Setting one without the other would break one of them.
    hierarchy->SetParentUID(parent);
    geometry->SetBounds(bounds);
    itemLayer->SetLayerUID(layer);
    parentHierarchy->AddChild(item, -1);
    return item;
}

// Deletes the children before the item itself, last child first: a group of A and B loses B, then
// A, then goes itself. Spreads have a hierarchy but no item layer, so they are refused.
bool DocumentModel::DeletePageItem(IDataBase* db, UID item) {
    if (!db) return false;
    InterfacePtr<IHierarchy> hierarchy(db, item, IID_IHIERARCHY);
    InterfacePtr<IItemLayer> itemLayer(db, item, IID_IITEMLAYER);
    if (!hierarchy || !itemLayer) return false;
    while (hierarchy->GetChildCount() > 0) DeletePageItem(db, hierarchy->GetChildUID(hierarchy->GetChildCount() - 1));
    InterfacePtr<IHierarchy> parent(db, hierarchy->GetParentUID(), IID_IHIERARCHY);
    if (parent) parent->RemoveChild(item);
    return db->DeleteUID(item);
}

// Climbs the parent links until it meets a spread or master spread; given a spread, it returns
// that one. Ends with kInvalidUID where the chain stops, as it does at once for a page.
UID DocumentModel::GetSpread(IDataBase* db, UID item) {
    for (UID uid = item; db && uid != kInvalidUID;) {
        ClassID cls = db->GetClass(uid);
        if (cls == kSpreadBoss || cls == kMasterPagesBoss) return uid;
        InterfacePtr<IHierarchy> hierarchy(db, uid, IID_IHIERARCHY);
        uid = hierarchy ? hierarchy->GetParentUID() : kInvalidUID;
    }
    return kInvalidUID;
}

// Both indexes count from 0. Only the ordinary spread list is searched, so master pages are not
// reached.
UID DocumentModel::GetPageUID(IDataBase* db, int32_t spreadIndex, int32_t pageIndex) {
    InterfacePtr<ISpreadList> spreads(db, db ? db->GetRootUID() : kInvalidUID, IID_ISPREADLIST);
    if (!spreads) return kInvalidUID;
    InterfacePtr<ISpread> spread(db, spreads->GetNthSpreadUID(spreadIndex), IID_ISPREAD);
    return spread ? spread->GetNthPageUID(pageIndex) : kInvalidUID;
}

bool DocumentModel::SaveAs(IDataBase* db, const std::string& path) {
    // Writing comes first, so a failure leaves path, name and modified flag as they were.
    if (!DocumentFile::Write(db, path)) return false;
    db->SetFilePath(path);
    // The document is named after the file without folder and last extension: "/tmp/Report.v2.doc"
    // gives "Report.v2".
    db->SetName(HostText::FromUTF8(std::filesystem::path(path).stem().string()));
    db->Context().journal.NoteSaved(db);
    db->SetModified(false);
    return true;
}

IDataBase* DocumentModel::Open(const std::string& path, bool asCopy) {
    std::unique_ptr<IDataBase> db = DocumentFile::Read(HostApp::Current()->Context(), path);
    if (!db) return nullptr;
    // A readable file may hold a database with another kind of root; it is freed on return.
    if (db->GetClass(db->GetRootUID()) != kDocBoss) {
        HostLog(0, "%s holds no document\n", path.c_str());
        return nullptr;
    }
    // A copy gets an untitled name and is not given the path it was read from.
    if (asCopy) {
        db->SetName(HostApp::Current()->NextUntitledName());
    } else {
        db->SetFilePath(path);
        db->SetName(HostText::FromUTF8(std::filesystem::path(path).stem().string()));
    }
    return HostApp::Current()->AddDocument(std::move(db));
}

void DocumentModel::Close(IDataBase* db) { HostApp::Current()->CloseDocument(db); }
