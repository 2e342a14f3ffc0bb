#pragma once
// The identity of a host page item: the document's database and the item's UID, or none.
// Generic code only compares, copies and prints it; the host side makes it from its own item
// references. It is the key of the update and write-back maps, so its order must be strict:
// none sorts before every identity, and identities order by database, then UID.

#include <cstdint>
#include <string>

class dtpPageItem;

class dtpPageItemIDData {
public:
    dtpPageItemIDData() = default;
    // database is the host's document database, used only as an opaque identity.
    dtpPageItemIDData(const void* database, uint32_t uid) : fDatabase(database), fUID(uid), fHasRef(true) {}
    // The identity of a generic page item: none for a null item or an item without helper.
    explicit dtpPageItemIDData(const dtpPageItem* item);

    bool isNone() const { return !fHasRef; }
    const void* getDatabase() const { return fDatabase; }
    uint32_t getUID() const { return fUID; }
    // The UID as decimal text; empty for none.
    std::u16string getUIDString() const;

    bool operator==(const dtpPageItemIDData& other) const;
    bool operator!=(const dtpPageItemIDData& other) const { return !(*this == other); }
    bool operator<(const dtpPageItemIDData& other) const;

private:
    const void* fDatabase = nullptr;
    uint32_t fUID = 0;
    bool fHasRef = false;
};
