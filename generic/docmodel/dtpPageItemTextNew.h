#pragma once
// A text page item for a frame the system creates itself: it collects the frame's document, layer
// and bounds (or takes them from another item) through its new-frame helper, creates the frame
// once, and from then on works as any text item on the created frame.
//
//   std::unique_ptr<dtpPageItemTextNew> box = dtpPageFactory::getInstance()->createTextNew();
//   box->setLocation(100, 50, 300, 200);
//   box->setLayer(u"Layer 1", false);
//   box->setDocument(document.getDocumentHelper());
//   if (box->create()) box->getTextHelper()->importTaggedText(value, 0, false);

#include "dtpPageItemText.h"
#include "dtpPageItemTextNewHelper.h"

#include <memory>
#include <string>

class dtpDocumentHelper;

class dtpPageItemTextNew : public dtpPageItemText {
public:
    explicit dtpPageItemTextNew(std::unique_ptr<dtpPageItemTextNewHelper> newHelper);
    ~dtpPageItemTextNew() override;

    // Creates the host frame once and takes the helpers bound to it; true once it exists.
    bool create();
    bool setDocument(dtpDocumentHelper* document);
    bool setLayer(const std::u16string& name, bool createLayer);
    bool setLocation(double left, double top, double right, double bottom);
    // The bounds, layer and document of the item.
    bool initFrom(dtpPageItem& item);
    bool isCreated() const { return fCreated; }

private:
    bool fCreated = false;
    std::unique_ptr<dtpPageItemTextNewHelper> fNewHelper;
};
