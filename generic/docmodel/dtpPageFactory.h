#pragma once
// The one door through which host-independent code obtains host objects: generic documents over
// host documents, page items for host items, and walks over a document's items, a group's members
// or a story's tables. The host installs its factory at start-up; every object returned belongs
// to the caller. An operation the host has not filled answers no object after a software
// assertion.

#include "dtpInstalledInstance.h"

#include <cstdint>
#include <memory>
#include <string>

class dtpCachedDocHelper;
class dtpDocument;
class dtpPageItem;
class dtpPageItemAssetNew;
class dtpPageItemIDData;
class dtpPageItemIterator;
class dtpPageItemTextHelper;
class dtpPageItemTextNew;
class dtpVORNCommandSequence;
class dtpVORNTextIterator;
struct dtpPageItemIteratorOptions;

class dtpPageFactory : public dtpInstalledInstance<dtpPageFactory> {
public:
    virtual ~dtpPageFactory() = default;

    // The generic document of the item's host document.
    virtual std::unique_ptr<dtpDocument> getDocument(const dtpPageItem* item);
    // Opens a document file in the host, with its user interface unless suppressed.
    virtual std::unique_ptr<dtpDocument> openDocument(const std::u16string& path, bool suppressUserInterface);
    // The page item of an identity; null when the identity names none. The integer is unused.
    virtual std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t unused);
    // The page item of a UID given as decimal text in the document.
    virtual std::unique_ptr<dtpPageItem> getPageItemByID(dtpDocument& document, const std::u16string& uid);
    // The first item the options yield whose box holds the point, on that layer unless it is empty.
    virtual std::unique_ptr<dtpPageItem> findPageItemAt(dtpDocument& document, double x, double y,
                                                        const dtpPageItemIteratorOptions& options,
                                                        const std::u16string& layerName);
    // A walk over the document's spreads and pages.
    virtual std::unique_ptr<dtpPageItemIterator> createPageItemIterator(const dtpPageItemIteratorOptions& options,
                                                                        dtpDocument& document);
    // A walk over the document that holds the item.
    virtual std::unique_ptr<dtpPageItemIterator> createSpreadItemIterator(const dtpPageItemIteratorOptions& options,
                                                                          dtpPageItem& item);
    // A group's members or a text item's tables and inline items; null for other items.
    virtual std::unique_ptr<dtpPageItemIterator> createChildIterator(const dtpPageItemIteratorOptions& options,
                                                                     dtpPageItem& item);
    // A helper for one document of the document cache, bound to no document yet.
    virtual std::unique_ptr<dtpCachedDocHelper> createCachedDocHelper();
    // A new image frame, not yet created: it collects its document, layer and bounds first.
    virtual std::unique_ptr<dtpPageItemAssetNew> createAssetNew();
    // A new text frame, not yet created: it collects its document, layer and bounds first.
    virtual std::unique_ptr<dtpPageItemTextNew> createTextNew();
    // A reference-tag walk over the helper's story.
    virtual std::unique_ptr<dtpVORNTextIterator> createTextIterator(dtpPageItemTextHelper& textHelper);
    // A named host command sequence, begun at once; an abortable one not committed is undone.
    virtual std::unique_ptr<dtpVORNCommandSequence> createCommandSequence(const char* key, bool abortable);
};
