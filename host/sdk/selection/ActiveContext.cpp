// The active context on the session (front document, its layout view, its selection), the layout
// view's control data, the layer names it shows, and the utilities that reach them.
#include "CPMUnknown.h"
#include "HostApp.h"
#include "IActiveContext.h"
#include "IControlView.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "IDocumentLayer.h"
#include "IDocumentUtils.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "ILayerList.h"
#include "ILayerUtils.h"
#include "ILayoutControlData.h"
#include "ILayoutUIUtils.h"
#include "IPageList.h"
#include "IResponder.h"
#include "ISelectionManager.h"
#include "ISelectionUtils.h"
#include "ISpreadLayer.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "DocumentModel.h"
#include "HostSession.h"
#include "PlugInRegistration.h"
#include "TransformUtils.h"

#include <algorithm>

namespace {

// An open document's root, or null when it is closed.
IDocument* documentOf(IDataBase* db) {
    return db ? InterfacePtr<IDocument>(db, db->GetRootUID(), IID_IDOCUMENT).get() : nullptr;
}

// The session's context follows the front document; a layout window's (window) stays with the
// document it was opened for and announces nothing.
class CActiveContext : public CPMUnknown<IActiveContext> {
public:
    explicit CActiveContext(Boss* boss, bool window = false) : CPMUnknown(boss), window_(window) {}
    ~CActiveContext() override {
        if (view_) view_->Release();
        if (selection_) selection_->Release();
    }

    IDocument* GetContextDocument() const override { return documentOf(frontDataBase()); }
    IControlView* GetContextView() const override {
        IDataBase* db = frontDataBase();
        if (!db) return nullptr;
        if (InterfacePtr<IActiveContext> front = frontWindowContext(db)) return front->GetContextView();
        if (!view_ || viewDocument_ != UIDRef(db, db->GetRootUID())) makeView(db);
        return InterfacePtr<IControlView>(view_, IID_ICONTROLVIEW).get();
    }
    ISelectionManager* GetContextSelection() const override {
        // A new front document starts with nothing selected.
        IDataBase* db = frontDataBase();
        UIDRef document = db ? UIDRef(db, db->GetRootUID()) : UIDRef::gNull;
        if (!selection_) selection_ = Boss::Create(GetBoss()->Context(), kAbstractSelectionBoss);
        InterfacePtr<ISelectionManager> manager(selection_, IID_ISELECTIONMANAGER);
        if (document != selectionDocument_) {
            selectionDocument_ = document;
            if (manager) manager->DeselectAll();
        }
        return manager.get();
    }
    void SetFrontDocument(IDocument* document) override {
        IDataBase* db = ::GetDataBase(document);
        front_ = db ? UIDRef(db, db->GetRootUID()) : UIDRef::gNull;
        explicitNone_ = db == nullptr;
        AnnounceFrontDocument();
    }
    void AnnounceFrontDocument() override {
        if (window_) return;
        IDataBase* db = frontDataBase();
        const uint32_t serial = db ? db->GetSerial() : 0;
        if (serial == announced_) return;
        announced_ = serial;
        Responders::SignalFrontDocument(GetBoss()->Context().app, db ? UIDRef(db, db->GetRootUID()) : UIDRef());
        // Observers of the context hear of it after the responders, with the document as the change.
        InterfacePtr<ISubject> subject(GetBoss(), IID_ISUBJECT);
        if (subject) subject->Change(ClassID(IID_IDOCUMENT.value), IID_IACTIVECONTEXT, db);
    }

private:
    // The document set in front while it is open; else the latest open document with a layout
    // window (a document opened for work behind the scenes has none).
    IDataBase* frontDataBase() const {
        const std::vector<IDataBase*>& open = GetBoss()->Context().app.Documents();
        IDataBase* db = front_.GetDataBase();
        if (db && std::find(open.begin(), open.end(), db) != open.end()) return db;
        if (explicitNone_ || window_) return nullptr;
        Utils<IDocumentUtils> utils;
        for (auto it = open.rbegin(); it != open.rend(); ++it)
            if (utils && utils->CountLayoutWindows(UIDRef(*it, (*it)->GetRootUID())) > 0) return *it;
        return nullptr;
    }
    // The context of the document's window opened last, whose view the session's context shows;
    // none for a window's own context or a document without windows.
    InterfacePtr<IActiveContext> frontWindowContext(IDataBase* db) const {
        Utils<IDocumentUtils> utils;
        if (window_ || !utils) return {};
        const UIDRef document(db, db->GetRootUID());
        return {utils->GetNthLayoutWindow(document, utils->CountLayoutWindows(document) - 1), IID_IACTIVECONTEXT};
    }
    // A layout view on the document's first page and its first layer.
    void makeView(IDataBase* db) const {
        if (view_) view_->Release();
        view_ = Boss::Create(GetBoss()->Context(), kLayoutWidgetBoss);
        viewDocument_ = UIDRef(db, db->GetRootUID());
        InterfacePtr<ILayoutControlData> data(view_, IID_ILAYOUTCONTROLDATA);
        InterfacePtr<IPageList> pages(db, db->GetRootUID(), IID_IPAGELIST);
        InterfacePtr<ILayerList> layers(db, db->GetRootUID(), IID_ILAYERLIST);
        if (!data) return;
        data->SetDocument(viewDocument_);
        if (pages && pages->GetPageCount() > 0) data->SetPage(pages->GetNthPageUID(0));
        if (layers && layers->GetCount() > 0) data->SetActiveLayer(layers->GetNthLayerUID(0));
    }

    const bool window_;
    UIDRef front_;
    bool explicitNone_ = false;
    uint32_t announced_ = 0;  // the database serial of the front document last announced; 0: none
    mutable Boss* view_ = nullptr;
    mutable UIDRef viewDocument_;
    mutable Boss* selection_ = nullptr;
    mutable UIDRef selectionDocument_;
};
CREATE_PMINTERFACE(CActiveContext, kActiveContextImpl);

class CLayoutWindowContext : public CActiveContext {
public:
    explicit CLayoutWindowContext(Boss* boss) : CActiveContext(boss, true) {}
};
CREATE_PMINTERFACE(CLayoutWindowContext, kLayoutWindowContextImpl);

class CLayoutControlData : public CPMUnknown<ILayoutControlData> {
public:
    using CPMUnknown::CPMUnknown;
    UIDRef GetDocumentRef() const override { return document_; }
    void SetDocument(const UIDRef& document) override { document_ = document; }
    UID GetPage() const override { return valid(page_) ? page_ : kInvalidUID; }
    void SetPage(UID page) override { page_ = page; }
    IDocumentLayer* QueryActiveLayer(int32_t) const override {
        if (!valid(layer_)) return nullptr;
        return InterfacePtr<IDocumentLayer>(document_.GetDataBase(), layer_, IID_IDOCUMENTLAYER).forget();
    }
    void SetActiveLayer(UID layer) override { layer_ = layer; }

private:
    bool valid(UID uid) const {
        IDataBase* db = document_.GetDataBase();
        return db && uid != kInvalidUID && db->IsValidUID(uid);
    }
    UIDRef document_;
    UID page_ = kInvalidUID;
    UID layer_ = kInvalidUID;
};
CREATE_PMINTERFACE(CLayoutControlData, kLayoutControlDataImpl);

class CSpreadLayer : public CPMUnknown<ISpreadLayer> {
public:
    using CPMUnknown::CPMUnknown;
    std::u16string GetName() const override {
        InterfacePtr<IDocumentLayer> layer(this, IID_IDOCUMENTLAYER);
        return layer ? layer->GetName().GetText() : std::u16string();
    }
    UID GetDocLayerUID() const override { return ::GetUID(this); }
};
CREATE_PMINTERFACE(CSpreadLayer, kSpreadLayerImpl);

// The stand-in's spread layers are its document layers: a page item's is the document layer its
// IItemLayer names, found up the hierarchy for items that carry none.
class CLayerUtils : public CPMUnknown<ILayerUtils> {
public:
    using CPMUnknown::CPMUnknown;
    // Deeper than any nesting of groups the stand-in makes.
    static constexpr int32_t kMaxDepth = 64;

    ISpreadLayer* QueryHierarchyLayer(const IHierarchy* item) const override {
        IDataBase* db = item ? ::GetDataBase(item) : nullptr;
        if (!db) return nullptr;
        UID uid = ::GetUID(item);
        for (int32_t depth = 0; depth < kMaxDepth && uid != kInvalidUID && db->IsValidUID(uid); ++depth) {
            InterfacePtr<IItemLayer> itemLayer(db, uid, IID_IITEMLAYER);
            if (itemLayer && itemLayer->GetLayerUID() != kInvalidUID)
                return static_cast<ISpreadLayer*>(
                    InterfacePtr<ISpreadLayer>(db, itemLayer->GetLayerUID(), IID_ISPREADLAYER).forget());
            InterfacePtr<IHierarchy> hierarchy(db, uid, IID_IHIERARCHY);
            uid = hierarchy ? hierarchy->GetParentUID() : kInvalidUID;
        }
        return nullptr;
    }
};
CREATE_PMINTERFACE(CLayerUtils, kLayerUtilsImpl);

InterfacePtr<IActiveContext> activeContext() { return {GetExecutionContextSession(), IID_IACTIVECONTEXT}; }

class CLayoutUIUtils : public CPMUnknown<ILayoutUIUtils> {
public:
    using CPMUnknown::CPMUnknown;
    IDocument* GetFrontDocument() const override {
        InterfacePtr<IActiveContext> context = activeContext();
        return context ? context->GetContextDocument() : nullptr;
    }
    PMPoint GlobalToPasteboard(const IControlView* view, const PMPoint& p) const override {
        PMPoint origin = spreadOrigin(view);
        return {p.x + origin.x, p.y + origin.y};
    }
    PMPoint PasteboardToView(const IControlView* view, const PMPoint& p) const override {
        PMPoint origin = spreadOrigin(view);
        return {p.x - origin.x, p.y - origin.y};
    }

private:
    // The top-left corner of the shown page's spread on the pasteboard; (0, 0) without one.
    static PMPoint spreadOrigin(const IControlView* view) {
        InterfacePtr<ILayoutControlData> data(view, IID_ILAYOUTCONTROLDATA);
        IDataBase* db = data ? data->GetDocumentRef().GetDataBase() : nullptr;
        if (!db || data->GetPage() == kInvalidUID) return {};
        UID spread = DocumentModel::GetSpread(db, data->GetPage());
        InterfacePtr<IGeometry> geometry(db, spread, IID_IGEOMETRY);
        if (!geometry) return {};
        PMRect bounds = PasteboardBounds(geometry.get());
        return {bounds.left, bounds.top};
    }
};
CREATE_PMINTERFACE(CLayoutUIUtils, kLayoutUIUtilsImpl);

class CSelectionUtils : public CPMUnknown<ISelectionUtils> {
public:
    using CPMUnknown::CPMUnknown;
    ISelectionManager* GetActiveSelection() const override {
        InterfacePtr<IActiveContext> context = activeContext();
        return context ? context->GetContextSelection() : nullptr;
    }
};
CREATE_PMINTERFACE(CSelectionUtils, kSelectionUtilsImpl);

}  // namespace
