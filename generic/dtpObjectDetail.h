#pragma once
// One server object as object retrieval describes it: its identity, name, attribute values,
// assets, tables, page plan and the details of the objects reached through its references.

#include "dtpAssetDetail.h"
#include "dtpAttribID.h"
#include "dtpAttributeValue.h"
#include "dtpContextID.h"
#include "dtpPagePlan.h"
#include "dtpServiceResult.h"
#include "dtpTable.h"
#include "dtpVORNObjectRef.h"
#include "dtpWorkspaceID.h"

#include <map>
#include <string>
#include <vector>

class dtpObjectDetail : public dtpServiceResult {
public:
    // A default detail is a success holding no object (an empty object reference).
    dtpObjectDetail() : dtpServiceResult(u"OK") {}

    // Multi-line debug form; toString stays the status form of the base.
    void print(FILE* file) const override;
    // The children the server files under the empty attribute identifier (asked for through
    // dtpObjectDetailRequest::addDefaultSelector); empty when none came.
    const std::vector<dtpObjectDetail>& getChildren() const;

    dtpWorkspaceID workspace;
    dtpContextID context;
    dtpVORNObjectRef objectRef;
    dtpVORNObjectRef baseObjectRef;
    std::u16string documentPrefix;
    std::u16string name;
    std::u16string nameParaStyleName;
    dtpAssetDetail defaultTemplate;
    // Details reached through references, grouped by reference type and node filter.
    std::map<dtpAttribID::SourceRefID, std::vector<dtpObjectDetail>> referencedDetails;
    std::vector<dtpAttributeGroupValue> attributeGroupValues;
    std::vector<dtpAttributeValue> attributes;
    std::vector<dtpAssetDetail> assets;
    std::vector<dtpTable> tables;
    std::u16string userTypeID;
    dtpPagePlan pagePlan;
    std::u16string versionObjectID;
    std::vector<dtpVORNObjectRef> autoPageObjects;
    bool isMarketPublication = false;
    bool isModule = false;
};
