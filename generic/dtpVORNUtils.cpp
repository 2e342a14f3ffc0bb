// Small process-wide utilities of the logic plug-in.
#include "dtpVORNUtils.h"

#include "dtpLog.h"
#include "dtpProcessFolderChange.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>

// Keeps the plug-in's shared state in file-local variables: a settings record behind a mutex, and
// atomics for the start-up values and clean-up hooks. Setters and getters may therefore run on
// different threads, each value being read or replaced whole. Storing settings that move the data
// folder notifies the observers, but only once the mutex is free. The directory queries keep no
// state and work on UTF-8 paths.
int32_t dtpVORNUtils::asLong(uint64_t value) {
    if (value < (uint64_t{1} << 31)) return static_cast<int32_t>(value);
    DTP_LOG(dtpLog::kError, "size_t too large for long %lu\n", static_cast<unsigned long>(value));
    return 0;
}

namespace {

struct AppSettings {
    std::mutex mutex;
    dtpVORNAppDataHolder record;
};

// Built on the first call, which the language makes thread-safe, so use during another file's
// static initialisation also works.
AppSettings& appSettings() {
    static AppSettings settings;
    return settings;
}

// Data folders compare as locations: "/a/b" and "/a/./b/" are one folder.
std::filesystem::path folderLocation(const dtpVORNAppDataHolder& settings) {
    std::filesystem::path folder(dtpVORNStringUtils::toUTF8(settings.getDataFolder()));
    // Works on the text alone, without disk access: "/a/./b/" becomes "/a/b/", whose empty file
    // name makes the next line take the parent, "/a/b". Symbolic links are not resolved.
    folder = folder.lexically_normal();
    return folder.has_filename() ? folder : folder.parent_path();
}

std::atomic<bool> serverEdition{false};
std::atomic<int32_t> instanceNumber{-1};
std::atomic<dtpVORNUtils::FolderCleaner> folderCleaner{nullptr};
std::atomic<dtpVORNUtils::FileDeleter> fileDeleter{nullptr};

}  // namespace

dtpVORNAppDataHolder dtpVORNUtils::getVORNAppDataHolder() {
    AppSettings& settings = appSettings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    // The copy is made before the lock is released, so callers hold a consistent snapshot.
    return settings.record;
}

void dtpVORNUtils::setVORNAppDataHolder(const dtpVORNAppDataHolder& newSettings) {
    bool folderChanged = false;
    {
        AppSettings& settings = appSettings();
        std::lock_guard<std::mutex> lock(settings.mutex);
        if (settings.record == newSettings) return;
        // Must come before the assignment, which overwrites the old folder.
        folderChanged = folderLocation(settings.record) != folderLocation(newSettings);
        settings.record = newSettings;
    }
    // Outside the lock: the observers read the settings again.
    if (folderChanged) dtpProcessFolderChange::instance().notify();
}

bool dtpVORNUtils::hasSessionService() { return serverEdition.load(); }

void dtpVORNUtils::setSessionService(bool isServerEdition) { serverEdition.store(isServerEdition); }

int32_t dtpVORNUtils::getInstanceNumber() { return instanceNumber.load(); }

void dtpVORNUtils::setInstanceNumber(int32_t instance) { instanceNumber.store(instance); }

void dtpVORNUtils::cleanPluginFolders() {
    // Loaded once into a local: an uninstall between the test and the call cannot turn it null.
    if (FolderCleaner cleaner = folderCleaner.load())
        cleaner();
    else
        DTP_LOG(dtpLog::kWarning, "No host clean-up of the working folders: their files are kept\n");
}

void dtpVORNUtils::setFolderCleaner(FolderCleaner cleaner) { folderCleaner.store(cleaner); }

void dtpVORNUtils::deleteFilesInDirectory(const std::u16string& folder) {
    if (FileDeleter deleter = fileDeleter.load())
        deleter(folder);
    else
        DTP_LOG(dtpLog::kWarning, "No host deleter of working files: the files of %ls are kept\n", folder.c_str());
}

void dtpVORNUtils::setFileDeleter(FileDeleter deleter) { fileDeleter.store(deleter); }

bool dtpVORNUtils::directoryExists(const std::u16string& path) {
    std::error_code ec;
    // With an error code, a missing or unreadable path gives false instead of throwing.
    return std::filesystem::is_directory(std::filesystem::path(dtpVORNStringUtils::toUTF8(path)), ec);
}

void dtpVORNUtils::getLogFilesInDirectory(const std::u16string& folder, std::vector<std::u16string>& names) {
    std::vector<std::u16string> found;
    std::error_code ec;
    // A folder that cannot be opened gives the end iterator, so nothing is appended.
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(std::filesystem::path(dtpVORNStringUtils::toUTF8(folder)), ec)) {
        const std::filesystem::path extension = entry.path().extension();
        // Case matters: "a.log" is taken, "a.LOG" is not.
        if (extension == ".txt" || extension == ".log")
            found.push_back(dtpVORNStringUtils::fromUTF8(entry.path().filename().string()));
    }
    // Sorted apart, so names the caller already had keep their places in front.
    std::sort(found.begin(), found.end());
    names.insert(names.end(), found.begin(), found.end());
}
