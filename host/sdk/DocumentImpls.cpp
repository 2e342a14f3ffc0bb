// The stand-in's implementations of the document model's persistent interfaces.
#include "CPMUnknown.h"
#include "IColumns.h"
#include "IDataBase.h"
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
#include "PlugInRegistration.h"
#include "PropertySet.h"

#include <algorithm>
#include <vector>

namespace {

void RectProperties(PropertySet& p, PMRect& rect) {
    p.Value("left", rect.left);
    p.Value("top", rect.top);
    p.Value("right", rect.right);
    p.Value("bottom", rect.bottom);
}

UID nth(const std::vector<UID>& uids, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < uids.size() ? uids[static_cast<size_t>(index)] : kInvalidUID;
}

void insertAt(std::vector<UID>& uids, UID uid, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) > uids.size())
        uids.push_back(uid);
    else
        uids.insert(uids.begin() + index, uid);
}

// An ordered list of UIDs, the body of the list interfaces below.
template <class I>
class UIDListImpl : public CPMUnknown<I> {
public:
    explicit UIDListImpl(Boss* boss) : CPMUnknown<I>(boss) {}

protected:
    int32_t count() const { return static_cast<int32_t>(uids_.size()); }
    UID at(int32_t index) const { return nth(uids_, index); }
    void insert(UID uid, int32_t index) {
        this->PreDirty();
        insertAt(uids_, uid, index);
    }
    void remove(UID uid) {
        if (std::find(uids_.begin(), uids_.end(), uid) == uids_.end()) return;
        this->PreDirty();
        std::erase(uids_, uid);
    }
    std::vector<UID> uids_;
};

class CDocument : public CPMUnknown<IDocument> {
public:
    explicit CDocument(Boss* boss) : CPMUnknown<IDocument>(boss) {}
    PMString GetName() const override {
        IDataBase* db = GetBoss()->GetDataBase();
        return db ? PMString(db->GetName(), false) : PMString();
    }
    UID GetDocWorkSpace() const override { return workspace_; }
    void SetDocWorkSpace(UID workspace) override {
        if (workspace == workspace_) return;
        PreDirty();
        workspace_ = workspace;
    }
    void Properties(PropertySet& p) { p.Value("workspace", workspace_); }

private:
    UID workspace_ = kInvalidUID;
};
CREATE_HOST_PERSIST_PMINTERFACE(CDocument, kDocumentImpl);

class CSpreadList : public UIDListImpl<ISpreadList> {
public:
    using UIDListImpl::UIDListImpl;
    int32_t GetSpreadCount() const override { return count(); }
    UID GetNthSpreadUID(int32_t index) const override { return at(index); }
    void InsertSpread(UID spread, int32_t index) override { insert(spread, index); }
    void RemoveSpread(UID spread) override { remove(spread); }
    void Properties(PropertySet& p) { p.Value("spreads", uids_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CSpreadList, kSpreadListImpl);

class CMasterSpreadList : public UIDListImpl<IMasterSpreadList> {
public:
    using UIDListImpl::UIDListImpl;
    int32_t GetMasterSpreadCount() const override { return count(); }
    UID GetNthMasterSpreadUID(int32_t index) const override { return at(index); }
    void InsertMasterSpread(UID spread, int32_t index) override { insert(spread, index); }
    void Properties(PropertySet& p) { p.Value("masterSpreads", uids_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CMasterSpreadList, kMasterSpreadListImpl);

class CSpread : public UIDListImpl<ISpread> {
public:
    using UIDListImpl::UIDListImpl;
    int32_t GetNumPages() const override { return count(); }
    UID GetNthPageUID(int32_t index) const override { return at(index); }
    void InsertPage(UID page, int32_t index) override { insert(page, index); }
    void RemovePage(UID page) override { remove(page); }
    void Properties(PropertySet& p) { p.Value("pages", uids_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CSpread, kSpreadImpl);

class CLayerList : public UIDListImpl<ILayerList> {
public:
    using UIDListImpl::UIDListImpl;
    int32_t GetCount() const override { return count(); }
    UID GetNthLayerUID(int32_t index) const override { return at(index); }
    UID FindByName(const PMString& name) const override;
    void InsertLayer(UID layer, int32_t index) override { insert(layer, index); }
    void Properties(PropertySet& p) { p.Value("layers", uids_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CLayerList, kLayerListImpl);

UID CLayerList::FindByName(const PMString& name) const {
    IDataBase* db = GetBoss()->GetDataBase();
    for (UID uid : uids_) {
        IPMUnknown* unknown = db ? db->Instantiate(uid, IID_IDOCUMENTLAYER) : nullptr;
        if (!unknown) continue;
        auto* layer = static_cast<IDocumentLayer*>(unknown);
        bool same = layer->GetName().GetText() == name.GetText();
        layer->Release();
        if (same) return uid;
    }
    return kInvalidUID;
}

// A name held by an object, the body of IMasterSpread and the start of IDocumentLayer.
template <class I>
class NameFieldImpl : public CPMUnknown<I> {
public:
    explicit NameFieldImpl(Boss* boss) : CPMUnknown<I>(boss) {}
    PMString GetName() const override { return name_; }
    void SetName(const PMString& name) override {
        if (name.GetText() == name_.GetText()) return;
        this->PreDirty();
        name_ = PMString(name.GetText(), false);
    }
    void Properties(PropertySet& p) { p.Value("name", name_); }

private:
    PMString name_;
};

class CMasterSpread : public NameFieldImpl<IMasterSpread> {
public:
    using NameFieldImpl::NameFieldImpl;
};
CREATE_HOST_PERSIST_PMINTERFACE(CMasterSpread, kMasterSpreadImpl);

class CDocumentLayer : public NameFieldImpl<IDocumentLayer> {
public:
    using NameFieldImpl::NameFieldImpl;
    bool IsVisible() const override { return visible_; }
    void SetVisible(bool visible) override { set(visible_, visible); }
    bool IsLocked() const override { return locked_; }
    void SetLocked(bool locked) override { set(locked_, locked); }
    void Properties(PropertySet& p) {
        NameFieldImpl::Properties(p);
        p.Value("visible", visible_);
        p.Value("locked", locked_);
    }

private:
    void set(bool& field, bool value) {
        if (field == value) return;
        PreDirty();
        field = value;
    }
    bool visible_ = true;
    bool locked_ = false;
};
CREATE_HOST_PERSIST_PMINTERFACE(CDocumentLayer, kDocumentLayerImpl);

class CHierarchy : public UIDListImpl<IHierarchy> {
public:
    using UIDListImpl::UIDListImpl;
    UID GetParentUID() const override { return parent_; }
    void SetParentUID(UID parent) override {
        if (parent == parent_) return;
        PreDirty();
        parent_ = parent;
    }
    int32_t GetChildCount() const override { return count(); }
    UID GetChildUID(int32_t index) const override { return at(index); }
    void AddChild(UID child, int32_t index) override { insert(child, index); }
    void RemoveChild(UID child) override { remove(child); }
    void Properties(PropertySet& p) {
        p.Value("parent", parent_);
        p.Value("children", uids_);
    }

private:
    UID parent_ = kInvalidUID;
};
CREATE_HOST_PERSIST_PMINTERFACE(CHierarchy, kHierarchyImpl);

class CGeometry : public CPMUnknown<IGeometry> {
public:
    explicit CGeometry(Boss* boss) : CPMUnknown<IGeometry>(boss) {}
    PMRect GetBounds() const override { return bounds_; }
    void SetBounds(const PMRect& bounds) override {
        if (bounds == bounds_) return;
        PreDirty();
        bounds_ = bounds;
    }
    void Properties(PropertySet& p) { RectProperties(p, bounds_); }

private:
    PMRect bounds_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CGeometry, kGeometryImpl);

class CMargins : public CPMUnknown<IMargins> {
public:
    explicit CMargins(Boss* boss) : CPMUnknown<IMargins>(boss) {}
    void GetMargins(double* left, double* top, double* right, double* bottom) const override {
        if (left) *left = margins_.left;
        if (top) *top = margins_.top;
        if (right) *right = margins_.right;
        if (bottom) *bottom = margins_.bottom;
    }
    void SetMargins(double left, double top, double right, double bottom) override {
        PMRect margins{left, top, right, bottom};
        if (margins == margins_) return;
        PreDirty();
        margins_ = margins;
    }
    void Properties(PropertySet& p) { RectProperties(p, margins_); }

private:
    PMRect margins_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CMargins, kMarginsImpl);

class CColumns : public CPMUnknown<IColumns> {
public:
    explicit CColumns(Boss* boss) : CPMUnknown<IColumns>(boss) {}
    int32_t GetColumnCount() const override { return count_; }
    double GetGutter() const override { return gutter_; }
    bool IsHorizontal() const override { return horizontal_; }
    void SetColumns(int32_t count, double gutter, bool horizontal) override {
        count = std::max(count, 1);
        if (count == count_ && gutter == gutter_ && horizontal == horizontal_) return;
        PreDirty();
        count_ = count;
        gutter_ = gutter;
        horizontal_ = horizontal;
    }
    std::vector<double> GetColumnPositions(double extent) const override {
        std::vector<double> positions;
        double width = (extent - gutter_ * (count_ - 1)) / count_;
        for (int32_t i = 0; i < count_; ++i) {
            double start = i * (width + gutter_);
            positions.push_back(start);
            positions.push_back(start + width);
        }
        return positions;
    }
    void Properties(PropertySet& p) {
        p.Value("count", count_);
        p.Value("gutter", gutter_);
        p.Value("horizontal", horizontal_);
        if (count_ < 1) count_ = 1;
    }

private:
    int32_t count_ = 1;
    double gutter_ = 12;
    bool horizontal_ = true;
};
CREATE_HOST_PERSIST_PMINTERFACE(CColumns, kColumnsImpl);

// A UID held by an object, the body of IMasterPage and IItemLayer.
template <class I>
class UIDFieldImpl : public CPMUnknown<I> {
public:
    explicit UIDFieldImpl(Boss* boss) : CPMUnknown<I>(boss) {}

protected:
    void set(UID uid) {
        if (uid == uid_) return;
        this->PreDirty();
        uid_ = uid;
    }
    UID uid_ = kInvalidUID;
};

class CMasterPage : public UIDFieldImpl<IMasterPage> {
public:
    using UIDFieldImpl::UIDFieldImpl;
    UID GetMasterSpreadUID() const override { return uid_; }
    void SetMasterSpreadUID(UID master) override { set(master); }
    void Properties(PropertySet& p) { p.Value("master", uid_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CMasterPage, kMasterPageImpl);

class CItemLayer : public UIDFieldImpl<IItemLayer> {
public:
    using UIDFieldImpl::UIDFieldImpl;
    UID GetLayerUID() const override { return uid_; }
    void SetLayerUID(UID layer) override { set(layer); }
    void Properties(PropertySet& p) { p.Value("layer", uid_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CItemLayer, kItemLayerImpl);

}  // namespace
