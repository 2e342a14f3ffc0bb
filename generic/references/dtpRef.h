#pragma once
// Base of the reference tags laid over placed text: an XML element whose attributes name the
// server data of the range, with the operations every kind shares (deleted text, escaping,
// place data) and the virtual operations through which page items drive any kind.

#include "dtpAttribID.h"
#include "dtpContextID.h"
#include "dtpVORNObjectRef.h"
#include "dtpWorkspaceID.h"
#include "dtpXMLElement.h"

#include <memory>
#include <string>
#include <vector>

class dtpPlaceData;

class dtpRef : public dtpXMLElement {
public:
    // Base attributes of every kind.
    static constexpr const char16_t* kDefaultText = u"TF";
    static constexpr const char16_t* kDeleteBefore = u"DB";
    static constexpr const char16_t* kDeleteAfter = u"DA";
    static constexpr const char16_t* kDeletedText = u"DELT";
    static constexpr const char16_t* kObjectID = u"O";
    static constexpr const char16_t* kObjectType = u"OT";

    // An empty element with every field cleared.
    explicit dtpRef(dtpRef* parent);
    // "TF", "DB" and "DA" from the place data's default text and delete counts.
    dtpRef(const dtpPlaceData& data, dtpRef* parent);
    // A copy of the element (name, attributes, content range) with every field cleared.
    dtpRef(const dtpXMLElement& element, dtpRef* parent);
    dtpRef(const dtpRef&) = delete;
    dtpRef& operator=(const dtpRef&) = delete;
    ~dtpRef() override;

    // Decodes a stored value: "\n" and "\r" give a carriage return (the host's paragraph end),
    // "\t" a tab, a backslash before any other character gives that character.
    virtual std::u16string unescapeValue(const std::u16string& stored) const;
    // Written in front of and behind the range when it is cut into deleted text.
    virtual std::u16string getOpenTagText() const = 0;
    virtual std::u16string getCloseTagText() const = 0;
    virtual dtpContextID getContextID() const;
    virtual dtpWorkspaceID getWorkspaceID() const;
    virtual dtpVORNObjectRef getObjectRef() const;
    // Resets the place data and fills what the reference says of how it was placed.
    virtual dtpPlaceData& getPlaceData(dtpPlaceData& data) const;
    // The reference as literal tag text (tag form).
    virtual std::u16string getTagText() const;
    virtual dtpAttribID getAttribID() const;
    virtual dtpContextID getVersionContextID() const;
    // Each map or set operation returns whether it changed the reference.
    virtual bool mapContext(const dtpContextID& context);
    virtual bool mapVersionContext(const dtpContextID& context);
    virtual bool mapWorkspace(const dtpWorkspaceID& workspace);
    virtual bool setObjectRef(const dtpVORNObjectRef& object);
    virtual std::u16string getVersionObject() const;
    virtual bool mapVersionObject(const std::u16string& versionObject);
    virtual bool isRealAttribute() const;
    virtual std::vector<std::u16string> splitValue(const std::u16string& value) const;
    virtual bool isValid() const = 0;
    virtual std::u16string getPlacedValue() const;

    // Logs the text at debug level and keeps it as "DELT" (an empty text removes it).
    void setTextDeleted(const std::u16string& text);
    const std::u16string& getDefaultText() const { return getAttribute(kDefaultText); }
    const std::u16string& getDeletedText() const { return getAttribute(kDeletedText); }
    dtpVORNObjectRef getObjectRefFromAttributes(const std::u16string& idCode, const std::u16string& typeCode) const;
    // "<" and ">" written as "\<" and "\>": imported as tagged text, a tag comes back as text.
    static std::u16string escapeTagText(const std::u16string& text);

    dtpRef* getParentRef() const { return parentRef; }
    bool getHasContent() const { return hasContent; }

protected:
    // ("O", "OT").
    dtpVORNObjectRef getObjectAttributes() const { return getObjectRefFromAttributes(kObjectID, kObjectType); }
    // Writes ("O", "OT") when the object differs from them (and, unless allowEmpty, is not
    // empty); whether it wrote.
    bool replaceObjectAttributes(const dtpVORNObjectRef& object, bool allowEmpty);
    // The empty-element text without its closing slash: the start tag of a block reference.
    std::u16string startTagFromEmptyElement() const;

    // A nested reference whose placement is unfinished.
    std::unique_ptr<dtpRef> pendingRef;
    bool hasContent = false;
    dtpRef* parentRef = nullptr;
};
