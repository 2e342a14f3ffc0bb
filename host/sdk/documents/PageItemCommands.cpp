// The page-item commands of the stand-in: delete, copy into a parent (of any document, or none for
// an inline anchor; within a document with the items' elements), set bounding boxes, move
// relative, move to a spread, send backward, bring to front, fill with a swatch, fill tint and
// ignoring text wrap. Each checks every item of its list
// first and fails with no change when one is no page item of its kind.
#include "Buttons.h"
#include "Command.h"
#include "DocumentModel.h"
#include "DocumentStructure.h"
#include "IDocumentLayer.h"
#include "ILayerList.h"
#include "ErrorUtils.h"
#include "Graphics.h"
#include "IBoolData.h"
#include "IDocument.h"
#include "IGeometry.h"
#include "IGraphicAttributes.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "IStringData.h"
#include "IUIDData.h"
#include "ISwatchList.h"
#include "ITextWrapData.h"
#include "InterfacePtr.h"
#include "PageItemCmdData.h"
#include "PlugInRegistration.h"
#include "TextFrames.h"
#include "TextIDs.h"
#include "TransformUtils.h"
#include "XMLStructure.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

UID layerOf(IDataBase* db, UID item) {
    InterfacePtr<IItemLayer> layer(db, item, IID_IITEMLAYER);
    return layer ? layer->GetLayerUID() : kInvalidUID;
}

// A command over the page items of its list: fails unchanged when the list is empty or names
// anything else, otherwise applies itself to each item.
class PageItemCmd : public Command {
public:
    explicit PageItemCmd(Boss* boss) : Command(boss) {}

protected:
    void SetUpTarget() override { SetTarget(GetItemList().GetDataBase()); }
    void Do() override {
        const UIDList& items = GetItemList();
        IDataBase* db = items.GetDataBase();
        bool valid = db && !items.IsEmpty() && prepare(db, items);
        for (int32_t i = 0; valid && i < items.Length(); ++i) valid = DocumentModel::IsPageItem(db, items.At(i));
        for (int32_t i = 0; valid && i < items.Length(); ++i) valid = apply(db, items.At(i), i);
        if (!valid) ErrorUtils::PMSetGlobalErrorCode(kFailure);
    }
    // Checks the command's data against the list; the default accepts.
    virtual bool prepare(IDataBase*, const UIDList&) { return true; }
    virtual bool apply(IDataBase* db, UID item, int32_t index) = 0;
};

class CDeleteCmd : public PageItemCmd {
public:
    using PageItemCmd::PageItemCmd;

protected:
    bool apply(IDataBase* db, UID item, int32_t) override {
        // An item already gone with a deleted parent of the same list is done.
        return !db->IsValidUID(item) || DocumentModel::DeletePageItem(db, item);
    }
    PMString* CreateName() override { return new PMString("Delete"); }
};
CREATE_PMINTERFACE(CDeleteCmd, kDeleteCmdImpl);

// Shifts the item's bounds and those of its members; a text frame's bounds are its spline item's.
void moveBounds(IDataBase* db, UID item, const PMPoint& delta) {
    if (db->GetClass(item) == kMultiColumnItemBoss) return;
    InterfacePtr<IGeometry> geometry(db, item, IID_IGEOMETRY);
    if (geometry) {
        PMRect bounds = geometry->GetBounds();
        geometry->SetBounds({bounds.left + delta.x, bounds.top + delta.y, bounds.right + delta.x, bounds.bottom + delta.y});
    }
    InterfacePtr<IHierarchy> hierarchy(db, item, IID_IHIERARCHY);
    for (int32_t i = 0; hierarchy && i < hierarchy->GetChildCount(); ++i) moveBounds(db, hierarchy->GetChildUID(i), delta);
}

// The layer of a copy: the item's own in its document, the first layer in another.
UID layerFor(IDataBase* from, UID item, IDataBase* to) {
    if (from == to) return layerOf(from, item);
    InterfacePtr<ILayerList> layers(to, to->GetRootUID(), IID_ILAYERLIST);
    return layers ? layers->GetNthLayerUID(0) : kInvalidUID;
}

// How far a copy moves beyond the command's offset: the plug-ins' offsets take spread coordinates
// as measured from the middle of the spread's height, so a copy keeps its distance from that
// middle and, onto a spread of another height, moves by half the difference. 0 when the item or
// the parent lies on no spread.
double spreadShift(IDataBase* from, UID item, IDataBase* to, UID parent) {
    InterfacePtr<IGeometry> source(from, DocumentModel::GetSpread(from, item), IID_IGEOMETRY);
    InterfacePtr<IGeometry> target(to, DocumentModel::GetSpread(to, parent), IID_IGEOMETRY);
    if (!source || !target) return 0;
    auto middle = [](const IGeometry& spread) { return (spread.GetBounds().top + spread.GetBounds().bottom) / 2; };
    return middle(*target) - middle(*source);
}

// A copy in the same document keeps the tagging of the item, its members and its story: each gets
// its own copy of the element. Members of the copy stand in the order of the original's.
void copyElements(IDataBase* db, UID item, UID copy) {
    XMLStructure::CopyContentElement(db, item, copy);
    if (db->GetClass(item) == kMultiColumnItemBoss)
        XMLStructure::CopyContentElement(db, TextFrames::GetStory(db, item), TextFrames::GetStory(db, copy));
    InterfacePtr<IHierarchy> from(db, item, IID_IHIERARCHY), to(db, copy, IID_IHIERARCHY);
    for (int32_t i = 0; from && to && i < std::min(from->GetChildCount(), to->GetChildCount()); ++i)
        copyElements(db, from->GetChildUID(i), to->GetChildUID(i));
}

class CCopyCmd : public Command {
public:
    explicit CCopyCmd(Boss* boss) : Command(boss) {}

protected:
    void SetUpTarget() override {
        InterfacePtr<ICopyCmdData> data(this, IID_ICOPYCMDDATA);
        SetTarget(data ? data->GetTargetParent().GetDataBase() : nullptr);
    }
    void Do() override {
        InterfacePtr<ICopyCmdData> data(this, IID_ICOPYCMDDATA);
        IDataBase* db = GetTarget();
        const UIDList& items = data->GetItems();
        IDataBase* source = items.GetDataBase();
        UID parent = data->GetTargetParent().GetUID();
        const UID layer = data->GetTargetLayer();
        bool valid = db && source && !items.IsEmpty() &&
                     (parent == kInvalidUID || InterfacePtr<IHierarchy>(db, parent, IID_IHIERARCHY)) &&
                     (layer == kInvalidUID || InterfacePtr<IDocumentLayer>(db, layer, IID_IDOCUMENTLAYER));
        for (int32_t i = 0; valid && i < items.Length(); ++i) valid = DocumentModel::IsPageItem(source, items.At(i));
        UIDList created(db);
        for (int32_t i = 0; valid && i < items.Length(); ++i) {
            UID copy = DocumentStructure::CopyItem(source, items.At(i), db, parent,
                                                   layer != kInvalidUID ? layer : layerFor(source, items.At(i), db));
            valid = copy != kInvalidUID;
            if (valid) {
                const double shift = spreadShift(source, items.At(i), db, parent);
                moveBounds(db, copy, {data->GetOffset().x, data->GetOffset().y + shift});
                if (source == db) copyElements(db, items.At(i), copy);
            }
            created.Append(copy);
        }
        if (!valid) {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
        data->SetCreatedItems(created);
    }
    PMString* CreateName() override { return new PMString("Copy"); }
};
CREATE_PMINTERFACE(CCopyCmd, kCopyCmdImpl);

class CSetBoundingBoxCmd : public PageItemCmd {
public:
    using PageItemCmd::PageItemCmd;

protected:
    bool prepare(IDataBase*, const UIDList& items) override {
        InterfacePtr<IBoundsCmdData> data(this, IID_IBOUNDSCMDDATA);
        if (!data || static_cast<int32_t>(data->GetBounds().size()) != items.Length()) return false;
        bounds_ = data->GetBounds();
        return std::all_of(bounds_.begin(), bounds_.end(),
                           [](const PMRect& r) { return r.right >= r.left && r.bottom >= r.top; });
    }
    bool apply(IDataBase* db, UID item, int32_t index) override {
        InterfacePtr<IGeometry> geometry(db, item, IID_IGEOMETRY);
        if (!geometry) return false;
        PMRect inner = bounds_[static_cast<size_t>(index)];
        TransformPasteboardRectToInner(geometry.get(), &inner);
        geometry->SetBounds(inner);
        return true;
    }
    PMString* CreateName() override { return new PMString("Resize"); }

private:
    std::vector<PMRect> bounds_;
};
CREATE_PMINTERFACE(CSetBoundingBoxCmd, kSetBoundingBoxCmdImpl);

class CMoveRelativeCmd : public PageItemCmd {
public:
    using PageItemCmd::PageItemCmd;

protected:
    bool prepare(IDataBase*, const UIDList&) override {
        InterfacePtr<IMoveRelativeCmdData> data(this, IID_IMOVERELATIVECMDDATA);
        if (!data) return false;
        delta_ = data->GetDelta();
        scaleX_ = data->GetScaleX();
        scaleY_ = data->GetScaleY();
        reference_ = data->GetReference();
        // A scale that is not above 0 would turn the items inside out or to nothing.
        return std::isfinite(scaleX_) && std::isfinite(scaleY_) && scaleX_ > 0 && scaleY_ > 0;
    }
    bool apply(IDataBase* db, UID item, int32_t) override {
        moveBounds(db, item, delta_);
        return (scaleX_ == 1 && scaleY_ == 1) || Graphics::ScaleItem(db, item, scaleX_, scaleY_, reference_);
    }
    PMString* CreateName() override { return new PMString("Move"); }

private:
    PMPoint delta_;
    double scaleX_ = 1, scaleY_ = 1;
    PMPoint reference_;
};
CREATE_PMINTERFACE(CMoveRelativeCmd, kMoveRelativeCmdImpl);

// Moves top-level items onto the spread of its UID data, in front of its items; each keeps its
// layer and its place in spread coordinates.
class CMoveToSpreadCmd : public PageItemCmd {
public:
    using PageItemCmd::PageItemCmd;

protected:
    bool prepare(IDataBase* db, const UIDList& items) override {
        InterfacePtr<IUIDData> data(this, IID_IUIDDATA);
        spread_ = data ? data->GetRef() : UIDRef();
        if (spread_.GetDataBase() != db || db->GetClass(spread_.GetUID()) != kSpreadBoss) return false;
        for (int32_t i = 0; i < items.Length(); ++i) {
            InterfacePtr<IHierarchy> hierarchy(db, items.At(i), IID_IHIERARCHY);
            if (!hierarchy || db->GetClass(hierarchy->GetParentUID()) != kSpreadBoss) return false;
        }
        return true;
    }
    bool apply(IDataBase* db, UID item, int32_t) override {
        DocumentModel::MoveItem(db, item, spread_.GetUID());
        return true;
    }
    PMString* CreateName() override { return new PMString("Move to Spread"); }

private:
    UIDRef spread_;
};
CREATE_PMINTERFACE(CMoveToSpreadCmd, kMoveToSpreadCmdImpl);

class CSendBackwardCmd : public PageItemCmd {
public:
    using PageItemCmd::PageItemCmd;

protected:
    bool apply(IDataBase* db, UID item, int32_t) override {
        InterfacePtr<IHierarchy> hierarchy(db, item, IID_IHIERARCHY);
        InterfacePtr<IHierarchy> parent(db, hierarchy->GetParentUID(), IID_IHIERARCHY);
        if (!parent) return false;
        int32_t index = 0;
        while (index < parent->GetChildCount() && parent->GetChildUID(index) != item) ++index;
        if (index == 0) return true;  // already at the back
        parent->RemoveChild(item);
        parent->AddChild(item, index - 1);
        return true;
    }
    PMString* CreateName() override { return new PMString("Send Backward"); }
};
CREATE_PMINTERFACE(CSendBackwardCmd, kSendBackwardCmdImpl);

class CBringToFrontCmd : public PageItemCmd {
public:
    using PageItemCmd::PageItemCmd;

protected:
    bool apply(IDataBase* db, UID item, int32_t) override {
        InterfacePtr<IHierarchy> parent(db, InterfacePtr<IHierarchy>(db, item, IID_IHIERARCHY)->GetParentUID(),
                                        IID_IHIERARCHY);
        if (!parent) return false;
        parent->RemoveChild(item);
        parent->AddChild(item, -1);
        return true;
    }
    PMString* CreateName() override { return new PMString("Bring to Front"); }
};
CREATE_PMINTERFACE(CBringToFrontCmd, kBringToFrontCmdImpl);

// Changes the item's fill; false when it has none.
template <class Change>
bool withAttributes(IDataBase* db, UID item, Change change) {
    InterfacePtr<IGraphicAttributes> attributes(db, item, IID_IGRAPHICATTRIBUTES);
    if (attributes) change(attributes.get());
    return static_cast<bool>(attributes);
}

// Fill swatch (by name, which the document's swatch list must hold) or tint of the items.
class CFillCmd : public PageItemCmd {
public:
    using PageItemCmd::PageItemCmd;

protected:
    bool prepare(IDataBase* db, const UIDList&) override {
        InterfacePtr<IStringData> data(this, IID_ISTRINGDATA);
        InterfacePtr<IDocument> document(db, db->GetRootUID(), IID_IDOCUMENT);
        InterfacePtr<ISwatchList> swatches(db, document ? document->GetDocWorkSpace() : kInvalidUID, IID_ISWATCHLIST);
        if (!data || !swatches || !swatches->HasSwatch(data->GetString().GetText())) return false;
        swatch_ = data->GetString().GetText();
        return true;
    }
    bool apply(IDataBase* db, UID item, int32_t) override {
        return withAttributes(db, item, [this](IGraphicAttributes* a) { a->SetFillSwatch(swatch_); });
    }
    PMString* CreateName() override { return new PMString("Fill"); }

private:
    std::u16string swatch_;
};
CREATE_PMINTERFACE(CFillCmd, kFillCmdImpl);

class CFillTintCmd : public PageItemCmd {
public:
    using PageItemCmd::PageItemCmd;

protected:
    bool prepare(IDataBase*, const UIDList&) override {
        InterfacePtr<IRealNumberData> data(this, IID_IREALNUMBERDATA);
        if (!data || data->GetRealNumber() < 0 || data->GetRealNumber() > IGraphicAttributes::kFullTint) return false;
        tint_ = data->GetRealNumber();
        return true;
    }
    bool apply(IDataBase* db, UID item, int32_t) override {
        return withAttributes(db, item, [this](IGraphicAttributes* a) { a->SetFillTint(tint_); });
    }
    PMString* CreateName() override { return new PMString("Tint"); }

private:
    double tint_ = IGraphicAttributes::kFullTint;
};
CREATE_PMINTERFACE(CFillTintCmd, kFillTintCmdImpl);

// Works on text frames (the multi-column children of spline items), which are no page items.
class CIgnoreTextWrapCmd : public Command {
public:
    explicit CIgnoreTextWrapCmd(Boss* boss) : Command(boss) {}

protected:
    void SetUpTarget() override { SetTarget(GetItemList().GetDataBase()); }
    void Do() override {
        InterfacePtr<IBoolData> flag(this, IID_IBOOLDATA);
        const UIDList& frames = GetItemList();
        IDataBase* db = frames.GetDataBase();
        std::vector<InterfacePtr<ITextWrapData>> targets;
        for (int32_t i = 0; db && i < frames.Length(); ++i) targets.emplace_back(db, frames.At(i), IID_ITEXTWRAPDATA);
        bool valid = flag && !targets.empty() &&
                     std::all_of(targets.begin(), targets.end(), [](const auto& t) { return static_cast<bool>(t); });
        if (!valid) {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
        for (auto& target : targets) target->SetIgnoreWrap(flag->GetBool());
    }
    PMString* CreateName() override { return new PMString("Text Wrap"); }
};
CREATE_PMINTERFACE(CIgnoreTextWrapCmd, kIgnoreTextWrapCmdImpl);

}  // namespace
