// Class tables of stories, styles, text frames and their commands.
#include "TextResources.h"

#include "HostIDs.h"
#include "TextIDs.h"

// Describes, as one table, which implementation answers each interface of the text classes. The
// first list defines whole classes, the second adds interfaces to the document and workspace
// classes, and the last two are empty. The table is built on the first call and shared by every
// later one, so callers get a reference to the same data.
const PlugInResources& TextResources() {
    // For commands that need just the command itself and the shared text edit data. A command with
    // other data, such as kChangeILGCmdBoss with its range and UID, is written out in full.
    auto editCmd = [](ClassID cls, ImplementationID impl) {
        return ClassDefinition{cls, {{IID_ICOMMAND, impl}, {IID_ITEXTEDITDATA, kTextEditDataImpl}}};
    };
    // An implementation may serve several classes: both create-style commands use
    // kCreateStyleCmdImpl, and both hyperlink classes use kHyperlinkImpl. Styles differ by where
    // the settings live: kStyleBoss has the persistent kStyleInfoImpl, while the commands carry
    // kStyleInfoDataImpl, so a command's settings are not stored as a style. Adding an interface
    // to a class takes a new pair in its entry here.
    static const PlugInResources resources{
        {
            {kTextStoryBoss,
             {{IID_ITEXTMODEL, kTextModelImpl},
              {IID_IFRAMELIST, kFrameListImpl},
              {IID_IITEMLOCKDATA, kItemLockDataImpl},
              {IID_ITEXTMODELCMDS, kTextModelCmdsImpl},
              {IID_IFRAMELISTCOMPOSER, kFrameListComposerImpl}}},
            {kMultiColumnItemBoss,
             {{IID_IHIERARCHY, kHierarchyImpl},
              {IID_IITEMLAYER, kItemLayerImpl},
              {IID_IGEOMETRY, kTextFrameGeometryImpl},
              {IID_IMULTICOLUMNTEXTFRAME, kMultiColumnTextFrameImpl},
              {IID_ITEXTCOLUMNSIZER, kTextColumnSizerImpl},
              {IID_ITEXTFRAMEOPTIONS, kTextFrameOptionsImpl},
              {IID_ITEXTFRAMERANGE, kTextFrameRangeImpl}}},
            {kStyleBoss, {{IID_ISTYLEINFO, kStyleInfoImpl}}},
            {kXMLElementBoss, {{IID_IXMLELEMENT, kXMLElementImpl}}},
            {kXMLTagBoss, {{IID_IXMLTAG, kXMLTagImpl}}},
            {kHyperlinkDestinationBoss, {{IID_IHYPERLINK, kHyperlinkImpl}}},
            {kHyperlinkSourceBoss, {{IID_IHYPERLINK, kHyperlinkImpl}}},
            {kTextTargetBoss, {{IID_ITEXTTARGET, kTextTargetImpl}}},
            {kTaggedTextExportProviderBoss, {{IID_IEXPORTPROVIDER, kTaggedTextExportProviderImpl}}},
            {kTaggedTextImportProviderBoss, {{IID_IIMPORTPROVIDER, kTaggedTextImportProviderImpl}}},
            {kInlineItemBoss,
             {{IID_IHIERARCHY, kHierarchyImpl},
              {IID_IGEOMETRY, kGeometryImpl},
              {IID_IITEMLAYER, kItemLayerImpl},
              {IID_IANCHOREDOBJECTDATA, kAnchoredObjectDataImpl}}},
            editCmd(kInsertTextCmdBoss, kInsertTextCmdImpl),
            {kChangeILGCmdBoss,
             {{IID_ICOMMAND, kChangeILGCmdImpl}, {IID_IRANGEDATA, kRangeDataImpl}, {IID_IUIDDATA, kUIDDataImpl}}},
            editCmd(kDeleteTextCmdBoss, kDeleteTextCmdImpl),
            editCmd(kPasteTextCmdBoss, kPasteTextCmdImpl),
            editCmd(kApplyTextStyleCmdBoss, kApplyTextStyleCmdImpl),
            editCmd(kInsertBreakCharacterCmdBoss, kInsertBreakCharacterCmdImpl),
            {kCreateParaStyleCmdBoss, {{IID_ICOMMAND, kCreateStyleCmdImpl}, {IID_ISTYLEINFO, kStyleInfoDataImpl}}},
            {kCreateCharStyleCmdBoss, {{IID_ICOMMAND, kCreateStyleCmdImpl}, {IID_ISTYLEINFO, kStyleInfoDataImpl}}},
            {kDeleteStoryCmdBoss, {{IID_ICOMMAND, kDeleteStoryCmdImpl}}},
            {kTextLinkCmdBoss, {{IID_ICOMMAND, kTextLinkCmdImpl}}},
            {kTextUnlinkCmdBoss, {{IID_ICOMMAND, kTextUnlinkCmdImpl}}},
            {kImportXMLFileCmdBoss, {{IID_ICOMMAND, kImportXMLFileCmdImpl}, {IID_IPMUNKNOWNDATA, kPMUnknownDataImpl}}},
            {kImportXMLDataBoss,
             {{IID_IIMPORTXMLDATA, kImportXMLDataImpl}, {IID_IXMLIMPORTOPTIONS, kXMLImportOptionsImpl}}},
        },
        {
            {kDocBoss,
             {{IID_ISTORYLIST, kStoryListImpl},
              {IID_IXMLSTRUCTURE, kXMLStructureImpl},
              {IID_IHYPERLINKLIST, kHyperlinkListImpl}}},
            {kWorkspaceBoss,
             {{IID_ITAGGEDTEXTEXPORTPREFS, kTaggedTextExportPrefsImpl},
              {IID_IPARASTYLEGROUPMANAGER, kParaStyleGroupManagerImpl}}},
            {kDocWorkspaceBoss,
             {{IID_ISTYLELIST, kStyleListImpl},
              {IID_IXMLIMPORTOPTIONS, kXMLImportOptionsImpl},
              {IID_IPARASTYLEGROUPMANAGER, kParaStyleGroupManagerImpl}}},
        },
        {},
        {},
    };
    // Returning a reference is sound because the table is static and outlives the call.
    return resources;
}
