#pragma once
// The process-wide log: free entry points whose first three arguments are the calling source
// file, line and function. The macros below supply them; the function text is the compiler's
// full signature, which the log shortens to "Class::function".
//
// Each entry has a level (0 error ... 5 finest) and a category, by default the source path
// below the project folder. The options file "inVORNLogOptions.xml" in the data folder maps
// categories to a level and a rolling file target; every category met is added to it with the
// level "warning". Until the plug-in's start-up configures the log, entries wait in memory.

#include "Observer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "dtpLogFileTarget.h"
#include "dtpLogRule.h"

class dtpPageItem;
class dtpXMLElement;

#define DTP_FUNCTION __PRETTY_FUNCTION__

// One logging call site and its category. It remembers the most detailed level the rules let
// through for that category, so that a call of a disabled level costs two atomic loads: no lock,
// no clock, no look-up. Any change of the rules, of the configured state or of the instance
// makes every site ask the log again at its next call.
class dtpLogSite {
public:
    // The category is a suffix of the path: everything after the first ".." and its separator.
    static constexpr std::string_view categoryOfPath(const char* path) {
        if (!path) return {};
        std::string_view text(path);
        const size_t dots = text.find("..");
        if (dots != std::string_view::npos) text.remove_prefix(dots + 3 <= text.size() ? dots + 3 : text.size());
        return text;
    }

    struct FromPath {};
    // A site of a source file: the category is worked out here, at compile time when it can be.
    constexpr dtpLogSite(FromPath, const char* file) : categoryName(categoryOfPath(file)), categoryText(nullptr) {}
    // A site with a category of its own; the text must live as long as the program (a literal
    // or a named constant), since the site keeps it.
    explicit dtpLogSite(const char* category) : categoryName(category ? category : ""), categoryText(category) {}

    std::string_view category() const { return categoryName; }
    // Whether this site was made for exactly this category text.
    bool isFor(const char* category) const { return category == categoryText; }

    bool isEnabled(int32_t level) const {
        const uint64_t remembered = state.load(std::memory_order_acquire);
        if (static_cast<uint32_t>(remembered >> 32) == generation.load(std::memory_order_acquire))
            return level <= static_cast<int32_t>(remembered & 0xFF) - 1;
        return refresh(level);
    }

    // Bumped under the log lock whenever what a site remembers may have become wrong.
    static inline std::atomic<uint32_t> generation{1};

private:
    bool refresh(int32_t level) const;

    std::string_view categoryName;
    const char* categoryText;
    // The generation it was worked out in (high half) and the most detailed level let through,
    // plus one (low byte; 0 lets nothing through).
    mutable std::atomic<uint64_t> state{0};
};

void dtpLogMessage(const char* file, int line, const char* function, int level, const char* format, ...);
void dtpLogCategoryMessage(const char* file, int line, const char* function, int level, const char* category,
                           const char* format, ...);
void dtpLogText(const char* file, int line, const char* function, const char* format, ...);
void dtpLogIfFalse(const char* file, int line, const char* function, bool condition, const char* format, ...);
void dtpSoftwareAssert(const char* file, int line, const char* function, const char* expression);
// Logs at level 0 and shows the text in an error alert, untranslated.
void dtpErrorMessage(const char* file, int line, const char* function, const char* format, ...);

// User messages. Keys are the plug-in's translatable string keys; other texts are shown as they
// are. Every message is logged, also when no user can see it.
int32_t dtpUserQuestion(const char* file, int line, const char* function, const char* key, const char* button1,
                        const char* button2, const char* button3, const dtpPageItem* pageItem, int32_t defaultAnswer,
                        bool monitor);
// kind: 0 error, 1 warning, other information.
void dtpUserAlertWithDetail(const char* file, int line, const char* function, const char* key,
                            const std::u16string& detail, int32_t kind);
void dtpErrorAlert(const char* file, int line, const char* function, const char* keyOrText, bool monitor);
bool dtpUserConfirm(const char* file, int line, const char* function, const char* key);
bool dtpUserConfirmWithDetail(const char* file, int line, const char* function, const char* key,
                              const std::u16string& detail);
bool dtpUserConfirmPageItem(const char* file, int line, const char* function, const char* key,
                            const dtpPageItem* pageItem);

// The entry points of a call site that has passed its enabled check.
void dtpLogSiteMessage(const dtpLogSite& site, int line, const char* function, int level, const char* format, ...);
void dtpLogSiteText(const dtpLogSite& site, int line, const char* function, const char* format, ...);

// Each call site checks its level before anything else is done, arguments included.
#define DTP_LOG(level, ...)                                                                               \
    do {                                                                                                   \
        static constinit const dtpLogSite dtpLogSite_(dtpLogSite::FromPath(), __FILE__);                   \
        if (dtpLogSite_.isEnabled(level))                                                                  \
            dtpLogSiteMessage(dtpLogSite_, __LINE__, DTP_FUNCTION, (level), __VA_ARGS__);                  \
    } while (false)
// A category that differs from the one the site first met is looked up on every call.
#define DTP_LOG_CATEGORY(level, category, ...)                                                            \
    do {                                                                                                   \
        const char* const dtpLogCategory_ = (category);                                                    \
        static const dtpLogSite dtpLogSite_(dtpLogCategory_);                                              \
        if (dtpLogSite_.isFor(dtpLogCategory_) ? dtpLogSite_.isEnabled(level)                              \
                                               : dtpLog::getInstance().isEnabled((level), dtpLogCategory_)) \
            dtpLogCategoryMessage(__FILE__, __LINE__, DTP_FUNCTION, (level), dtpLogCategory_, __VA_ARGS__);  \
    } while (false)
#define DTP_LOG_TEXT(...)                                                                                 \
    do {                                                                                                   \
        static constinit const dtpLogSite dtpLogSite_(dtpLogSite::FromPath(), __FILE__);                   \
        /* passes its own warning check; the write then needs a rule of level 2 or finer */                \
        if (dtpLogSite_.isEnabled(dtpLog::kWarning)) dtpLogSiteText(dtpLogSite_, __LINE__, DTP_FUNCTION, __VA_ARGS__); \
    } while (false)
#define DTP_LOG_IF_FALSE(condition, ...) dtpLogIfFalse(__FILE__, __LINE__, DTP_FUNCTION, (condition), __VA_ARGS__)
// Logs a missing host interface or broken expectation; never aborts. Evaluates to the condition.
#define DTP_ASSERT(expression) \
    ((expression) ? true : (dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, #expression), false))
#define DTP_ERROR_MESSAGE(...) dtpErrorMessage(__FILE__, __LINE__, DTP_FUNCTION, __VA_ARGS__)
#define DTP_USER_QUESTION(key, button1, button2, button3, pageItem, defaultAnswer, monitor) \
    dtpUserQuestion(__FILE__, __LINE__, DTP_FUNCTION, (key), (button1), (button2), (button3), (pageItem), \
                    (defaultAnswer), (monitor))
#define DTP_USER_ALERT_WITH_DETAIL(key, detail, kind) \
    dtpUserAlertWithDetail(__FILE__, __LINE__, DTP_FUNCTION, (key), (detail), (kind))
#define DTP_ERROR_ALERT(keyOrText, monitor) dtpErrorAlert(__FILE__, __LINE__, DTP_FUNCTION, (keyOrText), (monitor))
#define DTP_USER_CONFIRM(key) dtpUserConfirm(__FILE__, __LINE__, DTP_FUNCTION, (key))
#define DTP_USER_CONFIRM_WITH_DETAIL(key, detail) \
    dtpUserConfirmWithDetail(__FILE__, __LINE__, DTP_FUNCTION, (key), (detail))
#define DTP_USER_CONFIRM_PAGE_ITEM(key, pageItem) \
    dtpUserConfirmPageItem(__FILE__, __LINE__, DTP_FUNCTION, (key), (pageItem))

class dtpLog : public Observer {
public:
    enum Level : int32_t {
        kError = 0,
        kWarning = 1,
        kText = 2,  // untagged, written by dtpLogText
        kInfo = 3,
        kDebug = 4,
        kFinest = 5,
        kMsgRecord = 6,   // rule-only levels: let every entry through
        kMsgPlayback = 7
    };

    struct MonitorEntry {
        int32_t level = 0;
        std::u16string message;
    };

    // The errors and warnings written since the process started (or the last reset): a job
    // runner's account of what went wrong. The first texts are kept, masked.
    struct Tally {
        uint64_t errors = 0;
        uint64_t warnings = 0;
        std::vector<std::u16string> firstErrors;
        std::vector<std::u16string> firstWarnings;
    };
    // How many texts of each level a tally keeps.
    static const size_t kTallyTexts = 20;

    struct PendingEntry {
        int32_t level = 0;
        std::string category;
        std::string location;
        std::string message;
    };

    // Entries kept before configuration; older ones beyond this are dropped and counted.
    static const size_t kMaxPendingEntries = 10000;
    // A formatted message keeps at most this many bytes.
    static const size_t kMessageBufferSize = 4096;
    // Monitoring keeps at most this many entries, dropping the oldest, unless the dynamic value
    // "maxMonitoredEntries" gives another positive number when monitoring starts: a job that logs
    // in and never collects must not grow the buffer without end.
    static const size_t kDefaultMonitoringLimit = 10000;

    static dtpLog& getInstance();

    // First configuration: reads the options, rotates cycling targets, writes the pending entries
    // through the rules now in force and applies the dynamic values to the application settings.
    void configure();
    bool isConfigured() const;
    // From now on the options file is no longer read.
    void setShuttingDown();

    // A query: decides from the rules in memory and never touches the options file. A category
    // met for the first time is written to the options file by the next write or options check.
    bool isEnabled(int32_t level, std::string_view category) const;
    // location: "line:function" or empty. Secrets in the message are masked before it goes anywhere.
    void write(int32_t level, std::string_view category, std::string_view location, std::string_view message,
               bool monitor);
    void writeWide(int32_t level, std::string_view category, std::string_view location,
                   const std::u16string& message, bool monitor);

    // Monitoring collects the level 0, 1 and 2 entries of the entry points for scripts, the newest
    // up to its limit.
    bool startMonitoring();
    void stopMonitoring(bool clear);
    bool isMonitoring() const;
    std::vector<MonitorEntry> copyMonitoredEntries() const;
    // "\t<Log error="..." />\n" per entry.
    std::u16string getMonitoredEntries(bool clear);
    // The message of the last level-0 entry written while configured.
    std::u16string getLastErrorText() const;
    Tally getTally() const;

    static std::u16string levelName(int32_t level);   // monitoring name
    static const char* levelTag(int32_t level);       // "ERR " ... or ""
    static const char* optionsLevelName(int32_t level);  // options-file name or nullptr

    static std::string categoryFromPath(const char* path);
    static std::string locationString(int32_t line, const char* function);
    // "int dtpVORNUtils::asLong(uint64_t)" -> "dtpVORNUtils::asLong".
    static std::string shortFunctionName(const char* prettyFunction);

    // Replaces an "Authorization:" header value by "######"; true when one was found.
    static bool maskAuthorization(std::string& text);
    // How a masked value is written: the fixed "######", which tells nothing of the secret; or
    // as many number signs as it had bytes, for a recorded reply that is replayed later and must
    // keep the length its HTTP header announces.
    enum class MaskForm { kFixed, kSameLength };
    // Masks every secret of a line: authorisation values, passwords and tokens in element,
    // attribute, JSON and form form, and the password argument of connectToDatabase(...).
    static void maskSecrets(std::string& text, MaskForm form = MaskForm::kFixed);

    // Script action "log": writes the message of a <log level category scriptInfo message/>
    // element. The result is left as it is.
    static std::u16string logActionTag();
    void xmlAction_log(std::u16string& result, const std::u16string& xmlText);

    // Options (dtpLogOptions.cpp).
    void loadOptions(bool force);
    // The options timer's tick (every kOptionsCheckMillis while configured; tests call it): re-reads
    // a changed options file and writes out the categories met since the last write.
    void checkOptions();
    static constexpr int64_t kOptionsCheckMillis = 10000;
    // The timer's real-time period, taken when it starts (configure); tests shorten it. The
    // re-read interval stays kOptionsCheckMillis on the process clock.
    void setOptionsTimerPeriod(std::chrono::milliseconds period);
    std::string getDynamicConfig(const std::string& name) const;
    // Erases the value from the options and rewrites the options file (also when it was absent), so
    // that the setting it overrode governs again.
    void removeDynamicConfig(const std::string& name);
    // The target that takes an entry, or null, on the write path: the options may be re-read
    // first, and a "warning" rule is added for a new category.
    const dtpLogFileTarget* findTarget(int32_t level, std::string_view category);
    void writeOptions();
    void writeDefaultOptions();
    void rotateCycledTargets();
    std::string getOptionsFilePath();           // in the data folder
    static std::string getRoamingOptionsFilePath();  // of an earlier installation
    static int64_t parseSize(std::string_view text);
    static int32_t parseInt(std::string_view text);
    static int32_t parseLevel(std::string_view text);

    // A change of the data folder or of the options by a script (dtpProcessFolderChange): a
    // configured log starts over from the options of the current data folder; dynamic values stay.
    void update(Subject* subject) override;

    // Back to the state at creation (nothing configured, nothing pending, no options).
    void reset();

    ~dtpLog() override;

private:
    dtpLog();
    dtpLog(const dtpLog&) = delete;
    dtpLog& operator=(const dtpLog&) = delete;

    // The log lock: process-wide, recursive (configuring writes the pending entries, and a write
    // may rewrite the options file), never destroyed.
    static std::recursive_mutex& logLock();

    struct CacheEntry {
        int32_t level = 0;
        int32_t target = -1;  // index into targets, -1 for none
    };

    friend class dtpLogSite;
    // The most detailed level a category lets through; -1 when it writes nowhere.
    int32_t enabledLevel(std::string_view category) const;
    // The rule in force for a category, from the cache or worked out (a new category is noted).
    const CacheEntry& lookUp(std::string_view category) const;
    void addMetCategories();
    // The rules, targets or configured state changed: forget every cached decision.
    void rulesChanged();
    void startOptionsTimer();
    void stopOptionsTimer();

    void writeLocked(int32_t level, std::string_view category, std::string_view location, std::string message,
                     bool monitor);
    void clearOptions();
    void readOptionsFile(bool adopt);
    void parseOptions(const dtpXMLElement& element, bool adopt, std::vector<std::string>& refused, int depth);
    void adoptOptionsFile(const std::string& path);
    void applyDynamicConfig();
    std::string logsFolder();

    std::string optionsPath;
    int64_t optionsTime = 0;
    int64_t nextCheck = 0;
    std::vector<dtpLogFileTarget> targets;
    std::vector<dtpLogRule> rules;
    std::map<std::string, std::string> dynamicConfig;
    // Decisions worked out by the queries; a cache, so filled also by const members.
    mutable std::map<std::string, CacheEntry, std::less<>> cache;
    mutable std::vector<std::string> metCategories;  // new categories not yet in the rules

    // The options timer: a thread that calls checkOptions, stopped before the log lock is taken
    // by whoever stops it.
    std::thread optionsTimer;
    std::mutex timerMutex;
    std::condition_variable timerWake;
    bool timerStop = false;
    std::chrono::milliseconds timerPeriod{kOptionsCheckMillis};

    bool monitoring = false;
    std::deque<MonitorEntry> monitored;
    size_t monitoringLimit = kDefaultMonitoringLimit;
    bool monitoredDropped = false;  // since monitoring started; the drop is logged once
    std::u16string lastError;
    Tally tally;
    bool shuttingDown = false;
    bool configured = false;
    std::vector<PendingEntry> pending;
    size_t droppedPending = 0;
};
