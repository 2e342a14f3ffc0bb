// The path of a node in a generic tree model.
#include "dtpIntPath.h"

#include <algorithm>

// Derives child and parent paths as copies, leaving the original unchanged, and compares and
// prints paths.
dtpIntPath dtpIntPath::child(int32_t index) const {
    dtpIntPath result(*this);
    result.append(index);
    return result;
}

dtpIntPath dtpIntPath::parent() const {
    dtpIntPath result(*this);
    if (!result.indexes_.empty()) result.indexes_.pop_back();
    return result;
}

bool dtpIntPath::startsWith(const dtpIntPath& other) const {
    // The size test must come first, as std::equal reads as many indexes from this path as other
    // has.
    return other.size() <= size() && std::equal(other.indexes_.begin(), other.indexes_.end(), indexes_.begin());
}

std::string dtpIntPath::toString() const {
    std::string text;
    for (size_t i = 0; i < indexes_.size(); ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(indexes_[i]);
    }
    return text;
}

int32_t dtpIntPath::compare(const dtpIntPath& other) const {
    const auto order = *this <=> other;
    // For example {1} comes before {1, 0}, which comes before {2}.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}
