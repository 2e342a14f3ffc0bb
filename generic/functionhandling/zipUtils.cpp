// The package folder's zip archive, written with minizip through one handle per package.
#include "zipUtils.h"

#include "dtpLog.h"
#include "dtpOwners.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"

#include <minizip/zip.h>
#include <zlib.h>

#include <algorithm>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kZipCategory = "zipPackage";

std::u16string nameOf(const fs::path& path) { return dtpVORNStringUtils::fromUTF8(path.filename().string()); }
std::u16string textOf(const fs::path& path) { return dtpVORNStringUtils::fromUTF8(path.string()); }

struct FolderEntry {
    fs::path path;
    std::u16string name;
    bool isFolder = false;
    bool isFile = false;
};

// The folder's own entries in code-unit name order. Links are neither folders nor files here:
// the package holds what was put into it, never what a link points to.
std::vector<FolderEntry> listFolder(const fs::path& folder) {
    std::vector<FolderEntry> entries;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const fs::file_status status = entry.symlink_status(ec);
        entries.push_back({entry.path(), nameOf(entry.path()), fs::is_directory(status), fs::is_regular_file(status)});
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace

// The open archive; closed with the global comment when its owner goes.
class zipUtils::Archive {
public:
    Archive() = default;
    ~Archive() { close(); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool open(const std::string& path) {
        handle = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        return handle != nullptr;
    }
    bool isOpen() const { return handle != nullptr; }
    zipFile get() const { return handle; }
    bool close() {
        if (!handle) return true;
        const bool closed = zipClose(handle, kGlobalComment) == ZIP_OK;
        handle = nullptr;
        return closed;
    }

private:
    zipFile handle = nullptr;
};

bool zipUtils::isDocumentName(const std::u16string& name) {
    const size_t dot = name.rfind(u'.');
    return dot != std::u16string::npos && name.compare(dot + 1, std::u16string::npos, u"indd") == 0;
}

bool zipUtils::zipPackage(std::string& archivePath) {
    const std::u16string folder =
        dtpVORNUtils::getVORNAppDataHolder().getWorkingFolder(dtpVORNAppDataHolder::kPackageFolder);
    return zipFolder(fs::path(dtpVORNStringUtils::toUTF8(folder)), archivePath);
}

bool zipUtils::zipFolder(const fs::path& folder, std::string& archivePath) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, kZipCategory, "enter zipPackage\n");
    const std::vector<FolderEntry> entries = listFolder(folder);
    const auto first = std::find_if(entries.begin(), entries.end(),
                                    [](const FolderEntry& entry) { return entry.isFile && isDocumentName(entry.name); });
    const fs::path firstDocument = first == entries.end() ? fs::path() : first->path;
    Archive archive;
    if (!firstDocument.empty() && !createZipArchive(firstDocument, archive, archivePath)) {
        DTP_ERROR_MESSAGE("createZipArchive() failed\n");
        return false;
    }
    if (!scanForFilesToAddToArchive(folder, firstDocument, archive)) {
        DTP_ERROR_MESSAGE("scanForFilesToAddToArchive() failed\n");
        return false;
    }
    if (!archive.close()) {
        DTP_ERROR_MESSAGE("createZipArchive() can't create file(%s) Permissions?", archivePath.c_str());
        return false;
    }
    // Only a complete archive replaces the first document.
    std::error_code ec;
    if (!firstDocument.empty() && !fs::remove(firstDocument, ec))
        DTP_LOG_CATEGORY(dtpLog::kError, kZipCategory, "could not delete %ls: %s\n", textOf(firstDocument).c_str(),
                         ec.message().c_str());
    DTP_LOG_CATEGORY(dtpLog::kDebug, kZipCategory, "zipPackage finished sucessfully\n");
    return true;
}

bool zipUtils::createZipArchive(const fs::path& document, Archive& archive, std::string& archivePath) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, kZipCategory, "Found file %ls\n", textOf(document).c_str());
    archivePath = document.string() + ".zip";
    if (!archive.open(archivePath)) {
        DTP_ERROR_MESSAGE("createZipArchive() can't create file(%s) Permissions?", archivePath.c_str());
        return false;
    }
    return addFileToZipArchive(archive, std::u16string(), document);
}

bool zipUtils::scanForFilesToAddToArchive(const fs::path& folder, const fs::path& firstDocument, Archive& archive) {
    for (const FolderEntry& entry : listFolder(folder)) {
        if (entry.isFolder) {
            DTP_LOG_CATEGORY(dtpLog::kDebug, kZipCategory, "Found directory %ls\n", textOf(entry.path).c_str());
            for (const FolderEntry& file : listFolder(entry.path)) {
                if (!file.isFile) continue;  // no deeper level
                if (!addFileToZipArchive(archive, entry.name, file.path)) {
                    DTP_ERROR_MESSAGE("scanForFilesToAddToArchive() failed to add file(%ls) to archive",
                                      textOf(file.path).c_str());
                    return false;
                }
            }
        } else if (entry.isFile && isDocumentName(entry.name) && entry.path != firstDocument) {
            if (!addFileToZipArchive(archive, std::u16string(), entry.path)) {
                DTP_ERROR_MESSAGE("scanForFilesToAddToArchive() failed to add indd file(%ls) to archive",
                                  textOf(entry.path).c_str());
                return false;
            }
        }
    }
    return true;
}

bool zipUtils::addFileToZipArchive(Archive& archive, const std::u16string& folderName, const fs::path& file) {
    const std::u16string path = textOf(file);
    if (!archive.isOpen()) {
        // Only a document starts an archive: a subfolder file without one has nowhere to go.
        DTP_ERROR_MESSAGE("addFileToZipArchive() failed to open archive(%s)", "");
        return false;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, kZipCategory, "Add file to zip (%ls)\n", path.c_str());
    dtpFile source(std::fopen(file.c_str(), "rb"));
    if (!source) {
        DTP_ERROR_MESSAGE("addFileToZipArchive() couldn't open file(%ls)\n", path.c_str());
        return false;
    }
    const std::u16string entryName = folderName.empty() ? nameOf(file) : folderName + u"/" + nameOf(file);
    zip_fileinfo info{};
    info.dosDate = kEntryDosDateTime;
    if (zipOpenNewFileInZip(archive.get(), dtpVORNStringUtils::toUTF8(entryName).c_str(), &info, nullptr, 0, nullptr,
                            0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION) != ZIP_OK) {
        DTP_ERROR_MESSAGE("addFileToZipArchive() problem writing file (%ls) into archive\n", path.c_str());
        return false;
    }
    std::vector<char> buffer(kCopyBufferSize);
    bool ok = true;
    for (;;) {
        const size_t count = std::fread(buffer.data(), 1, buffer.size(), source.get());
        if (count > 0 && zipWriteInFileInZip(archive.get(), buffer.data(), static_cast<unsigned>(count)) < 0) {
            DTP_ERROR_MESSAGE("addFileToZipArchive() problem writing file (%ls) into archive\n", path.c_str());
            ok = false;
            break;
        }
        if (count < buffer.size()) {
            if (std::ferror(source.get())) {
                DTP_ERROR_MESSAGE("addFileToZipArchive() couldn't read file(%ls)\n", path.c_str());
                ok = false;
            }
            break;
        }
    }
    const bool closed = zipCloseFileInZip(archive.get()) == ZIP_OK;
    if (ok && !closed) DTP_ERROR_MESSAGE("addFileToZipArchive() problem writing file (%ls) into archive\n", path.c_str());
    return ok && closed;
}
