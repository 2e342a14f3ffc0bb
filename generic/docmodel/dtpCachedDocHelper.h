#pragma once
// The host side of one cached server document: opens a document file without a window, tells
// whether the document is still open, closes it unless a window shows it, copies it and reports
// its name, server object and version stamp. The document cache is its only user. A slot the
// host has not filled answers its neutral value after a software assertion.

#include "dtpAssetDetail.h"
#include "dtpBaseClass.h"

#include <memory>
#include <string>

class dtpDocumentHelper;

class dtpCachedDocHelper : public dtpBaseClass {
public:
    // Opens the file without a window; false when it cannot.
    virtual bool open(const std::u16string& path);
    // Closes the document unless a window shows it; deleteFile then removes its local file.
    virtual void close(bool deleteFile);
    // A document helper over the open document (owned by the caller); null when none is open.
    virtual std::unique_ptr<dtpDocumentHelper> createDocumentHelper();
    // A document helper over a copy of the document.
    virtual std::unique_ptr<dtpDocumentHelper> openCopy();
    // The document's name, its server object ("O"/"OT") and version stamp ("V").
    virtual dtpAssetDetail getBasicData();
    // The host still has the document open.
    virtual bool isOpen();
    virtual std::unique_ptr<dtpCachedDocHelper> clone() const;
    // The path of the file name in the folder (the host's path joining; nothing is written).
    virtual std::u16string getFilePath(const std::u16string& folder, const std::u16string& name);
    // Saves the document to the path when it was never saved.
    virtual void ensureSaved(const std::u16string& path);
};
