#pragma once
// Creates one new text frame in a document for generic code: it collects the frame's bounds,
// layer and document (or takes them from a page item), creates the frame once, and then hands out
// helpers bound to it. The frame belongs to the document and stays when the helper goes.
//
//   inVORNPageItemTextNewHelper creator;
//   creator.setLocation(100, 50, 300, 200);
//   creator.setLayer(u"Layer 1", false);
//   creator.setDocument(&documentHelper);
//   if (creator.create()) auto text = creator.createTextHelper();

#include "PMRect.h"
#include "UIDRef.h"
#include "dtpPageItemTextNewHelper.h"

#include <string>

class inVORNPageItemTextNewHelper : public dtpPageItemTextNewHelper {
public:
    // The width or height a frame without one gets.
    static constexpr double kMinimumExtent = 18.0;

    bool initFrom(dtpPageItem& item) override;
    bool setLocation(double left, double top, double right, double bottom) override;
    bool setLayer(const std::u16string& layerName, bool create) override;
    bool setDocument(dtpDocumentHelper* document) override;
    bool create() override;
    bool createFrom(dtpPageItem& item) override;
    std::unique_ptr<dtpPageItemHelper> createPageItemHelper() override;
    std::unique_ptr<dtpPageItemTextHelper> createTextHelper() override;

    const UIDRef& getNewFrame() const { return fNewFrame; }

private:
    // A text frame with the bounds (pasteboard) under the parent, on the layer.
    bool makeFrame(const UIDRef& parent, const PMRect& bounds, UID layer);

    UIDRef fDocument;
    UIDRef fNewFrame;
    double fLeft = 0.0, fRight = 0.0, fTop = 0.0, fBottom = 0.0;
    std::u16string fLayerName;
    bool fLayerCreate = false;
    bool fCreated = false;
    bool fLocationSet = false;
};
