// The persistent data of one placed page item and its XML form.
#include "dtpVORNPageItemDataHolder.h"

#include "dtpLog.h"
#include "dtpXMLElement.h"

#include <atomic>
#include <utility>

namespace {
// Null until setMainWorkspaceSource is called. It is atomic, so installing a source and reading it
// in getWorkspaceID may happen on different threads.
std::atomic<dtpVORNPageItemDataHolder::MainWorkspaceSource> gMainWorkspaceSource{nullptr};

const std::u16string kDataHolderRootName = u"VORNPAGEDATA";
const std::u16string kVersionName = u"VERS";
const std::u16string kCellRefName = u"CELLREF";

// Keeps the split fields within 0 to 2: both -1 and 3 become 0.
int32_t splitMode(int32_t mode) { return mode >= 0 && mode <= 2 ? mode : 0; }

// The setter and the getter of the asset size both ask this, so they agree on whether assetScale
// or assetMaxSize holds the value.
bool isScaleOption(int32_t option) { return option == 5 || option == 9; }

// Both limits are included. NaN fails the comparisons and so counts as out of range.
bool inSizeRange(double value) { return value >= 5.0 && value <= 500.0; }

// Both the short codes of this record and the codes of the attribute identifier's remaining
// parts: the short form alone has no codes for the attribute reference, term item, value mode
// and composite parts, which would be lost with every save.
void writeAttribute(dtpXMLElement& element, const dtpAttribID& attribute) {
    element.setIDAttribute(u"A", attribute);
    element.setIntAttribute(u"Nth", attribute.priceNumber);
    element.setIDAttribute(u"DS", attribute.sourceRef);
    element.setAttribute(u"NF", attribute.sourceRef.nodeFilter);
    element.setIDAttribute(u"TFM", attribute.transformation);
    attribute.writeExtendedAttributes(element);
}

// The short codes build the identifier first and the extended parts are then added to it. In the
// other order the assignment would discard the extended parts. The codes must match those in
// writeAttribute.
dtpAttribID readAttribute(const dtpXMLElement& element) {
    dtpAttribID attribute = element.getAttribIDFromAttributes(u"A", u"Nth", u"TFM", u"DS", u"NF");
    attribute.readExtendedAttributes(element);
    return attribute;
}

// startPos, endPos and assets are not written, as they are filled at run time. The attribute uses
// the identifier's own codes here, not the short codes of the page item's root element.
dtpXMLElement cellRefElement(const dtpVORNPageItemDataHolder::CellRef& cell) {
    dtpXMLElement element;
    element.setName(kCellRefName, true);
    element.setIntAttribute(u"RT", cell.refType);
    element.setObjectRefAttributes(u"O", u"OT", cell.object);
    cell.attribute.writeAttributes(element);
    element.setAttribute(u"CAT", cell.compositeType);
    element.setAttribute(u"CAO", cell.compositeObject);
    return element;
}

// Mirrors cellRefElement code by code; the positions stay 0 and the asset list stays empty.
dtpVORNPageItemDataHolder::CellRef readCellRef(const dtpXMLElement& element) {
    dtpVORNPageItemDataHolder::CellRef cell;
    cell.refType = element.getIntAttribute(u"RT");
    element.getObjectRefAttributes(u"O", u"OT", cell.object);
    cell.attribute = dtpAttribID(element);
    cell.compositeType = element.getStringAttribute(u"CAT");
    cell.compositeObject = element.getStringAttribute(u"CAO");
    return cell;
}

// Compares before assigning, since afterwards the old value is gone. The value is stored even when
// the comparison finds no difference.
template <typename ID>
bool assignID(ID& field, const ID& value) {
    const bool changed = field.compare(value) != 0;
    field = value;
    return changed;
}
}  // namespace

// Includes the runtime positions and assets, so a cell read back from text can differ from the one
// that was written.
bool dtpVORNPageItemDataHolder::CellRef::operator==(const CellRef& other) const {
    return refType == other.refType && startPos == other.startPos && endPos == other.endPos &&
           attribute.compareTo(other.attribute) == 0 && object == other.object &&
           dtpAssetDetail::listsEqual(assets, other.assets) && compositeType == other.compositeType &&
           compositeObject == other.compositeObject;
}

// Passing null removes the source, and getWorkspaceID then falls back to an empty workspace.
void dtpVORNPageItemDataHolder::setMainWorkspaceSource(MainWorkspaceSource source) { gMainWorkspaceSource = source; }

// The member defaults do not survive this: for a text without "ASO" and "AS", assetSizeOption
// becomes 0 instead of 4 and assetScale 0 instead of 100.
dtpVORNPageItemDataHolder::dtpVORNPageItemDataHolder(const std::u16string& text) { fromString(text); }

// Compares the stored fields, not the effective values of the getters. Two records that resolve to
// the same workspace, one through the override, are therefore unequal. A new persistent field must
// be added here, in toString and in fromString.
bool dtpVORNPageItemDataHolder::operator==(const dtpVORNPageItemDataHolder& other) const {
    return context == other.context && workspace == other.workspace && overrideWorkspace == other.overrideWorkspace &&
           object == other.object && attribute.compareTo(other.attribute) == 0 && canSplit == other.canSplit &&
           canSplitFrame == other.canSplitFrame && canSplitObject == other.canSplitObject &&
           keepWithNext == other.keepWithNext && deleteNoContent == other.deleteNoContent &&
           fitHeightToContent == other.fitHeightToContent && assetSizeOption == other.assetSizeOption &&
           assetScale == other.assetScale && assetMaxSize == other.assetMaxSize && tileAcross == other.tileAcross &&
           groupAlign == other.groupAlign && referenceObject == other.referenceObject &&
           referenceValue == other.referenceValue && mountVersion == other.mountVersion &&
           mountContext == other.mountContext && versions == other.versions && frameType == other.frameType &&
           frameTypeNumber == other.frameTypeNumber && sr == other.sr && nid == other.nid &&
           maxDistance == other.maxDistance && gap == other.gap && sid == other.sid &&
           parentObject == other.parentObject && frameID == other.frameID && cellRefs == other.cellRefs &&
           inlineFlag == other.inlineFlag && assetAlignment == other.assetAlignment &&
           alignMountBottom == other.alignMountBottom && rightToLeft == other.rightToLeft;
}

// Any value other than 0 counts as true, negative ones included.
void dtpVORNPageItemDataHolder::setInlineFlag(int32_t value) { inlineFlag = value != 0; }

bool dtpVORNPageItemDataHolder::getInlineFlag() const { return inlineFlag; }

// Writes the stored fields rather than the results of the getters, so a fallback such as the
// session's workspace or canSplit standing in for canSplitFrame does not become permanent by
// saving.
std::u16string dtpVORNPageItemDataHolder::toString() const {
    dtpXMLElement root;
    root.setName(kDataHolderRootName, true);
    root.setIDAttribute(u"C", context);
    root.setIDAttribute(u"W", workspace);
    root.setIDAttribute(u"OW", overrideWorkspace);
    root.setObjectRefAttributes(u"O", u"OT", object);
    writeAttribute(root, attribute);
    root.setIntAttribute(u"CS", canSplit);
    root.setIntAttribute(u"CSF", canSplitFrame);
    root.setIntAttribute(u"CSBO", canSplitObject);
    root.setBoolAttribute(u"KWN", keepWithNext);
    root.setBoolAttribute(u"D", deleteNoContent);
    root.setBoolAttribute(u"FH", fitHeightToContent);
    root.setIntAttribute(u"ASO", assetSizeOption);
    root.setDoubleAttribute(u"AS", assetScale);
    root.setDoubleAttribute(u"AMS", assetMaxSize);
    root.setBoolAttribute(u"MAA", tileAcross);
    root.setIntAttribute(u"GA", groupAlign);
    root.setObjectRefAttributes(u"RO", u"ROT", referenceObject);
    root.setAttribute(u"RV", referenceValue);
    root.setAttribute(u"MO", mountVersion);
    root.setIDAttribute(u"MC", mountContext);
    root.setIntAttribute(u"FT", frameType);
    root.setIntAttribute(u"FO", frameTypeNumber);
    root.setIntAttribute(u"SR", sr);
    root.setAttribute(u"NID", nid);
    root.setDoubleAttribute(u"MAX", maxDistance);
    root.setDoubleAttribute(u"GAP", gap);
    root.setLongAttribute(u"SID", sid);
    root.setObjectRefAttributes(u"PO", u"POT", parentObject);
    root.setAttribute(u"FID", frameID);
    root.setBoolAttribute(u"IL", inlineFlag);
    root.setIntAttribute(u"IA", assetAlignment);
    root.setBoolAttribute(u"AMB", alignMountBottom);
    root.setBoolAttribute(u"RTL", rightToLeft);

    // The set yields its entries sorted and without duplicates, so equal sets give the same text
    // whatever order they were filled in. The identifier is in "O" here, whereas the document
    // record keeps it in "DV".
    for (const std::u16string& version : versions) {
        dtpXMLElement child;
        child.setName(kVersionName, true);
        child.setAttribute(u"O", version);
        root.addChild(child);
    }
    // Cell origins keep their vector order, and that order counts in the equality of two records.
    for (const CellRef& cell : cellRefs) root.addChild(cellRefElement(cell));
    // Without children the tree form is the empty-element form.
    return root.toString(dtpXMLElement::kTree);
}

void dtpVORNPageItemDataHolder::fromString(const std::u16string& text) {
    // Read into a fresh record, so that nothing of the old content survives (and a text that
    // aliases one of this record's own strings is read whole).
    dtpVORNPageItemDataHolder record;
    dtpXMLElement root;
    // Reads the root's attributes and sets the content bounds that the child loop below depends
    // on.
    root.startTagFromString(text);

    record.context = root.getContextIDAttribute(u"C");
    record.workspace = root.getWorkspaceIDAttribute(u"W");
    record.overrideWorkspace = root.getWorkspaceIDAttribute(u"OW");
    root.getObjectRefAttributes(u"O", u"OT", record.object);
    record.attribute = readAttribute(root);
    // The three modes go through their setters, so out-of-range numbers become 0 and the frame and
    // object modes are made consistent. The object mode comes last and wins a conflict: "CSF" 1
    // with "CSBO" 0 first gives 1 and 1, then ends as 0 and 0. Pairs that the setters themselves
    // produce come back unchanged.
    record.setCanSplit(root.getIntAttribute(u"CS"));
    record.setCanSplitFrame(root.getIntAttribute(u"CSF"));
    record.setCanSplitObject(root.getIntAttribute(u"CSBO"));
    record.keepWithNext = root.getBoolAttribute(u"KWN");
    record.deleteNoContent = root.getBoolAttribute(u"D");
    record.fitHeightToContent = root.getBoolAttribute(u"FH");
    // Option and sizes are assigned directly, without the range check of setAssetSizeOption. A
    // scale of 0 from an absent "AS" is stored as 0 and replaced by 100 when getAssetSizeValue
    // reads it.
    record.assetSizeOption = root.getIntAttribute(u"ASO");
    record.assetScale = root.getDoubleAttribute(u"AS");
    record.assetMaxSize = root.getDoubleAttribute(u"AMS");
    record.tileAcross = root.getBoolAttribute(u"MAA");
    record.groupAlign = root.getIntAttribute(u"GA");
    root.getObjectRefAttributes(u"RO", u"ROT", record.referenceObject);
    record.referenceValue = root.getStringAttribute(u"RV");
    record.mountVersion = root.getStringAttribute(u"MO");
    record.mountContext = root.getContextIDAttribute(u"MC");
    record.frameType = root.getIntAttribute(u"FT");
    record.frameTypeNumber = root.getIntAttribute(u"FO");
    record.sr = root.getIntAttribute(u"SR");
    record.nid = root.getStringAttribute(u"NID");
    record.maxDistance = root.getDoubleAttribute(u"MAX");
    record.gap = root.getDoubleAttribute(u"GAP");
    record.sid = root.getLongAttribute(u"SID");
    root.getObjectRefAttributes(u"PO", u"POT", record.parentObject);
    record.frameID = root.getStringAttribute(u"FID");
    record.inlineFlag = root.getBoolAttribute(u"IL");
    record.assetAlignment = root.getIntAttribute(u"IA");
    record.alignMountBottom = root.getBoolAttribute(u"AMB");
    record.rightToLeft = root.getBoolAttribute(u"RTL");

    // The children are empty-element tags between the start and the end tag.
    if (root.contentStart >= 0 && root.contentEnd > root.contentStart &&
        static_cast<size_t>(root.contentEnd) <= text.size()) {
        // The condition above ensures that start and length lie within the text. Cutting out the
        // content also keeps the search from running into the end tag.
        const std::u16string content = text.substr(root.contentStart, root.contentEnd - root.contentStart);
        size_t position = 0;
        while (true) {
            const size_t open = content.find(u'<', position);
            if (open == std::u16string::npos) break;
            const size_t close = content.find(u"/>", open);
            // An unclosed tag ends the reading, but the children found before it are kept.
            if (close == std::u16string::npos) break;
            dtpXMLElement child;
            child.startTagFromString(content.substr(open, close + 2 - open));
            if (child.name == kVersionName) {
                const std::u16string& version = child.getAttribute(u"O");
                // Empty identifiers are skipped and repeated ones collapse in the set, so
                // getVersionID can still find a single version.
                if (!version.empty()) record.versions.insert(version);
            } else if (child.name == kCellRefName) {
                record.cellRefs.push_back(readCellRef(child));
            }
            // Continues behind the "/>", so each pass moves forward and the loop ends.
            position = close + 2;
        }
    }
    *this = std::move(record);
}

// The result may be empty too, when neither context is set.
dtpContextID dtpVORNPageItemDataHolder::getContextID() const { return context.isEmpty() ? mountContext : context; }

dtpWorkspaceID dtpVORNPageItemDataHolder::getWorkspaceID() const {
    if (!overrideWorkspace.isEmpty()) return overrideWorkspace;
    if (!workspace.isEmpty()) return workspace;
    // The pointer is loaded once, so the null test and the call use the same source even if
    // another one is installed in between.
    const MainWorkspaceSource source = gMainWorkspaceSource;
    return source ? source() : dtpWorkspaceID();
}

// With several versions and no mount there is no unique answer: {"V1"} gives "V1", while {"V1",
// "V2"} gives an empty text.
std::u16string dtpVORNPageItemDataHolder::getVersionID() const {
    if (!mountVersion.empty()) return mountVersion;
    return versions.size() == 1 ? *versions.begin() : std::u16string();
}

// The result concerns the stored field. After an empty value is set, getContextID can still return
// the mount context.
bool dtpVORNPageItemDataHolder::setContextID(const dtpContextID& value) { return assignID(context, value); }

bool dtpVORNPageItemDataHolder::setMountContextID(const dtpContextID& value) { return assignID(mountContext, value); }

bool dtpVORNPageItemDataHolder::setWorkspaceID(const dtpWorkspaceID& value) { return assignID(workspace, value); }

// An empty value lifts the override, and getWorkspaceID goes back to the stored workspace.
bool dtpVORNPageItemDataHolder::setOverrideWorkspaceID(const dtpWorkspaceID& value) {
    return assignID(overrideWorkspace, value);
}

bool dtpVORNPageItemDataHolder::setMount(const std::u16string& version, const dtpContextID& mountContextID,
                                         const dtpWorkspaceID& workspaceID, const dtpContextID& contextID) {
    // Must be compared before the assignment on the next line overwrites the old version.
    bool changed = mountVersion != version;
    mountVersion = version;
    // assignID stands left of the "||" on purpose: the other way round, a change already found
    // would skip the call and the field would keep its old value.
    changed = assignID(mountContext, mountContextID) || changed;
    changed = assignID(workspace, workspaceID) || changed;
    changed = assignID(context, contextID) || changed;
    // A version already in the set leaves the set whole: mounting "A" on {"A", "B"} keeps both,
    // and getVersionID returns "A" through mountVersion. Otherwise the set shrinks to the new
    // version, which counts as a change by itself.
    if (!versions.contains(version)) {
        versions = {version};
        return true;
    }
    return changed;
}

void dtpVORNPageItemDataHolder::copyIDsFrom(const dtpVORNPageItemDataHolder& other) {
    mountContext = other.mountContext;
    // Stores the workspace the other record resolves to, so its override or the session's
    // workspace becomes a plain workspace here. An override already set on this record stays and
    // still takes precedence in getWorkspaceID.
    workspace = other.getWorkspaceID();
    context = other.context;
    // For a copy onto itself the versions are already right; the line above may still have changed
    // the workspace.
    if (&other != this) {
        versions = other.versions;
        mountVersion = other.mountVersion;
    }
}

bool dtpVORNPageItemDataHolder::clearVersions() {
    // Must be worked out before the clearing below. Either a mount or an entry in the set is
    // enough for true.
    const bool hadVersions = !mountVersion.empty() || !versions.empty();
    mountVersion.clear();
    versions.clear();
    return hadVersions;
}

// Independent of the frame and object modes; the getters of those two fall back to it.
void dtpVORNPageItemDataHolder::setCanSplit(int32_t mode) { canSplit = splitMode(mode); }

// Mode 1 forces the object mode to 1, even from 2. Mode 2 raises an object mode of 0 to 2 but
// leaves 1 as it is. Mode 0 leaves the object mode untouched, so splitting between objects can
// remain without a frame split.
void dtpVORNPageItemDataHolder::setCanSplitFrame(int32_t mode) {
    canSplitFrame = splitMode(mode);
    if (canSplitFrame == 1) {
        canSplitObject = 1;
    } else if (canSplitFrame == 2 && canSplitObject == 0) {
        canSplitObject = 2;
    }
}

// Keeps the same rule from the other side. Object mode 0 takes the frame mode down to 0 as well,
// and object mode 2 turns a frame mode of 1 into 2, so the frame is not less restricted than its
// objects. Object mode 1 changes nothing else.
void dtpVORNPageItemDataHolder::setCanSplitObject(int32_t mode) {
    canSplitObject = splitMode(mode);
    if (canSplitObject == 0) {
        canSplitFrame = 0;
    } else if (canSplitObject == 2 && canSplitFrame == 1) {
        canSplitFrame = 2;
    }
}

// The configuration is looked up on each call, but not when either mode is set, because the test
// stops earlier.
bool dtpVORNPageItemDataHolder::isSplitTextFrame() const {
    return canSplitFrame == 0 && canSplitObject == 0 &&
           !dtpLog::getInstance().getDynamicConfig("splitTextFrame").empty();
}

// A stored 0 is replaced by canSplit when the attribute has no source reference. With canSplit 1,
// both other modes 0 and no "splitTextFrame" setting, an empty source reference gives 1 here and 0
// from getCanSplitObject.
int32_t dtpVORNPageItemDataHolder::getCanSplitFrame() const {
    if (isSplitTextFrame()) return canSplit;
    if (canSplitFrame == 0 && attribute.sourceRef.isEmpty()) return canSplit;
    return canSplitFrame;
}

// The counterpart of getCanSplitFrame with the opposite condition: in the same example, a source
// reference that is not empty gives 1 here and 0 for the frame.
int32_t dtpVORNPageItemDataHolder::getCanSplitObject() const {
    if (isSplitTextFrame()) return canSplit;
    if (canSplitObject == 0 && !attribute.sourceRef.isEmpty()) return canSplit;
    return canSplitObject;
}

// Any split mode suppresses the flag without clearing it, so it takes effect again once the three
// modes are back to 0. toString writes the stored flag, not this result.
bool dtpVORNPageItemDataHolder::isKeepWithNext() const {
    return canSplit == 0 && canSplitFrame == 0 && canSplitObject == 0 && keepWithNext;
}

// Without a value just the option changes and both sizes stay. With one, only the field belonging
// to the option is written: option 5 with 3 stores scale 100, option 9 with 500 stores scale 500,
// and option 4 with 600 stores maximum size 0.
void dtpVORNPageItemDataHolder::setAssetSizeOption(int32_t option, std::optional<double> value) {
    assetSizeOption = option;
    if (!value) return;
    if (isScaleOption(option)) {
        assetScale = inSizeRange(*value) ? *value : 100.0;
    } else {
        assetMaxSize = inSizeRange(*value) ? *value : 0.0;
    }
}

double dtpVORNPageItemDataHolder::getAssetSizeValue() const {
    // The maximum size is returned as stored, where 0 is also what the setter stores for a value
    // out of range.
    if (!isScaleOption(assetSizeOption)) return assetMaxSize;
    // NaN fails the comparison and falls back to 100 as well.
    return assetScale >= 5.0 ? assetScale : 100.0;
}
