#pragma once
// Identifiers of the stand-in's whole-document operations: opening files, saving and closing through
// the document utilities, layout windows, and the commands that create, move and delete XML elements
// and set their attributes. Numbers the plug-ins name are those numbers; the stand-in's own lie in
// its own block (HostIDs.h), from 0xf6000 on.

#include "HostTypes.h"

// Interfaces the plug-ins name by number.
constexpr PMIID IID_IDOCUMENTUTILS{0x15f};
constexpr PMIID IID_IOPENFILECMDDATA{0x730b};
constexpr PMIID IID_IXMLELEMENTCOMMANDS{0xbf30};

// The stand-in's own interfaces.
constexpr PMIID IID_IXMLELEMENTCMDDATA{0xf6000};

// Classes the plug-ins name by number.
constexpr ClassID kOpenDocCmdBoss{0xe05};

// The stand-in's own classes.
constexpr ClassID kXMLElementCmdBoss{0xf6000};

// Implementations (all the stand-in's own).
constexpr ImplementationID kDocumentUtilsImpl{0xf6000};
constexpr ImplementationID kOpenFileCmdDataImpl{0xf6001};
constexpr ImplementationID kOpenDocCmdImpl{0xf6002};
constexpr ImplementationID kXMLElementCommandsImpl{0xf6003};
constexpr ImplementationID kXMLElementCmdDataImpl{0xf6004};
constexpr ImplementationID kXMLElementCmdImpl{0xf6005};
