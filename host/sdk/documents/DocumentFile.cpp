// Writes and reads the stand-in's document file.
#include "DocumentFile.h"

#include "FileReplacement.h"
#include "IDataBase.h"
#include "ImplementationRegistry.h"
#include "HostText.h"
#include "PropertySet.h"
#include "HostLog.h"
#include "dtpBoundedRead.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <functional>
#include <pugixml.hpp>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <unordered_map>

namespace {

constexpr const char* kRootName = "vorndocument";
constexpr int kFormat = 2;
// The plug-ins' records nest a few levels; deeper elements in a slot are damage.
constexpr unsigned kMaxRecordDepth = 256;

// "0x" and lower-case digits, as printf's "0x%x" writes; every object and data entry has some.
std::string hexNumber(uint32_t value) {
    char buffer[16] = {'0', 'x'};
    const auto end = std::to_chars(buffer + 2, buffer + sizeof buffer, value, 16).ptr;
    return std::string(buffer, end);
}

bool parseNumber(const char* text, uint32_t& value) {
    size_t length = std::strlen(text);
    int base = 10;
    if (length > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text += 2;
        length -= 2;
        base = 16;
    }
    auto [end, ec] = std::from_chars(text, text + length, value, base);
    return ec == std::errc() && end == text + length && length > 0;
}

std::string toHex(const Bytes& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes.size() * 2);
    for (uint8_t b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 0xF];
    }
    return hex;
}

void appendEscaped(std::string& out, const char* text) {
    for (; *text; ++text) {
        switch (*text) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += *text;
        }
    }
}

// The element as the plug-ins write their records: "<NAME a=\"1\" b=\"2\" />", "<NAME >...</NAME>",
// every markup character escaped. False for content a record does not hold (comments, CDATA, ...)
// and for elements nested deeper than a record is.
bool recordText(pugi::xml_node element, std::string& out, unsigned depth = 0) {
    if (depth > kMaxRecordDepth) return false;
    out += '<';
    out += element.name();
    out += ' ';
    for (pugi::xml_attribute attribute : element.attributes()) {
        out += attribute.name();
        out += "=\"";
        appendEscaped(out, attribute.value());
        out += "\" ";
    }
    if (!element.first_child()) {
        out += "/>";
        return true;
    }
    out += '>';
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_pcdata)
            appendEscaped(out, child.value());
        else if (child.type() != pugi::node_element || !recordText(child, out, depth + 1))
            return false;
    }
    out += "</";
    out += element.name();
    out += '>';
    return true;
}

bool fromHex(const char* hex, Bytes& bytes) {
    size_t length = std::strlen(hex);
    if (length % 2) return false;
    bytes.clear();
    for (size_t i = 0; i < length; i += 2) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(hex + i, hex + i + 2, value, 16);
        if (ec != std::errc() || end != hex + i + 2) return false;
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return true;
}

// A plug-in slot that streams one wide string (its record's text) is stored as that text, and as
// XML elements when the text is an XML element that reads back to the same characters; any other
// slot as its bytes in hexadecimal.
bool slotText(const Bytes& bytes, std::u16string& text) {
    BinaryStream stream(bytes, nullptr);
    stream.XferWideString(text);
    return !stream.Failed() && stream.AtEnd();
}

void writeSlot(pugi::xml_node object, ImplementationID impl, const Bytes& bytes) {
    pugi::xml_node slot = object.append_child("slot");
    slot.append_attribute("impl") = hexNumber(impl.Get()).c_str();
    std::u16string text;
    if (!slotText(bytes, text)) {
        slot.append_attribute("bytes") = toHex(bytes).c_str();
        return;
    }
    std::string utf8 = HostText::ToUTF8(text), again;
    pugi::xml_document record;
    if (HostText::FromUTF8(utf8) == text && record.load_string(utf8.c_str()) &&
        record.first_child().type() == pugi::node_element && !record.first_child().next_sibling() &&
        recordText(record.first_child(), again) && again == utf8) {
        slot.append_copy(record.first_child());
        return;
    }
    slot.append_attribute("text") = PropertySet::EscapeText(text).c_str();
}

bool readSlot(pugi::xml_node slot, Bytes& bytes) {
    std::u16string text;
    if (pugi::xml_attribute hex = slot.attribute("bytes")) return fromHex(hex.value(), bytes);
    if (pugi::xml_attribute plain = slot.attribute("text")) {
        if (!PropertySet::UnescapeText(plain.value(), text)) return false;
    } else if (std::string utf8; slot.first_child().type() == pugi::node_element &&
                                 !slot.first_child().next_sibling() && recordText(slot.first_child(), utf8)) {
        text = HostText::FromUTF8(utf8);
    } else {
        return false;
    }
    bytes.clear();
    BinaryStream stream(bytes);
    stream.XferWideString(text);
    return true;
}

void writeObject(pugi::xml_node parent, Boss* boss, const ImplementationRegistry& registry) {
    pugi::xml_node object = parent.append_child("object");
    object.append_attribute("uid") = boss->GetUID();
    object.append_attribute("class") = hexNumber(boss->GetClass().Get()).c_str();
    // Every entry in implementation order, whoever registered it.
    std::map<ImplementationID, std::function<void()>> entries;
    // Named copies for the lambdas: not every compiler captures structured bindings yet.
    for (const auto& entry : boss->PersistentObjects()) {
        const ImplementationID impl = entry.first;
        IPMUnknown* const instance = entry.second;
        const ImplementationNode* node = registry.FindNode(impl);
        entries[impl] = [&, impl, instance, node] {
            if (node->properties) {
                pugi::xml_node data = object.append_child("data");
                data.append_attribute("impl") = hexNumber(impl.Get()).c_str();
                PropertySet properties(data, false);
                node->properties(instance, properties);
                return;
            }
            Bytes bytes;
            BinaryStream stream(bytes);
            node->readWrite(instance, &stream, impl);
            writeSlot(object, impl, bytes);
        };
    }
    for (const auto& entry : boss->UnknownData()) {
        const ImplementationID impl = entry.first;
        const Bytes& bytes = entry.second;
        entries[impl] = [&object, impl, &bytes] { writeSlot(object, impl, bytes); };
    }
    for (const auto& [impl, write] : entries) write();
}

// The checks of one implementation's data that wait until every object is read.
struct DeferredChecks {
    UID uid;
    uint32_t impl;
    PropertySet::Deferred deferred;
};

bool readObject(pugi::xml_node object, IDataBase& db, const ImplementationRegistry& registry,
                std::vector<DeferredChecks>& later) {
    uint32_t uid = 0, cls = 0;
    if (!parseNumber(object.attribute("uid").value(), uid) || uid == kInvalidUID ||
        !parseNumber(object.attribute("class").value(), cls)) {
        HostLog(0, "document file: an object without a valid uid or class\n");
        return false;
    }
    if (db.IsValidUID(uid)) {
        HostLog(0, "document file: object %u appears twice\n", uid);
        return false;
    }
    Boss* boss = db.InsertObject(uid, ClassID(cls));
    const Boss::PersistentList instances = boss->PersistentObjects();
    for (pugi::xml_node entry : object.children()) {
        uint32_t implNumber = 0;
        if (!parseNumber(entry.attribute("impl").value(), implNumber)) {
            HostLog(0, "document file: object %u has data without an implementation\n", uid);
            return false;
        }
        ImplementationID impl(implNumber);
        IPMUnknown* const instance = Boss::FindIn(instances, impl);
        const ImplementationNode* node = instance ? registry.FindNode(impl) : nullptr;
        if (std::strcmp(entry.name(), "slot") == 0) {
            Bytes bytes;
            if (!readSlot(entry, bytes)) {
                HostLog(0, "document file: object %u has a damaged slot 0x%x\n", uid, implNumber);
                return false;
            }
            if (!node) {
                // Kept for the plug-in that is not loaded now, and written back unchanged.
                boss->UnknownData()[impl] = std::move(bytes);
                continue;
            }
            if (node->properties) {
                HostLog(1, "document file: implementation 0x%x stores named data; its slot is dropped\n", implNumber);
                continue;
            }
            BinaryStream stream(bytes, nullptr);
            node->readWrite(instance, &stream, impl);
            if (stream.Failed()) HostLog(1, "document file: slot 0x%x of object %u is short\n", implNumber, uid);
        } else if (std::strcmp(entry.name(), "data") == 0) {
            if (!node || !node->properties) {
                HostLog(1, "document file: class 0x%x has no implementation 0x%x; its data is dropped\n", cls,
                        implNumber);
                continue;
            }
            DeferredChecks& checks = later.emplace_back(DeferredChecks{uid, implNumber, {}});
            PropertySet properties(entry, true, &checks.deferred);
            node->properties(instance, properties);
            if (properties.Failed()) {
                HostLog(0, "document file: property %s of data 0x%x of object %u does not read\n",
                        properties.FailedName().c_str(), implNumber, uid);
                return false;
            }
        }
    }
    return true;
}

// What the objects' data says about each other: every UID it names is an object of the file, and
// every condition across objects holds.
bool checkAcrossObjects(const IDataBase& db, const std::vector<DeferredChecks>& later) {
    for (const DeferredChecks& checks : later) {
        for (const auto& [name, named] : checks.deferred.references) {
            if (db.IsValidUID(named)) continue;
            HostLog(0, "document file: property %s of data 0x%x of object %u names the missing object %u\n",
                    name.c_str(), checks.impl, checks.uid, named);
            return false;
        }
    }
    // Only once every reference is known to lead to an object, so that the conditions may follow them.
    for (const DeferredChecks& checks : later) {
        for (const auto& [name, holds] : checks.deferred.checks) {
            if (holds(db)) continue;
            HostLog(0, "document file: property %s of data 0x%x of object %u does not fit the document\n",
                    name.c_str(), checks.impl, checks.uid);
            return false;
        }
    }
    return true;
}

// A path that names no regular file would be read as one: a directory as a huge size, a device
// without end.
bool isRegularFile(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    if (std::filesystem::is_regular_file(status)) return true;
    if (ec || !std::filesystem::exists(status))
        HostLog(0, "cannot open the document file %s: %s\n", path.c_str(),
                (ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory)).message().c_str());
    else if (std::filesystem::is_directory(status))
        HostLog(0, "%s is a directory, not a document file\n", path.c_str());
    else
        HostLog(0, "%s is not a regular file, not a document file\n", path.c_str());
    return false;
}

// Where an object's element lies in a written file.
struct ObjectSpan {
    UID uid;
    uint64_t offset;
    uint64_t length;
};

// The file a database last wrote, the database's change count and the registry's generation then,
// and where each object's element lies in it (in UID order): while neither counts nor the file
// have changed since, writing again would give the bytes the file holds, and the element of an
// object that has not changed since is the bytes the file holds for it.
struct WrittenFile {
    std::string path;
    uint64_t changeCount = 0;
    uint64_t generation = 0;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    std::vector<ObjectSpan> objects;
};

// By database serial number; the object model runs on one thread.
std::unordered_map<uint32_t, WrittenFile>& writtenFiles() {
    static std::unordered_map<uint32_t, WrittenFile> files;
    return files;
}

// Every write replaces the file, so a file changed or put there by anyone else since shows as
// another inode, size or modification time.
bool sameStamp(const WrittenFile& file, const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_dev == file.device && status.st_ino == file.inode &&
           status.st_size == file.size && status.st_mtim.tv_sec == file.modified.tv_sec &&
           status.st_mtim.tv_nsec == file.modified.tv_nsec;
}

bool stampFile(const std::string& path, WrittenFile& file) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    file.device = status.st_dev;
    file.inode = status.st_ino;
    file.size = status.st_size;
    file.modified = status.st_mtim;
    return true;
}

const WrittenFile* lastWritten(IDataBase* db) {
    auto it = writtenFiles().find(db->GetSerial());
    return it == writtenFiles().end() || it->second.generation != db->Context().registry.Generation() ? nullptr
                                                                                                      : &it->second;
}

bool holdsCurrentState(IDataBase* db, const std::string& path) {
    const WrittenFile* last = lastWritten(db);
    struct stat status {};
    return last && last->path == path && last->changeCount == db->GetChangeCount() &&
           ::stat(path.c_str(), &status) == 0 && sameStamp(*last, status);
}

void noteWritten(IDataBase* db, const std::string& path, std::vector<ObjectSpan> objects) {
    std::unordered_map<uint32_t, WrittenFile>& files = writtenFiles();
    for (auto it = files.begin(); it != files.end();) it = IDataBase::FromSerial(it->first) ? std::next(it) : files.erase(it);
    WrittenFile file;
    file.path = path;
    file.changeCount = db->GetChangeCount();
    file.generation = db->Context().registry.Generation();
    file.objects = std::move(objects);
    if (stampFile(path, file))
        files[db->GetSerial()] = std::move(file);
    else
        files.erase(db->GetSerial());
}

// The bytes of the file being made, counted so that each object's element is found again.
class CountingWriter : public pugi::xml_writer {
public:
    explicit CountingWriter(std::ostream& out) : out_(out) {}
    void write(const void* data, size_t size) override {
        out_.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
        written_ += size;
    }
    void write(std::string_view text) { write(text.data(), text.size()); }
    uint64_t Written() const { return written_; }

private:
    std::ostream& out_;
    uint64_t written_ = 0;
};

// The file the database last wrote, while it still holds what the database wrote: the elements of
// the objects unchanged since are copied from it, not made again. Anything unexpected of the file
// (it cannot be opened or read) leaves the objects to be made.
class EarlierFile {
public:
    explicit EarlierFile(IDataBase* db) {
        last_ = lastWritten(db);
        if (!last_) return;
        fd_ = ::open(last_->path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (fd_ >= 0 && (::fstat(fd_, &status) != 0 || !sameStamp(*last_, status))) close();
        next_ = last_->objects.begin();
    }
    ~EarlierFile() { close(); }
    EarlierFile(const EarlierFile&) = delete;
    EarlierFile& operator=(const EarlierFile&) = delete;

    // The object's element in the file when the object has not changed since; objects are asked
    // for in UID order.
    const ObjectSpan* Unchanged(const Boss& boss) {
        if (fd_ < 0) return nullptr;
        const auto end = last_->objects.end();
        while (next_ != end && next_->uid < boss.GetUID()) ++next_;
        return next_ != end && next_->uid == boss.GetUID() && boss.ChangedAt() <= last_->changeCount ? &*next_ : nullptr;
    }
    bool Read(uint64_t offset, std::string& bytes) {
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t got = ::pread(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
            if (got <= 0) {
                if (got < 0 && errno == EINTR) continue;
                close();
                return false;
            }
            done += static_cast<size_t>(got);
        }
        return true;
    }

private:
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    const WrittenFile* last_ = nullptr;
    std::vector<ObjectSpan>::const_iterator next_;
    int fd_ = -1;
};

// Writes the objects' elements in UID order, each made or copied from the earlier file, and notes
// where each lies. Neighbouring copies are read at once, a bounded amount at a time.
class ObjectWriter {
public:
    ObjectWriter(CountingWriter& out, EarlierFile& earlier, const ImplementationRegistry& registry)
        : out_(out), earlier_(earlier), registry_(registry) {}

    void Add(Boss* boss) {
        const ObjectSpan* span = earlier_.Unchanged(*boss);
        if (!span) {
            flushRun();
            make(boss);
            return;
        }
        if (!run_.empty() && (span->offset != runOffset_ + runLength_ || runLength_ + span->length > kMaxRun)) flushRun();
        if (run_.empty()) runOffset_ = span->offset;
        run_.push_back({boss, *span});
        runLength_ += span->length;
    }
    std::vector<ObjectSpan> Finish() {
        flushRun();
        return std::move(spans_);
    }

private:
    static constexpr uint64_t kMaxRun = uint64_t(1) << 20;

    void make(Boss* boss) {
        const uint64_t offset = out_.Written();
        pugi::xml_document object;
        writeObject(object, boss, registry_);
        object.first_child().print(out_, "  ", pugi::format_indent, pugi::encoding_utf8, 1);
        spans_.push_back({boss->GetUID(), offset, out_.Written() - offset});
    }
    void flushRun() {
        if (run_.empty()) return;
        buffer_.resize(runLength_);
        if (earlier_.Read(runOffset_, buffer_)) {
            const uint64_t offset = out_.Written();
            for (const auto& [boss, span] : run_)
                spans_.push_back({span.uid, offset + (span.offset - runOffset_), span.length});
            out_.write(buffer_);
        } else {
            for (const auto& entry : run_) make(entry.first);
        }
        run_.clear();
        runLength_ = 0;
    }

    CountingWriter& out_;
    EarlierFile& earlier_;
    const ImplementationRegistry& registry_;
    std::vector<std::pair<Boss*, ObjectSpan>> run_;
    uint64_t runOffset_ = 0, runLength_ = 0;
    std::string buffer_;
    std::vector<ObjectSpan> spans_;
};

}  // namespace

bool DocumentFile::Write(IDataBase* db, const std::string& path) {
    if (!db || path.empty()) return false;
    if (holdsCurrentState(db, path)) return true;
    const ImplementationRegistry& registry = db->Context().registry;
    std::vector<ObjectSpan> spans;
    // Object by object, so that no second whole copy of the document is held; the bytes are those
    // of the whole tree saved at once.
    auto produce = [&](std::ostream& file, std::string&) {
        CountingWriter out(file);
        EarlierFile earlier(db);
        ObjectWriter objects(out, earlier, registry);
        out.write("<?xml version=\"1.0\"?>\n<" + std::string(kRootName) + " format=\"" + std::to_string(kFormat) +
                  "\" root=\"" + std::to_string(db->GetRootUID()) + "\" nextuid=\"" + std::to_string(db->GetNextUID()) +
                  "\">\n");
        for (UID uid : db->GetUIDs()) objects.Add(db->GetObject(uid));
        spans = objects.Finish();
        out.write("</" + std::string(kRootName) + ">\n");
        return true;
    };
    std::string why;
    if (!FileReplacement::Write(path, produce, why)) {
        HostLog(0, "cannot write the document file %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    noteWritten(db, path, std::move(spans));
    return true;
}

std::unique_ptr<IDataBase> DocumentFile::Read(const HostContext& context, const std::string& path) {
    if (!isRegularFile(path)) return nullptr;
    FileReplacement::RemoveStale(path);  // what a killed save of this file left
    std::string bytes, error;
    if (!dtpBoundedRead::readFile(path, dtpLimits::kDocumentFile, bytes, error)) {
        HostLog(0, "cannot open the document file: %s\n", error.c_str());
        return nullptr;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer_inplace(bytes.data(), bytes.size());
    if (!parsed) {
        HostLog(0, "%s is not a document file: %s at byte %lld\n", path.c_str(), parsed.description(),
                static_cast<long long>(parsed.offset));
        return nullptr;
    }
    pugi::xml_node root = doc.document_element();
    if (std::strcmp(root.name(), kRootName) != 0) {
        HostLog(0, "%s is not a document file: its root element is <%s>, not <%s>\n", path.c_str(), root.name(),
                kRootName);
        return nullptr;
    }
    if (root.attribute("format").as_int() != kFormat) {
        HostLog(0, "%s has the unknown document format %s\n", path.c_str(), root.attribute("format").value());
        return nullptr;
    }
    const ImplementationRegistry& registry = context.registry;
    auto db = std::make_unique<IDataBase>(context);
    db->SetLoading(true);
    std::vector<DeferredChecks> later;
    for (pugi::xml_node object : root.children("object"))
        if (!readObject(object, *db, registry, later)) return nullptr;
    db->SetLoading(false);
    const std::vector<UID> uids = db->GetUIDs();
    const UID largest = uids.empty() ? kInvalidUID : *std::max_element(uids.begin(), uids.end());
    uint32_t rootUID = 0, nextUID = 0;
    if (!parseNumber(root.attribute("root").value(), rootUID) || !db->IsValidUID(rootUID) ||
        !parseNumber(root.attribute("nextuid").value(), nextUID)) {
        HostLog(0, "%s has no valid root object\n", path.c_str());
        return nullptr;
    }
    // A UID given out again would make a new object take the place of a stored one.
    if (nextUID <= largest) {
        HostLog(0, "%s: nextuid %u is not above the largest UID of its objects, %u\n", path.c_str(), nextUID, largest);
        return nullptr;
    }
    if (!checkAcrossObjects(*db, later)) {
        HostLog(0, "%s is damaged: it does not open\n", path.c_str());
        return nullptr;
    }
    db->SetRootUID(rootUID);
    db->SetNextUID(nextUID);
    return db;
}
