// Turns the object-retrieval service's answers into the system's records.
#include "dtpObjectDetailAdaptor.h"

#include "dtpLimits.h"
#include "dtpLog.h"
#include "dtpVORNStringUtils.h"

#include "vornSoap.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace {

// Nesting of details and plan variants followed; what the server nests deeper is left out.
constexpr int kMaxNesting = 64;

// Copies the SOAP structures of the object service into the dtp records, converting UTF-8 to
// UTF-16 and replacing several wire codes by the record's own. The conversions call one another
// down the tree: a detail brings attributes, assets, tables and a plan, and a table brings rows,
// cells and content items. Context, workspace and the Downloads record are handed along to
// toAssetDetail, which may fetch content and counts failures there. Null entries of lists are
// skipped, and many absent optional fields leave the record's defaults in place.
std::u16string plain(const std::string& text) { return dtpVORNStringUtils::fromUTF8(text); }
std::u16string plain(const std::string* text) { return dtpVORNStringUtils::fromUTF8Ptr(text); }

template <class T>
void copyWhenPresent(const T* from, T& to) {
    // A null pointer is an element absent from the answer. The target then keeps what it held, so
    // the defaults set in the record classes decide what absence means.
    if (from) to = *from;
}

// The wire sends a bare identifier in these places; the caller supplies the type that belongs to
// the field.
dtpVORNObjectRef typedRef(const std::string* id, const char16_t* type) { return {plain(id), type}; }

// Declared ahead because detailAt and addReferencedDetails call each other.
dtpObjectDetail detailAt(const obj__ObjectDetail* detail, dtpObjectDetailAdaptor::Downloads& downloads, int depth);

// Adds to the lists the target already has: detailAt calls it for objectDetail and then for
// refObjects, and entries of both may fall under the same key.
void addReferencedDetails(dtpObjectDetail& target, const std::vector<obj__ObjectDetail*>& details,
                          dtpObjectDetailAdaptor::Downloads& downloads, int depth) {
    for (const obj__ObjectDetail* entry : details) {
        if (!entry) continue;
        const std::u16string refType = plain(entry->refTypeID);
        const std::u16string nodeFilter = plain(entry->nodeFilter);
        // An entry without a reference type is filed under the pseudo children key of its node
        // filter, the others under type and filter together. Entries with an equal key share one
        // list in the order they arrive.
        const dtpAttribID::SourceRefID key =
            refType.empty() ? dtpAttribID::pseudoChildrenID(nodeFilter).sourceRef : dtpAttribID::SourceRefID(refType, nodeFilter);
        // The depth grows with each level of details, which is what lets detailAt end the
        // recursion.
        target.referencedDetails[key].push_back(detailAt(entry, downloads, depth + 1));
    }
}

// Context and workspace have to be read before the assets, attributes and tables, because those
// conversions take them from the result and may need them for a download.
dtpObjectDetail detailAt(const obj__ObjectDetail* detail, dtpObjectDetailAdaptor::Downloads& downloads, int depth) {
    dtpObjectDetail result;
    if (!detail) return result;
    result.status = plain(detail->status);
    result.workspace = dtpWorkspaceID(plain(detail->workspaceID));
    result.context = dtpContextID(plain(detail->contextID));
    result.objectRef = {plain(detail->objectID), plain(detail->objectType)};
    result.documentPrefix = plain(detail->documentPrefix);
    result.name = plain(detail->name);
    result.nameParaStyleName = plain(detail->nameParaStyleName);
    if (detail->defaultTemplate)
        result.defaultTemplate =
            dtpObjectDetailAdaptor::toAssetDetail(detail->defaultTemplate, result.context, result.workspace, downloads);
    result.userTypeID = plain(detail->userTypeID);
    result.versionObjectID = plain(detail->versionObjectID);
    result.baseObjectRef = {plain(detail->baseObjectID), plain(detail->baseObjectType)};
    copyWhenPresent(detail->isMarketPublication, result.isMarketPublication);
    copyWhenPresent(detail->isModule, result.isModule);
    // The outermost detail has depth 0. One at depth 63 still has its children converted, and
    // these have depth 64; their own children are left out with a warning, while their attributes,
    // assets and tables are still converted. The limit keeps a deeply nested answer from using up
    // the stack.
    if (depth < kMaxNesting) {
        addReferencedDetails(result, detail->objectDetail, downloads, depth);
        addReferencedDetails(result, detail->refObjects, downloads, depth);
    } else if (!detail->objectDetail.empty() || !detail->refObjects.empty()) {
        DTP_LOG(dtpLog::kWarning, "Object detail nested deeper than %d levels; nested details left out\n", kMaxNesting);
    }
    result.attributes =
        dtpObjectDetailAdaptor::toAttributeValues(detail->attributes, result.context, result.workspace, downloads);
    // A group's attributes go through the same conversion as the detail's own, so terms and asset
    // downloads work in them as well.
    for (const obj__AttributeGroupValues* group : detail->attributeGroupValues) {
        if (!group) continue;
        dtpAttributeGroupValue& value = result.attributeGroupValues.emplace_back();
        value.attributeGroupID = dtpAttribID(plain(group->attributeID));
        value.values =
            dtpObjectDetailAdaptor::toAttributeValues(group->attributes, result.context, result.workspace, downloads);
    }
    result.assets = dtpObjectDetailAdaptor::toAssetDetails(detail->assets, result.context, result.workspace, downloads);
    // The null test belongs here: toTable turns null into an empty table, which would then be
    // added to the list.
    for (const obj__ComplexTable* table : detail->tables)
        if (table) result.tables.push_back(dtpObjectDetailAdaptor::toTable(table, result.context, result.workspace, downloads));
    if (detail->pagePlan) result.pagePlan = dtpObjectDetailAdaptor::toPagePlan(detail->pagePlan);
    if (detail->autoPage) result.autoPageObjects = dtpObjectDetailAdaptor::toObjectRefs(detail->autoPage->objects);
    return result;
}

// A missing dimension gives the default one, not an error; within a dimension that was sent,
// noGrow alone is optional.
dtpTable::Dimension toDimension(const obj__TableDimension* dimension) {
    dtpTable::Dimension result;
    if (!dimension) return result;
    result.fUnit = dimension->unit;
    result.fSize = dimension->size;
    copyWhenPresent(dimension->noGrow, result.fNoGrow);
    return result;
}

dtpTable::ContentItem toContentItem(const obj__Reference& reference, const dtpContextID& context,
                                    const dtpWorkspaceID& workspace, dtpObjectDetailAdaptor::Downloads& downloads) {
    dtpTable::ContentItem item;
    if (reference.refType) item.fRefType = static_cast<uint32_t>(*reference.refType);
    item.fStartPos = reference.startPos;
    item.fEndPos = reference.endPos;
    item.fAttribID.id = plain(reference.attribID);
    copyWhenPresent(reference.priceN, item.fAttribID.priceNumber);
    copyWhenPresent(reference.termItem, item.fAttribID.termItem);
    item.fAttribID.transformation.id = plain(reference.transformation);
    copyWhenPresent(reference.valueMode, item.fAttribID.valueMode);
    // Two objects may come with a reference. The target object is part of the attribute's key and
    // goes into attributeRef; the object of the content item itself goes into fObject below.
    item.fAttribID.attributeRef =
        dtpAttribID::AttributeRefID(plain(reference.referenceID), {plain(reference.targetObjectID), plain(reference.targetObjectTypeID)});
    item.fObject = {plain(reference.objectID), dtpObjectDetailAdaptor::cleaned(reference.objectTypeID)};
    item.fAssets = dtpObjectDetailAdaptor::toAssetDetails(reference.assetReferences, context, workspace, downloads);
    item.fCompositeAttributeObjectID = plain(reference.compositeAttributeObjectID);
    item.fCompositeAttributeTypeID = plain(reference.compositeAttributeTypeID);
    return item;
}

dtpTable::Cell toCell(const obj__TableCell& cell, const dtpContextID& context, const dtpWorkspaceID& workspace,
                      dtpObjectDetailAdaptor::Downloads& downloads) {
    dtpTable::Cell result;
    // A span of 0 becomes 1, so that the cell still takes up its own place in the grid; a span of
    // 3 stays 3.
    result.fRowSpan = cell.rowSpan != 0 ? cell.rowSpan : 1;
    result.fColSpan = cell.colSpan != 0 ? cell.colSpan : 1;
    result.fContent = dtpObjectDetailAdaptor::cleaned(cell.content);
    result.fTextStyle = plain(cell.textStyle);
    result.fBackgroundColor = plain(cell.backgroupColor);
    result.fRuleAbove = plain(cell.ruleAbove);
    result.fRuleBelow = plain(cell.ruleBelow);
    result.fRuleLeft = plain(cell.ruleLeft);
    result.fRuleRight = plain(cell.ruleRight);
    result.fVJust = cell.vjust;
    result.fProcessingFlags = plain(cell.processingFlags);
    result.fRotation = cell.rotation;
    result.fImageScale = cell.imageScale;
    result.fStoryDirection = cell.storyDirection;
    for (const obj__Reference* reference : cell.references)
        if (reference) result.addContent(toContentItem(*reference, context, workspace, downloads));
    // A cell without references gets one default content item, so code going through the items
    // finds an entry for this cell too.
    if (result.fContentItems.empty()) result.addContent(dtpTable::ContentItem());
    result.fHasReferences = true;
    return result;
}

dtpTable::Row toRow(const obj__TableRow& row, const dtpContextID& context, const dtpWorkspaceID& workspace,
                    dtpObjectDetailAdaptor::Downloads& downloads) {
    dtpTable::Row result;
    result.fHeight = toDimension(row.height);
    result.fRowTypeID = plain(row.rowTypeID);
    result.fKeepWithNext = row.keepWithNext;
    const int type = row.type ? *row.type : 0;
    // A missing type, or a code that is neither header nor footer, makes a body row.
    result.fRowKind = type == dtpTable::kHeaderRow || type == dtpTable::kFooterRow ? type : dtpTable::kBodyRow;
    for (const obj__TableCell* cell : row.cells)
        if (cell) result.fCells.push_back(toCell(*cell, context, workspace, downloads));
    return result;
}

dtpPagePlan::CellMount toCellMount(const obj__CellMount* mount) {
    dtpPagePlan::CellMount result;
    if (!mount) return result;
    if (mount->objectID)
        result.object = {dtpObjectDetailAdaptor::cleaned(mount->objectID->objectID),
                         dtpObjectDetailAdaptor::cleaned(mount->objectID->objectTypeID)};
    // The wire gives no type for the place object; it is taken to be a layout document, as
    // addNodeEntry does for a pickup document without a type.
    result.placeObject = typedRef(mount->placeObjectID, u"DTPDocument");
    result.placeVersion = plain(mount->placeVersion);
    result.isTemplate = mount->isTemplate;
    result.filterVersionObjectIDList = dtpObjectDetailAdaptor::toTexts(mount->filterVersionObjectIDList);
    if (mount->priceTemplate)
        result.priceTemplate = {dtpObjectDetailAdaptor::cleaned(mount->priceTemplate->objectID),
                                dtpObjectDetailAdaptor::cleaned(mount->priceTemplate->objectTypeID)};
    return result;
}

// A node entry names its object; one without is left out, as the pickup could not be matched.
void addNodeEntry(const obj__CellNode* node, std::vector<dtpPagePlan::NodeEntry>& entries) {
    if (!node) return;
    dtpPagePlan::NodeEntry entry;
    entry.object = {dtpObjectDetailAdaptor::cleaned(node->nodeID), dtpObjectDetailAdaptor::cleaned(node->nodeType)};
    if (entry.object.isEmpty()) {
        DTP_LOG(dtpLog::kWarning, "Node entry without object (%ls/%ls) left out of the plan cell\n",
                entry.object.objectID.c_str(), entry.object.objectTypeID.c_str());
        return;
    }
    // Like a mount's place object, a pickup document without a type is a layout document.
    const std::u16string document = node->pickupDocumentID ? dtpObjectDetailAdaptor::cleaned(*node->pickupDocumentID)
                                                           : std::u16string();
    // Without a document the pickup type is not looked at and pickupDocument keeps its default.
    // The revision and the done flag are still taken over.
    if (!document.empty()) {
        const std::u16string type = node->pickupType ? dtpObjectDetailAdaptor::cleaned(*node->pickupType) : u"";
        entry.pickupDocument = {document, type.empty() ? u"DTPDocument" : type};
    }
    entry.pickupRevision = plain(node->pickupRevision);
    copyWhenPresent(node->pickupDone, entry.pickupDone);
    entries.push_back(std::move(entry));
}

// False, with an error naming the cell and the attribute, when a bound of the cell is no position
// on a page (not finite, or beyond dtpLimits::kMaxPlanPositionMm).
bool cellBoundsUsable(const obj__PageCell& cell) {
    const std::pair<const char*, double> bounds[] = {{"l", cell.l}, {"t", cell.t}, {"r", cell.r}, {"b", cell.b}};
    for (const auto& [attribute, value] : bounds) {
        // The limit itself still passes and the sign does not matter. The first bound that fails
        // ends the check, so the log names that one even if others are out of range too.
        if (std::isfinite(value) && std::fabs(value) <= dtpLimits::kMaxPlanPositionMm) continue;
        DTP_LOG(dtpLog::kError, "plan cell %ls refused: %s=\"%g\" is no position on a page (at most %g mm either way)\n",
                plain(cell.cellId).c_str(), attribute, value, dtpLimits::kMaxPlanPositionMm);
        return false;
    }
    return true;
}

// Copies the bounds as they are, so a cell has to pass cellBoundsUsable first, as in toPagePlan.
dtpPagePlan::Cell toPageCell(const obj__PageCell* cell) {
    dtpPagePlan::Cell result;
    if (!cell) return result;
    result.left = cell->l;
    result.top = cell->t;
    result.right = cell->r;
    result.bottom = cell->b;
    result.cellID = plain(cell->cellId);
    result.offer = plain(cell->offer);
    result.text = plain(cell->text);
    // The wire numbers note cells 3 and galley cells 2; the record the other way round.
    switch (cell->mode) {
    // Mode 1 keeps its number. A mode outside 1 to 3 leaves the kind at the record's default.
    case 1: result.kind = 1; break;
    case 2: result.kind = 3; break;
    case 3:
        result.kind = 2;
        // Read for note cells alone; a note status sent with another mode is ignored.
        copyWhenPresent(cell->noteStatus, result.noteStatus);
        break;
    default: break;
    }
    copyWhenPresent(cell->cellPickup, result.pickup);
    for (const obj__CellMount* mount : cell->mounts)
        if (mount) result.mounts.push_back(toCellMount(mount));
    for (const obj__CellNode* node : cell->nodes) addNodeEntry(node, result.nodes);
    return result;
}

dtpVariantInfo toPlanVariant(const obj__PlanVariant& variant, int depth) {
    dtpVariantInfo result;
    result.versionObjectID = dtpObjectDetailAdaptor::cleaned(variant.versionObjectID);
    result.name = dtpObjectDetailAdaptor::cleaned(variant.name);
    result.contextID = dtpContextID(dtpObjectDetailAdaptor::cleaned(variant.contextID));
    result.info = dtpObjectDetailAdaptor::cleaned(variant.info);
    copyWhenPresent(variant.isDefault, result.isDefault);
    // The outermost variant has depth 0, so variants at depth 64 are still converted but get no
    // price variants of their own. Unlike the cut in detailAt, this one writes nothing to the log.
    if (depth < kMaxNesting)
        for (const obj__PlanVariant* price : variant.priceVariants)
            if (price) result.priceVariants.push_back(toPlanVariant(*price, depth + 1));
    result.mountLayers = dtpObjectDetailAdaptor::toTexts(variant.mountLayers);
    return result;
}

// Unsigned decimal text, as a size announcement; false when it is not one.
bool readSize(const std::string& text, uint32_t& size) {
    // The digit test comes first and keeps signs, blanks and units away from readNumber: "2048"
    // gets through to it, while "-1", " 2048" and "2K" are turned down. The lambda takes an
    // unsigned char because isdigit is undefined for negative values.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); }) &&
           dtpVORNStringUtils::readNumber(dtpVORNStringUtils::fromUTF8(text), size);
}

}  // namespace

std::u16string dtpObjectDetailAdaptor::cleaned(const std::string& text) { return dtpVORNStringUtils::fromServerUTF8(text); }

// Empty texts are dropped and the order of the others is kept, so positions may shift: "a", "",
// "b" gives two entries, with "b" at index 1. Callers cannot match the result to the input by
// index.
std::vector<std::u16string> dtpObjectDetailAdaptor::toTexts(const std::vector<std::string>& texts) {
    std::vector<std::u16string> result;
    result.reserve(texts.size());
    for (const std::string& text : texts) {
        std::u16string value = cleaned(text);
        if (!value.empty()) result.push_back(std::move(value));
    }
    return result;
}

namespace {
// Position of the year in the read order, and the window of two-digit years.
const int kYear = 2;
const int32_t kTwoDigitCentury = 100;
const int32_t kTwoDigitWindowStart = 50;
}  // namespace

// "24.12.23 14:05:30" is read as 24, 12, 23, 14, 5 and 30. The year 23 lies below 50 and becomes
// 2023, and the result is {30, 5, 14, 24, 12, 2023} followed by zeros. Day, month and time are not
// checked against their ranges.
dtpAssetDetail::EditDate dtpObjectDetailAdaptor::parseEditDate(const std::string& text) {
    // Read order: day, month, year, hour, minute, second; a single separator follows the day,
    // the month, the hour and the minute.
    int32_t read[6] = {0, 0, 0, 0, 0, 0};
    size_t at = 0;
    const auto skipBlanks = [&] {
        while (at < text.size() && text[at] == ' ') ++at;
    };
    int readCount = 0;
    // A break skips the increment, so after the loop readCount is the number of fields read and
    // also the index of the first one missing.
    for (int i = 0; i < 6; ++i, ++readCount) {
        skipBlanks();
        const size_t start = at;
        // The sign is stepped over before the digits and looked up again through start. A sign
        // without a digit behind it ends the reading.
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        int64_t value = 0;
        bool digits = false;
        // Digits are taken while the value is below 100,000,000, so it can reach 999,999,999 at
        // most, which still fits into int32_t. Without the bound a long run of digits would
        // overflow.
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && value < 100000000) {
            value = value * 10 + (text[at++] - '0');
            digits = true;
        }
        if (!digits) break;
        read[i] = static_cast<int32_t>(text[start] == '-' ? -value : value);
        // Behind these fields blanks and then one character of whatever kind are skipped, so
        // "24.12", "24/12" and "24 . 12" read alike. The year has no such character behind it:
        // skipping one there could swallow the first digit of the hour.
        if (i == 0 || i == 1 || i == 3 || i == 4) {
            skipBlanks();
            if (at < text.size()) ++at;
        }
    }
    // A count of 2 means that day and month came without a year, and the default date is returned.
    // From 3 on the date stands, and parts of the time that are missing stay 0.
    if (readCount <= kYear) return {};
    // Two-digit years fall in the window from 1950 to 2049.
    if (read[kYear] >= 0 && read[kYear] < kTwoDigitCentury)
        read[kYear] += read[kYear] < kTwoDigitWindowStart ? 2000 : 1900;
    // The record takes the fields from the second upwards, so the order read is turned round here;
    // the month stays as written, with 12 for December.
    return {read[5], read[4], read[3], read[0], read[1], read[kYear], 0, 0, 0};
}

// Starts the depth at 0. The recursion goes through detailAt instead of this method, because a
// call from inside would begin counting anew and lift the nesting limit.
dtpObjectDetail dtpObjectDetailAdaptor::toObjectDetail(const obj__ObjectDetail* detail, Downloads& downloads) {
    return detailAt(detail, downloads, 0);
}

// One Downloads record serves the whole list, so its failures add up over the details and do not
// tell which detail is incomplete.
std::vector<dtpObjectDetail> dtpObjectDetailAdaptor::toObjectDetails(const std::vector<obj__ObjectDetail*>& details,
                                                                     Downloads& downloads) {
    std::vector<dtpObjectDetail> result;
    result.reserve(details.size());
    for (const obj__ObjectDetail* detail : details)
        if (detail) result.push_back(toObjectDetail(detail, downloads));
    return result;
}

// Context and workspace serve the download alone; neither is stored in the result.
dtpAssetDetail dtpObjectDetailAdaptor::toAssetDetail(const obj__AssetDetail* asset, const dtpContextID& context,
                                                     const dtpWorkspaceID& workspace, Downloads& downloads) {
    dtpAssetDetail result;
    if (!asset) return result;
    result.name = cleaned(asset->name);
    result.attribID = dtpAttribID(cleaned(asset->referenceType));
    // Inline content may come in several chunks, which are joined in order. The bytes are copied,
    // so the record does not depend on the SOAP structure staying alive. A null or empty chunk
    // adds nothing.
    for (const xsd__base64Binary& chunk : asset->content)
        if (chunk.__ptr && chunk.__size > 0) result.content.insert(result.content.end(), chunk.__ptr, chunk.__ptr + chunk.__size);
    result.assetRef = {cleaned(asset->refObjectID), cleaned(asset->refObjectTypeID)};
    result.version = cleaned(asset->refObjectVersion);
    result.editDate = parseEditDate(asset->editDate);
    if (asset->relativePath) result.relativePath = plain(*asset->relativePath);
    result.width = asset->width;
    result.height = asset->height;
    result.transformation = plain(asset->transformation);

    // Both the server's flag and the caller's permission are needed. Where downloads are not
    // allowed, the inline content stays and nothing is counted as a failure.
    if (asset->needsDownload && *asset->needsDownload && downloads.allowed) {
        uint32_t size = 0;
        // The text announcement goes first if it is readable, then a positive number in size, else
        // 0. With the text "abc" and size 2048 the announced size is 2048; with neither it stays
        // 0.
        if (!(asset->sizeString && readSize(*asset->sizeString, size)) && asset->size && *asset->size > 0)
            size = static_cast<uint32_t>(*asset->size);
        dtpFetchResult<std::vector<uint8_t>> content = downloadAssetDetail(context, workspace, result.assetRef, size);
        // The fetched value takes the place of inline content, after a failed download too. The
        // conversion goes on in that case, and the failure count is how the caller learns that
        // something is missing.
        result.content = std::move(content.value);
        if (content.failed) ++downloads.failures;
    }
    return result;
}

std::vector<dtpAssetDetail> dtpObjectDetailAdaptor::toAssetDetails(const std::vector<obj__AssetDetail*>& assets,
                                                                   const dtpContextID& context,
                                                                   const dtpWorkspaceID& workspace, Downloads& downloads) {
    std::vector<dtpAssetDetail> result;
    result.reserve(assets.size());
    for (const obj__AssetDetail* asset : assets)
        if (asset) result.push_back(toAssetDetail(asset, context, workspace, downloads));
    return result;
}

// One wire value gives one record, or one for each term that is not null: three terms with the
// middle one null give two records. The result can thus be longer or shorter than the input.
std::vector<dtpAttributeValue> dtpObjectDetailAdaptor::toAttributeValues(const std::vector<obj__AttributeValue*>& values,
                                                                         const dtpContextID& context,
                                                                         const dtpWorkspaceID& workspace,
                                                                         Downloads& downloads) {
    std::vector<dtpAttributeValue> result;
    result.reserve(values.size());  // one each, unless a value comes as several terms
    for (const obj__AttributeValue* value : values) {
        if (!value) continue;
        // A list holding a single null counts as no terms, so the value is built from its own
        // texts and assets instead of being lost in the loop over the terms.
        const bool plainValue = value->termValues.empty() || (value->termValues.size() == 1 && !value->termValues[0]);
        if (plainValue) {
            dtpAttributeValue& converted = result.emplace_back();
            dtpAttribID& key = converted.attribID;
            key.id = cleaned(value->attribID);
            key.transformation.id = plain(value->transformation);
            key.sourceRef = dtpAttribID::SourceRefID(plain(value->refTypeID));
            copyWhenPresent(value->valueMode, key.valueMode);
            key.attributeRef = dtpAttribID::AttributeRefID(
                plain(value->referenceID), {plain(value->refTargetObjectID), plain(value->refTargetObjectTypeID)});
            key.compositeAttributeType = plain(value->compositeAttributeTypeID);
            key.compositeAttributeObject = plain(value->compositeAttributeObjectID);
            // toTexts drops empty texts, so an attribute sent with nothing but empty values ends
            // up with an empty list, while its record and key remain.
            converted.values = toTexts(value->attribValue);
            converted.assets = toAssetDetails(value->assetReferences, context, workspace, downloads);
            converted.paraStyleName = plain(value->paraStyleName);
            continue;
        }
        for (const obj__TermValue* term : value->termValues) {
            if (!term) continue;
            dtpAttributeValue& converted = result.emplace_back();
            // The term's number becomes part of the key, so records made from one value can be
            // told apart by it.
            converted.attribID =
                dtpAttribID(plain(value->attribID), term->number, dtpTransformation::ID(plain(value->transformation)));
            copyWhenPresent(value->termItem, converted.attribID.termItem);
            // A term gives an asset or a text, not both: where an asset is present its text is not
            // read. An empty text is kept here, unlike in toTexts, so such a record still has one
            // value.
            if (term->asset)
                converted.assets.push_back(toAssetDetail(term->asset, context, workspace, downloads));
            else
                converted.values.push_back(plain(term->value));
        }
    }
    return result;
}

dtpTable dtpObjectDetailAdaptor::toTable(const obj__ComplexTable* table, const dtpContextID& context,
                                         const dtpWorkspaceID& workspace, Downloads& downloads) {
    dtpTable result;
    if (!table) return result;
    result.fTableType = dtpAttribID(plain(table->tableType));
    result.fWidth = toDimension(table->width);
    result.fHeight = toDimension(table->height);
    // Null columns are left out and the later ones move up; cells carry no column number here, so
    // their place follows from their order and spans.
    for (const obj__TableColumn* column : table->columns) {
        if (!column) continue;
        dtpTable::Column& converted = result.fColumns.emplace_back();
        converted.fWidth = toDimension(column->width);
        converted.fColumnTypeID = plain(column->columnTypeID);
    }
    // The rows have to be complete before the plug-in rule at the end, which goes over them and
    // resets the kinds that toRow chose.
    for (const obj__TableRow* row : table->rows)
        if (row) result.fRows.push_back(toRow(*row, context, workspace, downloads));
    result.fMountPlugin = plain(table->mountPlugin);
    result.fMountPluginData = plain(table->mountPluginData);
    result.fStrokeDrawingOrder = table->strokeDrawingOrder;
    result.fIncludeRulesInWidth = table->includeRulesInWidth;
    // A table paginated by a mount plug-in repeats no header or footer rows of its own.
    if (!result.fMountPlugin.empty())
        for (dtpTable::Row& row : result.fRows) row.fRowKind = dtpTable::kBodyRow;
    return result;
}

// Takes no Downloads, because a plan holds references and positions but no asset content.
dtpPagePlan dtpObjectDetailAdaptor::toPagePlan(const obj__PagePlan* plan) {
    dtpPagePlan result;
    if (!plan) return result;
    result.status = cleaned(plan->status);
    // The plan sends bare identifiers. The two templates are typed as layout documents, the
    // actual, pickup and publication pages as "Actual Page".
    result.publicationTemplate = typedRef(plan->publicationTemplateObjectID, u"DTPDocument");
    result.actualPage = typedRef(plan->actualPageObjectID, u"Actual Page");
    result.pageTemplate = typedRef(plan->pageTemplateObjectID, u"DTPDocument");
    result.pickupPage = typedRef(plan->pickupPageID, u"Actual Page");
    result.documentPageCount = plan->documentPageCount;
    result.leftPageSpreadIndex = plan->pubTemplateSpreadIndexForLeftPage;
    result.rightPageSpreadIndex = plan->pubTemplateSpreadIndexForRightPage;
    result.width = plan->width;
    result.height = plan->height;
    result.publicationPage = typedRef(plan->pubPageID, u"Actual Page");
    result.publicationPageVersionID = plain(plan->pubPageVersionID);
    copyWhenPresent(plan->useMarkets, result.useMarkets);
    if (plan->pubSectionObjectID)
        result.publicationSection = dtpVORNObjectRef::Factory::createPublicationSectionRef(plain(*plan->pubSectionObjectID));
    result.versionObjectIDs = toTexts(plan->versionObjectIDList);
    // A refused cell is left out and the rest of the plan stays, so the result may have fewer
    // cells than the server sent; cellBoundsUsable logs the one missing.
    for (const obj__PageCell* cell : plan->cells)
        if (cell && cellBoundsUsable(*cell)) result.cells.push_back(toPageCell(cell));
    for (const obj__PlanVariant* variant : plan->planVariants)
        if (variant) result.planVariants.push_back(toPlanVariant(*variant, 0));
    return result;
}

// Wire state 1 becomes 0, 3 stays 3, and another number, such as 2, becomes 1. Without a state the
// record's default remains.
std::vector<dtpPagePlanState> dtpObjectDetailAdaptor::toPagePlanStates(const std::vector<obj__PagePlanState*>& states) {
    std::vector<dtpPagePlanState> result;
    for (const obj__PagePlanState* state : states) {
        if (!state) continue;
        dtpPagePlanState& converted = result.emplace_back();
        // Set here, not read from the wire: an entry that was delivered counts as successful.
        converted.status = u"OK";
        converted.pageNumber = state->pageNumber;
        converted.planID = plain(state->planID);
        converted.planPath = plain(state->planPath);
        // The wire's 1 (mounted) is the record's 0.
        if (state->state) converted.state = *state->state == 1 ? 0 : *state->state == 3 ? 3 : 1;
    }
    return result;
}

dtpMount::Info dtpObjectDetailAdaptor::toMountInfo(const obj__MountInfo* info, const dtpContextID& context,
                                                   const dtpWorkspaceID& workspace, Downloads& downloads) {
    dtpMount::Info result;
    if (!info) return result;
    result.object = {plain(info->objectID), cleaned(info->objectTypeID)};
    if (info->mountObject) result.mountObject = toAssetDetail(info->mountObject, context, workspace, downloads);
    result.scriptEventHandlers = toTexts(info->scriptEventHandler);
    // Options 1 and 2 pass and another number, such as 0 or 9, becomes kNoMount, so an unknown
    // option leaves the object unmounted.
    result.mountOption = info->mountOption == 1 || info->mountOption == 2 ? info->mountOption : dtpMount::Info::kNoMount;
    // 1 and 7 are still positions; 0 or 8 gives 0, the value for no known position.
    result.mountPosition = info->mountPosition >= 1 && info->mountPosition <= 7 ? info->mountPosition : 0;
    copyWhenPresent(info->mountGap, result.mountGap);
    // The source is the wire's overrideGapCalcMethod, although the record's name does not say so.
    // Numbers other than 1 and 2 give 0.
    result.gapCalculationMethod =
        info->overrideGapCalcMethod == 1 || info->overrideGapCalcMethod == 2 ? info->overrideGapCalcMethod : 0;
    copyWhenPresent(info->overrideGap, result.overrideGap);
    // The record counts one higher than the wire: 1 becomes 2 and 2 becomes 3. Another number
    // gives 1, which is also the default when the element is missing.
    if (info->columnHandlingModel)
        result.columnHandlingModel = *info->columnHandlingModel == 1 ? 2 : *info->columnHandlingModel == 2 ? 3 : 1;
    copyWhenPresent(info->balanceGap, result.balanceGap);
    copyWhenPresent(info->minFirstSplitSize, result.minFirstSplitSize);
    copyWhenPresent(info->minLastSplitSize, result.minLastSplitSize);
    return result;
}

dtpMount::Response dtpObjectDetailAdaptor::toMountResponse(const obj__MountResponse* response,
                                                           const dtpContextID& context,
                                                           const dtpWorkspaceID& workspace, Downloads& downloads) {
    dtpMount::Response result;
    if (!response) return result;
    result.status = plain(response->status);
    copyWhenPresent(response->pubTemplateSpreadForLeftPage, result.leftSpread);
    copyWhenPresent(response->pubTemplateSpreadForRightPage, result.rightSpread);
    copyWhenPresent(response->continuationNotesSpread, result.continuationNotesSpread);
    // An answer without this element keeps the record's default of 2 pages, not 0.
    copyWhenPresent(response->minPages, result.minPages);
    result.documentSectionID = plain(response->docStoreSectionID);
    // The comparison gives 1 for position 1 and 0 for another number, so the record holds no other
    // values.
    if (response->continuationNotesPosition) result.continuationNotesPosition = *response->continuationNotesPosition == 1;
    if (response->justifyOption)
        result.justify = *response->justifyOption == 1 || *response->justifyOption == 2 ? *response->justifyOption : 0;
    result.infos.reserve(response->value.size());
    for (const obj__MountInfo* info : response->value)
        if (info) result.infos.push_back(toMountInfo(info, context, workspace, downloads));
    // Rules with other names are passed over. If several bear this name, the last one decides, as
    // each overwrites the side set before.
    for (const obj__MountRule* rule : response->sectionRules) {
        if (!rule || rule->ruleName != "SectionEndPageSide") continue;
        int32_t action = 0;
        dtpVORNStringUtils::readNumber(dtpVORNStringUtils::fromUTF8(rule->ruleAction), action);
        // The record needs 0 for "none", so the wire's action moves up by one: 0 becomes side 1
        // and 1 becomes side 2. Another number, such as 5, is reported and leaves the side at 0.
        if (action == 0 || action == 1) {
            result.endSectionSide = action + 1;
        } else {
            dtpErrorMessage(__FILE__, __LINE__, "dtpObjectDetailAdaptor::convert",
                            "dtpMount::Response illegal ruleAction(%s) for ruleName(%s)", rule->ruleAction.c_str(),
                            rule->ruleName.c_str());
            result.endSectionSide = 0;
        }
    }
    return result;
}

dtpTableMount::Response dtpObjectDetailAdaptor::toTableMountResponse(const obj__TableMountedResponse* response,
                                                                     const dtpContextID& context,
                                                                     const dtpWorkspaceID& workspace,
                                                                     Downloads& downloads) {
    dtpTableMount::Response result;
    if (!response) return result;
    result.status = u"OK";
    result.fState = cleaned(response->state);
    // Converted whatever the action is, so an answer that ends in kError still carries the table
    // sent with it; without a table the record's is empty.
    result.fTable = toTable(response->table, context, workspace, downloads);
    // Relies on the reply codes from kRestart to kDone being consecutive. An action outside them
    // becomes kError, and the server's state text replaces "OK" as the status, so the caller finds
    // its wording there.
    if (response->action >= dtpTableMount::Response::kRestart && response->action <= dtpTableMount::Response::kDone) {
        result.fPaginationReply = response->action;
    } else {
        result.fPaginationReply = dtpTableMount::Response::kError;
        result.status = result.fState;
    }
    return result;
}

// A reference with empty identifiers is kept as an entry; null pointers alone are skipped.
std::vector<dtpVORNObjectRef> dtpObjectDetailAdaptor::toObjectRefs(const std::vector<obj__ObjectRef*>& refs) {
    std::vector<dtpVORNObjectRef> result;
    result.reserve(refs.size());
    for (const obj__ObjectRef* ref : refs)
        if (ref) result.emplace_back(cleaned(ref->objectID), cleaned(ref->objectTypeID));
    return result;
}

std::vector<dtpTypeAheadResult> dtpObjectDetailAdaptor::toTypeAheadResults(const std::vector<obj__TypeAheadMatch*>& matches) {
    std::vector<dtpTypeAheadResult> result;
    result.reserve(matches.size());
    for (const obj__TypeAheadMatch* match : matches) {
        if (!match) continue;
        dtpTypeAheadResult& converted = result.emplace_back();
        // The path keeps the order in which the server lists its objects.
        converted.path = toObjectRefs(match->path);
        converted.name = cleaned(match->name);
        converted.userType = cleaned(match->userType);
    }
    return result;
}
