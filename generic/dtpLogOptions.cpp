// The configuration side of dtpLog: the options file "inVORNLogOptions.xml", its rules, rolling
// targets and named dynamic values. Every member here runs under the log lock, except the
// options timer's start and stop, which must not hold it.

#include "dtpLog.h"

#include "dtpBoundedRead.h"
#include "dtpProcessClock.h"
#include "dtpProcessFolderChange.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "dtpXMLElement.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Keeps the log's XML options file and the lists in memory in step, and answers which target file
// takes an entry of a given category and level. A lookup enters through findTarget: loadOptions
// re-reads the file when its modification time has changed, then lookUp resolves the category
// through the cache and the rules to an index into targets. Categories without a usable rule wait
// in metCategories until addMetCategories turns them into rules and writes the file back. Cached
// entries hold indexes, so the cache is emptied whenever the target list is replaced. A timer
// thread repeats the same check between log calls.
const char* const kOptionsName = "inVORNLogOptions";
const char* const kDefaultLogName = "inVORN.0.log";
const int32_t kMaxHistory = 1000;      // rotation walks every backup; a typo must not hang the host
const int kMaxOptionsDepth = 64;       // the options file is outside input

std::string attributeUTF8(const dtpXMLElement& element, const char16_t* name) {
    return dtpVORNStringUtils::toUTF8(element.getAttribute(name));
}

// Modification time in nanoseconds, or 0 when the file cannot be examined.
int64_t modificationTime(const std::string& path) {
    std::error_code ec;
    const auto time = fs::last_write_time(path, ec);
    // Zero doubles as "no file": loadOptions reads nothing for it, and clearOptions uses it as the
    // time of a file not yet read.
    return ec ? 0 : static_cast<int64_t>(time.time_since_epoch().count());
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

// Leading blanks, an optional sign, decimal digits (saturating); the rest of the text after them.
int64_t leadingNumber(std::string_view text, std::string_view& rest) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    // Digits past the guard are still consumed but no longer counted, so the value cannot overflow
    // and rest begins behind the whole number. Twenty nines give seventeen nines, because that
    // value is already above INT64_MAX / 100. Text without digits gives 0.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value < INT64_MAX / 100) value = value * 10 + (text[i] - '0');
    rest = text.substr(i);
    return negative ? -value : value;
}

// The absolute, normalised form of a target file, when it lies inside the logs folder.
bool resolveInside(const std::string& file, const std::string& folder, std::string& resolved) {
    if (file.empty()) return false;
    fs::path path(file);
    if (path.is_relative()) path = fs::path(folder) / path;
    path = path.lexically_normal();
    std::error_code ec;
    // Symbolic links are followed in the part of the path that exists, so a link inside the logs
    // folder that leads elsewhere is judged by where it ends.
    const fs::path realFile = fs::weakly_canonical(path, ec);
    if (ec) return false;
    const fs::path realFolder = fs::weakly_canonical(fs::path(folder).lexically_normal(), ec);
    if (ec) return false;
    // A folder path ending in a separator has an empty last element, which parent_path drops
    // before the comparison. For a folder /a/logs/, the file "sub/x.log" gives sub/x.log and
    // passes, while "../x.log" gives ../x.log and is refused below.
    const fs::path relative = realFile.lexically_relative(realFolder.has_filename() ? realFolder
                                                                                     : realFolder.parent_path());
    if (relative.empty() || *relative.begin() == ".." || relative == "." || !path.has_filename()) return false;
    resolved = path.string();
    return true;
}

bool copyFile(const std::string& source, const std::string& destination) {
    std::ifstream in(source, std::ios::binary);
    // Leaving here, before the destination is opened, keeps an existing destination from being
    // truncated when there is no source.
    if (!in) return false;
    std::ofstream out(destination, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << in.rdbuf();
    out.flush();
    return static_cast<bool>(out);
}

}  // namespace

std::string dtpLog::getOptionsFilePath() {
    return dtpVORNStringUtils::toUTF8(dtpVORNUtils::getVORNAppDataHolder().getWorkingFile(
        dtpVORNAppDataHolder::kDataFolder, dtpVORNStringUtils::fromUTF8(std::string(kOptionsName) + ".xml")));
}

std::string dtpLog::getRoamingOptionsFilePath() {
    std::string folder;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
        folder = config;
    } else {
        const std::u16string home = dtpVORNAppDataHolder::getUserProfileFolder();
        // An empty path is a valid answer, since fileExists reports false for it and loadOptions
        // then goes on to the defaults.
        if (home.empty()) return {};
        folder = dtpVORNStringUtils::toUTF8(home) + "/.config";
    }
    std::string path = folder + "/" + kOptionsName;
    const int32_t instance = dtpVORNUtils::getInstanceNumber();
    // Instance 2 gives inVORNLogOptions.2.xml, while -1 leaves the name without a number.
    if (instance != -1) path += "." + std::to_string(instance);
    return path + ".xml";
}

std::string dtpLog::logsFolder() {
    return dtpVORNStringUtils::toUTF8(
        dtpVORNUtils::getVORNAppDataHolder().getWorkingFolder(dtpVORNAppDataHolder::kLogsFolder));
}

void dtpLog::rulesChanged() {
    cache.clear();
    dtpLogSite::generation.fetch_add(1, std::memory_order_release);
}

// Named dynamic values stay in memory. The zero time makes the next loadOptions that gets past its
// interval read the file again.
void dtpLog::clearOptions() {
    rulesChanged();
    rules.clear();
    targets.clear();
    optionsTime = 0;
}

// Works in two stages: an empty optionsPath is first settled from the data folder, then the
// roaming folder, then the defaults; after that the file is re-read if it has changed. With force
// the interval and the comparison of times are skipped, but a shutdown or a missing file still
// prevents reading.
void dtpLog::loadOptions(bool force) {
    if (optionsPath.empty()) {
        const std::string dataForm = getOptionsFilePath();
        const std::string roamingForm = getRoamingOptionsFilePath();
        if (fileExists(dataForm)) {
            optionsPath = dataForm;
        } else if (fileExists(roamingForm)) {
            // An options file of an earlier installation: take it over with its current log.
            copyFile(roamingForm, dataForm);
            // The separator stays at the end of the folder, because the log's name is appended to
            // it directly.
            const std::string oldFolder = roamingForm.substr(0, roamingForm.find_last_of("/\\") + 1);
            copyFile(oldFolder + kDefaultLogName, logsFolder() + kDefaultLogName);
            adoptOptionsFile(dataForm);
        } else {
            optionsPath = dataForm;
            writeDefaultOptions();
        }
        const dtpVORNAppDataHolder app = dtpVORNUtils::getVORNAppDataHolder();
        app.getWorkingFolder(dtpVORNAppDataHolder::kCommsFolder);
        if (dtpVORNUtils::hasSessionService()) app.getWorkingFolder(dtpVORNAppDataHolder::kPackageFolder);
    }
    const int64_t now = dtpProcessClock::nowMillis();
    if (!force && now < nextCheck) return;
    // Set before the file is read, because a message logged during the reading comes back here for
    // its own rule and has to find the interval already running.
    nextCheck = now + kOptionsCheckMillis;
    if (shuttingDown) return;
    const int64_t time = modificationTime(optionsPath);
    if (time != 0 && (force || time != optionsTime)) {
        // The time was taken before the reading, so a change made meanwhile differs from
        // optionsTime and is picked up at a later check. It is stored even when the reading fails,
        // which keeps an unreadable file from being reported again at each check.
        readOptionsFile(false);
        optionsTime = time;
    }
}

// Reading with adopt set points the default log at the present logs folder; writing straight
// afterwards puts that path into the file, so later ordinary reads need no such change.
void dtpLog::adoptOptionsFile(const std::string& path) {
    optionsPath = path;
    readOptionsFile(true);
    writeOptions();
}

void dtpLog::readOptionsFile(bool adopt) {
    std::string bytes, error;
    if (!dtpBoundedRead::readFile(optionsPath, dtpLimits::kLogOptionsFile, bytes, error)) {
        // A missing file is passed over silently; a file that exists but cannot be read is
        // reported. Either way the rules and targets in memory stay in force.
        if (fileExists(optionsPath)) DTP_LOG(kError, "the log options are kept: %s\n", error.c_str());
        return;
    }
    std::string text;
    for (char c : bytes)
        if (c != '\n' && c != '\r') text += c;
    dtpXMLElement root;
    root.fromString(dtpVORNStringUtils::fromUTF8(text));
    rulesChanged();
    std::vector<std::string> refused;
    parseOptions(root, adopt, refused, 0);
    // Reported once the options are whole again, since the report itself looks up a rule.
    for (const std::string& message : refused) DTP_LOG(kError, "%s", message.c_str());
}

// Handles an element before its children, so dtpLogOptions empties the lists before the entries
// below it fill them again. The root has depth 0; elements deeper than kMaxOptionsDepth are
// skipped together with their children.
void dtpLog::parseOptions(const dtpXMLElement& element, bool adopt, std::vector<std::string>& refused, int depth) {
    if (depth > kMaxOptionsDepth) return;
    if (element.name == u"dtpLogOptions") {
        rulesChanged();
        rules.clear();
        targets.clear();
    } else if (element.name == u"dtpLogFile") {
        dtpLogFileTarget target;
        target.name = attributeUTF8(element, u"targetName");
        if (target.name.empty()) target.name = attributeUTF8(element, u"name");
        std::string file = attributeUTF8(element, u"file");
        const int64_t size = parseSize(attributeUTF8(element, u"maxsize"));
        target.maxSize = size > 0 ? static_cast<uint64_t>(size) : 0;
        target.history = std::min(parseInt(attributeUTF8(element, u"history")), kMaxHistory);
        target.skipHeader = parseInt(attributeUTF8(element, u"skipHeader")) == 1;
        target.cycle = parseInt(attributeUTF8(element, u"cycle")) == 1;
        // A target writes only inside the logs folder; a relative file name lies in it.
        const std::string folder = logsFolder();
        // An adopted file may name the default log by an absolute path in its former folder, which
        // resolveInside would refuse. Any path containing the default name is therefore replaced
        // by the one in the present folder.
        if (adopt && file.find(kDefaultLogName) != std::string::npos) file = folder + kDefaultLogName;
        // The target is moved away only on success, so its name is still there for the refusal
        // message. That message is collected instead of logged, because the lists are only half
        // filled at this point.
        if (resolveInside(file, folder, target.file)) {
            targets.push_back(std::move(target));
        } else {
            refused.push_back("log target \"" + target.name + "\" refused: its file \"" + file +
                              "\" does not lie inside the logs folder " + folder + "\n");
        }
    } else if (element.name == u"dtpLogRule") {
        dtpLogRule rule;
        rule.category = attributeUTF8(element, u"category");
        rule.level = parseLevel(attributeUTF8(element, u"level"));
        rule.target = attributeUTF8(element, u"target");
        rules.push_back(std::move(rule));
    } else if (element.name == u"dtpDynamicConfig") {
        // A repeated name takes the last value. Values are merged into the map, which the clearing
        // under dtpLogOptions leaves alone.
        dynamicConfig[attributeUTF8(element, u"name")] = attributeUTF8(element, u"value");
    }
    for (const dtpXMLElement& child : element.children) parseOptions(child, adopt, refused, depth + 1);
}

void dtpLog::writeOptions() {
    if (optionsPath.empty()) return;
    std::string text = "<dtpLogOptions>\n";
    for (const dtpLogFileTarget& target : targets) text += "\t" + target.toXML() + "\n";
    for (const dtpLogRule& rule : rules) text += "\t" + rule.toXML() + "\n";
    for (const auto& [name, value] : dynamicConfig) {
        dtpXMLElement element;
        element.setName(u"dtpDynamicConfig", true);
        element.attributes[u"name"] = dtpVORNStringUtils::fromUTF8(name);  // both written even when empty
        element.attributes[u"value"] = dtpVORNStringUtils::fromUTF8(value);
        text += "\t" + dtpVORNStringUtils::toUTF8(element.toString(dtpXMLElement::kSingleTag)) + "\n";
    }
    text += "</dtpLogOptions>\n";
    // Written aside and renamed over, so that another process never reads half a file.
    const std::string temporary = optionsPath + "." + std::to_string(::getpid()) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return;
        out << text;
        // Flushing brings a write error, such as a full disk, into the stream's state before the
        // rename, so a failed write leaves the previous options file in place.
        out.flush();
        if (!out) {
            out.close();
            std::remove(temporary.c_str());
            return;
        }
    }
    if (std::rename(temporary.c_str(), optionsPath.c_str()) != 0) {
        std::remove(temporary.c_str());
        return;
    }
    // Our own rewrite needs no re-reading.
    optionsTime = modificationTime(optionsPath);
}

void dtpLog::writeDefaultOptions() {
    clearOptions();
    dtpLogFileTarget target;
    target.name = "dtpLog";
    target.file = logsFolder() + kDefaultLogName;
    target.maxSize = 10485760;
    target.history = 20;
    target.cycle = true;
    targets.push_back(std::move(target));
    writeOptions();
    // Undoes the time that writeOptions has just recorded, so the fresh file is read back through
    // the ordinary path like one written by hand.
    optionsTime = 0;
}

// The result points into targets and holds only until that list changes, so the caller has to keep
// the log lock while using it. A null result means the entry is not to be written.
const dtpLogFileTarget* dtpLog::findTarget(int32_t level, std::string_view category) {
    loadOptions(false);
    // The order matters: loadOptions may empty the cache, so it runs before this reference is
    // taken. addMetCategories leaves cache and targets alone, and must go on doing so, since the
    // reference is used after it.
    const CacheEntry& entry = lookUp(category);
    addMetCategories();
    return entry.target >= 0 && level <= entry.level ? &targets[static_cast<size_t>(entry.target)] : nullptr;
}

const dtpLog::CacheEntry& dtpLog::lookUp(std::string_view category) const {
    auto cached = cache.find(category);
    if (cached != cache.end()) return cached->second;
    CacheEntry entry;
    std::string_view targetName;
    auto rule = std::find_if(rules.begin(), rules.end(), [&](const dtpLogRule& r) { return r.matches(category); });
    // The first matching rule decides. A rule with an empty target counts as none while there are
    // targets: with a single target "dtpLog" and no rules, "soap:sent" gets kWarning and index 0.
    // Without targets a matching rule still supplies its level.
    if ((rule == rules.end() || rule->target.empty()) && !targets.empty()) {
        // A new category: it goes into the options file, so that it can be turned up by hand.
        metCategories.emplace_back(category);
        entry.level = kWarning;
        targetName = targets.front().name;
    } else if (rule != rules.end()) {
        entry.level = rule->level;
        targetName = rule->target;
    }
    for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].name == targetName) {
            entry.target = static_cast<int32_t>(i);
            break;
        }
    }
    // The outcome is cached even when no target was found, so the rules are searched once per
    // category until the next rulesChanged.
    return cache.emplace(std::string(category), entry).first->second;
}

void dtpLog::addMetCategories() {
    if (metCategories.empty()) return;
    bool added = false;
    for (std::string& category : metCategories) {
        if (targets.empty()) break;
        auto rule = std::find_if(rules.begin(), rules.end(), [&](const dtpLogRule& r) { return r.matches(category); });
        if (rule != rules.end() && !rule->target.empty()) continue;  // met twice, or in a file read since
        // Level and target are the ones lookUp has already cached for this category, so the cache
        // stays valid without a call to rulesChanged.
        rules.push_back({std::move(category), kWarning, targets.front().name});
        added = true;
    }
    metCategories.clear();
    // One rewrite covers the whole batch.
    if (added) writeOptions();
}

void dtpLog::checkOptions() {
    std::lock_guard<std::recursive_mutex> lock(logLock());
    if (!configured) return;
    loadOptions(false);
    addMetCategories();
}

void dtpLog::startOptionsTimer() {
    // A second start while the thread exists does nothing. Past this point no timer thread is
    // running, so timerStop can be set without timerMutex.
    if (optionsTimer.joinable()) return;
    timerStop = false;
    optionsTimer = std::thread([this] {
        std::unique_lock<std::mutex> lock(timerMutex);
        // wait_for returns the predicate's value: false after a full period, which leads to a
        // check, and true once a stop is asked for, which ends the thread.
        while (!timerWake.wait_for(lock, timerPeriod, [this] { return timerStop; })) {
            // timerMutex is released during the check, so stopping or changing the period does not
            // wait for file work and the log lock is never taken inside it here.
            lock.unlock();
            checkOptions();
            lock.lock();
        }
    });
}

void dtpLog::setOptionsTimerPeriod(std::chrono::milliseconds period) {
    std::lock_guard<std::mutex> lock(timerMutex);
    // A wait already under way keeps its old length; the new period counts from the next one.
    timerPeriod = period;
}

void dtpLog::stopOptionsTimer() {
    {
        std::lock_guard<std::mutex> lock(timerMutex);
        // Set under the mutex so that the change cannot fall between the thread's test of the flag
        // and its going to sleep, where the notification would be lost.
        timerStop = true;
    }
    timerWake.notify_all();
    // The thread may be inside checkOptions waiting for the log lock; a caller holding that lock
    // would wait here forever.
    if (optionsTimer.joinable()) optionsTimer.join();
}

void dtpLog::rotateCycledTargets() {
    for (const dtpLogFileTarget& target : targets)
        if (target.cycle) target.rotate(true);
}

std::string dtpLog::getDynamicConfig(const std::string& name) const {
    std::lock_guard<std::recursive_mutex> lock(logLock());
    auto found = dynamicConfig.find(name);
    // An unknown name and an empty value look the same to the caller.
    return found == dynamicConfig.end() ? std::string() : found->second;
}

void dtpLog::removeDynamicConfig(const std::string& name) {
    std::lock_guard<std::recursive_mutex> lock(logLock());
    dynamicConfig.erase(name);
    writeOptions();
}

void dtpLog::applyDynamicConfig() {
    dtpVORNAppDataHolder app = dtpVORNUtils::getVORNAppDataHolder();
    const dtpVORNAppDataHolder before = app;
    // Any non-empty text counts, even "0", and the flag is only ever switched on here.
    if (!app.ARA && !getDynamicConfig("relinkAssetsWhenOpeningDocument").empty()) app.ARA = true;
    const std::string retries = getDynamicConfig("maxSOAPRetries");
    if (retries.empty()) {
        app.MSR = 5;
    } else {
        const int32_t value = parseInt(retries);
        // Zero becomes -1, and so does text without a leading number, since parseInt gives 0 for
        // it; "7" stays 7.
        app.MSR = value == 0 ? -1 : value;
    }
    if (app != before) dtpVORNUtils::setVORNAppDataHolder(app);
}

void dtpLog::update(Subject* subject) {
    if (subject != &dtpProcessFolderChange::instance()) return;
    std::lock_guard<std::recursive_mutex> lock(logLock());
    // An empty path makes the next loadOptions search again, now in the new folder. The lock is
    // held through configure, so other threads that take it do not meet the emptied lists.
    optionsPath.clear();
    clearOptions();
    // Before start-up has configured the log, start-up will find the new folder by itself.
    if (!configured) return;
    configured = false;
    configure();
}

// Only the first letter after the number sets the unit: "10 MB" is 10 * 1048576 = 10485760, and an
// unknown letter leaves plain bytes. A product too large for the type becomes INT64_MAX.
int64_t dtpLog::parseSize(std::string_view text) {
    std::string_view rest;
    int64_t value = leadingNumber(text, rest);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    int64_t factor = 1;
    if (!rest.empty()) {
        switch (rest.front()) {
            case 'K': case 'k': factor = 1024; break;
            case 'M': case 'm': factor = 1048576; break;
            case 'G': case 'g': factor = 1073741824; break;
            default: break;
        }
    }
    if (value > INT64_MAX / factor) return INT64_MAX;
    return value * factor;
}

int32_t dtpLog::parseInt(std::string_view text) {
    std::string_view rest;
    const int64_t value = leadingNumber(text, rest);
    // Clamped before narrowing, so 3000000000 becomes INT32_MAX instead of wrapping to a negative
    // number.
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Names must match exactly, including case; "warn" is accepted besides the listed names. Unknown
// or empty text falls back to kError, so a misspelt level still lets errors through.
int32_t dtpLog::parseLevel(std::string_view text) {
    for (int32_t level = kError; level <= kMsgPlayback; ++level) {
        const char* name = optionsLevelName(level);
        if (name && text == name) return level;
    }
    return text == "warn" ? kWarning : kError;
}
