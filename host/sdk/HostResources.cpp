// The stand-in's own classes and the interfaces they carry.
#include "HostResources.h"

#include "HostIDs.h"

// Supplies the table that says which interfaces each host class carries and which implementation
// stands behind each. Implementations are shared between classes: the spline and group items have
// identical rows, and a master spread is a spread with IID_IMASTERSPREAD added. Code elsewhere
// tells objects apart by what a row lacks: pages have no IID_IHIERARCHY and spreads no
// IID_IITEMLAYER, so adding either here would change what DocumentModel accepts as a parent or as
// a deletable item.
const PlugInResources& HostResources() {
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const PlugInResources resources{
        {
            {kUtilsBoss,
             {{IID_IWINDOWLISTUTILS, kWindowListUtilsImpl}, {IID_IDOCUMENTNOTIFYUTILS, kDocumentNotifyUtilsImpl}}},
            // The server edition adds IID_ISERVERSESSIONSERVICE (HostApp::SetServerEdition).
            {kSessionBoss, {{IID_ISESSION, kSessionImpl}}},
            {kAppBoss, {{IID_IAPPLICATION, kApplicationImpl}, {IID_IDOCUMENTLIST, kDocumentListImpl}}},
            {kWorkspaceBoss, {{IID_IWORKSPACE, kWorkspaceImpl}, {IID_ISUBJECT, kSubjectImpl}}},
            {kDocBoss,
             {{IID_IDOCUMENT, kDocumentImpl},
              {IID_ISPREADLIST, kSpreadListImpl},
              {IID_IMASTERSPREADLIST, kMasterSpreadListImpl},
              {IID_ILAYERLIST, kLayerListImpl},
              {IID_ISUBJECT, kSubjectImpl}}},
            {kDocWorkspaceBoss, {{IID_IWORKSPACE, kWorkspaceImpl}, {IID_ISUBJECT, kSubjectImpl}}},
            {kDocumentLayerBoss, {{IID_IDOCUMENTLAYER, kDocumentLayerImpl}}},
            {kSpreadBoss, {{IID_ISPREAD, kSpreadImpl}, {IID_IHIERARCHY, kHierarchyImpl}}},
            {kMasterPagesBoss,
             {{IID_ISPREAD, kSpreadImpl}, {IID_IHIERARCHY, kHierarchyImpl}, {IID_IMASTERSPREAD, kMasterSpreadImpl}}},
            {kPageBoss,
             {{IID_IGEOMETRY, kGeometryImpl},
              {IID_IMARGINS, kMarginsImpl},
              {IID_ICOLUMNS, kColumnsImpl},
              {IID_IMASTERPAGE, kMasterPageImpl}}},
            {kSplineItemBoss,
             {{IID_IHIERARCHY, kHierarchyImpl}, {IID_IGEOMETRY, kGeometryImpl}, {IID_IITEMLAYER, kItemLayerImpl}}},
            {kGroupItemBoss,
             {{IID_IHIERARCHY, kHierarchyImpl}, {IID_IGEOMETRY, kGeometryImpl}, {IID_IITEMLAYER, kItemLayerImpl}}},
        },
        {},
        {},
        {},
    };
    return resources;
}
