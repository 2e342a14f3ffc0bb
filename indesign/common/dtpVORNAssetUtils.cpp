// Local files of assets and downloaded documents, confined to their folders.
#include "dtpVORNAssetUtils.h"

#include "HostSession.h"
#include "IApplication.h"
#include "IDataBase.h"
#include "IDocumentList.h"
#include "dtpBoundedRead.h"
#include "dtpLog.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"
#include "inVORNCompatUtils.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const kCategory = "inVORNAssetUtils";
const std::u16string kDocumentExtension = u".indd";
// One write call of at most this many bytes, as the host's streams take them.
constexpr size_t kMaxWritePiece = 2147483647;

// The path texts are UTF-16 while the file system calls take bytes, so each path is turned into
// UTF-8 before it reaches them.
fs::path pathOf(const std::u16string& text) { return fs::path(dtpVORNStringUtils::toUTF8(text)); }

// Callers join a name straight onto the result, so the trailing slash is a must here.
std::u16string withSlash(const std::u16string& folder) { return dtpVORNAppDataHolder::appendPathComponent(folder, u""); }

// The name with the insert before its last "."; without a "." the fallback.
std::u16string insertBeforeExtension(const std::u16string& name, const std::u16string& insert,
                                     const std::u16string& withoutDot) {
    // The last dot counts: "a.b.indd" with the insert "[7]" becomes "a.b[7].indd".
    const size_t dot = name.rfind(u'.');
    if (dot == std::u16string::npos) return withoutDot;
    return name.substr(0, dot) + insert + name.substr(dot);
}

// The file of the checked name in the folder; empty (logged) when refused.
std::u16string fileIn(const std::u16string& folder, const std::u16string& name) {
    // An empty folder means that an earlier step gave none. The emptiness is passed on without a
    // log entry, so the name is not joined to nothing.
    if (folder.empty()) return u"";
    if (!dtpVORNAssetUtils::isValidComponent(name)) {
        DTP_LOG_CATEGORY(dtpLog::kError, kCategory, "Refused file name (%ls) in %ls\n", name.c_str(), folder.c_str());
        return u"";
    }
    return withSlash(folder) + name;
}

// An empty answer covers both a refused name and a failed write; the log tells them apart.
std::u16string writeInto(const std::u16string& folder, const std::u16string& name, const dtpAssetDetail& asset) {
    const std::u16string file = fileIn(folder, name);
    return file.empty() ? u"" : dtpVORNAssetUtils::writeData(file, asset);
}

std::u16string tmpFolder() {
    return dtpVORNUtils::getVORNAppDataHolder().getWorkingFolder(dtpVORNAppDataHolder::kTmpFolder);
}

// The asset's edit time as local time; -1 when its date fields make no time.
time_t editTime(const dtpAssetDetail& asset) {
    // The fields run from seconds (0) to year (5), with the month counted from 1 and the year in
    // full. For example {30, 15, 9, 4, 3, 2021} gives tm_mon 2 and tm_year 121, which is 4 March
    // 2021, 09:15:30.
    const dtpAssetDetail::EditDate& date = asset.editDate;
    if (date[5] <= 0) return -1;
    std::tm parts{};
    parts.tm_sec = date[0];
    parts.tm_min = date[1];
    parts.tm_hour = date[2];
    parts.tm_mday = date[3];
    parts.tm_mon = date[4] - 1;
    parts.tm_year = date[5] - 1900;
    // A negative value lets mktime work out whether daylight saving applied on that date; 0 would
    // shift summer times in zones that use it.
    parts.tm_isdst = -1;
    return std::mktime(&parts);
}

// Compares only time and size, not the bytes. An asset without a usable edit time never matches,
// so its file is written again on each call.
bool upToDate(const std::string& file, const dtpAssetDetail& asset, time_t edited) {
    struct stat status {};
    return edited != -1 && ::stat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_mtime == edited && static_cast<uint64_t>(status.st_size) == asset.content.size();
}

// Atomic, so that concurrent calls draw different numbers.
std::atomic<uint64_t> gTagCounter{0};

}  // namespace

// Both separators are refused, since server paths may use either one. Dots within a longer name
// are allowed, so "a..b" passes while ".." does not.
bool dtpVORNAssetUtils::isValidComponent(const std::u16string& name) {
    if (name.empty() || name == u"." || name == u"..") return false;
    for (char16_t c : name)
        if (c == u'/' || c == u'\\' || c < 0x20 || c == 0x7f) return false;
    return true;
}

// weakly_canonical resolves the part of a path that exists and normalises the rest, so files and
// folders not yet created can be checked too. An error on either path counts as outside.
bool dtpVORNAssetUtils::isInside(const std::u16string& path, const std::u16string& root) {
    std::error_code ec;
    const fs::path realRoot = fs::weakly_canonical(pathOf(root), ec);
    if (ec || realRoot.empty()) return false;
    const fs::path real = fs::weakly_canonical(pathOf(path), ec);
    if (ec) return false;
    // Comparing by components tells neighbours apart that share a text prefix: against the root
    // /d/tmp, the path /d/tmp/x gives "x", but /d/tmp2 gives "../tmp2". The root itself gives "."
    // and counts as inside.
    const fs::path relative = real.lexically_relative(realRoot);
    return !relative.empty() && *relative.begin() != ".." && !relative.is_absolute();
}

// The path is both the parent to check against and the result. It changes only on success, so
// calls can be chained to go down one level at a time.
bool dtpVORNAssetUtils::appendFolder(const std::u16string& name, std::u16string& path) {
    if (!isValidComponent(name)) {
        DTP_LOG_CATEGORY(dtpLog::kError, kCategory, "Refused folder name (%ls) in %ls\n", name.c_str(), path.c_str());
        return false;
    }
    const std::u16string folder = withSlash(path) + name;
    // Checked before creating, so that a link in the way never makes a folder elsewhere.
    if (!isInside(folder, path)) {
        DTP_LOG_CATEGORY(dtpLog::kError, kCategory, "Folder %ls leaves %ls\n", folder.c_str(), path.c_str());
        return false;
    }
    std::error_code ec;
    // A folder that already exists is no error here, so repeated calls for the same asset folder
    // succeed.
    fs::create_directories(pathOf(folder), ec);
    if (ec || !fs::is_directory(pathOf(folder), ec)) {
        DTP_LOG_CATEGORY(dtpLog::kError, kCategory, "Cannot create folder %ls\n", folder.c_str());
        return false;
    }
    path = folder;
    return true;
}

// With low resolution, context "C1" and workspace "W2", the result is LowRes/C1/W2 below the
// temporary folder. A refusal at a deeper level leaves the folders made before it in place.
std::u16string dtpVORNAssetUtils::getAssetFolder(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                 bool lowResolution) {
    std::u16string folder = tmpFolder();
    const std::u16string root = folder;
    if (lowResolution && !appendFolder(u"LowRes", folder)) return u"";
    // An empty identifier adds no level; any other must be one plain component.
    for (const std::u16string* id : {&context.id, &workspace.id})
        if (!id->empty() && !appendFolder(*id, folder)) return u"";
    // appendFolder checked each level only against its parent; this compares the finished folder
    // with the temporary root as a whole.
    return isInside(folder, root) ? folder : u"";
}

// Creates the folder as a side effect but not the file. A refused folder arrives at fileIn as
// empty text and comes back as an empty answer.
std::u16string dtpVORNAssetUtils::getAssetFile(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                               const std::u16string& fileName, bool lowResolution) {
    return fileIn(getAssetFolder(context, workspace, lowResolution), fileName);
}

std::u16string dtpVORNAssetUtils::getAssetDetailIncID(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                      const dtpAssetDetail& asset, bool lowResolution,
                                                      const std::u16string& root) {
    // An asset with a relative path is expected in the asset folder already: only its path is
    // computed, and whether the file exists is not checked. An asset without one is written from
    // its content further down.
    if (!asset.relativePath.empty()) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "asset location (%ls)\n", root.c_str());
        DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "path 1 (%ls)\n", root.c_str());
        if (root.empty()) {
            DTP_LOG_CATEGORY(dtpLog::kError, kCategory, "No asset folder for %ls\n", asset.name.c_str());
            return u"";
        }
        // The server writes either separator; each part must be a plain component.
        std::u16string path = withSlash(root);
        size_t start = 0;
        // The text "A\B/C" gives the parts A, B and C. A leading, trailing or doubled separator
        // yields an empty part, which isValidComponent refuses, and so the whole path is refused.
        while (true) {
            const size_t end = asset.relativePath.find_first_of(u"\\/", start);
            // On the last part, end is npos; substr cuts the oversized length down to the rest of
            // the text.
            const std::u16string part = asset.relativePath.substr(start, end - start);
            if (!isValidComponent(part)) {
                DTP_LOG_CATEGORY(dtpLog::kError, kCategory, "Refused relative path (%ls)\n", asset.relativePath.c_str());
                return u"";
            }
            path += part + u"/";
            if (end == std::u16string::npos) break;
            start = end + 1;
        }
        DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "path 2 (%ls)\n", path.c_str());
        const std::u16string result = fileIn(path, asset.name);
        // The checks by component see only the text. This one resolves links, so a linked folder
        // on the way that points out of the root is caught.
        if (result.empty() || !isInside(result, root)) {
            DTP_LOG_CATEGORY(dtpLog::kError, kCategory, "Asset %ls leaves the asset folder\n", asset.name.c_str());
            return u"";
        }
        DTP_LOG_CATEGORY(dtpLog::kDebug, kCategory, "path 3 (%ls)\n", result.c_str());
        return result;
    }
    // Object identifier "42" turns "photo.jpg" into "photo[42].jpg", which keeps assets of the
    // same name apart. The identifier is inserted before writeInto checks the name, so a separator
    // inside it is refused as well.
    std::u16string name = asset.name;
    if (!asset.assetRef.objectID.empty())
        name = insertBeforeExtension(name, u"[" + asset.assetRef.objectID + u"]", name);
    const std::u16string folder = getAssetFolder(context, workspace, lowResolution);
    return folder.empty() ? u"" : writeInto(folder, name, asset);
}

namespace {
// The user's documents folder as the desktop names it: XDG_DOCUMENTS_DIR, from the environment or
// from user-dirs.dirs of the configuration folder ("$HOME/..." or an absolute path); empty when
// neither names one.
std::string xdgDocumentsFolder(const std::string& home) {
    // Only an absolute path counts in either variable. A relative one is ignored and the next
    // source is tried.
    if (const char* named = std::getenv("XDG_DOCUMENTS_DIR"); named && *named == '/') return named;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path dirs = (config && *config == '/' ? fs::path(config) : fs::path(home) / ".config") / "user-dirs.dirs";
    // If the file is missing, the stream fails at once, the loop does not run and the answer is
    // empty.
    std::ifstream in(dirs);
    for (std::string line; std::getline(in, line);) {
        const std::string prefix = "XDG_DOCUMENTS_DIR=\"";
        // The length test makes sure that the closing quote is not the opening one that ends the
        // prefix. Comment lines fail the prefix test.
        if (line.rfind(prefix, 0) != 0 || line.size() < prefix.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(prefix.size(), line.size() - prefix.size() - 1);
        // Only the five characters of "$HOME" are replaced: with the home /h, "$HOME/Docs" becomes
        // "/h/Docs".
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        // $HOME/ alone is the home itself: the desktop's way of saying "no documents folder".
        const auto trimmed = [](std::string path) {
            while (path.size() > 1 && path.back() == '/') path.pop_back();
            return path;
        };
        if (!value.empty() && value.front() == '/' && trimmed(value) != trimmed(home)) return value;
    }
    return {};
}
}  // namespace

// Tries the sources in order and creates the folder it settles on. A named folder that cannot be
// made is logged, and the search goes on with the next source.
std::u16string dtpVORNAssetUtils::getDefaultDocumentFolder() {
    std::error_code ec;
    // The folder the user named for this run or session comes first.
    if (const char* named = std::getenv(kDocumentsFolderVariable); named && *named) {
        fs::create_directories(named, ec);
        if (!ec && fs::is_directory(named, ec)) return withSlash(dtpVORNStringUtils::fromUTF8(named));
        DTP_LOG_CATEGORY(dtpLog::kError, kCategory, "The documents folder %s (%s) cannot be made: %s\n", named,
                         kDocumentsFolderVariable, ec.message().c_str());
    }
    if (inVORNCompatUtils::isServerEdition()) return tmpFolder();
    const std::u16string profile = dtpVORNAppDataHolder::getUserProfileFolder();
    if (profile.empty()) return u"/";
    const std::string xdg = xdgDocumentsFolder(dtpVORNStringUtils::toUTF8(profile));
    const std::u16string documents = xdg.empty() ? dtpVORNAppDataHolder::appendPathComponent(profile, u"Documents")
                                                 : dtpVORNStringUtils::fromUTF8(xdg);
    // On success this call clears ec, so an earlier failure with the named folder does not spoil
    // the result.
    fs::create_directories(pathOf(documents), ec);
    return ec ? u"/" : withSlash(documents);
}

// Asking for the path may already create the documents folder, because getDefaultDocumentFolder
// does so.
fs::path dtpVORNAssetUtils::getDocumentFile(const std::u16string& fileName) {
    return pathOf(fileIn(getDefaultDocumentFolder(), fileName));
}

std::u16string dtpVORNAssetUtils::getDocumentFilePath(const std::u16string& fileName) {
    return dtpVORNStringUtils::fromUTF8(getDocumentFile(fileName).string());
}

bool dtpVORNAssetUtils::documentFileExists(const std::u16string& fileName, bool* openInHost) {
    // Set before the first return, so the caller gets a defined value even when the file does not
    // exist.
    if (openInHost) *openInHost = false;
    const std::u16string path = getDocumentFilePath(fileName);
    std::error_code ec;
    if (path.empty() || !fs::exists(pathOf(path), ec)) return false;
    if (openInHost) {
        ISession* session = GetExecutionContextSession();
        InterfacePtr<IApplication> application(session ? session->QueryApplication() : nullptr);
        // Without a session, application or document list the pointers stay null and the loop is
        // skipped. The file still counts as existing, just not as open.
        InterfacePtr<IDocumentList> documents(application ? application->QueryDocumentList() : nullptr);
        // Links are resolved on both sides, so two spellings of the same file compare equal.
        const fs::path real = fs::weakly_canonical(pathOf(path), ec);
        for (int32_t i = 0; documents && i < documents->GetDocCount(); ++i) {
            const std::string& open = documents->GetNthDoc(i)->GetFilePath();
            std::error_code openError;
            // A document without a file path cannot be this file and is passed over.
            if (!open.empty() && fs::weakly_canonical(fs::path(open), openError) == real) *openInHost = true;
        }
    }
    return true;
}

// The name is used unchanged, so an existing file of that name is overwritten unless its time and
// size match the asset.
std::u16string dtpVORNAssetUtils::writeDocumentFile(const dtpAssetDetail& asset) {
    return writeInto(getDefaultDocumentFolder(), asset.name, asset);
}

// The same name and identifier lead to the same file, so a repeated call can find it up to date
// and skip the write.
std::u16string dtpVORNAssetUtils::writeTempFileWithID(const dtpAssetDetail& asset, const std::u16string& identifier) {
    const std::u16string insert = u"[" + identifier + u"]";
    return writeInto(tmpFolder(), insertBeforeExtension(asset.name, insert, insert + kDocumentExtension), asset);
}

// The counter in the tag gives each call in this process a new name, so calls do not share a file
// even for the same asset and text.
std::u16string dtpVORNAssetUtils::writeUniqueTempFile(const dtpAssetDetail& asset, const std::u16string& text) {
    const std::u16string tag = makeUniqueTag(text);
    return writeInto(tmpFolder(), insertBeforeExtension(asset.name, tag, tag + kDocumentExtension), asset);
}

std::u16string dtpVORNAssetUtils::writeTemplateFile(const dtpAssetDetail& asset) {
    const std::u16string folder = dtpVORNUtils::getVORNAppDataHolder().TP;
    // Tested here because fileIn passes over an empty folder without a log entry.
    if (folder.empty()) {
        DTP_LOG_CATEGORY(dtpLog::kError, kCategory, "No template folder for %ls\n", asset.name.c_str());
        return u"";
    }
    return writeInto(folder, asset.name, asset);
}

std::u16string dtpVORNAssetUtils::toBase62(uint64_t value) {
    static const char16_t kDigits[] = u"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    constexpr uint64_t kBase = 62;
    std::u16string digits;
    // The body runs at least once, so zero gives "0". Digits come out lowest first and are put in
    // front: 125 gives "1", then 2 remains, and the result is "21".
    do {
        digits.insert(digits.begin(), kDigits[value % kBase]);
        value /= kBase;
    } while (value != 0);
    return digits;
}

std::u16string dtpVORNAssetUtils::makeUniqueTag(const std::u16string& text) {
    // fetch_add answers the value before the increment, so the first tag for "plan" is "[plan]-0"
    // and the sixty-third ends in "-10".
    return u"[" + dtpVORNAppDataHolder::makeValidFileName(text) + u"]-" + toBase62(gTagCounter.fetch_add(1));
}

std::u16string dtpVORNAssetUtils::writeData(const std::u16string& file, const dtpAssetDetail& asset) {
    const std::string path = dtpVORNStringUtils::toUTF8(file);
    const time_t edited = editTime(asset);
    if (upToDate(path, asset, edited)) return file;
    if (!writeBytesToFile(file, asset.content)) return u"";
    // The time is set after the file is closed, since writing would change it again. It is what
    // upToDate compares on the next call, with zero nanoseconds to match whole seconds. If setting
    // it fails, the file is still good and is merely written again next time.
    if (edited != -1) {
        const struct timespec times[2] = {{edited, 0}, {edited, 0}};
        if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
            DTP_LOG_CATEGORY(dtpLog::kWarning, kCategory, "Cannot set the time of %ls\n", file.c_str());
    }
    return file;
}

// The read is bounded by kTransferFile; the reader supplies the error text that is logged.
bool dtpVORNAssetUtils::readFileBytes(const std::u16string& path, std::vector<uint8_t>& bytes) {
    std::string error;
    if (dtpBoundedRead::readFile(dtpVORNStringUtils::toUTF8(path), dtpLimits::kTransferFile, bytes, error)) return true;
    DTP_LOG(dtpLog::kError, "%s\n", error.c_str());
    return false;
}

bool dtpVORNAssetUtils::writeBytesToFile(const std::u16string& path, const std::vector<uint8_t>& bytes) {
    const std::string name = dtpVORNStringUtils::toUTF8(path);
    // O_NOFOLLOW: a link planted at the file's place is not written through.
    dtpDescriptor file(::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (!file.valid()) {
        DTP_LOG_CATEGORY(dtpLog::kError, kCategory, "Cannot open %ls for writing (%s)\n", path.c_str(),
                         std::strerror(errno));
        return false;
    }
    struct stat status {};
    // Remembered for the clean-up at the end: only a regular file is removed after a failure, not
    // a device that the path may name.
    const bool regular = ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode);
    bool complete = true;
    // 3000000000 bytes go out as pieces of 2147483647 and 852516353. With no bytes the loop is
    // skipped and an empty file remains, which counts as success.
    for (size_t done = 0; done < bytes.size() && complete;) {
        const size_t piece = std::min(bytes.size() - done, kMaxWritePiece);
        size_t written = 0;
        while (written < piece) {
            // A single call may take fewer bytes than asked, so the loop continues from where it
            // stopped. An interrupted call is repeated; a zero result counts as failure, or the
            // loop might never end.
            const ssize_t n = ::write(file.get(), bytes.data() + done + written, piece - written);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            written += static_cast<size_t>(n);
        }
        if (written < piece) {
            // The casts lose nothing, because a piece is never larger than the greatest int32_t.
            DTP_LOG(dtpLog::kError, "writeData writing to %ls requested to write %d bytes but actually wrote %d bytes",
                    path.c_str(), static_cast<int32_t>(piece), static_cast<int32_t>(written));
            complete = false;
        }
        done += piece;
    }
    // Some write errors show up only on closing, so its result counts too. The close stands first
    // in the condition so that it also runs after a failed write, and release keeps the owner from
    // closing the descriptor a second time.
    complete = ::close(file.release()) == 0 && complete;
    // A partial file would pass for the asset later: it goes.
    if (!complete && regular) ::unlink(name.c_str());
    return complete;
}

// A file that does not exist also answers false, and nothing is logged.
bool dtpVORNAssetUtils::deleteFile(const std::u16string& path) {
    return ::unlink(dtpVORNStringUtils::toUTF8(path).c_str()) == 0;
}

// An existing target file is replaced. A move to another file system fails, as rename does not
// copy.
bool dtpVORNAssetUtils::renameFile(const std::u16string& from, const std::u16string& to) {
    return std::rename(dtpVORNStringUtils::toUTF8(from).c_str(), dtpVORNStringUtils::toUTF8(to).c_str()) == 0;
}

dtpFile dtpVORNAssetUtils::openFile(const std::u16string& folder, const char* mode, const std::u16string& fileName) {
    // Without a file name, the folder argument is itself the full path of the file and is opened
    // as given, without the name check.
    const std::u16string path = fileName.empty() ? folder : fileIn(folder, fileName);
    if (path.empty()) return nullptr;
    // A failed fopen also gives null but, unlike a refused name, leaves no log entry.
    return dtpFile(std::fopen(dtpVORNStringUtils::toUTF8(path).c_str(), mode));
}
