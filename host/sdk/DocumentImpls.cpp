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
#include "IPMStream.h"
#include "ISpread.h"
#include "ISpreadList.h"
#include "ISection.h"
#include "ISectionList.h"
#include "PlugInRegistration.h"

#include <algorithm>
#include <vector>

namespace {

void xferUIDs(IPMStream* s, std::vector<UID>& uids) {
    int32_t count = static_cast<int32_t>(uids.size());
    s->XferInt32(count);
    if (s->IsReading()) {
        uids.clear();
        for (int32_t i = 0; i < count && !s->Failed(); ++i) {
            UID uid = kInvalidUID;
            s->XferUID(uid);
            uids.push_back(uid);
        }
        return;
    }
    for (UID& uid : uids) s->XferUID(uid);
}

void xferString(IPMStream* s, PMString& text) {
    std::u16string value = text.GetText();
    s->XferWideString(value);
    if (s->IsReading()) text = PMString(value, false);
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
    void ReadWrite(IPMStream* s, ImplementationID) { xferUIDs(s, uids_); }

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
    void ReadWrite(IPMStream* s, ImplementationID) { s->XferUID(workspace_); }

private:
    UID workspace_ = kInvalidUID;
};
CREATE_PERSIST_PMINTERFACE(CDocument, kDocumentImpl);

class CSpreadList : public UIDListImpl<ISpreadList> {
public:
    using UIDListImpl::UIDListImpl;
    int32_t GetSpreadCount() const override { return count(); }
    UID GetNthSpreadUID(int32_t index) const override { return at(index); }
    void InsertSpread(UID spread, int32_t index) override { insert(spread, index); }
    void RemoveSpread(UID spread) override { remove(spread); }
};
CREATE_PERSIST_PMINTERFACE(CSpreadList, kSpreadListImpl);

class CMasterSpreadList : public UIDListImpl<IMasterSpreadList> {
public:
    using UIDListImpl::UIDListImpl;
    int32_t GetMasterSpreadCount() const override { return count(); }
    UID GetNthMasterSpreadUID(int32_t index) const override { return at(index); }
    void InsertMasterSpread(UID spread, int32_t index) override { insert(spread, index); }
};
CREATE_PERSIST_PMINTERFACE(CMasterSpreadList, kMasterSpreadListImpl);

class CSpread : public UIDListImpl<ISpread> {
public:
    using UIDListImpl::UIDListImpl;
    int32_t GetNumPages() const override { return count(); }
    UID GetNthPageUID(int32_t index) const override { return at(index); }
    void InsertPage(UID page, int32_t index) override { insert(page, index); }
    void RemovePage(UID page) override { remove(page); }
    int32_t GetBinding() const override { return binding_; }
    void SetBinding(int32_t binding) override {
        if (binding == binding_) return;
        PreDirty();
        binding_ = binding;
    }
    void ReadWrite(IPMStream* s, ImplementationID id) {
        UIDListImpl::ReadWrite(s, id);
        s->XferInt32(binding_);
    }

private:
    int32_t binding_ = -1;
};
CREATE_PERSIST_PMINTERFACE(CSpread, kSpreadImpl);

class CLayerList : public UIDListImpl<ILayerList> {
public:
    using UIDListImpl::UIDListImpl;
    int32_t GetCount() const override { return count(); }
    UID GetNthLayerUID(int32_t index) const override { return at(index); }
    UID FindByName(const PMString& name) const override;
    void InsertLayer(UID layer, int32_t index) override { insert(layer, index); }
    void RemoveLayer(UID layer) override { remove(layer); }
    int32_t GetLayerIndex(UID layer) const override {
        auto it = std::find(uids_.begin(), uids_.end(), layer);
        return it == uids_.end() ? -1 : static_cast<int32_t>(it - uids_.begin());
    }
};
CREATE_PERSIST_PMINTERFACE(CLayerList, kLayerListImpl);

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

class CMasterSpread : public CPMUnknown<IMasterSpread> {
public:
    explicit CMasterSpread(Boss* boss) : CPMUnknown<IMasterSpread>(boss) {}
    PMString GetPrefix() const override { return prefix_; }
    PMString GetBaseName() const override { return baseName_; }
    void SetName(const PMString& prefix, const PMString& baseName) override {
        if (prefix == prefix_ && baseName == baseName_) return;
        PreDirty();
        prefix_ = PMString(prefix.GetText(), false);
        baseName_ = PMString(baseName.GetText(), false);
    }
    void ReadWrite(IPMStream* s, ImplementationID) {
        xferString(s, prefix_);
        xferString(s, baseName_);
    }

private:
    PMString prefix_;
    PMString baseName_;
};
CREATE_PERSIST_PMINTERFACE(CMasterSpread, kMasterSpreadImpl);

class CDocumentLayer : public CPMUnknown<IDocumentLayer> {
public:
    explicit CDocumentLayer(Boss* boss) : CPMUnknown<IDocumentLayer>(boss) {}
    PMString GetName() const override { return name_; }
    void SetName(const PMString& name) override {
        if (name.GetText() == name_.GetText()) return;
        PreDirty();
        name_ = PMString(name.GetText(), false);
    }
    bool IsVisible() const override { return visible_; }
    void SetVisible(bool visible) override { set(visible_, visible); }
    bool IsLocked() const override { return locked_; }
    void SetLocked(bool locked) override { set(locked_, locked); }
    bool IsUserLayer() const override { return user_; }
    void SetUserLayer(bool user) override { set(user_, user); }
    void ReadWrite(IPMStream* s, ImplementationID) {
        xferString(s, name_);
        s->XferBool(visible_);
        s->XferBool(locked_);
        s->XferBool(user_);
    }

private:
    void set(bool& field, bool value) {
        if (field == value) return;
        PreDirty();
        field = value;
    }
    PMString name_;
    bool visible_ = true;
    bool locked_ = false;
    bool user_ = true;
};
CREATE_PERSIST_PMINTERFACE(CDocumentLayer, kDocumentLayerImpl);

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
    void ReadWrite(IPMStream* s, ImplementationID id) {
        s->XferUID(parent_);
        UIDListImpl::ReadWrite(s, id);
    }

private:
    UID parent_ = kInvalidUID;
};
CREATE_PERSIST_PMINTERFACE(CHierarchy, kHierarchyImpl);

class CGeometry : public CPMUnknown<IGeometry> {
public:
    explicit CGeometry(Boss* boss) : CPMUnknown<IGeometry>(boss) {}
    PMRect GetBounds() const override { return bounds_; }
    void SetBounds(const PMRect& bounds) override {
        if (bounds == bounds_) return;
        PreDirty();
        bounds_ = bounds;
    }
    PMPoint GetInnerToParent() const override { return offset_; }
    void SetInnerToParent(const PMPoint& offset) override {
        if (offset == offset_) return;
        PreDirty();
        offset_ = offset;
    }
    void ReadWrite(IPMStream* s, ImplementationID) {
        s->XferReal(bounds_.left);
        s->XferReal(bounds_.top);
        s->XferReal(bounds_.right);
        s->XferReal(bounds_.bottom);
        s->XferReal(offset_.x);
        s->XferReal(offset_.y);
    }

private:
    PMRect bounds_;
    PMPoint offset_;
};
CREATE_PERSIST_PMINTERFACE(CGeometry, kGeometryImpl);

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
    void ReadWrite(IPMStream* s, ImplementationID) {
        s->XferReal(margins_.left);
        s->XferReal(margins_.top);
        s->XferReal(margins_.right);
        s->XferReal(margins_.bottom);
    }

private:
    PMRect margins_;
};
CREATE_PERSIST_PMINTERFACE(CMargins, kMarginsImpl);

class CColumns : public CPMUnknown<IColumns> {
public:
    explicit CColumns(Boss* boss) : CPMUnknown<IColumns>(boss) {}
    std::vector<double> GetColumnPositions() const override { return positions_; }
    bool IsHorizontalBands() const override { return bands_; }
    void SetColumns(const std::vector<double>& positions, bool horizontalBands) override {
        if (positions == positions_ && horizontalBands == bands_) return;
        PreDirty();
        positions_ = positions;
        positions_.resize(positions_.size() & ~size_t{1});  // whole pairs only
        bands_ = horizontalBands;
    }
    void ReadWrite(IPMStream* s, ImplementationID) {
        int32_t count = static_cast<int32_t>(positions_.size());
        s->XferInt32(count);
        if (s->IsReading()) positions_.assign(static_cast<size_t>(std::clamp(count, 0, kMaxPositions)) & ~size_t{1}, 0);
        for (double& position : positions_) s->XferReal(position);
        s->XferBool(bands_);
    }

private:
    static constexpr int32_t kMaxPositions = 2 * 1000;  // a damaged count must not allocate without bound
    std::vector<double> positions_;
    bool bands_ = false;
};
CREATE_PERSIST_PMINTERFACE(CColumns, kColumnsImpl);

class CSectionList : public UIDListImpl<ISectionList> {
public:
    using UIDListImpl::UIDListImpl;
    int32_t GetSectionCount() const override { return count(); }
    UID GetNthSectionUID(int32_t index) const override { return at(index); }
    void InsertSection(UID section, int32_t index) override { insert(section, index); }
    void RemoveSection(UID section) override { remove(section); }
};
CREATE_PERSIST_PMINTERFACE(CSectionList, kSectionListImpl);

class CSection : public CPMUnknown<ISection> {
public:
    explicit CSection(Boss* boss) : CPMUnknown<ISection>(boss) {}
    PMString GetName() const override { return name_; }
    void SetName(const PMString& name) override {
        if (name == name_) return;
        PreDirty();
        name_ = PMString(name.GetText(), false);
    }
    PMString GetPrefix() const override { return prefix_; }
    PMString GetMarker() const override { return marker_; }
    UID GetStartPageUID() const override { return startPage_; }
    int32_t GetStartNumber() const override { return startNumber_; }
    NumberingStyle GetStyle() const override { return style_; }
    bool GetIncludePrefix() const override { return includePrefix_; }
    void Set(UID startPage, int32_t startNumber, const PMString& prefix, const PMString& marker, NumberingStyle style,
             bool includePrefix) override {
        startNumber = std::max(startNumber, 0);
        if (startPage == startPage_ && startNumber == startNumber_ && prefix == prefix_ && marker == marker_ &&
            style == style_ && includePrefix == includePrefix_)
            return;
        PreDirty();
        startPage_ = startPage;
        startNumber_ = startNumber;
        prefix_ = PMString(prefix.GetText(), false);
        marker_ = PMString(marker.GetText(), false);
        style_ = style;
        includePrefix_ = includePrefix;
    }
    void ReadWrite(IPMStream* s, ImplementationID) {
        xferString(s, name_);
        xferString(s, prefix_);
        xferString(s, marker_);
        s->XferUID(startPage_);
        s->XferInt32(startNumber_);
        int32_t style = style_;
        s->XferInt32(style);
        style_ = style >= kArabic && style <= kAlphaLower ? static_cast<NumberingStyle>(style) : kArabic;
        s->XferBool(includePrefix_);
    }

private:
    PMString name_, prefix_, marker_;
    UID startPage_ = kInvalidUID;
    int32_t startNumber_ = 0;
    NumberingStyle style_ = kArabic;
    bool includePrefix_ = false;
};
CREATE_PERSIST_PMINTERFACE(CSection, kSectionImpl);

// A UID held by an object, the body of IMasterPage and IItemLayer.
template <class I>
class UIDFieldImpl : public CPMUnknown<I> {
public:
    explicit UIDFieldImpl(Boss* boss) : CPMUnknown<I>(boss) {}
    void ReadWrite(IPMStream* s, ImplementationID) { s->XferUID(uid_); }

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
};
CREATE_PERSIST_PMINTERFACE(CMasterPage, kMasterPageImpl);

class CItemLayer : public UIDFieldImpl<IItemLayer> {
public:
    using UIDFieldImpl::UIDFieldImpl;
    UID GetLayerUID() const override { return uid_; }
    void SetLayerUID(UID layer) override { set(layer); }
};
CREATE_PERSIST_PMINTERFACE(CItemLayer, kItemLayerImpl);

}  // namespace

std::vector<double> EvenColumnPositions(int32_t count, double gutter, double extent) {
    count = std::max(count, 1);
    std::vector<double> positions;
    double width = (extent - gutter * (count - 1)) / count;
    for (int32_t i = 0; i < count; ++i) {
        double start = i * (width + gutter);
        positions.push_back(start);
        positions.push_back(start + width);
    }
    return positions;
}
