// The test server's sample data files, one per service, parsed once per change (SampleCache).
#include "SampleData.h"

#include "TestServer.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <system_error>

namespace vorntest {

namespace {

// What changes a watched file's content or name, or the folder itself.
constexpr uint32_t kChangeEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                                   IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
// Change events read at a time; more wait for the next read.
constexpr size_t kEventBufferBytes = 4096;

}  // namespace

SampleCache::SampleCache() : notify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

SampleCache::~SampleCache() {
    if (notify_ >= 0) ::close(notify_);
}

bool SampleCache::watch(const std::string& folder) {
    if (notify_ < 0) return false;
    for (const auto& [descriptor, watched] : folders_)
        if (watched == folder) return true;
    const int descriptor = inotify_add_watch(notify_, folder.c_str(), kChangeEvents);
    if (descriptor < 0) return false;
    folders_[descriptor] = folder;
    return true;
}

void SampleCache::forget(const std::string& folder, const std::string& name) {
    std::erase_if(entries_, [&](const auto& entry) {
        const Entry& e = entry.second;
        return e.watched && e.folder == folder && (name.empty() || e.name == name);
    });
}

void SampleCache::takeChanges() {
    if (notify_ < 0) return;
    alignas(inotify_event) char buffer[kEventBufferBytes];
    for (;;) {
        const ssize_t n = ::read(notify_, buffer, sizeof buffer);
        if (n <= 0) return;  // nothing waiting (EAGAIN)
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->mask & IN_Q_OVERFLOW) {
                // Changes were lost: everything watched is read anew.
                std::erase_if(entries_, [](const auto& entry) { return entry.second.watched; });
                continue;
            }
            const auto folder = folders_.find(event->wd);
            if (folder == folders_.end()) continue;
            // An event without a name is one of the folder itself: all of it is read anew.
            forget(folder->second, event->len > 0 ? event->name : "");
            // The watch is gone with its folder; a later get watches the path anew.
            if (event->mask & IN_IGNORED) folders_.erase(folder);
        }
    }
}

std::shared_ptr<const void> SampleCache::get(const std::string& kind, const std::string& path, uint64_t request,
                                             const Make& make) {
    const std::string key = kind + '\n' + path;
    std::lock_guard lock(mutex_);
    if (changesTakenIn_ != request) {
        takeChanges();
        changesTakenIn_ = request;
    }
    const auto found = entries_.find(key);
    if (found != entries_.end() && (found->second.watched || found->second.examinedIn == request))
        return found->second.made;
    // Watched before the file is read, so that a change while it is read is seen by the next request.
    const std::filesystem::path file(path);
    const std::string folder = file.parent_path().string();
    if (watch(folder)) {
        std::shared_ptr<const void> made = make(path);
        if (made) entries_[key] = Entry{folder, file.filename().string(), true, {}, 0, 0, made};
        else entries_.erase(key);
        return made;
    }
    std::error_code error;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
    const std::uintmax_t size = error ? 0 : std::filesystem::file_size(path, error);
    if (error) {
        entries_.erase(key);
        return make(path);  // reports why the file cannot be read
    }
    if (found != entries_.end() && found->second.time == time && found->second.size == size) {
        found->second.examinedIn = request;
        return found->second.made;
    }
    std::shared_ptr<const void> made = make(path);
    if (made) entries_[key] = Entry{folder, file.filename().string(), false, time, size, request, made};
    else entries_.erase(key);
    return made;
}

bool parseSampleFile(const std::string& path, pugi::xml_document& document) {
    const pugi::xml_parse_result result = document.load_file(path.c_str());
    if (!result) std::fprintf(stderr, "vorntestserver: %s: %s\n", path.c_str(), result.description());
    return static_cast<bool>(result);
}

bool loadSampleData(struct soap* soap, const std::string& fileName, SampleDocument& document) {
    const std::string path = TestServer::of(soap).dataDir() + "/" + fileName;
    document.document_ = std::static_pointer_cast<const pugi::xml_document>(
        TestServer::of(soap).samples().get("document", path, TestServer::requestOf(soap), [](const std::string& file) -> std::shared_ptr<const void> {
            auto parsed = std::make_shared<pugi::xml_document>();
            return parseSampleFile(file, *parsed) ? parsed : nullptr;
        }));
    return document.document_ != nullptr;
}

}  // namespace vorntest
