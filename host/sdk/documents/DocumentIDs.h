#pragma once
// Identifiers of the stand-in's whole-document operations: opening files, saving and closing through
// the document utilities, layout windows, the commands that create, move and delete XML elements and
// set their attributes, drawing (fonts, frame types, adornments of page items and the commands that add and remove them), the document's save
// history and the signals sent to responders. Numbers the plug-ins name are those numbers; the stand-in's own lie in
// its own block (HostIDs.h), from 0xf6000 on.

#include "HostTypes.h"

// Interfaces the plug-ins name by number.
constexpr PMIID IID_IDOCUMENTUTILS{0x15f};
constexpr PMIID IID_ICLASSIDDATA{0x16c};
constexpr PMIID IID_IDOCUMENTLOG{0x16f};
constexpr PMIID IID_IFONTMGR{0x3e01};
constexpr PMIID IID_IFRAMETYPE{0x16201};
constexpr PMIID IID_IOPENFILECMDDATA{0x730b};
constexpr PMIID IID_IADORNMENTSHAPE{0x2c24};
constexpr PMIID IID_IPAGEITEMADORNMENTLIST{0x2c25};
constexpr PMIID IID_IXMLELEMENTCOMMANDS{0xbf30};
constexpr PMIID IID_IDOCUMENTCOMMANDS{0x16309};

// The stand-in's own interfaces.
constexpr PMIID IID_IXMLELEMENTCMDDATA{0xf6000};
constexpr PMIID IID_IRESPONDER{0xf6003};

// Classes the plug-ins name by number.
constexpr ClassID kOpenDocCmdBoss{0xe05};
constexpr ClassID kAddPageItemAdornmentCmdBoss{0x2c3b};
constexpr ClassID kRemovePageItemAdornmentCmdBoss{0x2c3c};

// The stand-in's own classes.
constexpr ClassID kXMLElementCmdBoss{0xf6000};
constexpr ClassID kSaveDocCmdBoss{0xf6010};

// Implementations (all the stand-in's own).
constexpr ImplementationID kDocumentUtilsImpl{0xf6000};
constexpr ImplementationID kOpenFileCmdDataImpl{0xf6001};
constexpr ImplementationID kOpenDocCmdImpl{0xf6002};
constexpr ImplementationID kXMLElementCommandsImpl{0xf6003};
constexpr ImplementationID kXMLElementCmdDataImpl{0xf6004};
constexpr ImplementationID kXMLElementCmdImpl{0xf6005};
constexpr ImplementationID kFontMgrImpl{0xf6006};
constexpr ImplementationID kFrameTypeImpl{0xf6007};
constexpr ImplementationID kPageItemAdornmentListImpl{0xf6008};
constexpr ImplementationID kDocumentLogImpl{0xf6009};
constexpr ImplementationID kDuringOpenDocProviderImpl{0xf600a};
constexpr ImplementationID kClassIDDataImpl{0xf600b};
constexpr ImplementationID kAddPageItemAdornmentCmdImpl{0xf600c};
constexpr ImplementationID kRemovePageItemAdornmentCmdImpl{0xf600d};
constexpr ImplementationID kDocumentCommandsImpl{0xf6020};
constexpr ImplementationID kSaveDocCmdImpl{0xf6021};

// Signals sent to the responders of these services.
constexpr ServiceID kDuringOpenDocSignalResponderService{0xe0e};
constexpr ServiceID kBeforeUpdateLinkSignalResponderService{0x8c22};
constexpr ServiceID kAfterUpdateLinkSignalResponderService{0x8c23};
