#pragma once
// The flat-plan handler as the records see it: making a document from a page plan. The
// placement engines install their handler; tests install fakes.

#include "dtpContextID.h"
#include "dtpInstalledInstance.h"
#include "dtpWorkspaceID.h"

#include <memory>
#include <string>

#include "dtpVORNPlaceDataHolder.h"

class dtpDocument;
class dtpDocumentHelper;
class dtpObjectDetail;

class dtpFlatPlanHandler : public dtpInstalledInstance<dtpFlatPlanHandler> {
public:
    virtual ~dtpFlatPlanHandler() = default;

    // A new document from the plan's publication template with its planned pages mounted; it
    // stays open in the host. Null when it cannot be made.
    virtual std::unique_ptr<dtpDocumentHelper> createDocFromPlan(const dtpObjectDetail& plan,
                                                                 const dtpContextID& context,
                                                                 const dtpWorkspaceID& workspace,
                                                                 const std::u16string& extension) = 0;
    // Mounts the notes of one planned page on the named layer of the document's matching page;
    // false when the page is not found. Unfilled: false after a software assertion.
    virtual bool mountNotes(dtpDocument& document, const dtpObjectDetail& plannedPage, const std::u16string& layerName);
    // Removes the document's items mounted in one cell; false when some could not be removed.
    // Unfilled: false after a software assertion.
    virtual bool deleteCellItems(dtpDocument& document, const dtpVORNPlaceDataHolder::MountedItemInfo& cellItems);
    // Mounts the plan's cell of that index again; false when it could not. Unfilled: false after
    // a software assertion.
    virtual bool planChangeCell(dtpDocument& document, const dtpObjectDetail& plan, int32_t cellIndex);
};
