#pragma once
// The tally of one update run: how many texts, assets, tables, template sections, repeat areas
// and attribute groups were updated, and which page items were updated (each is updated and
// counted once per run), reported at the end of the run. The run context (dtpRunContext) owns it.

#include "dtpPageItemIDData.h"
#include "dtpSaveAndRestore.h"

#include <array>
#include <cstdint>
#include <set>
#include <string>

class dtpPageItem;

class dtpUpdateCounts {
public:
    enum Kind : int32_t {
        kText = 0,
        kAsset = 1,
        kTable = 2,
        kTemplateSection = 3,
        kRepeatArea = 4,
        kAttributeGroup = 5,
        kKindCount = 6
    };

    dtpUpdateCounts() = default;

    // The tally of the run going on; outside a run, one that keeps nothing, so that counting
    // outside a run is kept nowhere and no nested call can empty a tally a caller holds.
    static dtpUpdateCounts& ofRun();

    // While set, counting does nothing (a nested replacement counts once as a whole).
    bool suspended = false;

    // Suspends the run's counting for as long as it lives.
    class Suspension {
    public:
        Suspension() : fSuspended(ofRun().suspended, true) {}

    private:
        dtpSaveAndRestore<bool> fSuspended;
    };

    void incrementCount(int32_t kind);
    int32_t getCount(int32_t kind) const;
    void addItem(const dtpPageItem* pageItem);
    void addItemID(const dtpPageItemIDData& id);
    bool hasItem(const dtpPageItemIDData& id) const { return updatedItems.count(id) > 0; }
    // Zero counts and no items; suspended stays.
    void reset();
    // One line per kind that counted ("0" when none did), in an information alert or the log.
    void logUpdates(bool showAlert);
    std::u16string reportText() const;

    dtpUpdateCounts(const dtpUpdateCounts&) = delete;
    dtpUpdateCounts& operator=(const dtpUpdateCounts&) = delete;

private:
    enum class Keeping { kNothing };
    explicit dtpUpdateCounts(Keeping) : fKeepsNothing(true) {}

    const bool fKeepsNothing = false;
    std::array<int32_t, kKindCount> counts{};
    std::set<dtpPageItemIDData> updatedItems;
};
