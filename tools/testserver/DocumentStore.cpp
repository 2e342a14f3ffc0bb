// The documents saved to the test server during its run.
#include "DocumentStore.h"

#include "SampleData.h"
#include "TestServer.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace vorntest {

namespace {

// Keeps documents and uploaded files in memory behind one mutex. A document usually starts as a
// reservation with revision 0, which gives the client an ID, and a write then fills it in and
// raises the revision to 1. Name checks and child lists pass over reservations, while find and the
// XML listing show them too. Lookups return copies, so callers never hold a reference into the
// vector after the lock is gone. The mutex is not recursive, so no method may call another one
// that locks.
const char kIdPrefix[] = "DOC-";

// The number behind the prefix, as 12 for "DOC-12". An ID without the prefix, or with no digits
// after it, gives 0 and so never raises the next number.
int numberOf(const std::string& id) {
    if (id.compare(0, sizeof kIdPrefix - 1, kIdPrefix) != 0) return 0;
    return std::atoi(id.c_str() + sizeof kIdPrefix - 1);
}

}  // namespace

void DocumentStore::seed(pugi::xml_node sampleData) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (seeded_) return;
    seeded_ = true;
    for (pugi::xml_node sample : sampleData.children("document")) {
        StoredDocument& document = documents_.emplace_back();
        document.id = sample.attribute("id").value();
        document.name = sample.attribute("name").value();
        document.type = sample.attribute("objectType").value();
        document.parent = sample.attribute("parent").value();
        document.parentType = sample.attribute("parentType").value();
        // A sample without a revision counts as written once. With 0 it would pass for a
        // reservation and be missing from child lists.
        document.revision = sample.attribute("revision").as_int(1);
        // Keeps new IDs clear of the samples: after "DOC-7" the next number is at least 8, in
        // whatever order the samples come.
        nextNumber_ = std::max(nextNumber_, numberOf(document.id) + 1);
    }
}

std::optional<StoredDocument> DocumentStore::find(const std::string& id) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const StoredDocument& document : documents_)
        if (document.id == id) return document;
    return std::nullopt;
}

std::vector<StoredDocument> DocumentStore::childrenOf(const std::string& parentID) const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<StoredDocument> children;
    for (const StoredDocument& document : documents_)
        if (document.parent == parentID && document.revision > 0) children.push_back(document);
    return children;
}

bool DocumentStore::nameTaken(const std::string& parentID, const std::string& type, const std::string& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::any_of(documents_.begin(), documents_.end(), [&](const StoredDocument& document) {
        return document.revision > 0 && document.parent == parentID && document.type == type && document.name == name;
    });
}

StoredDocument DocumentStore::reserve(StoredDocument document) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A reservation never written (its save failed, timed out or was killed) is handed out again
    // to the next pre-write of that document, so that failed saves leave no orphans behind.
    auto unwritten = std::find_if(documents_.begin(), documents_.end(), [&](const StoredDocument& other) {
        // Parent, type and name together identify a reservation, since the caller has no ID yet.
        return other.revision == 0 && other.parent == document.parent && other.type == document.type &&
               other.name == document.name;
    });
    // The caller gets the entry as first reserved. Other fields that differ in the new request are
    // not taken over.
    if (unwritten != documents_.end()) return *unwritten;
    document.id = kIdPrefix + std::to_string(nextNumber_++);
    document.revision = 0;
    documents_.push_back(document);
    return document;
}

StoredDocument DocumentStore::write(StoredDocument document) {
    std::lock_guard<std::mutex> lock(mutex_);
    // An empty ID matches nothing, so a document without one is always added as new.
    auto stored = std::find_if(documents_.begin(), documents_.end(),
                               [&](const StoredDocument& other) { return !document.id.empty() && other.id == document.id; });
    // An unknown ID that the caller supplied is kept, and only an empty one gets a number. Either
    // way the entry starts at revision 0, so the step below makes it 1.
    if (stored == documents_.end()) {
        if (document.id.empty()) document.id = kIdPrefix + std::to_string(nextNumber_++);
        document.revision = 0;
        // Inserting can move the whole vector, so the iterator is taken anew from the result.
        stored = documents_.insert(documents_.end(), document);
    }
    // The old revision must be read before the entry is overwritten. Whatever revision the caller
    // passed is ignored, and the pages and file details of the earlier revision are replaced as a
    // whole.
    document.revision = stored->revision + 1;
    *stored = document;
    return document;
}

void DocumentStore::recordUpload(const std::string& path, std::string bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    // A second upload to the same path replaces the first. Uploads are kept by path alone and are
    // not tied to a document here.
    uploads_[path] = std::move(bytes);
}

std::optional<size_t> DocumentStore::uploadedSize(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = uploads_.find(path);
    if (found == uploads_.end()) return std::nullopt;
    // An empty file gives 0, which differs from the empty optional for a path never uploaded. The
    // bytes are not copied for this.
    return found->second.size();
}

std::optional<std::string> DocumentStore::uploadedFile(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = uploads_.find(path);
    if (found == uploads_.end()) return std::nullopt;
    return found->second;
}

std::string DocumentStore::toXml() const {
    std::lock_guard<std::mutex> lock(mutex_);
    pugi::xml_document xml;
    pugi::xml_node root = xml.append_child("documents");
    // Reservations are listed as well, recognisable by revision 0.
    for (const StoredDocument& document : documents_) {
        pugi::xml_node d = root.append_child("document");
        d.append_attribute("id") = document.id.c_str();
        d.append_attribute("name") = document.name.c_str();
        d.append_attribute("type") = document.type.c_str();
        d.append_attribute("parent") = document.parent.c_str();
        d.append_attribute("parentType") = document.parentType.c_str();
        d.append_attribute("context") = document.context.c_str();
        d.append_attribute("workspace") = document.workspace.c_str();
        d.append_attribute("revision") = document.revision;
        d.append_attribute("filePath") = document.filePath.c_str();
        // The cast settles on one pugixml overload, whatever type size_t is on the platform.
        d.append_attribute("fileSize") = static_cast<unsigned long long>(document.fileSize);
        for (const StoredPage& page : document.pages) {
            pugi::xml_node p = d.append_child("page");
            p.append_attribute("version") = page.version.c_str();
            p.append_attribute("plannedPage") = page.plannedPage.c_str();
            p.append_attribute("previewSize") = static_cast<unsigned long long>(page.previewSize);
            p.append_attribute("previewIsJpeg") = page.previewIsJpeg;
            p.append_attribute("notes") = static_cast<unsigned long long>(page.notes);
            for (const auto& [id, value] : page.attributes) {
                pugi::xml_node a = p.append_child("attribute");
                a.append_attribute("id") = id.c_str();
                a.append_child(pugi::node_pcdata).set_value(value.c_str());
            }
            for (const std::string& item : page.placedItems)
                p.append_child("placedItem").append_attribute("object") = item.c_str();
        }
    }
    std::ostringstream out;
    xml.save(out, "  ");
    return out.str();
}

}  // namespace vorntest

namespace vorntest {

DocumentStore& documentStoreOf(struct soap* soap) {
    DocumentStore& store = TestServer::of(soap).documents();
    SampleDocument samples;
    // The sample file is loaded on each call, but seed takes it only the first time. When loading
    // fails the store stays unseeded, so a later call tries again.
    if (loadSampleData(soap, "ObjectWriteWS.xml", samples)) store.seed(samples.child("objectWrite"));
    return store;
}

}  // namespace vorntest
