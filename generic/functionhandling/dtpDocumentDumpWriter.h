#pragma once
// Writes the document dump: a well-formed XML description of a document with its layers, its
// document data, the geometry of every page and every page item with its location, its records
// and its own description, for diagnostics and comparison. Items are ordered strictly (page,
// top, left, bottom, right, UID), so equal documents give equal text on every run.
//
// @code
//   std::string text = dtpDocumentDumpWriter::dumpDocumentToString(document, true);
// @endcode

#include "dtpDumpDocumentHandler.h"
#include "dtpPageItemIDData.h"
#include "dtpPageItemIterator.h"

#include <cstdint>
#include <map>
#include <ostream>
#include <string>

class dtpDocument;

class dtpDocumentDumpWriter : public dtpDumpDocumentHandler {
public:
    struct ItemLocation {
        int32_t page = 0;
        double left = 0, top = 0, right = 0, bottom = 0;
    };

    // Writes the dump as UTF-8; nothing is written without a document helper.
    static void dumpDocument(std::ostream& out, dtpDocument& document, bool withIDs);
    static std::string dumpDocumentToString(dtpDocument& document, bool withIDs);

    // The dump's strict order of items.
    static bool isItemAAboveB(const ItemLocation& a, const dtpPageItemIDData& idA, const ItemLocation& b,
                              const dtpPageItemIDData& idB);

    const dtpPageItemIteratorOptions& getIteratorOptions() const override { return fOptions; }
    void dumpPageItem(dtpPageItem& item, int32_t anchorIndex, dtpXMLElement& parent) override;
    void dumpPageItems(dtpPageItemIterator& items, dtpXMLElement& parent) override;
    bool writesLinks() const override { return fWithIDs; }

    ~dtpDocumentDumpWriter() override;
    dtpDocumentDumpWriter(const dtpDocumentDumpWriter&) = delete;
    dtpDocumentDumpWriter& operator=(const dtpDocumentDumpWriter&) = delete;

private:
    // Installed as the dump handler for its lifetime.
    dtpDocumentDumpWriter(std::ostream& out, bool withIDs);

    void dumpPages(dtpDocument& document);
    // Cached per item: the first request decides, with the walk's page index when one is given.
    ItemLocation getItemLocation(dtpPageItem& item, const int32_t* pageIndex);
    void write(const dtpXMLElement& element);

    std::ostream& fOut;
    bool fWithIDs;
    dtpPageItemIteratorOptions fOptions;
    std::map<dtpPageItemIDData, ItemLocation> fLocations;
    dtpDumpDocumentHandler* fPrevious;
};
