// Collects the update data of one page item from the page item and its references.
#include "dtpFrameUpdateDataManipulator.h"

#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpXMLElement.h"

#include <algorithm>
#include <vector>

namespace {

using UpdateItem = dtpFrameUpdateData::UpdateItem;

// The reply is a sequence of tags, one per line.
class ReplyWriter {
public:
    // Nothing here checks the nesting: whoever writes a start tag must write the matching end tag
    // after the children.
    void single(const dtpXMLElement& element) { fTags.push_back(element.toString(dtpXMLElement::kSingleTag)); }
    void start(const dtpXMLElement& element) { fTags.push_back(element.toString(dtpXMLElement::kStartTag)); }
    void end(const dtpXMLElement& element) { fTags.push_back(element.toString(dtpXMLElement::kEndTag)); }

    std::u16string text() const {
        std::u16string out;
        // The line break goes before each tag but the first, so three tags give two breaks and the
        // text does not end with one.
        for (size_t i = 0; i < fTags.size(); ++i)
            out += (i ? u"\n" : u"") + fTags[i];
        return out;
    }

private:
    std::vector<std::u16string> fTags;
};

dtpXMLElement element(const char16_t* name) {
    dtpXMLElement e;
    e.setName(name, true);
    return e;
}

// Start and end are written as stored, so a section of a whole frame carries its start of -1 into
// the reply.
dtpXMLElement rangeElement(const char16_t* name, const UpdateItem& item) {
    dtpXMLElement e = element(name);
    e.setIntAttribute(u"start", item.start);
    e.setIntAttribute(u"end", item.end);
    return e;
}

// An item with the fields every kind has; the others empty.
UpdateItem newItem(int32_t kind, const dtpAttribID& attribute, int32_t start, int32_t end) {
    UpdateItem item;
    item.kind = kind;
    item.attribute = attribute;
    item.start = start;
    item.end = end;
    return item;
}

// The enclosing pair of tags is written even when no attribute has changed, so a reader finds the
// element in every table and conditional reference.
void writeAttribChanges(ReplyWriter& out, const UpdateItem& item) {
    dtpXMLElement changes = element(u"AttribChanges");
    out.start(changes);
    for (const dtpAttribID& changed : item.changedAttributes) {
        dtpXMLElement attrib = element(u"Attrib");
        attrib.setAttribute(u"attribID", changed.id);
        out.single(attrib);
    }
    out.end(changes);
}

// Used for the placed and the server's objects alike, under different names. Both come from sets,
// so the two lists are in the same order and an empty one is still written as a start and an end
// tag.
void writeObjects(ReplyWriter& out, const char16_t* name, const std::set<dtpVORNObjectRef>& objects) {
    dtpXMLElement list = element(name);
    out.start(list);
    for (const dtpVORNObjectRef& object : objects) {
        dtpXMLElement entry = element(u"Object");
        entry.setAttribute(u"objectID", object.objectID);
        entry.setAttribute(u"objectTypeID", object.objectTypeID);
        out.single(entry);
    }
    out.end(list);
}

// Turns one item into tags. Kinds with children write start, children and end; the others write a
// single tag. A new kind needs a case here as well as in the comparison, or it is logged and
// missing from the reply.
void writeItem(ReplyWriter& out, const UpdateItem& item, bool fullTable) {
    switch (item.kind) {
    case dtpFrameUpdateData::kAttribute: {
        dtpXMLElement attr = rangeElement(u"Attr", item);
        attr.setAttribute(u"attribID", item.attribute.id);
        attr.setAttribute(u"dataValue", item.dataValue);
        attr.setAttribute(u"textSep", item.textSeparator);
        attr.setAttribute(u"dbValue", item.dbValue);
        attr.setAttribute(u"failText", item.failText);
        attr.setBoolAttribute(u"tableStructureMatch", item.tableStructureMatch);
        out.single(attr);
        break;
    }
    // No range is written, since addAsset stores 0 and 0 for it. The placed assets and their
    // versions are not part of the reply either.
    case dtpFrameUpdateData::kAsset: {
        dtpXMLElement asset = element(u"Asset");
        asset.setAttribute(u"assetsID", item.attribute.id);
        out.single(asset);
        break;
    }
    case dtpFrameUpdateData::kTable: {
        dtpXMLElement table = rangeElement(u"Table", item);
        table.setAttribute(u"tableID", item.attribute.id);
        table.setBoolAttribute(u"tableStructureMatch", item.tableStructureMatch);
        out.start(table);
        writeAttribChanges(out, item);
        // The two table values are added only on request; the changed attributes and the structure
        // flag are written either way.
        if (fullTable) {
            dtpXMLElement placed = element(u"PlacedValue");
            placed.setAttribute(u"tableValue", item.dataValue);
            out.single(placed);
            dtpXMLElement database = element(u"DatabaseValue");
            database.setAttribute(u"tableValue", item.dbValue);
            out.single(database);
        }
        out.end(table);
        break;
    }
    case dtpFrameUpdateData::kTemplateSection:
    case dtpFrameUpdateData::kRepeatArea: {
        // Both kinds have the same content and differ only in the element name.
        dtpXMLElement section =
            rangeElement(item.kind == dtpFrameUpdateData::kTemplateSection ? u"TemplateSection" : u"RepeatArea", item);
        out.start(section);
        writeObjects(out, u"PlacedData", item.placedObjects);
        writeObjects(out, u"DatabaseData", item.databaseObjects);
        out.end(section);
        break;
    }
    case dtpFrameUpdateData::kConditionalRef: {
        dtpXMLElement condRef = rangeElement(u"CondRef", item);
        out.start(condRef);
        writeAttribChanges(out, item);
        out.end(condRef);
        break;
    }
    case dtpFrameUpdateData::kAttributeGroup: {
        dtpXMLElement group = rangeElement(u"AttrGroup", item);
        group.setAttribute(u"attribGroupID", item.attribute.id);
        out.single(group);
        break;
    }
    default:
        // The kind is a plain integer, so a value outside the enumeration can get here. No tag is
        // written for it, which keeps the surrounding tags paired.
        DTP_LOG(0, "Unknown updateData type");
        break;
    }
}

}  // namespace

dtpFrameUpdateDataManipulator::dtpFrameUpdateDataManipulator(const dtpContextID& context,
                                                             const std::u16string& version)
    : data(context, version) {}

dtpFrameUpdateDataManipulator& dtpFrameUpdateDataManipulator::getInstance() {
    // The shared instance has no context or version of its own. That is enough for perform, which
    // works on the document it is given and never touches data.
    static dtpFrameUpdateDataManipulator instance{dtpContextID(), std::u16string()};
    return instance;
}

// The key is filled only when the item is accepted. An item without a context takes the page
// item's: with an empty context and a page item in C1 the key says C1, and with both empty the
// item is refused.
bool dtpFrameUpdateDataManipulator::makeKey(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                            const dtpVORNObjectRef& object,
                                            const dtpAttribID::SourceRefID& sourceRef,
                                            dtpFrameUpdateData::FrameKey& key) const {
    if ((context.isEmpty() && data.context.isEmpty()) || workspace.isEmpty() || object.isEmpty())
        return false;
    key.context = context.isEmpty() ? data.context : context;
    key.workspace = workspace;
    key.object = object;
    // The version is part of the key's order, so if data.version changes between two additions,
    // items of the same object end up in two frames.
    key.version = data.version;
    key.sourceRef = sourceRef;
    return true;
}

void dtpFrameUpdateDataManipulator::add(const dtpFrameUpdateData::FrameKey& key, UpdateItem&& item,
                                        bool unlessListed) {
    // Looking up the key creates the list when it is new. It cannot stay empty, since a new list
    // holds nothing equal to the item and the item is then appended.
    dtpFrameUpdateData::ItemList& items = data.frames[key];
    // Equality covers the range but not the failure text. The same attribute at 0 to 5 and at 10
    // to 15 is listed twice, while two items that differ only in the failure text become one, and
    // the first is kept.
    if (unlessListed && std::find(items.begin(), items.end(), item) != items.end())
        return;
    items.push_back(std::move(item));
}

void dtpFrameUpdateDataManipulator::addAttribute(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                 const dtpVORNObjectRef& object, const dtpAttribID& attribute,
                                                 int32_t start, int32_t end, const std::u16string& dataValue,
                                                 const std::u16string& textSeparator,
                                                 const std::u16string& failText, const std::u16string& dbValue) {
    dtpFrameUpdateData::FrameKey key;
    // The attribute is tested before the key is built, so a refused text leaves no empty frame
    // behind. The empty source reference puts texts, tables and groups of one object into the same
    // frame.
    if (attribute.isEmpty() || !makeKey(context, workspace, object, {}, key))
        return;
    UpdateItem item = newItem(dtpFrameUpdateData::kAttribute, attribute, start, end);
    item.dataValue = dataValue;
    item.textSeparator = textSeparator;
    item.dbValue = dbValue;
    item.failText = failText;
    // This is the one kind added with the check for an equal item; the other kinds are appended
    // even when repeated.
    add(key, std::move(item), true);
}

void dtpFrameUpdateDataManipulator::addTable(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                             const dtpVORNObjectRef& object, const dtpAttribID& attribute,
                                             int32_t start, int32_t end, const std::u16string& tableValue) {
    dtpFrameUpdateData::FrameKey key;
    if (attribute.isEmpty() || !makeKey(context, workspace, object, {}, key))
        return;
    // Only the placed value is known here. The server value stays empty, the structure flag false
    // and the changed attributes empty until a comparison fills them.
    UpdateItem item = newItem(dtpFrameUpdateData::kTable, attribute, start, end);
    item.dataValue = tableValue;
    add(key, std::move(item), false);
}

void dtpFrameUpdateDataManipulator::addSection(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                               const dtpVORNObjectRef& object,
                                               const std::set<dtpVORNObjectRef>& placedObjects,
                                               const dtpAttribID::SourceRefID& sourceRef, bool templateSection,
                                               int32_t start, int32_t end) {
    dtpFrameUpdateData::FrameKey key;
    // The source reference goes into the key, because the comparison asks the server for the
    // objects of just that reference. Two sections of one object with different references
    // therefore get separate frames.
    if (!makeKey(context, workspace, object, sourceRef, key))
        return;
    // A section has no attribute of its own, so the item is told apart by its kind, its range and
    // the key.
    UpdateItem item = newItem(templateSection ? dtpFrameUpdateData::kTemplateSection : dtpFrameUpdateData::kRepeatArea,
                              dtpAttribID(), start, end);
    item.placedObjects = placedObjects;
    add(key, std::move(item), false);
}

void dtpFrameUpdateDataManipulator::addAttributeGroup(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                                      const dtpVORNObjectRef& object,
                                                      const std::set<dtpAttribID>& placedAttributes,
                                                      const dtpAttribID& groupAttribute, int32_t start, int32_t end) {
    dtpFrameUpdateData::FrameKey key;
    // Unlike a text or a table, a group is not refused for an empty attribute; only the key
    // decides.
    if (!makeKey(context, workspace, object, {}, key))
        return;
    UpdateItem item = newItem(dtpFrameUpdateData::kAttributeGroup, groupAttribute, start, end);
    item.placedGroupAttributes = placedAttributes;
    add(key, std::move(item), false);
}

void dtpFrameUpdateDataManipulator::addCondRef(const dtpContextID& context, const dtpWorkspaceID& workspace,
                                               const dtpVORNObjectRef& object, int32_t start, int32_t end) {
    dtpFrameUpdateData::FrameKey key;
    // The key is filled by hand instead of through makeKey, which would refuse an empty workspace
    // or object. The fallback to the page item's context is the same, but here it may leave the
    // context empty.
    key.context = context.isEmpty() ? data.context : context;
    key.workspace = workspace;
    key.object = object;
    key.version = data.version;
    add(key, newItem(dtpFrameUpdateData::kConditionalRef, dtpAttribID(), start, end), false);
}

// Context, workspace and version come from the record, not from data, so there is no fallback to
// the page item's context: a record without one is refused.
void dtpFrameUpdateDataManipulator::addAsset(const dtpVORNPageItemDataHolder& record,
                                             const std::vector<dtpAssetDetail>& assets) {
    dtpFrameUpdateData::FrameKey key;
    key.context = record.getContextID();
    key.workspace = record.getWorkspaceID();
    key.object = record.object;
    // A reference object is enough to pass this test in place of an object, and an attribute is
    // enough in place of assets. An empty frame with an attribute is thus kept, so that an asset
    // the server now has can show as a difference.
    if (key.context.isEmpty() || key.workspace.isEmpty() ||
        (record.object.isEmpty() && record.referenceObject.isEmpty()) ||
        (assets.empty() && record.attribute.isEmpty()))
        return;
    // Without an object of its own the frame is keyed by its first asset; with no asset either
    // there is nothing to key it by.
    if (key.object.isEmpty()) {
        // Reached with a reference object and an attribute but no assets, a case the test above
        // lets through.
        if (assets.empty())
            return;
        key.object = assets.front().assetRef;
    }
    key.version = record.getVersionID();
    UpdateItem item = newItem(dtpFrameUpdateData::kAsset, record.attribute, 0, 0);
    // Emplace keeps the first entry for an object: A in version 1 followed by A in version 2
    // leaves only version 1, and the count compared with the server later is 1.
    for (const dtpAssetDetail& asset : assets)
        item.placedAssets.emplace(asset.assetRef, asset.version);
    add(key, std::move(item), false);
}

void dtpFrameUpdateDataManipulator::merge(const dtpFrameUpdateDataManipulator& other) {
    // Merging with itself would insert a list's own range into that list, which a vector does not
    // allow.
    if (&other == this)
        return;
    // The items are copied under the other's keys, with the context and version they were added
    // with; this object's own context and version stay as they are. Equal items are not looked
    // for, so a text listed on both sides appears twice afterwards.
    for (const auto& [key, items] : other.data.frames) {
        dtpFrameUpdateData::ItemList& mine = data.frames[key];
        mine.insert(mine.end(), items.begin(), items.end());
    }
}

std::u16string dtpFrameUpdateDataManipulator::perform(dtpDocument& document, const std::u16string& actionText) {
    dtpXMLElement action;
    // Only the start tag of the action is read, as both flags are attributes of it.
    action.startTagFromString(actionText);
    bool writeBack = action.getBoolAttribute(u"writeback");
    bool fullTable = action.getBoolAttribute(u"outputFullTable");
    // The same flag goes to the collection and back into the reply, so that the reader knows which
    // mode the values belong to.
    dtpFrameUpdateDataMap records = document.collectFrameUpdateData(writeBack);

    ReplyWriter out;
    dtpXMLElement root = element(u"checkDBUpdate");
    root.setBoolAttribute(u"writeback", writeBack);
    // Each level writes its start tag before its children and its end tag after them. With no
    // records the reply is just the two root tags on two lines.
    out.start(root);
    for (const auto& [pageItem, record] : records) {
        dtpXMLElement frame = element(u"FrameData");
        frame.setAttribute(u"frameID", pageItem.getUIDString());
        // These are the page item's own context and version; the key of a frame below may hold
        // others, which are not written.
        frame.setAttribute(u"context", record.context.id);
        frame.setAttribute(u"version", record.version);
        out.start(frame);
        for (const auto& [key, items] : record.frames) {
            // Only the object's two IDs are written, not the rest of the key. Frames that differ
            // in version, workspace or source reference therefore give several elements with the
            // same IDs, and a reader must not take the IDs as unique within a frame.
            dtpXMLElement object = element(u"ObjectData");
            object.setAttribute(u"objectID", key.object.objectID);
            object.setAttribute(u"objectType", key.object.objectTypeID);
            out.start(object);
            for (const UpdateItem& item : items)
                writeItem(out, item, fullTable);
            out.end(object);
        }
        out.end(frame);
    }
    out.end(root);
    return out.text();
}
