#pragma once
// The stand-in's operations on the document model: new documents, page items and their hierarchy,
// saving, opening and closing. Every change passes the journal, so that inside a command or
// sequence it can be undone.

#include "PMRect.h"
#include "UIDRef.h"

#include <string>

class IDataBase;

struct DocumentSetup {
    std::u16string name{};  // empty: "Untitled-N"
    int32_t pages = 1;    // one page per spread; with facing pages a right-hand first page, then pairs
    double pageWidth = 595.276;
    double pageHeight = 841.89;
    double marginLeft = 36, marginTop = 36, marginRight = 36, marginBottom = 36;
    int32_t columns = 1;
    double gutter = 12;
    bool facingPages = false;
};

class DocumentModel {
public:
    // A new document in the document list: one layer "Layer 1", one master spread "A-Master" (two
    // pages with facing pages, else one), one section from the first page numbered from 1, and the
    // pages in spreads, each page with the master applied.
    static IDataBase* NewDocument(const DocumentSetup& setup = {});
    // Appends a spread with one page like the document's first page; kInvalidUID on failure.
    static UID AddSpread(IDataBase* db);

    // A page item under a spread or group (parent), on a document layer (kInvalidUID: the first).
    static UID CreatePageItem(IDataBase* db, UID parent, const PMRect& bounds, UID layer = kInvalidUID,
                              ClassID cls = kInvalidClass);
    // An item with a layer and a place in the hierarchy.
    static bool IsPageItem(IDataBase* db, UID uid);
    // Moves the page item to the end of the parent's children (a spread's or group's).
    static void MoveItem(IDataBase* db, UID item, UID parent);
    // Deletes the item and everything below it; false when it is no page item.
    static bool DeletePageItem(IDataBase* db, UID item);
    // The spread (or master spread) that holds the item; kInvalidUID when none.
    static UID GetSpread(IDataBase* db, UID item);
    // The page at the index of the spread at the index; kInvalidUID when there is none.
    static UID GetPageUID(IDataBase* db, int32_t spreadIndex, int32_t pageIndex);

    // Saves to the file; the document takes the file's name. False (logged) on failure.
    static bool SaveAs(IDataBase* db, const std::string& path);
    // Opens a document file into the document list; a copy is not bound to the file and gets a new name.
    static IDataBase* Open(const std::string& path, bool asCopy = false);
    static void Close(IDataBase* db);
};
