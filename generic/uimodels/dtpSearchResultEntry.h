#pragma once
// One entry of the search results list, owned by the search state; what it holds beyond its
// display text is the search's own.

#include <string>

class dtpSearchResultEntry {
public:
    virtual ~dtpSearchResultEntry() = default;
    virtual std::u16string getText() const = 0;
};
