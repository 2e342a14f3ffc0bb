#pragma once
// The items of a list of owners as plain pointers, for calls that look at items they do not own.

#include <vector>

template <class Owners>
std::vector<typename Owners::value_type::element_type*> dtpRawPointers(const Owners& owners) {
    std::vector<typename Owners::value_type::element_type*> pointers;
    pointers.reserve(owners.size());
    for (const auto& owner : owners)
        pointers.push_back(owner.get());
    return pointers;
}
