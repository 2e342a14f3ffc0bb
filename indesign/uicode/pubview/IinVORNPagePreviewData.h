#pragma once
// The data of the page preview: the picture of a planned page's actual page (its file and size from
// the page's one asset), whether it is shown, and whether it changed since the view last took it.
//
// @code
//   InterfacePtr<IinVORNPagePreviewData> preview(previewWidget, IID_IINVORNPAGEPREVIEWDATA);
//   preview->clearPreview();
//   preview->setActualPage(node.getPageDetail());   // a page with exactly one asset
// @endcode

#include "IPMUnknown.h"
#include "PMRect.h"
#include "inVORNUIPublicationViewID.h"

#include <string>

class dtpObjectDetail;

class IinVORNPagePreviewData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNPAGEPREVIEWDATA.value };
    // The picture of the page's one asset; with none or several nothing changes.
    virtual void setActualPage(const dtpObjectDetail& detail) = 0;
    virtual void clearPreview() = 0;
    virtual bool hasPreview() const = 0;
    // The picture centred in the view; empty while the picture has no size.
    virtual PMRect getPageRect(const PMPoint& viewSize) const = 0;
    virtual std::u16string getFile() const = 0;
    // Whether a new picture came since the last call.
    virtual bool takeChanged() = 0;
    virtual PMRect mapToView(const PMRect& rect, const PMPoint& viewSize) const = 0;
};
