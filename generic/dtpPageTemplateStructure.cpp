// The frames of one template spread as a tree of groups and containers, in reading order.
#include "dtpPageTemplateStructure.h"

#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemIterator.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpXMLElement.h"

#include <compare>

namespace {

// Types count from 1 and the array from 0, so type 4 reads names[3], "Asset". The default type 0
// and values above 7 give null, and toString then writes no Type attribute.
const char16_t* frameTypeName(int32_t type) {
    static const char16_t* const names[] = {u"Furniture", u"GalleyText", u"KeyLetter", u"Asset",
                                            u"Module",    u"Text",       u"Object"};
    return type >= 1 && type <= 7 ? names[type - 1] : nullptr;
}

// Changes the four values in place, so a node must pass through here once; a second pass would
// scale it again.
void convert(dtpDocumentHelper& helper, dtpPageTemplateStructure& node) {
    helper.convertDTPToMillimetres(node.x);
    helper.convertDTPToMillimetres(node.y);
    helper.convertDTPToMillimetres(node.width);
    helper.convertDTPToMillimetres(node.height);
}

// A strict weak order even for NaN coordinates: doubles compare by their weak order.
bool readingOrderLess(const dtpPageTemplateStructure& a, const dtpPageTemplateStructure& b) {
    // Order outranks position: an item with order 2 at y 50 comes before one with order 3 at y 10.
    // Position counts just between equal orders.
    if (a.order != b.order)
        return a.order < b.order;
    if (auto c = std::weak_order(a.y, b.y); c != 0)
        return c < 0;
    if (auto c = std::weak_order(a.x, b.x); c != 0)
        return c < 0;
    return a.layer < b.layer;
}

}  // namespace

dtpPageTemplateStructure::dtpPageTemplateStructure(dtpDocumentHelper& helper, int32_t spread, bool rawUnits) {
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
    // This call takes top before left, while getBounds in collectItems takes left before top. All
    // four are doubles, so the compiler would not notice a swap.
    helper.getPasteboardDimensions(top, left, right, bottom, spread);
    pagesInSpread = helper.getPagesPerSpread();
    spreadIndex = spread + 1;
    x = left;
    y = top;
    width = right - left;
    height = bottom - top;
    // The root must be converted before the items are collected, because collectItems subtracts
    // its x and y from positions already in millimetres. Later conversion would mix units.
    if (!rawUnits)
        convert(helper, *this);
    std::unique_ptr<dtpPageItemIterator> items =
        helper.createPageItemIteratorForNthSpread(getDefaultIteratorOptions(), spread);
    // Without an iterator the tree is the root alone, which toString writes as a single tag.
    if (items)
        collectItems(*this, *this, rawUnits, helper, *items);
}

// The spread is handed down unchanged through the recursion, so a member of a nested group is
// placed relative to the spread and not to its group.
void dtpPageTemplateStructure::collectItems(dtpPageTemplateStructure& node, const dtpPageTemplateStructure& spread,
                                            bool rawUnits, dtpDocumentHelper& helper, dtpPageItemIterator& items) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    // There is no separate step to the next item, so the loop relies on getCurrentItem to move the
    // walk on, also when it returns null.
    while (items.hasNext()) {
        std::unique_ptr<dtpPageItem> item = items.getCurrentItem();
        if (!item)
            continue;
        dtpPageTemplateStructure child;
        child.kind = kContainer;
        // An item without a helper still becomes a container, with type 0, order 0 and an empty
        // id.
        if (dtpPageItemHelper* itemHelper = item->getPageItemHelper()) {
            if (itemHelper->isGroupItem(false))
                child.kind = kGroup;
            double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;
            itemHelper->getBounds(left, top, right, bottom);
            child.x = left;
            child.y = top;
            child.width = right - left;
            child.height = bottom - top;
            if (const dtpVORNPageItemDataHolder* data = itemHelper->getVORNPageItemData()) {
                child.type = data->frameType;
                child.order = data->frameTypeNumber;
                child.id = data->frameID;
            }
        }
        child.itemIDData = dtpPageItemIDData(item.get());
        child.layer = item->getLayerName();
        if (!rawUnits) {
            convert(helper, child);
            // With the spread's left at -20 mm, an item at 30 mm gets x 50. Raw units skip this,
            // so those positions stay as getBounds gave them.
            child.x -= spread.x;
            child.y -= spread.y;
        }
        if (DTP_ASSERT(factory)) {
            if (auto members = factory->createChildIterator(getDefaultIteratorOptions(), *item))
                collectItems(child, spread, rawUnits, helper, *members);
        }
        // Added after its members are collected, so the finished subtree is moved in whole.
        node.children.push_back(std::move(child));
    }
}

void dtpPageTemplateStructure::sortChildren() {
    for (dtpPageTemplateStructure& child : children)
        child.sortChildren();
    // The list sort is stable and relinks nodes, so equal items keep the order of the walk and no
    // subtree is copied. The constructor does not sort; call this before toString when reading
    // order matters.
    children.sort(readingOrderLess);
}

std::u16string dtpPageTemplateStructure::toString() const {
    dtpXMLElement element;
    switch (kind) {
    case kSpread:
        element.setName(u"PageTemplate", true);
        element.setAttribute(u"FormatVersion", u"1.0");
        element.setIntAttribute(u"PagesInSpread", pagesInSpread);
        element.setIntAttribute(u"SpreadIndex", spreadIndex);
        break;
    case kGroup:
        element.setName(u"Group", true);
        break;
    default:
        element.setName(u"Container", true);
        if (const char16_t* typeName = frameTypeName(type))
            element.setAttribute(u"Type", typeName);
        element.setAttribute(u"layer", layer);
        break;
    }
    // The root's own position is not written; its children's coordinates already count from it.
    if (kind != kSpread) {
        element.setDoubleAttribute(u"X", x);
        element.setDoubleAttribute(u"Y", y);
    }
    element.setAttribute(u"Id", id);
    element.setDoubleAttribute(u"Width", width);
    element.setDoubleAttribute(u"Height", height);
    // The same element gives either one closed tag or the start and end tags around the children's
    // text.
    if (children.empty())
        return element.toString(dtpXMLElement::kSingleTag);
    std::u16string text = element.toString(dtpXMLElement::kStartTag);
    for (const dtpPageTemplateStructure& child : children)
        text += child.toString();
    text += element.toString(dtpXMLElement::kEndTag);
    return text;
}
