#pragma once
// The one door through which host-independent code obtains host objects; the host installs
// its factory at start-up. Every object returned belongs to the caller.

#include "dtpInstalledInstance.h"

#include <cstdint>
#include <memory>
#include <string>

class dtpDocument;
class dtpPageItem;
class dtpPageItemIDData;
class dtpPageItemIterator;
struct dtpPageItemIteratorOptions;

class dtpPageFactory : public dtpInstalledInstance<dtpPageFactory> {
public:
    virtual ~dtpPageFactory() = default;

    // Opens a document file in the host, with its user interface unless suppressed.
    virtual std::unique_ptr<dtpDocument> openDocument(const std::u16string& path, bool suppressUserInterface) = 0;
    // The page item of an identity; null when the identity names none. The integer is unused.
    virtual std::unique_ptr<dtpPageItem> getPageItem(const dtpPageItemIDData& id, int32_t unused) = 0;
    // A group's members or a text item's tables and inline items; null for other items.
    virtual std::unique_ptr<dtpPageItemIterator> createChildIterator(const dtpPageItemIteratorOptions& options,
                                                                     dtpPageItem& item) = 0;
};
