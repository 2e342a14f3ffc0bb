// Implementations of the text frame's interfaces and of the story's composer.
#include "CPMUnknown.h"
#include "IAnchoredObjectData.h"
#include "IDataBase.h"
#include "IFrameList.h"
#include "IFrameListComposer.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IStyleList.h"
#include "IMultiColumnTextFrame.h"
#include "ITextColumnSizer.h"
#include "ITextFrameOptions.h"
#include "ITextFrameRange.h"
#include "ITableModel.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "PropertySet.h"
#include "TextFrames.h"
#include "ValueImpls.h"

#include <algorithm>
#include <deque>

namespace {

// The composition of the story's thread, made again when what it was made from changed: the story,
// its inline items and tables, the document's styles, the columns of its frames.
class CFrameListComposer : public CPMUnknown<IFrameListComposer> {
public:
    explicit CFrameListComposer(Boss* boss) : CPMUnknown<IFrameListComposer>(boss) {}
    const StoryComposition& GetComposition() override {
        if (!composed_ || !current(stamp_, areas_)) RecomposeThruLastFrame();
        return composition_;
    }
    void RecomposeThruLastFrame() override {
        IDataBase* db = GetBoss()->GetDataBase();
        composed_ = true;
        stamp_ = db ? db->GetChangeCount() : 0;
        composition_ = {};
        areas_.clear();
        withInputs(true, [&](const TextComposer::Inputs& inputs) {
            areas_ = inputs.frames;
            composition_ = TextComposer::Compose(inputs);
        });
    }
    const StoryComposition& ComposeWithFrameBounds(UID frame, const PMRect& bounds) override {
        IDataBase* db = GetBoss()->GetDataBase();
        const uint64_t now = db ? db->GetChangeCount() : 0;
        if (trial_.composed && trial_.frame == frame && trial_.bounds == bounds &&
            current(trial_.stamp, trial_.areas, frame, bounds))
            return trial_.composition;
        trial_ = {true, now, frame, bounds, {}, {}};
        withInputs(true, [&](TextComposer::Inputs& inputs) {
            setBounds(inputs.frames, frame, bounds);
            trial_.areas = inputs.frames;
            trial_.composition = TextComposer::Compose(inputs);
        });
        return trial_.composition;
    }
    TableComposition MeasureTable(UID table) override {
        IDataBase* db = GetBoss()->GetDataBase();
        const uint64_t now = db ? db->GetChangeCount() : 0;
        if (composed_ && current(stamp_, areas_))
            for (const TableComposition& composed : composition_.tables)
                if (composed.table == table) return composed;
        if (!textCurrent(measuredStamp_) || measured_.table != table) {
            measured_ = {};
            withInputs(false, [&](const TextComposer::Inputs& inputs) {
                measured_ = TextComposer::MeasureTable(inputs, table);
            });
            measuredStamp_ = now;
        }
        return measured_;
    }
    std::vector<ComposedLine> ComposeCellText(UID table, size_t cell) override {
        std::vector<ComposedLine> lines;
        withInputs(false, [&](const TextComposer::Inputs& inputs) { lines = TextComposer::ComposeCellText(inputs, table, cell); });
        return lines;
    }
    double MeasureRowHeight(UID table, int32_t row) override {
        auto heightIn = [row](const TableComposition& composed) {
            return row >= 0 && static_cast<size_t>(row) < composed.rowHeights.size() ? composed.rowHeights[static_cast<size_t>(row)]
                                                                                     : -1.0;
        };
        if (composed_ && current(stamp_, areas_))
            for (const TableComposition& composed : composition_.tables)
                if (composed.table == table) return heightIn(composed);
        if (textCurrent(measuredStamp_) && measured_.table == table) return heightIn(measured_);
        double height = -1;
        withInputs(false, [&](const TextComposer::Inputs& inputs) { height = TextComposer::MeasureRow(inputs, table, row); });
        return height;
    }

private:
    // The areas with the frame's columns as they would be at the bounds.
    void setBounds(std::vector<FrameArea>& areas, UID frame, const PMRect& bounds) const {
        for (FrameArea& area : areas)
            if (area.frame == frame) area.columns = TextFrames::Columns(GetBoss()->GetDataBase(), frame, bounds);
    }

    // Whether a composition made at the change count from the frame areas is still current: the
    // text, its items and the styles did not change since, and the thread's frames have the same
    // columns. A frame that was only moved, or changed in a way its columns do not show, is laid
    // out as it was. A current composition takes the change count of now, so that the next
    // question costs nothing while the document stays as it is. A trial names the frame it set
    // at other bounds.
    bool current(uint64_t& stamp, const std::vector<FrameArea>& madeFrom, UID trialFrame = kInvalidUID,
                 const PMRect& trialBounds = {}) {
        IDataBase* db = GetBoss()->GetDataBase();
        if (!db) return false;
        if (db->GetChangeCount() == stamp) return true;
        if (!textCurrent(stamp)) return false;
        std::vector<FrameArea> areas = TextFrames::Areas(db, GetBoss()->GetUID());
        if (trialFrame != kInvalidUID) setBounds(areas, trialFrame, trialBounds);
        if (!sameAreas(areas, madeFrom)) return false;
        stamp = db->GetChangeCount();
        return true;
    }
    static bool sameAreas(const std::vector<FrameArea>& a, const std::vector<FrameArea>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const FrameArea& x, const FrameArea& y) {
            return x.frame == y.frame && x.columns == y.columns;
        });
    }

    // Whether what was made at the change count is still current as far as the text, its inline
    // items and tables and the styles go: none of them changed since. Checked once per change count.
    bool textCurrent(uint64_t stamp) {
        IDataBase* db = GetBoss()->GetDataBase();
        if (!db) return false;
        const uint64_t now = db->GetChangeCount();
        if (now == stamp) return true;
        if (now == checkedAt_) return stamp >= unchangedSince_;
        checkedAt_ = now;
        uint64_t latest = db->GetChangeCountOf(GetBoss()->GetUID());
        InterfacePtr<ITextModel> model(this, IID_ITEXTMODEL);
        if (model)
            for (const TextOwner& anchor : model->GetContent().Anchors()) latest = std::max(latest, db->GetChangeCountOf(anchor.uid));
        const UID workspace = TextStyles::StyleWorkspace(db);
        latest = std::max(latest, db->GetChangeCountOf(workspace));
        InterfacePtr<IStyleList> styles(db, workspace, IID_ISTYLELIST);
        for (IStyleInfo::Kind kind : {IStyleInfo::kParagraph, IStyleInfo::kCharacter})
            for (int32_t i = 0; styles && i < styles->GetStyleCount(kind); ++i)
                latest = std::max(latest, db->GetChangeCountOf(styles->GetNthStyleUID(kind, i)));
        unchangedSince_ = latest;
        return stamp >= unchangedSince_;
    }

    // Runs the composer's work on the story's text, styles, inline items and tables, with the
    // thread's frames when asked; nothing without the story.
    template <class Work>
    void withInputs(bool frames, Work work) {
        IDataBase* db = GetBoss()->GetDataBase();
        InterfacePtr<ITextModel> model(this, IID_ITEXTMODEL);
        if (!model || !db) return;
        const StoryText& text = model->GetContent();
        TextComposer::Inputs inputs;
        inputs.text = &text;
        // Lines broken and styles resolved while the text, its items and the styles stay as they
        // are serve every composition of them, whatever the frames' heights.
        if (!textCurrent(linesMadeAt_)) {
            lines_.Clear();
            resolved_.clear();
        }
        linesMadeAt_ = db->GetChangeCount();
        inputs.lines = &lines_;
        if (frames) inputs.frames = TextFrames::Areas(db, GetBoss()->GetUID());
        // Styles resolve once per distinct pair of paragraph and character attributes; the story
        // keeps each distinct set of attributes once, so their addresses tell them apart.
        inputs.style = [this, &text, db](int32_t position) -> const ResolvedStyle& {
            const std::pair<const ParaAttributes*, const CharAttributes*> key{&text.ParaAt(position), &text.CharAt(position)};
            for (const auto& [known, style] : resolved_)
                if (known == key) return style;
            resolved_.push_back({key, TextStyles::Resolve(db, *key.first, *key.second)});
            return resolved_.back().second;
        };
        inputs.itemBounds = [db](UID item) {
            InterfacePtr<IGeometry> geometry(db, item, IID_IGEOMETRY);
            return geometry ? geometry->GetBounds() : PMRect();
        };
        inputs.table = [db](UID item) -> const TableData* {
            InterfacePtr<ITableModel> table(db, item, IID_ITABLEMODEL);
            return table ? &table->GetData() : nullptr;
        };
        work(inputs);
    }

    StoryComposition composition_;
    uint64_t stamp_ = 0;
    bool composed_ = false;
    // The thread's frames and their columns that the composition was made with.
    std::vector<FrameArea> areas_;
    // The lines broken since the change count, which the text, its items and the styles date from.
    TextComposer::LineCache lines_;
    uint64_t linesMadeAt_ = 0;
    // The styles resolved since then, by the story's attributes they were resolved from (a deque:
    // compositions keep their addresses).
    std::deque<std::pair<std::pair<const ParaAttributes*, const CharAttributes*>, ResolvedStyle>> resolved_;
    // The last change count textCurrent() looked at, and the latest change of what it reads.
    uint64_t checkedAt_ = 0;
    uint64_t unchangedSince_ = 0;
    // The last table measured alone, while the document stays as it was.
    TableComposition measured_;
    uint64_t measuredStamp_ = 0;
    // The last composition with a frame at other bounds, while the document stays as it was.
    struct Trial {
        bool composed = false;
        uint64_t stamp = 0;
        UID frame = kInvalidUID;
        PMRect bounds;
        std::vector<FrameArea> areas;
        StoryComposition composition;
    } trial_;
};
CREATE_PMINTERFACE(CFrameListComposer, kFrameListComposerImpl);

// The frame's story.
class CMultiColumnTextFrame : public ValueImpl<IMultiColumnTextFrame, UID> {
public:
    using ValueImpl::ValueImpl;
    UID GetTextModelUID() const override { return value_; }
    void SetTextModelUID(UID story) override { set(story); }
    ITextModel* QueryTextModel() const override {
        IDataBase* db = GetBoss()->GetDataBase();
        return db ? static_cast<ITextModel*>(db->Instantiate(value_, IID_ITEXTMODEL)) : nullptr;
    }
    int32_t TextStart() const override {
        // The thread's first frame starts the story (and a frame outside it shows nothing): asking
        // for its start composes nothing, though the text may have changed since the last time.
        if (threadIndex() <= 0) return 0;
        auto columns = mine();
        return columns.empty() ? 0 : columns.front()->start;
    }
    int32_t TextSpan() const override {
        int32_t span = 0;
        for (const ComposedColumn* column : mine()) span += column->span;
        return span;
    }
    int32_t GetColumnCount() const override { return static_cast<int32_t>(mine().size()); }
    const ComposedColumn* GetColumn(int32_t index) const override {
        auto columns = mine();
        return index >= 0 && static_cast<size_t>(index) < columns.size() ? columns[static_cast<size_t>(index)] : nullptr;
    }
    PMRect GetColumnBounds(int32_t index) const override {
        const ComposedColumn* column = GetColumn(index);
        return column ? column->bounds : PMRect();
    }
    int32_t HitTest(double x, double y) const override {
        InterfacePtr<IFrameListComposer> composer = queryComposer();
        return composer ? TextComposer::HitTest(composer->GetComposition(), GetBoss()->GetUID(), x, y) : -1;
    }
    bool IsEmpty() const override { return TextSpan() == 0; }
    bool IsLastFrame() const override { return GetNextFrameUID() == kInvalidUID; }
    UID GetNextFrameUID() const override { return neighbour(1); }
    UID GetPreviousFrameUID() const override { return neighbour(-1); }
    void Properties(PropertySet& p) { p.Value("story", value_); }

private:
    InterfacePtr<IFrameListComposer> queryComposer() const {
        return InterfacePtr<IFrameListComposer>(GetBoss()->GetDataBase(), value_, IID_IFRAMELISTCOMPOSER);
    }
    std::vector<const ComposedColumn*> mine() const {
        std::vector<const ComposedColumn*> columns;
        InterfacePtr<IFrameListComposer> composer = queryComposer();
        if (!composer) return columns;
        // The story keeps its composer (and its composition) while the document lives.
        const StoryComposition& composition = composer->GetComposition();
        const auto found = composition.frameColumns.find(GetBoss()->GetUID());
        if (found == composition.frameColumns.end()) return columns;
        const auto [first, count] = found->second;
        for (size_t c = first; c < first + count; ++c) columns.push_back(&composition.columns[c]);
        return columns;
    }
    InterfacePtr<IFrameList> queryThread() const {
        return InterfacePtr<IFrameList>(GetBoss()->GetDataBase(), value_, IID_IFRAMELIST);
    }
    // The frame's place in its story's thread; -1 when the thread does not hold it.
    int32_t threadIndex() const {
        InterfacePtr<IFrameList> thread = queryThread();
        return thread ? thread->GetFrameIndex(GetBoss()->GetUID()) : -1;
    }
    UID neighbour(int32_t step) const {
        InterfacePtr<IFrameList> thread = queryThread();
        int32_t index = thread ? thread->GetFrameIndex(GetBoss()->GetUID()) : -1;
        return index < 0 ? kInvalidUID : thread->GetNthFrameUID(index + step);
    }
};
CREATE_HOST_PERSIST_PMINTERFACE(CMultiColumnTextFrame, kMultiColumnTextFrameImpl);

// The frame's story and what of it the frame shows.
class CTextFrameRange : public CPMUnknown<ITextFrameRange> {
public:
    using CPMUnknown::CPMUnknown;
    UIDRef GetStory() const override {
        UID story = frame() ? frame()->GetTextModelUID() : kInvalidUID;
        return story == kInvalidUID ? UIDRef::gNull : UIDRef(GetBoss()->GetDataBase(), story);
    }
    int32_t GetFirstCharacter() const override { return frame() ? frame()->TextStart() : 0; }
    int32_t GetCharacterCount() const override { return frame() ? frame()->TextSpan() : 0; }

private:
    InterfacePtr<IMultiColumnTextFrame> frame() const { return {this, IID_IMULTICOLUMNTEXTFRAME}; }
};
CREATE_PMINTERFACE(CTextFrameRange, kTextFrameRangeImpl);

class CTextColumnSizer : public CPMUnknown<ITextColumnSizer> {
public:
    explicit CTextColumnSizer(Boss* boss) : CPMUnknown<ITextColumnSizer>(boss) {}
    int32_t GetNumberOfColumns() const override { return count_; }
    double GetGutter() const override { return gutter_; }
    double GetFixedWidth() const override { return fixedWidth_; }
    void SetColumns(int32_t count, double gutter, double fixedWidth) override {
        count = std::max(count, 1);
        gutter = std::max(gutter, 0.0);
        fixedWidth = std::max(fixedWidth, 0.0);
        if (count == count_ && gutter == gutter_ && fixedWidth == fixedWidth_) return;
        PreDirty();
        count_ = count;
        gutter_ = gutter;
        fixedWidth_ = fixedWidth;
    }
    void Properties(PropertySet& p) {
        p.Value("columns", count_);
        p.Check("columns", [this] { return count_ <= kMaxColumns; });
        p.Value("gutter", gutter_);
        p.Value("fixedWidth", fixedWidth_);
        count_ = std::max(count_, 1);
    }

private:
    // A file asking for more is damaged: composition works per column.
    static constexpr int32_t kMaxColumns = 100;
    int32_t count_ = 1;
    double gutter_ = 12;
    double fixedWidth_ = 0;
};
CREATE_HOST_PERSIST_PMINTERFACE(CTextColumnSizer, kTextColumnSizerImpl);

// The frame's insets.
class CTextFrameOptions : public ValueImpl<ITextFrameOptions, PMRect> {
public:
    using ValueImpl::ValueImpl;
    PMRect GetInsets() const override { return value_; }
    void SetInsets(const PMRect& insets) override { set(insets); }
    void Properties(PropertySet& p) {
        p.Value("insetLeft", value_.left);
        p.Value("insetTop", value_.top);
        p.Value("insetRight", value_.right);
        p.Value("insetBottom", value_.bottom);
    }
};
CREATE_HOST_PERSIST_PMINTERFACE(CTextFrameOptions, kTextFrameOptionsImpl);

// A text frame's bounds are those of the spline item that holds it.
class CTextFrameGeometry : public CPMUnknown<IGeometry> {
public:
    explicit CTextFrameGeometry(Boss* boss) : CPMUnknown<IGeometry>(boss) {}
    PMRect GetBounds() const override {
        InterfacePtr<IGeometry> parent = queryParent();
        return parent ? parent->GetBounds() : PMRect();
    }
    void SetBounds(const PMRect& bounds) override {
        if (InterfacePtr<IGeometry> parent = queryParent()) parent->SetBounds(bounds);
    }
    PMPoint GetInnerToParent() const override {
        InterfacePtr<IGeometry> parent = queryParent();
        return parent ? parent->GetInnerToParent() : PMPoint();
    }
    void SetInnerToParent(const PMPoint& offset) override {
        if (InterfacePtr<IGeometry> parent = queryParent()) parent->SetInnerToParent(offset);
    }

private:
    InterfacePtr<IGeometry> queryParent() const {
        InterfacePtr<IHierarchy> hierarchy(this, IID_IHIERARCHY);
        return InterfacePtr<IGeometry>(GetBoss()->GetDataBase(), hierarchy ? hierarchy->GetParentUID() : kInvalidUID,
                                       IID_IGEOMETRY);
    }
};
CREATE_PMINTERFACE(CTextFrameGeometry, kTextFrameGeometryImpl);

}  // namespace

namespace {

// The story the item is anchored in.
class CAnchoredObjectData : public ValueImpl<IAnchoredObjectData, UID> {
public:
    using ValueImpl::ValueImpl;
    UID GetStoryUID() const override { return value_; }
    void SetStoryUID(UID story) override { set(story); }
    int32_t GetAnchorIndex() const override {
        InterfacePtr<ITextModel> model(GetBoss()->GetDataBase(), value_, IID_ITEXTMODEL);
        return model ? model->GetContent().AnchorPosition(GetBoss()->GetUID()) : -1;
    }
    UID GetAnchorFrameUID() const override {
        int32_t index = GetAnchorIndex();
        InterfacePtr<IFrameListComposer> composer(GetBoss()->GetDataBase(), value_, IID_IFRAMELISTCOMPOSER);
        if (index < 0 || !composer) return kInvalidUID;
        for (const ComposedColumn& column : composer->GetComposition().columns)
            if (index >= column.start && index < column.start + column.span) return column.frame;
        return kInvalidUID;
    }
    void Properties(PropertySet& p) { p.Value("story", value_); }
};
CREATE_HOST_PERSIST_PMINTERFACE(CAnchoredObjectData, kAnchoredObjectDataImpl);

}  // namespace
