// The process-wide cache of server documents open without a window.

#include "DocumentCache.h"

#include "dtpAssetFileWriter.h"
#include "dtpCachedDoc.h"
#include "dtpCachedDocHelper.h"
#include "dtpLog.h"
#include "dtpObjectDetailRequest.h"
#include "dtpObjectRetrievalInterface.h"
#include "dtpPageFactory.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNStringUtils.h"
#include "dtpVORNUtils.h"

namespace {

// False also for an entry whose document the host has closed in the meantime; such entries are
// dropped by tidyCache and getCachedDocHelper.
bool isOpen(const DocumentCache::CachedDocument& entry) { return entry.helper && entry.helper->isOpen(); }

}  // namespace

DocumentCache& DocumentCache::getInstance() {
    static DocumentCache instance;
    return instance;
}

// The cache goes with the process; the host closes its documents itself.
DocumentCache::~DocumentCache() { reset(); }

// Closes the document only; taking the entry out of the list is left to the caller.
void DocumentCache::closeEntry(CachedDocument& entry) {
    if (isOpen(entry))
        entry.helper->close(entry.deleteOnClose);
}

// Works in two passes: first the entries whose documents are no longer open are dropped, even
// those in use, then documents over the configured size are closed. Both walk from the back, where
// the longest unused entries gather, because new and found entries go to the front.
void DocumentCache::tidyCache() {
    std::lock_guard<std::recursive_mutex> lock(fLock);
    // Read again at each tidy, so a changed setting takes effect with the next call.
    fCacheSize = dtpVORNUtils::getVORNAppDataHolder().CS;
    for (auto entry = fCache.end(); entry != fCache.begin();) {
        --entry;
        if (entry->refCount < 0)
            dumpDocInfo(u"tidyCache");
        if (isOpen(*entry))
            continue;
        if (entry->refCount > 0)
            DTP_LOG_CATEGORY(dtpLog::kDebug, dtpCachedDoc::kLogCategory, "Document gone away but was still in use");
        // erase returns the entry behind the removed one, and the next decrement steps to the one
        // in front of it, so none is skipped.
        entry = fCache.erase(entry);
    }
    // Compared as unsigned numbers: a negative size never evicts.
    if (fCache.size() < static_cast<size_t>(static_cast<uint32_t>(fCacheSize)))
        return;
    // With 7 entries and a size of 5, two are to go; with 5 entries the count is 0 and the loop
    // does not run. Entries passed over below do not lower the count, so the cache may stay above
    // its size.
    size_t toEvict = fCache.size() - static_cast<size_t>(fCacheSize);
    const std::u16string scope = suppressScope();
    for (auto entry = fCache.end(); entry != fCache.begin() && toEvict > 0;) {
        --entry;
        // A run's documents stay while its scope lasts: each of its mounts would load them again;
        // its job's templates stay for the job's next runs.
        if (entry->refCount >= 1 || entry->keep || (!scope.empty() && entry->scope == scope) ||
            (entry->heldForJob && entry->scope == fJobScope))
            continue;
        closeEntry(*entry);
        entry = fCache.erase(entry);
        --toEvict;
    }
}

// The entry is added only after the host has opened the document; a failed open returns null and
// adds nothing.
DocumentCache::Helper DocumentCache::openAndAdd(int32_t mode, const std::u16string& path, bool ensureSaved,
                                                bool deleteOnClose) {
    std::lock_guard<std::recursive_mutex> lock(fLock);
    // Runs before the new document is added, so a full cache holds one more than its size until
    // the next tidy: 5 of 5 becomes 6.
    tidyCache();
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    Helper helper(factory ? factory->createCachedDocHelper() : nullptr);
    if (!helper || !helper->open(path)) {
        DTP_LOG(dtpLog::kInfo, "Document %ls not opened - the host could not open it", path.c_str());
        return nullptr;
    }
    if (ensureSaved)
        helper->ensureSaved(path);
    CachedDocument entry;
    entry.helper = helper;
    // Ties the document to the running scope, which protects it from eviction and lets
    // getCachedDocHelper find it. Outside a run the scope is empty and does neither.
    entry.scope = suppressScope();
    entry.deleteOnClose = deleteOnClose;
    entry.mode = mode;
    fCache.push_front(entry);
    DTP_LOG_CATEGORY(dtpLog::kDebug, "CachedDocument", "Created for \"%ls\" mode: %d",
                     helper->getBasicData().name.c_str(), mode);
    return helper;
}

// A hit counts as a use by the caller, who has to give it back through release; until then the
// document is not evicted.
DocumentCache::Helper DocumentCache::findByName(const std::u16string& name) {
    std::lock_guard<std::recursive_mutex> lock(fLock);
    tidyCache();
    for (auto entry = fCache.begin(); entry != fCache.end(); ++entry) {
        if (!entry->helper || entry->helper->getBasicData().name != name)
            continue;
        ++entry->refCount;
        // splice moves the entry to the front without copying it, which keeps the list ordered by
        // last use.
        fCache.splice(fCache.begin(), fCache, entry);
        return fCache.front().helper;
    }
    return nullptr;
}

// Mode and asset reference together identify an entry, so the same asset can be cached once for
// each mode. As with findByName, a hit has to be released.
DocumentCache::Helper DocumentCache::findByObject(const dtpAssetDetail& asset, int32_t mode) {
    std::lock_guard<std::recursive_mutex> lock(fLock);
    tidyCache();
    for (auto entry = fCache.begin(); entry != fCache.end(); ++entry) {
        if (entry->mode != mode || !entry->helper || entry->helper->getBasicData().assetRef != asset.assetRef)
            continue;
        ++entry->refCount;
        // Outside a run this is empty, so a find there also takes away the protection that the
        // entry had from an earlier scope.
        const std::u16string scope = suppressScope();
        if (entry->scope != scope) {
            // Another scope's user: held no longer for the job it was held for.
            entry->scope = scope;
            entry->heldForJob = false;
            // From here on getCachedDocHelper can find the entry only by its asset reference.
            entry->openedFor = dtpVORNObjectRef();
        }
        fCache.splice(fCache.begin(), fCache, entry);
        return fCache.front().helper;
    }
    return nullptr;
}

// Only the first match from the front, the most recently used, is looked at.
void DocumentCache::removeForObject(const dtpAssetDetail& asset, int32_t mode) {
    std::lock_guard<std::recursive_mutex> lock(fLock);
    for (auto entry = fCache.begin(); entry != fCache.end(); ++entry) {
        if (entry->mode != mode || !entry->helper || entry->helper->getBasicData().assetRef != asset.assetRef)
            continue;
        // A copy still in use stays with its users; the new download goes in front of it and a
        // later tidy closes the old one once it is released.
        if (entry->refCount > 0)
            return;
        closeEntry(*entry);
        // The iterator is invalid after this, hence the immediate return.
        fCache.erase(entry);
        return;
    }
}

DocumentCache::Helper DocumentCache::findOrLoad(const dtpVORNObjectRef& object, const dtpAssetDetail& asset,
                                                int32_t mode) {
    // The mutex has to be recursive: the methods called below lock it again on the same thread.
    std::lock_guard<std::recursive_mutex> lock(fLock);
    tidyCache();
    // Without content there is nothing to write, so only a cached copy can serve; the result is
    // null when there is none.
    if (asset.content.empty())
        return findByObject(asset, mode);
    // An unused older copy is closed before the new file is written.
    removeForObject(asset, mode);
    const std::u16string path = writeDownload(mode, asset, object);
    // Downloads are the documents saved under their path after opening and flagged for deletion on
    // close. An empty path means that nothing was written.
    return path.empty() ? nullptr : openAndAdd(mode, path, true, true);
}

// The mode decides how the file is named: 0 by the object's identifier, 1 as a unique file without
// it, 2 as a unique file with it. An unknown mode gives an empty path, which findOrLoad turns into
// null.
std::u16string DocumentCache::writeDownload(int32_t mode, const dtpAssetDetail& asset,
                                            const dtpVORNObjectRef& object) {
    dtpAssetFileWriter* writer = dtpAssetFileWriter::getInstance();
    if (!DTP_ASSERT(writer))
        return u"";
    switch (mode) {
    case 0:
        return writer->writeTempFileWithID(asset, object.objectID);
    case 1:
        return writer->writeUniqueTempFile(asset, u"");
    case 2:
        return writer->writeUniqueTempFile(asset, object.objectID);
    default:
        DTP_LOG(dtpLog::kInfo, "Download not written - unknown cache mode %d", mode);
        return u"";
    }
}

DocumentCache::Helper DocumentCache::open(int32_t mode, const std::u16string& folder, const std::u16string& name,
                                          bool deleteOnClose) {
    std::lock_guard<std::recursive_mutex> lock(fLock);
    tidyCache();
    // The name alone decides: neither folder nor mode is compared with the cached entry. The hit
    // is already counted as a use by findByName.
    if (Helper found = findByName(name)) {
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpCachedDoc::kLogCategory,
                         "Document %ls already open. Returning doc from cache.", name.c_str());
        return found;
    }
    dtpPageFactory* factory = dtpPageFactory::getInstance();
    // Serves only to build the path; openAndAdd creates the helper that goes into the cache.
    std::unique_ptr<dtpCachedDocHelper> pathMaker = factory ? factory->createCachedDocHelper() : nullptr;
    if (!pathMaker) {
        DTP_LOG(dtpLog::kInfo, "Document %ls not opened - the host makes no cached documents", name.c_str());
        return nullptr;
    }
    return openAndAdd(mode, pathMaker->getFilePath(folder, name), false, deleteOnClose);
}

// Answers a request from the documents of the running scope, without the server. It does not tidy,
// so it removes closed entries on its way, and it leaves a hit at its place in the list. The hit
// is counted and has to be released.
DocumentCache::Helper DocumentCache::getCachedDocHelper(const dtpObjectDetailRequest& request, int32_t mode) {
    std::lock_guard<std::recursive_mutex> lock(fLock);
    const std::u16string scope = suppressScope();
    if (scope.empty())
        return nullptr;
    for (auto entry = fCache.end(); entry != fCache.begin();) {
        --entry;
        if (entry->scope != scope || entry->mode != mode)
            continue;
        if (!isOpen(*entry)) {
            if (entry->refCount > 0)
                DTP_LOG_CATEGORY(dtpLog::kDebug, dtpCachedDoc::kLogCategory, "Document gone away but was still in use");
            entry = fCache.erase(entry);
            continue;
        }
        const dtpAssetDetail basic = entry->helper->getBasicData();
        // A document matches by its own asset reference or by the object it was opened for, as
        // recorded by holdForJob.
        const bool named = basic.assetRef == request.objectRef ||
                           (!entry->openedFor.isEmpty() && entry->openedFor == request.objectRef);
        // A document without a version is never offered here, nor is it listed by versionStamps.
        if (basic.version.empty() || !named)
            continue;
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpCachedDoc::kLogCategory, "getCachedDocHelper suppressing %ls\n",
                         basic.toString().c_str());
        ++entry->refCount;
        return entry->helper;
    }
    return nullptr;
}

// Keeps a document beyond the end of its run: tidyCache spares a held entry as long as its scope
// equals the job scope, which stays set until a run with another scope starts or the cache is
// cleared. Does nothing outside a run.
void DocumentCache::holdForJob(const dtpCachedDocHelper* helper, const dtpVORNObjectRef& openedFor) {
    std::lock_guard<std::recursive_mutex> lock(fLock);
    const std::u16string scope = suppressScope();
    if (scope.empty())
        return;
    for (CachedDocument& entry : fCache)
        if (entry.helper.get() == helper) {
            // A document opened under another scope has to take the running one, or the hold would
            // not match the job scope.
            entry.scope = scope;
            entry.heldForJob = true;
            if (!openedFor.isEmpty())
                entry.openedFor = openedFor;
            return;
        }
}

// Lists the versions of the cached documents to send along with a request; a null mode takes those
// of every mode. It takes no lock itself: the methods calling it here already hold it.
std::vector<dtpAssetDetail> DocumentCache::versionStamps(const int32_t* mode) const {
    std::vector<dtpAssetDetail> stamps;
    for (const CachedDocument& entry : fCache) {
        if (!entry.helper || (mode && entry.mode != *mode))
            continue;
        dtpAssetDetail basic = entry.helper->getBasicData();
        if (basic.version.empty())
            continue;
        DTP_LOG_CATEGORY(dtpLog::kDebug, dtpCachedDoc::kLogCategory, "dtpCached cache contains %s\n",
                         dtpVORNStringUtils::toUTF8(basic.toString()).c_str());
        stamps.push_back(std::move(basic));
    }
    return stamps;
}

dtpFetchResult<dtpObjectDetail> DocumentCache::getObjectDetailWithCache(const dtpObjectDetailRequest& request,
                                                                        int32_t mode) {
    std::lock_guard<std::recursive_mutex> lock(fLock);
    // Has to come before the stamps are gathered: a stamp for a document closed by the host would
    // announce a copy that findOrLoad could not find.
    tidyCache();
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval))
        return dtpFetchResult<dtpObjectDetail>::failure(dtpFetchReason::kNotConnected);
    // A request without a selector counts as not asking for the default template.
    const bool defaultTemplate = request.getSelector() && request.getSelector()->getDefaultTemplate;
    return retrieval->fetchSingleObjectDetail(request, defaultTemplate, versionStamps(&mode));
}

dtpFetchResult<std::vector<dtpObjectDetail>> DocumentCache::getObjectDetailsWithCache(
    const std::vector<dtpObjectDetailRequest>& requests, int32_t mode) {
    std::lock_guard<std::recursive_mutex> lock(fLock);
    tidyCache();
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval))
        return dtpFetchResult<std::vector<dtpObjectDetail>>::failure(dtpFetchReason::kNotConnected);
    return retrieval->fetchObjectDetails(requests, versionStamps(&mode));
}

dtpFetchResult<dtpMount::Response> DocumentCache::getMountSettings(const dtpMount::Request& request) {
    std::lock_guard<std::recursive_mutex> lock(fLock);
    tidyCache();
    dtpObjectRetrievalInterface* retrieval = dtpObjectRetrievalInterface::getInstance();
    if (!DTP_ASSERT(retrieval))
        return dtpFetchResult<dtpMount::Response>::failure(dtpFetchReason::kNotConnected);
    // Mount settings are not tied to one mode, so the stamps of all modes are sent.
    return retrieval->getMountSettings(request, versionStamps(nullptr), false);
}

// Gives back one use, as counted by the find methods. A count below zero is only logged.
void DocumentCache::release(const dtpCachedDocHelper* helper) {
    std::lock_guard<std::recursive_mutex> lock(fLock);
    for (CachedDocument& entry : fCache) {
        if (entry.helper.get() != helper)
            continue;
        if (--entry.refCount < 0)
            dumpDocInfo(u"release");
    }
    // The document just released may be closed right here if the cache is over its size and
    // nothing else protects it.
    tidyCache();
}

// Exempts the document from eviction by size only: removeForObject and clear do not look at the
// mark, and a closed document is dropped regardless.
void DocumentCache::markKeep(const dtpCachedDocHelper* helper) {
    std::lock_guard<std::recursive_mutex> lock(fLock);
    for (CachedDocument& entry : fCache)
        if (entry.helper.get() == helper) {
            entry.keep = true;
            return;
        }
}

// Forgets the entries whether in use or not. Unless they are to be left open, the documents
// flagged for deletion are closed first; others stay open in the host.
void DocumentCache::clear(bool leaveOpen) {
    std::lock_guard<std::recursive_mutex> lock(fLock);
    if (!leaveOpen)
        for (CachedDocument& entry : fCache)
            if (entry.deleteOnClose && isOpen(entry))
                entry.helper->close(true);
    fCache.clear();
    fJobScope.clear();
}

void DocumentCache::reset() {
    std::lock_guard<std::recursive_mutex> lock(fLock);
    clear(true);
    // Lasts only until the next tidy, which reads the configured size again.
    fCacheSize = 0;
}

// Returns a reference to the pointer itself, so that a Suppression can replace it and later put
// the previous one back.
const DocumentCache::Suppression*& DocumentCache::runningSuppression() {
    static const Suppression* running = nullptr;
    return running;
}

std::u16string DocumentCache::suppressScope() {
    const Suppression* running = runningSuppression();
    return running ? running->fScope : std::u16string();
}

// Starts a run: its scope becomes the running one while the previous is remembered, so runs can be
// nested.
DocumentCache::Suppression::Suppression(std::u16string scope)
    : fScope(std::move(scope)), fRunning(runningSuppression(), this) {
    DocumentCache& cache = getInstance();
    {
        // A run of another job lets the last job's templates go at the next tidy.
        std::lock_guard<std::recursive_mutex> lock(cache.fLock);
        cache.fJobScope = fScope;
    }
    cache.dumpDocInfo(u"setSuppress");
}

DocumentCache::Suppression::~Suppression() {
    // The run's documents are let go as soon as its scope is no longer the running one, all but
    // the templates held for its job.
    fRunning.set(fRunning.saved());
    DocumentCache& cache = getInstance();
    cache.dumpDocInfo(u"removeSuppress");
    // The job scope is deliberately not cleared with the run; it is what lets the held templates
    // survive this tidy. Tidying before the restore above would still spare all of the run's
    // documents.
    cache.tidyCache();
}

// Locks for itself, as the Suppression calls it without holding the lock.
void DocumentCache::dumpDocInfo(const char16_t* tag) {
    std::lock_guard<std::recursive_mutex> lock(fLock);
    static const char* const kDump = "dumpDocInfo";
    DTP_LOG_CATEGORY(dtpLog::kDebug, kDump, "%ls Document Cache fCacheSize=%d fCache.size()=%d", tag, fCacheSize,
                     static_cast<int32_t>(fCache.size()));
    for (const CachedDocument& entry : fCache) {
        if (isOpen(entry))
            DTP_LOG_CATEGORY(dtpLog::kDebug, kDump, "%ls Document Cache contains \"%ls\" refCount: %d", tag,
                             entry.helper->getBasicData().name.c_str(), entry.refCount);
        else
            DTP_LOG_CATEGORY(dtpLog::kDebug, kDump, "%ls Document Cache contains gone item \"%x\" refCount: %d", tag,
                             static_cast<unsigned>(reinterpret_cast<uintptr_t>(entry.helper.get())), entry.refCount);
    }
}

// A snapshot: later changes to the cache do not show in it, but the copied entries share their
// helpers with the cache.
std::vector<DocumentCache::CachedDocument> DocumentCache::getEntries() const {
    std::lock_guard<std::recursive_mutex> lock(fLock);
    return {fCache.begin(), fCache.end()};
}
