#pragma once
// Creates a new text frame for generic code, then hands out the page-item and text helpers of
// the created frame. A slot the host has not filled answers its neutral value after a software
// assertion.

#include "dtpBaseClass.h"

#include <memory>
#include <string>

class dtpDocumentHelper;
class dtpPageItem;
class dtpPageItemHelper;
class dtpPageItemTextHelper;

class dtpPageItemTextNewHelper : public dtpBaseClass {
public:
    // Takes the bounds, layer and document of an existing item; true when the bounds were taken.
    virtual bool initFrom(dtpPageItem& item);
    // A width or height that is not positive is widened (reported).
    virtual bool setLocation(double left, double top, double right, double bottom);
    virtual bool setLayer(const std::u16string& layerName, bool create);
    virtual bool setDocument(dtpDocumentHelper* document);
    // Creates the frame once; true without creating another when one was created before.
    virtual bool create();
    virtual bool createFrom(dtpPageItem& item);
    // Null before the frame was created.
    virtual std::unique_ptr<dtpPageItemHelper> createPageItemHelper();
    virtual std::unique_ptr<dtpPageItemTextHelper> createTextHelper();
};
