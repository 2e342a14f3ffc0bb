#pragma once
// Packs the package folder into one zip archive for upload: the first document (".indd") at the
// top of the folder, every further top-level document and every file lying directly in a
// top-level subfolder. The archive is named after the first document and written beside it.
//
// @code
//   std::string archive;                  // stays empty when the folder holds no document
//   if (!zipUtils::zipPackage(archive)) ...  // reported; nothing in the folder was deleted
// @endcode
//
// Entry names use "/" and never start with one ("A.indd", "B.indd", "Links/pic.png"); every
// entry carries the same fixed DOS stamp whatever the time zone. Any open, read or write error
// fails the packing; the first document is deleted only once the archive is complete.

#include <cstdint>
#include <filesystem>
#include <string>

class zipUtils {
public:
    // 2050-01-01 00:00:00 as the DOS date (high word) and time (low word) of every entry.
    static constexpr uint32_t kEntryDosDateTime = ((2050u - 1980u) << 9 | 1u << 5 | 1u) << 16;
    static constexpr const char* kGlobalComment = "THIS IS A GLOBAL COMMENT";
    static constexpr size_t kCopyBufferSize = 16384;

    // The package folder of the current settings. archivePath receives the archive's path, or is
    // left as passed when the folder holds no document.
    static bool zipPackage(std::string& archivePath);
    // The same for the given folder.
    static bool zipFolder(const std::filesystem::path& folder, std::string& archivePath);

    // Whether a folder entry's name counts as a document: its extension is exactly "indd".
    static bool isDocumentName(const std::u16string& name);

private:
    class Archive;
    static bool createZipArchive(const std::filesystem::path& document, Archive& archive, std::string& archivePath);
    static bool scanForFilesToAddToArchive(const std::filesystem::path& folder,
                                           const std::filesystem::path& firstDocument, Archive& archive);
    static bool addFileToZipArchive(Archive& archive, const std::u16string& folderName,
                                    const std::filesystem::path& file);
};
