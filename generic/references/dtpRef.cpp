// Shared operations of the reference tags.

#include "dtpRef.h"

#include "dtpLog.h"
#include "dtpPlaceData.h"

dtpRef::dtpRef(dtpRef* parent) : parentRef(parent) {}

dtpRef::dtpRef(const dtpPlaceData& data, dtpRef* parent) : parentRef(parent) {
    setAttribute(kDefaultText, data.defaultText);
    setIntAttribute(kDeleteBefore, data.deleteBefore);
    setIntAttribute(kDeleteAfter, data.deleteAfter);
}

dtpRef::dtpRef(const dtpXMLElement& element, dtpRef* parent) : parentRef(parent) {
    name = element.name;
    attributes = element.attributes;
    contentStart = element.contentStart;
    contentEnd = element.contentEnd;
}

dtpRef::~dtpRef() = default;

std::u16string dtpRef::unescapeValue(const std::u16string& stored) const {
    std::u16string value;
    value.reserve(stored.size());
    bool escaped = false;
    for (char16_t c : stored) {
        if (!escaped && c == u'\\') {
            escaped = true;
            continue;
        }
        if (escaped && (c == u'n' || c == u'r'))
            value += u'\r';
        else if (escaped && c == u't')
            value += u'\t';
        else
            value += c;
        escaped = false;
    }
    return value;
}

dtpContextID dtpRef::getContextID() const { return {}; }
dtpWorkspaceID dtpRef::getWorkspaceID() const { return {}; }
dtpVORNObjectRef dtpRef::getObjectRef() const { return {}; }

dtpPlaceData& dtpRef::getPlaceData(dtpPlaceData& data) const {
    data = dtpPlaceData();
    data.resetForContext(getContextID());
    data.defaultText = getDefaultText();
    data.deleteBefore = getIntAttribute(kDeleteBefore);
    data.deleteAfter = getIntAttribute(kDeleteAfter);
    return data;
}

std::u16string dtpRef::getTagText() const { return toString(kSingleTag); }
dtpAttribID dtpRef::getAttribID() const { return {}; }
dtpContextID dtpRef::getVersionContextID() const { return {}; }
bool dtpRef::mapContext(const dtpContextID&) { return false; }
bool dtpRef::mapVersionContext(const dtpContextID&) { return false; }
bool dtpRef::mapWorkspace(const dtpWorkspaceID&) { return false; }
bool dtpRef::setObjectRef(const dtpVORNObjectRef&) { return false; }
std::u16string dtpRef::getVersionObject() const { return {}; }
bool dtpRef::mapVersionObject(const std::u16string&) { return false; }
bool dtpRef::isRealAttribute() const { return false; }
std::vector<std::u16string> dtpRef::splitValue(const std::u16string& value) const { return {value}; }
std::u16string dtpRef::getPlacedValue() const { return {}; }

void dtpRef::setTextDeleted(const std::u16string& text) {
    DTP_LOG_CATEGORY(dtpLog::kDebug, "dtpRef", "Set text deleted to %ls\n", text.c_str());
    setAttribute(kDeletedText, text);
}

dtpVORNObjectRef dtpRef::getObjectRefFromAttributes(const std::u16string& idCode,
                                                    const std::u16string& typeCode) const {
    return getObjectRefAttributes(idCode, typeCode);
}

std::u16string dtpRef::escapeTagText(const std::u16string& text) {
    std::u16string escaped;
    escaped.reserve(text.size());
    for (char16_t c : text) {
        if (c == u'<' || c == u'>') escaped += u'\\';
        escaped += c;
    }
    return escaped;
}

bool dtpRef::replaceObjectAttributes(const dtpVORNObjectRef& object, bool allowEmpty) {
    if ((!allowEmpty && object.isEmpty()) || object == getObjectAttributes()) return false;
    setObjectRefAttributes(kObjectID, kObjectType, object);
    return true;
}

std::u16string dtpRef::startTagFromEmptyElement() const {
    std::u16string tag = toString(kSingleTag);
    if (tag.size() > 1) tag.erase(tag.size() - 2, 1);
    return tag;
}
