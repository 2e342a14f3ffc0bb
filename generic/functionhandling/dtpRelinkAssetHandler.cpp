// Relinking a document's images, and the relink state shared by the image frames of one run.
#include "dtpRelinkAssetHandler.h"

#include "dtpDocument.h"
#include "dtpLog.h"
#include "dtpPageFactory.h"
#include "dtpPageItem.h"
#include "dtpPageItemAsset.h"
#include "dtpPageItemTable.h"
#include "dtpPageItemTableHelper.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNStringUtils.h"
#include "dtpXMLElement.h"

namespace {

constexpr const char* kRelinkKey = "0xa7a00kVORNAssetRelinkKey";
constexpr const char* kDoneKey = "0xa7a00kVORNAssetRelinkDoneKey";
constexpr const char* kProblemKey = "0xa7a00kVORNAssetRelinkErrKey";
constexpr int32_t kErrorAlert = 0;
constexpr int32_t kInformationAlert = 3;

}  // namespace

dtpRelinkAssetHandler& dtpRelinkAssetHandler::getInstance() {
    static dtpRelinkAssetHandler instance;
    return instance;
}

// An empty reference could not be named in the reply and is ignored. The set lists an object once
// even if several frames report it.
void dtpRelinkAssetHandler::addProblemObject(const dtpVORNObjectRef& object) {
    if (object.isEmpty()) return;
    std::lock_guard<std::mutex> guard(fLock);
    fProblems.insert(object);
}

// Counts calls, not distinct objects: two frames showing the same object add 2. Success also takes
// the object off the problem list, so the last report about an object decides whether it is
// listed.
void dtpRelinkAssetHandler::setObjectDone(const dtpVORNObjectRef& object) {
    std::lock_guard<std::mutex> guard(fLock);
    ++fDone;
    fProblems.erase(object);
}

// Returns a copy, so the caller can walk through it without holding the lock.
std::set<dtpVORNObjectRef> dtpRelinkAssetHandler::getProblemObjects() const {
    std::lock_guard<std::mutex> guard(fLock);
    return fProblems;
}

int32_t dtpRelinkAssetHandler::getDoneCount() const {
    std::lock_guard<std::mutex> guard(fLock);
    return fDone;
}

void dtpRelinkAssetHandler::reset() {
    std::lock_guard<std::mutex> guard(fLock);
    fProblems.clear();
    fDone = 0;
}

// Master spreads are included, so images on master pages are relinked along with those on ordinary
// pages. relinkItem starts from the same options for nested items.
dtpPageItemIteratorOptions dtpRelinkAssetHandler::iteratorOptions() {
    using Flag = dtpPageItemIteratorOptions::Flag;
    dtpPageItemIteratorOptions options;
    for (Flag flag : {dtpPageItemIteratorOptions::kTextFrames, dtpPageItemIteratorOptions::kGraphicFrames,
                      dtpPageItemIteratorOptions::kTables, dtpPageItemIteratorOptions::kDescendIntoGroups,
                      dtpPageItemIteratorOptions::kTableOnce, dtpPageItemIteratorOptions::kMasterSpreads})
        options[flag] = true;
    return options;
}

const std::u16string& dtpRelinkAssetHandler::perform(std::u16string& reply, dtpDocument& document, bool missingOnly) {
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    std::unique_ptr<dtpPageItemIterator> items =
        DTP_ASSERT(factory) ? factory->createPageItemIterator(iteratorOptions(), document) : nullptr;
    // Must come before the first item is touched: the count and problems read below would
    // otherwise include those of an earlier run.
    reset();
    if (items)
        relinkItems(*items, missingOnly);
    // The lock is taken separately for the count and the problems, so the two are not one joint
    // snapshot if another thread reports in between.
    const int32_t done = getDoneCount();
    const std::set<dtpVORNObjectRef> problems = getProblemObjects();
    dtpXMLElement element;
    element.setName(getActionName(), true);
    // The attribute is missing when nothing was relinked, so a reader of the reply has to take its
    // absence as 0.
    if (done != 0)
        element.setAttribute(u"DoneCount", dtpVORNStringUtils::toString(done, false));
    dtpUserMessageHandler& messages = dtpUserMessageHandler::current();
    std::u16string message = dtpVORNStringUtils::toString(done, false) + u" " + messages.translate(kDoneKey);
    if (!problems.empty()) {
        message += u"\n" + messages.translate(kProblemKey);
        bool first = true;
        // Each object goes into the reply as a child element and into the message by its
        // identifier, giving for example " 12, 15" after the translated text. The order is that of
        // the set.
        for (const dtpVORNObjectRef& object : problems) {
            dtpXMLElement problem;
            problem.setName(u"ProblemObject", true);
            problem.setObjectRefAttributes(u"O", u"OT", object);
            element.addChild(problem);
            message += (first ? u" " : u", ") + object.objectID;
            first = false;
        }
        DTP_USER_ALERT_WITH_DETAIL(kRelinkKey, message, kErrorAlert);
    } else if (missingOnly) {
        // A run for missing images only stays quiet when all went well; problems raise an alert in
        // either mode.
        DTP_LOG(dtpLog::kInfo, "%s: %ls\n", kRelinkKey, message.c_str());
    } else {
        DTP_USER_ALERT_WITH_DETAIL(kRelinkKey, message, kInformationAlert);
    }
    reply = element.toString(dtpXMLElement::kTree);
    return reply;
}

void dtpRelinkAssetHandler::relinkItems(dtpPageItemIterator& items, bool missingOnly) {
    while (items.hasNext())
        if (std::unique_ptr<dtpPageItem> item = items.getCurrentItem())
            relinkItem(*item, missingOnly);
}

// Images are the end of the recursion; tables and other items lead on to what they contain, at any
// depth.
void dtpRelinkAssetHandler::relinkItem(dtpPageItem& item, bool missingOnly) {
    // Ends the branch, so the contents of an item that cannot be modified are not visited either.
    if (!item.canModify())
        return;
    if (auto* asset = dynamic_cast<dtpPageItemAsset*>(&item)) {
        asset->resetAssetPath(missingOnly);
        return;
    }
    if (auto* table = dynamic_cast<dtpPageItemTable*>(&item)) {
        // Each cell goes through relinkItem again, so an image, a text frame or another table
        // inside a cell is handled by the same rules.
        if (dtpPageItemTableHelper* cells = table->getTableHelper())
            for (std::unique_ptr<dtpPageItem> cell = cells->firstItem(); cell; cell = cells->nextItem())
                relinkItem(*cell, missingOnly);
        return;
    }
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    if (!factory)
        return;
    dtpPageItemIteratorOptions options = iteratorOptions();
    // For the children of an item, tables are switched off and all inline items are switched on;
    // the other flags stay as in the walk through the document.
    options[dtpPageItemIteratorOptions::kTables] = false;
    options[dtpPageItemIteratorOptions::kAllInlineItems] = true;
    if (std::unique_ptr<dtpPageItemIterator> children = factory->createChildIterator(options, item))
        relinkItems(*children, missingOnly);
}
