// Page-item state of the stand-in (lock position, fill, text wrap, swatches), the page-item,
// text-wrap and arrangement utilities, and the data of the page-item commands.
#include "ButtonIDs.h"
#include "CmdUtils.h"
#include "IArrangeUtils.h"
#include "IBoolData.h"
#include "IDataBase.h"
#include "IGeometry.h"
#include "IGraphicAttributes.h"
#include "IHierarchy.h"
#include "IItemLockData.h"
#include "ILockPosition.h"
#include "IPageItemUtils.h"
#include "ISpread.h"
#include "ISwatchList.h"
#include "ISwatchUtils.h"
#include "ITextWrapData.h"
#include "ITextWrapUtils.h"
#include "InterfacePtr.h"
#include "PageItemCmdData.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"
#include "TextFrames.h"
#include "TextIDs.h"
#include "TransformUtils.h"
#include "DocumentModel.h"
#include "ValueImpls.h"

#include <algorithm>

namespace {

// Holds page-item and document state (lock, fill, wrap flag, swatch names), utilities over page
// items, and value holders that carry command arguments. The state classes change their fields
// through set, SetPersistent or PreDirty instead of bare assignment, and list the stored fields in
// Properties. The wrap, arrange and swatch utilities change nothing themselves: they create a
// command, put the item list and data on it, and then process it or hand it to the caller. The
// page-item utilities just read, classifying an item by its boss class and finding its page by
// geometry.
class CLockPosition : public ValueImpl<ILockPosition, bool> {
public:
    using ValueImpl::ValueImpl;
    bool IsLocked() const override { return value_; }
    void SetLocked(bool locked) override { set(locked); }
    void Properties(PropertySet& p) { p.Value("locked", value_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CLockPosition, kLockPositionImpl);

// A frame's lock as the edit tests ask it: the frame's locked position.
class CPageItemLockData : public CPMUnknown<IItemLockData> {
public:
    using CPMUnknown::CPMUnknown;
    // Keeps no flag of its own but asks the same boss for its ILockPosition, so both interfaces
    // give one answer. A boss without a lock position counts as unlocked.
    bool GetInsertLock() const override {
        InterfacePtr<ILockPosition> lock(this, IID_ILOCKPOSITION);
        return lock && lock->IsLocked();
    }
    void SetInsertLock(bool locked) override {
        InterfacePtr<ILockPosition> lock(this, IID_ILOCKPOSITION);
        // Without a lock position the request is dropped silently, and GetInsertLock goes on
        // answering false.
        if (lock) lock->SetLocked(locked);
    }
};
CREATE_PMINTERFACE(CPageItemLockData, kPageItemLockDataImpl);

class CGraphicAttributes : public CPMUnknown<IGraphicAttributes> {
public:
    explicit CGraphicAttributes(Boss* boss) : CPMUnknown<IGraphicAttributes>(boss) {}
    std::u16string GetFillSwatch() const override { return swatch_; }
    // The name is stored as given; it is not compared with a swatch list here.
    void SetFillSwatch(const std::u16string& name) override { SetPersistent(swatch_, name); }
    double GetFillTint() const override { return tint_; }
    void SetFillTint(double tint) override { SetPersistent(tint_, tint); }
    void Properties(PropertySet& p) {
        p.Value("fill", swatch_);
        p.Value("tint", tint_);
    }

private:
    std::u16string swatch_;
    // Starts at kFullTint, so an item whose tint was not set still gives a defined answer.
    double tint_ = kFullTint;
};
CREATE_HOST_PERSIST_PMINTERFACE(CGraphicAttributes, kGraphicAttributesImpl);

class CTextWrapData : public ValueImpl<ITextWrapData, bool> {
public:
    using ValueImpl::ValueImpl;
    bool GetIgnoreWrap() const override { return value_; }
    void SetIgnoreWrap(bool ignore) override { set(ignore); }
    void Properties(PropertySet& p) { p.Value("ignoreWrap", value_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CTextWrapData, kTextWrapDataImpl);

class CSwatchList : public CPMUnknown<ISwatchList> {
public:
    explicit CSwatchList(Boss* boss) : CPMUnknown<ISwatchList>(boss) {}
    const std::vector<std::u16string>& GetNames() const override { return names_; }
    bool AddSwatch(const std::u16string& name) override {
        // An empty name, or one HasSwatch already reports, is refused ahead of PreDirty, so a
        // refused call leaves the list untouched.
        if (name.empty() || HasSwatch(name)) return false;
        // Has to come before the push_back, because it announces a change while names_ still has
        // its old content.
        PreDirty();
        names_.push_back(name);
        return true;
    }
    void Properties(PropertySet& p) {
        p.List("swatch", names_, [](PropertySet& s, std::u16string& name) { s.Value("name", name); });
    }

private:
    std::vector<std::u16string> names_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CSwatchList, kSwatchListImpl);

class CPageItemUtils : public CPMUnknown<IPageItemUtils> {
public:
    explicit CPageItemUtils(Boss* boss) : CPMUnknown<IPageItemUtils>(boss) {}
    // The boss class settles most cases; a spline item alone needs a look inside. It is a text
    // frame when its first child is a multi-column item, a graphic frame when it offers
    // IID_IGRAPHICFRAMEDATA, and kOther with neither.
    PageType GetPageType(const UIDRef& item) const override {
        IDataBase* db = item.GetDataBase();
        // A reference without a database or with an invalid UID is kOther. The test must stay
        // ahead of GetClass, which is called on both.
        if (!db || !db->IsValidUID(item.GetUID())) return kOther;
        ClassID cls = db->GetClass(item.GetUID());
        // A state of a multi-state object holds its items as a group does.
        if (cls == kGroupItemBoss || cls == kAppearanceStateBoss) return kGroup;
        if (cls == kAppearanceItemBoss) return kButton;
        if (cls == kMultiStateObjectBoss) return kMultiState;
        if (cls != kSplineItemBoss) return kOther;
        InterfacePtr<IHierarchy> hierarchy(item, IID_IHIERARCHY);
        // The count test guards GetChildUID(0) for a frame without children. This step precedes
        // the graphic-frame test, so a spline that meets both conditions is a text frame.
        if (hierarchy && hierarchy->GetChildCount() > 0 &&
            db->GetClass(hierarchy->GetChildUID(0)) == kMultiColumnItemBoss)
            return kTextFrame;
        // Queried just to learn whether the interface is there; nothing is read from it.
        InterfacePtr<IPMUnknown> graphicFrame(item, IID_IGRAPHICFRAMEDATA);
        return graphicFrame ? kGraphicFrame : kOther;
    }
    bool IsAppearanceItem(const UIDRef& item) const override {
        IDataBase* db = item.GetDataBase();
        return db && db->IsValidUID(item.GetUID()) && db->GetClass(item.GetUID()) == kAppearanceItemBoss;
    }
    // Compares the item's pasteboard bounds with the pages of its spread. The page holding the
    // item's centre wins, then the page with the largest overlap; an item lying wholly off the
    // pages gives kInvalidUID.
    UID GetOwnerPageUID(const UIDRef& item) const override {
        IDataBase* db = item.GetDataBase();
        InterfacePtr<IGeometry> geometry(item, IID_IGEOMETRY);
        InterfacePtr<ISpread> spread(db, db ? DocumentModel::GetSpread(db, item.GetUID()) : kInvalidUID, IID_ISPREAD);
        if (!geometry || !spread) return kInvalidUID;
        PMRect bounds = PasteboardBounds(geometry.get());
        PMPoint centre{(bounds.left + bounds.right) / 2, (bounds.top + bounds.bottom) / 2};
        // An item reaching past its page's edge (a frame lowered to measure its text) still
        // stands on the page it overlaps most.
        UID overlapped = kInvalidUID;
        // Zero together with the strict comparison below means that an overlap without area names
        // no page, and that the first of two equal overlaps is kept.
        double largest = 0;
        for (int32_t i = 0; i < spread->GetNumPages(); ++i) {
            InterfacePtr<IGeometry> page(db, spread->GetNthPageUID(i), IID_IGEOMETRY);
            if (!page) continue;
            const PMRect pageBounds = PasteboardBounds(page.get());
            // The centre decides at once, even when an earlier page has already been noted for its
            // overlap.
            if (pageBounds.PointIn(centre)) return spread->GetNthPageUID(i);
            if (!pageBounds.Intersects(bounds)) continue;
            // Width times height of the shared rectangle. An item from 100 to 300 across and 700
            // to 1000 down, on a page 612 wide and 792 high at the origin, has its centre at 850,
            // below the page; it shares 200 by 92, an area of 18400.
            const double area = (std::min(bounds.right, pageBounds.right) - std::max(bounds.left, pageBounds.left)) *
                                (std::min(bounds.bottom, pageBounds.bottom) - std::max(bounds.top, pageBounds.top));
            if (area > largest) {
                largest = area;
                overlapped = spread->GetNthPageUID(i);
            }
        }
        return overlapped;
    }
};
CREATE_PMINTERFACE(CPageItemUtils, kPageItemUtilsImpl);

class CTextWrapUtils : public CPMUnknown<ITextWrapUtils> {
public:
    explicit CTextWrapUtils(Boss* boss) : CPMUnknown<ITextWrapUtils>(boss) {}
    ErrorCode SetIgnoreWrap(const UIDList& frames, bool ignore) const override {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kIgnoreTextWrapCmdBoss));
        InterfacePtr<IBoolData> flag(cmd, IID_IBOOLDATA);
        // One test covers a command that could not be created and one without boolean data; in
        // both cases nothing is processed.
        if (!cmd || !flag) return kFailure;
        cmd->SetItemList(frames);
        flag->Set(ignore);
        return CmdUtils::ProcessCommand(cmd.get());
    }
};
CREATE_PMINTERFACE(CTextWrapUtils, kTextWrapUtilsImpl);

class CArrangeUtils : public CPMUnknown<IArrangeUtils> {
public:
    explicit CArrangeUtils(Boss* boss) : CPMUnknown<IArrangeUtils>(boss) {}
    // The item list is the whole argument, so no data interface is fetched. The result is the
    // error code of the processed command.
    ErrorCode BringToFront(const UIDList& items) const override {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kBringToFrontCmdBoss));
        if (!cmd) return kFailure;
        cmd->SetItemList(items);
        return CmdUtils::ProcessCommand(cmd.get());
    }
};
CREATE_PMINTERFACE(CArrangeUtils, kArrangeUtilsImpl);

class CSwatchUtils : public CPMUnknown<ISwatchUtils> {
public:
    explicit CSwatchUtils(Boss* boss) : CPMUnknown<ISwatchUtils>(boss) {}
    // Returns the command filled in but not processed, so the caller decides when it runs. Null
    // means that the command or its number data could not be had.
    ICommand* CreateFillTintCommand(const UIDList& items, double tintPercent) const override {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kFillTintCmdBoss));
        InterfacePtr<IRealNumberData> tint(cmd, IID_IREALNUMBERDATA);
        if (!cmd || !tint) return nullptr;
        cmd->SetItemList(items);
        tint->Set(tintPercent);
        // Gives up the smart pointer's reference without releasing it, so the caller now owns it.
        // With get() the destructor of cmd would release that reference on return.
        return cmd.forget();
    }
};
CREATE_PMINTERFACE(CSwatchUtils, kSwatchUtilsImpl);

// ---- command data -----------------------------------------------------------------------------

class CBoundsCmdData : public ValueImpl<IBoundsCmdData, std::vector<PMRect>> {
public:
    using ValueImpl::ValueImpl;
    const std::vector<PMRect>& GetBounds() const override { return value_; }
    // Assigned directly and not through set(), as the class is registered as plain command data
    // and not as persistent state.
    void SetBounds(const std::vector<PMRect>& bounds) override { value_ = bounds; }
};
CREATE_PMINTERFACE(CBoundsCmdData, kBoundsCmdDataImpl);

// Carries a move and a scale in one request. The factors start at 1, so a caller that sets just
// the delta asks for no scaling.
class CMoveRelativeCmdData : public CPMUnknown<IMoveRelativeCmdData> {
public:
    explicit CMoveRelativeCmdData(Boss* boss) : CPMUnknown<IMoveRelativeCmdData>(boss) {}
    PMPoint GetDelta() const override { return delta_; }
    void SetDelta(const PMPoint& delta) override { delta_ = delta; }
    void SetScale(double x, double y, const PMPoint& reference) override {
        scaleX_ = x;
        scaleY_ = y;
        reference_ = reference;
    }
    double GetScaleX() const override { return scaleX_; }
    double GetScaleY() const override { return scaleY_; }
    PMPoint GetReference() const override { return reference_; }

private:
    PMPoint delta_;
    double scaleX_ = 1, scaleY_ = 1;
    PMPoint reference_;
};
CREATE_PMINTERFACE(CMoveRelativeCmdData, kMoveRelativeCmdDataImpl);

// Carries the request and the result. The copies go into created_, apart from items_, so the
// source list stays readable after the command has run.
class CCopyCmdData : public CPMUnknown<ICopyCmdData> {
public:
    explicit CCopyCmdData(Boss* boss) : CPMUnknown<ICopyCmdData>(boss) {}
    // Leaves offset_ and created_ alone, so an offset given before this call is kept.
    void Set(const UIDList& items, const UIDRef& targetParent, UID targetLayer) override {
        items_ = items;
        target_ = targetParent;
        layer_ = targetLayer;
    }
    const UIDList& GetItems() const override { return items_; }
    UIDRef GetTargetParent() const override { return target_; }
    UID GetTargetLayer() const override { return layer_; }
    void SetOffset(const PMPoint& offset) override { offset_ = offset; }
    PMPoint GetOffset() const override { return offset_; }
    const UIDList& GetCreatedItems() const override { return created_; }
    void SetCreatedItems(const UIDList& created) override { created_ = created; }

private:
    UIDList items_, created_;
    UIDRef target_;
    UID layer_ = kInvalidUID;
    PMPoint offset_;
};
CREATE_PMINTERFACE(CCopyCmdData, kCopyCmdDataImpl);

// The number has no unit of its own; CreateFillTintCommand, for one, puts a tint percentage here.
class CRealNumberData : public ValueImpl<IRealNumberData, double> {
public:
    using ValueImpl::ValueImpl;
    double GetRealNumber() const override { return value_; }
    void Set(double value) override { value_ = value; }
};
CREATE_PMINTERFACE(CRealNumberData, kRealNumberDataImpl);

}  // namespace
