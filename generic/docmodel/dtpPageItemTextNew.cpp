// A text page item for a frame the system creates itself.
#include "dtpPageItemTextNew.h"

#include "dtpPageItemHelper.h"
#include "dtpStatus.h"

// Collects the document, layer and bounds of a frame that does not exist yet by forwarding them to
// the new-frame helper, and answers false when there is none. create() then makes the host frame
// and installs the page-item and text helpers bound to it, through which the inherited text item
// code works from then on.
dtpPageItemTextNew::dtpPageItemTextNew(std::unique_ptr<dtpPageItemTextNewHelper> newHelper)
    : dtpPageItemText(nullptr, nullptr, nullptr), fNewHelper(std::move(newHelper)) {}

// The new-frame helper goes before the text item's own parts.
dtpPageItemTextNew::~dtpPageItemTextNew() { fNewHelper.reset(); }

bool dtpPageItemTextNew::create() {
    if (fCreated) return true;
    // A failed attempt leaves fCreated false, so create() may be called again.
    if (!fNewHelper || !fNewHelper->create())
        return DTP_FAIL_FALSE(dtpLog::kInfo, dtpStatus::kHost, "The host could not create the new text frame");
    fCreated = true;
    setPageItemHelper(fNewHelper->createPageItemHelper());
    fTextHelper = fNewHelper->createTextHelper();
    return true;
}

bool dtpPageItemTextNew::setDocument(dtpDocumentHelper* document) {
    return fNewHelper && fNewHelper->setDocument(document);
}

bool dtpPageItemTextNew::setLayer(const std::u16string& name, bool createLayer) {
    return fNewHelper && fNewHelper->setLayer(name, createLayer);
}

bool dtpPageItemTextNew::setLocation(double left, double top, double right, double bottom) {
    return fNewHelper && fNewHelper->setLocation(left, top, right, bottom);
}

bool dtpPageItemTextNew::initFrom(dtpPageItem& item) { return fNewHelper && fNewHelper->initFrom(item); }
