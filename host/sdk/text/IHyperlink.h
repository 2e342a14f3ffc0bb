#pragma once
// Hyperlinks of a document: destinations (a name, a key, a URL, hidden or not) and sources (a name
// and the destination they lead to; the characters of a source carry its UID).

#include "IPMUnknown.h"
#include "TextIDs.h"

#include <string>
#include <vector>

struct HyperlinkData {
    std::u16string name;
    std::u16string key;
    std::u16string url;        // destinations
    bool hidden = false;       // destinations
    UID destination = kInvalidUID;  // sources
    bool operator==(const HyperlinkData&) const = default;
};

class IHyperlink : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IHYPERLINK.value };
    virtual const HyperlinkData& Get() const = 0;
    virtual void Set(const HyperlinkData& data) = 0;
};

class IHyperlinkList : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IHYPERLINKLIST.value };
    virtual const std::vector<UID>& GetDestinations() const = 0;
    virtual const std::vector<UID>& GetSources() const = 0;
    virtual void AddDestination(UID destination) = 0;
    virtual void AddSource(UID source) = 0;
};
