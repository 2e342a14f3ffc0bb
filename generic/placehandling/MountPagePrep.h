#pragma once
// The target page of one planned-page mount: its page number (found or appended), its origin,
// the agreement of the mounted layer versions with the plan, and the page template to use.

#include "dtpVersionDetail.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class dtpCachedDoc;
class dtpDocument;
class dtpDocumentHelper;
class dtpObjectDetail;
class dtpPageItem;
class dtpPageTemplateStructure;

class MountPagePrep {
public:
    // Pages a plan may append beyond the document's last page; a plan's number comes from
    // server text, so one named "999999" must not grow the document without end.
    static constexpr int32_t kDefaultMaxPagesAppended = 1000;
    static inline int32_t maxPagesAppended = kDefaultMaxPagesAppended;

    // Finds (or appends) the plan's page; origin receives the page's left and top in points.
    MountPagePrep(dtpDocument& document, const dtpObjectDetail& plan, std::pair<double, double>& origin);

    // -1 when the page cannot be mounted.
    int32_t getTargetPageNumber() const { return fTargetPageNumber; }
    int32_t getTemplatePageIndex() const { return fTemplatePageIndex; }
    // The server's mapping of the plan's versions, asked for once per preparation: the layer
    // check may have read it already.
    const std::vector<dtpVersionDetail>& getPlanVersions();

    // The plan's page template with structure filled from the page used; null without one.
    std::unique_ptr<dtpCachedDoc> openPageTemplate(dtpPageTemplateStructure& structure);
    // Copies the publication template's page of the target page's parity onto the target page.
    void applyPubTemplate(dtpDocument& target, dtpCachedDoc* pubTemplate, const std::vector<dtpVersionDetail>& versions,
                          int32_t targetPageIndex);
    // The items of one page in the iterator's order; empty (logged) without an iterator.
    static std::vector<std::unique_ptr<dtpPageItem>> getItemsOnPage(dtpDocumentHelper& helper, int32_t pageIndex);

private:
    void findTargetPage();
    void checkLayerVersions(dtpDocument& document);

    dtpDocumentHelper* fDocumentHelper;
    const dtpObjectDetail& fPlan;
    std::pair<double, double>& fOrigin;
    int32_t fTargetPageNumber = -1;
    int32_t fTemplatePageIndex = 0;
    std::optional<std::vector<dtpVersionDetail>> fPlanVersions;
};
