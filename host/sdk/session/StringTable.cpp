// The host's string tables of translatable keys.
#include "StringTable.h"

#include "HostText.h"
#include "HostLog.h"

// Merges lists of UTF-8 entries into one UTF-16 map that Translate searches, so the order of the
// Add calls decides which text a key defined by several lists keeps.
void StringTable::Add(const std::vector<StringTableEntry>& entries) {
    for (const StringTableEntry& entry : entries) {
        if (!texts_.emplace(HostText::FromUTF8(entry.key), HostText::FromUTF8(entry.text)).second)
            HostLog(1, "string key %s is defined twice; the first text stays\n", entry.key);
    }
}

std::u16string StringTable::Translate(const std::u16string& key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? key : it->second;
}
