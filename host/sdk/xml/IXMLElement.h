#pragma once
// An element of a document's XML structure: a tag, attributes, a parent and ordered children, and
// its content: nothing, a page item, a whole story, or the text between two markers of a story
// (the story keeps the markers; their positions give the range).

#include "IPMUnknown.h"
#include "TextIDs.h"

#include <map>
#include <string>

class IXMLElement : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IXMLELEMENT.value };
    enum ContentKind : int32_t { kNoContent = 0, kPageItem = 1, kStory = 2, kTextRange = 3 };
    using Attributes = std::map<std::u16string, std::u16string>;

    virtual UID GetTagUID() const = 0;
    virtual void SetTagUID(UID tag) = 0;
    virtual const Attributes& GetAttributes() const = 0;
    // An empty value removes the attribute.
    virtual void SetAttribute(const std::u16string& name, const std::u16string& value) = 0;
    virtual UID GetParentUID() const = 0;
    virtual void SetParentUID(UID parent) = 0;
    virtual int32_t GetChildCount() const = 0;
    virtual UID GetNthChildUID(int32_t index) const = 0;
    // index -1 appends.
    virtual void InsertChild(UID child, int32_t index = -1) = 0;
    virtual void RemoveChild(UID child) = 0;
    virtual ContentKind GetContentKind() const = 0;
    // The page item or story of the content (for a text range, its story).
    virtual UID GetContentUID() const = 0;
    virtual void SetContent(ContentKind kind, UID content) = 0;
};
