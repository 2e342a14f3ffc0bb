// What an update covers: reading the update options and the rules of what they include.
#include "dtpUpdateOptions.h"

#include "dtpLog.h"
#include "dtpXMLElement.h"

// Sets the three flags and the text range only. The selections stay empty, so a kind whose flag is
// false includes nothing until the caller fills its set.
dtpUpdateOptions::dtpUpdateOptions(bool allAttributes, bool allAssets, bool allTables, int32_t start, int32_t end)
    : allAttr(allAttributes), allAsset(allAssets), allTable(allTables), rangeStart(start), rangeEnd(end) {}

dtpUpdateOptions::dtpUpdateOptions(const dtpXMLElement& element) {
    if (element.name != u"updateOptions")
        return;
    allAttr = element.getBoolAttribute(u"allAttr");
    allAsset = element.getBoolAttribute(u"allAsset");
    allTable = element.getBoolAttribute(u"allTable");
    forced = element.getBoolAttribute(u"forced");
    dontUpdateValue = element.getBoolAttribute(u"dontUpdateValue");
    templateSection = element.getBoolAttribute(u"templateSection");
    repeatArea = element.getBoolAttribute(u"repeatArea");
    tryTableContent = element.getBoolAttribute(u"tryTableContent");
    versionChange = element.getIntAttribute(u"versionChange");
    // This switch is true by default, so it is read only when present; an element without it still
    // has the counts shown.
    if (element.hasAttribute(u"displayUpdateCount"))
        displayUpdateCount = element.getBoolAttribute(u"displayUpdateCount");
    element.getObjectRefAttributes(u"O", u"OT", object);
    for (const dtpXMLElement& child : element.children) {
        if (child.name != u"attribUpdate")
            continue;
        dtpAttribID attribute(child);
        // An entry equal to an empty identifier selects nothing and is left out of the sets.
        if (attribute.compareTo(dtpAttribID()) == 0)
            continue;
        int32_t type = child.getIntAttribute(u"type");
        // The type decides which set takes the entry: type 1, for example, goes to the assets. An
        // unknown type is logged and only that entry is dropped; the loop goes on.
        switch (type) {
        case 0:
            attributes.insert(attribute);
            break;
        case 1:
            assets.insert(attribute);
            break;
        case 2:
            tables.insert(attribute);
            break;
        default:
            DTP_LOG(0, "bad type passed %d - ignored", type);
            break;
        }
    }
}

// Clears the selections too, so nothing from an earlier use of the object survives beside the
// three flags. The field accepted is left as it was.
void dtpUpdateOptions::initDefaults(bool forcedUpdate) {
    allAttr = allAsset = allTable = true;
    attributes.clear();
    assets.clear();
    tables.clear();
    forced = forcedUpdate;
    dontUpdateValue = false;
    templateSection = repeatArea = attribGroup = true;
    tryTableContent = false;
    versionChange = 0;
    displayUpdateCount = true;
    object = dtpVORNObjectRef();
    rangeStart = rangeEnd = -1;
}

bool dtpUpdateOptions::isAttrIncluded(const dtpAttribID& attribute) const {
    if (attribute.isEmpty())
        return false;
    if (allAttr)
        return true;
    // Selections are compared in reduced form: the attribute reference is removed as well, so text
    // attributes differing only in it find the same entry.
    dtpAttribID key = dtpAttribID::withoutAttributeRef(dtpAttribID::selectionKey(attribute));
    // Asked first so that the entries are turned into text only when this log level is on.
    if (dtpLog::getInstance().isEnabled(4, "dtpUpdateOptions")) {
        DTP_LOG_CATEGORY(4, "dtpUpdateOptions", "searching for %ls", key.toString().c_str());
        for (const dtpAttribID& entry : attributes)
            DTP_LOG_CATEGORY(4, "dtpUpdateOptions", "Attribute is %ls", entry.toString().c_str());
    }
    return attributes.count(key) > 0;
}

bool dtpUpdateOptions::isAssetIncluded(const dtpAttribID& attribute) const {
    if (attribute.isEmpty())
        return false;
    // Unlike in isAttrIncluded, the key keeps the attribute reference.
    return allAsset || assets.count(dtpAttribID::selectionKey(attribute)) > 0;
}

bool dtpUpdateOptions::isTableIncluded(const dtpAttribID& attribute) const {
    if (attribute.isEmpty())
        return false;
    return allTable || tables.count(dtpAttribID::selectionKey(attribute)) > 0;
}
