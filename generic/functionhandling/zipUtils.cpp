// The package folder's zip archive, written with minizip through one handle per package.
#include "zipUtils.h"

#include "dtpBoundedRead.h"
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

bool zipUtils::zipPackage(Packed& packed) {
    const std::u16string folder =
        dtpVORNUtils::getVORNAppDataHolder().getWorkingFolder(dtpVORNAppDataHolder::kPackageFolder);
    return zipFolder(fs::path(dtpVORNStringUtils::toUTF8(folder)), packed);
}

std::u16string zipUtils::safeEntryName(const std::u16string& name) {
    std::u16string safe;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of(u"/\\", start);
        if (end == std::u16string::npos) end = name.size();
        std::u16string component = name.substr(start, end - start);
        start = end + 1;
        // A drive ("C:", "c:rest") is never part of a name inside the archive.
        if (component.size() >= 2 && component[1] == u':' &&
            ((component[0] >= u'A' && component[0] <= u'Z') || (component[0] >= u'a' && component[0] <= u'z')))
            component.erase(0, 2);
        if (component.empty() || component == u"." || component == u"..") continue;
        for (char16_t& c : component)
            if (c == u':' || c < 0x20) c = u'_';
        if (!safe.empty()) safe += u'/';
        safe += component;
    }
    return safe;
}

bool zipUtils::zipFolder(const fs::path& folder, Packed& packed) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, kZipCategory, "enter zipPackage\n");
    const std::vector<FolderEntry> entries = listFolder(folder);
    const auto first = std::find_if(entries.begin(), entries.end(),
                                    [](const FolderEntry& entry) { return entry.isFile && isDocumentName(entry.name); });
    const fs::path firstDocument = first == entries.end() ? fs::path() : first->path;
    Packed made;
    Archive archive;
    bool complete = firstDocument.empty() || createZipArchive(firstDocument, archive, made);
    if (!complete) DTP_ERROR_MESSAGE("createZipArchive() failed\n");
    if (complete && !(complete = scanForFilesToAddToArchive(folder, firstDocument, archive)))
        DTP_ERROR_MESSAGE("scanForFilesToAddToArchive() failed\n");
    if (!archive.close() && complete) {
        DTP_ERROR_MESSAGE("createZipArchive() can't create file(%s) Permissions?", made.archive.c_str());
        complete = false;
    }
    if (!complete) {
        discard(made);  // the folder stays as it was
        return false;
    }
    if (!made.archive.empty()) packed = made;
    DTP_LOG_CATEGORY(dtpLog::kDebug, kZipCategory, "zipPackage finished sucessfully\n");
    return true;
}

bool zipUtils::removePacked(const Packed& packed) {
    bool removed = true;
    for (const std::string& file : {packed.firstDocument, packed.archive}) {
        std::error_code ec;
        if (!file.empty() && !fs::remove(file, ec) && ec) {
            DTP_LOG_CATEGORY(dtpLog::kError, kZipCategory, "could not delete %s: %s\n", file.c_str(), ec.message().c_str());
            removed = false;
        }
    }
    return removed;
}

void zipUtils::discard(const Packed& packed) {
    std::error_code ec;
    if (!packed.archive.empty() && !fs::remove(packed.archive, ec) && ec)
        DTP_LOG_CATEGORY(dtpLog::kError, kZipCategory, "could not delete %s: %s\n", packed.archive.c_str(),
                         ec.message().c_str());
}

bool zipUtils::createZipArchive(const fs::path& document, Archive& archive, Packed& packed) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, kZipCategory, "Found file %ls\n", textOf(document).c_str());
    // Beside the document, under its name made safe and flat.
    std::u16string name = safeEntryName(nameOf(document));
    std::replace(name.begin(), name.end(), u'/', u'_');
    packed.firstDocument = document.string();
    packed.archive = (document.parent_path() / dtpVORNStringUtils::toUTF8(name + u".zip")).string();
    if (!archive.open(packed.archive)) {
        DTP_ERROR_MESSAGE("createZipArchive() can't create file(%s) Permissions?", packed.archive.c_str());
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
    std::string refused;
    dtpDescriptor opened = dtpBoundedRead::openRegular(file.string(), dtpLimits::kTransferFile, refused);
    dtpFile source(opened.valid() ? ::fdopen(opened.get(), "rb") : nullptr);
    if (!source) {
        DTP_ERROR_MESSAGE("addFileToZipArchive() couldn't open file(%ls): %s\n", path.c_str(), refused.c_str());
        return false;
    }
    opened.release();  // the stream owns it now
    const std::u16string entryName = safeEntryName(folderName.empty() ? nameOf(file) : folderName + u"/" + nameOf(file));
    if (entryName.empty()) {
        DTP_ERROR_MESSAGE("addFileToZipArchive() file(%ls) has no name to keep in an archive\n", path.c_str());
        return false;
    }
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
