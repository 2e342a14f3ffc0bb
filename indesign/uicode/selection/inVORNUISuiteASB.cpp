// The abstract selection suite: the concrete suites' answers merged, and page-item data applied
// by all of them as one change that commits or rolls back whole.
#include "inVORNUISuiteASB.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "ISelectionTargets.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNUISelectionID.h"

// Passes each question about the selection on to its concrete suites and merges what they answer.
// The suites are fetched anew from the integrator target on every call, so none is kept while the
// selection changes. Tests are folded by any or all, and calls that fill outputs or mark items go
// through each. The two writes of page-item data use inOneChange instead, which puts the steps of
// all suites into one abortable command sequence.
std::vector<IinVORNUISuite*> inVORNUISuiteASB::suites() const {
    std::vector<IinVORNUISuite*> asked;
    InterfacePtr<IIntegratorTarget> integratorTarget(this, IID_IINTEGRATORTARGET);
    if (!DTP_ASSERT(integratorTarget)) return asked;
    const std::vector<IPMUnknown*> listed = integratorTarget->GetTarget(IID_IINVORNUISUITE);
    // The cast holds because the list was asked for by this very interface ID.
    for (auto it = listed.rbegin(); it != listed.rend(); ++it) asked.push_back(static_cast<IinVORNUISuite*>(*it));
    return asked;
}

// Ends at the first yes, so an Ask must not count on being called for every suite.
template <class Ask>
bool inVORNUISuiteASB::any(Ask ask) const {
    for (IinVORNUISuite* suite : suites())
        if (ask(suite)) return true;
    return false;
}

// Ends at the first no: with answers yes, no, yes the third suite is not asked and the result is
// false.
template <class Ask>
bool inVORNUISuiteASB::all(Ask ask) const {
    for (IinVORNUISuite* suite : suites())
        if (!ask(suite)) return false;
    return true;
}

// Has no early end, so where several suites write the same output, the one asked last, which is
// the first listed, decides its value.
template <class Ask>
void inVORNUISuiteASB::each(Ask ask) const {
    for (IinVORNUISuite* suite : suites()) ask(suite);
}

bool inVORNUISuiteASB::canApplyinVORNTemplateTextFrameData() {
    return any([](IinVORNUISuite* s) { return s->canApplyinVORNTemplateTextFrameData(); });
}

bool inVORNUISuiteASB::canApplyinVORNTemplateGraphicFrameData() {
    return any([](IinVORNUISuite* s) { return s->canApplyinVORNTemplateGraphicFrameData(); });
}

bool inVORNUISuiteASB::canApplyinVORNTemplateGroupFrameData() {
    return any([](IinVORNUISuite* s) { return s->canApplyinVORNTemplateGroupFrameData(); });
}

bool inVORNUISuiteASB::canApplyinVORNTemplateActiveItemData() {
    return any([](IinVORNUISuite* s) { return s->canApplyinVORNTemplateActiveItemData(); });
}

void inVORNUISuiteASB::getinVORNPageItemData(dtpVORNPageItemDataHolder& data) {
    each([&](IinVORNUISuite* s) { s->getinVORNPageItemData(data); });
}

template <class Step>
ErrorCode inVORNUISuiteASB::inOneChange(Step step) const {
    const std::vector<IinVORNUISuite*> asked = suites();
    // Nothing to change counts as success, and no empty sequence is begun for it.
    if (asked.empty()) return kSuccess;
    // One sequence for every suite and every step: a step that fails takes back what the earlier
    // ones did, so no item keeps half of the record.
    IAbortableCmdSeq* sequence = CmdUtils::BeginAbortableCmdSeq();
    if (!DTP_ASSERT(sequence)) return kFailure;
    ErrorCode result = kSuccess;
    for (IinVORNUISuite* suite : asked) {
        result = step(suite);
        // Set after every step, kSuccess included, so that an error code left behind inside a step
        // that succeeded does not outlive it.
        ErrorUtils::PMSetGlobalErrorCode(result);
        if (result != kSuccess) break;
    }
    // The commit gives a result of its own, which is what the caller gets when all steps
    // succeeded.
    if (result == kSuccess) return CmdUtils::EndCommandSequence(sequence);
    CmdUtils::AbortCommandSequence(sequence);
    // Set again because the abort runs in between; the caller then finds the error of the failed
    // step in the global code as well as in the result.
    ErrorUtils::PMSetGlobalErrorCode(result);
    return result;
}

ErrorCode inVORNUISuiteASB::applyinVORNPageItemData(const dtpVORNPageItemDataHolder& data) {
    return inOneChange([&](IinVORNUISuite* s) { return s->applyinVORNPageItemData(data); });
}

// The rollback covers what the commands changed, not what the edit callback itself collected in
// its captures before a later item failed.
ErrorCode inVORNUISuiteASB::editinVORNPageItemData(const PageItemDataEdit& edit) {
    return inOneChange([&](IinVORNUISuite* s) { return s->editinVORNPageItemData(edit); });
}

bool inVORNUISuiteASB::isTextSelectionInFrame() {
    return any([](IinVORNUISuite* s) { return s->isTextSelectionInFrame(); });
}

void inVORNUISuiteASB::getTextSelection(bool table, UIDRef& item, int32_t& start, int32_t& end) {
    each([&](IinVORNUISuite* s) { s->getTextSelection(table, item, start, end); });
}

bool inVORNUISuiteASB::canTagSelectedText() {
    return any([](IinVORNUISuite* s) { return s->canTagSelectedText(); });
}

void inVORNUISuiteASB::getSelectedTextRange(UIDRef& item, int32_t& start, int32_t& end) {
    each([&](IinVORNUISuite* s) { s->getSelectedTextRange(item, start, end); });
}

bool inVORNUISuiteASB::isTextSelection() {
    return any([](IinVORNUISuite* s) { return s->isTextSelection(); });
}

void inVORNUISuiteASB::setSelectedText(int32_t start, int32_t end) {
    each([&](IinVORNUISuite* s) { s->setSelectedText(start, end); });
}

bool inVORNUISuiteASB::canChangePlacedContent() {
    return any([](IinVORNUISuite* s) { return s->canChangePlacedContent(); });
}

void inVORNUISuiteASB::getSelectionTarget(bool table, UIDRef& item, int32_t& start, int32_t& end) {
    each([&](IinVORNUISuite* s) { s->getSelectionTarget(table, item, start, end); });
}

// Merged by all rather than any: in a mixed selection one suite that refuses is enough to bar the
// edit.
bool inVORNUISuiteASB::canEditSelection() {
    return all([](IinVORNUISuite* s) { return s->canEditSelection(); });
}

bool inVORNUISuiteASB::isZorvaTable() {
    return any([](IinVORNUISuite* s) { return s->isZorvaTable(); });
}

bool inVORNUISuiteASB::canSetFrameIDTo(const std::u16string& frameID) {
    return all([&](IinVORNUISuite* s) { return s->canSetFrameIDTo(frameID); });
}

bool inVORNUISuiteASB::isMarkedPlaceOf(const dtpVORNObjectRef& object) {
    return all([&](IinVORNUISuite* s) { return s->isMarkedPlaceOf(object); });
}

bool inVORNUISuiteASB::hasTemplateTarget() {
    return all([](IinVORNUISuite* s) { return s->hasTemplateTarget(); });
}

void inVORNUISuiteASB::markAsPlaceOf(const dtpVORNObjectRef& object) {
    each([&](IinVORNUISuite* s) { s->markAsPlaceOf(object); });
}

bool inVORNUISuiteASB::isDeleteNoContentEnabled() {
    return all([](IinVORNUISuite* s) { return s->isDeleteNoContentEnabled(); });
}

bool inVORNUISuiteASB::isRectangularBox() {
    return all([](IinVORNUISuite* s) { return s->isRectangularBox(); });
}

bool inVORNUISuiteASB::isInsideGroup() {
    return all([](IinVORNUISuite* s) { return s->isInsideGroup(); });
}

CREATE_PMINTERFACE(inVORNUISuiteASB, kinVORNUISuiteASBImpl);
