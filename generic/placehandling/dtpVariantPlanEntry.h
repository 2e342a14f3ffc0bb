#pragma once
// The variant flat-plan handler as the façades see it: each entry makes one handler for the plan
// and the variant, runs one operation and destroys the handler again, so the handler is the
// active place adaptor only for that call. The placement engines install the implementation;
// until then getInstance() is null and the façades log an error and fail.

#include "dtpInstalledInstance.h"
#include "dtpVORNPlaceDataHolder.h"
#include "dtpVariantInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class dtpDocument;
class dtpDocumentHelper;
class dtpObjectDetail;

class dtpVariantPlanEntry : public dtpInstalledInstance<dtpVariantPlanEntry> {
public:
    virtual ~dtpVariantPlanEntry() = default;

    // A new document of the variant plan, made in the plan's context and workspace; it stays
    // open in the host. Null when it cannot be made.
    virtual std::unique_ptr<dtpDocumentHelper> createDocFromVariantPlan(const dtpObjectDetail& plan,
                                                                        const dtpVariantInfo& variant) = 0;

    // The document's operations, one handler per variant; every variant is handled, and the
    // result is false when one failed (the caller alerts once).
    // Mounts each variant's planned page: copies of the base's content and its own cells.
    virtual bool mountPlanVariants(dtpDocument& document, const dtpObjectDetail& plan,
                                   const std::vector<dtpVariantInfo>& variants) = 0;
    // Copies the base's content onto each variant's layers, or with remove takes the copies away.
    virtual bool processVariantContent(dtpDocument& document, const dtpObjectDetail& plan,
                                       const std::vector<dtpVariantInfo>& variants, bool remove) = 0;
    // The same with the sibling as the source of the content.
    virtual bool processCopySiblingVariantContent(dtpDocument& document, const dtpObjectDetail& plan,
                                                  const std::u16string& siblingID,
                                                  const std::vector<dtpVariantInfo>& variants, bool remove) = 0;
    // Deletes the items of the deleted cells and mounts the indexed cells again (alerted once).
    virtual bool cellAction(dtpDocument& document, const dtpObjectDetail& plan,
                            const std::vector<dtpVORNPlaceDataHolder::MountedItemInfo>& deletedCells,
                            const std::vector<int32_t>& cellIndexes, const dtpVariantInfo& variant) = 0;
    // The layer name with the variant's name replaced by the variant's display name.
    virtual std::u16string variantLayerName(const dtpObjectDetail& plan, const dtpVariantInfo& variant,
                                            const std::u16string& layerName) = 0;
};
