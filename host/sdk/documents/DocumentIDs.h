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
// The data of document signals (IDocumentSignalData): the document.
constexpr PMIID IID_IDOCUMENTSIGNALDATA{0xe1e};
// The state an item-state command announces (an IIntData).
constexpr PMIID IID_IITEMSTATECMDDATA{0x2c0c};
// The protocol on a document's subject under which item-state commands announce their items.
constexpr PMIID IID_IITEMSTATE_DOCUMENT{0x1012};

// The stand-in's own interfaces.
constexpr PMIID IID_IXMLELEMENTCMDDATA{0xf6000};
constexpr PMIID IID_IRESPONDER{0xf6003};

// Classes the plug-ins name by number.
constexpr ClassID kOpenDocCmdBoss{0xe05};
constexpr ClassID kAddPageItemAdornmentCmdBoss{0x2c3b};
constexpr ClassID kRemovePageItemAdornmentCmdBoss{0x2c3c};
// Announces a state of its page items (IID_IITEMSTATECMDDATA) to the document's observers.
constexpr ClassID kItemStateCmdBoss{0x2c01};
// The change an item-state command tells under IID_IITEMSTATE_DOCUMENT.
constexpr ClassID kItemStateChangedMessage{0x1006};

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
constexpr ImplementationID kItemStateCmdImpl{0xf6030};

// Signals sent to the responders of these services.
constexpr ServiceID kDuringOpenDocSignalResponderService{0xe0e};
// After a new document was made, after a file was opened, before a document closes, and after
// another document (or none) came to the front; each carries IID_IDOCUMENTSIGNALDATA.
constexpr ServiceID kAfterNewDocSignalResponderService{0xe0c};
constexpr ServiceID kAfterOpenDocSignalResponderService{0xe0f};
constexpr ServiceID kBeforeCloseDocSignalResponderService{0xe19};
constexpr ServiceID kAfterFrontDocSignalResponderService{0x1d005};
constexpr ServiceID kBeforeUpdateLinkSignalResponderService{0x8c22};
constexpr ServiceID kAfterUpdateLinkSignalResponderService{0x8c23};
