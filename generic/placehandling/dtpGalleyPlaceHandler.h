#pragma once
// Places a mount into existing galley text frames: per version of the request the one text
// frame of the galley template that belongs to it is found, the server data its references need
// is fetched in one request, and its text is copied into the text frame of the target document
// that lies under the place position on the version's layer.

#include "dtpPlaceHandler.h"

#include <memory>

struct dtpPageItemIteratorOptions;

class dtpGalleyPlaceHandler : public dtpPlaceHandler {
public:
    // What placeIntoDestination did.
    enum Destination : int32_t { kNoDestination = 0, kCopyFailed = 1, kCopied = 2 };

    using dtpPlaceHandler::dtpPlaceHandler;

    bool place() override;
    // Whether a version's galley text refers to the key letter of its object.
    bool hasKeyLetterReference();
    // The version's source frame of the galley template; an ambiguous or missing one is alerted
    // and the first found (or null) comes back.
    std::unique_ptr<dtpPageItem> locateSrcItem(const dtpVersionDetail& version, bool single);
    // Copies the source's text into the first frame under the place position on the layer.
    Destination placeIntoDestination(const dtpPageItemIteratorOptions& options, const std::u16string& layer,
                                     dtpPageItem& source);
};
