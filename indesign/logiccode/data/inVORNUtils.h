#pragma once
// Host-bound utilities of the logic plug-in: the shared records (inVORNRecordAccess, which both
// plug-ins compile), the start-up clean-up of the working folders, file and folder helpers,
// scheduled commands, the default document folder, the server-edition test and narrowing of sizes.
// (The process-wide seams of the generic code are dtpVORNUtils.)

#include "UIDRef.h"
#include "inVORNRecordAccess.h"

#include <cstdint>
#include <string>
#include <vector>

class inVORNUtils : public inVORNRecordAccess {
public:
    // Empties the working folders "tmp" and "tmp/package" of their files.
    static void cleanPluginFolders();
    // Deletes the files of the folder and of its folders ("rendererTmp" is kept whole). Folders stay;
    // links are removed, never followed; a folder that is not inside the data folder is refused.
    static void deleteFilesInDirectory(const std::u16string& folder);
    static bool directoryExists(const std::u16string& path);
    // Appends the names of the folder's files whose extension is "txt" or "log".
    static void getLogFilesInDirectory(const std::u16string& folder, std::vector<std::u16string>& names);
    static void flushScheduledCommands();
    // The folder new documents are saved to, ending with "/".
    static std::u16string getDefaultDocumentFolder();
    // True under the server edition of the host (the session answers its session service).
    static bool hasSessionService();

    static int32_t asInt32(uint64_t value);
    static int32_t asInt(uint64_t value);
    static int64_t asInt64(uint64_t value);
};
