// The plug-in's UI-flow steps: a planned page's items with their kinds, descriptions and
// differences, and the selection suite's answers.
#include "inVORNUIFlowSteps.h"

#include "HostSession.h"
#include "ISelectionManager.h"
#include "ISelectionUtils.h"
#include "IinVORNUISuite.h"
#include "InterfacePtr.h"
#include "dtpPublicationTreeController.h"
#include "dtpUIDBFacade.h"
#include "dtpVORNDocDataHolder.h"
#include "dtpVORNPageItemDataHolder.h"
#include "dtpVORNPlannedPageData.h"
#include "dtpVORNStringUtils.h"
#include "inVORNRecordAccess.h"
#include "IActiveContext.h"
#include "IDataBase.h"
#include "IDocumentLayer.h"
#include "IDropDownListController.h"
#include "ILayerList.h"
#include "ILayoutControlData.h"
#include "IPageList.h"
#include "IStringListControlData.h"
#include "IinVORNPagePreviewData.h"
#include "IinVORNPlannedPageData.h"
#include "IinVORNUIPublicationTreeData.h"
#include "dtpVORNPublicationViewUtils.h"
#include "inVORNUIPublicationViewID.h"
#include "inVORNUISelectionID.h"

#include <cstdio>
#include <optional>

namespace {

// Parses and runs the plug-in's flow steps in two stages. A read function checks the words of one
// step and either sets the error and returns false, or stores a callable in run for later. That
// callable fetches or looks up what it needs, prints its findings to stdout and returns true; when
// something essential is absent it writes one line to stderr, led by the where prefix, and returns
// false. The mode step is the one that changes something: it sets the tree's mode and rebuilds the
// view, which the view step can then print.
std::string utf8(const std::u16string& text) { return dtpVORNStringUtils::toUTF8(text); }
const char* yesNo(bool flag) { return flag ? "yes" : "no"; }

// Both the planned page step and the plan widget's listing print these names. A kind outside the
// four cases, whatever its number, prints as "empty".
const char* kindName(int32_t kind) {
    switch (kind) {
    case dtpVORNPlannedPageData::kTextCell: return "text";
    case dtpVORNPlannedPageData::kAssetCell: return "asset";
    case dtpVORNPlannedPageData::kObjectCell: return "object";
    case dtpVORNPlannedPageData::kNoteCell: return "note";
    default: return "empty";
    }
}

// The planned page's detail from the main workspace, in the version's plan when one is named.
std::optional<dtpObjectDetail> plannedPage(const std::u16string& pageID, const std::u16string& version) {
    dtpObjectDetailRequest request =
        getUIDBFacade().makeMainWorkspaceObjectRequest(dtpVORNObjectRef::Factory::createPlannedPageRef(pageID));
    // With an empty version the request keeps the version that the facade gave it, which is how
    // the base plan is fetched.
    if (!version.empty()) request.versionObjectID = version;
    return dtpPublicationTreeController::fetchDetail(request);
}

// Fetches the page once without a version as the base and, when a version is named, a second time
// as the plan to compare. Both go into one page data object, which then answers per item which
// plan holds it and whether the two differ.
bool printPlannedPage(const std::string& where, const std::u16string& pageID, const std::u16string& version) {
    const std::optional<dtpObjectDetail> base = plannedPage(pageID, u"");
    const std::optional<dtpObjectDetail> compare =
        version.empty() ? std::nullopt : plannedPage(pageID, version);
    // A missing comparison is a failure only if a version was asked for. Past this check, compare
    // is set exactly when version is not empty.
    if (!base || (!version.empty() && !compare)) {
        std::fprintf(stderr, "%sthe planned page %s could not be fetched\n", where.c_str(), utf8(pageID).c_str());
        return false;
    }
    dtpVORNPlannedPageData page;
    dtpVORNDocDataHolder document;
    // The front document's record is optional: without one the page is printed with no document
    // data set.
    if (inVORNRecordAccess::getFrontDocDataHolder(document)) page.setDocData(document);
    page.setPlannedPageDetail(*base);
    // The comparison plan is filed under the same page ID as the base, since both fetches asked
    // for that page.
    if (compare) page.setComparePlans({{pageID, compare->pagePlan}});
    // The version can be passed without a condition, because it is empty whenever there is no
    // comparison and then prints nothing.
    std::printf("planned page %s: %d item(s)%s%s\n", utf8(pageID).c_str(), page.getItemCount(),
                compare ? ", compared with the plan of " : "", utf8(version).c_str());
    for (int32_t i = 0; i < page.getItemCount(); ++i) {
        std::string descriptions;
        // The separator goes before every description but the first, so "a" and "b" become "a; b"
        // and an item without descriptions prints "[]".
        for (int32_t n = 0; n < page.getDescriptionCount(i); ++n)
            descriptions += (n ? "; " : "") + utf8(page.getDescription(i, n));
        std::printf("  %s  %s  base %s  compare %s  differs %s  actions %zu  [%s]\n",
                    utf8(page.getItemCell(i).cellID).c_str(), kindName(page.getItemKind(i)),
                    yesNo(page.isInBasePlan(i)), yesNo(page.isInComparePlan(i)), yesNo(page.differs(i)),
                    page.getCellActions(i).size(), descriptions.c_str());
    }
    return true;
}

// Asks the active selection for the plug-in's suite and prints its answers as they come; nothing
// is selected or changed here. If the selection utilities are absent, the selection is null and
// the suite check below reports the failure.
bool printSuite(const std::string& where) {
    Utils<ISelectionUtils> selectionUtils;
    ISelectionManager* selection = selectionUtils ? selectionUtils->GetActiveSelection() : nullptr;
    InterfacePtr<IinVORNUISuite> suite(selection, IID_IINVORNUISUITE);
    if (!suite) {
        std::fprintf(stderr, "%sthe selection has no suite of this plug-in\n", where.c_str());
        return false;
    }
    std::printf("suite: text frame data %s, graphic frame data %s, group data %s, active item data %s\n",
                yesNo(suite->canApplyinVORNTemplateTextFrameData()),
                yesNo(suite->canApplyinVORNTemplateGraphicFrameData()),
                yesNo(suite->canApplyinVORNTemplateGroupFrameData()),
                yesNo(suite->canApplyinVORNTemplateActiveItemData()));
    std::printf("       template target %s, edit %s, inside group %s, rectangular %s, placed content %s\n",
                yesNo(suite->hasTemplateTarget()), yesNo(suite->canEditSelection()), yesNo(suite->isInsideGroup()),
                yesNo(suite->isRectangularBox()), yesNo(suite->canChangePlacedContent()));
    std::printf("       text selection %s, in frame %s, server table %s\n", yesNo(suite->isTextSelection()),
                yesNo(suite->isTextSelectionInFrame()), yesNo(suite->isZorvaTable()));
    dtpVORNPageItemDataHolder data;
    suite->getinVORNPageItemData(data);
    std::printf("       data of %s\n", data.object.isEmpty() ? "no object" : utf8(data.object.objectID).c_str());
    // The target starts out as the null reference, so the line below is left out when the suite
    // names no item.
    UIDRef item = UIDRef::gNull;
    int32_t start = 0, end = 0;
    suite->getSelectionTarget(false, item, start, end);
    if (item.GetUID() != kInvalidUID)
        std::printf("       target item %u, range %d to %d\n", item.GetUID(), start, end);
    return true;
}

// The publication view: its tree in the display mode, built again.
bool showPublicationMode(const std::string& where, int32_t mode) {
    IControlView* tree = dtpVORNPublicationViewUtils::findWidget(kinVORNPublicationTreeWidgetID, "treeView");
    InterfacePtr<IinVORNUIPublicationTreeData> data(tree, IID_IINVORNUIPUBLICATIONTREEDATA);
    if (!data) {
        std::fprintf(stderr, "%sthe publication view has no tree\n", where.c_str());
        return false;
    }
    // The mode has to be stored before the rebuild, so that the new tree is made with it in place.
    // The rebuild runs even if the mode was already the one asked for.
    data->set(mode);
    dtpVORNPublicationViewUtils::createView();
    return true;
}

// What the publication view shows: the plan widget's cells, the preview's picture, the variant
// line and the page of the front layout view.
bool printPublicationView(const std::string& where) {
    IControlView* planWidget = dtpVORNPublicationViewUtils::findWidget(kinVORNPublicationViewPlanWidgetID, "planWidget");
    IControlView* previewWidget =
        dtpVORNPublicationViewUtils::findWidget(kinVORNPublicationViewPreviewWidgetID, "previewWidget");
    InterfacePtr<IinVORNPlannedPageData> plan(planWidget, IID_IINVORNPLANNEDPAGEDATA);
    InterfacePtr<IinVORNPagePreviewData> preview(previewWidget, IID_IINVORNPAGEPREVIEWDATA);
    // The plan and the preview are required, while the variant line, page and layers further down
    // are optional. The later calls on planWidget and previewWidget have no null check of their
    // own and rely on this one.
    if (!plan || !preview) {
        std::fprintf(stderr, "%sthe publication view is not shown\n", where.c_str());
        return false;
    }
    const dtpVORNPlannedPageData& page = plan->getPlannedPageData();
    std::printf("plan widget: %s, %d cell(s), %s\n", page.hasPlannedPageDetail() ? "a plan" : "no plan",
                page.getItemCount(), planWidget->IsVisible() ? "shown" : "hidden");
    for (int32_t i = 0; i < page.getItemCount(); ++i) {
        // The cells are laid out for the widget's present width and height, so the printed
        // rectangles change when the panel is resized. They are printed rounded to whole numbers.
        const PMRect r = plan->getCellRect(i, {planWidget->GetFrame().Width(), planWidget->GetFrame().Height()});
        std::printf("  %s  %s  %.0f %.0f %.0f %.0f  %d line(s)%s\n", utf8(page.getItemCell(i).cellID).c_str(),
                    kindName(page.getItemKind(i)), r.left, r.top, r.right, r.bottom, page.getDescriptionCount(i),
                    page.differs(i) ? "  differs" : "");
    }
    // Only the part after the last slash is printed: "/a/b/page.jpg" gives "page.jpg". Without a
    // slash, find_last_of returns npos, adding 1 wraps to 0, and the whole name is kept.
    const std::string file = utf8(preview->getFile());
    std::printf("page preview: %s%s, %s\n", preview->hasPreview() ? "the picture " : "no picture",
                preview->hasPreview() ? file.substr(file.find_last_of('/') + 1).c_str() : "",
                previewWidget->IsVisible() ? "shown" : "hidden");
    IControlView* dropDown =
        dtpVORNPublicationViewUtils::findWidget(kinVORNPublicationViewVariantWidgetID, "variantDropDown");
    InterfacePtr<IStringListControlData> lines(dropDown, IID_ISTRINGLISTCONTROLDATA);
    InterfacePtr<IDropDownListController> choice(dropDown, IID_IDROPDOWNLISTCONTROLLER);
    // A drop-down that is absent, invisible or lacking either interface is reported as hidden, and
    // the step still succeeds.
    if (dropDown && dropDown->IsVisible() && lines && choice) {
        std::printf("variant line: %d line(s), line %d chosen\n", lines->Length(), choice->GetSelected());
        for (int32_t i = 0; i < lines->Length(); ++i)
            std::printf("  \"%s\"%s\n", utf8(lines->GetString(i).GetText()).c_str(),
                        choice->IsItemEnabled(i) ? "" : "  disabled");
    } else {
        std::printf("variant line: hidden\n");
    }
    // Each lookup from here on passes a null along when the one before it found nothing, so
    // without a front layout view the page and layer lines are simply left out.
    InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    InterfacePtr<ILayoutControlData> layout(context ? context->GetContextView() : nullptr, IID_ILAYOUTCONTROLDATA);
    IDataBase* db = layout ? layout->GetDocumentRef().GetDataBase() : nullptr;
    InterfacePtr<IPageList> pages(db, db ? db->GetRootUID() : kInvalidUID, IID_IPAGELIST);
    // A layout view without a current page has kInvalidUID here and prints no page line.
    if (pages && layout->GetPage() != kInvalidUID)
        std::printf("front layout view: page %s\n", pages->GetPageString(layout->GetPage(), false).GetPlatformString().c_str());
    // Which layers a chosen variant left shown.
    InterfacePtr<ILayerList> layers(db, db ? db->GetRootUID() : kInvalidUID, IID_ILAYERLIST);
    // Collects the layers into one line such as "Text shown, Images hidden". A layer UID that
    // yields no layer interface is passed over, and with no entries at all the line is not
    // printed.
    std::string layerStates;
    for (int32_t i = 0; layers && i < layers->GetCount(); ++i)
        if (InterfacePtr<IDocumentLayer> layer(db, layers->GetNthLayerUID(i), IID_IDOCUMENTLAYER); layer)
            layerStates += (layerStates.empty() ? "" : ", ") + std::string(layer->GetName().GetPlatformString()) +
                           (layer->IsVisible() ? " shown" : " hidden");
    if (!layerStates.empty()) std::printf("front layers: %s\n", layerStates.c_str());
    return true;
}

}  // namespace

namespace inVORNUIFlowSteps {

const char* const kPlannedPageUsage =
    "ui-planned-page PAGE [VERSION]\n"
    "                      print the items of the planned page's plan: cell, kind, in which plan,\n"
    "                      whether it differs from the plan VERSION has for the page";
const char* const kSuiteUsage = "ui-suite              print what the selection suite answers for the selection";

bool readPlannedPage(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error) {
    // The first word is the step's own name, so two words mean a page alone and three a page with
    // a version.
    if (words.size() < 2 || words.size() > 3) {
        error = "ui-planned-page takes a planned page and at most a version";
        return false;
    }
    const std::u16string page = dtpVORNStringUtils::fromUTF8(words[1]);
    const std::u16string version = words.size() > 2 ? dtpVORNStringUtils::fromUTF8(words[2]) : std::u16string();
    // The page and version are captured by value, because the callable runs after this function
    // has returned and must not depend on the words or these locals.
    run = [page, version](const std::string& where) { return printPlannedPage(where, page, version); };
    return true;
}

bool readSuite(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error) {
    // One word is the step's name alone, so anything more is refused.
    if (words.size() != 1) {
        error = "ui-suite takes no words";
        return false;
    }
    // printSuite already has the callable's signature and needs no captured values, so it is
    // stored directly.
    run = printSuite;
    return true;
}

}  // namespace inVORNUIFlowSteps

namespace inVORNUIFlowSteps {
const char* const kPublicationModeUsage =
    "ui-publication-mode N show the publication view's tree in display mode N (0 all, 1 publications\n"
    "                      as leaves, 2 versions only)";
const char* const kPublicationViewUsage =
    "ui-publication-view   print the publication view's plan widget, page preview and variant line,\n"
    "                      and the page and the layers of the front layout view";

bool readPublicationMode(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error) {
    int32_t mode = -1;
    // The second word must be exactly one character from '0' to '2': "3", "02" and "-1" are all
    // refused. The length is tested before the character is read, so an empty word is refused
    // without indexing it.
    if (words.size() != 2 || words[1].size() != 1 || words[1][0] < '0' || words[1][0] > '2') {
        error = "ui-publication-mode takes a display mode 0, 1 or 2";
        return false;
    }
    // The digit's distance from '0' is the mode, so '2' gives 2.
    mode = words[1][0] - '0';
    run = [mode](const std::string& where) { return showPublicationMode(where, mode); };
    return true;
}

bool readPublicationView(const std::vector<std::string>& words, HostFlowStepRun& run, std::string& error) {
    if (words.size() != 1) {
        error = "ui-publication-view takes no words";
        return false;
    }
    // As with the suite step, the function is stored as it is, and the widgets are looked up when
    // the step runs, not when it is read.
    run = printPublicationView;
    return true;
}

}  // namespace inVORNUIFlowSteps
