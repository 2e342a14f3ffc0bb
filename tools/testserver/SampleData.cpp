// The test server's sample data files, one per service, parsed once per change (SampleCache).
#include "SampleData.h"

#include "TestServer.h"

#include <cstdio>
#include <system_error>

namespace vorntest {

std::shared_ptr<const void> SampleCache::get(const std::string& kind, const std::string& path, uint64_t request,
                                             const Make& make) {
    const std::string key = kind + '\n' + path;
    {
        std::lock_guard lock(mutex_);
        const auto found = entries_.find(key);
        if (found != entries_.end() && found->second.examinedIn == request) return found->second.made;
    }
    std::error_code error;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
    const std::uintmax_t size = error ? 0 : std::filesystem::file_size(path, error);
    std::lock_guard lock(mutex_);
    if (error) {
        entries_.erase(key);
        return make(path);  // reports why the file cannot be read
    }
    const auto found = entries_.find(key);
    if (found != entries_.end() && found->second.time == time && found->second.size == size) {
        found->second.examinedIn = request;
        return found->second.made;
    }
    std::shared_ptr<const void> made = make(path);
    if (made) entries_[key] = Entry{time, size, request, made};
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
