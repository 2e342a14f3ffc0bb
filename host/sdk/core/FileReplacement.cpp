// Writes a file through a temporary file beside it, refusing targets that are not regular files.
#include "FileReplacement.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <streambuf>

namespace {

// Names tried for the temporary file before giving up (another writer may hold one).
constexpr int kTemporaryNameAttempts = 100;
// Looks at the target before each rename tried: a name free at the first look may be taken by then.
constexpr int kReplaceAttempts = 2;
// Permissions of a new file, narrowed by the process's umask as open() does.
constexpr mode_t kNewFileMode = 0666;

std::string systemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// The start of the names of a target's temporary files: ".NAME." then "PID.N.tmp".
std::string temporaryPrefix(const std::filesystem::path& target) { return "." + target.filename().string() + "."; }

// The writing process of a temporary file's name, or 0 when the name is none of the target's.
pid_t writerOf(const std::string& name, const std::string& prefix) {
    static const std::string kSuffix = ".tmp";
    if (name.size() <= prefix.size() + kSuffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return 0;
    const std::string middle = name.substr(prefix.size(), name.size() - prefix.size() - kSuffix.size());
    const size_t dot = middle.find('.');
    if (dot == 0 || dot == std::string::npos || dot + 1 == middle.size() ||
        middle.find_first_not_of("0123456789.") != std::string::npos || middle.find('.', dot + 1) != std::string::npos ||
        dot > 9)
        return 0;
    return static_cast<pid_t>(std::stol(middle.substr(0, dot)));
}

// What a path that exists names, said where it is not the kind asked for.
const char* kindOf(mode_t mode) {
    if (S_ISREG(mode)) return "a file";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "something other than a file or a folder";
}

// Writes a stream's bytes to a file descriptor through a buffer, remembering the first failure.
class DescriptorBuffer : public std::streambuf {
public:
    explicit DescriptorBuffer(int fd) : fd_(fd) { setp(buffer_, buffer_ + sizeof buffer_); }
    ~DescriptorBuffer() override { sync(); }
    int Error() const { return error_; }

protected:
    int_type overflow(int_type c) override {
        if (sync() != 0) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override {
        const char* data = pbase();
        while (data < pptr() && error_ == 0) {
            ssize_t n = ::write(fd_, data, static_cast<size_t>(pptr() - data));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) error_ = n < 0 ? errno : EIO;
            else data += n;
        }
        setp(buffer_, buffer_ + sizeof buffer_);
        return error_ == 0 ? 0 : -1;
    }

private:
    int fd_;
    int error_ = 0;
    char buffer_[1 << 16];
};

// The temporary file: removed when it goes out of scope unless it took the target's place.
class TemporaryFile {
public:
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }
    bool Create(const std::filesystem::path& target, std::string& why) {
        static std::atomic<unsigned> counter{0};
        const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
        for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
            std::string name = temporaryPrefix(target) + std::to_string(::getpid()) + "." +
                               std::to_string(counter++) + ".tmp";
            std::string path = (folder / name).string();
            fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
            if (fd_ >= 0) {
                path_ = std::move(path);
                return true;
            }
            if (errno != EEXIST) break;
        }
        why = systemError("cannot create a file in the folder " + folder.string());
        return false;
    }
    bool Fill(const FileReplacement::Producer& produce, const struct stat* replaced, std::string& why) {
        {
            DescriptorBuffer buffer(fd_);
            std::ostream out(&buffer);
            if (!produce(out, why)) return false;
            out.flush();
            if (buffer.Error() != 0 || !out) {
                errno = buffer.Error() != 0 ? buffer.Error() : EIO;
                return (why = systemError("cannot write " + path_), false);
            }
        }
        if (replaced && ::fchmod(fd_, replaced->st_mode & 07777) != 0)
            return (why = systemError("cannot set the permissions of " + path_), false);
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) return (why = systemError("cannot write " + path_), false);
        return true;
    }
    // Takes the target's place. What the target names is looked at again first, as it may have
    // changed while the file was written: only a regular file is replaced, and a name that was free
    // is taken only while it still is.
    bool Replace(const std::string& target, std::string& why) {
        for (int attempt = 0; attempt < kReplaceAttempts; ++attempt) {
            struct stat now {};
            const bool present = ::lstat(target.c_str(), &now) == 0;
            if (present && !S_ISREG(now.st_mode)) return (why = std::string("it is now ") + kindOf(now.st_mode), false);
            int renamed = present ? ::rename(path_.c_str(), target.c_str())
                                  : ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
            // A file system that cannot refuse to replace is given the plain rename.
            if (renamed != 0 && !present && (errno == EINVAL || errno == ENOSYS))
                renamed = ::rename(path_.c_str(), target.c_str());
            if (renamed == 0) {
                path_.clear();
                return true;
            }
            if (present || errno != EEXIST) break;  // else something appeared at the name: look again
        }
        return (why = systemError("cannot replace " + target), false);
    }

private:
    int fd_ = -1;
    std::string path_;
};

// What a write of a path creates or replaces: the path itself, or the regular file a link names.
struct Target {
    std::string path;
    bool exists = false;
    struct stat status {};  // of the file replaced
};

// Looks at what the path names without opening it; false (why said) when it is no file to write.
bool lookAt(const std::string& path, Target& target, std::string& why) {
    if (path.empty()) return (why = "no file name", false);
    target = Target{path};
    struct stat& existing = target.status;
    if (::lstat(path.c_str(), &existing) != 0) {
        if (errno == ENOENT) return true;
        return (why = systemError("cannot look at " + path), false);
    }
    if (S_ISLNK(existing.st_mode)) {
        // Writing through the link keeps it; its target must be a regular file.
        std::error_code ec;
        const std::filesystem::path resolved = std::filesystem::canonical(path, ec);
        if (ec || ::stat(resolved.c_str(), &existing) != 0) return (why = "it is a symbolic link to nothing", false);
        if (!S_ISREG(existing.st_mode))
            return (why = std::string("it is a symbolic link to ") + kindOf(existing.st_mode), false);
        target.path = resolved.string();
    } else if (!S_ISREG(existing.st_mode)) {
        return (why = std::string("it is ") + kindOf(existing.st_mode), false);
    }
    target.exists = true;
    return true;
}

}  // namespace

namespace FileReplacement {

bool Write(const std::string& path, std::string_view bytes, std::string& why) {
    return Write(
        path,
        [bytes](std::ostream& out, std::string&) {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            return true;
        },
        why);
}

bool Write(const std::string& path, const Producer& produce, std::string& why) {
    Target target;
    if (!lookAt(path, target, why)) return false;
    RemoveStale(target.path);
    TemporaryFile temporary;
    return temporary.Create(target.path, why) && temporary.Fill(produce, target.exists ? &target.status : nullptr, why) &&
           temporary.Replace(target.path, why);
}

bool Check(const std::string& path, std::string& why) {
    Target target;
    if (!lookAt(path, target, why)) return false;
    const std::filesystem::path file(target.path);
    return target.exists || CheckFolder(file.has_parent_path() ? file.parent_path().string() : ".", why);
}

bool CheckFolder(const std::string& path, std::string& why) {
    struct stat status {};
    if (path.empty()) return (why = "no folder name", false);
    if (::stat(path.c_str(), &status) != 0) return (why = systemError("cannot look at " + path), false);
    if (!S_ISDIR(status.st_mode)) {
        struct stat own {};
        const bool link = ::lstat(path.c_str(), &own) == 0 && S_ISLNK(own.st_mode);
        return (why = std::string(link ? "it is a symbolic link to " : "it is ") + kindOf(status.st_mode), false);
    }
    return true;
}

int RemoveStale(const std::string& path) {
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const std::string prefix = temporaryPrefix(target);
    int removed = 0;
    std::error_code ec;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const pid_t writer = writerOf(name, prefix);
        // A process that is gone, not one of another user (EPERM) nor this one.
        if (writer <= 0 || writer == ::getpid() || ::kill(writer, 0) == 0 || errno != ESRCH) continue;
        std::error_code kind;
        if (!entry.is_regular_file(kind) || entry.is_symlink(kind)) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace FileReplacement
