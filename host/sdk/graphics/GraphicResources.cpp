// Class tables of graphic frames, images, links, the graphics commands and the PDF export.
#include "GraphicResources.h"

#include "GraphicIDs.h"
#include "HostIDs.h"
#include "ImportPreviewIDs.h"
#include "PDFExportIDs.h"
#include "PageItemIDs.h"
#include "TextIDs.h"
#include "UIIDs.h"

// Ties the class IDs of graphics, picture import previews and PDF export to the implementations
// that serve their interfaces. Image items take what they don't list, such as the geometry that
// Graphics.cpp asks them for, from the page item class named as their base. The link manager sits
// on the document class, which is why callers look for it at the database's root UID.
const PlugInResources& GraphicResources() {
    // Built on the first call and kept for the life of the process, so the returned reference
    // stays valid and later calls get the same tables. The first list defines the classes of this
    // plug-in; the second gives interfaces to the document, session and workspace classes. An
    // interface that Graphics.cpp uses without a null test, such as ITransform on a new image,
    // must stay in its class's entry or base.
    static const PlugInResources resources{
        {
            {kGraphicFrameBoss,
             {{IID_IGRAPHICFRAMEDATA, kGraphicFrameDataImpl}, {IID_IITEMLOCKDATA, kItemLockDataImpl}},
             kSplineItemBoss},
            {kImageItemBoss, {{IID_ILINKOBJECT, kLinkObjectImpl}, {IID_ITRANSFORM, kTransformImpl}}, kPageItemBoss},
            {kLinkBoss, {{IID_ILINK, kLinkImpl}}},
            {kLinkResourceBoss, {{IID_ILINKRESOURCE, kLinkResourceImpl}}},
            {kImportCmdBoss, {{IID_ICOMMAND, kImportCmdImpl}, {IID_IIMPORTCMDDATA, kImportCmdDataImpl}}},
            {kRemoveFromHierarchyCmdBoss, {{IID_ICOMMAND, kRemoveFromHierarchyCmdImpl}}},
            {kPlaceItemInGraphicFrameCmdBoss,
             {{IID_ICOMMAND, kPlaceItemInGraphicFrameCmdImpl}, {IID_IPLACEPIDATA, kPlacePIDataImpl}}},
            {kSendToBackCmdBoss, {{IID_ICOMMAND, kSendToBackCmdImpl}}},
            {kUpdateLinkCmdBoss, {{IID_ICOMMAND, kUpdateLinkCmdImpl}}},
            // Import previews of pictures, in this order in the service registry.
            {kPNGImportProviderBoss,
             {{IID_IK2SERVICEPROVIDER, kImportProviderServiceImpl},
              {IID_IIMPORTPROVIDER, kPNGImportProviderImpl},
              {IID_IIMPORTPREVIEW, kImagePreviewImpl}}},
            {kJPEGImportProviderBoss,
             {{IID_IK2SERVICEPROVIDER, kImportProviderServiceImpl},
              {IID_IIMPORTPROVIDER, kJPEGImportProviderImpl},
              {IID_IIMPORTPREVIEW, kImagePreviewImpl}}},
            {kPDFExportCmdBoss,
             {{IID_ICOMMAND, kPDFExportCmdImpl},
              {IID_IPDFEXPORTPREFS, kPDFExportPrefsImpl},
              {IID_ISYSFILEDATA, kPDFExportFileDataImpl},
              {IID_IPDFSECURITYPREFS, kPDFSecurityPrefsImpl},
              {IID_IUIFLAGDATA, kUIFlagDataImpl},
              {IID_IOUTPUTPAGES, kOutputPagesImpl}}},
        },
        {
            {kDocBoss, {{IID_ILINKMANAGER, kLinkManagerImpl}}},
            {kSessionBoss, {{IID_IK2SERVICEREGISTRY, kServiceRegistryImpl}}},
            {kWorkspaceBoss,
             {{IID_IPDFEXPORTPREFS, kPDFExportPrefsImpl},
              {IID_IPDFSECURITYPREFS, kPDFSecurityPrefsImpl},
              {IID_IPDFEXPORTPRESETLIST, kPDFExportPresetListImpl}}},
        },
        {},
        {},
    };
    return resources;
}
