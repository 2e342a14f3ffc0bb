// Host-bound utilities of the logic plug-in: settings, working folders and file helpers.
#include "inVORNUtils.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "dtpLog.h"
#include "dtpVORNAssetUtils.h"
#include "inVORNCompatUtils.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Folder and file names reach these helpers as UTF-16 text and are worked on as fs::path built
// from UTF-8; textOf is the way back, used for logging and for comparing names.
fs::path pathOf(const std::u16string& text) { return fs::path(dtpVORNStringUtils::toUTF8(text)); }

std::u16string textOf(const fs::path& path) { return dtpVORNStringUtils::fromUTF8(path.string()); }

// Whether the folder (links resolved) lies inside the data folder (links resolved).
bool insideDataFolder(const fs::path& folder) {
    std::error_code ec;
    auto normal = [&ec](const fs::path& path) {
        std::string text = fs::weakly_canonical(path, ec).lexically_normal().string();
        // The closing slash makes the prefix test stop at a folder boundary: with the data folder
        // "/a/data/", the folder "/a/data/tmp/" matches and "/a/data2/" does not. The data folder
        // itself matches too.
        if (text.empty() || text.back() != '/') text += '/';
        return text;
    };
    std::string data = normal(pathOf(inVORNUtils::getVORNAppDataHolder().getDataFolder()));
    std::string real = normal(folder);
    return !ec && real.compare(0, data.size(), data) == 0;
}

// The entries are gathered first and removed after the walk has ended, because the standard leaves
// open whether a directory iterator notices changes made meanwhile. Subfolders follow by
// recursion. Nothing here checks where the folder lies, so deleteFilesInDirectory must do that
// before the first call.
void deleteFiles(const fs::path& folder) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "indtpVORNUtils", "deleteFilesInDirectory %ls", textOf(folder).c_str());
    std::vector<fs::path> files, folders;
    std::error_code ec;
    // With the error code passed in, a folder that is missing or cannot be opened gives an empty
    // walk instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        std::error_code statusError;
        fs::file_status status = entry.symlink_status(statusError);
        const std::u16string name = textOf(entry.path().filename());
        // A link is removed as it is, never followed: what it points to may lie anywhere.
        if (fs::is_directory(status)) {
            // The name is tested at each level of the recursion, so a "rendererTmp" deeper down is
            // kept as well.
            if (name != u"rendererTmp") folders.push_back(entry.path());
            continue;
        }
        // The marker has to outlive the clean-up, since deleteFilesInDirectory works only on
        // folders that isMadeFolder accepts.
        if (name == dtpVORNAppDataHolder::kMadeFolderMarker) continue;
        // Links stay out of this branch because fs::permissions follows them: the file a link
        // points to would be made writable.
        if (!fs::is_symlink(status) && (status.permissions() & fs::perms::owner_write) == fs::perms::none) {
            DTP_LOG_CATEGORY(dtpLog::kInfo, "indtpVORNUtils", "File lock removed %ls\n", name.c_str());
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, statusError);
        } else if (::access(folder.c_str(), W_OK) != 0) {
            // Removing a name needs write permission on the folder, not on the file, so the folder
            // is what is tested.
            DTP_LOG_CATEGORY(dtpLog::kWarning, "indtpVORNUtils", "File cannot be deleted %ls\n", name.c_str());
            continue;
        }
        files.push_back(entry.path());
    }
    // A failed removal ends up in ec and is passed over; the remaining files are still tried.
    for (const fs::path& file : files) fs::remove(file, ec);
    for (const fs::path& sub : folders) deleteFiles(sub);
}

}  // namespace

void inVORNUtils::cleanPluginFolders() {
    const dtpVORNAppDataHolder& settings = getVORNAppDataHolder();
    deleteFilesInDirectory(settings.getWorkingFolder(dtpVORNAppDataHolder::kTmpFolder));
    deleteFilesInDirectory(settings.getWorkingFolder(dtpVORNAppDataHolder::kPackageFolder));
}

void inVORNUtils::deleteFilesInDirectory(const std::u16string& folder) {
    fs::path path = pathOf(folder);
    if (!insideDataFolder(path)) {
        DTP_LOG_CATEGORY(dtpLog::kError, "indtpVORNUtils", "%ls is not inside the data folder; its files are kept\n",
                         folder.c_str());
        return;
    }
    // A folder the plug-ins did not make holds somebody's files: a data folder chosen where a
    // "tmp" folder already was must not lose them.
    if (!dtpVORNAppDataHolder::isMadeFolder(folder)) {
        DTP_LOG_CATEGORY(dtpLog::kWarning, "indtpVORNUtils", "%ls was not made by the plug-ins; its files are kept\n",
                         folder.c_str());
        return;
    }
    deleteFiles(path);
}

bool inVORNUtils::directoryExists(const std::u16string& path) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "indtpVORNUtils", "directoryExists %ls", path.c_str());
    return dtpVORNUtils::directoryExists(path);
}

void inVORNUtils::getLogFilesInDirectory(const std::u16string& folder, std::vector<std::u16string>& names) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "indtpVORNUtils", "getLogFilesInDirectory %ls", folder.c_str());
    dtpVORNUtils::getLogFilesInDirectory(folder, names);
}

void inVORNUtils::flushScheduledCommands() {
    CmdUtils::ProcessScheduledCmds();
    ErrorCode code = ErrorUtils::PMGetGlobalErrorCode();
    // A cancel stays in the global error state, so the caller can still see it.
    if (code == kSuccess || code == kCancel) return;
    // The text is read while the error still stands; the next line clears it so that following
    // commands do not start under an old error.
    std::string text = ErrorUtils::PMGetGlobalErrorString().GetPlatformString();
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    DTP_ERROR_MESSAGE("Process Scheduled Commands failed (%d : %s)\n", code, text.c_str());
}

std::u16string inVORNUtils::getDefaultDocumentFolder() { return dtpVORNAssetUtils::getDefaultDocumentFolder(); }

bool inVORNUtils::hasSessionService() { return inVORNCompatUtils::isServerEdition(); }

int32_t inVORNUtils::asInt32(uint64_t value) {
    // 2147483647 is the largest value that passes; 2147483648 is logged and gives 0, which a
    // caller cannot tell from a real 0.
    if (value < (uint64_t{1} << 31)) return static_cast<int32_t>(value);
    DTP_LOG(dtpLog::kError, "size_t too large for int32 %lu\n", static_cast<unsigned long>(value));
    return 0;
}

int32_t inVORNUtils::asInt(uint64_t value) {
    if (value < (uint64_t{1} << 31)) return static_cast<int32_t>(value);
    DTP_LOG(dtpLog::kError, "size_t too large for int %u\n", static_cast<unsigned>(value));
    return 0;
}

int64_t inVORNUtils::asInt64(uint64_t value) {
    // Same rule as asInt32 with the limit at 2^63: larger values give 0.
    if (value < (uint64_t{1} << 63)) return static_cast<int64_t>(value);
    DTP_LOG(dtpLog::kError, "size_t too large for int64 %llu\n", static_cast<unsigned long long>(value));
    return 0;
}
