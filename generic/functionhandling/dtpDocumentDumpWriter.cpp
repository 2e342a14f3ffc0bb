// The document dump writer: layers, document data, pages and ordered page items as XML.
#include "dtpDocumentDumpWriter.h"

#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageInfo.h"
#include "dtpPageItem.h"
#include "dtpPageItemHelper.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPlaceDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"

#include <algorithm>
#include <locale>
#include <memory>
#include <sstream>
#include <tuple>
#include <vector>

namespace {

using Flag = dtpPageItemIteratorOptions::Flag;

std::string utf8(const std::u16string& text) { return dtpVORNStringUtils::toUTF8(text); }

// A blank, the name and the entity-escaped value in double quotes.
std::string attribute(const std::u16string& name, const std::u16string& value) {
    // Only the value is escaped, so the name must already be valid in XML.
    return " " + utf8(name) + "=\"" + utf8(dtpXMLElement::encodeEntities(value)) + "\"";
}

// Six significant digits in the classic locale, whatever the process locale is.
std::u16string dumpNumber(double value) {
    // A process locale with a decimal comma or digit grouping would otherwise change the output.
    // 12.5 stays "12.5", while 1234567 becomes "1.23457e+06".
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    return dtpVORNStringUtils::fromUTF8(text.str());
}

// Whole numbers such as page numbers pick this overload and so avoid the rounding to six digits.
std::u16string dumpNumber(int32_t value) { return dtpVORNStringUtils::toString(value, false); }

// "<NAME L=.. T=.. R=.. B=.. />"
std::string rectangle(const char* name, const dtpRect& rect) {
    // Built as text, not as an element, so the order of the sides is fixed here and does not
    // depend on the sorting in write.
    return std::string("<") + name + attribute(u"L", dumpNumber(rect.left)) + attribute(u"T", dumpNumber(rect.top)) +
           attribute(u"R", dumpNumber(rect.right)) + attribute(u"B", dumpNumber(rect.bottom)) + " />";
}

// The dump's attributes in the order a reader expects them; others follow in name order.
size_t attributeRank(const std::u16string& name) {
    // The rank is the position in the list: "L" gives 3 and "LAYER" 7. A name not listed gives 8,
    // the length of the list, and so sorts behind the listed ones.
    static const char16_t* const kOrder[] = {u"ID", u"TYPE", u"ANCHOR", u"L", u"T", u"R", u"B", u"LAYER"};
    const auto found = std::find(std::begin(kOrder), std::end(kOrder), name);
    return static_cast<size_t>(found - std::begin(kOrder));
}

}  // namespace

// Registers the new writer as the current instance for as long as it lives. The previous instance
// is read in the initializer list, before setInstance replaces it.
dtpDocumentDumpWriter::dtpDocumentDumpWriter(std::ostream& out, bool withIDs)
    : fOut(out),
      fWithIDs(withIDs),
      fOptions(dtpPageItemIteratorOptions::with({Flag::kTextFrames, Flag::kGraphicFrames, Flag::kGroups})),
      fPrevious(getInstance()) {
    setInstance(this);
}

// Puts the earlier instance back, so nested writers have to end in the reverse order of their
// creation.
dtpDocumentDumpWriter::~dtpDocumentDumpWriter() { setInstance(fPrevious); }

// Writes layers, document data, pages and items in that order to one stream, which the local
// writer shares. Without a document helper nothing is written, not even the XML header.
void dtpDocumentDumpWriter::dumpDocument(std::ostream& out, dtpDocument& document, bool withIDs) {
    dtpDocumentHelper* helper = document.getDocumentHelper();
    if (!helper) return;
    dtpDocumentDumpWriter writer(out, withIDs);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
    out << "<DOCUMENT" << attribute(u"TYPE", u"InDesign") << attribute(u"PAGES", dumpNumber(helper->getNumPages()))
        << ">\n";
    for (const std::u16string& layer : helper->getLayers(false)) {
        out << "<LAYER" << attribute(u"NAME", layer);
        // A layer on which the document does not allow creating items is reported as locked;
        // otherwise the attribute is absent.
        if (!document.canCreateOnLayer(layer, false)) out << attribute(u"LOCKED", u"TRUE");
        out << "/>\n";
    }
    helper->getVORNDocData().writeTo(out);
    out << "\n";
    writer.dumpPages(document);
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    // Without a factory or iterator the items are left out, but the document element is still
    // closed below.
    if (std::unique_ptr<dtpPageItemIterator> items =
            factory ? factory->createPageItemIterator(writer.fOptions, document) : nullptr) {
        // A container for the finished item elements; its children are written, the root itself is
        // not.
        dtpXMLElement root;
        writer.dumpPageItems(*items, root);
        for (const dtpXMLElement& item : root.children) writer.write(item);
    }
    out << "</DOCUMENT>\n";
    out.flush();
}

std::string dtpDocumentDumpWriter::dumpDocumentToString(dtpDocument& document, bool withIDs) {
    std::ostringstream out;
    dumpDocument(out, document, withIDs);
    return out.str();
}

// Uses the helper without a null test, which dumpDocument has done before calling.
void dtpDocumentDumpWriter::dumpPages(dtpDocument& document) {
    dtpDocumentHelper& helper = *document.getDocumentHelper();
    const int32_t pages = helper.getNumPages();
    for (int32_t page = 0; page < pages; ++page) {
        // Declared inside the loop so that no columns of one page carry over to the next. The
        // helper is asked by index, while the NUMBER attribute holds the page number.
        dtpPageInfo info;
        helper.getPageInfo(info, page);
        fOut << "<PAGE" << attribute(u"NUMBER", dumpNumber(helper.getPageNumber(page))) << ">\n";
        fOut << rectangle("LOCATION", info.bounds) << "\n" << rectangle("MARGINS", info.margins) << "\n";
        for (const dtpRect& column : info.columns) fOut << rectangle("COLUMN", column) << "\n";
        fOut << "</PAGE>\n";
    }
}

// Reading order: page, then top, left, bottom and right. On one page an item at top 10, left 50
// comes before one at top 20, left 5. The ID breaks ties, so items in the same place keep a fixed
// order however the iterator delivers them.
bool dtpDocumentDumpWriter::isItemAAboveB(const ItemLocation& a, const dtpPageItemIDData& idA, const ItemLocation& b,
                                          const dtpPageItemIDData& idB) {
    return std::tie(a.page, a.top, a.left, a.bottom, a.right) < std::tie(b.page, b.top, b.left, b.bottom, b.right) ||
           (std::tie(a.page, a.top, a.left, a.bottom, a.right) == std::tie(b.page, b.top, b.left, b.bottom, b.right) &&
            idA < idB);
}

// Locations are cached by item ID, so the first call decides the page. dumpPageItems passes the
// iterator's page, and dumpPageItem later gets that entry back without passing one. An item
// without a helper gets a default location that is not cached.
dtpDocumentDumpWriter::ItemLocation dtpDocumentDumpWriter::getItemLocation(dtpPageItem& item,
                                                                           const int32_t* pageIndex) {
    dtpPageItemHelper* helper = item.getPageItemHelper();
    if (!helper) return {};
    // Inserts an empty entry or finds the existing one in a single lookup; only a new entry is
    // filled in.
    const auto [entry, added] = fLocations.try_emplace(item.getPageItemIDData());
    if (added) {
        ItemLocation& at = entry->second;
        at.page = pageIndex ? *pageIndex : helper->getPageIndex();
        item.getLocation(at.left, at.top, at.right, at.bottom, false, false);
    }
    return entry->second;
}

// Collects the items before dumping any, because the sort needs the whole set. The entries own the
// items until the end, and their locations and IDs are stored alongside so that comparing does not
// ask the items again.
void dtpDocumentDumpWriter::dumpPageItems(dtpPageItemIterator& items, dtpXMLElement& parent) {
    struct Entry {
        std::unique_ptr<dtpPageItem> item;
        ItemLocation at;
        dtpPageItemIDData id;
    };
    std::vector<Entry> entries;
    while (items.hasNext()) {
        std::unique_ptr<dtpPageItem> item = items.getCurrentItem();
        if (!item) continue;
        const int32_t page = items.getPageIndex();
        const ItemLocation at = getItemLocation(*item, &page);
        // Taken before the item is moved into the entry, after which the local pointer is null.
        const dtpPageItemIDData id = item->getPageItemIDData();
        entries.push_back({std::move(item), at, id});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return isItemAAboveB(a.at, a.id, b.at, b.id); });
    // An anchor index of -1 marks an item that is not anchored.
    for (Entry& entry : entries) dumpPageItem(*entry.item, -1, parent);
}

// Builds one PAGEITEM element from the location, the stored data and the item's own description,
// and adds it to the parent. Nothing reaches the stream until write runs. An anchor index of 0 is
// valid and is written.
void dtpDocumentDumpWriter::dumpPageItem(dtpPageItem& item, int32_t anchorIndex, dtpXMLElement& parent) {
    const ItemLocation at = getItemLocation(item, nullptr);
    dtpXMLElement element;
    element.setName(u"PAGEITEM", true);
    if (fWithIDs) element.setAttribute(u"ID", item.getPageItemIDData().getUIDString());
    element.setAttribute(u"TYPE", dtpVORNStringUtils::fromUTF8(item.getTypeName()));
    if (anchorIndex != -1) element.setAttribute(u"ANCHOR", dumpNumber(anchorIndex));

    // An anchored item that lies nowhere sits in overset text.
    const bool overset = anchorIndex != -1 && at.left == 0 && at.top == 0 && at.right == 0 && at.bottom == 0;
    dtpXMLElement location;
    location.setName(overset ? u"OVERSET" : u"LOCATION", true);
    if (!overset) {
        location.attributes[u"L"] = dumpNumber(at.left);
        location.attributes[u"T"] = dumpNumber(at.top);
        location.attributes[u"R"] = dumpNumber(at.right);
        location.attributes[u"B"] = dumpNumber(at.bottom);
    }
    location.attributes[u"LAYER"] = item.getLayerName();
    element.addChild(location);

    // These texts are already XML and are kept verbatim, since escaping would spoil their tags.
    // They bring their own line end because write adds none to verbatim text.
    if (item.getPageItemHelper()) appendVerbatim(element, item.getVORNPageItemData().toString() + u"\n");
    appendVerbatim(element, item.getPlaceDataHolder().toString() + u"\n");
    item.writeXMLDescription(element);
    parent.addChild(element);
}

// Writes an element and its children by recursion. A verbatim element is put out as it stands,
// without escaping, a tag or a line break.
void dtpDocumentDumpWriter::write(const dtpXMLElement& element) {
    if (isVerbatim(element)) {
        fOut << utf8(element.getAttribute(kVerbatim));
        return;
    }
    // Pointers avoid copying names and values; they stay valid because the element is not changed
    // while it is written.
    std::vector<const dtpXMLElement::AttributeMap::value_type*> attributes;
    for (const auto& entry : element.attributes) attributes.push_back(&entry);
    // Names outside the ranking share one rank, so the sort has to be stable to leave them in name
    // order.
    std::stable_sort(attributes.begin(), attributes.end(),
                     [](const auto* a, const auto* b) { return attributeRank(a->first) < attributeRank(b->first); });
    fOut << "<" << utf8(element.name);
    for (const auto* entry : attributes) fOut << attribute(entry->first, entry->second);
    // Children alone decide the form: an element without any is closed in its own tag, whatever
    // attributes it has.
    if (element.children.empty()) {
        fOut << " />" << std::endl;
        return;
    }
    fOut << " >" << std::endl;
    for (const dtpXMLElement& child : element.children) write(child);
    fOut << "</" << utf8(element.name) << ">" << std::endl;
}
