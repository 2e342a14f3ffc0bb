#pragma once
// The flat-plan entry as the records see it: making a document from a page plan. The
// placement engines install the flat-plan handler's entry; tests install fakes.

#include "dtpContextID.h"
#include "dtpInstalledInstance.h"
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
};
