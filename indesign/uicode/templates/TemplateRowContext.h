#pragma once
// What a frame row of the template frame palette works on for one update: the front document's
// record (whose kind decides which rows apply), the selection suite, the widget whose change caused
// the update, and the page-item data of the selection's first frame.
//
// @code
//   InterfacePtr<IinVORNUISuite> suite(TemplateRowContext::activeSuite());
//   TemplateRowContext context(suite.get(), changedView);
//   if (context.isProductTemplate()) row.loadValue(context.pageItemData);
// @endcode

#include "IControlView.h"
#include "IinVORNUISuite.h"
#include "InterfacePtr.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNPageItemDataHolder.h"

class TemplateRowContext {
public:
    // One of the tests below: whether a row is shown.
    using Test = bool (TemplateRowContext::*)() const;

    // suite and changedView are borrowed and may be null. The page-item data is read when the suite
    // can apply any kind of template data.
    TemplateRowContext(IinVORNUISuite* suite, IControlView* changedView);

    // The suite of the active selection; null when there is none.
    static InterfacePtr<IinVORNUISuite> activeSuite();
    // The selection carries template data of some kind (text, graphic, group or active item).
    static bool hasTemplateData(IinVORNUISuite& suite);
    // A selection of frames (no text) whose page-item data the template rows show and set.
    static bool isPageItemDataTarget(IinVORNUISuite& suite) { return !suite.isTextSelection() && hasTemplateData(suite); }

    // The document kind (DL); 0 for a document without data or without a document in front.
    int32_t documentKind() const { return documentData.documentKind; }

    // Each is false without a suite.
    bool isProductTemplate() const;
    bool isAssetFrameSelection() const;
    bool isPageTemplate() const;
    bool isProductTextOrGroupSelection() const;
    bool isProductTextSelection() const;
    bool isProductGroupSelection() const;

    dtpVORNDocDataHolder documentData;
    IinVORNUISuite* suite = nullptr;
    IControlView* changedView = nullptr;
    dtpVORNPageItemDataHolder pageItemData;

private:
    bool isKind(int32_t kind) const { return suite && documentKind() == kind; }
};
