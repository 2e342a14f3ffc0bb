#pragma once
// The sample data files of the test server: one XML file per service in the server's data folder,
// parsed once per server and again only when a file changes, so that answering a request costs
// what it would cost a real server rather than a reading of the files.

#include <pugixml.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

struct soap;

namespace vorntest {

// What a server made from its sample files, by kind and path. An entry is made again once its
// file changed. The folders of the files are watched (inotify): the change events are taken in
// once at the start of each request, so that a file written before a request was sent is read
// anew for it, while an unchanged file costs no file-system look-up at all. Where a folder cannot
// be watched, the file's modification time and size are compared instead, once per request.
// Shared between connections: what it holds is never changed once made.
class SampleCache {
public:
    using Make = std::function<std::shared_ptr<const void>(const std::string& path)>;

    SampleCache();
    ~SampleCache();
    SampleCache(const SampleCache&) = delete;
    SampleCache& operator=(const SampleCache&) = delete;

    // The object made by make from the file at path; null, and nothing kept, when the file cannot
    // be examined or make gives null. request tells the server's requests apart (TestServer).
    std::shared_ptr<const void> get(const std::string& kind, const std::string& path, uint64_t request,
                                    const Make& make);

private:
    struct Entry {
        std::string folder, name;  // where the file is
        bool watched = false;  // its folder is watched: valid until a change event names it
        std::filesystem::file_time_type time;  // unwatched: what the file looked like when made
        std::uintmax_t size = 0;
        uint64_t examinedIn = 0;  // unwatched: the request that last examined the file
        std::shared_ptr<const void> made;
    };

    // Drops the entries that the waiting change events name.
    void takeChanges();
    void forget(const std::string& folder, const std::string& name);
    // Watches the folder unless it is watched already; false when it cannot be watched.
    bool watch(const std::string& folder);

    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
    int notify_ = -1;                    // the inotify descriptor; -1 without one
    std::map<int, std::string> folders_;  // watched folders by watch descriptor
    uint64_t changesTakenIn_ = 0;        // the request that last took in the change events
};

// A parsed sample data file, shared with the server's cache.
class SampleDocument {
public:
    pugi::xml_node child(const char* name) const { return document_ ? document_->child(name) : pugi::xml_node(); }

private:
    friend bool loadSampleData(struct soap* soap, const std::string& fileName, SampleDocument& document);
    std::shared_ptr<const pugi::xml_document> document_;
};

// Parses the file at path into document; false, with the reason on stderr, when it is missing or
// not well-formed.
bool parseSampleFile(const std::string& path, pugi::xml_document& document);

// Gives fileName of the data folder of the server serving soap in document; false, with the
// reason on stderr, when it is missing or not well-formed.
bool loadSampleData(struct soap* soap, const std::string& fileName, SampleDocument& document);

}  // namespace vorntest
