#pragma once
// The system's own XML element: a name, attributes sorted by name (UTF-16 code-unit order),
// ordered children held by value, and the position of its content in the text it was read from.
// The readers are small and lenient: malformed input gives a partly filled element, never an error.

#include "dtpXMLAttributeMap.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <string>

class dtpDB_ID;
class dtpContextID;
class dtpWorkspaceID;
class dtpAttribID;
class dtpVORNObjectRef;

class dtpXMLElement {
public:
    // Sorted as std::u16string's operator< compares, by code units as unsigned numbers, shorter
    // first on a common prefix: exactly the attribute order of the writer.
    using AttributeMap = dtpXMLAttributeMap;
    using ChildList = std::list<dtpXMLElement>;

    // Writer modes of toString.
    enum Mode : uint32_t { kSingleTag = 0, kStartTag = 1, kEndTag = 2, kTree = 3, kStartEndTag = 4 };

    dtpXMLElement() = default;
    dtpXMLElement(const dtpXMLElement&) = default;
    dtpXMLElement(dtpXMLElement&&) noexcept = default;
    dtpXMLElement& operator=(const dtpXMLElement&) = default;
    dtpXMLElement& operator=(dtpXMLElement&&) noexcept = default;
    virtual ~dtpXMLElement() = default;

    AttributeMap attributes;
    ChildList children;
    std::u16string name;
    int32_t contentStart = 0;
    int32_t contentEnd = 0;

    void setName(const std::u16string& newName, bool clearAttributes);
    void addChild(const dtpXMLElement& child);

    void removeAttribute(const std::u16string& attrName);
    bool hasAttribute(const std::u16string& attrName) const;
    // The value, or one shared empty string when absent.
    const std::u16string& getAttribute(const std::u16string& attrName) const;
    // An empty value removes the attribute.
    void setAttribute(const std::u16string& attrName, const std::u16string& value);

    std::u16string toString(uint32_t mode) const;
    std::u16string toIndentedString(uint64_t depth) const;

    static std::u16string encodeEntities(const std::u16string& text);
    // The range is clamped to the text.
    static std::u16string decodeEntities(const std::u16string& text, uint64_t start, uint64_t end);

    // The characters of element and attribute names: letters and digits of any script, judged
    // one UTF-16 code unit at a time (so characters beyond the basic plane never qualify).
    static bool isNameCharacter(char16_t c);
    // What the readers skip as white space: the ASCII and Unicode spaces, not the no-break ones.
    static bool isWhiteSpace(char16_t c);

    // Readers. Elements nested deeper than kMaxReadDepth are read without their children; fromString
    // reads nothing of a text past dtpXMLReadLimit's limits.
    static constexpr unsigned kMaxReadDepth = 256;
    void fromString(const std::u16string& text);
    void startTagFromString(const std::u16string& text);
    void addChildrenFromString(const std::u16string& text);
    void parseElement(const std::u16string& text, uint64_t& position);
    // The text of the next element from the position on (to its end tag, or to "/>" when empty), with
    // the position set to its "<"; empty when no element follows.
    static std::u16string getNextElementText(const std::u16string& text, uint64_t& position);

    // Typed getters: numbers read as a classic-locale stream extracts them ("12px" reads 12);
    // an absent attribute or a failed read gives 0, false or empty.
    void getStringAttribute(const std::u16string& attrName, std::u16string& value) const;
    std::u16string getStringAttribute(const std::u16string& attrName) const;
    int32_t getIntAttribute(const std::u16string& attrName) const;
    int32_t getLongAttribute(const std::u16string& attrName) const;
    uint32_t getUnsignedLongAttribute(const std::u16string& attrName) const;
    uint64_t getUInt64Attribute(const std::u16string& attrName) const;
    double getDoubleAttribute(const std::u16string& attrName) const;
    // "1", "true" or "yes" (any case) read true; absent, empty, "0", "false" or "no" false; any
    // other value is an error of the log that names the attribute, and reads false.
    bool getBoolAttribute(const std::u16string& attrName) const;

    // Typed setters: classic-locale stream formatting; a zero value removes the attribute (keepZero:
    // writes "0", for a value whose absence reads as another).
    void setIntAttribute(const std::u16string& attrName, int32_t value, bool keepZero = false);
    void setLongAttribute(const std::u16string& attrName, int32_t value);
    void setUnsignedLongAttribute(const std::u16string& attrName, uint32_t value);
    void setDoubleAttribute(const std::u16string& attrName, double value);
    void setBoolAttribute(const std::u16string& attrName, bool value, bool keepFalse = false);

    // Identifiers, attribute identifiers and object references stored as attributes; defined
    // beside those types.
    void getIDAttribute(const std::u16string& attrName, dtpDB_ID& id) const;
    dtpContextID getContextIDAttribute(const std::u16string& attrName) const;
    dtpWorkspaceID getWorkspaceIDAttribute(const std::u16string& attrName) const;
    void setIDAttribute(const std::u16string& attrName, const dtpDB_ID& id);
    dtpAttribID getAttribIDAttribute(const std::u16string& attrName) const;
    dtpAttribID getAttribIDFromAttributes(const std::u16string& idName, const std::u16string& priceNumberName,
                                          const std::u16string& transformationName,
                                          const std::u16string& sourceRefName,
                                          const std::u16string& nodeFilterName) const;
    void getNodeFilterAttribute(const std::u16string& attrName, std::u16string& value) const;
    dtpVORNObjectRef getObjectRefAttributes(const std::u16string& idName, const std::u16string& typeName) const;
    void getObjectRefAttributes(const std::u16string& idName, const std::u16string& typeName,
                                dtpVORNObjectRef& ref) const;
    void setObjectRefAttributes(const std::u16string& idName, const std::u16string& typeName,
                                const dtpVORNObjectRef& ref);
};
