#pragma once
// Creates the graphic frame behind a new image frame of the document model, on a layer of a
// document at given bounds or anchored inline in a story at a text index, then hands out the
// page-item helper and asset helper bound to it.
// It keeps the references only; the frame belongs to the document.

#include "UIDRef.h"
#include "dtpPageItemAssetNewHelper.h"

#include <string>

class ITextModel;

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
    // Anchors the unparented frame at a new U+FFFC inserted at the index; the frame, or the null
    // reference when a command failed (what was done stays for the caller's sequence to undo).
    static UIDRef makeInline(ITextModel* textModel, int32_t textIndex, const UIDRef& frame);

private:
    UIDRef fDocument;
    double fLeft = 0, fRight = 0, fTop = 0, fBottom = 0;
    bool fCreated = false;
    bool fReady = false;
    UIDRef fNewFrame;
    std::u16string fLayerName;
    bool fLayerFlag = false;
};
