#pragma once
// Small process-wide utilities of the logic plug-in, as static members.

#include <cstdint>
#include <string>
#include <vector>

class dtpVORNAppDataHolder;

class dtpVORNUtils {
public:
    // A size or text position as a signed 32-bit value; values from 2^31 on are logged as an
    // error and give 0.
    static int32_t asLong(uint64_t value);

    // The application settings. Until the host stores them on its workspace they live in one
    // process-wide record, the defaults at first. Storing settings with another data folder
    // tells the dtpProcessFolderChange observers (the log then reconfigures itself there).
    static dtpVORNAppDataHolder getVORNAppDataHolder();
    static void setVORNAppDataHolder(const dtpVORNAppDataHolder& settings);

    // True when running as the server edition of the host (set by the host at start-up).
    static bool hasSessionService();
    static void setSessionService(bool serverEdition);

    // The host's instance number from its command line; -1 when it gives none.
    static int32_t getInstanceNumber();
    static void setInstanceNumber(int32_t instance);

    // Empties the working folders "tmp" and "tmp/package" with the clean-up that the host installs
    // at start-up (it knows where its folders are and which it may touch); without one nothing is
    // deleted and the call is logged.
    using FolderCleaner = void (*)();
    static void cleanPluginFolders();
    // Null uninstalls.
    static void setFolderCleaner(FolderCleaner cleaner);
    // Deletes the files of one working folder and of its folders with the deleter that the host
    // installs at start-up; without one nothing is deleted and the call is logged.
    using FileDeleter = void (*)(const std::u16string& folder);
    static void deleteFilesInDirectory(const std::u16string& folder);
    // Null uninstalls.
    static void setFileDeleter(FileDeleter deleter);

    static bool directoryExists(const std::u16string& path);
    // Appends the names of the folder's files whose extension is "txt" or "log", in code-unit order.
    static void getLogFilesInDirectory(const std::u16string& folder, std::vector<std::u16string>& names);
};
