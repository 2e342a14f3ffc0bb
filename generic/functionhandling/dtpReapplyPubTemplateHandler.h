#pragma once
// The document action "reapplyPublicationTemplate": replaces the furniture an earlier run copied
// from the publication template by the current template's items, page by page.

#include "dtpPlaceData.h"
#include "dtpVORNPlaceDataHolder.h"
#include "dtpVersionDetail.h"
#include "dtpVersionLayerMap.h"

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class dtpDocument;
class dtpDocumentHelper;
class dtpPageItem;

class dtpReapplyPubTemplateHandler {
public:
    static dtpReapplyPubTemplateHandler& getInstance();
    static const char16_t* getActionName() { return u"reapplyPublicationTemplate"; }

    // "OK", or why nothing was changed: the earlier copies go only once the template is open.
    const std::u16string& perform(std::u16string& reply, dtpDocument& document);
    // Collects the page records and asks for the versions' details; false without a version.
    bool prepare(dtpDocument& document);
    // After prepare: deletes the earlier copies and copies the open template's pages onto the
    // document's; without a template the earlier copies stay and the reply is an error.
    std::u16string applyTemplate(dtpDocument& document, dtpDocument* pubTemplate);

    // The versions on the document's items, each page's topmost (then leftmost) place record
    // with a section, and the items an earlier run copied from the template.
    void collectPageRecords(dtpDocument& document);
    // The template spreads of left-hand and right-hand pages, 1 where the server names none
    // the template has.
    std::pair<int32_t, int32_t> getPubTemplateSpreads(const dtpVersionDetail& version, dtpDocumentHelper& pubTemplate);
    // Template layer to document layers; a template layer that is also a target is copied onto
    // its namesake too.
    static dtpTemplateLayerMap buildLayerMap(dtpDocumentHelper& pubTemplate,
                                             const std::vector<dtpVersionDetail>& details);
    static std::vector<std::unique_ptr<dtpPageItem>> getItemsOnPage(dtpDocumentHelper& pubTemplate, int32_t page);

private:
    void copyOntoPage(dtpDocumentHelper& pubTemplate, dtpDocumentHelper& document, int32_t page,
                      std::pair<int32_t, int32_t> spreads, const dtpTemplateLayerMap& layers);

    dtpPlaceData fPlaceRequest;
    std::set<std::u16string> fVersionIDs;
    std::vector<dtpVORNPlaceDataHolder> fPageRecords;
    std::vector<dtpVersionDetail> fVersionDetails;
    std::vector<std::unique_ptr<dtpPageItem>> fEarlierCopies;
};
