#pragma once
// The stand-in's operations on a document's structure: pages and spreads, sections and their page
// numbers, layers, and copies of page items. The structure commands are built on them; every
// change passes the journal.

#include "ISection.h"
#include "PMRect.h"
#include "UIDRef.h"

#include <string>
#include <vector>

class PMString;

// What a new page takes over from the page it is made like.
struct PageFormat {
    PMPoint size{595.276, 841.89};
    PMRect margins{36, 36, 36, 36};  // left, top, right, bottom insets
    std::vector<double> columns;      // start/end pairs from the margin; empty: one column
    bool bands = false;
};

class DocumentStructure {
public:
    // The format of an existing page; of the document's first page for kInvalidUID.
    static PageFormat FormatOf(IDataBase* db, UID page);

    // New pages in the spread at position (-1: at the end), laid out with the spread's others;
    // their UIDs.
    static std::vector<UID> InsertPages(IDataBase* db, UID spread, int32_t position, int32_t count,
                                        const PageFormat& format, UID master);
    // Places the spread's pages side by side from its origin, tops aligned.
    static void LayOutSpread(IDataBase* db, UID spread);
    // Deletes the pages with the items that lie wholly on them; spreads left without pages go too,
    // and sections starting on a deleted page move to the next page. closeGaps lays the spreads out
    // again. False (nothing changed) when the pages are not all of the document or would be every
    // page of it.
    static bool RemovePages(IDataBase* db, const std::vector<UID>& pages, bool closeGaps);
    // A new spread with pages at position (-1: at the end) of the spread list; kInvalidUID on failure.
    static UID InsertSpread(IDataBase* db, int32_t position, int32_t pageCount, const PageFormat& format, UID master,
                            int32_t binding);
    // Deletes the spread with its pages and items (the sections follow as with RemovePages).
    static bool RemoveSpread(IDataBase* db, UID spread);
    // A master spread named prefix-baseName with pages of the format.
    static UID AddMasterSpread(IDataBase* db, const PMString& prefix, const PMString& baseName, int32_t pageCount,
                               const PageFormat& format);

    // A new section starting at the page; kInvalidUID when the page already starts one.
    static UID AddSection(IDataBase* db, UID startPage, const PMString& name, int32_t startNumber,
                          const PMString& prefix, ISection::NumberingStyle style);
    // Orders the section list by start page.
    static void SortSections(IDataBase* db);
    // The number in the style: 5 -> "5", "V", "v", "E", "e" (alphabetic: a..z, aa..zz, ...).
    static std::u16string FormatNumber(int32_t number, ISection::NumberingStyle style);

    // A new layer on top of the layer list.
    static UID NewLayer(IDataBase* db, const PMString& name, bool visible, bool locked, bool userLayer);
    // The top-level items of every spread and master spread on the layer.
    static std::vector<UID> ItemsOnLayer(IDataBase* db, UID layer);
    // Puts the item and everything below it on the layer.
    static void SetItemLayer(IDataBase* db, UID item, UID layer);

    // The structure as text for a person: layers, master spreads, spreads with their pages (number,
    // side, master, bounds on the pasteboard, margins, columns) and items, and the sections.
    static std::string Describe(IDataBase* db);

    // A copy of the item and everything below it under the parent (a spread or group of any
    // document; kInvalidUID: unplaced, to be anchored inline), on the layer, with its data slots; a
    // text frame's copy shows a copy of its whole story and a graphic's copy links the same file.
    // kInvalidUID on failure.
    static UID CopyItem(IDataBase* from, UID item, IDataBase* to, UID parent, UID layer);
};
