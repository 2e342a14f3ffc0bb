#pragma once
// The attributes of an XML element: name-value pairs in one array sorted by name, with the
// look-ups and updates of an ordered map.
//
// An element holds a handful of attributes: one array searched by halving costs one allocation
// where a tree costs one per attribute, and it is read in order as it was written. Iterators and
// references are invalidated by any insertion or erasure, as a vector's are.
//
//     dtpXMLAttributeMap attributes{{u"OT", u"Product"}, {u"O", u"P-100"}};  // stored O, OT
//     attributes[u"A"] = u"name";                                              // A, O, OT
//     for (const auto& [name, value] : attributes) ...

#include <algorithm>
#include <compare>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

class dtpXMLAttributeMap {
public:
    using key_type = std::u16string;
    using mapped_type = std::u16string;
    using value_type = std::pair<std::u16string, std::u16string>;
    using Store = std::vector<value_type>;
    using iterator = Store::iterator;
    using const_iterator = Store::const_iterator;
    using reverse_iterator = Store::reverse_iterator;
    using const_reverse_iterator = Store::const_reverse_iterator;
    using size_type = Store::size_type;

    dtpXMLAttributeMap() = default;
    // As a map takes a list: a repeated name keeps its first value.
    dtpXMLAttributeMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) emplace(entry.first, entry.second);
    }

    iterator begin() { return store.begin(); }
    iterator end() { return store.end(); }
    const_iterator begin() const { return store.begin(); }
    const_iterator end() const { return store.end(); }
    const_iterator cbegin() const { return store.cbegin(); }
    const_iterator cend() const { return store.cend(); }
    reverse_iterator rbegin() { return store.rbegin(); }
    reverse_iterator rend() { return store.rend(); }
    const_reverse_iterator rbegin() const { return store.rbegin(); }
    const_reverse_iterator rend() const { return store.rend(); }

    size_type size() const { return store.size(); }
    bool empty() const { return store.empty(); }
    void clear() { store.clear(); }
    void reserve(size_type count) { store.reserve(count); }

    // The first entry whose name is not before the name.
    iterator lower_bound(std::u16string_view name) { return std::lower_bound(begin(), end(), name, nameBefore); }
    const_iterator lower_bound(std::u16string_view name) const {
        return std::lower_bound(begin(), end(), name, nameBefore);
    }
    iterator find(std::u16string_view name) {
        const iterator at = lower_bound(name);
        return at != end() && at->first == name ? at : end();
    }
    const_iterator find(std::u16string_view name) const {
        const const_iterator at = lower_bound(name);
        return at != end() && at->first == name ? at : end();
    }
    size_type count(std::u16string_view name) const { return find(name) != end() ? 1 : 0; }
    bool contains(std::u16string_view name) const { return find(name) != end(); }

    // The value of the name, added empty when absent.
    std::u16string& operator[](std::u16string_view name) { return emplace(name, std::u16string()).first->second; }

    // Names are taken as std::u16string (moved in) or anything that views as one.
    // Adds the entry unless the name is there; the entry of the name, and whether it was added.
    template <typename Name, typename Value>
    std::pair<iterator, bool> emplace(Name&& name, Value&& value) {
        const iterator at = lower_bound(name);
        if (at != end() && at->first == std::u16string_view(name)) return {at, false};
        return {store.emplace(at, entry(std::forward<Name>(name), std::forward<Value>(value))), true};
    }
    // As emplace; a hint at the end (where entries read in order go) saves the search.
    template <typename Name, typename Value>
    iterator emplace_hint(const_iterator hint, Name&& name, Value&& value) {
        // Through nameBefore: clang 14 fails on a rewritten '<' between strings inside a template.
        if (hint == end() && (empty() || nameBefore(store.back(), name))) {
            // Built in place: a string moved into the store would be copied (short ones are).
            store.emplace_back(std::piecewise_construct, std::forward_as_tuple(std::forward<Name>(name)),
                               std::forward_as_tuple(std::forward<Value>(value)));
            return std::prev(end());
        }
        return emplace(std::forward<Name>(name), std::forward<Value>(value)).first;
    }
    // Adds the entry or replaces the value of the name; whether it was added.
    template <typename Name, typename Value>
    std::pair<iterator, bool> insert_or_assign(Name&& name, Value&& value) {
        const iterator at = lower_bound(name);
        if (at != end() && at->first == std::u16string_view(name)) {
            at->second = std::forward<Value>(value);
            return {at, false};
        }
        return {store.emplace(at, entry(std::forward<Name>(name), std::forward<Value>(value))), true};
    }

    size_type erase(std::u16string_view name) {
        const iterator at = find(name);
        if (at == end()) return 0;
        store.erase(at);
        return 1;
    }
    iterator erase(const_iterator at) { return store.erase(at); }

    friend bool operator==(const dtpXMLAttributeMap&, const dtpXMLAttributeMap&) = default;
    friend auto operator<=>(const dtpXMLAttributeMap&, const dtpXMLAttributeMap&) = default;

private:
    template <typename Name, typename Value>
    static value_type entry(Name&& name, Value&& value) {
        return value_type(std::piecewise_construct, std::forward_as_tuple(std::forward<Name>(name)),
                          std::forward_as_tuple(std::forward<Value>(value)));
    }

    // Code-unit order, shorter first on a common prefix: the order of std::u16string's operator<.
    static bool nameBefore(const value_type& entry, std::u16string_view name) { return entry.first < name; }

    Store store;
};
