// The observer of the image search panel.
#include "inVORNImagePaletteObserver.h"

#include "IPanelControlData.h"
#include "IStringListControlData.h"
#include "ISubject.h"
#include "IinVORNImageSearchWidgetData.h"
#include "PlugInRegistration.h"
#include "UIIDs.h"
#include "dtpImageSearchItems.h"
#include "dtpLog.h"
#include "dtpObjectDetailRequest.h"
#include "dtpUIChangeSubjects.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNAppDataHolder.h"
#include "inVORNImageSearchPaletteUtils.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNTreeViewWidget.h"
#include "inVORNUIImageSearchID.h"

#include <set>

namespace {

namespace items = dtpImageSearchItems;

// The first server path to the object of the request; empty when there is none (or the call
// failed: logged, not alerted).
std::vector<dtpObjectDetail> firstServerPath(const dtpObjectDetailRequest& request) {
    // Must be declared before the call and live until the function returns, as its lifetime is
    // what keeps a fault from alerting the user.
    const dtpUIDBInterface::LogOnlyFaults quiet;
    const dtpFetchResult<std::vector<std::vector<dtpObjectDetail>>> paths = dtpUIDBInterface::getPathsToObject(request);
    if (paths.failed || paths.value.empty()) return {};
    return paths.value.front();
}

std::u16string translatedText(const char* key) { return PMString(key).Translated().GetText(); }

}  // namespace

// These two subjects stay attached for the observer's whole life, unlike the widgets, which come
// and go with AutoAttach and AutoDetach. A change that arrives while the panel is detached is
// therefore still noticed, and resetPalette keeps it pending.
inVORNImagePaletteObserver::inVORNImagePaletteObserver(Boss* boss) : CObserver(boss) {
    attach(&DbConnectionChange::instance());
    attach(&DbContextWorkspaceChange::instance());
}

// The subjects are shared instances that do not belong to this object; without the detach they
// would go on notifying a destroyed observer.
inVORNImagePaletteObserver::~inVORNImagePaletteObserver() {
    detach(&DbConnectionChange::instance());
    detach(&DbContextWorkspaceChange::instance());
}

// The pending reset comes last because resetPalette puts itself off again while the grid is not
// active. As resetPending starts out true, the first attach also loads the top level.
void inVORNImagePaletteObserver::AutoAttach() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    for (inVORNButtonWidget* button : {&searchButton, &resetButton, &upButton})
        button->attachObserver(adaptor, IID_IBOOLEANCONTROLDATA);
    grid.attachObserver(adaptor, IID_IINVORNIMAGESEARCHWIDGETDATA);
    scrollBar.attachObserver(adaptor, IID_ICOUNTERCONTROLDATA);
    size.attachObserver(adaptor, IID_ITEXTCONTROLDATA);
    for (inVORNTextWidget* text : {&searchText, &pathText, &statusText, &infoText}) text->activate(adaptor);
    if (firstAttach) inVORNImageSearchPaletteUtils::showAttributes(inVORNRecordAccess::getVORNAppDataHolder().ISSD, true);
    firstAttach = false;
    if (resetPending) resetPalette();
}

// Mirrors AutoAttach: each widget is detached under the same protocol it was attached with, so a
// widget added there needs its counterpart here.
void inVORNImagePaletteObserver::AutoDetach() {
    ObserverIPanelControlDataAdaptor adaptor(this);
    for (inVORNButtonWidget* button : {&searchButton, &resetButton, &upButton})
        button->detachObserver(adaptor, IID_IBOOLEANCONTROLDATA);
    grid.detachObserver(adaptor, IID_IINVORNIMAGESEARCHWIDGETDATA);
    scrollBar.detachObserver(adaptor, IID_ICOUNTERCONTROLDATA);
    size.detachObserver(adaptor, IID_ITEXTCONTROLDATA);
    for (inVORNTextWidget* text : {&searchText, &pathText, &statusText, &infoText}) text->deactivate();
}

InterfacePtr<IinVORNImageSearchWidgetData> inVORNImagePaletteObserver::widgetData() const {
    return InterfacePtr<IinVORNImageSearchWidgetData>(grid.getControlView(), IID_IINVORNIMAGESEARCHWIDGETDATA);
}

// Both subjects lead to the same reset, because the classification and hits on show were fetched
// under the old connection or context.
void inVORNImagePaletteObserver::update(Subject* subject) {
    if (subject == &DbConnectionChange::instance() || subject == &DbContextWorkspaceChange::instance()) resetPalette();
}

// One entry point for all the attached widgets. The sender's widget ID and the change class decide
// what happens, and the protocol is not looked at.
void inVORNImagePaletteObserver::Update(ClassID change, ISubject* subject, PMIID, void*) {
    InterfacePtr<IControlView> cv(subject, IID_ICONTROLVIEW);
    if (!DTP_ASSERT(cv)) return;
    InterfacePtr<IinVORNImageSearchWidgetData> data = widgetData();
    if (!DTP_ASSERT(data)) return;
    const WidgetID widget = cv->GetWidgetID();
    // Tests no change class: whatever the scroll bar or the size field reports, the grid is
    // redrawn.
    if (widget == kinVORNImageSearchScrollBarWidgetID || widget == kinVORNImageSearchSizeWidgetID) grid.invalidate();
    if (change == IinVORNImageSearchWidgetData::kSelectionChanged) selectionChanged(data.get());
    if (change == IinVORNImageSearchWidgetData::kItemsChanged) itemsChanged(data.get());
    // From here on the change is a pressed button; the grid's own messages have been dealt with
    // above.
    if (change != kTrueStateMessage) return;
    if (widget == kinVORNImageSearchSearchButtonWidgetID) {
        const std::u16string text = searchText.getString();
        // An empty text starts no search and leaves the items on show.
        if (text.empty()) return;
        const dtpVORNAppDataHolder settings = inVORNRecordAccess::getVORNAppDataHolder();
        // The status and path texts are not touched here; they follow in itemsChanged when the
        // data reports its new items.
        data->search(text, settings.ISCS, settings.ISFT);
        grid.invalidate();
    } else if (widget == kinVORNImageSearchResetButtonWidgetID) {
        resetPalette();
    } else if (widget == kinVORNImageSearchUpButtonWidgetID) {
        up(data.get());
    }
}

void inVORNImagePaletteObserver::up(IinVORNImageSearchWidgetData* data) {
    const dtpObjectDetail current = data->getCurrentClassification();
    // Both identifiers empty means the top level, which has nothing above it.
    if (current.objectRef.objectID.empty() && current.objectRef.objectTypeID.empty()) return;
    // For a path of three, top, A and the current B, path[1] is shown, that is A. A path of one
    // leads to the top level, and so does an empty one after a failed call.
    const std::vector<dtpObjectDetail> path = firstServerPath(getUIDBFacade().makeObjectRequest(current.objectRef));
    // The element before the classification itself; the top level for a top-level one.
    data->showClassification(path.size() >= 2 ? path[path.size() - 2] : dtpObjectDetail());
    grid.invalidate();
}

void inVORNImagePaletteObserver::itemsChanged(IinVORNImageSearchWidgetData* data) {
    const size_t count = size_t(data->getItemCount());
    statusText.setString(items::statusText(translatedText(kFoundKey), count, size_t(data->getMaxResults()), translatedText(kImagesKey)), false);
    const dtpObjectDetail current = data->getCurrentClassification();
    // The top level needs no server call; its path text is built from an empty list.
    const bool top = current.objectRef.objectID.empty() && current.objectRef.objectTypeID.empty();
    pathText.setString(items::pathText(top ? std::vector<dtpObjectDetail>()
                                           : firstServerPath(getUIDBFacade().makeObjectRequest(current.objectRef))),
                       false);
}

void inVORNImagePaletteObserver::selectionChanged(IinVORNImageSearchWidgetData* data) {
    const dtpObjectDetail current = data->getCurrentClassification();
    // The up button depends on the classification, not on the selection, yet this is where it is
    // updated. Moving to another classification must therefore also bring a kSelectionChanged, or
    // the button keeps its old state.
    upButton.setEnabled(!(current.objectRef.objectID.empty() && current.objectRef.objectTypeID.empty()));
    std::u16string info;
    std::vector<std::pair<std::u16string, std::u16string>> pairs;
    const int32_t selected = data->getSelectedIndex();
    if (selected != IinVORNImageSearchWidgetData::kNoSelection) {
        const dtpObjectDetail item = data->getItemDetail(selected);
        dtpUIDBFacade& session = getUIDBFacade();
        // The item's own workspace and context go into the request, with only the context ID taken
        // from the session; the requests for a classification are made by the session façade
        // instead.
        info = items::pathText(
            firstServerPath(dtpObjectDetailRequest(item.workspace, item.context, item.objectRef, session.getContextID(), u"", u"")));
        // Items of another kind leave the pairs empty, so their selection clears the attribute
        // list.
        if (dtpUIDBInterface::getObjectTypeKind(item.objectRef.objectTypeID) == items::kAssetKind) {
            // The identifiers are collected in a set, so that an attribute occurring twice is
            // asked for once, and the names are cached together before the loop below reads them
            // one at a time.
            std::set<dtpAttribID> attributes;
            for (const dtpAttributeValue& value : item.attributes) attributes.insert(value.attribID);
            session.cacheAttributeNames(attributes);
            for (const dtpAttributeValue& value : item.attributes)
                pairs.emplace_back(items::attributeLabel(session.getAttributeName(value.attribID)),
                                   value.getValueString(u", ", true));
        }
    }
    // Reached without a selection too: the empty text and pairs then wipe what the previous item
    // showed.
    infoText.setString(info, false);
    setAttributes(std::move(pairs));
}

void inVORNImagePaletteObserver::setAttributes(std::vector<std::pair<std::u16string, std::u16string>> pairs) {
    const std::vector<std::u16string> rows = items::attributeRows(std::move(pairs));
    InterfacePtr<IPanelControlData> pcd(this, IID_IPANELCONTROLDATA);
    if (!DTP_ASSERT(pcd)) return;
    IControlView* listCV = pcd->FindWidget(kinVORNImageSearchAttributeListWidgetID);
    if (!DTP_ASSERT(listCV)) return;
    InterfacePtr<IStringListControlData> stringListData(listCV, IID_ISTRINGLISTCONTROLDATA);
    if (!DTP_ASSERT(stringListData)) return;
    // The old rows go first, since AddString appends at the end; that also keeps the order
    // attributeRows gave them.
    stringListData->Clear(false, false);
    for (const std::u16string& row : rows) stringListData->AddString(PMString(row, false), IStringListControlData::kEnd, false, false);
    inVORNTreeViewWidget list(kinVORNImageSearchAttributeListWidgetID);
    list.activate(inVORNPanelControlDataAdaptor(pcd.get()));
    // Comes after the strings are in, so that the list is rebuilt from the new rows.
    list.changeRoot(true);
}

// May be called at any time. Without an active grid it just notes the wish, which the next
// AutoAttach carries out.
void inVORNImagePaletteObserver::resetPalette() {
    if (!grid.isActive()) {
        resetPending = true;
        return;
    }
    InterfacePtr<IinVORNImageSearchWidgetData> data = widgetData();
    if (!DTP_ASSERT(data)) return;
    data->showClassification(dtpObjectDetail());
    grid.invalidate();
    searchText.setString(u"", false);
    // Cleared once the reset is done; if the grid's data was missing above, a pending reset stays
    // pending for the next attach.
    resetPending = false;
}

CREATE_PMINTERFACE(inVORNImagePaletteObserver, kinVORNImagePaletteObserverImpl);
