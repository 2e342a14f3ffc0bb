// The row context of the template frame palette.
#include "TemplateRowContext.h"

#include "HostSession.h"
#include "ISelectionManager.h"
#include "ISelectionUtils.h"
#include "inVORNRecordAccess.h"
#include "inVORNUISelectionID.h"

// Takes a snapshot of the front document's record and the selection's page-item data for one
// update, then answers which template rows apply. The tests combine the document kind from that
// snapshot with live questions to the suite. The suite is borrowed, so the caller has to keep its
// InterfacePtr alive as long as the context is used.
TemplateRowContext::TemplateRowContext(IinVORNUISuite* selectionSuite, IControlView* changed)
    : suite(selectionSuite), changedView(changed) {
    inVORNRecordAccess::getFrontDocDataHolder(documentData);
    // Without a suite or template data the page-item data stays as default-constructed, so a
    // reader can't take it as proof that a frame is selected.
    if (suite && hasTemplateData(*suite)) suite->getinVORNPageItemData(pageItemData);
}

bool TemplateRowContext::hasTemplateData(IinVORNUISuite& suite) {
    // One kind of data is enough, and the document kind plays no part here; the tests below add
    // it.
    return suite.canApplyinVORNTemplateActiveItemData() || suite.canApplyinVORNTemplateGraphicFrameData() ||
           suite.canApplyinVORNTemplateTextFrameData() || suite.canApplyinVORNTemplateGroupFrameData();
}

InterfacePtr<IinVORNUISuite> TemplateRowContext::activeSuite() {
    Utils<ISelectionUtils> selectionUtils;
    // Without the utility the selection is null, and the interface pointer made from it is then
    // null as well.
    ISelectionManager* selection = selectionUtils ? selectionUtils->GetActiveSelection() : nullptr;
    return InterfacePtr<IinVORNUISuite>(selection, IID_IINVORNUISUITE);
}

bool TemplateRowContext::isProductTemplate() const { return isKind(dtpVORNDocDataHolder::kProductTemplate); }

bool TemplateRowContext::isAssetFrameSelection() const {
    // The kind test has to come first: isKind is false for a null suite, and the && then keeps
    // suite from being dereferenced. The tests below rely on the same order through
    // isProductTemplate.
    return (isKind(dtpVORNDocDataHolder::kProductTemplate) || isKind(dtpVORNDocDataHolder::kPageTemplate)) &&
           suite->canApplyinVORNTemplateGraphicFrameData();
}

bool TemplateRowContext::isPageTemplate() const { return isKind(dtpVORNDocDataHolder::kPageTemplate); }

bool TemplateRowContext::isProductTextOrGroupSelection() const {
    return isProductTemplate() &&
           (suite->canApplyinVORNTemplateGroupFrameData() || suite->canApplyinVORNTemplateTextFrameData());
}

bool TemplateRowContext::isProductTextSelection() const {
    // Both conditions count: a text frame in a page template fails here by its document kind, and
    // a graphic frame in a product template by its selection.
    return isProductTemplate() && suite->canApplyinVORNTemplateTextFrameData();
}

bool TemplateRowContext::isProductGroupSelection() const {
    return isProductTemplate() && suite->canApplyinVORNTemplateGroupFrameData();
}
