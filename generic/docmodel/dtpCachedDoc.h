#pragma once
// A document of the document cache: a dtpDocument over one cached server document. Destroying
// it gives the document back to the cache. The factory operations are the ways callers obtain
// one: by server object, by place request, by an object's default template, by a publication
// version. Each gives an owned document or null.

#include "DocumentCache.h"
#include "dtpSaveAndRestore.h"
#include "dtpVORNUtils.h"
#include "dtpDocument.h"
#include "dtpMount.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class dtpCachedDocHelper;
class dtpPlaceData;
class dtpWorkspaceID;

class dtpCachedDoc : public dtpDocument {
public:
    // The log category of cached documents and their cache.
    static constexpr const char* kLogCategory = "dtpCachedDoc";
    // Wraps a helper the cache counts as used once for this document; null for no helper.
    static std::unique_ptr<dtpCachedDoc> create(DocumentCache::Helper helper);
    ~dtpCachedDoc() override;

    class Factory {
    public:
        // The document asset of a server object.
        static std::unique_ptr<dtpCachedDoc> open(const dtpContextID& context, const std::u16string& ignored,
                                                  const dtpVORNObjectRef& object, int32_t mode);
        static std::unique_ptr<dtpCachedDoc> openTemplateForPlaceData(dtpPlaceData& request, dtpDocument* target);
        static std::unique_ptr<dtpCachedDoc> openFromObjectDetail(const dtpContextID& context,
                                                                  const dtpWorkspaceID& workspace,
                                                                  const dtpVORNObjectRef& object);
        // The master document of the publication that the version object belongs to; null
        // (reported) when it cannot be found or opened. Inside a pagination job it is held for
        // the job, whose later runs get it without asking the server.
        static std::unique_ptr<dtpCachedDoc> openPublicationTemplateFromVersion(const dtpContextID& context,
                                                                                const std::u16string& ignored,
                                                                                const dtpVORNObjectRef& version);
    };

    // The templates of one place request while it lives: each distinct template is asked for,
    // downloaded, opened and stamped once and stays open until the request is done, and the
    // default templates of the request's items are asked for in one call. An inner scope gives
    // the outer one back when it ends.
    //
    //   dtpCachedDoc::RequestTemplates templates;
    //   while (pending) { auto doc = dtpCachedDoc::Factory::openTemplateForPlaceData(request, target); ... }
    class RequestTemplates {
    public:
        RequestTemplates();
        ~RequestTemplates();
        RequestTemplates(const RequestTemplates&) = delete;
        RequestTemplates& operator=(const RequestTemplates&) = delete;

        // The ID of the template the request's item will be placed with, when that is known
        // without asking the server (a fixed template, or a default template the batch told);
        // empty otherwise.
        static std::u16string templateOf(const dtpPlaceData& request, uint64_t item);

    private:
        friend class dtpCachedDoc;
        static RequestTemplates*& running();
        // The open template document of the object (by its ID), used once more; null when the
        // request has not opened it.
        DocumentCache::Helper find(const dtpVORNObjectRef& object) const;
        // Keeps the cache's document of the asset open for the object's ID.
        void hold(const dtpVORNObjectRef& object, const dtpVORNObjectRef& asset);
        // The default template of the item's object, when the batch told it.
        const dtpVORNObjectRef* defaultOf(const dtpVORNObjectRef& object) const;
        // Asks in one call for the default templates of the request's items after the current
        // one (whose template is given), and opens those not open yet; once per scope.
        void askDefaults(const dtpPlaceData& request, const dtpVORNObjectRef& currentTemplate);

        struct Held {
            dtpVORNObjectRef asset;
            std::unique_ptr<dtpCachedDoc> document;
        };
        std::map<std::u16string, Held> fHeld;
        std::map<dtpVORNObjectRef, dtpVORNObjectRef> fDefaults;
        bool fDefaultsAsked = false;
        dtpSaveAndRestore<RequestTemplates*> fRunning;
    };

    // The server's mount rules for the request, with the document of each rule's template:
    // documents[i] belongs to response.infos[i] (null when the rule's template could not be
    // loaded). False, with no rules, when the server could not be asked or did not answer "OK".
    static bool getMountSettings(const dtpMount::Request& request, const dtpContextID& context,
                                 dtpMount::Response& response, std::vector<std::unique_ptr<dtpCachedDoc>>& documents);
    // The document of each rule's template, as getMountSettings hands them out: a template that
    // came with the answer is written, opened and stamped into the cache, so that a later open of
    // it is answered without its content; inside a pagination job it is held for the job.
    static std::vector<std::unique_ptr<dtpCachedDoc>> openMountTemplates(const dtpMount::Response& response,
                                                                        const dtpContextID& context);

    // The template the application setting SD (the presentation source) names for the request:
    // 1 the object's default template, 2 the server's mount rules; null for other values.
    static DocumentCache::Helper templateFromSetting(const dtpPlaceData& request, int32_t source,
                                                     dtpDocument* target);
    // Writes the asset's object, parent and version into a downloaded document's data.
    static void stampDocData(dtpCachedDocHelper& helper, const dtpAssetDetail& asset, const dtpContextID& context,
                             const dtpWorkspaceID& workspace);
    // A plain document over a copy of this one.
    std::unique_ptr<dtpDocument> openCopy();
    void markKeep();
    static void clearCache() { DocumentCache::getInstance().clear(false); }
    static void resetCache() { DocumentCache::getInstance().reset(); }
    // Deletes the files of the working folders (at start-up, before any document is cached).
    static void deleteCacheFiles() { dtpVORNUtils::cleanPluginFolders(); }

    dtpCachedDocHelper* getCachedDocHelper() const { return fCachedHelper.get(); }

private:
    dtpCachedDoc(DocumentCache::Helper helper, std::unique_ptr<dtpDocumentHelper> documentHelper);

    DocumentCache::Helper fCachedHelper;
};
