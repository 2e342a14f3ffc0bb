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

// What a server made from its sample files, by kind and path. An entry is made again when its
// file's modification time or size differs from when it was made; a file is examined once per
// request, so that a request reading one file many times does not pay a file-system look-up
// each time. Shared between connections: what it holds is never changed once made.
class SampleCache {
public:
    using Make = std::function<std::shared_ptr<const void>(const std::string& path)>;

    // The object made by make from the file at path; null, and nothing kept, when the file cannot
    // be examined or make gives null. request tells the server's requests apart (TestServer).
    std::shared_ptr<const void> get(const std::string& kind, const std::string& path, uint64_t request,
                                    const Make& make);

private:
    struct Entry {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        uint64_t examinedIn = 0;  // the request that last examined the file
        std::shared_ptr<const void> made;
    };

    std::mutex mutex_;
    std::map<std::string, Entry> entries_;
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
