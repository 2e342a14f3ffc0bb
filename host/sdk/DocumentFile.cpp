// Writes and reads the stand-in's document file.
#include "DocumentFile.h"

#include "HostApp.h"
#include "IDataBase.h"
#include "XMLPropertyStream.h"
#include "HostLog.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

namespace {

// Turns a database into an XML file and back. Write emits one element per object, and each
// implementation streams its own state into it: plug-in data as hex bytes in a "slot", the host's
// own as named properties in "data". Read recreates every object first by UID and class, then
// hands each entry to the implementation with the matching number, using the same readWrite
// function that wrote it. Slots that no implementation claims are carried along as raw bytes, so
// they survive a load and save. The root UID and UID counter are restored last, once the objects
// exist.
constexpr const char* kRootName = "vorndocument";
// Read accepts this number alone, so raising it makes files written with the earlier number
// unreadable here.
constexpr int kFormat = 1;

std::string hexNumber(uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%x", value);
    return buffer;
}

// Takes decimal and 0x-prefixed text, since UIDs are written in decimal and class and
// implementation numbers in hex: "26" and "0x1a" both give 26. The whole text must be consumed, so
// "12x", a lone "0x", an empty or missing attribute and a value beyond 32 bits all fail.
bool parseNumber(const char* text, uint32_t& value) {
    size_t length = std::strlen(text);
    int base = 10;
    if (length > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        // from_chars does not accept a 0x prefix, even with base 16, so it is skipped by hand.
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

// Reverses toHex, two digits a byte: "0aff" gives 10 and 255. Empty text is valid and gives no
// bytes. On failure the output may already hold the bytes decoded so far.
bool fromHex(const char* hex, Bytes& bytes) {
    size_t length = std::strlen(hex);
    if (length % 2) return false;
    bytes.clear();
    for (size_t i = 0; i < length; i += 2) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(hex + i, hex + i + 2, value, 16);
        // With "1g" from_chars succeeds after one digit, so the end pointer has to be compared as
        // well.
        if (ec != std::errc() || end != hex + i + 2) return false;
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return true;
}

void writeObject(pugi::xml_node parent, Boss* boss, const ImplementationRegistry& registry) {
    pugi::xml_node object = parent.append_child("object");
    object.append_attribute("uid") = boss->GetUID();
    object.append_attribute("class") = hexNumber(boss->GetClass().Get()).c_str();
    std::map<ImplementationID, pugi::xml_node> ordered;  // every slot in implementation order
    for (const auto& [impl, instance] : boss->PersistentObjects()) {
        const ImplementationNode* node = registry.FindNode(impl);
        // An implementation with a valid owner belongs to a plug-in and gets a binary slot; the
        // others are the host's own and get readable properties.
        if (registry.OwnerOf(impl).IsValid()) {
            Bytes bytes;
            BinaryStream stream(bytes);
            node->readWrite(instance, &stream, impl);
            pugi::xml_node slot = object.append_child("slot");
            slot.append_attribute("impl") = hexNumber(impl.Get()).c_str();
            slot.append_attribute("bytes") = toHex(bytes).c_str();
            ordered[impl] = slot;
        } else {
            pugi::xml_node data = object.append_child("data");
            data.append_attribute("impl") = hexNumber(impl.Get()).c_str();
            XMLPropertyStream stream(data, false);
            node->readWrite(instance, &stream, impl);
            ordered[impl] = data;
        }
    }
    // Bytes kept by readObject for implementations that were absent at loading go out again as
    // ordinary slots.
    for (const auto& [impl, bytes] : boss->UnknownData()) {
        pugi::xml_node slot = object.append_child("slot");
        slot.append_attribute("impl") = hexNumber(impl.Get()).c_str();
        slot.append_attribute("bytes") = toHex(bytes).c_str();
        ordered[impl] = slot;
    }
    // append_move puts each child at the end in turn, so walking the map leaves the children
    // sorted by implementation number, whichever loop created them.
    for (const auto& [impl, node] : ordered) object.append_move(node);
}

bool readObject(pugi::xml_node object, IDataBase& db, const ImplementationRegistry& registry) {
    uint32_t uid = 0, cls = 0;
    if (!parseNumber(object.attribute("uid").value(), uid) || uid == kInvalidUID ||
        !parseNumber(object.attribute("class").value(), cls)) {
        HostLog(0, "document file: an object without a valid uid or class\n");
        return false;
    }
    // The object has to be inserted before its data is read, because its class decides which
    // implementations exist to receive the entries.
    Boss* boss = db.InsertObject(uid, ClassID(cls));
    auto instances = boss->PersistentObjects();
    for (pugi::xml_node entry : object.children()) {
        uint32_t implNumber = 0;
        if (!parseNumber(entry.attribute("impl").value(), implNumber)) {
            HostLog(0, "document file: object %u has data without an implementation\n", uid);
            return false;
        }
        ImplementationID impl(implNumber);
        auto instance = instances.find(impl);
        if (std::strcmp(entry.name(), "slot") == 0) {
            Bytes bytes;
            if (!fromHex(entry.attribute("bytes").value(), bytes)) {
                HostLog(0, "document file: object %u has a damaged slot 0x%x\n", uid, implNumber);
                return false;
            }
            if (instance == instances.end()) {
                // Kept for the plug-in that is not loaded now, and written back unchanged.
                boss->UnknownData()[impl] = std::move(bytes);
                continue;
            }
            BinaryStream stream(bytes, nullptr);
            registry.FindNode(impl)->readWrite(instance->second, &stream, impl);
            // A short slot is only logged and loading goes on, whereas host data that does not
            // read, below, rejects the whole file.
            if (stream.Failed()) HostLog(1, "document file: slot 0x%x of object %u is short\n", implNumber, uid);
        } else if (std::strcmp(entry.name(), "data") == 0) {
            if (instance == instances.end()) {
                HostLog(1, "document file: class 0x%x has no implementation 0x%x; its data is dropped\n", cls,
                        implNumber);
                continue;
            }
            XMLPropertyStream stream(entry, true);
            registry.FindNode(impl)->readWrite(instance->second, &stream, impl);
            if (stream.Failed()) {
                HostLog(0, "document file: data 0x%x of object %u does not read\n", implNumber, uid);
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool DocumentFile::Write(IDataBase* db, const std::string& path) {
    if (!db || path.empty()) return false;
    const ImplementationRegistry& registry = HostApp::Current()->Registry();
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRootName);
    root.append_attribute("format") = kFormat;
    root.append_attribute("root") = db->GetRootUID();
    root.append_attribute("nextuid") = db->GetNextUID();
    for (UID uid : db->GetUIDs()) writeObject(root, db->GetObject(uid), registry);

    // The document is serialised in memory first, so the file is opened only once the full text is
    // ready.
    std::ostringstream text;
    doc.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
    std::string temporary = path + ".tmp";
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) {
        HostLog(0, "cannot write the document file %s\n", temporary.c_str());
        return false;
    }
    const std::string bytes = text.str();
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // Checked after close, which flushes the buffer, so that an error on the last bytes counts
    // too.
    const bool written = !file.fail();
    std::error_code ec;
    // The target is replaced only after a complete write; until then a file already at the path
    // stays as it was.
    if (written) std::filesystem::rename(temporary, path, ec);
    if (!written || ec) {
        std::filesystem::remove(temporary, ec);
        HostLog(0, "cannot write the document file %s\n", path.c_str());
        return false;
    }
    return true;
}

std::unique_ptr<IDataBase> DocumentFile::Read(const std::string& path) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    pugi::xml_node root = doc.child(kRootName);
    if (!parsed || !root) {
        HostLog(0, "%s is not a document file: %s\n", path.c_str(), parsed.description());
        return nullptr;
    }
    if (root.attribute("format").as_int() != kFormat) {
        HostLog(0, "%s has the unknown document format %s\n", path.c_str(), root.attribute("format").value());
        return nullptr;
    }
    const ImplementationRegistry& registry = HostApp::Current()->Registry();
    auto db = std::make_unique<IDataBase>();
    // Loading mode covers the insertion and reading of all objects. The early return need not end
    // it, since the unique_ptr discards the half-filled database.
    db->SetLoading(true);
    for (pugi::xml_node object : root.children("object"))
        if (!readObject(object, *db, registry)) return nullptr;
    db->SetLoading(false);
    uint32_t rootUID = 0, nextUID = 0;
    // The root can be checked only now, because IsValidUID needs the objects to be in the
    // database.
    if (!parseNumber(root.attribute("root").value(), rootUID) || !db->IsValidUID(rootUID) ||
        !parseNumber(root.attribute("nextuid").value(), nextUID)) {
        HostLog(0, "%s has no valid root object\n", path.c_str());
        return nullptr;
    }
    db->SetRootUID(rootUID);
    // The counter is only ever raised. Standing at 13 with 20 in the file it becomes 20; with 5 in
    // the file it stays at 13, so a low number cannot lead to UIDs already in use.
    if (nextUID > db->GetNextUID()) db->SetNextUID(nextUID);
    return db;
}
