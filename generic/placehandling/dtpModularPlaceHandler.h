#pragma once
// Places one mount of a server object whose template is a module of frames on one page (or one
// two-page spread): copies the frames to the place position, fills them with the object's server
// data, then flows them down the columns. In each flow cycle what fits above the column's free
// limit is complete and leaves the flow, a frame that crosses the limit is split or moved on with
// the frames kept with it, and the rest moves to the next column, the next page or a new page.

#include "dtpPlaceHandler.h"

#include <cstdint>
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

private:
    void setTrialBottoms();
    bool balanceOnLastPage() const;
    int32_t lastBalancePage() const;
    // The items as the logic events carry them.
    static std::vector<dtpTemplateItem*> viewOf(const Items& items);

    int32_t fTemplatePageCount = 0;
    dtpPagePlaceData fLookAheadPage;
    // The look-ahead page was computed for the current page.
    bool fLookAheadValid = false;
};
