// Documents from page plans, the mount of a planned page and its cells, and unmounting plans.

#include "dtpFlatPlanHandler.h"

#include "FlatPlanGalleyHandler.h"
#include "MountPagePrep.h"
#include "SoapRetryCounter.h"
#include "dtpAssetFileWriter.h"
#include "dtpCachedDoc.h"
#include "dtpDBInterface.h"
#include "dtpDocument.h"
#include "dtpDocumentHelper.h"
#include "dtpFlatPlanEntry.h"
#include "dtpLimits.h"
#include "dtpLog.h"
#include "dtpMessageRecorder.h"
#include "dtpObjectDetail.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemAsset.h"
#include "dtpPageItemHelper.h"
#include "dtpPageItemTextHelper.h"
#include "dtpPageItemTextNew.h"
#include "dtpPagePickupPlaceHandler.h"
#include "dtpPagePlaceData.h"
#include "dtpPlaceData.h"
#include "dtpPlaceHandler.h"
#include "dtpRawPointers.h"
#include "dtpServerCodes.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNLogicEvent.h"
#include "dtpVORNUtils.h"
#include "dtpVersionInterface.h"
#include "dtpVersionLayerMap.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwctype>
#include <map>

namespace {

// A cell's kind decides its branch in mountCell: 1 to 3 have their own mounts, 0 falls through to
// the mounts listed in the cell, and another value is logged and makes the cell fail. A new kind
// therefore needs a branch there, ahead of the one that logs.
constexpr int32_t kTextCell = 1;
constexpr int32_t kNoteCell = 2;
constexpr int32_t kFlatPlanGalleyCell = 3;
constexpr int32_t kCellTextType = 5;
// Note kinds: an offer, a plan note, a plan note with status.
constexpr int32_t kOfferNote = 0;
// Except for an offer, the note kind is written into the frame's page item data by mountNote, so
// these numbers end up in documents and must keep their values.
constexpr int32_t kPlanNote = 1;
constexpr int32_t kStatusNote = 2;
// A new note frame's size before it fits its text (points).
constexpr double kNoteSize = 150.0;
// Template frames match a cell when every edge lies this close (millimetres).
constexpr double kCellMatchTolerance = 0.5;

// Replays reach the handler through the installed entry.
class HandlerEntry : public dtpFlatPlanEntry {
public:
    // Static on the handler's side, because no document exists yet for a handler to be built on.
    // The calls below each build a handler on the document they are given and drop it at the end
    // of the call, so nothing is remembered between two replays.
    std::unique_ptr<dtpDocumentHelper> createDocFromPlan(const dtpObjectDetail& plan, const dtpContextID& context,
                                                         const dtpWorkspaceID& workspace,
                                                         const std::u16string& extension) override {
        return dtpFlatPlanHandler::createDocFromPlan(plan, context, workspace, extension);
    }
    bool mountNotes(dtpDocument& document, const dtpObjectDetail& plannedPage,
                    const std::u16string& layerName) override {
        dtpFlatPlanHandler handler(document);
        return handler.mountNotes(plannedPage, layerName);
    }
    bool deleteCellItems(dtpDocument& document, const dtpVORNPlaceDataHolder::MountedItemInfo& cellItems) override {
        dtpFlatPlanHandler handler(document);
        return handler.deleteCellItems(cellItems);
    }
    bool planChangeCell(dtpDocument& document, const dtpObjectDetail& plan, int32_t cellIndex) override {
        dtpFlatPlanHandler handler(document);
        return handler.planChangeCell(plan, cellIndex);
    }
};

HandlerEntry gEntry;

// The result is built in a second string, so inserted text is never searched again, and an empty
// replacement simply deletes the character.
void replaceAll(std::u16string& text, char16_t from, const std::u16string& to) {
    std::u16string result;
    for (char16_t c : text)
        if (c == from)
            result += to;
        else
            result += c;
    text = std::move(result);
}

// Boxes that overlap or touch (millimetres).
bool intersectsCell(const dtpPageTemplateStructure& frame, const dtpPagePlan::Cell& cell) {
    // The comparisons include equality: a frame at x 10 with width 50 ends at 60 and still meets a
    // cell whose left is 60. Callers take the first child that passes, so with neighbouring frames
    // the order of the structure's children decides.
    return frame.x <= cell.right && frame.x + frame.width >= cell.left && frame.y <= cell.bottom &&
           frame.y + frame.height >= cell.top;
}

// The right and bottom edges are sums, so errors in position and size add up: x off by 0.3 and
// width off by 0.3 pass on the left edge but miss on the right, which is 0.6 away. A difference of
// exactly 0.5 does not match.
bool matchesCell(const dtpPageTemplateStructure& frame, const dtpPagePlan::Cell& cell) {
    return std::fabs(frame.x - cell.left) < kCellMatchTolerance && std::fabs(frame.y - cell.top) < kCellMatchTolerance &&
           std::fabs(frame.x + frame.width - cell.right) < kCellMatchTolerance &&
           std::fabs(frame.y + frame.height - cell.bottom) < kCellMatchTolerance;
}

}  // namespace

dtpFlatPlanHandler::dtpFlatPlanHandler(dtpDocument& document)
    : fDocument(document), fDocumentHelper(document.getDocumentHelper()),
      fAppData(dtpVORNUtils::getVORNAppDataHolder()) {
    // From here on update() hears the pickup events and fills fPickedUp, which lives as long as
    // the handler. One handler should therefore serve one mount: reused for a second, it would
    // refuse items that the first had picked up.
    attach(&dtpVORNLogicEvent::getInstance());
}

dtpFlatPlanHandler::~dtpFlatPlanHandler() = default;

// The entry object is static and has no state, so its address stays valid for the rest of the run
// and nobody has to free it.
void dtpFlatPlanHandler::install() { dtpFlatPlanEntry::setInstance(&gEntry); }

namespace {

// The name as a page number: white space, a sign, digits, white space and nothing else; an overflow
// gives the nearest limit. False when the name is no number: "7b" names no page 7.
bool readPageNumberName(const std::u16string& name, int32_t& number) {
    const auto isSpace = [&name](size_t at) { return std::iswspace(static_cast<wint_t>(name[at])) != 0; };
    size_t at = 0;
    while (at < name.size() && isSpace(at))
        ++at;
    // At most one sign is taken. In "+-7" the second sign is no digit, so the digit loop ends at
    // once and the name is refused by the last test.
    bool negative = false;
    if (at < name.size() && (name[at] == u'-' || name[at] == u'+'))
        negative = name[at++] == u'-';
    int64_t value = 0;
    bool digits = false;
    for (; at < name.size() && name[at] >= u'0' && name[at] <= u'9'; ++at) {
        digits = true;
        // The cap is applied at each digit, so the product stays far inside 64 bits however long
        // the name is. It is one above INT_MAX because the negative range reaches one further:
        // "-2147483648" comes out exactly, while "99999999999" is cut to 2147483648 here and to
        // 2147483647 by the clamp below.
        value = std::min<int64_t>(value * 10 + (name[at] - u'0'), int64_t{INT_MAX} + 1);
    }
    while (at < name.size() && isSpace(at))
        ++at;
    // An empty name, blanks alone or a lone sign have no digits; "7b" or "7 8" leave something
    // unread. In all these cases number keeps the value the caller gave it.
    if (!digits || at != name.size())
        return false;
    number = static_cast<int32_t>(std::clamp<int64_t>(negative ? -value : value, INT_MIN, INT_MAX));
    return true;
}

}  // namespace

// Zero stands both for a name that is no number and for a page really named "0"; use hasNumberName
// where the two must be told apart. Negative names come through as negative numbers, so a caller
// needing a real page has to check the range itself.
int32_t dtpFlatPlanHandler::getPlanPageNumber(const dtpObjectDetail& plan) {
    int32_t number = 0;
    return readPageNumberName(plan.name, number) ? number : 0;
}

bool dtpFlatPlanHandler::hasNumberName(const dtpObjectDetail& plan) {
    int32_t ignored = 0;
    return readPageNumberName(plan.name, ignored);
}

// Without IDs or without a version interface the answer is an empty list and no fetch is made, so
// callers must cope with having no versions.
std::vector<dtpVersionDetail> dtpFlatPlanHandler::getMapping(const std::vector<std::u16string>& versionIDs) {
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    return versions && !versionIDs.empty() ? versions->fetchMapping(versionIDs).value
                                           : std::vector<dtpVersionDetail>();
}

// An empty result means that no document may be made, and the caller has to stop. Otherwise the
// name is made from the prefix and the plan's name, then tested against the files already there.
std::u16string dtpFlatPlanHandler::getDocName(const dtpObjectDetail& plan, const std::u16string& extension) {
    std::u16string title = plan.documentPrefix;
    if (!title.empty()) title += u" - ";
    title += plan.name;
    if (title == u"-") title.clear();
    // Server titles: no separator, control character or overlong name reaches the file system.
    std::u16string name = dtpVORNAppDataHolder::makeDocumentFileName(title, extension);
    // Only prefixed names are tightened: prefix "News" and name "12" make the title "News - 12",
    // whose hyphen becomes an underscore and whose blanks go, leaving News_12 before whatever the
    // extension adds. The plan's own name is treated alike, so "A-B" turns into A_B. Without a
    // prefix, hyphens and blanks stay.
    if (!plan.documentPrefix.empty()) {
        replaceAll(name, u'-', u"_");
        replaceAll(name, u' ', u"");
        replaceAll(name, u';', u"");
    }
    // The server edition overwrites; a user is asked, and an open document is never replaced.
    dtpAssetFileWriter* files = dtpAssetFileWriter::getInstance();
    // Set by the existence check alone, so it means something only once that check has said that
    // the file exists. The session service is tested first, which spares the server edition both
    // the check and the question.
    bool open = false;
    if (dtpVORNUtils::hasSessionService() || !files || !files->documentFileExists(name, &open))
        return name;
    // Tested before the user is asked, as a yes to overwriting could not be honoured for an open
    // document.
    if (open) {
        DTP_ERROR_ALERT("0xa7a00kVORNDocumentIsOpenKey", false);
        return u"";
    }
    dtpUserMessageHandler& user = dtpUserMessageHandler::current();
    if (user.confirmOverwrite(user.translate("0xa7a00kVORNOverwriteExistingDocumentKey") + u"\n" + name))
        return name;
    DTP_LOG(dtpLog::kWarning, "The document %ls exists in the documents folder and was kept: no one said to overwrite it\n",
            name.c_str());
    return u"";
}

// Does nothing unless a recording runs. The order counts: caches are dropped first, then the
// action and its parameters are logged, and only then is the plan read again.
void dtpFlatPlanHandler::recordCreateDocFromPlan(const dtpObjectDetail& plan, const dtpContextID& context,
                                                 const dtpWorkspaceID& workspace) {
    dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
    if (!recorder.isRecording())
        return;
    // The clients drop their caches, so that every answer of this operation is recorded.
    dtpDBInterface::getInstance().notify();
    recorder.logActionInstruction(0);
    recorder.logActionParameters(context.id + u"\n" + workspace.id + u"\n" + plan.objectRef.objectID + u"\n" +
                                 plan.objectRef.objectTypeID + u"\n");
    // The answer is thrown away. The read is made so that the plan's own detail is in the
    // recording, since the caller already holds the plan and would not ask for it.
    if (dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance())
        retrieval->getSingleObjectDetail(dtpObjectDetailRequest(workspace, context, plan.objectRef, context, u"", u""),
                                         true);
}

// Control runs from the checks on the plan to the template, its copy, the single page and at last
// the mount of the cells. Null is returned for a failure up to the single page. Cells that fail
// later are logged by mountPlannedPage and do not take the document away, so a returned helper
// does not prove that every cell was mounted.
std::unique_ptr<dtpDocumentHelper> dtpFlatPlanHandler::createDocFromPlan(const dtpObjectDetail& plan,
                                                                         const dtpContextID& context,
                                                                         const dtpWorkspaceID& workspace,
                                                                         const std::u16string& extension) {
    // One retry budget for the document: once a call has used up its retries, the cells after it
    // fail at once, as in automatic pagination, so that a failing server ends the run in one call's time.
    SoapRetryCounter::RunScope serverRun;
    recordCreateDocFromPlan(plan, context, workspace);
    // The plan's name numbers its page: a name that gives no page number of the host makes none.
    const int32_t pageNumber = getPlanPageNumber(plan);
    // A name that is no number arrives here as 0 and is stopped by the same test as "0" and "-3".
    // The number must be in range before it chooses the left or right spread and becomes the
    // section start.
    if (pageNumber < 1 || pageNumber > dtpLimits::kMaxPageNumber) {
        DTP_ERROR_MESSAGE("createDocFromPlan: the planned page %ls is named \"%ls\", which is no page number (1 to %d)",
                          plan.objectRef.objectID.c_str(), plan.name.c_str(), dtpLimits::kMaxPageNumber);
        return nullptr;
    }
    if (plan.pagePlan.publicationTemplate.objectID.empty()) {
        DTP_ERROR_ALERT("0xa7a00kVORNNoPublicationTemplateStringKey", false);
        return nullptr;
    }
    const std::u16string name = getDocName(plan, extension);
    // An open document or the user's no: both shown to the user.
    if (name.empty())
        return nullptr;
    // Kept open until the function ends: the version mapping, the copy, the layer map and the
    // mount of the cells all read from it.
    std::unique_ptr<dtpCachedDoc> pubTemplate =
        dtpCachedDoc::Factory::open(context, workspace.id, plan.pagePlan.publicationTemplate, 0);
    if (!pubTemplate) {
        DTP_ERROR_MESSAGE("dtpFlatPlanHandler::createDocFromPlan Failed to open publication template");
        return nullptr;
    }
    // The caller's context and workspace decide what the cells show, whatever the plan was read in.
    dtpObjectDetail asked = plan;
    if (!context.isEmpty())
        asked.context = context;
    if (!workspace.isEmpty())
        asked.workspace = workspace;
    // Filled before the copy is cut to one page, because createDocFromPubTemplate needs the
    // mapping to pick the layer and mark the items, and the mount below must work with the same
    // versions.
    std::vector<dtpVersionDetail> versions;
    dtpPlaceHandler::getVersionMapping(versions, plan.pagePlan.versionObjectIDs, pubTemplate.get());
    std::unique_ptr<dtpDocument> document = pubTemplate->openCopy();
    if (!document || !document->getDocumentHelper()) {
        DTP_ERROR_MESSAGE("dtpFlatPlanHandler::createDocFromPlan Failed to open copy of publication template");
        return nullptr;
    }
    // A failed status covers the user's refusal too, in which case the copy has already been
    // closed and must not be touched again.
    if (createDocFromPubTemplate(*document, *pubTemplate, name, versions, plan).failed())
        return nullptr;
    // Runs while the document holds only what came from the publication template; the page
    // template's furniture and the cells arrive afterwards and are marked by their own steps.
    if (dtpPlaceHandler::activeAdaptor)
        dtpPlaceHandler::activeAdaptor->markDocumentItems(*document);
    {
        // The last argument is false because the document is itself a copy of the publication
        // template, so applying it again would bring its items in twice. The block ends the
        // handler before the helper is cloned.
        dtpFlatPlanHandler handler(*document);
        handler.mountPlannedPage(asked, pubTemplate.get(), versions, false);
    }
    // The document object goes away with this return, so the caller gets a helper of its own
    // instead of the pointer held through that object.
    return document->getDocumentHelper()->clone();
}

// Turns the open copy into the planned page: it gets its name, is reduced to one page taken from
// the proper spread, receives its page number and has its layers checked, and what remains on it
// is marked as belonging to the plan. The caller must have proved the page number, as it is used
// here without a test.
dtpStatus dtpFlatPlanHandler::createDocFromPubTemplate(dtpDocument& target, dtpCachedDoc& pubTemplate,
                                                       const std::u16string& name,
                                                       const std::vector<dtpVersionDetail>& versions,
                                                       const dtpObjectDetail& plan) {
    const int32_t pageNumber = getPlanPageNumber(plan);
    // Even pages are left pages: page 12 takes leftPageSpreadIndex and page 13 takes
    // rightPageSpreadIndex. The same flag goes to makeSinglePage, so the spread and the side
    // always agree.
    const bool even = pageNumber % 2 == 0;
    dtpDocumentHelper* helper = target.getDocumentHelper();
    // Saved under the new name before anything is cut away, so the changes that follow belong to
    // the new file.
    helper->saveDocumentAs(name, true);
    const int32_t spread = even ? plan.pagePlan.leftPageSpreadIndex : plan.pagePlan.rightPageSpreadIndex;
    dtpDocumentHelper* templateHelper = pubTemplate.getDocumentHelper();
    const dtpTemplateLayerMap layerMap =
        getVersionLayerMap(versions, templateHelper ? templateHelper->getLayers(false) : std::set<std::u16string>());
    helper->makeSinglePage(spread, even, firstLayerOf(layerMap), true);
    // The remaining page has index 0 whatever the plan says; the section start is what gives it
    // the plan's number, for example 12.
    helper->setSectionStart(pageNumber);
    if (!dtpPlaceHandler::checkPublicationTemplate(target, versions)) {
        // The document is closed here and not by the caller, so after a cancelled status target is
        // no longer usable.
        target.close(true);
        // The user, asked by the check, kept the template's layer versions.
        return {dtpStatus::kCancelled, "the publication template's layer versions were kept"};
    }
    // This list owns the item objects, and the raw pointers handed to the next two calls are good
    // only while it lives. Types are set first, so the items already count as furniture when they
    // are marked.
    const std::vector<std::unique_ptr<dtpPageItem>> items = MountPagePrep::getItemsOnPage(*helper, 0);
    setDefaultFrameType(dtpRawPointers(items));
    markCopiedItems(target, dtpRawPointers(items), plan.objectRef, plan.pagePlan.publicationSection, versions);
    if (!dtpVORNUtils::hasSessionService())
        helper->refresh();
    return dtpStatus::ok();
}

// Guards against picking up the same item twice. The first event for an ID is noted and left
// alone; a second one has its pickupItemState turned from "1" to "0", which is the answer the
// sender reads back from the shared event object. Events whose state is not "1" are ignored and
// leave no trace in fPickedUp.
void dtpFlatPlanHandler::update(Subject* subject) {
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    if (subject != &events || events.getEventCode() != dtpVORNLogicEvent::kNotifyItemPickup)
        return;
    dtpPageItem* item = events.getEventData();
    if (!item || events.getValue(u"pickupItemState") != u"1")
        return;
    const dtpPageItemIDData id = item->getPageItemIDData();
    // One insert both tests and records: its second value is true only when the ID was new.
    if (fPickedUp.insert(id).second) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpFlatPlanHandler::kLogCategory, "adding pageIDData %ls\n",
                         id.getUIDString().c_str());
        return;
    }
    DTP_LOG_CATEGORY(dtpLog::kDebug, dtpFlatPlanHandler::kLogCategory, "pageIDData %ls already exists\n",
                     id.getUIDString().c_str());
    events.setValue(u"pickupItemState", u"0");
}

// Entry for a document that already exists. It opens the publication template and maps the
// versions itself, then asks for the template to be applied, since nothing says the target page
// has its items yet.
bool dtpFlatPlanHandler::mountPlannedPage(const dtpObjectDetail& plan) {
    SoapRetryCounter::RunScope serverRun;  // one retry budget, as for a new document
    if (plan.pagePlan.publicationTemplate.objectID.empty()) {
        DTP_ERROR_ALERT("0xa7a00kVORNNoPublicationTemplateStringKey", false);
        return false;
    }
    std::unique_ptr<dtpCachedDoc> pubTemplate =
        dtpCachedDoc::Factory::open(plan.context, plan.workspace.id, plan.pagePlan.publicationTemplate, 0);
    if (!pubTemplate) {
        DTP_ERROR_MESSAGE("dtpFlatPlanHandler::mountPlannedPage Failed to open publication template");
        return false;
    }
    std::vector<dtpVersionDetail> versions;
    dtpPlaceHandler::getVersionMapping(versions, plan.pagePlan.versionObjectIDs, pubTemplate.get());
    return mountPlannedPage(plan, pubTemplate.get(), versions, true);
}

// Page template first, then the layer check, the publication template, and last the cells or the
// pickup page. The returns with false all lie before the before-mount event, so listeners that saw
// that event also get the after-mount one, even when cells fail.
bool dtpFlatPlanHandler::mountPlannedPage(const dtpObjectDetail& plan, dtpCachedDoc* pubTemplate,
                                          const std::vector<dtpVersionDetail>& versions, bool applyPubTemplate) {
    PageOrigin origin{0.0, 0.0};
    const std::unique_ptr<MountPagePrep> prep = prepareTargetPage(plan, origin, "the page");
    if (!prep)
        return false;
    // Both results stay in the handler: text and galley cells read the template and its structure
    // later, and the structure also sets the order of the cells. Having no page template is no
    // failure; furniture is then left out and text cells create their own frames.
    fPageTemplate = prep->openPageTemplate(fStructure);
    if (fPageTemplate)
        applyPageTemplate(plan, *prep, prep->getTemplatePageIndex());
    if (!dtpPlaceHandler::checkPublicationTemplate(fDocument, versions))
        return false;
    if (applyPubTemplate) {
        // Used only to turn the page's origin into a page index, which is what the publication
        // template's items are applied by.
        dtpPagePlaceData columns;
        fDocumentHelper->getColumnData(columns, origin.first, origin.second, false);
        prep->applyPubTemplate(fDocument, pubTemplate, versions, columns.pageIndex);
    }
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    events.raisePlanEvent(dtpVORNLogicEvent::kBeforeMountPlan, &fDocument, plan);

    // Looks for a version that owns none of its mapped layers and stops at the first, so the user
    // sees one alert at most. With versions A and B where A owns all of B's layers, B triggers it.
    // A single version gives no alert, because text and asset cells can fall back to another layer
    // for it. The mount goes on in either case.
    for (const dtpVersionDetail& version : versions) {
        const bool owns = std::any_of(version.mappings.begin(), version.mappings.end(), [&](const auto& entry) {
            return entry.second.ownerVersionID == version.versionID;
        });
        if (!owns) {
            if (versions.size() > 1)
                DTP_ERROR_ALERT("0xa7a00kVORNLogicVersionWithoutLayerStringKey", false);
            break;
        }
    }

    bool result = true;
    const dtpPagePlan& page = plan.pagePlan;
    if (page.pickupPage.isEmpty()) {
        // Zero means that the layer question has not been answered. Each mountCell writes its
        // answer back here and the next cell starts from it, so one answer carries through the
        // page.
        int32_t layerCheck = 0;
        // A failing cell turns the result to false but does not stop the ones after it, so as much
        // of the page as possible is filled.
        for (size_t index : getCellMountOrder(plan))
            if (!mountCell(plan, static_cast<int32_t>(index), origin, versions, layerCheck)) {
                DTP_LOG(dtpLog::kError, "Cell %ls of plan %ls was not mounted\n", page.cells[index].cellID.c_str(),
                        plan.objectRef.objectID.c_str());
                result = false;
            }
    } else {
        // The index -1 asks for the page as a whole: no cell geometry, the position at the page's
        // origin, and no objects to place.
        dtpPlaceData request = makeCellPlaceData(plan, -1, origin);
        std::unique_ptr<dtpPagePickupPlaceHandler> pickup =
            dtpPagePickupPlaceHandler::createForPlannedPage(fDocument, request, plan);
        result = pickup && pickup->pickupPage(*this, plan, origin);
        if (!result)
            DTP_LOG(dtpLog::kError, "Plan %ls: page %ls was not picked up\n", plan.objectRef.objectID.c_str(),
                    page.pickupPage.objectID.c_str());
        // Picking up a page bypasses mountCell, so the plan's note cells have to be mounted
        // separately. This happens even when the pickup failed, and the notes do not change the
        // result.
        mountNotes(plan, fAppData.getNoteLayerName());
    }
    // The mark is set whatever the result was, since some cells may be on the page.
    // unmountPlanFromPage finds the plan by page marks, so without one a partly filled page could
    // not be emptied that way.
    fDocumentHelper->markPage(prep->getTargetPageNumber(), makeCellPlaceData(plan, -1, origin));
    events.raisePlanEvent(dtpVORNLogicEvent::kAfterMountPlan, &fDocument, plan);
    return result;
}

// Copies the page template's furniture onto the target page and marks it with the plan. Frames of
// other types are left out because the cells bring their content, and without a template or any
// furniture nothing changes.
void dtpFlatPlanHandler::applyPageTemplate(const dtpObjectDetail& plan, MountPagePrep& prep, int32_t templatePageIndex) {
    dtpDocumentHelper* templateHelper = fPageTemplate ? fPageTemplate->getDocumentHelper() : nullptr;
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!templateHelper || !fDocumentHelper || !DTP_ASSERT(factory))
        return;
    // Furniture by descending frame order; a group keeps structure order.
    std::map<int32_t, std::vector<dtpPageTemplateStructure>, std::greater<>> groups;
    // With orders 3, 1 and 3 the map holds two groups: the first and third frames under 3, copied
    // first in one call, then the second under 1. getCellMountOrder also runs from high to low, so
    // furniture and cells follow the same direction.
    for (const dtpPageTemplateStructure& child : fStructure.children)
        if (child.type == dtpFrameType::kFurniture)
            groups[child.order].push_back(child);
    if (groups.empty())
        return;
    const std::vector<dtpVersionDetail>& versions = prep.getPlanVersions();
    const dtpTemplateLayerMap layerMap = getVersionLayerMap(versions, templateHelper->getLayers(false));
    PageOrigin origin{0.0, 0.0};
    fDocumentHelper->getPageNCoordinates(prep.getTargetPageNumber(), origin.first, origin.second);
    dtpPagePlaceData columns;
    fDocumentHelper->getColumnData(columns, origin.first, origin.second, false);
    double templateLeft = 0, templateTop = 0;
    // The template page and the target page may lie at different places across their spreads, so
    // copies move by the difference of the two left edges: a template page starting at 595 and a
    // target at 0 give a shift of -595.
    templateHelper->getPageNCoordinates(templateHelper->getPageNumber(templatePageIndex), templateLeft, templateTop);

    dtpDocumentHelper::PageItems copies;
    for (const auto& [order, group] : groups) {
        std::vector<std::unique_ptr<dtpPageItem>> items;
        // A frame whose item cannot be made is passed over and the rest of its group is still
        // copied.
        for (const dtpPageTemplateStructure& frame : group)
            if (std::unique_ptr<dtpPageItem> item = factory->getPageItem(frame.itemIDData, -1))
                items.push_back(std::move(item));
        templateHelper->copyToDestination(columns.pageIndex, 0.0, origin.first - templateLeft, dtpRawPointers(items),
                                          *fDocumentHelper, firstLayerOf(layerMap), copies);
    }
    const std::vector<dtpPageItem*> copied = dtpRawPointers(copies);
    setDefaultFrameType(copied);
    markCopiedItems(fDocument, copied, plan.objectRef, plan.pagePlan.publicationSection, versions);
}

std::vector<size_t> dtpFlatPlanHandler::getCellMountOrder(const dtpObjectDetail& plan) const {
    return getCellMountOrder(fStructure, plan.pagePlan.cells);
}

// Each cell takes the order of the first structure child whose edges match it, or INT_MAX without
// a match; the sorted list is then read backwards. Cells 0, 1 and 2 with keys 2, none and 5 sort
// as 0, 2, 1 and come out as 1, 2, 0. Unmatched cells therefore go first and the lowest order
// last.
std::vector<size_t> dtpFlatPlanHandler::getCellMountOrder(const dtpPageTemplateStructure& structure,
                                                          const std::vector<dtpPagePlan::Cell>& cells) {
    std::vector<std::pair<int32_t, size_t>> keyed;
    for (size_t index = 0; index < cells.size(); ++index) {
        int32_t key = INT_MAX;
        for (const dtpPageTemplateStructure& child : structure.children)
            if (matchesCell(child, cells[index])) {
                key = child.order;
                break;
            }
        keyed.emplace_back(key, index);
    }
    // Stable, so that cells with equal keys have a fixed order: the backward read below then turns
    // it round, and of two unmatched cells the later in the plan is mounted first.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<size_t> order;
    for (auto it = keyed.rbegin(); it != keyed.rend(); ++it)
        order.push_back(it->second);
    return order;
}

// Shared by the whole mount, the single cell and the notes. Null means that the caller must stop;
// the reason has been logged by then. The text in what is used for the log alone.
std::unique_ptr<MountPagePrep> dtpFlatPlanHandler::prepareTargetPage(const dtpObjectDetail& plan, PageOrigin& origin,
                                                                     const std::string& what) {
    // The preparation's layer check runs whatever becomes of the page.
    auto prep = std::make_unique<MountPagePrep>(fDocument, plan, origin);
    if (!fDocumentHelper) {
        DTP_LOG(dtpLog::kInfo, "No document to mount %s of plan %ls in\n", what.c_str(),
                plan.objectRef.objectID.c_str());
        return nullptr;
    }
    // The preparation has said why the page cannot be mounted.
    if (prep->getTargetPageNumber() < 0)
        return nullptr;
    return prep;
}

// Mounts one cell and leaves the rest of the page as it is: no furniture, no publication template,
// no page mark and no whole-plan events from here, just those of the cell. An index outside the
// plan's cells counts as nothing to mount and gives true.
bool dtpFlatPlanHandler::planChangeCell(const dtpObjectDetail& plan, int32_t cellIndex) {
    PageOrigin origin{0.0, 0.0};
    const std::unique_ptr<MountPagePrep> prep = prepareTargetPage(plan, origin, "cell " + std::to_string(cellIndex));
    // A cell changes only on a page above 0, unlike a whole plan's mount.
    if (!prep || prep->getTargetPageNumber() == 0)
        return false;
    // Asked of the server only for a cell that can be mounted, unless the layer check asked already.
    int32_t layerCheck = 0;
    return mountCell(plan, cellIndex, origin, prep->getPlanVersions(), layerCheck);
}

// Every mount starts from the request built here. An index outside the cells, usually -1, means
// the whole page. Callers then narrow or extend the place items to suit their kind of cell.
dtpPlaceData dtpFlatPlanHandler::makeCellPlaceData(const dtpObjectDetail& plan, int32_t cellIndex,
                                                   const PageOrigin& origin) const {
    const dtpPagePlan& page = plan.pagePlan;
    const bool isCell = cellIndex >= 0 && static_cast<size_t>(cellIndex) < page.cells.size();
    dtpPlaceData request;
    // The plan's context decides the language of what its cells show; without one (and for a
    // variant plan, whose variants each name their own) the versions' contexts do.
    request.resetForContext(dtpPlaceHandler::activeAdaptor ? dtpContextID() : plan.context);
    request.setPlaceOptions(false, false, false, 0.0);
    request.placeLocationFixed = true;
    if (!isCell) {
        request.setFrameGeometry(plan.objectRef, 0, 0, 0, 0, u"");
        request.setPosition(origin.first, origin.second);
    } else {
        const dtpPagePlan::Cell& cell = page.cells[cellIndex];
        // Geometry stays in the plan's millimetres, relative to the page, while the position is in
        // points within the document. A cell 25.4 mm from the left on a page whose origin is at 36
        // gets the position 36 + 72 = 108.
        request.setFrameGeometry(plan.objectRef, cell.left, cell.top, cell.right, cell.bottom, cell.cellID);
        request.setPosition(origin.first + fDocumentHelper->convertMillimetresToPoints(cell.left),
                            origin.second + fDocumentHelper->convertMillimetresToPoints(cell.top));
        // Assets go in as attribute places with an empty attribute, other objects as object
        // places, and a mount without an object adds nothing. mountCell looks at the resulting
        // list to recognise an asset cell.
        for (const dtpPagePlan::CellMount& mount : cell.mounts)
            if (dtpDBInterface::getObjectKindCode(mount.object) == dtpObjectKind::kAsset)
                request.addAttribPlace(mount.object, dtpAttribID(), dtpTextType::kAsset);
            else if (!mount.object.isEmpty())
                request.addObjectPlace(mount.object);
    }
    // With markets, a version is placed only where some mount is meant for it.
    auto wanted = [&](const std::u16string& versionID) {
        if (!page.useMarkets)
            return true;
        for (size_t index = 0; index < page.cells.size(); ++index) {
            if (isCell && index != static_cast<size_t>(cellIndex))
                continue;
            for (const dtpPagePlan::CellMount& mount : page.cells[index].mounts)
                if (mount.filterVersionObjectIDList.empty() ||
                    std::find(mount.filterVersionObjectIDList.begin(), mount.filterVersionObjectIDList.end(),
                              versionID) != mount.filterVersionObjectIDList.end())
                    return true;
        }
        return false;
    };
    // Kept beside the request so that the mapping is fetched for the versions that were really
    // added, in the plan's order, and not fetched when there are none.
    std::vector<std::u16string> added;
    for (const std::u16string& versionID : page.versionObjectIDs)
        if (wanted(versionID)) {
            request.addVersionID(versionID);
            added.push_back(versionID);
        }
    if (!added.empty())
        request.versionMapping = getMapping(added);
    return request;
}

// Builds the request, picks one branch by the cell's kind and content, adds the offer note and
// hands the layer answer back. There is a single way out, so the before and after events of a cell
// always come in pairs; keep it so when adding a branch.
bool dtpFlatPlanHandler::mountCell(const dtpObjectDetail& plan, int32_t cellIndex, const PageOrigin& origin,
                                   const std::vector<dtpVersionDetail>& versions, int32_t& layerCheck) {
    dtpPlaceData request = makeCellPlaceData(plan, cellIndex, origin);
    // An answer of 1 is passed on as it is and any other answer as 2; while it is 0 the request
    // keeps its own default.
    if (layerCheck != 0)
        request.layerVersionMatch = layerCheck == 1 ? 1 : 2;
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    events.raisePlanEvent(dtpVORNLogicEvent::kBeforeMountPlanCell, &fDocument, plan);
    const dtpPagePlan& page = plan.pagePlan;
    const dtpPagePlan::Cell* cell =
        cellIndex >= 0 && static_cast<size_t>(cellIndex) < page.cells.size() ? &page.cells[cellIndex] : nullptr;
    bool result = false;
    // A note cell counts as mounted even when it is skipped or its frame could not be made,
    // because mountNote reports only to the log. A missing note never makes the page fail.
    if (cell && cell->kind == kNoteCell) {
        if (!skipsNote(*cell))
            mountNote(cell->text, dtpVORNObjectRef(cell->text, u"PlanNote"), request, versions,
                      fAppData.getNoteLayerName(), cell->noteStatus ? kStatusNote : kPlanNote, cell->cellID);
        result = true;
    } else if (cell && cell->kind == kTextCell) {
        result = mountTextMarker(*cell, versions, request);
    } else if (cell && cell->kind == kFlatPlanGalleyCell) {
        // The galley code gets the plan and the cell index and works through the mounts itself, so
        // the objects collected for the cell are taken out of the request first.
        request.clearPlaceItems();
        result = mountGalleyCell(plan, cellIndex, request);
    } else if (cell && cell->kind != 0) {
        DTP_LOG(dtpLog::kError, "Cell %ls: cells of kind %d are not mounted\n", cell->cellID.c_str(), cell->kind);
    } else if (cell && !request.placeItems.empty() &&
               dtpDBInterface::getObjectKindCode(request.getCurrentPlaceItem().objectRef) == dtpObjectKind::kAsset) {
        result = mountAssetCell(*cell, versions, request);
    } else if (!cell || cell->mounts.empty()) {
        result = true;
    } else if (!page.pickupPage.isEmpty() && cell->pickup) {
        request.objectRef = cell->mounts.front().priceTemplate;
        result = mountPickupCell(plan, request);
    } else {
        const dtpPagePlan::CellMount& mount = cell->mounts.front();
        const auto& filter = mount.filterVersionObjectIDList;
        // The mount is meant for this plan when its filter is empty or shares at least one version
        // with the plan. With the filter {C} and a plan of A and B, nothing is placed and the cell
        // still counts as done.
        const bool meant = filter.empty() || std::any_of(filter.begin(), filter.end(), [&](const std::u16string& id) {
                               return std::find(page.versionObjectIDs.begin(), page.versionObjectIDs.end(), id) !=
                                      page.versionObjectIDs.end();
                           });
        if (!meant) {
            result = true;
        } else {
            // Only the cell's first mount is placed, through its template or its layout; a node
            // entry of its object that names a pickup document has it picked up from there.
            request.clearPlaceItems();
            request.addObjectPlace(mount.object);
            request.objectRef = mount.priceTemplate;
            const int32_t node = cell->findNode(mount.object);
            const std::u16string pickup =
                node >= 0 ? cell->nodes[static_cast<size_t>(node)].pickupDocument.objectID : std::u16string();
            if (!pickup.empty())
                request.setMountSource(pickup, dtpMountType::kLayout);
            else
                request.setMountSource(mount.placeObject.objectID, mount.isTemplate ? dtpMountType::kTemplate : dtpMountType::kLayout);
            // Replaces the mapping fetched for the cell by the caller's, so all cells of a page
            // are placed with the same layers and owners.
            request.versionMapping = versions;
            result = dtpPlaceHandler::mountPlaceData(fDocument, request, u"");
        }
    }
    // An offer comes on top of a cell that succeeded and lies at the cell's top left corner. It
    // reuses the cell's request, to which mountNote adds the note as a further object, so it has
    // to come after the cell's own mount.
    if (result && cell && !cell->offer.empty())
        mountNote(cell->offer, dtpVORNObjectRef(cell->offer, u"CellOffer"), request, versions,
                  fAppData.getNoteLayerName(), kOfferNote, u"");
    layerCheck = request.layerVersionMatch;
    events.raisePlanEvent(dtpVORNLogicEvent::kAfterMountPlanCell, &fDocument, plan);
    return result;
}

// The cell must exist: mountCell comes here only with an index it has checked, which is why the
// cast to an unsigned index holds. The children are sorted first because the galley handler works
// on this same structure.
bool dtpFlatPlanHandler::mountGalleyCell(const dtpObjectDetail& plan, int32_t cellIndex, const dtpPlaceData& request) {
    fStructure.sortChildren();
    FlatPlanGalleyHandler galleys(fStructure, fDocument, fPageTemplate.get(), plan, request,
                                  static_cast<size_t>(cellIndex));
    return galleys.mount();
}

// Looks up the document that holds the pickup page and takes the cell's content from it. If a step
// fails there is no pickup handler and the result is false, yet afterMount still follows
// beforeMount.
bool dtpFlatPlanHandler::mountPickupCell(const dtpObjectDetail& plan, dtpPlaceData& request) {
    dtpVORNLogicEvent& events = dtpVORNLogicEvent::getInstance();
    events.beforeMount(request, &fDocument);
    const dtpPagePlan& page = plan.pagePlan;
    dtpVersionInterface* versions = dtpVersionInterface::getInstance();
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    std::unique_ptr<dtpPagePickupPlaceHandler> pickup;
    if (versions && retrieval) {
        const dtpObjectDetailRequest pickupRequest(versions->getVersionDetail(page.publicationPageVersionID),
                                                   page.pickupPage);
        const auto paths = retrieval->getPathsToObject(pickupRequest);
        // The page is the last entry of its path and its holder the one before: in a path of three
        // entries the holder has index 1. A path with a single entry names no holder, so two are
        // required. When there are several paths the first is taken.
        if (!paths.value.empty() && paths.value.front().size() >= 2) {
            const dtpVORNObjectRef& holder = paths.value.front()[paths.value.front().size() - 2].objectRef;
            request.setMountSource(holder.objectID, dtpMountType::kLayout);
            if (std::unique_ptr<dtpCachedDoc> source = dtpCachedDoc::Factory::open(
                    pickupRequest.contextID, dtpDBInterface::getMainWorkspaceID().id, holder, 0))
                pickup = std::make_unique<dtpPagePickupPlaceHandler>(std::move(source), &fDocument, &request,
                                                                     getPlanPageNumber(plan));
        }
    }
    if (!pickup)
        DTP_LOG(dtpLog::kInfo, "Pickup page %ls of plan %ls not found\n", page.pickupPage.objectID.c_str(),
                plan.objectRef.objectID.c_str());
    // The cell's own corner, not the page's origin, so the picked up content lands where the cell
    // is.
    const PageOrigin at{request.position.x, request.position.y};
    const bool result = pickup && pickup->pickupPage(*this, plan, at);
    events.afterMount(request, &fDocument, nullptr);
    return result;
}

// The request must already hold the cell's text entry, because the frame's data is updated from it
// before the text goes in. False means that the frame is no text frame or did not take the text;
// the data has been written by then.
bool dtpFlatPlanHandler::fillTextMarker(dtpPageItem& frame, const std::u16string& text, const dtpPlaceData& request) {
    dtpVORNPageItemDataHolder data = frame.getVORNPageItemData();
    if (dtpPageItem::updatePageItemDataFromPlaceData(data, request))
        frame.setVORNPageItemData(data);
    auto* textFrame = dynamic_cast<dtpPageItemText*>(&frame);
    if (!textFrame || !textFrame->insertTextAtPosition(0, 0, text)) {
        DTP_LOG(dtpLog::kInfo, "Text marker not written into its frame\n");
        return false;
    }
    return true;
}

// With a page template, the template's frame over the cell is copied and filled, and the copy
// keeps the template's look and place. Without one, a plain frame of the cell's size is created
// for each version on that version's layer. Both ways end in markPlacedItems, which ties the
// frames to the request.
bool dtpFlatPlanHandler::mountTextMarker(const dtpPagePlan::Cell& cell, const std::vector<dtpVersionDetail>& versions,
                                         dtpPlaceData& request) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!DTP_ASSERT(factory))
        return false;
    dtpDocumentHelper* templateHelper = fPageTemplate ? fPageTemplate->getDocumentHelper() : nullptr;
    const dtpPlaceData::Position at = request.position;
    if (templateHelper) {
        // Text frames and general object frames both qualify, and the first in structure order
        // that meets the cell wins. A cell that meets none fails, with no fallback to a newly
        // created frame.
        const auto frame = std::find_if(fStructure.children.begin(), fStructure.children.end(), [&](const auto& child) {
            return child.kind == dtpPageTemplateStructure::kContainer &&
                   (child.type == dtpFrameType::kText || child.type == dtpFrameType::kObject) && intersectsCell(child, cell);
        });
        std::unique_ptr<dtpPageItem> source =
            frame == fStructure.children.end() ? nullptr : factory->getPageItem(frame->itemIDData, -1);
        if (!source) {
            DTP_LOG(dtpLog::kInfo, "Text cell %ls: no template text frame over it\n", cell.cellID.c_str());
            return false;
        }
        const dtpTemplateLayerMap layerMap = getVersionLayerMap(getMapping(request.versionIDs), {});
        dtpPagePlaceData columns;
        fDocumentHelper->getColumnData(columns, at.x, at.y, false);
        double templateLeft = 0, templateTop = 0;
        templateHelper->getPageNCoordinates(templateHelper->getPageNumber(0), templateLeft, templateTop);
        dtpDocumentHelper::PageItems copies;
        templateHelper->copyToDestination(columns.pageIndex, 0.0, columns.left - templateLeft, {source.get()},
                                          *fDocumentHelper, firstLayerOf(layerMap), copies);
        if (copies.empty()) {
            DTP_LOG(dtpLog::kInfo, "Text cell %ls: its template frame was not copied\n", cell.cellID.c_str());
            return false;
        }
        request.addAttribPlace(dtpVORNObjectRef(cell.text, u"CellText"), dtpAttribID(), kCellTextType);
        bool inserted = true;
        // The call stands before the && on purpose: turned round, the first failure would leave
        // all later copies without text.
        for (const auto& copy : copies)
            inserted = fillTextMarker(*copy, cell.text, request) && inserted;
        fDocument.markPlacedItems(request, copies, versions);
        return inserted;
    }
    // Added before any frame is filled, as fillTextMarker copies the request into the frame's
    // data.
    request.addAttribPlace(dtpVORNObjectRef(cell.text, u"CellText"), dtpAttribID(), kCellTextType);
    if (versions.empty()) {
        DTP_LOG(dtpLog::kInfo, "Text cell %ls: no version to mark\n", cell.cellID.c_str());
        return false;
    }
    const double width = fDocumentHelper->convertMillimetresToPoints(cell.right - cell.left);
    const double height = fDocumentHelper->convertMillimetresToPoints(cell.bottom - cell.top);
    bool result = false;
    for (const dtpVersionDetail& version : versions) {
        std::u16string layer;
        for (const auto& [templateLayer, mapping] : version.mappings)
            if (mapping.ownerVersionID == version.versionID) {
                layer = mapping.documentLayer;
                break;
            }
        // A lone version that owns no layer uses the first of the document's layers in sorted
        // order. With several versions that would put texts over each other on one layer, so a
        // version without its own layer gets no frame.
        if (layer.empty() && versions.size() == 1) {
            const std::set<std::u16string> layers = fDocumentHelper->getLayers(false);
            layer = layers.empty() ? u"" : *layers.begin();
        }
        std::unique_ptr<dtpPageItemTextNew> frame;
        if (!layer.empty() && fDocument.canCreateOnLayer(layer, true))
            frame = factory->createTextNew();
        // Place, document and layer have to be set before create(). The chain stops at the first
        // step that fails, and the loop goes on with the next version.
        if (!frame || !frame->setLocation(at.x, at.y, at.x + width, at.y + height) ||
            !frame->setDocument(fDocumentHelper) || !frame->setLayer(layer, false) || !frame->create()) {
            DTP_LOG(dtpLog::kError, "Cannot add text marker for version %ls, on layer %ls\n", version.versionID.c_str(),
                    layer.c_str());
            continue;
        }
        result = fillTextMarker(*frame, cell.text, request);
        std::vector<std::unique_ptr<dtpPageItem>> placed;
        placed.push_back(std::move(frame));
        fDocument.markPlacedItems(request, placed, versions);
    }
    return result;
}

// Puts one asset frame on each version's layer, all at the cell's place and size. The result is
// true only if every layer got its frame and its asset.
bool dtpFlatPlanHandler::mountAssetCell(const dtpPagePlan::Cell& cell, const std::vector<dtpVersionDetail>& versions,
                                        dtpPlaceData& request) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!DTP_ASSERT(factory))
        return false;
    // Each version's own layer; all or none.
    std::vector<std::u16string> layers;
    for (const dtpVersionDetail& version : versions) {
        const auto owned = std::find_if(version.mappings.begin(), version.mappings.end(), [&](const auto& entry) {
            return entry.second.ownerVersionID == version.versionID;
        });
        // One version without a layer of its own empties the whole list. With two or more versions
        // the cell then fails; a single version still gets a layer from the fallback below.
        if (owned == version.mappings.end()) {
            layers.clear();
            break;
        }
        layers.push_back(owned->second.documentLayer);
    }
    if (layers.empty() && versions.size() == 1) {
        // The fallback prefers the layer of the template frame that meets the cell, and takes the
        // document's first layer only if there is no such frame or it names no layer.
        const auto frame = std::find_if(fStructure.children.begin(), fStructure.children.end(), [&](const auto& child) {
            return child.kind == dtpPageTemplateStructure::kContainer &&
                   (child.type == dtpFrameType::kAsset || child.type == dtpFrameType::kObject) && intersectsCell(child, cell);
        });
        if (frame != fStructure.children.end() && !frame->layer.empty())
            layers.push_back(frame->layer);
        else if (const std::set<std::u16string> names = fDocumentHelper->getLayers(false); !names.empty())
            layers.push_back(*names.begin());
    }
    if (layers.empty()) {
        DTP_LOG(dtpLog::kError, "Asset cell %ls: no layer for its %d versions\n", cell.cellID.c_str(),
                static_cast<int32_t>(versions.size()));
        return false;
    }
    const dtpPlaceData::Position at = request.position;
    const double width = fDocumentHelper->convertMillimetresToPoints(cell.right - cell.left);
    const double height = fDocumentHelper->convertMillimetresToPoints(cell.bottom - cell.top);
    std::vector<std::unique_ptr<dtpPageItem>> frames;
    bool placed = true;
    for (const std::u16string& layer : layers) {
        // Set anew for every layer, so that place() works for the version that belongs to the
        // layer of this frame.
        request.versionDetail = dtpDocument::getVersionDetail(versions, layer);
        std::unique_ptr<dtpPageItemAssetNew> frame = factory->createAssetNew();
        if (!frame || !frame->setLocation(at.x, at.y, at.x + width, at.y + height) ||
            !frame->setDocument(fDocument) || !frame->setLayer(layer, true) || !frame->create()) {
            DTP_LOG(dtpLog::kError, "Asset cell %ls: cannot create its frame on layer %ls\n", cell.cellID.c_str(),
                    layer.c_str());
            placed = false;
            continue;
        }
        dtpVORNPageItemDataHolder data = frame->getVORNPageItemData();
        // Written into the frame before place() runs, so the option is there when the asset comes
        // in.
        data.setAssetSizeOption(4);
        frame->setVORNPageItemData(data);
        // place() stands first so that it runs for this layer even when an earlier one has failed.
        placed = frame->place(request) && placed;
        frames.push_back(std::move(frame));
    }
    if (placed)
        fDocument.markPlacedItems(request, frames, versions);
    return placed;
}

// Applies to notes with a status only; plain plan notes are always mounted. mountCell and
// mountNotes both ask here, so the two ways of mounting notes agree.
bool dtpFlatPlanHandler::skipsNote(const dtpPagePlan::Cell& cell) const { return cell.noteStatus && fAppData.EDN; }

// Mounts the plan's note cells alone, which is what the replay entry and the page pickup need. It
// prepares the target page itself and so does not depend on an earlier mount. Offers are not
// handled here, and a note that fails is logged without changing the result.
bool dtpFlatPlanHandler::mountNotes(const dtpObjectDetail& plan, const std::u16string& layerName) {
    PageOrigin origin{0.0, 0.0};
    const std::unique_ptr<MountPagePrep> prep = prepareTargetPage(plan, origin, "the notes");
    if (!prep)
        return false;
    prep->openPageTemplate(fStructure);
    const std::vector<dtpPagePlan::Cell>& cells = plan.pagePlan.cells;
    for (size_t index = 0; index < cells.size(); ++index) {
        const dtpPagePlan::Cell& cell = cells[index];
        if (cell.kind != kNoteCell || skipsNote(cell))
            continue;
        dtpPlaceData request = makeCellPlaceData(plan, static_cast<int32_t>(index), origin);
        // No versions are handed on, so these notes are marked with an empty version list, whereas
        // those that come through mountCell get the page's versions.
        mountNote(cell.text, dtpVORNObjectRef(cell.text, u"PlanNote"), request, {}, layerName,
                  cell.noteStatus ? kStatusNote : kPlanNote, cell.cellID);
    }
    return true;
}

// The steps build on each other: the frame is created, filled, given its data, fitted to its text
// and only then marked. Failures end in the log and not in a result, so callers cannot tell
// whether the note is there.
void dtpFlatPlanHandler::mountNote(const std::u16string& text, const dtpVORNObjectRef& note, dtpPlaceData& request,
                                   const std::vector<dtpVersionDetail>& versions, const std::u16string& layerName,
                                   int32_t noteKind, const std::u16string& cellID) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!fDocument.canCreateOnLayer(layerName, true) || !DTP_ASSERT(factory))
        return;
    std::unique_ptr<dtpPageItemTextNew> frame = factory->createTextNew();
    const dtpPlaceData::Position at = request.position;
    if (!frame || !frame->setLocation(at.x, at.y, at.x + kNoteSize, at.y + kNoteSize) ||
        !frame->setDocument(fDocumentHelper) || !frame->setLayer(layerName, true) || !frame->create()) {
        DTP_LOG(dtpLog::kError, "Cannot create the note frame on layer %ls\n", layerName.c_str());
        return;
    }
    frame->insertTextAtPosition(0, 0, text);
    // A status note gets half the tint of the other kinds, which tells them apart on the page.
    if (dtpPageItemHelper* helper = frame->getPageItemHelper())
        helper->applyFillSwatch(fAppData.NC, noteKind == kStatusNote ? 50.0 : 100.0);
    request.addObjectPlace(note);
    std::vector<std::unique_ptr<dtpPageItem>> placed;
    placed.push_back(std::move(frame));
    dtpPageItem& item = *placed.front();
    dtpVORNPageItemDataHolder data = item.getVORNPageItemData();
    // Offers leave both fields as they are, since they belong to a cell that has content of its
    // own and are passed an empty cell ID.
    if (noteKind != kOfferNote) {
        data.sr = noteKind;
        data.nid = cellID;
    }
    // Must be in the frame's data before adjust() is called, as the frame starts with a fixed size
    // of 150 by 150 points and is to follow its text.
    data.fitHeightToContent = true;
    item.setVORNPageItemData(data);
    // Without this, frames under the note that push text aside could squeeze the note's own text
    // out of its frame.
    if (dtpPageItemTextHelper* textHelper = item.getTextHelper())
        textHelper->setIgnoreTextWrap();
    dtpPagePlaceData columns;
    // The column's bottom is passed as the limit for fitting. If the page is not found the fitting
    // is left out, and the note is still marked below.
    if (fDocumentHelper->getColumnData(columns, at.x, at.y, false))
        item.adjust(columns.bottom, nullptr);
    else
        DTP_LOG(dtpLog::kError, "Failed to get page info for note location");
    fDocument.markPlacedItems(request, placed, versions);
}

// Items are found in two ways: by the object stored in each page item, over all pages, and by the
// document's own record of mounted items. True means that at least one of them removed something.
bool dtpFlatPlanHandler::deleteCellItems(const dtpVORNPlaceDataHolder::MountedItemInfo& info) {
    if (!fDocumentHelper) {
        DTP_LOG(dtpLog::kInfo, "No document to delete cell items from\n");
        return false;
    }
    bool destroyed = false;
    // Each page's list is complete before the first item on it is destroyed, so destroying items
    // does not disturb the loop.
    for (int32_t pageIndex = 0; pageIndex < fDocumentHelper->getNumPages(); ++pageIndex)
        for (const auto& item : MountPagePrep::getItemsOnPage(*fDocumentHelper, pageIndex)) {
            const dtpVORNPlaceDataHolder place = item->getPlaceDataHolder();
            if (std::find(info.objectRefs.begin(), info.objectRefs.end(), place.objectRef) != info.objectRefs.end()) {
                item->destroy();
                destroyed = true;
            }
        }
    // The call comes first in the expression so that it runs even when items were already
    // destroyed above.
    return fDocumentHelper->unplaceMountedItem(info) || destroyed;
}

// Needs a document helper; both callers check for one first. Plans are removed from the whole
// document, not from a single page.
void dtpFlatPlanHandler::unmountPlan(const std::u16string& planID) {
    for (const dtpVORNPlaceDataHolder::MountedItemInfo& info : fDocumentHelper->getItemsMountedFromPlan(planID))
        fDocumentHelper->unplaceMountedItem(info);
    // The pages the mount marked with the plan hold it no longer: their marks alone would keep it
    // in the document's page-to-plan map.
    dtpDocumentHelper::PageMarkings marks;
    fDocumentHelper->addPageMarkings(marks);
    // The marks are keyed by page number while the update wants an offset, hence the conversion.
    // The loop runs over a local copy, so changing the document's marks inside it does no harm.
    for (const auto& [page, plans] : marks)
        if (plans.count(planID))
            fDocumentHelper->updatePlanMarking(fDocumentHelper->getPageOffset(page), u"");
}

// The index counts from 0 and the page-plan map is keyed by page number, so page index 0 of a
// document starting at 12 is looked up as 12. If the plan found there also has items on other
// pages, they are unmounted as well.
bool dtpFlatPlanHandler::unmountPlanFromPage(int32_t pageIndex) {
    if (!fDocumentHelper) {
        DTP_LOG(dtpLog::kInfo, "No document to unmount page %d from\n", pageIndex);
        return false;
    }
    const dtpDocument::PagePlans plans = fDocument.getPageMarkingData();
    const auto plan = plans.find(fDocumentHelper->getPageNumber(pageIndex));
    if (plan == plans.end()) {
        DTP_LOG(dtpLog::kInfo, "Page %d holds no plan\n", pageIndex);
        return false;
    }
    unmountPlan(plan->second);
    return true;
}

// True even without a document, as there is then nothing left to unmount.
bool dtpFlatPlanHandler::unmountPlannedPage(const dtpObjectDetail& plan) {
    if (fDocumentHelper)
        unmountPlan(plan.objectRef.objectID);
    return true;
}

// Searches the cells in plan order and answers with the first that mounts the object, so an object
// used twice yields its first place. The request describes that whole cell, including its other
// mounts. When nothing matches, a default request comes back, which callers can tell only by its
// being empty.
dtpPlaceData dtpFlatPlanHandler::getPlaceDataForObject(const dtpVORNObjectRef& object, const dtpObjectDetail& plan,
                                                       const PageOrigin& origin) const {
    const std::vector<dtpPagePlan::Cell>& cells = plan.pagePlan.cells;
    for (size_t index = 0; index < cells.size(); ++index)
        for (const dtpPagePlan::CellMount& mount : cells[index].mounts)
            if (mount.object == object) {
                dtpPlaceData request = makeCellPlaceData(plan, static_cast<int32_t>(index), origin);
                if (!mount.placeObject.objectID.empty())
                    request.setMountSource(mount.placeObject.objectID, dtpMountType::kTemplate);
                return request;
            }
    return dtpPlaceData();
}

// Gives the furniture type to items that have none, so a type already set in a template survives
// the copy. Items are written back only when changed.
void dtpFlatPlanHandler::setDefaultFrameType(const std::vector<dtpPageItem*>& items) {
    for (dtpPageItem* item : items) {
        dtpVORNPageItemDataHolder data = item->getVORNPageItemData();
        if (data.frameType != 0)
            continue;
        data.frameType = dtpFrameType::kFurniture;
        item->setVORNPageItemData(data);
    }
}

void dtpFlatPlanHandler::markCopiedItems(dtpDocument& document, const std::vector<dtpPageItem*>& items,
                                         const dtpVORNObjectRef& plan, const dtpVORNObjectRef& section,
                                         const std::vector<dtpVersionDetail>& versions) {
    // Carries the plan's reference with zero geometry and no cell ID, so the items count as part
    // of the planned page and not of one of its cells. The same request then serves both marking
    // steps.
    dtpPlaceData request;
    request.setFrameGeometry(plan, 0, 0, 0, 0, u"");
    // The helper needs to know which version each item belongs to, and that is worked out from the
    // items' layers and the version mappings.
    if (dtpDocumentHelper* helper = document.getDocumentHelper())
        helper->markPlacedItems(request, items, dtpDocument::buildLayerVersionMap(versions, items));
    dtpPlaceHandler::setPlaceDataOnCopiedItems(items, request, section, versions);
}
