#pragma once
// Places one mount of a server object whose template is a module of frames on one page (or one
// two-page spread): copies the frames to the place position, fills them with the object's server
// data, then flows them down the columns. In each flow cycle what fits above the column's free
// limit is complete and leaves the flow, a frame that crosses the limit is split or moved on with
// the frames kept with it, and the rest moves to the next column, the next page or a new page.

#include "MountTransaction.h"
#include "dtpPlaceHandler.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class dtpTemplateItem;

class dtpModularPlaceHandler : public dtpPlaceHandler {
public:
    using Items = std::vector<std::unique_ptr<dtpTemplateItem>>;

    // Flow cycles of one mount, and passes of one adjust, before the flow gives up.
    static constexpr int32_t kMaxFlowCycles = 1000;
    static constexpr int32_t kMaxAdjustPasses = 100;

    using dtpPlaceHandler::dtpPlaceHandler;
    ~dtpModularPlaceHandler() override;

    bool place() override;
    bool getNextColumnData() override;

    void prepareToPlace();
    // Copies the template's frames to the place position through the versions' layer mapping;
    // answers the page height that place restores. mismatch: the versions do not fit the layers.
    double copyTemplateFramesToDestination(std::vector<std::unique_ptr<dtpPageItem>>& copied,
                                           const std::vector<dtpVersionDetail>& mapping, bool& mismatch,
                                           bool skipAdaptor);
    // Fills the frames with server data (one prefetch), then adjusts them; false when a frame
    // could not be filled.
    bool applyToTemplate(Items& items, double limit);
    // Lets the items follow their anchors and content until nothing moves; the passes used
    // (kMaxAdjustPasses when they ran out).
    int32_t adjust(const Items& items, double limit, bool noEvents);
    // The passes of one adjustment without its events, as a handler script's associate asks.
    static int32_t adjustPasses(const std::vector<dtpTemplateItem*>& items, double limit);
    // Drops the items whose page item is gone.
    static void compactHierarchy(Items& items);
    // Moves the place position on past limit; false when the flow must stop.
    bool advanceToNextColumn(double limit, const Items& items);
    void matchTemplateColumns();
    bool isNextColumnOnOtherSpread();
    // Moves the items so that their top is newTop in the current column, keeping their offsets.
    void moveItemsToNewLocation(const Items& items, double newTop, int32_t pageIndexBefore, double adjustLimit,
                                double columnLeftBefore);
    static double getFreeLimit(const dtpPagePlaceData::Column& column, double y);
    static double getFreeLimitInColumns(const dtpPagePlaceData& page, double left, double right, double y,
                                        double start, bool stopAtFirst);
    static void getTopLeftOfItems(const std::vector<dtpPageItem*>& items, double& top, double& left);

    // ---- one flow cycle

    // Takes the complete items out of the flow; answers the place end of the column.
    double removeDoneItems(Items& items, double limit, bool& continuationNotes, bool ruleFlag, double minSplitSize);
    void getRemoveItems(std::vector<dtpTemplateItem*>& done, Items& items, double& placeEnd,
                        std::vector<dtpTemplateItem*>& split, bool ruleFlag, double minSplitSize);
    void getRemoveCandidates(std::vector<dtpTemplateItem*>& candidates, Items& items, double& placeEnd,
                             double minSplitSize);
    void adjustSplitPoint(const Items& items, double& placeEnd, bool upwards, double minSplitSize);
    // The item and every item kept with it, transitively, in flow order.
    static void getKeepTogetherItems(std::vector<dtpTemplateItem*>& group, const Items& items, size_t position);
    // Takes out of the done list the items whose keep group starts at or below y.
    static void eraseItemsBelow(double y, std::vector<dtpTemplateItem*>& done, const Items& items);
    static bool getItemsExtent(const std::vector<dtpTemplateItem*>& items, double& left, double& top, double& right,
                               double& bottom);
    // Moves the frames flagged to align their mount bottom down onto the target bottom.
    void alignMountBottom(double& placeEnd, const Items& items);

    // ---- continuation notes (frame type 8 before a split, 9 after it)

    // Copies the notes of the frame type for the current column from the request's notes
    // document and fills them.
    void addContinuationNotes(int32_t frameType, Items& notes, const Items& items);
    // Lays the before-split notes when a frame crosses placeEnd; the frames then end above them.
    void addContinuationNotesBeforeSplit(double& placeEnd, const Items& items, Items& notes, double& notesTop);
    // Lays the after-split notes at the top of the new column; the place position moves below them.
    void addContinuationNotesAfterSplit(const Items& items);
    // Keeps the notes of layers whose frames go on (count above 0), deletes the others.
    void keepNotesOfContinuedLayers(Items& notes, const std::map<std::u16string, int32_t>& continued);
    void moveNotes(const Items& notes, double dy);

    // ---- resplitting under automatic pagination

    // Saves the column's frames when the rule asks for a smallest final part.
    void saveStateBeforeRemoveDoneItems(const Items& items);
    // Marks what stays in the column as occupied; a column that took nothing is noted as empty.
    void storeDoneItems(const std::vector<dtpTemplateItem*>& split, const std::vector<dtpTemplateItem*>& done);
    // Redoes the last split, with more height for the final part, when that came out too short.
    void resplitRemainingMountItems(const Items& items, double& placeEnd);
    static Items restoreColumnRecord(const MountTransaction::SavedState& state, std::vector<dtpPageItem*>& pageItems);
    // Drops the balance records of the current object's items that no longer exist; true when
    // the current balance page had to move.
    static bool removeDeadBalanceRecords(dtpPlaceData& request);
    // Records the items left in flow as the last placed positions of the current balance page.
    static void recordUnplacedItems(dtpPlaceData& request, const Items& items);

private:
    void setTrialBottoms();
    bool balanceOnLastPage() const;
    int32_t lastBalancePage() const;
    // The items as the logic events carry them.
    static std::vector<dtpTemplateItem*> viewOf(const Items& items);

    // One attempt of a resplit: the saved column redone with extra height kept free for the final
    // part; answers the shortfall of the final part (0 or less: done, end is its bottom).
    double redoColumn(const MountTransaction::SavedState& state, dtpPlaceData& request, double extra,
                      double splitSize, double& end);

    int32_t fTemplatePageCount = 0;
    // The smallest final part of the resplit in progress.
    double fMinLastSplitSize = 0.0;
    dtpPagePlaceData fLookAheadPage;
    // The look-ahead page was computed for the current page.
    bool fLookAheadValid = false;
};
