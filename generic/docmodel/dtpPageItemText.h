#pragma once
// The document model's text frame: a page item whose story holds the placed reference tags. It
// builds a reference object for the element under a text iterator, lends its place context
// (context, workspace, object and version to apply, pass bits) to the references it processes,
// and walks the references of its story to place, process and query them. Every story change
// goes through the owned text helper. The place context and the running update options are set
// for one pass by a guard that gives the item the ones before back on every return.
//
//     dtpPageItemText item(std::move(helper), std::move(textHelper), nullptr);
//     item.processRefs(dtpPageItemText::kProcessAll);   // tag form -> ref form with server values
//
//     auto pass = item.enterPass(item.getPlaceContext().withState(dtpPageItemText::kConditionPass));
//     reference.process(&iterator, &item, false);        // the state before is back after the scope

#include "dtpContextID.h"
#include "dtpPageItem.h"
#include "dtpPageItemIterator.h"
#include "dtpPageItemTextHelper.h"
#include "dtpSaveAndRestore.h"
#include "dtpVORNObjectRef.h"
#include "dtpWorkspaceID.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class dtpAttributeValue;
struct dtpLayerVersion;
class dtpPageItemTable;
class dtpRef;
class dtpUpdateOptions;
class dtpVersionDetail;
class dtpVORNTextIterator;

class dtpPageItemText : public dtpPageItem {
public:
    // State word bits: what the running operation asks of the references it processes.
    enum StateBits : uint32_t {
        kApplyContext = 0x1,
        kApplyWorkspace = 0x2,
        kApplyObject = 0x4,
        kOverrideOwn = 0x8,
        kApplyVersion = 0x10,
        kForced = 0x20,
        kRemoveContext = 0x40,
        kObjectLayerPass = 0x80,
        kVersionLayerPass = 0x100,
        kRepeatAreaPass = 0x200,
        kConditionPass = 0x400,
        kRemoveVersion = 0x800,
        kKeepValues = 0x1000,
        kPreparedForUpdate = 0x2000,
    };
    // processRefs modes: the third argument given to each reference's process.
    enum ProcessMode : int32_t { kProcessNone = 0, kProcessTables = 1, kProcessAll = 2 };

    // The place context lent to the references of one pass: the state word and the context,
    // workspace, object and version it applies.
    struct PlaceContext {
        uint32_t state = 0;
        dtpContextID context;
        dtpWorkspaceID workspace;
        dtpVORNObjectRef object;
        std::u16string version;

        // The same context under another state word.
        PlaceContext withState(uint32_t bits) const {
            PlaceContext changed = *this;
            changed.state = bits;
            return changed;
        }
    };
    using PassScope = dtpSaveAndRestore<PlaceContext>;
    using OptionsScope = dtpSaveAndRestore<const dtpUpdateOptions*>;
    // Layer action types: the object pass, and keeping the placed values.
    static constexpr int32_t kLayerActionObject = 1;
    static constexpr int32_t kLayerActionKeepValues = 2;
    // Area kinds of a place request without attribute: repeat area, conditional area.
    static constexpr int32_t kAreaRepeat = 0;
    static constexpr int32_t kAreaCondition = 1;
    static constexpr int32_t kAreaNone = 2;

    dtpPageItemText() = default;
    // The running update options are not owned (null in most uses).
    dtpPageItemText(std::unique_ptr<dtpPageItemHelper> helper, std::unique_ptr<dtpPageItemTextHelper> textHelper,
                    const dtpUpdateOptions* options);
    ~dtpPageItemText() override;

    // ---- overrides of the page item

    void setPageItemIDData(const dtpPageItemIDData& id) override;
    bool place(dtpPlaceData& request) override;
    bool isPlaceComplete() override { return !fPendingRef; }
    void updateAfterMove() override;
    int32_t getOversetState() override;
    std::unique_ptr<dtpPageItemTextHelper> createTextHelper() override;
    dtpPageItemTextHelper* getTextHelper() override { return fTextHelper.get(); }
    bool canModify() override;
    // A table cell's text: its text helper fills or updates it.
    void setTableCellData(const dtpTable::Cell& cell, const dtpRef& reference, const dtpTable& table,
                          dtpPageItemTableHelper& tableHelper) override;
    void updateTableCell(const dtpTable::Cell& cell, const dtpRef& reference, const dtpTable& table,
                         dtpPageItemTableHelper& tableHelper, const dtpUpdateOptions& options) override;
    const char* getTypeName() const override { return "TEXT"; }
    // The tallest row of the story's tables and inline items, never below the base's minimum.
    double getMaximumRowHeight() override;
    std::vector<dtpPageItemIDData> getPageItemDataList() override;
    std::unique_ptr<dtpPageItem> duplicate() override;
    // Re-processes the references under the options: all of them from the last to the first, or
    // the one at the options' range.
    bool update(const dtpUpdateOptions& options) override;
    // The server requests of the references (or of the one at the options' range).
    void buildUpdateQuery(dtpQueryHolder& queries, const dtpUpdateOptions& options, int32_t flag) override;
    void enterDBQuery(dtpQueryHolder& queries) override;
    // The update entries of the references; with refresh only those in ref form.
    dtpFrameUpdateData getUpdateData(dtpQueryHolder& queries, bool refresh) override;
    // True when the entry shows no difference: a hidden condition whose references have no value,
    // a text equal to the server's (converted when convert is set), a table placed from the
    // server's current table or one the server no longer has. A text that cannot be fetched is no
    // difference; a table that cannot be fetched may be one.
    bool compareFrameUpdateDataWithDB(dtpFrameUpdateData& data, dtpFrameUpdateData::UpdateItem& item,
                                      const dtpFrameUpdateData::FrameKey& key, bool convert) override;
    // Removes "VO" from every reference.
    void eraseVersionInformation() override;
    // Every reference mapped onto the layer's version, context and workspace asks for its data.
    void applyVersionMapping(dtpQueryHolder& queries, const dtpLayerVersion& entry, bool hasSource) override;
    // On a layer of the map: the references (and the graphic frames of the story) rewritten for
    // the layer's version; type 1 is the object pass, type 2 keeps the values.
    bool layerAction(const dtpLayerVersionMap& layerMap, bool sectionFlag, bool passOn, int32_t type,
                     bool repeatArea) override;
    // As layerAction, the references also re-targeted to the object.
    bool layerActionForObject(const dtpVORNObjectRef& object, const dtpLayerVersionMap& layerMap, bool passOn,
                              int32_t type, bool last) override;
    void addDBQueryTo(dtpQueryHolder& queries, const std::vector<dtpVersionDetail>& versions,
                      const dtpVORNObjectRef& object, int32_t start, int32_t end) override;
    bool copyTextRangeFrom(dtpPageItem& source, const dtpPlaceData& request, int32_t start, int32_t end) override;
    bool updateTextRangeFrom(dtpPageItem& source, const dtpUpdateOptions& options, int32_t start,
                             int32_t end) override;
    // The item's parent object, the objects of the references in the frame's own text, of its
    // tables and inline items, and of its cell references.
    void collectObjectIDs(std::set<dtpVORNObjectRef>& objects) override;
    // The range overlaps the frame's text, both ends are negative, or a table of the story holds it.
    bool containsTextRange(int32_t start, int32_t end) override;
    // The place request of the reference at the range (a document of kind 1, 4, 6 or 7 places
    // attribute texts as type 8); a default request when there is none.
    dtpPlaceData getPlaceData(int32_t start, int32_t end, int32_t& outStart) override;
    // Replaces the condition at the range by the one the request describes.
    void processConditionInRange(int32_t start, int32_t end, const dtpPlaceData& request) override;
    // The frame as table-cell content: its plain text with the placed values, and one content item
    // per reference (or its cell references).
    dtpTable::Cell getCellContent() override;
    // The version of every versioned reference, recorded for the frame's layer.
    void getMountedLayerVersionData(dtpLayerVersionMap& layerMap) override;
    // The whole story copied into the other text item's story at its insert position for (x, y).
    void copyInto(dtpPageItem& target, double x, double y) override;
    // The context, workspace and object of the reference at the range.
    void getPageItemDataForRange(int32_t start, int32_t end, dtpVORNPageItemDataHolder& out) override;
    std::unique_ptr<dtpPageItem> createUpdateFollowUp(dtpPageItem* firstChild) override;
    // The frame, the graphic frames of its story, and the story.
    void setLocked(bool locked) override;
    bool isLocked() override;
    // The attributes (with their transformation) whose transformation the server rejects.
    void collectInvalidTransformations(std::set<dtpAttribID>& invalid) override;
    // Those transformations removed from the references ("TN").
    bool removeInvalidTransformations(const std::set<dtpAttribID>& invalid) override;
    int32_t applyToTemplateItem(dtpTemplateItem& templateItem, dtpPlaceData& request) override;
    // Base identity, then the identity of the story's tables.
    virtual void updatePageItemIDData(const dtpPageItemIDData& id);
    // Imports the tagged text at the insert position for (x, y); false without a story.
    virtual bool insertTextAtPosition(double x, double y, const std::u16string& text);
    // The cell references of the frame; empty without a story.
    virtual std::vector<dtpVORNPageItemDataHolder::CellRef> getCellRefs();
    // Publication sections renamed in the map are re-targeted, then the item's versions relinked.
    void relinkDocument(const std::map<std::u16string, std::u16string>& sectionChanges,
                        const dtpVersionMapping& mapping, const dtpUpdateOptions& options) override;

    // ---- document dump

    // The link to the next frame, the frame's text (and the story's overset rest after the last
    // frame) as verbatim lines, then the anchored items through the dump handler.
    void writeXMLDescription(dtpXMLElement& description) override;

    // ---- what the references ask of the item

    // The reference of the element at the iterator, of the kind its name says; null for an
    // unknown name, and for a kind the running update options exclude (then skipped is set when
    // the element is in ref form).
    std::unique_ptr<dtpRef> getRefAt(dtpVORNTextIterator* iterator, bool& skipped, dtpRef* parent) const;
    // Applies the place context to the reference; whether it changed.
    bool performAction(dtpRef& reference, bool attributeObject);
    bool isUpdating() const { return fOptions != nullptr; }
    bool isForcedUpdate() const;
    bool isRepeatAreaUpdate() const;
    bool getUpdateOptionFlag() const;
    bool isLayerActionRunning() const { return (fPlace.state & kKeepValues) != 0; }
    bool isObjectLayerActionPass() const { return (fPlace.state & kObjectLayerPass) != 0; }
    bool isConditionPass() const { return (fPlace.state & kConditionPass) != 0; }
    bool isPreparedForUpdate() const { return (fPlace.state & kPreparedForUpdate) != 0; }
    bool getPresentationFlags() const { return (fPlace.state & kVersionLayerPass) != 0; }
    uint8_t getQueryFlags() const { return fQueryFlags; }
    // The place context for an update under the options (the state word afresh).
    PlaceContext placeContextForUpdate(const dtpUpdateOptions& options) const;
    double getUsedWidth();
    // The last of its story's frames (also when it is not listed).
    bool isLastPart();

    // ---- place context

    uint32_t getState() const { return fPlace.state; }
    const PlaceContext& getPlaceContext() const { return fPlace; }
    // Lends the context to the references until the returned guard ends.
    [[nodiscard]] PassScope enterPass(PlaceContext context) { return PassScope(fPlace, std::move(context)); }
    // Runs under the options (null: none) until the returned guard ends.
    [[nodiscard]] OptionsScope runWith(const dtpUpdateOptions* options) { return OptionsScope(fOptions, options); }
    // A place group that goes on in later calls (a template's part that places on as it is
    // adjusted) keeps its context with the item instead of for one pass.
    void setPlaceGroupContext(PlaceContext context) { fPlace = std::move(context); }

    // ---- walks over the story

    // A reference kind for the request's current place item; null when none fits.
    static std::unique_ptr<dtpRef> createRefForPlaceItem(const dtpPlaceData& request);
    // The innermost iterator whose current element contains [start, end); null when none does.
    std::unique_ptr<dtpVORNTextIterator> iteratorAtRange(int32_t start, int32_t end);
    // The place context of a layer's version entry (on this item's context), or of a place request.
    PlaceContext placeContextFromVersion(const dtpLayerVersion& entry) const;
    PlaceContext placeContextFromPlaceData(const dtpPlaceData& request) const;
    // Removes the server's bare conversion tags (tags the table maps to nothing) from the entry's
    // server text.
    static void stripConversionTags(dtpFrameUpdateData::UpdateItem& item);

    // Processes the story's references from fProcessToIndex; the number that changed. Stops at a
    // failed reference (remembering where) and at a reference that continues in the next frame.
    int32_t processRefs(int32_t mode);
    // Processes the references in [start, end]; the number that changed.
    int32_t processRefsInRange(int32_t start, int32_t end);
    // Processes the story's references from the last to the first; false when one of them could
    // not be processed (its value not fetched), the others processed all the same.
    bool processInReverse();
    // Wraps [start, end) in the literal start and end tags of a repeat area (kind 0) or a
    // condition (kind 1); other kinds insert nothing. False when either tag could not be written.
    bool insertRefTags(int32_t start, int32_t end, int32_t kind, const dtpPlaceData& request) override;
    // Replaces the element at the iterator by the new reference (only its start tag when it has
    // content), processed first when it names an object.
    void replaceConditionTag(dtpVORNTextIterator& iterator, dtpRef& reference, bool typeCondition);
    // Re-evaluates the conditional references of a request at a text position.
    virtual bool processConditions(dtpPlaceData& request, int32_t position);

    int32_t getProcessToIndex() const { return fProcessToIndex; }
    void setProcessToIndex(int32_t index) { fProcessToIndex = index; }
    dtpRef* getPendingRef() const { return fPendingRef.get(); }

    // ---- split, adjust and templates (dtpPageItemTextSplit.cpp)

    // A template-section item splits between its mounted items (a straddling item that may split
    // itself keeps the point); any other item only when its frame may split at the point.
    bool canSplit(bool restricted, double* splitPoint, bool upward) override;
    // The frame may split (mode 1, or 2 when not restricted); with a point and upward, whether
    // the text below the point would make a part, and a table crossing the point goes whole to
    // the next frame when the mount plug-in cannot break it.
    bool canSplitFrame(bool restricted, double* splitPoint, bool upward) override;
    // A template-section item splits its mounted items, else the frame splits.
    bool split(std::unique_ptr<dtpPageItem>& newItem, double y, bool& splitDone) override;
    // A new frame threaded after this one takes the text below y, with the pending reference and
    // the place context; null when the host makes no part.
    std::unique_ptr<dtpPageItem> splitFrame(double y, bool& splitDone) override;
    // A frame that follows its content grows to the limit, goes on placing its references and is
    // fitted to its text; the old bottom comes back when nothing can be fitted.
    bool adjust(double limit, double* newBottom) override;
    // The parts of the story processed first to last; each part's status is kept in done for the
    // parts' own template items. An empty part of a section that deletes empty parts is deleted.
    int32_t applyToTemplate(dtpPlaceData& request, bool sectionFlag, std::set<dtpPageItemIDData>& done,
                            int32_t& count, dtpTemplateItem* templateItem) override;
    using dtpPageItem::convertToTemplate;
    // Literal text equal to a server value becomes that attribute's reference tag; a frame where
    // none is found is painted with the swatch.
    void convertToTemplate(const std::vector<dtpAttributeValue>& values, const std::u16string& swatch,
                           int32_t& attributeRanges, int32_t& frames, int32_t& staticCharacters);
    // Also hands the first mounted item's place context to this item.
    bool adoptFirstMountedItem() override;
    // The table of the story with the largest bottom among those starting above the point; count
    // receives the number of the story's placed tables.
    std::unique_ptr<dtpPageItemTable> findTableAtSplitPoint(double splitPoint, int32_t& count);

    // ---- place information (dtpPageItemTextPlaceInfo.cpp)

    // After the base: what fills the frame's ordinary text runs, its tables and inline items, and
    // the story's rest when it does not fit its last frame; the frame type and layer stay the
    // frame's own.
    void getPlaceInfo(dtpPageInfo::FrameInfo& info) override;
    // The usage of [start, end) as usage entries, or overset entries: the references met by a walk
    // from iteratorStart (their content clipped to the range; a tag-form one as an empty range at
    // its start) and, unless skipStatic, the text between them.
    void getSpaceUsage(dtpPageInfo::FrameInfo& info, int32_t start, int32_t iteratorStart, int32_t end, bool overset,
                       bool skipStatic);
    // The plain text of [start, end) with the areas it fills; as overset only when not empty.
    void addStaticSpaceUsage(dtpPageInfo::FrameInfo& info, int32_t start, int32_t end, bool overset);
    // As static usage, under the reference's object and attribute.
    void addRefSpaceUsage(dtpPageInfo::FrameInfo& info, const dtpRef& reference, int32_t start, int32_t end,
                          bool overset);

protected:
    // A text iterator over the item's story from the page factory; null without text helper.
    std::unique_ptr<dtpVORNTextIterator> createIterator();

    PlaceContext fPlace;
    const dtpUpdateOptions* fOptions = nullptr;
    // The options a part was handed by the part before it: a copy of its own, since the run that
    // set them ends with its caller's scope while the part places on in later calls.
    std::shared_ptr<const dtpUpdateOptions> fHandedOptions;
    int32_t fProcessToIndex = 0;
    std::unique_ptr<dtpRef> fPendingRef;
    uint8_t fQueryFlags = 0;
    bool fInProcessLoop = false;
    std::unique_ptr<dtpPageItemTextHelper> fTextHelper;

private:
    // The frame may split: a rectangular box with frame split mode 1, or 2 when not restricted.
    bool frameSplitAllowed(bool restricted) const;
    // Splits the mounted items of a template-section item at y into a part for the host item.
    std::unique_ptr<dtpPageItem> splitMountedItems(double y);
    // Pending reference (ownership passes), process index, place context, running update options
    // (as the other part's own copy), query flags and the in-process-loop byte go to the other part.
    void handOverPlaceGroup(dtpPageItemText& to);
    // The references from fProcessToIndex placed into the frame as far as they fit.
    void continueProcessLoop();

    // Pieces split off this part's mounted items; they live as long as the part that lists them.
    std::vector<std::unique_ptr<dtpPageItem>> fSplitPieces;

    // Every reference (of the filter's object, unless empty) adds its requests.
    void collectQueries(dtpQueryHolder& queries, const dtpVORNObjectRef& filter);
    // The innermost reference enclosing the range, with the iterator left on it; null when none does.
    std::unique_ptr<dtpRef> refAtRange(int32_t start, int32_t end, std::unique_ptr<dtpVORNTextIterator>& iterator);
    // An element excluded by the update options counts once, plus the references in its content.
    int32_t processSkipped(const dtpVORNTextIterator& iterator);
    // The walk shared by place and processConditions; inserting writes unresolved items as tags.
    bool placeItems(dtpPlaceData& request, int32_t position, bool insert);
    using RefAction = std::function<void(dtpRef& reference, dtpVORNTextIterator& iterator)>;
    // Every reference the iterator meets, in story order.
    void forEachRef(dtpVORNTextIterator* iterator, const RefAction& action);
    // Every item of the child walk with these flags (the story's frames, tables, inline items).
    void forEachChild(std::initializer_list<dtpPageItemIteratorOptions::Flag> flags,
                      const std::function<void(dtpPageItem&)>& action);
    // The source story's range to copy, from the source frame's start to its story's end unless
    // start and end narrow it; null when either item has no story.
    dtpPageItemTextHelper* sourceRange(dtpPageItem& source, int32_t& start, int32_t& end);
    // Copies [start, end) of the source to this story's end; where the copy starts.
    int32_t copyToEnd(dtpPageItemTextHelper& source, int32_t start, int32_t end);
    // The template-section entry of the section's last part.
    void addSectionUpdateData(dtpFrameUpdateData& data, dtpQueryHolder& queries);

    // The frame's range as far as the frame shows it (the last frame's range runs to the story's
    // end, overset text included).
    void getShownRange(int32_t& start, int32_t& end, int32_t& storyEnd);

    // ---- document dump

    // The dump lines of [start, end): static text runs, and each ref-form reference once per run
    // of its content (as an empty element without content).
    std::u16string describeRange(int32_t start, int32_t end);
};
