#pragma once
// The documents saved to the test server during its run: the sample documents of the object
// write service ("document" entries of "ObjectWriteWS.xml") to start with, then what pre-writes,
// uploads and writes make of them. Object retrieval answers them as objects; GET
// /control/documents lists them. Nothing outlives the server.

#include <pugixml.hpp>

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace vorntest {

struct StoredPage {
    std::string version;
    std::string plannedPage;
    std::vector<std::pair<std::string, std::string>> attributes;  // identifier and first value
    size_t previewSize = 0;
    bool previewIsJpeg = false;
    std::vector<std::string> placedItems;  // "ID/type"
    size_t notes = 0;
};

struct StoredDocument {
    std::string id, name, type, parent, parentType, context, workspace;
    int revision = 0;  // 0: reserved by a pre-write, not written yet
    std::string filePath;
    size_t fileSize = 0;
    std::vector<StoredPage> pages;
};

class DocumentStore {
public:
    // Takes the sample documents once; later calls change nothing.
    void seed(pugi::xml_node sampleData);

    std::optional<StoredDocument> find(const std::string& id) const;
    // The written documents below that parent, in the order they were made.
    std::vector<StoredDocument> childrenOf(const std::string& parentID) const;
    // True when a written document of that parent and type bears the name.
    bool nameTaken(const std::string& parentID, const std::string& type, const std::string& name) const;
    // A new object ID ("DOC-<n>") held for a document that a pre-write announced; the one held
    // already when an earlier pre-write of the same parent, type and name was never written.
    StoredDocument reserve(StoredDocument document);
    // Stores the document; one revision up from what it had.
    StoredDocument write(StoredDocument document);

    void recordUpload(const std::string& path, std::string bytes);
    // The size of the file uploaded under that path, when one was.
    std::optional<size_t> uploadedSize(const std::string& path) const;
    // The bytes of the file uploaded under that path, when one was.
    std::optional<std::string> uploadedFile(const std::string& path) const;

    // Every document with its pages, as XML.
    std::string toXml() const;

private:
    mutable std::mutex mutex_;
    bool seeded_ = false;
    std::vector<StoredDocument> documents_;
    std::map<std::string, std::string> uploads_;
    int nextNumber_ = 1;
};

}  // namespace vorntest

struct soap;

namespace vorntest {

// The store of the server serving soap, seeded from its sample data on first use.
DocumentStore& documentStoreOf(struct soap* soap);

}  // namespace vorntest
