#pragma once
// Identifiers of the active context, the selection over layout, text and table, and the tools. The
// numbers the plug-ins name are theirs; the stand-in's own lie in its block from 0xf8000 on
// (HostIDs.h).

#include "HostTypes.h"

// Interfaces the plug-ins name by number.
constexpr PMIID IID_ILAYOUTTARGET{0x17f};
constexpr PMIID IID_ILAYOUTSELECTIONSUITE{0x180};
constexpr PMIID IID_ISELECTIONMANAGER{0x182};
constexpr PMIID IID_ITOOLUTILS{0x19b};
constexpr PMIID IID_IEDITSELECTIONTEST{0x28e};
constexpr PMIID IID_ISPREADLAYER{0x303};
constexpr PMIID IID_ITABLETARGET{0xb617};
constexpr PMIID IID_ISELECTIONUTILS{0x16103};
constexpr PMIID IID_ILAYOUTCONTROLDATA{0x1d00c};
constexpr PMIID IID_ITEXTSELECTIONSUITE{0x1d30f};
constexpr PMIID IID_ILAYOUTUIUTILS{0x1d03e};
constexpr PMIID IID_ILAYOUTCMDDATA{0x1005};

// The active context; also the protocol under which the session's subject tells of a new front
// document, with the change IID_IDOCUMENT.
constexpr PMIID IID_IACTIVECONTEXT{0x122};

// The stand-in's own interfaces.
constexpr PMIID IID_IINTEGRATORTARGET{0xf8001};
constexpr PMIID IID_ISELECTIONEXTENSION{0xf8002};
constexpr PMIID IID_ITOOL{0xf8003};
constexpr PMIID IID_ITABLESELECTIONSUITE{0xf8004};

// Classes the plug-ins name by number: the tool group and its two tools, and the layout view (the
// class a context's view is compared against).
constexpr ClassID kToolGroup{0x1d010};
constexpr ClassID kLayoutWidgetBoss{0x1d003};
constexpr ClassID kSelectionToolBoss{0x1d016};
constexpr ClassID kTextToolBoss{0x1d303};
// The command that brings a page into a layout view.
constexpr ClassID kScrollPageCmdBoss{0x53a};

// The stand-in's own classes: the abstract selection of a context and one concrete selection per
// kind.
constexpr ClassID kAbstractSelectionBoss{0xf8000};
constexpr ClassID kLayoutSelectionBoss{0xf8001};
constexpr ClassID kTableSelectionBoss{0xf8002};
constexpr ClassID kTextSelectionBoss{0xf8003};
// A document's layout window: its own active context (document, layout view).
constexpr ClassID kLayoutWindowBoss{0xf800a};

// Implementations (all the stand-in's own).
constexpr ImplementationID kActiveContextImpl{0xf8000};
constexpr ImplementationID kSelectionManagerImpl{0xf8001};
constexpr ImplementationID kIntegratorTargetImpl{0xf8002};
constexpr ImplementationID kLayoutTargetImpl{0xf8003};
constexpr ImplementationID kSelectionTextTargetImpl{0xf8004};
constexpr ImplementationID kTableTargetImpl{0xf8005};
constexpr ImplementationID kLayoutSelectionSuiteImpl{0xf8006};
constexpr ImplementationID kTextSelectionSuiteImpl{0xf8007};
constexpr ImplementationID kTableSelectionSuiteImpl{0xf8008};
constexpr ImplementationID kTextEditTestImpl{0xf8009};
constexpr ImplementationID kTableEditTestImpl{0xf800a};
constexpr ImplementationID kSelectionUtilsImpl{0xf800b};
constexpr ImplementationID kLayoutUIUtilsImpl{0xf800c};
constexpr ImplementationID kLayoutControlDataImpl{0xf800d};
constexpr ImplementationID kSpreadLayerImpl{0xf800e};
constexpr ImplementationID kToolUtilsImpl{0xf800f};
constexpr ImplementationID kToolImpl{0xf8010};
constexpr ImplementationID kLayoutCmdDataImpl{0xf8030};
constexpr ImplementationID kScrollPageCmdImpl{0xf8031};
constexpr ImplementationID kLayoutWindowContextImpl{0xf803a};
