// The tally of one update run and its report.
#include "dtpUpdateCounts.h"

#include "dtpLog.h"
#include "dtpRunContext.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNStringUtils.h"

namespace {

// Tallies updates by kind, collects the identifiers of updated items, and turns the counts into a
// translated report for the log or an alert. Code that updates something reaches the tally through
// ofRun. This table is indexed by kind, so its order must follow the numbering of the kinds.
const char* const kReportKeys[dtpUpdateCounts::kKindCount] = {
    "0xa7a00kVORNUpdatedTextKey",           "0xa7a00kVORNUpdatedAssetsKey",
    "0xa7a00kVORNUpdatedTablesKey",         "0xa7a00kVORNUpdatedTemplateSectionsKey",
    "0xa7a00kVORNUpdatedRepeatAreasKey",    "0xa7a00kVORNUpdatedAttributeGroupsKey"};

}  // namespace

dtpUpdateCounts& dtpUpdateCounts::ofRun() {
    if (dtpRunContext* run = dtpRunContext::current())
        return run->updateCounts;
    // Without a current run, callers still get a valid object, but one that drops counts and
    // items.
    static dtpUpdateCounts discarding(Keeping::kNothing);
    return discarding;
}

void dtpUpdateCounts::incrementCount(int32_t kind) {
    // Suspending stops the counts only; addItemID still records items meanwhile.
    if (suspended || fKeepsNothing)
        return;
    if (kind < 0 || kind >= kKindCount) {
        DTP_LOG(dtpLog::kError, "Unknown type (%d)", kind);
        return;
    }
    ++counts[kind];
}

int32_t dtpUpdateCounts::getCount(int32_t kind) const {
    return kind >= 0 && kind < kKindCount ? counts[kind] : 0;
}

void dtpUpdateCounts::addItem(const dtpPageItem* pageItem) {
    if (pageItem)
        addItemID(dtpPageItemIDData(pageItem));
}

void dtpUpdateCounts::addItemID(const dtpPageItemIDData& id) {
    if (!fKeepsNothing)
        updatedItems.insert(id);
}

void dtpUpdateCounts::reset() {
    // The suspended state is left as it was.
    counts.fill(0);
    updatedItems.clear();
}

std::u16string dtpUpdateCounts::reportText() const {
    std::u16string text;
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
        // Kinds with a zero count get no line; if all are zero, the report is "0" and a line feed.
        if (counts[kind] > 0)
            text += dtpUserMessageHandler::current().translate(kReportKeys[kind]) +
                    dtpVORNStringUtils::toString(counts[kind], false) + u"\n";
    }
    return text.empty() ? u"0\n" : text;
}

void dtpUpdateCounts::logUpdates(bool showAlert) {
    std::u16string text = reportText();
    if (showAlert)
        DTP_USER_ALERT_WITH_DETAIL("0xa7a00kVORNUpdatedItemsKey", text, 3);
    else
        DTP_LOG(dtpLog::kInfo, "%ls", text.c_str());
}
