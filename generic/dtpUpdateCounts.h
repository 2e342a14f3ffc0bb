#pragma once
// The tally of one update run, process-wide: how many texts, assets, tables, template
// sections, repeat areas and attribute groups were updated, and which page items were updated
// (each is updated and counted once per run), reported at the end of the run.

#include "dtpPageItemIDData.h"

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

    static dtpUpdateCounts& getInstance();

    // While set, counting does nothing (a nested replacement counts once as a whole).
    bool suspended = false;

    // Suspends counting for as long as it lives.
    class Suspension {
    public:
        Suspension() : fCounts(getInstance()), fWas(fCounts.suspended) { fCounts.suspended = true; }
        ~Suspension() { fCounts.suspended = fWas; }
        Suspension(const Suspension&) = delete;
        Suspension& operator=(const Suspension&) = delete;

    private:
        dtpUpdateCounts& fCounts;
        bool fWas;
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
    dtpUpdateCounts() = default;

    std::array<int32_t, kKindCount> counts{};
    std::set<dtpPageItemIDData> updatedItems;
};
