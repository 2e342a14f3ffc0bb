// The structure commands of the stand-in: layers, spreads, pages, sections, page columns and page
// size, with their data. Each checks its arguments first and fails with a message and no change.
#include "CPMUnknown.h"
#include "Command.h"
#include "DocumentStructure.h"
#include "ErrorUtils.h"
#include "IBoolData.h"
#include "IColumns.h"
#include "IDocument.h"
#include "IDocumentLayer.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "IMargins.h"
#include "DocumentModel.h"
#include "ILayerList.h"
#include "IMasterSpreadList.h"
#include "IPageList.h"
#include "IPageSetupPrefs.h"
#include "ISection.h"
#include "ISectionList.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "IStringData.h"
#include "IStructureCmdData.h"
#include "IUIDData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLimits.h"

#include <algorithm>

namespace {

// ---- data -------------------------------------------------------------------------------------

class CNewLayerCmdData : public CPMUnknown<INewLayerCmdData> {
public:
    explicit CNewLayerCmdData(Boss* boss) : CPMUnknown<INewLayerCmdData>(boss) {}
    // The unnamed parameters, two booleans and an integer, are accepted for the callers' sake and
    // dropped.
    void Set(const UIDRef& layerList, const PMString& name, bool visible, bool locked, bool, bool, int32_t,
             bool printable, bool userLayer) override {
        // Settings takes userLayer ahead of printable, the reverse of the parameter order. Both
        // are booleans, so a swap here would compile and go unnoticed.
        settings_ = {layerList, name, visible, locked, userLayer, printable};
    }
    const Settings& Get() const override { return settings_; }

private:
    Settings settings_;
};
CREATE_PMINTERFACE(CNewLayerCmdData, kNewLayerCmdDataImpl);

// Two references, the body of the layer-pair and spread-pair data.
template <class I>
class RefPairImpl : public CPMUnknown<I> {
public:
    explicit RefPairImpl(Boss* boss) : CPMUnknown<I>(boss) {}
    // Nothing is compared here, so the two references may lie in different databases.
    // DuplicateLayerCmd refuses such a pair, while DuplicateSpreadCmd accepts it.
    void Set(const UIDRef& source, const UIDRef& target) override {
        source_ = source;
        target_ = target;
    }
    UIDRef GetSource() const override { return source_; }
    UIDRef GetTarget() const override { return target_; }

private:
    UIDRef source_, target_;
};
using CLayerPairCmdData = RefPairImpl<ILayerPairCmdData>;
using CSpreadPairCmdData = RefPairImpl<ISpreadPairCmdData>;
CREATE_PMINTERFACE(CLayerPairCmdData, kLayerPairCmdDataImpl);
CREATE_PMINTERFACE(CSpreadPairCmdData, kSpreadPairCmdDataImpl);

class CPageCmdData : public CPMUnknown<IPageCmdData> {
public:
    explicit CPageCmdData(Boss* boss) : CPMUnknown<IPageCmdData>(boss) {}
    // The two unnamed integers are dropped. Count and position are stored unchecked; NewPageCmd
    // refuses a count below 1 and reads a position out of range as the end of the spread.
    void Set(const UIDRef& spread, int32_t count, int32_t position, int32_t, int32_t, PageSizeChoice size) override {
        settings_ = {spread, count, position, size};
    }
    const Settings& Get() const override { return settings_; }

private:
    Settings settings_;
};
CREATE_PMINTERFACE(CPageCmdData, kPageCmdDataImpl);

// Optional input of the new-spread and new-page commands: masterOf reads a reference with an
// invalid UID as a request for no master.
class CApplyMasterCmdData : public CPMUnknown<IApplyMasterCmdData> {
public:
    explicit CApplyMasterCmdData(Boss* boss) : CPMUnknown<IApplyMasterCmdData>(boss) {}
    void SetApplyMasterCmdData(const UIDRef& master, int32_t) override { master_ = master; }
    UIDRef GetMaster() const override { return master_; }

private:
    UIDRef master_;
};
CREATE_PMINTERFACE(CApplyMasterCmdData, kApplyMasterCmdDataImpl);

class CNewSpreadCmdData : public CPMUnknown<INewSpreadCmdData> {
public:
    explicit CNewSpreadCmdData(Boss* boss) : CPMUnknown<INewSpreadCmdData>(boss) {}
    // Of the nine parameters four are kept: document, count, position and pages per spread.
    void Set(const UIDRef& document, int32_t count, int32_t position, int32_t, int32_t pagesPerSpread, int32_t,
             int32_t, int32_t, int32_t) override {
        settings_ = {document, count, position, pagesPerSpread};
    }
    const Settings& Get() const override { return settings_; }

private:
    Settings settings_;
};
CREATE_PMINTERFACE(CNewSpreadCmdData, kNewSpreadCmdDataImpl);

class CBindingLocationData : public CPMUnknown<IBindingLocationData> {
public:
    explicit CBindingLocationData(Boss* boss) : CPMUnknown<IBindingLocationData>(boss) {}
    void Set(int32_t binding) override { binding_ = binding; }
    int32_t Get() const override { return binding_; }

private:
    // The same value NewSpreadCmd passes when the command has no binding data, so an interface
    // left unset and a missing one act alike.
    int32_t binding_ = -1;
};
CREATE_PMINTERFACE(CBindingLocationData, kBindingLocationDataImpl);

class CSectionCmdData : public CPMUnknown<ISectionCmdData> {
public:
    explicit CSectionCmdData(Boss* boss) : CPMUnknown<ISectionCmdData>(boss) {}
    void Set(const UIDRef& sectionList, UID startPage, int32_t startNumber, const PMString& prefix,
             const PMString& marker, ISection::NumberingStyle style, bool continueNumbering, bool) override {
        // The assignment below replaces the whole struct, so this flag is carried across by hand.
        // Without that, a SetIncludePrefix made before Set would be lost; as it stands, the two
        // calls may come in either order.
        bool includePrefix = settings_.includePrefix;
        settings_ = {sectionList, startPage, startNumber, prefix, marker, style, continueNumbering, includePrefix};
    }
    void SetIncludePrefix(bool includePrefix) override { settings_.includePrefix = includePrefix; }
    const Settings& Get() const override { return settings_; }

private:
    Settings settings_;
};
CREATE_PMINTERFACE(CSectionCmdData, kSectionCmdDataImpl);

class CPageColumnsCmdData : public CPMUnknown<IPageColumnsCmdData> {
public:
    explicit CPageColumnsCmdData(Boss* boss) : CPMUnknown<IPageColumnsCmdData>(boss) {}
    // Keeps the positions as they come and drops the last two booleans. SetPageColumnsCmd checks
    // that the positions form ordered pairs.
    void SetColumnData(const std::vector<double>& positions, bool horizontalBands, bool, bool) override {
        positions_ = positions;
        bands_ = horizontalBands;
    }
    const std::vector<double>& GetPositions() const override { return positions_; }
    bool IsHorizontalBands() const override { return bands_; }

private:
    std::vector<double> positions_;
    bool bands_ = false;
};
CREATE_PMINTERFACE(CPageColumnsCmdData, kPageColumnsCmdDataImpl);

class CPageSizeCmdData : public CPMUnknown<IPageSizeCmdData> {
public:
    explicit CPageSizeCmdData(Boss* boss) : CPMUnknown<IPageSizeCmdData>(boss) {}
    // The x of the size is the page width and the y its height, as SetPageSizeCmd puts them into
    // the page bounds.
    void Set(const UIDRef& document, const PMPoint& size) override {
        document_ = document;
        size_ = size;
    }
    UIDRef GetDocument() const override { return document_; }
    PMPoint GetSize() const override { return size_; }

private:
    UIDRef document_;
    PMPoint size_;
};
CREATE_PMINTERFACE(CPageSizeCmdData, kPageSizeCmdDataImpl);

// ---- commands ---------------------------------------------------------------------------------

// A structure command: fail() ends it with its message and the journal undoes what it began.
class StructureCommand : public Command {
public:
    using Command::Command;

protected:
    // Sets the global error code and message but does not leave the calling method, so callers
    // that have steps left write "return fail(...)".
    void fail(const char* message) {
        PMString text(message);
        // The message is finished text and not a key to look up, so it is marked as not to be
        // translated.
        text.SetTranslatable(false);
        ErrorUtils::PMSetGlobalErrorCode(kFailure, &text);
    }
    template <class T>
    InterfacePtr<T> data(PMIID iid) const {
        // Asks the command's own boss, so what can be had here depends on the data interfaces its
        // class table lists.
        return InterfacePtr<T>(this, iid);
    }
    // The order of the tests matters: GetClass is reached just for a UID the database knows, and a
    // null database gives false.
    static bool isClass(IDataBase* db, UID uid, ClassID cls) { return db && db->IsValidUID(uid) && db->GetClass(uid) == cls; }
    // Every item of the list is an object of the class.
    bool itemsAre(ClassID cls) const {
        const UIDList& items = GetItemList();
        // An empty list counts as a failure, so a command guarded by this test does not succeed
        // without having done anything.
        if (items.IsEmpty()) return false;
        for (int32_t i = 0; i < items.Length(); ++i)
            if (!isClass(items.GetDataBase(), items[i], cls)) return false;
        return true;
    }
    // The layer list sits on the root object of the database. The callers test the result as a
    // boolean, with kInvalidUID meaning that the name is free.
    static UID layerNamed(IDataBase* db, const PMString& name) {
        InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
        return layers ? layers->FindByName(name) : kInvalidUID;
    }
};

class NewLayerCmd : public StructureCommand {
public:
    using StructureCommand::StructureCommand;

protected:
    void Do() override {
        const INewLayerCmdData::Settings& s = data<INewLayerCmdData>(IID_INEWLAYERCMDDATA)->Get();
        IDataBase* db = s.layerList.GetDataBase();
        // The reference has to name the root object, which is where layerNamed and the other
        // commands look for the layer list.
        if (!db || s.layerList.GetUID() != db->GetRootUID()) return fail("New Layer: no layer list\n");
        // Refusing a taken name keeps layer names unique, which lookups by name such as
        // targetLayer depend on.
        if (s.name.IsEmpty() || layerNamed(db, s.name)) return fail("New Layer: the name is empty or taken\n");
        const UID layer = DocumentStructure::NewLayer(db, s.name, s.visible, s.locked, s.userLayer);
        // NewLayer takes no printable flag, so it is set on the finished layer.
        if (InterfacePtr<IDocumentLayer> created(db, layer, IID_IDOCUMENTLAYER); created) created->SetPrintable(s.printable);
        // The item list serves as the command's output: the caller reads the new layer from it
        // after processing.
        SetItemList(UIDList(UIDRef(db, layer)));
    }
    // Allocated with new and handed over to the caller, as the other CreateName methods do.
    PMString* CreateName() override { return new PMString("New Layer"); }
};
CREATE_PMINTERFACE(NewLayerCmd, kNewLayerCmdImpl);

class ShowHideLayerCmd : public StructureCommand {
public:
    using StructureCommand::StructureCommand;

protected:
    void Do() override {
        // The whole list is tested before the first change, so one wrong item means that no layer
        // is shown or hidden.
        if (!itemsAre(kDocumentLayerBoss)) return fail("Show/Hide Layer: the items are no layers\n");
        bool show = data<IBoolData>(IID_IBOOLDATA)->GetBool();
        const UIDList& items = GetItemList();
        for (int32_t i = 0; i < items.Length(); ++i)
            InterfacePtr<IDocumentLayer>(items.GetRef(i), IID_IDOCUMENTLAYER)->SetVisible(show);
    }
    PMString* CreateName() override { return new PMString("Show/Hide Layer"); }
};
CREATE_PMINTERFACE(ShowHideLayerCmd, kShowHideLayerCmdImpl);

class RenameLayerCmd : public StructureCommand {
public:
    using StructureCommand::StructureCommand;

protected:
    void Do() override {
        if (!itemsAre(kDocumentLayerBoss) || GetItemList().Length() != 1) return fail("Rename Layer: no one layer\n");
        PMString name = data<IStringData>(IID_ISTRINGDATA)->GetString();
        UIDRef layer = GetItemList().GetRef(0);
        UID other = layerNamed(layer.GetDataBase(), name);
        // A match on the layer itself is allowed, so renaming a layer to its present name
        // succeeds. With layers A and B, renaming A to B fails and renaming A to A passes.
        if (name.IsEmpty() || (other && other != layer.GetUID())) return fail("Rename Layer: the name is empty or taken\n");
        InterfacePtr<IDocumentLayer>(layer, IID_IDOCUMENTLAYER)->SetName(name);
    }
    PMString* CreateName() override { return new PMString("Rename Layer"); }
};
CREATE_PMINTERFACE(RenameLayerCmd, kRenameLayerCmdImpl);

class MoveToLayerCmd : public StructureCommand {
public:
    using StructureCommand::StructureCommand;

protected:
    void Do() override {
        UIDRef layer = data<IUIDData>(IID_IUIDDATA)->GetRef();
        const UIDList& items = GetItemList();
        // SetItemLayer gets one database for both UIDs, and a UID has no meaning outside its own
        // database, so the layer and the items must share one.
        if (layer.GetDataBase() != items.GetDataBase() || !isClass(layer.GetDataBase(), layer.GetUID(), kDocumentLayerBoss))
            return fail("Move to Layer: no layer of the items' document\n");
        // This pass tests and the next one changes, so an item without a layer interface late in
        // the list leaves the earlier ones where they were.
        for (int32_t i = 0; i < items.Length(); ++i)
            if (!InterfacePtr<IItemLayer>(items.GetRef(i), IID_IITEMLAYER)) return fail("Move to Layer: not a page item\n");
        for (int32_t i = 0; i < items.Length(); ++i)
            DocumentStructure::SetItemLayer(items.GetDataBase(), items[i], layer.GetUID());
    }
    PMString* CreateName() override { return new PMString("Move to Layer"); }
};
CREATE_PMINTERFACE(MoveToLayerCmd, kMoveToLayerCmdImpl);

class DeleteLayerCmd : public StructureCommand {
public:
    using StructureCommand::StructureCommand;

protected:
    void Do() override {
        if (!itemsAre(kDocumentLayerBoss)) return fail("Delete Layer: the items are no layers\n");
        IDataBase* db = GetItemList().GetDataBase();
        InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
        const UIDList& items = GetItemList();
        int32_t staying = layers->GetCount();
        // Counts the layers that would be left, subtracting the listed ones the layer list knows.
        // Of three layers, deleting two leaves 1 and is allowed; deleting the three leaves 0 and
        // is refused.
        for (int32_t i = 0; i < items.Length(); ++i) staying -= layers->GetLayerIndex(items[i]) >= 0 ? 1 : 0;
        if (staying < 1) return fail("Delete Layer: a document keeps one layer\n");
        for (int32_t i = 0; i < items.Length(); ++i) {
            // The items go first, while the layer is still there to find them by. Then the layer
            // leaves the list, and its UID is deleted last, so the list does not point at a
            // deleted object.
            for (UID item : DocumentStructure::ItemsOnLayer(db, items[i])) DocumentModel::DeletePageItem(db, item);
            layers->RemoveLayer(items[i]);
            db->DeleteUID(items[i]);
        }
    }
    PMString* CreateName() override { return new PMString("Delete Layer"); }
};
CREATE_PMINTERFACE(DeleteLayerCmd, kDeleteLayerCmdImpl);

class DuplicateLayerCmd : public StructureCommand {
public:
    using StructureCommand::StructureCommand;

protected:
    void Do() override {
        InterfacePtr<ILayerPairCmdData> pair = data<ILayerPairCmdData>(IID_ILAYERPAIRCMDDATA);
        IDataBase* db = pair->GetSource().GetDataBase();
        // Both layers must lie in one database, because the copies are placed under the parents of
        // their originals.
        if (!db || pair->GetTarget().GetDataBase() != db || !isClass(db, pair->GetSource().GetUID(), kDocumentLayerBoss) ||
            !isClass(db, pair->GetTarget().GetUID(), kDocumentLayerBoss))
            return fail("Duplicate Layer: no two layers of one document\n");
        for (UID item : DocumentStructure::ItemsOnLayer(db, pair->GetSource().GetUID())) {
            InterfacePtr<IHierarchy> hierarchy(db, item, IID_IHIERARCHY);
            // The copy goes under its original's parent and differs in its layer. The database is
            // passed twice, as source and as target.
            DocumentStructure::CopyItem(db, item, db, hierarchy->GetParentUID(), pair->GetTarget().GetUID());
        }
    }
    PMString* CreateName() override { return new PMString("Duplicate Layer"); }
};
CREATE_PMINTERFACE(DuplicateLayerCmd, kDuplicateLayerCmdImpl);

// The master to apply: the data's master spread when it is one of the document's.
bool masterOf(const InterfacePtr<IApplyMasterCmdData>& data, IDataBase* db, UID& master) {
    // Three outcomes: without data or a master UID the result is true and master stays invalid,
    // meaning no master; a master of another database or an object of another class gives false;
    // otherwise the result is true and master is set.
    master = kInvalidUID;
    if (!data || data->GetMaster().GetUID() == kInvalidUID) return true;
    if (data->GetMaster().GetDataBase() != db || db->GetClass(data->GetMaster().GetUID()) != kMasterPagesBoss) return false;
    master = data->GetMaster().GetUID();
    return true;
}

class NewSpreadCmd : public StructureCommand {
public:
    using StructureCommand::StructureCommand;

protected:
    void Do() override {
        const INewSpreadCmdData::Settings& s = data<INewSpreadCmdData>(IID_INEWSPREADCMDDATA)->Get();
        IDataBase* db = s.document.GetDataBase();
        UID master = kInvalidUID;
        // The database is tested first because the later conditions call it, masterOf included.
        if (!db || s.document.GetUID() != db->GetRootUID() || s.count < 1 || s.pagesPerSpread < 1 ||
            !masterOf(data<IApplyMasterCmdData>(IID_IAPPLYMASTERCMDDATA), db, master))
            return fail("New Spread: wrong document, count or master\n");
        InterfacePtr<IBindingLocationData> binding = data<IBindingLocationData>(IID_IBINDINGLOCATIONDATA);
        InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
        // A negative position or one past the end means appending. With four spreads, -1 and 9
        // both become 4, while 2 stays 2.
        int32_t position = s.position < 0 || s.position > spreads->GetSpreadCount() ? spreads->GetSpreadCount() : s.position;
        // No page is named as the model. The format is fetched once, ahead of the insertions, so
        // the new spreads share it.
        PageFormat format = DocumentStructure::FormatOf(db, kInvalidUID);
        UIDList added(db);
        // Moving the position along with i keeps the new spreads in order: three spreads from
        // position 2 go in at 2, 3 and 4.
        for (int32_t i = 0; i < s.count; ++i)
            added.Append(DocumentStructure::InsertSpread(db, position + i, s.pagesPerSpread, format, master,
                                                         binding ? binding->Get() : -1));
        // The new spreads become the item list, in the order of insertion, for the caller to read.
        SetItemList(added);
    }
    PMString* CreateName() override { return new PMString("New Spread"); }
};
CREATE_PMINTERFACE(NewSpreadCmd, kNewSpreadCmdImpl);

// Has no deletion of its own: it collects the pages of the listed spreads and lets RemovePages
// take them out, which also decides whether enough would remain.
class DeleteSpreadCmd : public StructureCommand {
public:
    using StructureCommand::StructureCommand;

protected:
    void Do() override {
        if (!itemsAre(kSpreadBoss)) return fail("Delete Spread: the items are no spreads\n");
        const UIDList& items = GetItemList();
        // The page UIDs are gathered in full before the removal, so no spread has to be read after
        // its pages are gone.
        std::vector<UID> pages;
        for (int32_t i = 0; i < items.Length(); ++i) {
            InterfacePtr<ISpread> spread(items.GetRef(i), IID_ISPREAD);
            for (int32_t p = 0; p < spread->GetNumPages(); ++p) pages.push_back(spread->GetNthPageUID(p));
        }
        if (!DocumentStructure::RemovePages(items.GetDataBase(), pages, true))
            fail("Delete Spread: a document keeps one spread\n");
    }
    PMString* CreateName() override { return new PMString("Delete Spread"); }
};
CREATE_PMINTERFACE(DeleteSpreadCmd, kDeleteSpreadCmdImpl);

class NewPageCmd : public StructureCommand {
public:
    using StructureCommand::StructureCommand;

protected:
    void Do() override {
        const IPageCmdData::Settings& s = data<IPageCmdData>(IID_IPAGECMDDATA)->Get();
        IDataBase* db = s.spread.GetDataBase();
        InterfacePtr<ISpread> spread(s.spread, IID_ISPREAD);
        UID master = kInvalidUID;
        // The spread is tested first, so a reference that yields no spread does not reach
        // masterOf, which calls into the database.
        if (!spread || s.count < 1 || !masterOf(data<IApplyMasterCmdData>(IID_IAPPLYMASTERCMDDATA), db, master))
            return fail("New Page: wrong spread, count or master\n");
        // On a spread of two pages, -1 and 5 both become 2, which puts the new pages at the end.
        int32_t position = s.position < 0 || s.position > spread->GetNumPages() ? spread->GetNumPages() : s.position;
        // The page before the insertion point, or the first page when inserting at the front:
        // position 2 gives page 1, and position 0 gives page 0.
        UID neighbour = spread->GetNthPageUID(position > 0 ? position - 1 : 0);
        // With kPMPageSizeNeighbor the whole format comes from the neighbour. For other choices
        // FormatOf gets no model page, and the size alone is then replaced by the one in the page
        // setup; margins and columns stay as FormatOf gave them.
        PageFormat format = DocumentStructure::FormatOf(db, s.size == kPMPageSizeNeighbor ? neighbour : kInvalidUID);
        if (s.size != kPMPageSizeNeighbor) {
            InterfacePtr<IDocument> document(db, db->GetRootUID(), IID_IDOCUMENT);
            InterfacePtr<IPageSetupPrefs> prefs(db, document->GetDocWorkSpace(), IID_IPAGESETUPPREFS);
            if (prefs) format.size = prefs->GetPageSize();
        }
        UIDList added(db);
        for (UID page : DocumentStructure::InsertPages(db, s.spread.GetUID(), position, s.count, format, master))
            added.Append(page);
        // Leaves the new pages in the item list, where the caller finds them.
        SetItemList(added);
    }
    PMString* CreateName() override { return new PMString("New Page"); }
};
CREATE_PMINTERFACE(NewPageCmd, kNewPageCmdImpl);

// Its boolean data is taken for the callers' form: the remaining pages of a spread always close up.
class DeletePageCmd : public StructureCommand {
public:
    using StructureCommand::StructureCommand;

protected:
    void Do() override {
        if (!itemsAre(kPageBoss)) return fail("Delete Page: the items are no pages\n");
        const UIDList& items = GetItemList();
        std::vector<UID> pages;
        for (int32_t i = 0; i < items.Length(); ++i) pages.push_back(items[i]);
        // The pages are passed in one call, so a request that covers the whole document can be
        // recognised and refused as one; page-by-page calls would not show that at the start.
        if (!DocumentStructure::RemovePages(items.GetDataBase(), pages, true))
            fail("Delete Page: the pages are not of the document, or they are all of it\n");
    }
    PMString* CreateName() override { return new PMString("Delete Page"); }
};
CREATE_PMINTERFACE(DeletePageCmd, kDeletePageCmdImpl);

// Copies the source spread's items onto the target spread, each on the target document's layer of
// the same name (made when missing), and gives the target's pages the formats of the source's.
class DuplicateSpreadCmd : public StructureCommand {
public:
    using StructureCommand::StructureCommand;

protected:
    void Do() override {
        InterfacePtr<ISpreadPairCmdData> pair = data<ISpreadPairCmdData>(IID_ISPREADPAIRCMDDATA);
        UIDRef source = pair->GetSource(), target = pair->GetTarget();
        InterfacePtr<ISpread> from(source, IID_ISPREAD), to(target, IID_ISPREAD);
        // The target has to be an ordinary spread, while the source just needs ISpread, so a
        // master spread can serve as source too.
        if (!from || !to || target.GetDataBase()->GetClass(target.GetUID()) != kSpreadBoss)
            return fail("Duplicate Spread: no source and target spread\n");
        IDataBase* src = source.GetDataBase();
        IDataBase* dst = target.GetDataBase();
        // Pages are paired by index as far as both spreads have them. Two source pages and one
        // target page carry over the format of page 0 alone.
        for (int32_t p = 0; p < std::min(from->GetNumPages(), to->GetNumPages()); ++p)
            copyFormat(DocumentStructure::FormatOf(src, from->GetNthPageUID(p)), dst, to->GetNthPageUID(p));
        // The page bounds have just been reset, so the spread is laid out again before items are
        // placed on it.
        DocumentStructure::LayOutSpread(dst, target.GetUID());
        InterfacePtr<IHierarchy> items(source, IID_IHIERARCHY);
        for (int32_t i = 0; i < items->GetChildCount(); ++i) {
            UID item = items->GetChildUID(i);
            DocumentStructure::CopyItem(src, item, dst, target.GetUID(), targetLayer(src, item, dst));
        }
    }
    PMString* CreateName() override { return new PMString("Duplicate Spread"); }

private:
    static void copyFormat(const PageFormat& format, IDataBase* db, UID page) {
        InterfacePtr<IGeometry> geometry(db, page, IID_IGEOMETRY);
        // The bounds start at the origin and carry the size alone; placing the page within its
        // spread is left to LayOutSpread.
        geometry->SetBounds({0, 0, format.size.x, format.size.y});
        InterfacePtr<IMargins>(db, page, IID_IMARGINS)
            ->SetMargins(format.margins.left, format.margins.top, format.margins.right, format.margins.bottom);
        InterfacePtr<IColumns>(db, page, IID_ICOLUMNS)->SetColumns(format.columns, format.bands);
    }
    // Matches by name, because a layer's UID has no meaning in another database. An item on "Art"
    // goes to the target's "Art"; if there is none, one is made with the same visibility, lock,
    // user and printable settings, and later items find it by name. An item without a layer gives
    // kInvalidUID.
    static UID targetLayer(IDataBase* src, UID item, IDataBase* dst) {
        InterfacePtr<IItemLayer> itemLayer(src, item, IID_IITEMLAYER);
        InterfacePtr<IDocumentLayer> layer(src, itemLayer ? itemLayer->GetLayerUID() : kInvalidUID, IID_IDOCUMENTLAYER);
        if (!layer) return kInvalidUID;
        if (UID found = layerNamed(dst, layer->GetName())) return found;
        const UID made = DocumentStructure::NewLayer(dst, layer->GetName(), layer->IsVisible(), layer->IsLocked(),
                                                     layer->IsUserLayer());
        if (InterfacePtr<IDocumentLayer> copy(dst, made, IID_IDOCUMENTLAYER); copy) copy->SetPrintable(layer->IsPrintable());
        return made;
    }
};
CREATE_PMINTERFACE(DuplicateSpreadCmd, kDuplicateSpreadCmdImpl);

// Its boolean data is taken for the callers' form.
class ModifySectionCmd : public StructureCommand {
public:
    using StructureCommand::StructureCommand;

protected:
    void Do() override {
        const ISectionCmdData::Settings& s = data<ISectionCmdData>(IID_ISECTIONCMDDATA)->Get();
        if (!itemsAre(kSectionBoss) || GetItemList().Length() != 1) return fail("Modify Section: no one section\n");
        IDataBase* db = GetItemList().GetDataBase();
        UID uid = GetItemList()[0];
        InterfacePtr<IPageList> pages(db, db->GetRootUID(), IID_IPAGELIST);
        InterfacePtr<ISectionList> sections(db, db->GetRootUID(), IID_ISECTIONLIST);
        // The page list has to know the start page, and a negative number is refused; 0 passes.
        if (pages->GetPageIndex(s.startPage) < 0 || s.startNumber < 0) return fail("Modify Section: no such start page\n");
        // The limit is skipped when the numbering continues, since the start number is not stored
        // then. A number equal to kMaxPageNumber still passes.
        if (!s.continueNumbering && s.startNumber > dtpLimits::kMaxPageNumber)
            return fail(("Modify Section: the start number is past the last page number " +
                         std::to_string(dtpLimits::kMaxPageNumber) + "\n").c_str());
        for (int32_t i = 0; i < sections->GetSectionCount(); ++i) {
            InterfacePtr<ISection> other(db, sections->GetNthSectionUID(i), IID_ISECTION);
            // The section being changed is left out of the comparison, so it can keep its start
            // page while its other settings change. No two sections may start on one page.
            if (sections->GetNthSectionUID(i) != uid && other->GetStartPageUID() == s.startPage)
                return fail("Modify Section: another section starts on that page\n");
        }
        // A start number of 0 is what stands for continued numbering in the section, so passing 0
        // without the flag stores the same value.
        InterfacePtr<ISection>(db, uid, IID_ISECTION)
            ->Set(s.startPage, s.continueNumbering ? 0 : s.startNumber, s.prefix, s.marker, s.style, s.includePrefix);
        // A new start page can move the section past its neighbours, so the list has to be put in
        // order again.
        DocumentStructure::SortSections(db);
    }
    PMString* CreateName() override { return new PMString("Modify Section"); }
};
CREATE_PMINTERFACE(ModifySectionCmd, kModifySectionCmdImpl);

class SetPageColumnsCmd : public StructureCommand {
public:
    using StructureCommand::StructureCommand;

protected:
    void Do() override {
        InterfacePtr<IPageColumnsCmdData> columns = data<IPageColumnsCmdData>(IID_IPAGECOLUMNSCMDDATA);
        const std::vector<double>& positions = columns->GetPositions();
        if (!itemsAre(kPageBoss)) return fail("Set Page Columns: the items are no pages\n");
        // The positions are start and end in turn: 0, 100, 112, 212 describe two columns, 0 to 100
        // and 112 to 212, with a gap of 12. An empty list, an odd count or a falling value is
        // refused; equal neighbours count as sorted, so a gap of 0 passes.
        if (positions.empty() || positions.size() % 2 || !std::is_sorted(positions.begin(), positions.end()))
            return fail("Set Page Columns: the positions are no ordered start/end pairs\n");
        const UIDList& items = GetItemList();
        // The listed pages get the same positions, whatever their own widths.
        for (int32_t i = 0; i < items.Length(); ++i)
            InterfacePtr<IColumns>(items.GetRef(i), IID_ICOLUMNS)->SetColumns(positions, columns->IsHorizontalBands());
    }
    PMString* CreateName() override { return new PMString("Set Page Columns"); }
};
CREATE_PMINTERFACE(SetPageColumnsCmd, kSetPageColumnsCmdImpl);

// Resizes every page and master page of the document and its page setup.
class SetPageSizeCmd : public StructureCommand {
public:
    using StructureCommand::StructureCommand;

protected:
    void Do() override {
        InterfacePtr<IPageSizeCmdData> size = data<IPageSizeCmdData>(IID_IPAGESIZECMDDATA);
        IDataBase* db = size->GetDocument().GetDataBase();
        PMPoint wanted = size->GetSize();
        // Written as !(x > 0) and not x <= 0 so that NaN is refused too, since a comparison with
        // NaN is false.
        if (!db || size->GetDocument().GetUID() != db->GetRootUID() || !(wanted.x > 0) || !(wanted.y > 0))
            return fail("Set Page Size: no document or no size\n");
        InterfacePtr<IDocument> document(db, db->GetRootUID(), IID_IDOCUMENT);
        InterfacePtr<IPageSetupPrefs> prefs(db, document->GetDocWorkSpace(), IID_IPAGESETUPPREFS);
        // NewPageCmd reads this size for pages that do not take their neighbour's, so later pages
        // match the resized ones.
        if (prefs) prefs->SetPageSize(wanted);
        // Resets the page bounds first and then lays out the spread, because the new bounds start
        // at the origin and the pages need placing again. Margins and columns are not touched.
        auto resize = [&](UID spread) {
            InterfacePtr<ISpread> pages(db, spread, IID_ISPREAD);
            for (int32_t p = 0; p < pages->GetNumPages(); ++p)
                InterfacePtr<IGeometry>(db, pages->GetNthPageUID(p), IID_IGEOMETRY)->SetBounds({0, 0, wanted.x, wanted.y});
            DocumentStructure::LayOutSpread(db, spread);
        };
        InterfacePtr<ISpreadList> spreads(db, db->GetRootUID(), IID_ISPREADLIST);
        for (int32_t i = 0; i < spreads->GetSpreadCount(); ++i) resize(spreads->GetNthSpreadUID(i));
        // Master spreads are kept in a list of their own, so without this second loop the master
        // pages would stay at the old size.
        InterfacePtr<IMasterSpreadList> masters(db, db->GetRootUID(), IID_IMASTERSPREADLIST);
        for (int32_t i = 0; i < masters->GetMasterSpreadCount(); ++i) resize(masters->GetNthMasterSpreadUID(i));
    }
    PMString* CreateName() override { return new PMString("Set Page Size"); }
};
CREATE_PMINTERFACE(SetPageSizeCmd, kSetPageSizeCmdImpl);

}  // namespace
