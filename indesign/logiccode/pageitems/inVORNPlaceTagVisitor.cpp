// The place tag, reading and writing place records on elements, and the walks over place elements.
#include "inVORNPlaceTagVisitor.h"

#include "DocumentModel.h"
#include "HostSession.h"
#include "IDocumentLayer.h"
#include "IFrameList.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "IXMLElement.h"
#include "IinVORNPageItemData.h"
#include "InterfacePtr.h"
#include "TextFrames.h"
#include "XMLStructure.h"
#include "dtpLog.h"
#include "dtpPlaceData.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpXMLElement.h"
#include "inVORNLogicUtils.h"

namespace {

// Plan notes are placements whose object is of this type.
const std::u16string kPlanNoteType = dtpVORNObjectRef::Factory::createPlanNoteRef(u"").objectTypeID;
// Status values of a plan note's page-item record that the save reports.
constexpr int32_t kNoteStatusOpen = 3;
// Of the two reported values, 3 is sent as status false and 4 as status true; NoteChangesVisitor
// ignores a note with another value.
constexpr int32_t kNoteStatusDone = 4;

}  // namespace

// A null database gives kInvalidUID. AbstractPlaceTagVisitor keeps the result as fPlaceTag, and
// its walk then treats no element as a place element.
UID acquireTag(IDataBase* db, const std::u16string& name) {
    if (!DTP_ASSERT(db)) return kInvalidUID;
    return XMLStructure::AcquireTag(db, name);
}

// Rebuilds a plain dtpXMLElement from the tag name and the attributes and lets
// dtpVORNPlaceDataHolder parse it. A reference without an IXMLElement gives a default record, so
// callers can compare its fields without a null test.
dtpVORNPlaceDataHolder inVORNPlaceElements::readRecord(const UIDRef& element) {
    InterfacePtr<IXMLElement> xml(element, IID_IXMLELEMENT);
    if (!xml) return dtpVORNPlaceDataHolder();
    dtpXMLElement copy;
    copy.name = XMLStructure::TagName(element.GetDataBase(), element.GetUID());
    for (const auto& [name, value] : xml->GetAttributes()) copy.attributes[name] = value;
    return dtpVORNPlaceDataHolder(copy);
}

void inVORNPlaceElements::writeRecord(const UIDRef& element, const dtpVORNPlaceDataHolder& record) {
    inVORNLogicUtils::setElementAttributes(element, record.toXML());
}

std::vector<UID> inVORNPlaceElements::contentItems(const UIDRef& child) {
    InterfacePtr<IXMLElement> xml(child, IID_IXMLELEMENT);
    if (!xml) return {};
    IDataBase* db = child.GetDataBase();
    // A page-item link whose UID is no longer valid counts as no content, so the caller gets an
    // empty list instead of a dead UID.
    if (xml->GetContentKind() == IXMLElement::kPageItem)
        return db->IsValidUID(xml->GetContentUID()) ? std::vector<UID>{xml->GetContentUID()} : std::vector<UID>{};
    if (xml->GetContentKind() != IXMLElement::kStory) return {};
    return itemsOfContent(UIDRef(db, xml->GetContentUID()));
}

// The class of the content decides: a kTextStoryBoss is expanded to its frames, while anything
// else comes back as a list of one. A story with no frames gives an empty list, so callers must
// not rely on a first entry.
std::vector<UID> inVORNPlaceElements::itemsOfContent(const UIDRef& content) {
    IDataBase* db = content.GetDataBase();
    if (db->GetClass(content.GetUID()) != kTextStoryBoss) return {content.GetUID()};
    InterfacePtr<IFrameList> frameList(content, IID_IFRAMELIST);
    if (!DTP_ASSERT(frameList)) return {};
    std::vector<UID> frames;
    for (int32_t i = 0; i < frameList->GetFrameCount(); ++i) frames.push_back(frameList->GetNthFrameUID(i));
    return frames;
}

UID inVORNPlaceElements::enclosingFrame(IDataBase* db, UID item) {
    return inVORNLogicUtils::getEnclosingFrame(UIDRef(db, item)).GetUID();
}

// Climbs the hierarchy to the top and overwrites the result at each group, so the last one met
// wins: a frame in group A, which lies in group B, gives B. The climb starts at the argument
// itself, so a group passed in counts too, and kInvalidUID comes back unchanged.
UID inVORNPlaceElements::outermostGroup(IDataBase* db, UID frame) {
    UID outermost = frame;
    for (UID uid = frame; uid != kInvalidUID;) {
        if (db->GetClass(uid) == kGroupItemBoss) outermost = uid;
        InterfacePtr<IHierarchy> hierarchy(db, uid, IID_IHIERARCHY);
        uid = hierarchy ? hierarchy->GetParentUID() : kInvalidUID;
    }
    return outermost;
}

// ---- the walk ---------------------------------------------------------------------------------

AbstractPlaceTagVisitor::AbstractPlaceTagVisitor(const UIDRef& document)
    : fDocument(document), fPlaceTag(acquireTag(document.GetDataBase(), dtpVORNPlaceDataHolder::getTagName())) {}

// Looks only at direct children of the root. An element that passes the tag test and acceptElement
// has its children's contents handed to processContent one by one. A false result stops the walk
// at once, but what a visitor gathered or deleted before that stays done.
bool AbstractPlaceTagVisitor::visitItems() {
    IDataBase* db = fDocument.GetDataBase();
    InterfacePtr<IXMLElement> rootXMLElement(db, db ? XMLStructure::GetRoot(db) : kInvalidUID, IID_IXMLELEMENT);
    if (!DTP_ASSERT(rootXMLElement)) return false;
    for (int32_t i = 0; i < rootXMLElement->GetChildCount(); ++i) {
        const UIDRef placeElement(db, rootXMLElement->GetNthChildUID(i));
        InterfacePtr<IXMLElement> element(placeElement, IID_IXMLELEMENT);
        if (!DTP_ASSERT(element)) return false;
        // The test for kInvalidUID comes first because an element without a tag could otherwise
        // compare equal to a tag that was never acquired. acceptElement comes last because it may
        // change the visitor's state, as in MountedItemsBuilderPlaceData, and so must see place
        // elements only.
        if (fPlaceTag == kInvalidUID || element->GetTagUID() != fPlaceTag || !acceptElement(placeElement)) continue;
        // Counting down keeps the indexes still to come valid if processContent removes the
        // content of the current child and the child goes with it.
        for (int32_t c = element->GetChildCount() - 1; c >= 0; --c) {
            InterfacePtr<IXMLElement> childElem(db, element->GetNthChildUID(c), IID_IXMLELEMENT);
            if (!DTP_ASSERT(childElem)) return false;
            const IXMLElement::ContentKind kind = childElem->GetContentKind();
            // A child of another kind is passed over, whereas a page item or story link to an
            // invalid UID ends the walk below.
            if (kind != IXMLElement::kPageItem && kind != IXMLElement::kStory) continue;
            const UIDRef content(db, childElem->GetContentUID());
            if (!DTP_ASSERT(db->IsValidUID(content.GetUID()))) return false;
            processContent(content, placeElement);
        }
    }
    return true;
}

// ---- mounted items ----------------------------------------------------------------------------

MountedItemsBuilder::MountedItemsBuilder(const UIDRef& document, const dtpVORNObjectRef& key)
    : AbstractPlaceTagVisitor(document), fKey(key) {}

// An empty key accepts the element without reading its record.
bool MountedItemsBuilder::acceptElement(const UIDRef& element) {
    return fKey.isEmpty() || inVORNPlaceElements::readRecord(element).hasObject(fKey);
}

void MountedItemsBuilder::processContent(const UIDRef& content, const UIDRef&) {
    IDataBase* db = content.GetDataBase();
    // fItems is a set, so three frames of one story that lie in the same group add a single UID.
    for (UID item : inVORNPlaceElements::itemsOfContent(content)) {
        const UID frame = inVORNPlaceElements::enclosingFrame(db, item);
        // Items that are no frames (groups, images) stand for themselves.
        fItems.insert(inVORNPlaceElements::outermostGroup(db, frame != kInvalidUID ? frame : item));
    }
}

// fRequest is a reference, so the request has to outlive this builder. The object key is copied
// into the base class.
MountedItemsBuilderPlaceData::MountedItemsBuilderPlaceData(const UIDRef& document, const dtpPlaceData& request)
    : MountedItemsBuilder(document, request.getCurrentPlaceItem().objectRef), fRequest(request) {}

// Settles on one section while walking. With B requested and matching elements in sections A, A,
// B, C, both A elements are taken, B then discards their items and takes over, and C is refused.
// If B comes first, a later A is refused.
bool MountedItemsBuilderPlaceData::acceptElement(const UIDRef& element) {
    const dtpVORNPlaceDataHolder record = inVORNPlaceElements::readRecord(element);
    if (!record.hasObject(fKey)) return false;
    const std::u16string& section = record.sectionObjectID;
    // The test is on the items, not on the section, so an accepted element that yielded no item
    // does not tie the builder to its section.
    if (fItems.empty()) {
        fCurrentSection = section;
        return true;
    }
    if (section == fCurrentSection) return true;
    if (section == fRequest.sectionObjectID) {
        fCurrentSection = section;
        // Items gathered from the fallback section must go, or the result would mix two sections.
        fItems.clear();
        return true;
    }
    return false;
}

// ---- plan notes -------------------------------------------------------------------------------

AbstractPageNotePlaceTagVisitor::AbstractPageNotePlaceTagVisitor(const UIDRef& document,
                                                                 const std::set<UID>& pageItems)
    : AbstractPlaceTagVisitor(document), fKey(dtpVORNObjectRef::Factory::createPlanNoteRef(u"")),
      fPageItems(pageItems) {}

bool AbstractPageNotePlaceTagVisitor::acceptElement(const UIDRef& element) {
    // Only the object type decides: the whole record is read for the notes alone.
    InterfacePtr<IXMLElement> xml(element, IID_IXMLELEMENT);
    return xml && dtpVORNPlaceDataHolder::objectTypeIn(xml->GetAttributes()) == kPlanNoteType;
}

void AbstractPageNotePlaceTagVisitor::processContent(const UIDRef& content, const UIDRef& placeElement) {
    IDataBase* db = content.GetDataBase();
    // A note frame marked whole is its own content (the plan notes' frames are), a story names its
    // frames; the last first, as a deletion may take the frames after it.
    const std::vector<UID> items = inVORNPlaceElements::itemsOfContent(content);
    // The same frame lookup as in MountedItemsBuilder, but without climbing to a group: the set of
    // page items is searched for the note's own frame, so it has to hold frames and not their
    // outer groups.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        const UID frame = inVORNPlaceElements::enclosingFrame(db, *item);
        const UID note = frame != kInvalidUID ? frame : *item;
        if (fPageItems.count(note)) processNoteItem(UIDRef(db, note), placeElement);
    }
}

// Joins two sources: the status and the note ID come from the page-item data of the note's frame,
// the cell rectangle from the place record of its element.
void NoteChangesVisitor::processNoteItem(const UIDRef& item, const UIDRef& placeElement) {
    InterfacePtr<IinVORNPageItemData> itemData(item, IID_IINVORNPAGEITEMDATA);
    if (!itemData) return;
    const dtpVORNPageItemDataHolder& data = *itemData->get();
    // Tested before the place record is read, so notes without a reportable status cost no
    // parsing.
    if (data.sr != kNoteStatusOpen && data.sr != kNoteStatusDone) return;
    const dtpVORNPlaceDataHolder record = inVORNPlaceElements::readRecord(placeElement);
    dtpObjectWriteDetail::NoteSetting note;
    note.left = record.cellLeft;
    note.top = record.cellTop;
    note.right = record.cellRight;
    note.bottom = record.cellBottom;
    note.noteID = data.nid;
    note.status = data.sr == kNoteStatusDone;
    fChanges.push_back(note);
}

NoteDeleteVisitor::NoteDeleteVisitor(const UIDRef& document, const std::set<UID>& pageItems,
                                     const std::u16string& layerName)
    : AbstractPageNotePlaceTagVisitor(document, pageItems), fLayerName(layerName) {}

void NoteDeleteVisitor::processNoteItem(const UIDRef& item, const UIDRef&) {
    InterfacePtr<IItemLayer> itemLayer(item, IID_IITEMLAYER);
    // An item without an IItemLayer is looked up with kInvalidUID; when no layer results, the note
    // stays in the document.
    InterfacePtr<IDocumentLayer> layer(item.GetDataBase(), itemLayer ? itemLayer->GetLayerUID() : kInvalidUID,
                                       IID_IDOCUMENTLAYER);
    // The names must be equal as a whole. The deletion happens in the middle of the walk, which is
    // why the frames and the child elements are both visited from last to first.
    if (layer && layer->GetName() == PMString(fLayerName, false)) DocumentModel::DeletePageItem(item.GetDataBase(), item.GetUID());
}
