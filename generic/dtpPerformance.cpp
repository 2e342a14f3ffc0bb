// Scoped timing records nested per thread, folded into per-category statistics.
#include "dtpPerformance.h"

#include "dtpLog.h"
#include "dtpProcessClock.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <set>
#include <vector>

namespace {

// One state serves the whole process, and its mutex guards every field. The mutex is recursive
// because a closing item holds it while calling addStatistic and statisticsToText, which lock it
// again.
struct State {
    std::recursive_mutex mutex;
    std::map<uint64_t, dtpPerformance::Record> tree;  // outermost records, oldest first
    std::set<uint64_t> openRoots;                     // outermost records still open on some thread
    // Shared by all threads and levels and only ever raised, so the order of keys in a map is the
    // order of opening, and erasing from the front removes the oldest tree.
    uint64_t nextKey = 0;
    // Counts closed trees; open ones are kept on top of it.
    uint64_t limit = 10;
    dtpPerformance::StatisticsMap statistics;
};

// Never destroyed: items may close while other statics are torn down.
State& state() {
    static State* s = new State;
    return *s;
}

// Path from an outermost record down to the innermost open record of this thread. Items of
// other threads (the HTTP client of the token refresh) nest among themselves only.
thread_local std::vector<uint64_t> activeKeys;

// The record named by the first `count` active keys; null (logged) when one is missing.
dtpPerformance::Record* walk(State& s, size_t count) {
    // Level 0 is looked up in the tree and deeper levels in the children of the record just found:
    // with active keys 4, 7, 9 and a count of 2, the result is record 7 inside record 4. A count
    // of 0 gives null. The caller holds the mutex.
    dtpPerformance::Record* record = nullptr;
    for (size_t level = 0; level < count; ++level) {
        auto& map = level == 0 ? s.tree : record->children;
        auto found = map.find(activeKeys[level]);
        if (found == map.end()) {
            DTP_LOG(0, "key %llu not found in active list at level %d\n",
                    static_cast<unsigned long long>(activeKeys[level]), static_cast<int>(level));
            return nullptr;
        }
        record = &found->second;
    }
    return record;
}

void applyLimit(State& s) {
    // A thread with an open item trims nothing, so trimming waits until an outermost item closes.
    if (!activeKeys.empty()) return;
    // Open roots are also in the tree, so the difference cannot go below zero. With 12 trees, 1 of
    // them open, and a limit of 10, 11 are closed and the oldest closed one goes.
    size_t closed = s.tree.size() - s.openRoots.size();
    for (auto it = s.tree.begin(); it != s.tree.end() && closed > s.limit;) {
        // An open root must stay, since its thread still reaches its records through the active
        // keys.
        if (s.openRoots.count(it->first)) {
            ++it;
        } else {
            it = s.tree.erase(it);
            --closed;
        }
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Item

dtpPerformance::Item::Item(int32_t itemCategory, const std::u16string& itemSubCategory,
                           const std::u16string& information)
    : category(itemCategory), subCategory(itemSubCategory) {
    init(information);
}

dtpPerformance::Item::Item(int32_t itemCategory, const std::string& subCategoryUTF8, const std::u16string& information)
    : category(itemCategory), subCategory(dtpVORNStringUtils::fromUTF8(subCategoryUTF8)) {
    init(information);
}

void dtpPerformance::Item::init(const std::u16string& information) {
    Record record;
    record.category = category;
    record.subCategory = subCategory;
    // Read before the lock is taken, so a wait for the mutex here counts as part of the measured
    // time.
    record.startTicks = dtpProcessClock::nowMillis();
    record.information = information;
    DTP_LOG_CATEGORY(4, "performance", "created for %ls, at %lld\n", subCategory.c_str(),
                     static_cast<long long>(record.startTicks));
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // A thread without open items starts a new outermost tree; otherwise the record goes under the
    // innermost open one.
    if (activeKeys.empty()) {
        key_ = s.nextKey++;
        s.tree.emplace(key_, std::move(record));
        s.openRoots.insert(key_);
    } else {
        Record* parent = walk(s, activeKeys.size());
        if (!parent) {
            DTP_LOG(0, "Could not find old record\n");
            // The item stays unopened and no key is used up, so its destructor returns at once and
            // the active path is unchanged.
            return;
        }
        key_ = s.nextKey++;
        parent->children.emplace(key_, std::move(record));
    }
    activeKeys.push_back(key_);
    open_ = true;
}

dtpPerformance::Item::~Item() {
    if (!open_) return;
    // Taken before the lock, so waiting for other threads does not lengthen the duration.
    const int64_t now = dtpProcessClock::nowMillis();
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // Normally the innermost key; an item destroyed out of order closes its own record and
    // leaves the records opened inside it.
    auto own = std::find(activeKeys.rbegin(), activeKeys.rend(), key_);
    // The key is gone when an enclosing item closed first and cut the path, or when the item is
    // destroyed on another thread. The record then keeps duration 0 and enters no statistic.
    if (own == activeKeys.rend()) return;
    // With active keys 4, 7, 9 and own key 7, the depth is 2: walk finds record 7, and the resize
    // below leaves just 4.
    const size_t depth = static_cast<size_t>(activeKeys.rend() - own);  // keys up to and including ours
    if (Record* record = walk(s, depth)) {
        record->duration = now - record->startTicks;
        DTP_LOG_CATEGORY(4, "performance", "done for %ls, at %lld (start %lld), calc duration %lld\n",
                         subCategory.c_str(), static_cast<long long>(now),
                         static_cast<long long>(record->startTicks), static_cast<long long>(record->duration));
        addStatistic(record->category, record->subCategory, record->duration);
        static const std::string ownCategory = dtpLog::categoryFromPath(__FILE__);
        // Reports are built when an outermost item closes, and only if they would be logged, since
        // they format the whole tree and all statistics.
        if (depth == 1 && dtpLog::getInstance().isEnabled(dtpLog::kInfo, ownCategory)) {
            DTP_LOG(3, "log\n%ls", record->toText().c_str());
            DTP_LOG(3, "stats\n%ls", statisticsToText().c_str());
        }
    }
    // Done even if the record was not found, so that later items do not nest under a closed key.
    activeKeys.resize(depth - 1);
    // Must come before applyLimit, which would otherwise still take this tree for an open one. The
    // report above is already written, so even a limit of 0 does not lose it.
    if (activeKeys.empty()) s.openRoots.erase(key_);
    applyLimit(s);
}

void dtpPerformance::Item::addInfo(const std::u16string& text) {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    // This is the innermost record of the calling thread, which belongs to a nested item if one is
    // open, and not necessarily to the item the call is made on.
    Record* record = findActiveRecord();
    if (!record) {
        DTP_LOG(0, "Could not find old record adding info %ls\n", text.c_str());
        return;
    }
    // Adding "a" and then "b" to an empty record gives "a;b".
    if (!record->information.empty()) record->information += u';';
    record->information += text;
}

void dtpPerformance::Item::addInfo(int32_t number) { addInfo(dtpVORNStringUtils::toString(number, false)); }

// The pointer is used after this lock is released. It stays valid while the outermost item is
// open, because map nodes do not move and applyLimit passes over open roots.
dtpPerformance::Record* dtpPerformance::Item::findActiveRecord() {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return activeKeys.empty() ? nullptr : walk(s, activeKeys.size());
}

// ---------------------------------------------------------------------------------------------
// Statistics and reports

void dtpPerformance::addStatistic(int32_t category, const std::u16string& subCategory, int64_t value) {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    auto& perCategory = s.statistics[category];
    auto found = perCategory.find(subCategory);
    if (found == perCategory.end()) {
        // The first value sets min and max itself; starting from zeros would hold min at 0 for
        // positive durations.
        perCategory.emplace(subCategory, Statistic{value, value, value, 1});
        return;
    }
    Statistic& statistic = found->second;
    statistic.min = std::min(statistic.min, value);
    statistic.max = std::max(statistic.max, value);
    // Tested before adding, since signed overflow is undefined. With a total 5 below the maximum
    // and a value of 10, the sums restart at total 10 and count 1.
    const bool full = statistic.count == std::numeric_limits<uint32_t>::max() ||
                      (value > 0 && statistic.total > std::numeric_limits<int64_t>::max() - value) ||
                      (value < 0 && statistic.total < std::numeric_limits<int64_t>::min() - value);
    if (full) {
        statistic.total = value;  // the sums restart; min and max stay
        statistic.count = 1;
    } else {
        statistic.total += value;
        ++statistic.count;
    }
}

dtpPerformance::StatisticsMap dtpPerformance::getStatistics() {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    return s.statistics;
}

void dtpPerformance::setMaxRecords(uint64_t limit) {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.limit = limit;
    // A lower limit takes effect at once if this thread has no open item, else when an outermost
    // item next closes.
    applyLimit(s);
}

std::u16string dtpPerformance::getCategoryName(int32_t category) {
    switch (category) {
        case kScriptAction: return u"script action";
        case kFunctionState: return u"function state";
        case kAppserverCall: return u"appserver call";
        case kScriptCall: return u"script call";
        default: return u"Unknown category";
    }
}

std::u16string dtpPerformance::statisticsToText() {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    std::u16string text = u"Category\tSub-category\tCount\tMin\tMax\tAverage (/ 1000 for s)\n";
    auto number = [](int64_t value) { return dtpVORNStringUtils::fromUTF8(std::to_string(value)); };
    for (const auto& [category, perCategory] : s.statistics) {
        for (const auto& [subCategory, statistic] : perCategory) {
            // The count starts and restarts at 1, so the division never meets zero. It drops the
            // fraction: total 7 over count 2 gives 3.
            text += getCategoryName(category) + u'\t' + subCategory + u'\t' + number(statistic.count) + u'\t' +
                    number(statistic.min) + u'\t' + number(statistic.max) + u'\t' +
                    number(statistic.total / static_cast<int64_t>(statistic.count)) + u'\n';
        }
    }
    return text;
}

dtpXMLElement dtpPerformance::recordsToXML(double divisor) {
    State& s = state();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    dtpXMLElement records;
    records.setName(u"records", true);
    // Trees still open are included, with duration 0, and the top level stays in opening order.
    for (const auto& [key, record] : s.tree) records.addChild(record.toXML(divisor));
    return records;
}

dtpXMLElement dtpPerformance::Record::toXML(double divisor) const {
    dtpXMLElement element;
    element.setName(u"Record", true);
    element.setAttribute(u"Category", getCategoryName(category));
    element.setAttribute(u"Sub-Category", subCategory);
    // Whole milliseconds leave out a zero duration, which means still open or too short to
    // measure. With divisor 1000, 1500 becomes 1.5.
    if (divisor == 1) {
        if (duration != 0) element.setAttribute(u"Duration", dtpVORNStringUtils::fromUTF8(std::to_string(duration)));
    } else {
        element.setDoubleAttribute(u"Duration", static_cast<double>(duration) / divisor);
    }
    element.setAttribute(u"Information", information);
    // Pointers are sorted instead of records, which would copy whole subtrees.
    std::vector<const Record*> ordered;
    for (const auto& [key, child] : children) ordered.push_back(&child);
    // Longest first; being stable, the sort keeps opening order among equal durations.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Record* a, const Record* b) { return a->duration > b->duration; });
    for (const Record* child : ordered) element.addChild(child->toXML(divisor));
    return element;
}

std::u16string dtpPerformance::Record::toText() const { return toXML(1).toIndentedString(0); }
