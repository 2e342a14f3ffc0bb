#pragma once
// The process-wide cache of server documents opened in the host without a window: a document is
// downloaded once, opened from a local file and shared among its users until nobody needs it.
// Entries are kept most recently used first; a tidy closes documents nobody uses beyond the size
// setting CS (a negative one turns eviction off). One recursive lock guards every operation,
// also while documents are opened, closed or downloaded.
//
// An entry in use is never freed: its helper lives until the last user lets go, so a user's
// handle never dangles, even when the document was closed or replaced behind the cache's back.
//
// A job of automatic pagination is a series of runs under one scope name (its processInternalID).
// The templates a run holds for its job stay open after the run, whatever the size setting, and
// the job's next runs find them without asking the server, until a run of another job begins or
// the cache is cleared.

#include "dtpAssetDetail.h"
#include "dtpFetchResult.h"
#include "dtpMount.h"
#include "dtpObjectDetail.h"
#include "dtpSaveAndRestore.h"
#include "dtpVORNObjectRef.h"

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class dtpCachedDocHelper;
class dtpObjectDetailRequest;

class DocumentCache {
public:
    using Helper = std::shared_ptr<dtpCachedDocHelper>;

    struct CachedDocument {
        Helper helper;
        int32_t refCount = 1;
        std::u16string scope;
        bool deleteOnClose = false;
        int32_t mode = 0;
        bool keep = false;
        // A template held for the job of its scope (holdForJob).
        bool heldForJob = false;
        // The object the template was asked for when that is not the document's own (the
        // version of a publication's master document); empty otherwise.
        dtpVORNObjectRef openedFor;
    };

    static DocumentCache& getInstance();
    ~DocumentCache();

    // Opens the file into a new entry (in use once) at the front; null when it cannot be opened.
    Helper openAndAdd(int32_t mode, const std::u16string& path, bool ensureSaved, bool deleteOnClose);
    // The entry of that document name or server object (same mode), now used once more.
    Helper findByName(const std::u16string& name);
    Helper findByObject(const dtpAssetDetail& asset, int32_t mode);
    // Drops the older download of the asset's object (same mode) that nobody uses.
    void removeForObject(const dtpAssetDetail& asset, int32_t mode);
    // The document of a downloaded asset: the cached one when the server sent no content,
    // else the new download.
    Helper findOrLoad(const dtpVORNObjectRef& object, const dtpAssetDetail& asset, int32_t mode);
    // A local file of the folder, by name first.
    Helper open(int32_t mode, const std::u16string& folder, const std::u16string& name, bool deleteOnClose);
    // Inside a suppress scope: the document of the request's object made or found in it, or
    // held for the scope's job as that object's template.
    Helper getCachedDocHelper(const dtpObjectDetailRequest& request, int32_t mode);
    // Inside a suppress scope: the helper's document stays open for the scope's job after the
    // run, found again by its own object and by openedFor (when not empty). Outside one: nothing.
    void holdForJob(const dtpCachedDocHelper* helper, const dtpVORNObjectRef& openedFor);
    // The server's detail, told which document versions the cache already holds.
    dtpFetchResult<dtpObjectDetail> getObjectDetailWithCache(const dtpObjectDetailRequest& request, int32_t mode);
    // The same for many requests in one call.
    dtpFetchResult<std::vector<dtpObjectDetail>> getObjectDetailsWithCache(const std::vector<dtpObjectDetailRequest>& requests,
                                                                           int32_t mode);
    dtpFetchResult<dtpMount::Response> getMountSettings(const dtpMount::Request& request);

    // Writes a download with the writer of the mode (0 named after the object, 1 and 2 unique
    // copies); the path, or empty when nothing was written.
    static std::u16string writeDownload(int32_t mode, const dtpAssetDetail& asset, const dtpVORNObjectRef& object);

    void release(const dtpCachedDocHelper* helper);
    void markKeep(const dtpCachedDocHelper* helper);
    // Without leaveOpen the downloaded documents are closed first; every entry goes.
    void clear(bool leaveOpen);
    // clear (true) with the size reset; no document is closed.
    void reset();
    void tidyCache();

    // A placement run's scope, for as long as it lives: the documents opened meanwhile belong
    // to it and getCachedDocHelper finds only those. An inner scope gives the outer one back.
    class Suppression {
    public:
        explicit Suppression(std::u16string scope);
        ~Suppression();
        Suppression(const Suppression&) = delete;
        Suppression& operator=(const Suppression&) = delete;

    private:
        friend class DocumentCache;
        std::u16string fScope;
        dtpSaveAndRestore<const Suppression*> fRunning;
    };

    void dumpDocInfo(const char16_t* tag);

    // A copy of the entries, most recently used first.
    std::vector<CachedDocument> getEntries() const;

private:
    DocumentCache() = default;
    // Deletes the entry's document when it is open and nobody holds it any more.
    void closeEntry(CachedDocument& entry);
    std::vector<dtpAssetDetail> versionStamps(const int32_t* mode) const;
    // The scope of the placement run going on; empty outside one.
    static std::u16string suppressScope();
    static const Suppression*& runningSuppression();

    mutable std::recursive_mutex fLock;
    int32_t fCacheSize = 0;
    // The scope name of the last job begun: its held templates stay until another begins.
    std::u16string fJobScope;
    std::list<CachedDocument> fCache;
};
