#pragma once
// Creates the graphic frame behind a new image frame of the document model, on a layer of a
// document at given bounds, then hands out the page-item helper and asset helper bound to it.
// It keeps the references only; the frame belongs to the document.

#include "UIDRef.h"
#include "dtpPageItemAssetNewHelper.h"

#include <string>

class inVORNPageItemAssetNewHelper : public dtpPageItemAssetNewHelper {
public:
    // A width or height of zero or less becomes this many points.
    static constexpr double kMinimumSize = 18.0;

    bool initFrom(dtpPageItem& item) override;
    bool setLocation(double left, double top, double right, double bottom) override;
    bool setDocument(dtpDocument& document) override;
    bool create() override;
    bool createInline(dtpPageItem& textItem, int32_t textIndex, double width, double height) override;
    bool makeInline(dtpPageItem& textItem, int32_t textIndex, const dtpPageItemIDData& source) override;
    bool setLayer(const std::u16string& name, bool create) override;
    std::unique_ptr<dtpPageItemHelper> createPageItemHelper() override;
    std::unique_ptr<dtpPageItemAssetHelper> createAssetHelper() override;

    const UIDRef& getNewFrame() const { return fNewFrame; }

private:
    UIDRef fDocument;
    double fLeft = 0, fRight = 0, fTop = 0, fBottom = 0;
    bool fCreated = false;
    bool fReady = false;
    UIDRef fNewFrame;
    std::u16string fLayerName;
    bool fLayerFlag = false;
};
