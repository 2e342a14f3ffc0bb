// The stand-in's drawing interfaces: the session's fonts, the frame type of page items and the
// adornments attached to them.
#include "CPMUnknown.h"
#include "IAdornmentShape.h"
#include "IDataBase.h"
#include "IHierarchy.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"
#include "TextComposition.h"
#include "TextFrames.h"

#include <algorithm>

namespace {

// Answers every question from the Regular face of the default family, so callers choose only the
// size.
class CFontMgr : public CPMUnknown<IFontMgr> {
public:
    explicit CFontMgr(Boss* boss) : CPMUnknown<IFontMgr>(boss) {}
    std::u16string GetDefaultFontName() const override { return TextFonts::kDefaultFamily; }
    // The ascent is a fraction of the point size: an ascent of 0.75 at 12 points gives 9.
    double GetFontUnit(double pointSize) const override { return regular().ascent * pointSize; }
    PMPoint MeasureString(const std::u16string& text, double pointSize) const override {
        const FontFace& face = regular();
        // The shaped width is in the face's units until Scale brings it to the point size. The
        // height is that of one line, whatever the text holds, and 0 for empty text.
        return {static_cast<double>(TextFonts::Shape(face, text)->Width()) * face.Scale(pointSize),
                text.empty() ? 0 : TextComposer::kLineHeightFactor * pointSize};
    }

private:
    static const FontFace& regular() { return TextFonts::Find(TextFonts::kDefaultFamily, u"Regular"); }
};
CREATE_PMINTERFACE(CFontMgr, kFontMgrImpl);

// The type is worked out from the item's present content on each call, so it needs no update when
// content changes.
class CFrameType : public CPMUnknown<IFrameType> {
public:
    explicit CFrameType(Boss* boss) : CPMUnknown<IFrameType>(boss) {}
    Type GetFrameType() const override {
        const UIDRef item = GetUIDRef(this);
        IDataBase* db = item.GetDataBase();
        // Groups must be ruled out first, because their children would make them pass as graphic
        // frames below.
        if (!db || db->GetClass(item.GetUID()) == kGroupItemBoss) return kNotAFrame;
        if (TextFrames::GetTextFrame(db, item.GetUID()) != kInvalidUID) return kTextFrame;
        InterfacePtr<IHierarchy> hierarchy(item, IID_IHIERARCHY);
        return hierarchy && hierarchy->GetChildCount() > 0 ? kGraphicFrame : kUnassigned;
    }
};
CREATE_PMINTERFACE(CFrameType, kFrameTypeImpl);

// A list of adornment classes without duplicates, in the order they were attached.
class CPageItemAdornmentList : public CPMUnknown<IPageItemAdornmentList> {
public:
    explicit CPageItemAdornmentList(Boss* boss) : CPMUnknown<IPageItemAdornmentList>(boss) {}
    void AddAdornment(ClassID adornment) override {
        // Returns before PreDirty, so adding a class twice neither changes the list nor marks the
        // item as changed. RemoveAdornment does the same for a class that is not there.
        if (std::find(classes_.begin(), classes_.end(), adornment.value) != classes_.end()) return;
        PreDirty();
        classes_.push_back(adornment.value);
    }
    void RemoveAdornment(ClassID adornment) override {
        auto found = std::find(classes_.begin(), classes_.end(), adornment.value);
        if (found == classes_.end()) return;
        PreDirty();
        classes_.erase(found);
    }
    std::vector<ClassID> GetAdornments() const override {
        std::vector<ClassID> result;
        for (int64_t cls : classes_) result.push_back(ClassID{static_cast<uint32_t>(cls)});
        return result;
    }
    void Properties(PropertySet& p) {
        p.List("adornment", classes_, [](PropertySet& r, int64_t& cls) { r.Value("class", cls); });
    }

private:
    // Held as int64_t because Properties hands each entry on by that type; the values come from
    // 32-bit class IDs, so GetAdornments narrows them without loss.
    std::vector<int64_t> classes_;
};
CREATE_HOST_PERSIST_PMINTERFACE(CPageItemAdornmentList, kPageItemAdornmentListImpl);

}  // namespace
