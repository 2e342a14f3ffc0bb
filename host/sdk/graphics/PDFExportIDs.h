#pragma once
// Identifiers of the PDF export: the export command, its preferences, file, interface flag and
// output pages, the session's preferences and the workspace's presets. Numbers the plug-ins name
// are those numbers; the stand-in's own lie in the block 0xf5b00-0xf5b0f of the graphics range.

#include "HostTypes.h"

// Interfaces the plug-ins name by number.
constexpr PMIID IID_IPDFEXPORTPREFS{0x2507};
constexpr PMIID IID_IPDFSECURITYPREFS{0x2510};
constexpr PMIID IID_IPDFEXPORTPRESETLIST{0x2513};
constexpr PMIID IID_IUIFLAGDATA{0xe20};
constexpr PMIID IID_IOUTPUTPAGES{0x16318};

// Classes the plug-ins name by number.
constexpr ClassID kPDFExportCmdBoss{0x2505};

// Implementations (all the stand-in's own).
constexpr ImplementationID kPDFExportPrefsImpl{0xf5b00};
constexpr ImplementationID kPDFSecurityPrefsImpl{0xf5b01};
constexpr ImplementationID kPDFExportPresetListImpl{0xf5b02};
constexpr ImplementationID kUIFlagDataImpl{0xf5b03};
constexpr ImplementationID kOutputPagesImpl{0xf5b04};
constexpr ImplementationID kPDFExportFileDataImpl{0xf5b05};
constexpr ImplementationID kPDFExportCmdImpl{0xf5b06};
