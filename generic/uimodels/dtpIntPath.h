#pragma once
// The path of a node in a generic tree model: the child indexes from the root (empty: the root),
// ordered element by element as signed integers, then the shorter path first.

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class dtpIntPath {
public:
    // A path read from outside data (a stream, a drag) longer than this is refused: no tree of the
    // plug-in is nearly this deep, and the count is never trusted for an allocation.
    static constexpr int32_t kMaxLength = 1024;

    dtpIntPath() = default;
    dtpIntPath(std::initializer_list<int32_t> indexes) : indexes_(indexes) {}
    explicit dtpIntPath(std::vector<int32_t> indexes) : indexes_(std::move(indexes)) {}

    bool isRoot() const { return indexes_.empty(); }
    size_t size() const { return indexes_.size(); }
    int32_t operator[](size_t i) const { return indexes_[i]; }
    int32_t last() const { return indexes_.back(); }
    const std::vector<int32_t>& indexes() const { return indexes_; }

    void append(int32_t index) { indexes_.push_back(index); }
    void clear() { indexes_.clear(); }
    // This path with one more index.
    dtpIntPath child(int32_t index) const;
    // This path less its last index; the root's parent is the root.
    dtpIntPath parent() const;
    // True when this path is other or lies below it.
    bool startsWith(const dtpIntPath& other) const;
    // "1, 2, 3" (empty for the root).
    std::string toString() const;
    // -1, 0 or 1: index by index as signed integers, then the shorter path first. This lists a tree
    // depth first, each node right before its first child.
    int32_t compare(const dtpIntPath& other) const;

    friend bool operator==(const dtpIntPath&, const dtpIntPath&) = default;
    friend std::strong_ordering operator<=>(const dtpIntPath& a, const dtpIntPath& b) {
        return a.indexes_ <=> b.indexes_;
    }

private:
    std::vector<int32_t> indexes_;
};
