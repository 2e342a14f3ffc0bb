// The place request: reading, writing and the current item of a placing.
#include "dtpPlaceData.h"

#include "dtpLog.h"
#include "dtpServerCodes.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"

namespace {

// readElement and toXML share these names. Changing one makes text written earlier unreadable:
// another root name leaves the request at its defaults, and unknown children are skipped.
const char16_t kRootName[] = u"placedata";
const char16_t kAttribPlace[] = u"attribplace";
const char16_t kObjectPlace[] = u"objectplace";
// The whole version list, written as children when "versionid" (its last entry) is not enough.
const char16_t kVersionChild[] = u"versionentry";

// Lets getters return a reference even when an index is out of range. There is one constant object
// per type and it lives until the program ends, so the reference does not dangle, but callers
// cannot tell it from a real entry with default values.
template <class T>
const T& sharedEmpty() {
    static const T empty;
    return empty;
}

// Exactly one child element, else the item is skipped with a warning.
const dtpXMLElement* onlyChild(const dtpXMLElement& place) {
    if (place.children.size() == 1)
        return &place.children.front();
    DTP_LOG(dtpLog::kWarning, "%ls has wrong child element count %d\n", place.name.c_str(),
            static_cast<int>(place.children.size()));
    return nullptr;
}

// Judges by content and not by how the item was added: an attribute place with text type 0 and a
// default attribute also counts as an object place. The second attribute is not looked at.
bool isObjectPlace(const dtpPlaceData::PlaceItem& item) {
    return item.textType == 0 && item.attribID.compareTo(dtpAttribID()) == 0;
}

}  // namespace

dtpPlaceData::dtpPlaceData() = default;

dtpPlaceData::dtpPlaceData(const dtpXMLElement& element) {
    // An element with another root name is ignored and the request keeps its defaults.
    if (element.name == kRootName)
        readElement(element);
}

dtpPlaceData::dtpPlaceData(const std::u16string& xml) {
    dtpXMLElement element;
    element.fromString(xml);
    *this = dtpPlaceData(element);
}

// Not a plain copy: the request data comes from the other object, while the running state of this
// one survives. Code that needs an exact copy must use the copy constructor.
dtpPlaceData& dtpPlaceData::operator=(const dtpPlaceData& other) {
    if (this == &other)
        return *this;
    // The full copy is made first, so if it throws, this object is unchanged. The members to keep
    // are then moved over the copied ones.
    dtpPlaceData assigned(other);
    // Automatic pagination hands requests on by assignment and keeps its own state across.
    assigned.objectRef = std::move(objectRef);
    assigned.placeCount = placeCount;
    assigned.columnModel = std::move(columnModel);
    assigned.currentPageData = std::move(currentPageData);
    // Just the balance fields named below are kept; others, such as itemTop, itemRef and
    // itemSection, come from the other request. A new field is taken from the other request unless
    // it is added here.
    BalanceInfo& balance = assigned.balanceInfo;
    balance.itemLeft = balanceInfo.itemLeft;
    balance.itemText = std::move(balanceInfo.itemText);
    balance.trialBottom = balanceInfo.trialBottom;
    balance.currentPage = balanceInfo.currentPage;
    balance.firstPage = balanceInfo.firstPage;
    balance.trialPage = balanceInfo.trialPage;
    balance.pages = std::move(balanceInfo.pages);
    // The std::move selects the move assignment. Assigning the named object plainly would call
    // this operator again without end.
    return *this = std::move(assigned);
}

// Places and versions are appended to what is there, so this expects a newly constructed object,
// as the constructor gives it.
void dtpPlaceData::readElement(const dtpXMLElement& element) {
    snapToCol = element.getBoolAttribute(u"snaptocol");
    placeInGalley = element.getBoolAttribute(u"placeingalley");
    useFreeSpace = element.getBoolAttribute(u"usefreespace");
    multiPlaceGap = element.getDoubleAttribute(u"multiplacegap");
    preMountGapAdjust = element.getDoubleAttribute(u"preMountGapAdjust");
    deleteBefore = element.getIntAttribute(u"deletebefore");
    deleteAfter = element.getIntAttribute(u"deleteafter");
    defaultText = element.getStringAttribute(u"defaulttext");
    repeatSeparator = element.getStringAttribute(u"repeatseparator");
    overrideDefaultTemplate = element.getBoolAttribute(u"overridedefaulttemplate");
    assetSizeOption = element.getIntAttribute(u"assetsizeoption");
    assetSizeValue = element.getDoubleAttribute(u"assetsizevalue");
    forceUpdate = element.getBoolAttribute(u"forceupdate");
    // Held back until the children are read, because the listed versions are checked against it.
    std::u16string lastVersionID = element.getStringAttribute(u"versionid");
    setPosition(element.getDoubleAttribute(u"x"), element.getDoubleAttribute(u"y"));
    // The mount source and type are overwritten only when their attributes are present; otherwise
    // the member's initial value stays.
    if (element.hasAttribute(u"mountSource"))
        mountSource = element.getStringAttribute(u"mountSource");
    if (element.hasAttribute(u"mountType"))
        mountType = element.getIntAttribute(u"mountType");
    // A pointer has no form in the text, so a request that was read starts without one.
    continuationNotesItem = nullptr;
    sectionObjectID = element.getStringAttribute(u"sectionObjectID");
    sectionNth = element.getUInt64Attribute(u"sectionNth");
    continuationNotesSpreadNo = element.getIntAttribute(u"continuationNotesSpreadNo");
    continuationNotesPosition = element.getIntAttribute(u"continuationNotesPosition");
    layer = element.getStringAttribute(u"layer");
    autopageMountObject = element.getObjectRefAttributes(u"autopageMountObject", u"autopageMountObjectType");

    // The first place child decides the kind of the list; children of the other kind are
    // skipped, so the writer never mixes them.
    const std::u16string* kind = nullptr;
    // Collected apart from versionIDs until it can be compared. Listed A, B with "versionid" B
    // gives both; with "versionid" C the list is dropped and C alone remains.
    std::vector<std::u16string> listedVersions;
    for (const dtpXMLElement& child : element.children) {
        // Handled before the kind test, so a version entry neither fixes the kind of the list nor
        // is skipped by it.
        if (child.name == kVersionChild) {
            std::u16string id = child.getStringAttribute(u"id");
            if (!id.empty())
                listedVersions.push_back(id);
            continue;
        }
        if (child.name != kAttribPlace && child.name != kObjectPlace)
            continue;
        // The kind is fixed before the child count is checked. If the first place is an attribute
        // place with two children, it is skipped, and the object places after it are skipped too.
        if (!kind)
            kind = &child.name;
        if (child.name != *kind)
            continue;
        const dtpXMLElement* ref = onlyChild(child);
        if (!ref)
            continue;
        // The object comes from the single child element, the attribute and text type from the
        // place element itself.
        if (child.name == kAttribPlace)
            addAttribPlace(dtpVORNObjectRef(*ref), dtpAttribID(child), child.getIntAttribute(u"texttype"));
        else
            addObjectPlace(dtpVORNObjectRef(*ref));
    }
    // The full list when it was written and agrees with "versionid", else that last entry.
    if (!listedVersions.empty() && listedVersions.back() == lastVersionID)
        versionIDs = std::move(listedVersions);
    else if (!lastVersionID.empty())
        versionIDs.push_back(lastVersionID);
    // Checked after the places are read, since skipped ones shorten the list. With 3 items, a
    // stored 3 falls back to 0.
    uint64_t current = element.getUInt64Attribute(u"currentitem");
    currentItem = current < placeItems.size() ? current : 0;
}

void dtpPlaceData::toXML(dtpXMLElement& out) const {
    out.setName(kRootName, true);
    // The element may have been used before; without this its old places would be written along
    // with the new ones.
    out.children.clear();
    out.setBoolAttribute(u"snaptocol", snapToCol);
    out.setBoolAttribute(u"placeingalley", placeInGalley);
    out.setBoolAttribute(u"usefreespace", useFreeSpace);
    out.setDoubleAttribute(u"multiplacegap", multiPlaceGap);
    out.setDoubleAttribute(u"preMountGapAdjust", preMountGapAdjust);
    out.setIntAttribute(u"deletebefore", deleteBefore);
    out.setAttribute(u"defaulttext", defaultText);
    out.setIntAttribute(u"deleteafter", deleteAfter);
    out.setAttribute(u"repeatseparator", repeatSeparator);
    out.setBoolAttribute(u"overridedefaulttemplate", overrideDefaultTemplate);
    out.setIntAttribute(u"assetsizeoption", assetSizeOption);
    out.setDoubleAttribute(u"assetsizevalue", assetSizeValue);
    out.setBoolAttribute(u"forceupdate", forceUpdate);
    // Carries the last version only; the whole list follows as child elements when there is more
    // than one.
    if (!versionIDs.empty())
        out.setAttribute(u"versionid", versionIDs.back());
    out.setDoubleAttribute(u"x", position.x);
    out.setDoubleAttribute(u"y", position.y);
    out.setAttribute(u"mountSource", mountSource);
    out.setIntAttribute(u"mountType", mountType);
    out.setAttribute(u"sectionObjectID", sectionObjectID);
    // Zero is left out of the text.
    if (sectionNth)
        out.setAttribute(u"sectionNth", dtpVORNStringUtils::sizeToString(sectionNth));
    out.setIntAttribute(u"continuationNotesSpreadNo", continuationNotesSpreadNo);
    out.setIntAttribute(u"continuationNotesPosition", continuationNotesPosition);
    out.setAttribute(u"layer", layer);
    out.setObjectRefAttributes(u"autopageMountObject", u"autopageMountObjectType", autopageMountObject);
    // Index 0 is what the reader falls back to, so it is not written, and neither is an index
    // beyond the list.
    if (currentItem < placeItems.size() && currentItem > 0)
        out.setAttribute(u"currentitem", dtpVORNStringUtils::sizeToString(currentItem));

    // Object places stay "objectplace" unless the list also holds attribute places; then every
    // item is an "attribplace" (an object place as one without attribute and text type), since
    // a reader keeps only the kind of the first item.
    bool allObjects = true;
    // One attribute place is enough to switch the whole list: an object place followed by an
    // attribute place gives two "attribplace" elements, the first with text type 0. An empty list
    // writes no places.
    for (const PlaceItem& item : placeItems)
        allObjects = allObjects && isObjectPlace(item);
    for (const PlaceItem& item : placeItems) {
        dtpXMLElement place;
        if (allObjects) {
            place.setName(kObjectPlace, true);
        } else {
            place.setName(kAttribPlace, true);
            place.setIntAttribute(u"texttype", item.textType);
            // The second attribute is not written, so it is lost when the text is read back.
            item.attribID.writeAttributes(place);
        }
        place.addChild(item.objectRef.toXMLElement());
        out.addChild(place);
    }
    // A single version is already complete in "versionid".
    if (versionIDs.size() > 1) {
        for (const std::u16string& id : versionIDs) {
            dtpXMLElement entry;
            entry.setName(kVersionChild, true);
            entry.setAttribute(u"id", id);
            out.addChild(entry);
        }
    }
}

void dtpPlaceData::addObjectPlace(const dtpVORNObjectRef& object) {
    // The default attribute and text type 0 are exactly what isObjectPlace tests for, so toXML can
    // write the item as an object place again.
    placeItems.push_back(PlaceItem{object, dtpAttribID(), dtpAttribID(), 0});
}

void dtpPlaceData::addAttribPlace(const dtpVORNObjectRef& object, const dtpAttribID& attribute, int32_t textType,
                                  const dtpAttribID& parent) {
    // The parent is stored as the item's second attribute, which getCurrentSecondAttribID returns.
    placeItems.push_back(PlaceItem{object, attribute, parent, textType});
}

void dtpPlaceData::clearPlaceItems() {
    placeItems.clear();
    // Reset with the list, so that places added later start from the first one.
    currentItem = 0;
}

// An empty list or an index past its end gives the shared empty item, so the getters below need no
// check of their own. The reference holds until the place list changes.
const dtpPlaceData::PlaceItem& dtpPlaceData::getCurrentPlaceItem() const {
    return currentItem < placeItems.size() ? placeItems[currentItem] : sharedEmpty<PlaceItem>();
}

const dtpAttribID& dtpPlaceData::getCurrentAttribID() const {
    return getCurrentPlaceItem().attribID;
}

const dtpAttribID& dtpPlaceData::getCurrentSecondAttribID() const {
    return getCurrentPlaceItem().secondAttribID;
}

int32_t dtpPlaceData::getCurrentTextType() const {
    return getCurrentPlaceItem().textType;
}

void dtpPlaceData::convertCurrentTextType() {
    // Other text types stay as they are. The range is checked here because the shared empty item
    // is constant and cannot take a change.
    if (currentItem < placeItems.size() && placeItems[currentItem].textType == dtpTextType::kAttribute)
        placeItems[currentItem].textType = dtpTextType::kCondition;
}

void dtpPlaceData::setCurrentTransformationID(const dtpTransformation::ID& transformation) {
    // Replaces just the transformation inside the attribute and does nothing without a current
    // item.
    if (currentItem < placeItems.size())
        placeItems[currentItem].attribID.transformation = transformation;
}

void dtpPlaceData::addVersionID(const std::u16string& versionID) {
    // The match is cleared even when the id is empty and nothing is added. Duplicates are kept,
    // and the entry added last is the one toXML writes as "versionid".
    layerVersionMatch = 0;
    if (!versionID.empty())
        versionIDs.push_back(versionID);
}

void dtpPlaceData::clearVersionIDs() {
    // Unlike addVersionID, this leaves layerVersionMatch alone.
    versionIDs.clear();
}

// Starts the request over for one version: the old places go as well, because they were added for
// the earlier one.
void dtpPlaceData::setVersion(const dtpVersionDetail& version) {
    placeItems.clear();
    versionIDs.clear();
    currentItem = 0;
    versionDetail = version;
    // Also clears layerVersionMatch. A version with an empty id leaves the id list empty.
    addVersionID(version.versionID);
}

void dtpPlaceData::clearVersionDetail() {
    versionDetail = dtpVersionDetail();
}

// Clears places, version ids and counters but keeps the version detail, the multi-version list,
// the position and the place options, so callers must replace those themselves if the new context
// needs it.
void dtpPlaceData::resetForContext(const dtpContextID& context) {
    placeItems.clear();
    versionIDs.clear();
    currentItem = 0;
    layerVersionMatch = 0;
    placeCount = 0;
    contextID = context;
}

void dtpPlaceData::addMultiVersion(const std::u16string& layerName, const std::u16string& versionID,
                                   const dtpContextID& context) {
    multiVersions.push_back(MultiVersion{layerName, versionID, context});
}

const dtpPlaceData::MultiVersion& dtpPlaceData::getFirstMultiVersion() {
    // The walk position is a member shared with getNextMultiVersion, so one walk can run at a time
    // and it must begin here.
    multiVersionIndex = 0;
    return multiVersions.empty() ? sharedEmpty<MultiVersion>() : multiVersions.front();
}

const dtpPlaceData::MultiVersion& dtpPlaceData::getNextMultiVersion() {
    // Advances before reading: with two entries, the first call after getFirstMultiVersion gives
    // the second entry, and the next gives the shared empty one, which marks the end.
    ++multiVersionIndex;
    return multiVersionIndex < multiVersions.size() ? multiVersions[multiVersionIndex] : sharedEmpty<MultiVersion>();
}

void dtpPlaceData::setPlaceOptions(bool snapToColumn, bool inGalley, bool freeSpace, double gap) {
    snapToCol = snapToColumn;
    placeInGalley = inGalley;
    useFreeSpace = freeSpace;
    multiPlaceGap = gap;
}

void dtpPlaceData::setPosition(double x, double y) {
    position = Position{x, y};
}

void dtpPlaceData::setMountSource(const std::u16string& source, int32_t type) {
    mountSource = source;
    mountType = type;
}

void dtpPlaceData::setLayoutMountSource(const std::u16string& source) {
    setMountSource(source, 3);
}

void dtpPlaceData::setSection(const dtpVORNObjectRef& section, uint64_t nth) {
    // Only the object identifier is kept from the reference.
    sectionObjectID = section.objectID;
    sectionNth = nth;
}

void dtpPlaceData::setContinuationNotes(dtpDocumentHelper* item, int32_t spreadNo, int32_t notesPosition) {
    // The pointer lasts as long as this object holds it in memory; toXML writes just the two
    // numbers.
    continuationNotesItem = item;
    continuationNotesSpreadNo = spreadNo;
    continuationNotesPosition = notesPosition;
}

void dtpPlaceData::setFrameGeometry(const dtpVORNObjectRef& page, double left, double top, double right,
                                   double bottom, const std::u16string& cell) {
    plannedPage = page;
    cellLeft = left;
    cellTop = top;
    cellRight = right;
    cellBottom = bottom;
    cellID = cell;
}

// y grows downwards, so moving up subtracts. With the page top at 10, y 15 and an amount of 8, the
// result 7 is raised to 10. The caller is not told that the move was cut short.
void dtpPlaceData::moveUpWithin(const dtpPagePlaceData& page, double amount) {
    position.y -= amount;
    if (position.y < page.top)
        position.y = page.top;
}

// Returns the distance really moved, so the caller can tell when the page had too little room.
double dtpPlaceData::moveDownWithin(const dtpPagePlaceData& page, double amount) {
    double oldY = position.y;
    position.y += amount;
    if (position.y > page.bottom) {
        // Stops just above the bottom, so that the position still lies inside the page. With the
        // bottom at 100, y 95 and an amount of 10, y becomes 99.999 and 4.999 is returned.
        position.y = page.bottom - 0.001;
        return position.y - oldY;
    }
    return amount;
}

dtpPlaceData::BalancePage* dtpPlaceData::currentBalancePage() {
    int32_t page = balanceInfo.currentPage;
    // The sign is tested before the cast, since a negative page would turn into a huge unsigned
    // index. The pointer goes into the vector and is invalid once pages are added.
    return page >= 0 && static_cast<size_t>(page) < balanceInfo.pages.size() ? &balanceInfo.pages[page] : nullptr;
}

const dtpPlaceData::BalancePage* dtpPlaceData::currentBalancePage() const {
    // Casting const away is harmless here, because the other overload only looks up the page and
    // changes nothing.
    return const_cast<dtpPlaceData*>(this)->currentBalancePage();
}

// Makes a page current and creates it when the index is just past the end. The functions below
// that work on the current page need this first; a negative index keeps the page as it was.
void dtpPlaceData::setCurrentBalancePage(int32_t index) {
    if (index < 0) {
        DTP_LOG(dtpLog::kError, "setCurrentBalancePage(%d) failed", index);
        return;
    }
    balanceInfo.currentPage = index;
    // Callers advance at most one page past the last.
    if (static_cast<size_t>(index) >= balanceInfo.pages.size())
        balanceInfo.pages.emplace_back();
}

void dtpPlaceData::resetBalancePages(int32_t firstPageIndex) {
    std::vector<BalancePage>& pages = balanceInfo.pages;
    if (pages.empty()) {
        pages.emplace_back();
    } else {
        // The first page survives with its page data and loses only its placed positions; later
        // pages are dropped entirely.
        pages.resize(1);
        balanceInfo.currentPage = 0;
        pages.front().positions.clear();
    }
    // The document page that balance page 0 stands for, from which addLastPlacedPositionDataToPage
    // counts.
    balanceInfo.firstPage = firstPageIndex;
}

// A missing page is logged and answered with shared empty data, so callers get a usable reference
// but no error result.
const dtpPagePlaceData& dtpPlaceData::getCurrentBalancePageData() const {
    const BalancePage* page = currentBalancePage();
    if (!page) {
        DTP_LOG(dtpLog::kError, "getCurrentBalancePageData Illegal current balance page(%d)", balanceInfo.currentPage);
        return sharedEmpty<dtpPagePlaceData>();
    }
    return page->pageData;
}

void dtpPlaceData::setCurrentBalancePageData(const dtpPagePlaceData& data) {
    // Without a current page the data is dropped with a log entry; no page is created here.
    if (BalancePage* page = currentBalancePage())
        page->pageData = data;
    else
        DTP_LOG(dtpLog::kError, "setCurrentBalancePageData Illegal current balance page(%d)", balanceInfo.currentPage);
}

void dtpPlaceData::addLastPlacedPositionData(const LastPlacedPosition& placed) {
    if (BalancePage* page = currentBalancePage())
        page->positions.push_back(placed);
    else
        DTP_LOG(dtpLog::kError, "addLastPlacedPositionData Illegal current balance page(%d)", balanceInfo.currentPage);
}

// Takes a document page index, unlike addLastPlacedPositionData, and leaves the current page as it
// is. Pages before the first balance page are ignored.
void dtpPlaceData::addLastPlacedPositionDataToPage(int32_t pageIndex, const LastPlacedPosition& placed) {
    if (pageIndex < balanceInfo.firstPage)
        return;
    // With first page 5, page 7 gives index 2, and the list grows to 3 entries with an empty one
    // for any page passed over. The subtraction is done in 64 bits so that extreme values cannot
    // overflow.
    size_t index = static_cast<size_t>(static_cast<int64_t>(pageIndex) - balanceInfo.firstPage);
    if (index >= balanceInfo.pages.size())
        balanceInfo.pages.resize(index + 1);
    balanceInfo.pages[index].positions.push_back(placed);
}

// Counts the positions of the current page alone; without a valid page the result is 0, so a loop
// over them does not run.
uint64_t dtpPlaceData::getLastPlacedPositionDataSize() const {
    const BalancePage* page = currentBalancePage();
    if (!page) {
        DTP_LOG(dtpLog::kError, "getLastPlacedPositionDataSize() WARNING Illegal page number(%d)",
                balanceInfo.currentPage);
        return 0;
    }
    return page->positions.size();
}

const dtpPlaceData::LastPlacedPosition& dtpPlaceData::getLastPlacedPositionDataIndexVal(uint64_t index) const {
    const BalancePage* page = currentBalancePage();
    // The page is tested first because the index check reads through it. A bad index is reported
    // and gives the shared empty position; a good one gives a reference that holds until the
    // positions change.
    if (!page || index >= page->positions.size()) {
        DTP_ERROR_MESSAGE("dtpPlaceData::getLastPlacedPositionDataIndexVal() Illegal index(%u)",
                          static_cast<unsigned>(index));
        return sharedEmpty<LastPlacedPosition>();
    }
    return page->positions[index];
}

void dtpPlaceData::deleteLastPlacedPositionDataIndexVal(int32_t index) {
    BalancePage* page = currentBalancePage();
    if (!page || index < 0 || static_cast<size_t>(index) >= page->positions.size()) {
        DTP_ERROR_MESSAGE("dtpPlaceData::deleteLastPlacedPositionDataIndexVal() Illegal index(%d)", index);
        return;
    }
    // Later positions move down by one, so a loop that deletes must run from the end or stay on
    // the same index afterwards.
    page->positions.erase(page->positions.begin() + index);
}

void dtpPlaceData::clearLastPlacedPositionData() {
    if (BalancePage* page = currentBalancePage())
        page->positions.clear();
    else
        DTP_LOG(dtpLog::kError, "clearLastPlacedPositionData Illegal current balance page(%d)",
                balanceInfo.currentPage);
}

// Mixes two sources: the reference, text and section come from the placed item, left and top from
// the column and not from where the item was placed. The reference is its autopage mount object,
// not its objectRef.
void dtpPlaceData::setBalanceItem(const LastPlacedPosition& placed, const dtpPagePlaceData::Column& column) {
    balanceInfo.itemRef = placed.autopageMountObject;
    balanceInfo.itemText = placed.itemText;
    balanceInfo.itemSection = placed.sectionObjectID;
    balanceInfo.itemLeft = column.left;
    balanceInfo.itemTop = column.top;
}

void dtpPlaceData::traceBalancePositionData() const {
    for (size_t i = 0; i < balanceInfo.pages.size(); ++i) {
        const std::vector<LastPlacedPosition>& positions = balanceInfo.pages[i].positions;
        for (size_t k = 0; k < positions.size(); ++k) {
            const LastPlacedPosition& p = positions[k];
            // The first number is the balance page, counted from 0 and not from firstPage, the
            // second the position within it. Sizes are cast because %d expects an int.
            DTP_LOG_CATEGORY(dtpLog::kDebug, "columnBalancing",
                             "(%d/%d) place position data pt %f/%f -> %f item count %d object %ls",
                             static_cast<int>(i), static_cast<int>(k), p.left, p.top, p.width,
                             static_cast<int>(p.pageItems.size()), p.objectRef.objectID.c_str());
        }
    }
}
