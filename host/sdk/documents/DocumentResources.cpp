// Class tables of the whole-document operations and of drawing.
#include "DocumentResources.h"

#include "DocumentIDs.h"
#include "HostIDs.h"

// Returns one fixed set of tables that ties class IDs to the interfaces they offer and to the
// implementation ID behind each interface. The first table holds command classes, each pairing
// IID_ICOMMAND with an interface for the command's data; the second lists interfaces under the
// utilities, session, document and page item classes.
const PlugInResources& DocumentResources() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const PlugInResources resources{
        {
            {kOpenDocCmdBoss, {{IID_ICOMMAND, kOpenDocCmdImpl}, {IID_IOPENFILECMDDATA, kOpenFileCmdDataImpl}}},
            {kXMLElementCmdBoss, {{IID_ICOMMAND, kXMLElementCmdImpl}, {IID_IXMLELEMENTCMDDATA, kXMLElementCmdDataImpl}}},
            {kSaveDocCmdBoss, {{IID_ICOMMAND, kSaveDocCmdImpl}, {IID_IINTDATA, kIntDataImpl}}},
            {kAddPageItemAdornmentCmdBoss,
             {{IID_ICOMMAND, kAddPageItemAdornmentCmdImpl}, {IID_ICLASSIDDATA, kClassIDDataImpl}}},
            {kRemovePageItemAdornmentCmdBoss,
             {{IID_ICOMMAND, kRemovePageItemAdornmentCmdImpl}, {IID_ICLASSIDDATA, kClassIDDataImpl}}},
            {kItemStateCmdBoss, {{IID_ICOMMAND, kItemStateCmdImpl}, {IID_IITEMSTATECMDDATA, kIntDataImpl}}},
        },
        {
            {kUtilsBoss,
             {{IID_IDOCUMENTUTILS, kDocumentUtilsImpl},
              {IID_IXMLELEMENTCOMMANDS, kXMLElementCommandsImpl},
              {IID_IDOCUMENTCOMMANDS, kDocumentCommandsImpl}}},
            {kSessionBoss, {{IID_IFONTMGR, kFontMgrImpl}}},
            {kDocBoss, {{IID_IDOCUMENTLOG, kDocumentLogImpl}}},
            {kPageItemBoss,
             {{IID_IFRAMETYPE, kFrameTypeImpl}, {IID_IPAGEITEMADORNMENTLIST, kPageItemAdornmentListImpl}}},
        },
        {},
        {},
    };
    return resources;
}
