#pragma once
// The variant flat-plan handler as the façades see it: each entry makes one handler for the plan
// and the variant, runs one operation and destroys the handler again, so the handler is the
// active place adaptor only for that call. The placement engines install the implementation;
// until then getInstance() is null and the façades log an error and fail.

#include "dtpInstalledInstance.h"
#include "dtpVariantInfo.h"

#include <memory>

class dtpDocumentHelper;
class dtpObjectDetail;

class dtpVariantPlanEntry : public dtpInstalledInstance<dtpVariantPlanEntry> {
public:
    virtual ~dtpVariantPlanEntry() = default;

    // A new document of the variant plan, made in the plan's context and workspace; it stays
    // open in the host. Null when it cannot be made.
    virtual std::unique_ptr<dtpDocumentHelper> createDocFromVariantPlan(const dtpObjectDetail& plan,
                                                                        const dtpVariantInfo& variant) = 0;
};
