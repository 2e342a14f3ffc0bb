#pragma once
// The flat-plan entry as the records and XML actions see it: documents from page plans, notes and
// cells of a mounted plan. The
// placement engines install the flat-plan handler's entry; tests install fakes.

#include "dtpContextID.h"
#include "dtpInstalledInstance.h"
#include "dtpVORNPlaceDataHolder.h"
#include "dtpWorkspaceID.h"

#include <memory>
#include <string>

class dtpDocument;
class dtpDocumentHelper;
class dtpObjectDetail;

class dtpFlatPlanEntry : public dtpInstalledInstance<dtpFlatPlanEntry> {
public:
    virtual ~dtpFlatPlanEntry() = default;

    // A new document from the plan's publication template with its planned pages mounted; it
    // stays open in the host. Null when it cannot be made.
    virtual std::unique_ptr<dtpDocumentHelper> createDocFromPlan(const dtpObjectDetail& plan,
                                                                 const dtpContextID& context,
                                                                 const dtpWorkspaceID& workspace,
                                                                 const std::u16string& extension) = 0;
    // Mounts the notes of one planned page on the named layer of the document's matching page;
    // false when the page is not found.
    virtual bool mountNotes(dtpDocument& document, const dtpObjectDetail& plannedPage,
                            const std::u16string& layerName) = 0;
    // Removes the document's items mounted in one cell; false when some could not be removed.
    virtual bool deleteCellItems(dtpDocument& document, const dtpVORNPlaceDataHolder::MountedItemInfo& cellItems) = 0;
    // Mounts the plan's cell of that index again; false when it could not.
    virtual bool planChangeCell(dtpDocument& document, const dtpObjectDetail& plan, int32_t cellIndex) = 0;
};
