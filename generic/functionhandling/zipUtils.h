#pragma once
// Packs the package folder into one zip archive for upload: the first document (".indd") at the
// top of the folder, every further top-level document and every file lying directly in a
// top-level subfolder. The archive is named after the first document and written beside it.
//
// @code
//   zipUtils::Packed packed;                 // stays empty when the folder holds no document
//   if (!zipUtils::zipPackage(packed)) ...   // reported; the folder is as it was
//   if (upload(packed.archive)) zipUtils::removePacked(packed);  // else zipUtils::discard(packed)
// @endcode
//
// Entry names use "/" and never start with one ("A.indd", "B.indd", "Links/pic.png"); each name
// is made safe one component at a time (safeEntryName), so that no entry extracts outside its
// folder on any platform. Every entry carries the same fixed DOS stamp whatever the time zone.
// Any open, read or write error fails the packing and removes its archive; packing itself never
// deletes a file of the folder: the first document goes only once the upload succeeded.

#include <cstdint>
#include <filesystem>
#include <string>

class zipUtils {
public:
    // 2050-01-01 00:00:00 as the DOS date (high word) and time (low word) of every entry.
    static constexpr uint32_t kEntryDosDateTime = ((2050u - 1980u) << 9 | 1u << 5 | 1u) << 16;
    static constexpr const char* kGlobalComment = "THIS IS A GLOBAL COMMENT";
    static constexpr size_t kCopyBufferSize = 16384;

    // What a packing made: the archive and the first document it replaces once uploaded.
    struct Packed {
        std::string archive;
        std::string firstDocument;
    };

    // The package folder of the current settings. packed receives the archive and first document,
    // or is left as passed when the folder holds no document.
    static bool zipPackage(Packed& packed);
    // The same for the given folder.
    static bool zipFolder(const std::filesystem::path& folder, Packed& packed);
    // After a successful upload: the archive and the first document are deleted. False, logged,
    // when one of them cannot be.
    static bool removePacked(const Packed& packed);
    // After a failed upload: the archive is deleted, the folder is as it was before packing.
    static void discard(const Packed& packed);

    // A folder's or file's name as the components of an entry name: "/" and "\" separate, empty,
    // "." and ".." components and a drive ("C:") are dropped, and any other ":" or control
    // character becomes "_". Empty when nothing is left.
    static std::u16string safeEntryName(const std::u16string& name);

    // Whether a folder entry's name counts as a document: its extension is exactly "indd".
    static bool isDocumentName(const std::u16string& name);

private:
    class Archive;
    static bool createZipArchive(const std::filesystem::path& document, Archive& archive, Packed& packed);
    static bool scanForFilesToAddToArchive(const std::filesystem::path& folder,
                                           const std::filesystem::path& firstDocument, Archive& archive);
    static bool addFileToZipArchive(Archive& archive, const std::u16string& folderName,
                                    const std::filesystem::path& file);
};
