// Neutral answers of the document-helper slots that a host has not filled.

#include "dtpDocumentHelper.h"

#include "dtpPageItem.h"
#include "dtpPagePlaceData.h"
#include "dtpPageItemIterator.h"
#include "dtpUnfilledSlot.h"


// Gives the document helper a default body for each host-dependent operation, so that a host needs
// to supply only those it supports. Nearly all bodies run DTP_UNFILLED_SLOT() and then give a
// neutral answer: false, zero, an empty value or a null pointer, with -1 for the page lookup by
// location. They ignore their arguments and write nothing to those passed by reference, so a
// caller has to check the result before it reads an output. The exception is
// getPageOriginInSpread, which computes its answer from getPasteboardDimensions and so works once
// a host supplies that operation.
std::unique_ptr<dtpDocumentHelper> dtpDocumentHelper::clone() const {
    DTP_UNFILLED_SLOT();
    return {};
}

void dtpDocumentHelper::close(bool) {
    DTP_UNFILLED_SLOT();
}

bool dtpDocumentHelper::hasColumnData(dtpPagePlaceData&, int32_t) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpDocumentHelper::getColumnData(dtpPagePlaceData&, double, double, bool) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpDocumentHelper::getColumnData(dtpPagePlaceData&, int32_t, bool, const std::vector<dtpPageItem*>&) {
    DTP_UNFILLED_SLOT();
    return false;
}

// The bool passed by reference is not set here, so a caller that reads it after the call must have
// initialised it.
bool dtpDocumentHelper::getNextColumnData(dtpPagePlaceData&, bool, const std::vector<dtpPageItem*>&, bool&) {
    DTP_UNFILLED_SLOT();
    return false;
}

// Answers without running DTP_UNFILLED_SLOT(), unlike the slots around it. The index passed by
// reference keeps the caller's value, so it means something only after a true result.
bool dtpDocumentHelper::getSpreadIndexOfNextPage(int32_t, int32_t&) { return false; }

bool dtpDocumentHelper::setColumns(int32_t, const dtpPagePlaceData&) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpDocumentHelper::getPageDimensions(double&, double&, double&, double&, int32_t) {
    DTP_UNFILLED_SLOT();
    return false;
}

// The false matters inside this class as well: getPageOriginInSpread stops on it and hands it on
// to its own caller. The four doubles keep the values they came in with.
bool dtpDocumentHelper::getPasteboardDimensions(double&, double&, double&, double&, int32_t) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpDocumentHelper::unplace(dtpPlaceData&) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpDocumentHelper::unplaceMountedItem(const dtpVORNPlaceDataHolder::MountedItemInfo&) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpDocumentHelper::unplaceElements(const std::vector<dtpVORNObjectRef>&, bool, dtpPlaceData&) {
    DTP_UNFILLED_SLOT();
    return false;
}

void dtpDocumentHelper::markPlacedItemsAt(const dtpPlaceData&, const std::vector<dtpPageItem*>&, const dtpLayerVersionMap&, double, double) {
    DTP_UNFILLED_SLOT();
}

void dtpDocumentHelper::markPlacedItems(const dtpPlaceData&, const std::vector<dtpPageItem*>&, const dtpLayerVersionMap&) {
    DTP_UNFILLED_SLOT();
}

// Yields a default-constructed record, which a caller cannot tell from a document that has no data
// yet.
dtpVORNDocDataHolder dtpDocumentHelper::getVORNDocData() {
    DTP_UNFILLED_SLOT();
    return {};
}

void dtpDocumentHelper::setVORNDocData(const dtpVORNDocDataHolder&) {
    DTP_UNFILLED_SLOT();
}

std::u16string dtpDocumentHelper::getDocumentName() {
    DTP_UNFILLED_SLOT();
    return {};
}

void dtpDocumentHelper::saveDocument() {
    DTP_UNFILLED_SLOT();
}

bool dtpDocumentHelper::saveDocumentAs(const std::u16string&, bool) {
    DTP_UNFILLED_SLOT();
    return false;
}

std::vector<uint8_t> dtpDocumentHelper::getDocumentData() {
    DTP_UNFILLED_SLOT();
    return {};
}

// With zero pages, a loop that runs up to this count does nothing.
int32_t dtpDocumentHelper::getNumPages() {
    DTP_UNFILLED_SLOT();
    return 0;
}

int32_t dtpDocumentHelper::getNumSpreads() {
    DTP_UNFILLED_SLOT();
    return 0;
}

int32_t dtpDocumentHelper::getPageIndex(int32_t, bool, bool) {
    DTP_UNFILLED_SLOT();
    return 0;
}

int32_t dtpDocumentHelper::getPageOffset(int32_t) {
    DTP_UNFILLED_SLOT();
    return 0;
}

std::u16string dtpDocumentHelper::getPageNumberPrefix(int32_t) {
    DTP_UNFILLED_SLOT();
    return {};
}

int32_t dtpDocumentHelper::getPageNumber(int32_t) {
    DTP_UNFILLED_SLOT();
    return 0;
}

std::u16string dtpDocumentHelper::getPageNumberStr(int32_t) {
    DTP_UNFILLED_SLOT();
    return {};
}

void dtpDocumentHelper::recomposeDocument() {
    DTP_UNFILLED_SLOT();
}

std::vector<uint8_t> dtpDocumentHelper::getPagePreview(int32_t, bool, int32_t) {
    DTP_UNFILLED_SLOT();
    return {};
}

bool dtpDocumentHelper::moveItems(int32_t, double, double, const std::vector<dtpPageItem*>&) {
    DTP_UNFILLED_SLOT();
    return false;
}

double dtpDocumentHelper::resizeToAllowPageBelowMargin() {
    DTP_UNFILLED_SLOT();
    return 0.0;
}

void dtpDocumentHelper::setPageHeight(double) {
    DTP_UNFILLED_SLOT();
}

void dtpDocumentHelper::setVisibleLayers(const std::set<std::u16string>&) {
    DTP_UNFILLED_SLOT();
}

bool dtpDocumentHelper::getPageInfo(dtpPageInfo&, int32_t) {
    DTP_UNFILLED_SLOT();
    return false;
}

double dtpDocumentHelper::convertMillimetresToPoints(double) {
    DTP_UNFILLED_SLOT();
    return 0.0;
}

// The value is converted in place and there is no result to check. Here it stays as it was, still
// in the incoming unit.
void dtpDocumentHelper::convertDTPToMillimetres(double&) {
    DTP_UNFILLED_SLOT();
}

bool dtpDocumentHelper::getPageNCoordinates(int32_t, double&, double&) {
    DTP_UNFILLED_SLOT();
    return false;
}

// Answers -1 where the other page-number slots answer 0. Check for it before passing the result on
// as a page: dtpDocument::getLayerVersionUsage, for one, takes -1 as a request for all pages.
int32_t dtpDocumentHelper::getPageNumberAtLocation(double, double) {
    DTP_UNFILLED_SLOT();
    return -1;
}

void dtpDocumentHelper::refresh() {
    DTP_UNFILLED_SLOT();
}

std::vector<dtpVORNPlaceDataHolder::MountedItemInfo> dtpDocumentHelper::getItemsMountedFromPlan(const std::u16string&) {
    DTP_UNFILLED_SLOT();
    return {};
}

void dtpDocumentHelper::tidyTags() {
    DTP_UNFILLED_SLOT();
}

void dtpDocumentHelper::applyMasterPage(const std::u16string&, int32_t) {
    DTP_UNFILLED_SLOT();
}

std::u16string dtpDocumentHelper::getMasterPageName(int32_t) {
    DTP_UNFILLED_SLOT();
    return {};
}

// The pointer is null, so a caller must test it before starting a walk.
std::unique_ptr<dtpPageItemIterator> dtpDocumentHelper::createPageItemIteratorForNthPage(const dtpPageItemIteratorOptions&, int32_t) {
    DTP_UNFILLED_SLOT();
    return {};
}

// Neither the destination helper nor the item list is touched, so items already in the list stay
// there and none are added.
bool dtpDocumentHelper::copyToDestination(int32_t, double, double, const std::vector<dtpPageItem*>&, dtpDocumentHelper&, const NameMap&, PageItems&) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpDocumentHelper::deletePages(int32_t, int32_t, dtpRect*, int32_t) {
    DTP_UNFILLED_SLOT();
    return false;
}

// Nothing is returned, so a caller sees only a list that has not grown. Entries it held before the
// call remain.
void dtpDocumentHelper::getItemsWithPlaceTag(PageItems&, const dtpPlaceData&) {
    DTP_UNFILLED_SLOT();
}

void dtpDocumentHelper::getItemsWithTag(PageItems&, const dtpVORNObjectRef&) {
    DTP_UNFILLED_SLOT();
}

dtpDocumentHelper::MountedItemMap dtpDocumentHelper::getTaggedItems() {
    DTP_UNFILLED_SLOT();
    return {};
}

void dtpDocumentHelper::relinkDocument(const NameMap&, const NameMap&) {
    DTP_UNFILLED_SLOT();
}

bool dtpDocumentHelper::open(const std::u16string&, bool) {
    DTP_UNFILLED_SLOT();
    return false;
}

void dtpDocumentHelper::setSectionStart(int32_t) {
    DTP_UNFILLED_SLOT();
}

std::unique_ptr<dtpDocumentHelper> dtpDocumentHelper::openCopy() {
    DTP_UNFILLED_SLOT();
    return {};
}

std::vector<dtpVORNObjectRef> dtpDocumentHelper::getPlacedItems(int32_t) {
    DTP_UNFILLED_SLOT();
    return {};
}

bool dtpDocumentHelper::canCreateOnLayer(const std::u16string&, bool) {
    DTP_UNFILLED_SLOT();
    return false;
}

std::vector<dtpObjectWriteDetail::NoteSetting> dtpDocumentHelper::getNoteChanges(int32_t) {
    DTP_UNFILLED_SLOT();
    return {};
}

void dtpDocumentHelper::deleteNote(int32_t, const std::u16string&) {
    DTP_UNFILLED_SLOT();
}

std::set<std::u16string> dtpDocumentHelper::getLayers(bool) {
    DTP_UNFILLED_SLOT();
    return {};
}

// A helper whose host leaves this slot unfilled counts as not valid, even though the helper object
// itself exists.
bool dtpDocumentHelper::isValid() {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpDocumentHelper::adoptOpenDocument(const std::u16string&) {
    DTP_UNFILLED_SLOT();
    return false;
}

void dtpDocumentHelper::makeSinglePage(int32_t, bool, const NameMap&, bool) {
    DTP_UNFILLED_SLOT();
}

bool dtpDocumentHelper::insertPages(int32_t, int32_t) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpDocumentHelper::createLayer(const std::u16string&) {
    DTP_UNFILLED_SLOT();
    return false;
}

void dtpDocumentHelper::displayErrorsOnDocument() {
    DTP_UNFILLED_SLOT();
}

void dtpDocumentHelper::markPage(int32_t, const dtpPlaceData&) {
    DTP_UNFILLED_SLOT();
}

// The map keeps the counts it was handed in with; nothing is added or cleared.
void dtpDocumentHelper::addPageMarkings(PageMarkings&) {
    DTP_UNFILLED_SLOT();
}

void dtpDocumentHelper::updatePlanMarking(int32_t, const std::u16string&) {
    DTP_UNFILLED_SLOT();
}

bool dtpDocumentHelper::unplaceElement(const dtpXMLElement&, std::set<std::u16string>&) {
    DTP_UNFILLED_SLOT();
    return false;
}

void dtpDocumentHelper::closeDocument(int32_t, bool) {
    DTP_UNFILLED_SLOT();
}

bool dtpDocumentHelper::appendDocument(int32_t, dtpDocumentHelper&) {
    DTP_UNFILLED_SLOT();
    return false;
}

bool dtpDocumentHelper::flattenDocument() {
    DTP_UNFILLED_SLOT();
    return false;
}

// Rule out 0 before dividing a page count or index by this number.
int32_t dtpDocumentHelper::getPagesPerSpread() {
    DTP_UNFILLED_SLOT();
    return 0;
}

std::unique_ptr<dtpPageItemIterator> dtpDocumentHelper::createPageItemIteratorForNthSpread(const dtpPageItemIteratorOptions&, int32_t) {
    DTP_UNFILLED_SLOT();
    return {};
}

// Gives the page's top-left corner measured from the top-left corner of its spread's pasteboard.
// Both outputs are written only on success; on false they keep the caller's values.
bool dtpDocumentHelper::getPageOriginInSpread(const dtpPagePlaceData& page, double& left, double& top) {
    double spreadTop = 0.0, spreadLeft = 0.0, spreadRight = 0.0, spreadBottom = 0.0;
    // The order is top, left, right, bottom. All four are doubles, so swapped arguments would
    // still compile and give a wrong origin. Right and bottom are fetched only because the call
    // requires them.
    if (!getPasteboardDimensions(spreadTop, spreadLeft, spreadRight, spreadBottom, page.spreadIndex)) return false;
    // Subtracting the pasteboard's edge also handles a negative one: with page.left 500 and
    // spreadLeft -100, left becomes 600.
    left = page.left - spreadLeft;
    top = page.top - spreadTop;
    return true;
}
