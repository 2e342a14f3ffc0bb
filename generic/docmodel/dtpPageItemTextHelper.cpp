// Answers of the text helper slots that a host has not filled.

#include "dtpPageItemTextHelper.h"

#include "dtpPageItem.h"
#include "dtpUnfilledSlot.h"

// Supplies the fallback bodies of the text helper: each one runs DTP_UNFILLED_SLOT and, where
// control goes on past it, gives back a neutral result. Actions that report success answer false,
// counts, positions and measures are zero, and texts, lists and owned objects come back empty or
// null. Parameters are left unnamed and unread, so output arguments keep what the caller put in
// them. The bodies share no state and need no order of calls.
std::unique_ptr<dtpPageItemTextHelper> dtpPageItemTextHelper::clone() const {
    DTP_UNFILLED_SLOT();
    return {};
}

void dtpPageItemTextHelper::setPageItemIDData(const dtpPageItemIDData&) {
    DTP_UNFILLED_SLOT();
}

void dtpPageItemTextHelper::resetPageItemTableModelIDData(const dtpPageItemIDData&) {
    DTP_UNFILLED_SLOT();
}

// False reports that nothing was imported; the story is not touched.
bool dtpPageItemTextHelper::importTaggedText(const std::u16string&, int32_t, bool) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpPageItemTextHelper::importTaggedTextAndMark(const std::u16string&, const dtpRef&, int32_t) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpPageItemTextHelper::modifyResolvedAttrib(const std::u16string&, const dtpRef&, int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpPageItemTextHelper::replaceResolvedAttrib(const std::u16string&, int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpPageItemTextHelper::replaceText(const std::u16string&, int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpPageItemTextHelper::duplicateText(int32_t, int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpPageItemTextHelper::markRange(const dtpXMLElement&, int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
    return false;
}

// Both ends stay as passed, so a caller goes on with the range it asked for, not with an adjusted
// one.
void dtpPageItemTextHelper::adjustRangeForDelete(int32_t&, int32_t&) {
    DTP_UNFILLED_SLOT();
}

bool dtpPageItemTextHelper::deleteText(int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
    return false;
}

// Zero is also an ordinary story index, so the result alone does not tell a caller that no
// position was worked out.
int32_t dtpPageItemTextHelper::getInsertPos(double, double) {
    DTP_UNFILLED_SLOT();
    return 0;
}

void dtpPageItemTextHelper::copyInto(dtpPageItemTextHelper&, double, double) {
    DTP_UNFILLED_SLOT();
}

void dtpPageItemTextHelper::copyRangeInto(dtpPageItemTextHelper*, int32_t, int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
}

bool dtpPageItemTextHelper::adjust(double) {
    DTP_UNFILLED_SLOT();
    return false;
}

// The holder is not filled; on false its contents are still the caller's own.
bool dtpPageItemTextHelper::getOwnerPageItemData(dtpVORNPageItemDataHolder&) {
    DTP_UNFILLED_SLOT();
    return false;
}

// This overload and the one taking a bool are separate slots, and neither forwards to the other.
// Filling one leaves the other with its zero answer.
int32_t dtpPageItemTextHelper::getOversetState() {
    DTP_UNFILLED_SLOT();
    return 0;
}

// The null result means no part was made. The bool reference is not written either, so the caller
// must set it before the call.
std::unique_ptr<dtpPageItem> dtpPageItemTextHelper::createSplitPart(double, double, bool, bool&) {
    DTP_UNFILLED_SLOT();
    return {};
}

std::unique_ptr<dtpPageItem> dtpPageItemTextHelper::createUpdateFollowUp() {
    DTP_UNFILLED_SLOT();
    return {};
}

// dtpPageItemText's describeRange skips runs whose text is empty, so with this answer a range adds
// no static text to the dump.
std::u16string dtpPageItemTextHelper::getText(int32_t, int32_t, bool) {
    DTP_UNFILLED_SLOT();
    return {};
}

std::u16string dtpPageItemTextHelper::getCharacters(int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
    return {};
}

void dtpPageItemTextHelper::applyStyle(const std::u16string&, int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
}

// The string to append to is left as it is, neither extended nor cleared.
void dtpPageItemTextHelper::appendTagFormatting(std::u16string&, const std::u16string&, int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
}

void dtpPageItemTextHelper::stripLeadingTags(std::u16string&, bool) {
    DTP_UNFILLED_SLOT();
}

// None of the outputs is assigned, the optional pointers included. A caller that reads them
// afterwards sees its own starting values, so they have to be initialised first, as
// writeXMLDescription does with zeros before getShownRange.
void dtpPageItemTextHelper::getTextRange(int32_t&, int32_t&, int32_t&, int32_t*, int32_t*) {
    DTP_UNFILLED_SLOT();
}

int32_t dtpPageItemTextHelper::deleteTable(int32_t) {
    DTP_UNFILLED_SLOT();
    return 0;
}

int32_t dtpPageItemTextHelper::deleteTables(const std::vector<dtpPageItemTable*>&) {
    DTP_UNFILLED_SLOT();
    return 0;
}

void dtpPageItemTextHelper::replaceTable(const std::u16string&) {
    DTP_UNFILLED_SLOT();
}

// The begin and end slots keep no state between them, so this pair does nothing around a table
// replacement.
void dtpPageItemTextHelper::beginReplaceTable() {
    DTP_UNFILLED_SLOT();
}

void dtpPageItemTextHelper::endReplaceTable() {
    DTP_UNFILLED_SLOT();
}

void dtpPageItemTextHelper::updateTagging(const dtpRef&, int32_t) {
    DTP_UNFILLED_SLOT();
}

void dtpPageItemTextHelper::setTableCellData(const dtpTable::Cell&, const dtpRef&, const dtpTable&, dtpPageItemTableHelper&) {
    DTP_UNFILLED_SLOT();
}

std::u16string dtpPageItemTextHelper::getConvertedText(int32_t, int32_t, const std::u16string&) {
    DTP_UNFILLED_SLOT();
    return {};
}

double dtpPageItemTextHelper::getUsedWidth() {
    DTP_UNFILLED_SLOT();
    return 0.0;
}

double dtpPageItemTextHelper::getTextOffset() {
    DTP_UNFILLED_SLOT();
    return 0.0;
}

void dtpPageItemTextHelper::convertTableUnit(TableMeasure&) {
    DTP_UNFILLED_SLOT();
}

double dtpPageItemTextHelper::getFrameWidth() {
    DTP_UNFILLED_SLOT();
    return 0.0;
}

// Null hands no item to the caller, and neither the item nor the table passed in is changed.
std::unique_ptr<dtpPageItem> dtpPageItemTextHelper::insertTableFragment(dtpPageItem&, const dtpTable&, const dtpTableRef&, int32_t, int32_t, bool, int32_t) {
    DTP_UNFILLED_SLOT();
    return {};
}

std::vector<dtpRect> dtpPageItemTextHelper::getSpaceUsage(int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
    return {};
}

std::vector<dtpPageItemIDData> dtpPageItemTextHelper::getParts() {
    DTP_UNFILLED_SLOT();
    return {};
}

bool dtpPageItemTextHelper::canModify() {
    DTP_UNFILLED_SLOT();
    return false;
}

void dtpPageItemTextHelper::updateTableCell(const dtpTable::Cell&, const dtpRef&, const dtpTable&, dtpPageItemTableHelper&,
                                            const dtpUpdateOptions&) {
    DTP_UNFILLED_SLOT();
}

bool dtpPageItemTextHelper::isSetHeightToContent() {
    DTP_UNFILLED_SLOT();
    return false;
}

// The result is an empty string, not the input passed through, whereas normaliseMarkup below
// leaves its text unchanged in place.
std::u16string dtpPageItemTextHelper::convertToVORNMarkup(const std::u16string&, const std::u16string&) {
    DTP_UNFILLED_SLOT();
    return {};
}

void dtpPageItemTextHelper::normaliseMarkup(std::u16string&) {
    DTP_UNFILLED_SLOT();
}

// An empty list means no runs at all, not one run over the whole range. In describeRange static
// text then vanishes and each reference is written as a single tag without content.
std::vector<std::pair<int32_t, int32_t>> dtpPageItemTextHelper::getSpecialCharacters(int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
    return {};
}

void dtpPageItemTextHelper::prepareRefTextChange(int32_t, const dtpRef&) {
    DTP_UNFILLED_SLOT();
}

std::vector<dtpVORNPageItemDataHolder::CellRef> dtpPageItemTextHelper::getCellRefs() {
    DTP_UNFILLED_SLOT();
    return {};
}

bool dtpPageItemTextHelper::isTableCellText() {
    DTP_UNFILLED_SLOT();
    return false;
}

void dtpPageItemTextHelper::setLocked(bool) {
    DTP_UNFILLED_SLOT();
}

// Answers false whatever setLocked was given before, since that body stores nothing.
bool dtpPageItemTextHelper::isLocked() {
    DTP_UNFILLED_SLOT();
    return false;
}

void dtpPageItemTextHelper::setIgnoreTextWrap() {
    DTP_UNFILLED_SLOT();
}

void dtpPageItemTextHelper::addBreakChar(int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
}

bool dtpPageItemTextHelper::insertIndexExport(const std::u16string&, const dtpRef&, int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
    return false;
}

std::unique_ptr<dtpPageItem> dtpPageItemTextHelper::duplicate() {
    DTP_UNFILLED_SLOT();
    return {};
}

double dtpPageItemTextHelper::getLeftRightInsets() {
    DTP_UNFILLED_SLOT();
    return 0.0;
}

bool dtpPageItemTextHelper::isRightToLeft() {
    DTP_UNFILLED_SLOT();
    return false;
}

// Zero is an index here, not a count, and can be mistaken for a frame that shows only the story's
// start.
int32_t dtpPageItemTextHelper::getLastShownTextIndex() {
    DTP_UNFILLED_SLOT();
    return 0;
}

double dtpPageItemTextHelper::getTopBottomInsets() {
    DTP_UNFILLED_SLOT();
    return 0.0;
}

int32_t dtpPageItemTextHelper::getOversetState(bool) {
    DTP_UNFILLED_SLOT();
    return 0;
}
