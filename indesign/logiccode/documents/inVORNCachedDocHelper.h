#pragma once
// The host side of one document of the document cache: opens a document file without a window,
// knows whether the document is still open, closes it unless a window shows it, opens copies of it
// and saves it once. It does not own the document: deleting the helper leaves it open.

#include "UIDRef.h"
#include "dtpCachedDocHelper.h"

class inVORNCachedDocHelper : public dtpCachedDocHelper {
public:
    inVORNCachedDocHelper() = default;
    // Over a document already open, without a remembered file (as clone makes one).
    explicit inVORNCachedDocHelper(const UIDRef& document) : fDocument(document) {}

    // False without running a command when the file does not exist.
    bool open(const std::u16string& path) override;
    // A document that a layout window shows stays open.
    void close(bool deleteFile) override;
    std::unique_ptr<dtpDocumentHelper> createDocumentHelper() override;
    // A copy of the saved file, or the remembered file opened again when the document was never saved.
    std::unique_ptr<dtpDocumentHelper> openCopy() override;
    dtpAssetDetail getBasicData() override;
    bool isOpen() override;
    // The same document, without the remembered file.
    std::unique_ptr<dtpCachedDocHelper> clone() const override;
    std::u16string getFilePath(const std::u16string& folder, const std::u16string& name) override;
    // A document never saved is saved to the path, replacing a file there.
    void ensureSaved(const std::u16string& path) override;

    const UIDRef& getDocument() const { return fDocument; }

private:
    UIDRef fDocument;
    std::u16string fFile;
};
