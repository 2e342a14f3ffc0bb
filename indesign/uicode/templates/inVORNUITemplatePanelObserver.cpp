// The template panel's observer.
#include "inVORNUITemplatePanelObserver.h"

#include "IControlView.h"
#include "ISelectionUtils.h"
#include "ISubject.h"
#include "IinVORNLogicDocCmd.h"
#include "IinVORNUISuite.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "TemplateRowContext.h"
#include "TreeViewIDs.h"
#include "UIIDs.h"
#include "dtpAttrTreeController.h"
#include "dtpLog.h"
#include "dtpSaveAndRestore.h"
#include "dtpSearchState.h"
#include "dtpUIChangeSubjects.h"
#include "dtpUIDBInterface.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpXMLElement.h"
#include "inVORNPanelControlDataAdaptor.h"
#include "inVORNRecordAccess.h"
#include "inVORNStructureViewHidden.h"
#include "inVORNUITemplatesID.h"
#include "inVORNUIUtils.h"

#include <algorithm>

namespace {

constexpr int32_t kSearchDialog = 251;
constexpr char kSearchTitleKey[] = "0xa7b00kinVORNSearchKey";
// A move by less than this is no move.
constexpr double kTolerance = 1e-8;

// The place request's tag as the document stores it: two requests that write the same tag are
// equal, whatever the fields the tag does not keep.
std::u16string tagOf(const dtpPlaceData& request) {
    dtpXMLElement element;
    request.toXML(element);
    return element.toString(dtpXMLElement::kTree);
}

}  // namespace

// AutoAttach replaces this with -1, which no document kind matches in practice, so that the first
// refresh also writes the caption for kind 0.
int32_t inVORNUITemplatePanelObserver::shownTemplateType = 0;

// The list points at the row members and owns nothing. They are declared before it and therefore
// already exist when their addresses are taken. Its order decides how the rows are stacked and
// also the order in which they store and adapt, so moving an entry changes both.
inVORNUITemplatePanelObserver::inVORNUITemplatePanelObserver(Boss* boss)
    : CObserver(boss),
      rows_{&attributeTree_,        &separator_,              &context_,                &referenceSource_,
            &tag_.deleteBefore,     &tag_.deleteAfter,        &tag_.defaultText,        &priceNumber_,
            &transformation_,       &tag_.repeatSeparator,    &tag_.condition,          &tag_.firstLineStyle,
            &tag_.oddLineStyle,     &tag_.evenLineStyle,      &tag_.lastOddLineStyle,   &tag_.lastEvenLineStyle,
            &tag_.nodeFilter},
      searchButton_(kinVORNTPSearchButtonWidgetID),
      caption_(kinVORNTPCaptionWidgetID) {}

// The range is tested first because shifting by a negative or too large count is undefined. For
// type 4, 210 >> 4 is 13, whose lowest bit is set: a template. For type 5, 210 >> 5 is 6, whose
// lowest bit is clear: none.
bool inVORNUITemplatePanelObserver::isTemplateType(int32_t type) {
    // The bit mask 210 (binary 11010010): 1, 4, 6 and 7.
    return type >= 0 && type <= 7 && ((210 >> type) & 1) != 0;
}

// Null is an expected answer: refreshTemplateType turns it into an empty caption.
const char* inVORNUITemplatePanelObserver::captionKeyOf(int32_t type) {
    switch (type) {
    case dtpVORNDocDataHolder::kProductTemplate: return "0xa7b00kinVORNTPProductTemplateKey";
    case dtpVORNDocDataHolder::kPageTemplate: return "0xa7b00kinVORNTPPageTemplateKey";
    case dtpVORNDocDataHolder::kPublicationTemplate: return "0xa7b00kinVORNTPPublicationTemplateKey";
    case dtpVORNDocDataHolder::kPriceTemplate: return "0xa7b00kinVORNTPPriceTemplateKey";
    default: return nullptr;
    }
}

// The order matters: the rows get their widgets and attached_ is set before the first fill, which
// would otherwise return at once. The two change subjects are joined only after that fill.
void inVORNUITemplatePanelObserver::AutoAttach() {
    DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "AutoAttach\n");
    // What the panel reads of the server only fills its lists: a failure is logged, not alerted.
    const dtpUIDBInterface::LogOnlyFaults quiet;
    ObserverIPanelControlDataAdaptor adaptor(this);
    for (VORNCTemplate::WidgetRow* row : rows_) row->attachObservers(adaptor);
    searchButton_.attachDefaultObserver(adaptor);
    caption_.activate(adaptor);
    attached_ = true;
    Utils<ISelectionUtils> selectionUtils;
    // Kept in the member because AutoDetach has to leave the same manager this observer joined,
    // and the active selection may be another one by then.
    selection_ = selectionUtils ? selectionUtils->GetActiveSelection() : nullptr;
    if (selection_) selection_->AddObserver(this);
    // The type is read anew for this panel's caption.
    shownTemplateType = -1;
    // Fills the panel right away, as if the selection had changed, instead of waiting for the
    // first notification.
    handleSelectionUpdate(nullptr, kInvalidClass);
    attach(&DbConnectionChange::instance());
    attach(&DbTemplateTypeChange::instance());
}

// Undoes AutoAttach. The flag is cleared first, so that a notification arriving during the
// detaching is turned away by handleSelectionUpdate.
void inVORNUITemplatePanelObserver::AutoDetach() {
    DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "AutoDetach\n");
    attached_ = false;
    ObserverIPanelControlDataAdaptor adaptor(this);
    for (VORNCTemplate::WidgetRow* row : rows_) row->detachObservers(adaptor);
    searchButton_.detachDefaultObserver(adaptor);
    caption_.deactivate();
    if (selection_) selection_->RemoveObserver(this);
    selection_ = nullptr;
    detach(&DbConnectionChange::instance());
    detach(&DbTemplateTypeChange::instance());
}

void inVORNUITemplatePanelObserver::Update(ClassID theChange, ISubject* subject, PMIID, void*) {
    // A list filled anew is no edit.
    if (theChange == kListChangeMessage) return;
    // A subject without a control view gives null here, and the change is then handled like a
    // selection change: the rows are filled and laid out again.
    InterfacePtr<IControlView> changed(subject, IID_ICONTROLVIEW);
    handleSelectionUpdate(changed.get(), theChange);
}

void inVORNUITemplatePanelObserver::update(Subject* subject) {
    if (subject == &DbConnectionChange::instance() || subject == &DbTemplateTypeChange::instance())
        handleSelectionUpdate(nullptr, kInvalidClass);
}

// Runs at the start of each answered notification. The caption, the button and the tree's root are
// touched only when the type differs from the last one shown: after -1, type 4 sets all three, and
// a second call with 4 goes straight to true.
bool inVORNUITemplatePanelObserver::refreshTemplateType() {
    dtpVORNDocDataHolder record;
    // A document that cannot be read counts as kind 0, which is no template.
    const int32_t type = inVORNRecordAccess::getFrontDocDataHolder(record) ? record.documentKind : 0;
    if (type != shownTemplateType) {
        shownTemplateType = type;
        const char* key = captionKeyOf(type);
        caption_.setString(key ? inVORNRecordAccess::translateStringKey(key) : std::u16string(), false);
        if (isTemplateType(type)) {
            searchButton_.enable();
            attributeTree_.getTree().changeRoot(true);
        }
    }
    if (isTemplateType(type)) return true;
    // Stands outside the comparison above, so the rows are hidden again on each call while no
    // template is in front.
    searchButton_.disable();
    for (VORNCTemplate::WidgetRow* row : rows_) row->setViewState(VORNTemplate::kHidden);
    return false;
}

// Runs before the rows store their values, so the transformation row has finished its lookup by
// then. For the text field only the text message counts; its other messages start no lookup.
void inVORNUITemplatePanelObserver::lookUpTransformation(WidgetID changedID, ClassID message) {
    if (changedID == kinVORNTPTransformationWidgetID && message == kTextChangeStateMessage)
        transformation_.lookUpTransformation(attributeTree_.getTree().getSelectedNodes(), false);
    else if (changedID == kinVORNTPAttributeTreeWidgetID)
        transformation_.lookUpTransformation(attributeTree_.getTree().getSelectedNodes(), true);
    else if (changedID == kinVORNTPTransformationChooserWidgetID)
        transformation_.chooseTransformation(attributeTree_.getTree().getSelectedNodes());
}

// One path serves both kinds of notification. With a widget, the rows store its edit into the
// record and then adapt to the result; without one, the rows show the record and are laid out. The
// record is the tag at the text selection or, failing that, the tree's own request. A changed tag
// is written back at the end, and a selected frame has its attribute shown in the tree.
void inVORNUITemplatePanelObserver::handleSelectionUpdate(IControlView* changed, ClassID message) {
    // What the panel does while it answers (laying out its rows, selecting a tag's attribute in the
    // tree, rewriting the tag) notifies its widgets again: none of that is the user's edit.
    if (handling_) return;
    // Each notification passed over uses up one count: with the counter at 1 this one returns and
    // the next is answered. The template type is refreshed before the counter is looked at, so the
    // caption stays current even then.
    if (!attached_ || !refreshTemplateType() || ignoreCounter_ >= 1) {
        if (ignoreCounter_ > 0) --ignoreCounter_;
        return;
    }
    // Restores the flag on every return below, the assertions included; a flag left set would
    // silence the panel for good.
    const dtpSaveAndRestore<bool> handling(handling_, true);
    DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "Enter HandleSelectionUpdate %x\n",
                     changed ? static_cast<uint32_t>(changed->GetWidgetID().Get()) : 0u);
    const dtpUIDBInterface::LogOnlyFaults quiet;
    InterfacePtr<IinVORNUISuite> suite = TemplateRowContext::activeSuite();
    inVORNAttribTreeWidget& tree = attributeTree_.getTree();

    // The tag at the text selection, when there is one.
    dtpPlaceData read;
    UIDRef story = UIDRef::gNull;
    int32_t start = 0, end = 0, position = 0;
    bool valid = false;
    InterfacePtr<IinVORNLogicDocCmd> cmd;
    if (suite && suite->isTextSelection()) {
        suite->getTextSelection(false, story, start, end);
        if (story != UIDRef::gNull) {
            cmd = InterfacePtr<IinVORNLogicDocCmd>(inVORNUIUtils::queryDocCommand());
            if (!cmd) return dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "cmd");
            read = cmd->getSelectionData(story, start, end, position);
            // Something editable was read if the current item exists or the kind is not an
            // attribute placement. With no place items and current item 0, 0 < 0 fails, and only
            // the kind can make it valid.
            valid = read.currentItem < read.placeItems.size() || read.structureRefKind != VORNCTemplate::kAttributePlacement;
        }
    }
    const WidgetID changedID = changed ? changed->GetWidgetID() : kInvalidWidgetID;
    // The search button edits nothing, so it leaves before any row stores a value.
    if (changedID == kinVORNTPSearchButtonWidgetID) return searchAttribute();
    lookUpTransformation(changedID, message);

    // The rows work on a copy, and the tag as read stays untouched for the comparison below.
    dtpPlaceData edited = read;
    dtpPlaceData* own = attributeTree_.collectPlaceItems();
    // A reference, so the rows change the chosen request itself. A tag at the selection comes
    // first, then the tree's own request; if there is neither, the rows get the copy, which is not
    // written back.
    dtpPlaceData& record = valid || !own ? edited : *own;
    if (changed) {
        // A new reference kind adapts the reference source row before the rows store. The general
        // adaptation further down leaves this widget out.
        if (changedID == kinVORNTPReferenceKindWidgetID) referenceSource_.adaptToPanel(record, &tree, changed);
        for (VORNCTemplate::WidgetRow* row : rows_) row->storePanelValue(record, changed, suite.get());
    } else {
        for (VORNCTemplate::WidgetRow* row : rows_) row->adaptToPanel(record, &tree, nullptr);
        fitPanel(placeRows("Row"));
    }

    // The edited tag replaces the one at the selection. A record of an attribute tag without a
    // place item would write an empty tag: it is never written back.
    const bool placesNothing = edited.structureRefKind == VORNCTemplate::kAttributePlacement &&
                               edited.currentItem >= edited.placeItems.size();
    // Without the comparison, merely placing the caret in a tag would rewrite it in the document.
    // Only a difference in the stored form leads to a write.
    if (valid && !placesNothing && tagOf(edited) != tagOf(read)) {
        const inVORNStructureViewHidden structureView;
        // Only what the rewrite and the caret move really announce is passed over: a count left
        // when nothing was announced is taken back, so that the user's next selection is answered.
        const auto expectOne = [this](auto&& act) {
            // Starting from 0, the count is 1 while the act runs. If it is still 1 afterwards it
            // goes back to 0; if a notification has used it up, it is left alone.
            const int32_t before = ignoreCounter_;
            ++ignoreCounter_;
            act();
            if (ignoreCounter_ > before) ignoreCounter_ = before;
        };
        expectOne([&] { cmd->replaceSelection(story, start, end, edited); });
        // Tested again because the rewrite may have changed the selection. Equal start and end
        // make it a bare caret: position 12 gives 13 to 13.
        if (suite->isTextSelection()) expectOne([&] { suite->setSelectedText(position + 1, position + 1); });
    }
    // After an edit the rows adapt to the record, since one row's value can matter to the others.
    // They receive the changed widget, unlike on a selection change, where they get null.
    if (changed && changedID != kinVORNTPReferenceKindWidgetID) {
        for (VORNCTemplate::WidgetRow* row : rows_) row->adaptToPanel(record, &tree, changed);
    } else if (!changed && suite && TemplateRowContext::isPageItemDataTarget(*suite)) {
        // A selected frame: the tree shows the attribute of its page-item data.
        dtpVORNPageItemDataHolder data;
        // A frame without an attribute gives an empty path, and the call then clears the tree's
        // selection, so the previous frame's attribute does not stay marked.
        suite->getinVORNPageItemData(data);
        showAttributePath(data.attribute.id.empty()
                              ? dtpIntPath()
                              : dtpAttrTreeController::getInstance().findAttribute(data.attribute, false),
                          true);
    }
}

// A row without a visible widget takes no room. The widgets of a row share its top, and the lowest
// bottom among them decides where the next row starts: a first row from 5 to 25 puts the second at
// 30. The result includes the gap after the last row.
double inVORNUITemplatePanelObserver::placeRows(const char* what) {
    double y = kFirstRowTop;
    int32_t count = 0;
    for (VORNCTemplate::WidgetRow* row : rows_) {
        if (!row->hasVisibleWidget()) continue;
        double bottom = y;
        for (inVORNWidget* widget : row->getWidgets()) {
            if (!widget->isActive()) continue;
            widget->moveToY(y);
            bottom = std::max(bottom, widget->getBottom());
        }
        ++count;
        DTP_LOG_CATEGORY(dtpLog::kDebug, kLogCategory, "%s %d, %f - %f\n", what, count, y, bottom + kRowGap);
        y = bottom + kRowGap;
    }
    return y;
}

// With a panel 300 high and rows ending at 250, 300 - 250 - 21 leaves 29, and the tree grows by
// that. With rows ending at 320 the spare is -41: a tree 120 high shrinks to 79, but one 90 high
// would fall to 49, below the minimum of 60, so the panel grows to 320 instead.
void inVORNUITemplatePanelObserver::fitPanel(double y) {
    InterfacePtr<IControlView> panel(this, IID_ICONTROLVIEW);
    if (!panel) return dtpSoftwareAssert(__FILE__, __LINE__, DTP_FUNCTION, "panel");
    inVORNAttribTreeWidget& tree = attributeTree_.getTree();
    const double bottom = panel->GetFrame().Height();
    const double spare = bottom - y - kBottomMargin;
    if (y - bottom > kTolerance) {
        if (tree.isVisible() && tree.getHeight() + spare > kMinTreeHeight) {
            setTreeBottom(tree.getBottom() + spare);
        } else {
            // The top stays where it is; only the bottom moves, to make the height equal to y.
            PMRect frame = panel->GetFrame();
            frame.bottom = frame.top + y;
            panel->SetFrame(frame, true);
        }
    } else if (tree.isVisible()) {
        setTreeBottom(tree.getBottom() + spare);
    }
    // The caption and the search button stay along the bottom, the button at the right edge.
    const double barTop = panel->GetFrame().Height() - kBottomMargin + 1;
    caption_.moveToY(barTop);
    searchButton_.moveToY(barTop);
    // The button is placed before the caption's right edge is set, because that edge follows from
    // the button's new left. In a panel 300 wide the button starts at 222 and the caption ends at
    // 218.
    searchButton_.moveToX(panel->GetFrame().Width() - kSideMargin - kSearchButtonWidth);
    caption_.setRight(searchButton_.getLeft() - 4);
}

// The tree is the first row, so a new bottom shifts every row below it and they have to be stacked
// again.
void inVORNUITemplatePanelObserver::setTreeBottom(double bottom) {
    attributeTree_.getTree().setBottom(bottom);
    placeRows("adjusted Row");
}

// The search state is shared, so the mode is set and the starting object reset before the dialog
// opens; otherwise an earlier search's limits would still apply. The result is read after the
// dialog call returns, and an empty path leaves the tree as it was.
void inVORNUITemplatePanelObserver::searchAttribute() {
    dtpSearchState& state = *getSearchState();
    state.templateSearch = true;
    state.searchUnder = dtpVORNObjectRef();
    inVORNUIUtils::showDialogTitled(kSearchDialog, true, kSearchTitleKey);
    if (state.selectedResult.path.empty()) return;
    showAttributePath(dtpAttrTreeController::getInstance().getPathToSelectedResult(state.selectedResult, true), false);
}

// The root path stands for no attribute. Any other path is in the model's terms and goes through
// the tree's filter first, because the key shown in the filtered tree can differ from the model's.
void inVORNUITemplatePanelObserver::showAttributePath(const dtpIntPath& keyPath, bool clearWhenEmpty) {
    inVORNAttribTreeWidget& tree = attributeTree_.getTree();
    if (keyPath.isRoot()) {
        if (clearWhenEmpty) tree.deselectAll(true);
        return;
    }
    tree.showObject(tree.getFilter().getFilteredKey(keyPath), true, true);
}

CREATE_PMINTERFACE(inVORNUITemplatePanelObserver, kinVORNUITemplatePanelObserverImpl);
