#pragma once
// Makes a new image frame for generic code: it collects where the frame goes (document, layer,
// bounds), creates it on a layer or inline in text, then hands out the page-item helper and asset
// helper bound to the new frame. Deleting it leaves the frame untouched.
//
// @code
//   helper.setDocument(document); helper.setLayer(u"Layer 1", false);
//   helper.setLocation(left, top, right, bottom);   // or initFrom(item)
//   helper.create();                                 // or createInline(text, index, w, h) alone
//   auto pageItemHelper = helper.createPageItemHelper();
//   auto assetHelper = helper.createAssetHelper();
// @endcode

#include "dtpBaseClass.h"
#include "dtpPageItemIDData.h"

#include <cstdint>
#include <memory>
#include <string>

class dtpDocument;
class dtpPageItem;
class dtpPageItemAssetHelper;
class dtpPageItemHelper;

class dtpPageItemAssetNewHelper : public dtpBaseClass {
public:
    // Bounds and layer (and a text item's document) of an existing item; true when ready to create.
    virtual bool initFrom(dtpPageItem& item) = 0;
    // A width or height of zero or less becomes 18 points (reported); always true.
    virtual bool setLocation(double left, double top, double right, double bottom) = 0;
    // False when the document has no host helper.
    virtual bool setDocument(dtpDocument& document) = 0;
    // Creates the frame once on the layer; true when it exists (also on a later call).
    virtual bool create() = 0;
    // Creates an empty frame of the size anchored in the text item at the index; refused once
    // bounds were given.
    virtual bool createInline(dtpPageItem& textItem, int32_t textIndex, double width, double height) = 0;
    // Anchors a copy of the source inline item in the text at the index, with its paragraph style.
    virtual bool makeInline(dtpPageItem& textItem, int32_t textIndex, const dtpPageItemIDData& source) = 0;
    // The layer, and whether the host's lookup creates it when missing; always true.
    virtual bool setLayer(const std::u16string& name, bool create) = 0;
    // Null before the frame exists.
    virtual std::unique_ptr<dtpPageItemHelper> createPageItemHelper() = 0;
    virtual std::unique_ptr<dtpPageItemAssetHelper> createAssetHelper() = 0;
};
