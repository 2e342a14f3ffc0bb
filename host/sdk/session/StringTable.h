#pragma once
// The host's string tables: translatable keys and their texts, filled from each library's resources.

#include "PlugInResources.h"

#include <map>
#include <string>

class StringTable {
public:
    void Add(const std::vector<StringTableEntry>& entries);
    // The text of the key, or the key itself when no table has it.
    std::u16string Translate(const std::u16string& key) const;
    bool Has(const std::u16string& key) const { return texts_.count(key) != 0; }

private:
    std::map<std::u16string, std::u16string> texts_;
};
