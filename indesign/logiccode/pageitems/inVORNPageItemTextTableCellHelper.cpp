// The text helper of one table cell: its text range, its reference element and its origins.
#include "inVORNPageItemTextTableCellHelper.h"

#include "IDataBase.h"
#include "ITableLayout.h"
#include "ITableModel.h"
#include "ITextModel.h"
#include "InterfacePtr.h"
#include "Tables.h"
#include "XMLStructure.h"
#include "dtpLog.h"
#include "dtpStatus.h"
#include "dtpTableRef.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNLogicUtils.h"
#include "inVORNPageItemIdentity.h"
#include "inVORNTablePageItemHelper.h"

#include <algorithm>

namespace {

// A start tag with a name and at least one attribute opens the text.
bool opensWithReferenceTag(const std::u16string& text) {
    // Only the text up to the first '>' is parsed, and the tag must carry an attribute. Text
    // starting with "<ct:Bold>" therefore gives false and leaves the cell element's reference
    // where it is.
    if (text.empty() || text[0] != u'<') return false;
    const size_t close = text.find(u'>');
    if (close == std::u16string::npos) return false;
    dtpXMLElement tag;
    tag.startTagFromString(text.substr(0, close + 1));
    return !tag.name.empty() && !tag.attributes.empty();
}

}  // namespace

// The kind of the table reference is checked here and kept in fBound. Anything but a table model
// leaves the helper unbound: data, queryTextModel and cellRange then return null or false before
// they touch the database.
inVORNPageItemTextTableCellHelper::inVORNPageItemTextTableCellHelper(const UIDRef& table, const GridAddress& cell)
    : fTable(table),
      fBound(inVORNTablePageItemHelper::kindOf(table) == inVORNTablePageItemHelper::kTableModel),
      fCell(cell) {}

// The copy points at the same table and cell and works out fBound again. No text is copied, so a
// change through either helper shows in both.
std::unique_ptr<dtpPageItemTextHelper> inVORNPageItemTextTableCellHelper::clone() const {
    return std::make_unique<inVORNPageItemTextTableCellHelper>(fTable, fCell);
}

// Only the table changes, while the cell address stays as constructed. fBound has to be set again
// with fTable, because the methods rely on it instead of checking the kind themselves.
void inVORNPageItemTextTableCellHelper::setPageItemIDData(const dtpPageItemIDData& id) {
    fTable = inVORNLogicUtils::getUIDRef(id);
    fBound = inVORNTablePageItemHelper::kindOf(fTable) == inVORNTablePageItemHelper::kTableModel;
}

UIDRef inVORNPageItemTextTableCellHelper::getModelUIDRef() const { return fBound ? fTable : UIDRef(); }

// The result points into the model's data and is not the caller's to free. An unbound helper gives
// null silently, a bound one without a table model asserts.
const TableData* inVORNPageItemTextTableCellHelper::data() const {
    if (!fBound) return nullptr;
    InterfacePtr<ITableModel> tableModel(fTable, IID_ITABLEMODEL);
    return DTP_ASSERT(tableModel) ? &tableModel->GetData() : nullptr;
}

// CellIndexAt gives a negative index for an address outside the table, which must be caught before
// the cast to size_t turns it into a huge index.
const TableCell* inVORNPageItemTextTableCellHelper::anchorCell() const {
    const TableData* table = data();
    const int32_t index = table ? table->CellIndexAt(fCell.row, fCell.column) : -1;
    return index < 0 ? nullptr : &table->Cells()[static_cast<size_t>(index)];
}

// The forget call hands the reference to the caller, who has to release it; layElement does so by
// putting the result into an InterfacePtr.
ITextModel* inVORNPageItemTextTableCellHelper::queryTextModel() const {
    if (!fBound) return nullptr;
    IDataBase* db = fTable.GetDataBase();
    return InterfacePtr<ITextModel>(db, Tables::GetStory(db, fTable.GetUID()), IID_ITEXTMODEL).forget();
}

// A negative start means that the cell was not found. The two outputs have been overwritten by
// then, so callers may use them only when the result is true.
bool inVORNPageItemTextTableCellHelper::cellRange(int32_t& start, int32_t& end) const {
    if (!fBound) return false;
    std::tie(start, end) = Tables::CellRange(fTable.GetDataBase(), fTable.GetUID(), fCell.row, fCell.column);
    return start >= 0;
}

// For a cell whose text runs from 40 to 45, start and count are 40 and end and last are 45;
// shownEnd is 45 when the text fits, else 40. Positions are story positions, so they go stale as
// soon as text or markers are inserted before them.
void inVORNPageItemTextTableCellHelper::getTextRange(int32_t& start, int32_t& end, int32_t& last, int32_t* count,
                                                     int32_t* shownEnd) {
    int32_t s = 0, e = 0;
    if (!cellRange(s, e)) {
        DTP_LOG(dtpLog::kInfo, "table cell has no thread - how can this happen?");
        start = end = last = 0;
        if (count) *count = 0;
        if (shownEnd) *shownEnd = 0;
        return;
    }
    start = s;
    end = last = e;
    if (count) *count = s;
    // The composition is looked up only when the caller wants shownEnd; callers after the plain
    // range pass null and spare that work.
    if (shownEnd) *shownEnd = getOversetState() == dtpPageItem::kOversetFits ? last : s;
}

// Undecided means that the cell or the table layout was not found, so the fit could not be judged.
// An unbound helper ends up here too, through its missing data.
int32_t inVORNPageItemTextTableCellHelper::getOversetState() {
    const TableData* table = data();
    const int32_t index = table ? table->CellIndexAt(fCell.row, fCell.column) : -1;
    InterfacePtr<ITableLayout> tableLayout(getModelUIDRef(), IID_ITABLELAYOUT);
    if (index < 0 || !DTP_ASSERT(tableLayout)) return dtpPageItem::kOversetUndecided;
    const TableComposition composed = tableLayout->GetComposition();
    // The row comes from the cell record, not from fCell, so an address inside a merged cell is
    // looked up by the row of the cell that covers it.
    const int32_t row = table->Cells()[static_cast<size_t>(index)].row;
    const bool shown = std::any_of(composed.parts.begin(), composed.parts.end(), [row](const TablePart& part) {
        return std::find(part.rows.begin(), part.rows.end(), row) != part.rows.end();
    });
    // A cell in no part shows none of its text.
    return !shown || composed.cellOverset[static_cast<size_t>(index)] ? dtpPageItem::kOversetDoesNotFit : dtpPageItem::kOversetFits;
}

int32_t inVORNPageItemTextTableCellHelper::getInsertPos(double, double) {
    // The stand-in lays a cell's text out as a whole: a point in a shown cell is its end.
    int32_t start = 0, end = 0;
    if (!cellRange(start, end)) return 0;
    return getOversetState() == dtpPageItem::kOversetUndecided ? end + 1 : end;
}

double inVORNPageItemTextTableCellHelper::getLeftRightInsets() {
    const TableCell* cell = anchorCell();
    if (!DTP_ASSERT(cell)) return 0.0;
    return cell->attributes.insets.left + cell->attributes.insets.right;
}

double inVORNPageItemTextTableCellHelper::getTopBottomInsets() {
    const TableCell* cell = anchorCell();
    if (!DTP_ASSERT(cell)) return 0.0;
    return cell->attributes.insets.top + cell->attributes.insets.bottom;
}

// The element is read from the cell record found for the address, so it is looked up anew on each
// call and picks up an element that tagging has just created.
UIDRef inVORNPageItemTextTableCellHelper::getFrameXMLReference() const {
    const TableCell* cell = anchorCell();
    if (!cell || cell->attributes.element == kInvalidUID) return UIDRef();
    return UIDRef(fTable.GetDataBase(), cell->attributes.element);
}

// A cell element without attributes carries no reference. Its tag name is dropped as well, so
// callers get a wholly empty element and not a name that looks like a reference.
dtpXMLElement inVORNPageItemTextTableCellHelper::getFrameTextRef() const {
    const UIDRef element = getFrameXMLReference();
    if (element == UIDRef()) return dtpXMLElement();
    dtpXMLElement copy = inVORNLogicUtils::copyHostXMLElement(element);
    return copy.attributes.empty() ? dtpXMLElement() : copy;
}

// A cell without an element or without recorded origins gives an empty list, since the attribute
// then reads as empty.
std::vector<dtpVORNPageItemDataHolder::CellRef> inVORNPageItemTextTableCellHelper::getCellRefs() {
    const std::u16string origins = getFrameTextRef().getAttribute(kCellOrigins);
    return origins.empty() ? std::vector<dtpVORNPageItemDataHolder::CellRef>()
                           : dtpVORNPageItemDataHolder(origins).cellRefs;
}

// The given attributes replace the old ones, so the origins are read first and put back. The tag
// is taken from the element itself: whatever name the passed reference has, the cell element keeps
// its own.
void inVORNPageItemTextTableCellHelper::writeCellAttributes(const UIDRef& cellElement,
                                                            const dtpXMLElement& attributes) const {
    dtpXMLElement written = attributes;
    written.name = XMLStructure::TagName(cellElement.GetDataBase(), cellElement.GetUID());
    const std::u16string origins = inVORNLogicUtils::copyHostXMLElement(cellElement).getAttribute(kCellOrigins);
    if (!origins.empty()) written.setAttribute(kCellOrigins, origins);
    inVORNLogicUtils::setElementAttributes(cellElement, written);
}

void inVORNPageItemTextTableCellHelper::setCellOrigins(const dtpTable::Cell& cell) {
    const UIDRef element = getFrameXMLReference();
    if (element == UIDRef()) return;
    std::vector<dtpVORNPageItemDataHolder::CellRef> refs;
    for (const dtpTable::ContentItem& item : cell.fContentItems) refs.push_back(item.toCellRef());
    dtpVORNPageItemDataHolder record;
    record.setCellRefs(refs);
    // Here the direction is the reverse of writeCellAttributes: the current reference attributes
    // are kept and the origins alone are replaced. Without an element the origins are not stored.
    dtpXMLElement attributes = inVORNLogicUtils::copyHostXMLElement(element);
    attributes.setAttribute(kCellOrigins, record.toString());
    inVORNLogicUtils::setElementAttributes(element, attributes);
}

// An existing element is accepted whatever its tag is. Otherwise the new element is created first
// and then tied to the story as its content; both steps must succeed for true.
bool inVORNPageItemTextTableCellHelper::checkStoryTag() {
    IDataBase* db = fTable.GetDataBase();
    const UID story = fBound ? Tables::GetStory(db, fTable.GetUID()) : kInvalidUID;
    if (story == kInvalidUID)
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "the table has no story");
    if (XMLStructure::ElementOf(db, story) != kInvalidUID) return true;
    const UID element = XMLStructure::NewElement(db, kStoryTag);
    const bool made = element != kInvalidUID && XMLStructure::SetContent(db, element, IXMLElement::kStory, story);
    return inVORNLogicUtils::chkSuccess(made ? kSuccess : kFailure, "checkStoryTag CreateElement failed %d\n");
}

// The order is story, table, cells: the table is not tagged unless the story has an element.
// Tagging can shift the cell's text positions, so ranges read before this call must be corrected
// or read again.
UID inVORNPageItemTextTableCellHelper::tagTableAs(const std::u16string& tag) {
    if (!checkStoryTag()) return kInvalidUID;
    IDataBase* db = fTable.GetDataBase();
    const UID element = Tables::TagTable(db, fTable.GetUID(), tag);
    const bool tagged = element != kInvalidUID && Tables::TagCells(db, fTable.GetUID(), kCellTag);
    if (!inVORNLogicUtils::chkSuccess(tagged ? kSuccess : kFailure,
                                      "inVORNPageItemTextTableCellHelper::markRange CreateElement failed %d\n"))
        return kInvalidUID;
    return element;
}

// A table that already has an element is left as it is: the reference's attributes are not written
// to it. A reference without a name falls back to the default table tag.
bool inVORNPageItemTextTableCellHelper::tagTable(const dtpRef& reference) {
    const TableData* table = data();
    if (!table) return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kNotFound, "the helper has no table");
    if (table->Element() != kInvalidUID) return true;
    const UID element = tagTableAs(reference.name.empty() ? std::u16string(dtpTableRef::kTagName) : reference.name);
    // tagTableAs shows why it made no element.
    if (element == kInvalidUID) return false;
    inVORNLogicUtils::setElementAttributes(UIDRef(fTable.GetDataBase(), element), reference);
    return true;
}

// The cell must already have an element, because the new one is moved under it. markRange and
// convertCellElementToInline both lay their elements through this method.
dtpStatus inVORNPageItemTextTableCellHelper::layElement(const dtpXMLElement& element, int32_t start, int32_t end) {
    const UIDRef cellElement = getFrameXMLReference();
    InterfacePtr<ITextModel> model(queryTextModel());
    if (cellElement == UIDRef()) return DTP_FAIL_ASSERT(cellElement != UIDRef());
    // markRange logs why it fails.
    if (!inVORNPageItemBaseTextHelper::markRange(model.get(), element, start, end))
        return {dtpStatus::kHost, "the range could not be marked"};
    // The laid element is the innermost at its start marker; it belongs under the cell's element.
    IDataBase* db = cellElement.GetDataBase();
    // This lookup has to follow the marking, as the element does not exist before it. The start
    // position still fits, because the new start marker sits exactly there.
    const UID laid = XMLStructure::ElementAt(db, GetUIDRef(model.get()).GetUID(), start);
    if (laid == kInvalidUID) return DTP_FAIL_ASSERT(laid != kInvalidUID);
    if (!XMLStructure::Move(db, laid, cellElement.GetUID()))
        return DTP_FAIL(dtpLog::kInfo, dtpStatus::kHost, "the laid element could not move under the cell's");
    return dtpStatus::ok();
}

// In a table that has no element yet, the table is tagged first, which is what gives the cell the
// element that layElement needs.
bool inVORNPageItemTextTableCellHelper::markRange(const dtpXMLElement& element, int32_t start, int32_t end) {
    const TableData* table = data();
    if (!DTP_ASSERT(table)) return false;
    if (table->Element() == kInvalidUID) {
        int32_t before = 0, stop = 0, last = 0, after = 0;
        getTextRange(before, stop, last, nullptr, nullptr);
        if (tagTableAs(kPlainTableTag) == kInvalidUID) return false;  // shown by tagTableAs
        getTextRange(after, stop, last, nullptr, nullptr);
        // The caller's range was measured before the tagging, so it moves by as much as the cell's
        // start did. If the start goes from 10 to 12, a range of 11 to 14 becomes 13 to 16.
        start += after - before;
        end += after - before;
    }
    return layElement(element, start, end).succeeded();
}

// Text inserted strictly inside the cell is left alone, as it belongs to what the reference
// covers. With no reference, or only origins on the cell element, there is nothing to move and the
// position stays.
void inVORNPageItemTextTableCellHelper::convertCellElementToInline(int32_t& position) {
    int32_t start = 0, end = 0, last = 0;
    getTextRange(start, end, last, nullptr, nullptr);
    if (position != start && position != last) return;
    const UIDRef cellElement = getFrameXMLReference();
    if (cellElement == UIDRef()) return;
    dtpXMLElement copy = inVORNLogicUtils::copyHostXMLElement(cellElement);
    if (copy.attributes.empty()) return;
    const std::u16string origins = copy.getAttribute(kCellOrigins);
    // The origins describe the whole cell, so they are taken off the copy before it becomes the
    // inline element and are written back to the cell element below.
    copy.removeAttribute(kCellOrigins);
    if (copy.attributes.empty()) return;
    // The inline element is laid before the cell element loses its attributes, so a failure here
    // leaves the reference in its old place.
    if (!layElement(copy, start, last)) return;
    dtpXMLElement remaining;
    remaining.name = copy.name;
    if (!origins.empty()) remaining.setAttribute(kCellOrigins, origins);
    inVORNLogicUtils::setElementAttributes(cellElement, remaining);
    // Behind the new element's two markers.
    if (position == last) position += 2;
}

// Only text that brings its own reference needs the conversion; other text may simply join what
// the cell element covers. The position is passed by reference and may have moved before the
// import uses it.
bool inVORNPageItemTextTableCellHelper::importTaggedText(const std::u16string& text, int32_t position, bool plain) {
    if (opensWithReferenceTag(text)) convertCellElementToInline(position);
    return inVORNPageItemBaseTextHelper::importTaggedText(text, position, plain);
}

bool inVORNPageItemTextTableCellHelper::importTaggedTextAndMark(const std::u16string& text, const dtpRef& reference,
                                                                int32_t position) {
    // The imported text always gets its own reference here, so the conversion does not depend on
    // how the text begins.
    convertCellElementToInline(position);
    return inVORNPageItemBaseTextHelper::importTaggedTextAndMark(text, reference, position);
}

bool inVORNPageItemTextTableCellHelper::modifyResolvedAttrib(const std::u16string& text, const dtpRef& reference,
                                                             int32_t start, int32_t end) {
    int32_t first = 0, stop = 0, last = 0;
    getTextRange(first, stop, last, nullptr, nullptr);
    const UIDRef cellElement = getFrameXMLReference();
    // When the range is exactly the whole cell and the cell element has attributes, that element
    // is the reference to change. A partial range, or a cell element without attributes, means an
    // inline reference, which the base class handles.
    if (start != first || end != last || cellElement == UIDRef() ||
        inVORNLogicUtils::copyHostXMLElement(cellElement).attributes.empty())
        return inVORNPageItemBaseTextHelper::modifyResolvedAttrib(text, reference, start, end);
    writeCellAttributes(cellElement, reference);
    return replaceText(text, start, end);
}

bool inVORNPageItemTextTableCellHelper::replaceResolvedAttrib(const std::u16string& text, int32_t start, int32_t end) {
    int32_t first = 0, stop = 0, last = 0;
    getTextRange(first, stop, last, nullptr, nullptr);
    const UIDRef cellElement = getFrameXMLReference();
    if (start != first || end != last || cellElement == UIDRef())
        return inVORNPageItemBaseTextHelper::replaceResolvedAttrib(text, start, end);
    // An empty element clears the reference from the cell element, while writeCellAttributes still
    // keeps the tag and the origins. The text then stands in the cell without a reference.
    writeCellAttributes(cellElement, dtpXMLElement());
    return replaceText(text, start, end);
}

// Shared by references to a whole cell and to a segment. The object and attribute come from the
// origin, the version from the table. The placed value is left to the caller, since it differs
// between the two.
void inVORNPageItemTextTableCellHelper::setOriginReference(dtpTextRef& reference, const dtpTable::ContentItem& origin,
                                                           const dtpRef& tableRef) {
    reference.copyVersionAttributes(tableRef);
    reference.setObjectRef(origin.fObject);
    reference.setAttribID(origin.fAttribID);
    reference.setCAT(origin.fCompositeAttributeTypeID);
    reference.setCAO(origin.fCompositeAttributeObjectID);
}

// The cell element must exist, so the table has to be tagged before this is called. The text
// itself is not touched; it is only recorded as the placed value.
void inVORNPageItemTextTableCellHelper::updateCellReference(const dtpTable::ContentItem& origin,
                                                            const std::u16string& text, const dtpRef& tableRef) {
    const UIDRef cellElement = getFrameXMLReference();
    if (!DTP_ASSERT(cellElement != UIDRef())) return;
    dtpTextRef reference(nullptr);
    setOriginReference(reference, origin, tableRef);
    reference.setPlacedValue(text);
    writeCellAttributes(cellElement, reference);
}

void inVORNPageItemTextTableCellHelper::importCellSegment(const dtpTable::ContentItem& origin,
                                                          const std::u16string& text, int32_t& position,
                                                          const dtpRef& tableRef) {
    const int32_t size = static_cast<int32_t>(text.size());
    // Origin positions are forced into the text: for 5 characters, an origin of 3 to 9 becomes 3
    // to 5, and an end before the start gives an empty part.
    const int32_t from = std::clamp(origin.fStartPos, 0, size), to = std::clamp(origin.fEndPos, from, size);
    int32_t start = 0, end = 0, last = 0;
    // With the position at 0 and an origin starting at 3, characters 0 to 2 go in first without
    // the origin's reference.
    if (position < from) {
        getTextRange(start, end, last, nullptr, nullptr);
        importTaggedText(text.substr(static_cast<size_t>(position), static_cast<size_t>(from - position)), last, false);
    }
    // An empty part is still marked when the origin names an attribute, so that an empty value
    // keeps its reference in the cell.
    if (from < to || !origin.fAttribID.isEmpty()) {
        const std::u16string part = text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
        dtpTextRef reference(nullptr);
        setOriginReference(reference, origin, tableRef);
        reference.setPlacedValue(part);
        // The range is read again because the import above, and any markers it brought, moved the
        // cell's end.
        getTextRange(start, end, last, nullptr, nullptr);
        importTaggedTextAndMark(part, reference, last);
        position = to;
    }
}

void inVORNPageItemTextTableCellHelper::replaceCellText(const dtpTable::ContentItem& origin,
                                                        const std::u16string& text, const dtpRef& tableRef) {
    int32_t start = 0, end = 0, last = 0;
    getTextRange(start, end, last, nullptr, nullptr);
    if (start < last) deleteText(start, last);
    // After the deletion the old end lies beyond the cell's text, so the insert position must be
    // read anew.
    getTextRange(start, end, last, nullptr, nullptr);
    importTaggedText(text, last, false);
    // The reference is written last: importTaggedText may move the cell element's attributes onto
    // an inline element, which would take a reference written earlier along with it.
    updateCellReference(origin, text, tableRef);
}
