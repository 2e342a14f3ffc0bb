// The session façade's operations on page items and documents.
#include "inVORNLogicCmd.h"

// Answers these session operations with a neutral result and changes no document: false for the
// tagging calls, 0 for the count, an empty holder or map for the data queries. The calls that take
// a message or a placement return without effect.
bool inVORNLogicCmd::createTag(const UIDRef&, uint32_t, uint32_t, int32_t, dtpPlaceData&) { return false; }

dtpVORNPageItemDataHolder inVORNLogicCmd::getVORNPageItemData(const UIDRef&, uint32_t, uint32_t) { return {}; }

// The result equals a default UIDRef, which names no document, so a caller has to test it before
// using it as one.
UIDRef inVORNLogicCmd::createDocFromPlan(const dtpObjectDetail&, const dtpContextID&, const dtpWorkspaceID&) {
    return UIDRef();
}

UIDRef inVORNLogicCmd::createDocFromVariantPlan(const dtpObjectDetail&, const dtpVariantInfo&) { return UIDRef(); }

void inVORNLogicCmd::adornPageItems(UIDList, bool) {}

uint32_t inVORNLogicCmd::clearTemplateFrameSettings(const UIDRef&) { return 0; }

UIDRef inVORNLogicCmd::openDBDocumentForDetail(const dtpObjectDetail&) { return UIDRef(); }

UIDRef inVORNLogicCmd::openDBDocument(const dtpVORNObjectRef&, const dtpContextID&) { return UIDRef(); }

dtpFrameUpdateDataMap inVORNLogicCmd::getUpdateDataForRange(const UIDRef&, uint32_t, uint32_t) { return {}; }

void inVORNLogicCmd::autoPlaceBelow(const dtpVORNObjectRef&, const dtpVersionDetail&) {}

void inVORNLogicCmd::runRecordedMessages(const std::string&) {}

bool inVORNLogicCmd::canTagTextRange(const UIDRef&, int32_t, int32_t) { return false; }
