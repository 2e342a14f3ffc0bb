#pragma once
// Base of the server identifier types: a polymorphic value whose whole state is one identifier
// text, exactly as the server handed it out. The derived types only keep a context apart from a
// workspace at compile time; they share this ordering, so they can key ordered maps.

#include <compare>
#include <string>

class dtpDB_ID {
public:
    dtpDB_ID() = default;
    explicit dtpDB_ID(const std::u16string& text) : id(text) {}
    explicit dtpDB_ID(std::u16string&& text) noexcept : id(std::move(text)) {}
    dtpDB_ID(const dtpDB_ID&) = default;
    dtpDB_ID(dtpDB_ID&& other) noexcept;
    dtpDB_ID& operator=(const dtpDB_ID&) = default;
    dtpDB_ID& operator=(dtpDB_ID&& other) noexcept;

    // Slot order is part of the record layout the two plug-ins share: destructor, compare,
    // isEmpty, clear.
    virtual ~dtpDB_ID() = default;
    // -1, 0 or 1 in UTF-16 code-unit order, shorter first on a common prefix. Looks at the text
    // only, not at the other identifier's type.
    virtual int compare(const dtpDB_ID& other) const;
    virtual bool isEmpty() const;
    virtual void clear();

    // Code-unit order of two texts, as compare uses it.
    static int compareText(const std::u16string& a, const std::u16string& b);

    std::u16string id;
};

// Ordering and equality through the virtual compare, so every identifier type is a map key.
inline bool operator==(const dtpDB_ID& a, const dtpDB_ID& b) { return a.compare(b) == 0; }
inline std::strong_ordering operator<=>(const dtpDB_ID& a, const dtpDB_ID& b) { return a.compare(b) <=> 0; }
