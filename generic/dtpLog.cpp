// The process-wide log: entry points, levels, categories, pending entries and monitoring.
#include "dtpLog.h"

#include "dtpConvertUTF.h"
#include "dtpFormat.h"
#include "dtpLogLocation.h"
#include "dtpProcessFolderChange.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"

#include <cstdarg>
#include <cstring>

namespace {

// Set when the instance is gone; constant-initialised, so valid at any time.
bool logDestroyed = false;

// Formats into the fixed message buffer: at most kMessageBufferSize - 1 bytes, never ending
// inside a UTF-8 sequence that the cut split.
std::string_view formatMessage(char (&buffer)[dtpLog::kMessageBufferSize], const char* format, va_list args) {
    // The result is taken as the length of the whole text, which may exceed the buffer; that is
    // how a cut is noticed.
    const size_t full = dtpFormatInto(buffer, sizeof buffer, format, args);
    size_t kept = full < sizeof buffer ? full : sizeof buffer - 1;
    if (full > kept) {
        // Steps back over continuation bytes (10xxxxxx) to just behind the last lead byte. With
        // kept 4095 and the buffer ending in E2 82, lead stops at 4094; E2 announces 3 bytes, 4093
        // + 3 is beyond 4095, and so kept becomes 4093. A complete last character passes the test
        // and stays.
        size_t lead = kept;
        while (lead > 0 && (static_cast<unsigned char>(buffer[lead - 1]) & 0xC0) == 0x80) --lead;
        if (lead > 0) {
            const unsigned char first = static_cast<unsigned char>(buffer[lead - 1]);
            const size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
            if (lead - 1 + length > kept) kept = lead - 1;
        }
    }
    return std::string_view(buffer, kept);
}

std::string_view formatMessageOf(char (&buffer)[dtpLog::kMessageBufferSize], const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string_view text = formatMessage(buffer, format, args);
    va_end(args);
    return text;
}

// UTF-8 to UTF-16, each undecodable byte as U+FFFD: a log line is never lost for its bytes.
std::u16string decodeLenient(std::string_view text) {
    // One unit per byte is enough: a sequence of one to three bytes gives one unit, one of four
    // bytes gives two, and a replaced byte gives one.
    std::u16string out(text.size(), u'\0');
    const unsigned char* source = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* sourceEnd = source + text.size();
    char16_t* target = out.data();
    char16_t* targetEnd = target + out.size();
    while (source < sourceEnd) {
        // A failed conversion must leave source at the bytes it could not take and target behind
        // what it has written; the loop then replaces one byte and carries on from the next.
        if (convertUTF8toUTF16(&source, sourceEnd, &target, targetEnd, dtpLenientConversion) == conversionOK) break;
        *target++ = u'\uFFFD';
        ++source;
    }
    out.resize(static_cast<size_t>(target - out.data()));
    return out;
}

// UTF-16 to UTF-8, each unpaired surrogate as U+FFFD.
std::string encodeLenient(const std::u16string& text) {
    // Three bytes per unit cover the worst case: a single unit needs at most three, a surrogate
    // pair four for its two units, and the replacement character exactly three.
    std::string out(text.size() * 3 + 4, '\0');
    const char16_t* source = text.data();
    const char16_t* sourceEnd = source + text.size();
    unsigned char* target = reinterpret_cast<unsigned char*>(out.data());
    unsigned char* targetEnd = target + out.size();
    while (source < sourceEnd) {
        // The strict mode makes the converter stop at an unpaired surrogate, so that it is
        // replaced here instead of being encoded as it is.
        if (convertUTF16toUTF8(&source, sourceEnd, &target, targetEnd, dtpStrictConversion) == conversionOK) break;
        for (unsigned char byte : {0xEF, 0xBF, 0xBD}) *target++ = byte;
        ++source;
    }
    out.resize(static_cast<size_t>(reinterpret_cast<char*>(target) - out.data()));
    return out;
}

constexpr std::string_view categoryOfPath(const char* path) { return dtpLogSite::categoryOfPath(path); }

// The lowest byte of a site's state holds the level let through plus one; before configuration
// every level passes.
constexpr int32_t kEveryLevel = 0xFE;

// Writes without asking for the level first, so callers do that. The message is a view into the
// stack buffer, which is why it must be used up before this returns; write makes its own copy.
void writeFormatted(dtpLog& log, int line, const char* function, int level, std::string_view category,
                    const char* format, va_list args) {
    char buffer[dtpLog::kMessageBufferSize];
    const std::string_view message = formatMessage(buffer, format, args);
    log.write(level, category, dtpLog::locationString(line, function), message, true);
}

void logFormatted(int line, const char* function, int level, std::string_view category, const char* format,
                  va_list args) {
    dtpLog& log = dtpLog::getInstance();
    // The check comes before the formatting, so a disabled entry costs no formatting.
    if (log.isEnabled(level, category)) writeFormatted(log, line, function, level, category, format, args);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Entry points

void dtpLogMessage(const char* file, int line, const char* function, int level, const char* format, ...) {
    // Must come before getInstance, which after the static's destruction would hand out a dead
    // object.
    if (logDestroyed) return;
    va_list args;
    va_start(args, format);
    logFormatted(line, function, level, categoryOfPath(file), format, args);
    va_end(args);
}

void dtpLogSiteMessage(const dtpLogSite& site, int line, const char* function, int level, const char* format, ...) {
    if (logDestroyed) return;
    va_list args;
    va_start(args, format);
    // No level check here, as the macro has already asked the site. The write path looks up the
    // rule again, so a change of the rules in between still takes effect.
    writeFormatted(dtpLog::getInstance(), line, function, level, site.category(), format, args);
    va_end(args);
}

void dtpLogCategoryMessage(const char* file, int line, const char* function, int level, const char* category,
                           const char* format, ...) {
    if (logDestroyed) return;
    va_list args;
    va_start(args, format);
    logFormatted(line, function, level, category ? category : "", format, args);
    va_end(args);
}

void dtpLogText(const char* file, int line, const char* function, const char* format, ...) {
    if (logDestroyed) return;
    dtpLog& log = dtpLog::getInstance();
    // The category is worked out once and serves both the check and the write.
    const std::string_view category = categoryOfPath(file);
    // Passes its own warning check; the write then needs a rule of level 2 or finer.
    if (!log.isEnabled(dtpLog::kWarning, category)) return;
    va_list args;
    va_start(args, format);
    writeFormatted(log, line, function, dtpLog::kText, category, format, args);
    va_end(args);
}

void dtpLogSiteText(const dtpLogSite& site, int line, const char* function, const char* format, ...) {
    if (logDestroyed) return;
    va_list args;
    va_start(args, format);
    writeFormatted(dtpLog::getInstance(), line, function, dtpLog::kText, site.category(), format, args);
    va_end(args);
}

void dtpLogIfFalse(const char* file, int line, const char* function, bool condition, const char* format, ...) {
    // The macro is a plain call, so the message arguments are evaluated even when the condition
    // holds; only the formatting is saved.
    if (condition || logDestroyed) return;
    char buffer[dtpLog::kMessageBufferSize];
    va_list args;
    va_start(args, format);
    const std::string_view message = formatMessage(buffer, format, args);
    va_end(args);
    // Written without an enabled check: a failed condition reaches the tally and the last error
    // text even when the rules give its category no target.
    dtpLog::getInstance().write(dtpLog::kError, categoryOfPath(file), dtpLog::locationString(line, function),
                                message, true);
}

void dtpSoftwareAssert(const char* file, int line, const char* function, const char* expression) {
    if (logDestroyed) return;
    dtpLog& log = dtpLog::getInstance();
    const std::string_view category = categoryOfPath(file);
    // Unlike dtpLogIfFalse, an assert in a category that lets no errors through ends here and is
    // not counted in the tally either.
    if (!log.isEnabled(dtpLog::kError, category)) return;
    const std::string name = dtpLog::shortFunctionName(function);
    // A terminated copy for %s: the category is a view, and for a null path it has no data at all.
    const std::string categoryText(category);
    char buffer[dtpLog::kMessageBufferSize];
    const std::string_view message = formatMessageOf(buffer, "software assert: %s, %d, %s, %s", categoryText.c_str(),
                                                     line, name.c_str(), expression ? expression : "");
    // The false keeps asserts out of the monitored entries that scripts collect.
    log.write(dtpLog::kError, category, dtpLog::locationString(line, function), message, false);
}

void dtpErrorMessage(const char* file, int line, const char* function, const char* format, ...) {
    if (logDestroyed) return;
    char buffer[dtpLog::kMessageBufferSize];
    va_list args;
    va_start(args, format);
    const std::string_view message = formatMessage(buffer, format, args);
    va_end(args);
    // No level is asked for on this way, so the rules cannot suppress the alert.
    showAlert(dtpLogLocation(file, function, line), std::string(message));
}

int32_t dtpUserQuestion(const char* file, int line, const char* function, const char* key, const char* button1,
                        const char* button2, const char* button3, const dtpPageItem* pageItem, int32_t defaultAnswer,
                        bool monitor) {
    // The location takes the function before the line, the reverse of the parameter order here.
    return dtpLogLocation(file, function, line)
        .askUser(key, button1, button2, button3, pageItem, defaultAnswer, monitor);
}

void dtpUserAlertWithDetail(const char* file, int line, const char* function, const char* key,
                            const std::u16string& detail, int32_t kind) {
    dtpLogLocation(file, function, line).alertWithDetail(key, detail, kind);
}

void dtpErrorAlert(const char* file, int line, const char* function, const char* keyOrText, bool monitor) {
    dtpLogLocation(file, function, line).alert(keyOrText, monitor, dtpLog::kError);
}

bool dtpUserConfirm(const char* file, int line, const char* function, const char* key) {
    return dtpLogLocation(file, function, line).confirm(key);
}

bool dtpUserConfirmWithDetail(const char* file, int line, const char* function, const char* key,
                              const std::u16string& detail) {
    return dtpLogLocation(file, function, line).confirmWithDetail(key, detail);
}

bool dtpUserConfirmPageItem(const char* file, int line, const char* function, const char* key,
                            const dtpPageItem* pageItem) {
    return dtpLogLocation(file, function, line).confirmPageItem(key, pageItem);
}

// ---------------------------------------------------------------------------------------------
// Call sites

bool dtpLogSite::refresh(int32_t level) const {
    if (logDestroyed) return false;
    const dtpLog& log = dtpLog::getInstance();
    std::lock_guard<std::recursive_mutex> lock(dtpLog::logLock());
    // Asked again because the instance may have been destroyed while this thread waited for the
    // lock.
    if (logDestroyed) return false;
    // Read under the lock, so that the level belongs to this generation's rules.
    const uint32_t current = generation.load(std::memory_order_acquire);
    // The rule look-up needs the log lock, which is held here.
    const int32_t most = log.enabledLevel(categoryName);
    // The generation goes into the high half and the level plus one into the low byte. A level of
    // 3 is stored as 4, "nothing" (-1) as 0, and the unconfigured 0xFE as 0xFF, the largest value
    // the byte can take. Both halves sit in one atomic, so a reader never pairs a level with
    // another generation.
    state.store(static_cast<uint64_t>(current) << 32 | static_cast<uint64_t>(most + 1), std::memory_order_release);
    return level <= most;
}

// ---------------------------------------------------------------------------------------------
// The instance

std::recursive_mutex& dtpLog::logLock() {
    // Never destroyed: entries may still arrive while other statics are torn down at unload.
    static std::recursive_mutex* lock = new std::recursive_mutex;
    return *lock;
}

dtpLog& dtpLog::getInstance() {
    // Taken before the static is first built, so that its construction also runs under the lock.
    // Being recursive, the lock lets code that already holds it come through here.
    std::lock_guard<std::recursive_mutex> lock(logLock());
    static dtpLog instance;
    return instance;
}

// The subscription to folder changes lasts as long as the instance; the destructor ends it.
dtpLog::dtpLog() { attach(&dtpProcessFolderChange::instance()); }

dtpLog::~dtpLog() {
    // Before the lock is taken: stopping a timer thread while holding a lock that its tick waits
    // for would never finish.
    stopOptionsTimer();
    std::lock_guard<std::recursive_mutex> lock(logLock());
    detach(&dtpProcessFolderChange::instance());
    // From here on the entry points turn back at once. The generation bump makes each site discard
    // its remembered level and go to refresh, which sees the flag and answers false.
    logDestroyed = true;
    dtpLogSite::generation.fetch_add(1, std::memory_order_release);
}

void dtpLog::configure() {
    // A session that starts after an earlier one of the same process shut down (a host started
    // again) reads the options of its own data folder, as in a new process.
    bool restart = false;
    {
        std::lock_guard<std::recursive_mutex> lock(logLock());
        restart = configured && shuttingDown;
    }
    // Called without holding the lock, because reset stops the timer before taking it.
    if (restart) reset();
    std::lock_guard<std::recursive_mutex> lock(logLock());
    // Repeated calls in a running session end here, as does a second thread that waited for the
    // lock during the first one's configuration.
    if (configured) return;
    loadOptions(true);
    // Must be set before the waiting entries are written, or writeLocked would put them straight
    // back into pending. rulesChanged follows it because sites may still remember the "every
    // level" answer from before.
    configured = true;
    rulesChanged();
    startOptionsTimer();
    rotateCycledTargets();
    std::vector<PendingEntry> waiting;
    // Swapped out so that the loop runs over a list of its own, which entries logged meanwhile
    // cannot change.
    waiting.swap(pending);
    const size_t dropped = droppedPending;
    droppedPending = 0;
    // Monitoring is off for these, so entries from before the configuration are not shown to
    // scripts.
    for (PendingEntry& entry : waiting)
        writeLocked(entry.level, entry.category, entry.location, std::move(entry.message), false);
    // Only possible now that the log is configured; the macro takes the log lock again, which its
    // recursion permits.
    if (dropped > 0) DTP_LOG(kWarning, "%zu entries written before the log was configured were dropped\n", dropped);
    applyDynamicConfig();
}

bool dtpLog::isConfigured() const {
    std::lock_guard<std::recursive_mutex> lock(logLock());
    return configured;
}

void dtpLog::setShuttingDown() {
    // Nothing is left for the timer: the options are no longer read, and new categories are
    // written by the write path.
    stopOptionsTimer();
    std::lock_guard<std::recursive_mutex> lock(logLock());
    // Together with configured, this flag makes a later configure start over through reset.
    shuttingDown = true;
}

void dtpLog::reset() {
    stopOptionsTimer();
    std::lock_guard<std::recursive_mutex> lock(logLock());
    clearOptions();
    metCategories.clear();
    optionsPath.clear();
    nextCheck = 0;
    dynamicConfig.clear();
    monitoring = false;
    monitored.clear();
    monitoredDropped = false;
    lastError.clear();
    tally = Tally();
    shuttingDown = false;
    configured = false;
    // Waiting entries are discarded here, not written.
    pending.clear();
    droppedPending = 0;
}

bool dtpLog::isEnabled(int32_t level, std::string_view category) const {
    std::lock_guard<std::recursive_mutex> lock(logLock());
    // Lower numbers are more severe: with a rule of level 3, levels 0 to 3 pass and 4 does not.
    return level <= enabledLevel(category);
}

int32_t dtpLog::enabledLevel(std::string_view category) const {
    // Before configuration everything passes, so that entries reach the waiting list and are
    // judged by the real rules later. Callers of this method must hold the log lock, since the
    // look-up fills the cache.
    if (!configured) return kEveryLevel;
    const CacheEntry& entry = lookUp(category);
    // Without a target the answer is -1, below kError, so even errors are refused.
    return entry.target >= 0 ? entry.level : -1;
}

void dtpLog::write(int32_t level, std::string_view category, std::string_view location, std::string_view message,
                   bool monitor) {
    std::lock_guard<std::recursive_mutex> lock(logLock());
    // Cuts at the first NUL; without one, find gives npos and the whole message is kept. The level
    // is not tested here but by findTarget further on.
    writeLocked(level, category, location, std::string(message.substr(0, message.find('\0'))), monitor);
}

void dtpLog::writeWide(int32_t level, std::string_view category, std::string_view location,
                       const std::u16string& message, bool monitor) {
    const std::u16string text = message.substr(0, message.find(u'\0'));
    std::lock_guard<std::recursive_mutex> lock(logLock());
    writeLocked(level, category, location, encodeLenient(text), monitor);
}

// The caller must hold the log lock. The entry passes the tally, then waits in memory if the log
// is not configured; otherwise it goes to the target, the monitor and the last error text, each by
// its own condition.
void dtpLog::writeLocked(int32_t level, std::string_view category, std::string_view location, std::string message,
                         bool monitor) {
    // Counted before the rules are asked, so an error or warning that no rule lets through is in
    // the tally too.
    if (level == kError || level == kWarning) {
        std::vector<std::u16string>& texts = level == kError ? tally.firstErrors : tally.firstWarnings;
        ++(level == kError ? tally.errors : tally.warnings);
        if (texts.size() < kTallyTexts) {
            // Masks a copy, since the message itself may still go to the waiting list and is
            // masked when it is written out.
            std::string masked = message;
            maskSecrets(masked);
            texts.push_back(decodeLenient(masked));
        }
    }
    if (!configured) {
        // Once the list is full, a new entry is only counted and the ones already waiting stay.
        // configure reports the count.
        if (pending.size() < kMaxPendingEntries)
            pending.push_back({level, std::string(category), std::string(location), std::move(message)});
        else
            ++droppedPending;
        return;
    }
    const dtpLogFileTarget* target = findTarget(level, category);
    const bool toMonitor = monitoring && monitor && level >= kError && level <= kText;
    // An error goes on even with no target and no monitor, because the last error text still needs
    // it.
    if (!target && !toMonitor && level != kError) return;
    // Once, ahead of all three destinations, so that none of them receives the plain text.
    maskSecrets(message);
    if (target) target->write(level, category, location, message);
    bool firstDrop = false;
    if (toMonitor) {
        // The limit is at least 1, as startMonitoring ensures, so there is an entry to take off
        // the front. With a limit of 3, the fourth entry pushes out the first and sets firstDrop;
        // the fifth pushes out the second, but monitoredDropped is then already set.
        if (monitored.size() >= monitoringLimit) {
            monitored.pop_front();
            firstDrop = !monitoredDropped;
            monitoredDropped = true;
        }
        monitored.push_back({level, decodeLenient(message)});
    }
    if (level == kError) lastError = decodeLenient(message);
    // Written past the monitor, so the notice itself drops nothing.
    if (firstDrop)
        writeLocked(kWarning, "dtpLog", "",
                    "The monitoring buffer is full (" + std::to_string(monitoringLimit) +
                        " entries): the oldest entries are dropped\n",
                    false);
}

// ---------------------------------------------------------------------------------------------
// Monitoring

bool dtpLog::startMonitoring() {
    // Each start begins anew: entries left from an earlier run are cleared, and the limit is read
    // again, so a changed dynamic value counts from the next start.
    std::lock_guard<std::recursive_mutex> lock(logLock());
    monitoring = true;
    monitored.clear();
    monitoredDropped = false;
    const int32_t limit = parseInt(getDynamicConfig("maxMonitoredEntries"));
    // Zero and negative numbers fall back to the default, which keeps the limit positive before
    // the conversion to an unsigned type.
    monitoringLimit = limit > 0 ? static_cast<size_t>(limit) : kDefaultMonitoringLimit;
    return monitoring;
}

void dtpLog::stopMonitoring(bool clear) {
    std::lock_guard<std::recursive_mutex> lock(logLock());
    monitoring = false;
    // Without clear the collected entries stay readable after the stop.
    if (clear) monitored.clear();
}

bool dtpLog::isMonitoring() const {
    std::lock_guard<std::recursive_mutex> lock(logLock());
    return monitoring;
}

std::vector<dtpLog::MonitorEntry> dtpLog::copyMonitoredEntries() const {
    std::lock_guard<std::recursive_mutex> lock(logLock());
    // A snapshot made under the lock; the caller can go through it while other threads keep
    // logging.
    return {monitored.begin(), monitored.end()};
}

std::u16string dtpLog::getMonitoredEntries(bool clear) {
    std::lock_guard<std::recursive_mutex> lock(logLock());
    std::u16string text;
    for (const MonitorEntry& entry : monitored) {
        dtpXMLElement element;
        element.setName(u"Log", true);
        // The level becomes the attribute's name and the message its value, so a kText entry comes
        // out as info="...".
        element.attributes[levelName(entry.level)] = entry.message;
        text += u'\t';
        text += element.toString(dtpXMLElement::kSingleTag);
        text += u'\n';
    }
    if (clear) monitored.clear();
    return text;
}

dtpLog::Tally dtpLog::getTally() const {
    std::lock_guard<std::recursive_mutex> lock(logLock());
    return tally;
}

std::u16string dtpLog::getLastErrorText() const {
    std::lock_guard<std::recursive_mutex> lock(logLock());
    return lastError;
}

// ---------------------------------------------------------------------------------------------
// Helpers

std::u16string dtpLog::levelName(int32_t level) {
    switch (level) {
        case kError: return u"error";
        case kText:
        case kInfo: return u"info";
        case kDebug: return u"debug";
        case kFinest: return u"finest";
        case kMsgRecord: return u"msgrecord";
        case kMsgPlayback: return u"msgplayback";
        default: return u"warning";
    }
}

// The tags are all four characters wide, blank included; kText, the two message levels and unknown
// numbers get none.
const char* dtpLog::levelTag(int32_t level) {
    switch (level) {
        case kError: return "ERR ";
        case kWarning: return "WRN ";
        case kInfo: return "INF ";
        case kDebug: return "DBG ";
        case kFinest: return "FIN ";
        default: return "";
    }
}

// kText has no case and gives nullptr like an unknown number, so the result must be tested before
// it is made into a string.
const char* dtpLog::optionsLevelName(int32_t level) {
    switch (level) {
        case kError: return "error";
        case kWarning: return "warning";
        case kInfo: return "info";
        case kDebug: return "debug";
        case kFinest: return "finest";
        case kMsgRecord: return "msgrecord";
        case kMsgPlayback: return "msgplayback";
        default: return nullptr;
    }
}

// Returns a copy that owns its text, whereas the view points into the path.
std::string dtpLog::categoryFromPath(const char* path) { return std::string(categoryOfPath(path)); }

std::string dtpLog::locationString(int32_t line, const char* function) {
    std::string text = std::to_string(line);
    if (function) {
        text += ':';
        text += shortFunctionName(function);
    }
    return text;
}

// Works by cutting: first the compiler's additions, then the parameter list with whatever follows
// it, and last everything before the qualified name. "int A::f(long) const" becomes "int A::f" and
// then "A::f".
std::string dtpLog::shortFunctionName(const char* prettyFunction) {
    if (!prettyFunction) return {};
    std::string_view text(prettyFunction);
    // Template arguments of the signature and the text of an enclosing lambda go first.
    text = text.substr(0, text.find(" [with "));
    text = text.substr(0, text.find("::<lambda"));
    // The parameter list: the "(" matching the last ")".
    const size_t close = text.rfind(')');
    if (close != std::string_view::npos) {
        int depth = 0;
        // Runs backwards from the last ")" and counts, because parameters may contain brackets
        // themselves: in "void f(void (*)(int))" the count returns to 0 only at the bracket behind
        // f. The decrement inside the condition lets the unsigned index reach 0 without wrapping.
        for (size_t i = close + 1; i-- > 0;) {
            if (text[i] == ')') ++depth;
            if (text[i] == '(' && --depth == 0) {
                text = text.substr(0, i);
                break;
            }
        }
    }
    // The qualified name starts after the last blank outside brackets; an operator's symbols
    // ("operator<", "operator()") would unbalance the count, so the scan starts before them.
    size_t scanFrom = text.size();
    const size_t op = text.rfind("operator");
    // The character before it must be a colon or a blank, so that a name merely ending in
    // "operator" is not taken for one. Scanning from here also keeps the blank of a conversion
    // operator: "A::operator bool" stays whole.
    if (op != std::string_view::npos && (op == 0 || text[op - 1] == ':' || text[op - 1] == ' ')) scanFrom = op;
    int depth = 0;
    for (size_t i = scanFrom; i-- > 0;) {
        const char c = text[i];
        if (c == '>' || c == ')') ++depth;
        // Going backwards, a closing bracket opens a level and an opening one ends it. In "void
        // A<int, char>::f" the blank after the comma is at depth 1 and is passed over; the one
        // after void is at depth 0 and ends the scan. The depth > 0 test keeps a stray opening
        // bracket from making the count negative.
        if ((c == '<' || c == '(') && depth > 0) --depth;
        if (c == ' ' && depth == 0) return std::string(text.substr(i + 1));
    }
    // Reached when there is no blank outside brackets, as for a constructor, which has no return
    // type.
    return std::string(text);
}

// ---------------------------------------------------------------------------------------------
// Script action "log"

std::u16string dtpLog::logActionTag() { return u"log"; }

void dtpLog::xmlAction_log(std::u16string& /*result*/, const std::u16string& xmlText) {
    dtpXMLElement element;
    element.fromString(xmlText);
    // An element of another name is ignored without an entry.
    if (element.name != logActionTag()) return;
    const std::string level = dtpVORNStringUtils::toUTF8(element.getAttribute(u"level"));
    const std::string category = dtpVORNStringUtils::toUTF8(element.getAttribute(u"category"));
    const std::string scriptInfo = dtpVORNStringUtils::toUTF8(element.getAttribute(u"scriptInfo"));
    std::string message = dtpVORNStringUtils::toUTF8(element.getAttribute(u"message"));
    // Ends the message with a line break unless its last byte is already a blank or control
    // character: "done" gets one, "done\n" does not get a second. The unsigned cast matters for
    // text ending in a non-ASCII character, whose bytes would be negative as signed char and pass
    // for control characters.
    if (message.empty() || static_cast<unsigned char>(message.back()) > 0x20) message += '\n';
    const int32_t levelNumber = parseLevel(level);
    // Scripts have no source line, so scriptInfo, or "SCRIPT" when it is empty, takes the place of
    // the location. Passing true lets the entry reach the monitor as well.
    if (isEnabled(levelNumber, category)) write(levelNumber, category, scriptInfo.empty() ? "SCRIPT" : scriptInfo, message, true);
}
