#pragma once
// The identifiers of the user-interface plug-in (prefix 0xa7b00): its implementations, its own
// interfaces, the command classes it creates, and the table of every implementation it defines.
// Implementation, class, interface, widget and action identifiers are separate number spaces, so
// one number may name one of each (implementation 0xa7b0b is the structure panel's observer,
// interface 0xa7b0b the services the logic plug-in calls).

#include "ActionIDs.h"
#include "HostTypes.h"
#include "UIIDs.h"
#include "inVORNLogicID.h"

#include <cstddef>

// Interfaces of the plug-in.
constexpr PMIID IID_IINVORNUIDELEGATEDEH{0xa7b00};
constexpr PMIID IID_IINVORNUISUITE{0xa7b02};
constexpr PMIID IID_IINVORNUIATTRIBTREEDATA{0xa7b03};
constexpr PMIID IID_IINVORNASSETOPTIONS{0xa7b04};
constexpr PMIID IID_IINVORNUISTRUCTURETREEOPTIONS{0xa7b06};
constexpr PMIID IID_IINVORNPLANNEDPAGEDATA{0xa7b07};
constexpr PMIID IID_IINVORNUIIDLETASK{0xa7b08};
constexpr PMIID IID_IINVORNPAGEPREVIEWDATA{0xa7b09};

// IID_IINVORNUISERVICES (0xa7b0b) is in inVORNLogicID.h: the logic plug-in calls it.
constexpr PMIID IID_IINVORNUIPUBLICATIONTREEDATA{0xa7b0c};
constexpr PMIID IID_IINVORNIMAGESEARCHWIDGETDATA{0xa7b0d};
constexpr PMIID IID_IINVORNUITREECOMPOSITE{0xa7b0e};

// Implementations registered so far (their entries in the table below name them too).
constexpr ImplementationID kinVORNUIDialogListTreeViewHierarchyAdaptorImpl{0xa7b1a};
constexpr ImplementationID kinVORNUIDialogListTreeViewWidgetMgrImpl{0xa7b1c};
constexpr ImplementationID kinVORNUITreeWidgetMgrBridgeImpl{0xa7b25};
constexpr ImplementationID kinVORNUITreeViewHierarchyAdapterBridgeImpl{0xa7b26};
constexpr ImplementationID kinVORNUITreeNodeObserverBridgeImpl{0xa7b27};

// Icons and previews: the custom views, the coloured static texts and the tree node tip.
constexpr ImplementationID kinVORNAssetPreviewCustomViewImpl{0xa7b0d};
constexpr ImplementationID kinVORNUIObjTypeIconCustomViewImpl{0xa7b0e};
constexpr ImplementationID kinVORNUIPanelTreeViewNodeTipImpl{0xa7b94};
constexpr ImplementationID kinVORNColouredStaticTextViewImpl{0xa7b9a};
constexpr ImplementationID kinVORNTaskColouredStaticTextViewImpl{0xa7b9b};

// The selection suite: the abstract suite, the layout, text and table suites and their extensions.
constexpr ImplementationID kinVORNUISuiteASBImpl{0xa7b12};
constexpr ImplementationID kinVORNUISuiteLayoutCSBImpl{0xa7b14};
constexpr ImplementationID kinVORNUISuiteLayoutExtImpl{0xa7b15};
constexpr ImplementationID kinVORNUISuiteTextCSBImpl{0xa7b16};
constexpr ImplementationID kinVORNUISuiteTextExtImpl{0xa7b17};
constexpr ImplementationID kinVORNUISuiteTableCSBImpl{0xa7b18};

// Layer versions and the alert dialog: the responder boss with its service provider, responder and
// document observer; the services the logic plug-in calls; the alert dialog (view 2350) with its
// controller and observer, and the dialog observer other dialogs derive from.
constexpr ImplementationID kinVORNUICloseableDialogObserverImpl{0xa7b48};
constexpr ImplementationID kinVORNUIServiceProviderImpl{0xa7b5c};
constexpr ImplementationID kinVORNUIResponderImpl{0xa7b5d};
constexpr ImplementationID kinVORNUIObserverImpl{0xa7b5e};
constexpr ImplementationID kinVORNUIServicesImpl{0xa7b6f};
constexpr ImplementationID kinVORNUIAlertDialogControllerImpl{0xa7b70};
constexpr ImplementationID kinVORNUIAlertDialogObserverImpl{0xa7b71};
constexpr ClassID kinVORNUIResponderBoss{0xa7b5c};
constexpr ClassID kinVORNUIAlertDialogBoss{0xa7b70};
constexpr int32_t kinVORNUIAlertDialogView = 2350;

// The alert dialog's message and its second and third buttons (the first is the host's OK button).
constexpr WidgetID kinVORNUIAlertMessageWidgetID{0xa7be0};
constexpr WidgetID kinVORNUIAlertButton2WidgetID{0xa7b2a};
constexpr WidgetID kinVORNUIAlertButton3WidgetID{0xa7b2b};

// Widget classes of the plug-in's tree toolkit: a tree view whose rows a composite on its boss
// makes, that tree's node widget, and a list tree whose rows its dialog's controller gives.
constexpr ClassID kinVORNUICompositeTreeWidgetBoss{0xa7b60};
constexpr ClassID kinVORNUICompositeTreeNodeWidgetBoss{0xa7b61};
constexpr ClassID kinVORNUIDialogListTreeWidgetBoss{0xa7b62};

// Icons and previews: widgets drawn by the custom views (an icon by name, an image file's
// preview), the two coloured static texts, and a tree node widget whose string data is its tip.
constexpr ClassID kinVORNUIObjTypeIconWidgetBoss{0xa7bc0};
constexpr ClassID kinVORNAssetPreviewWidgetBoss{0xa7bc1};
constexpr ClassID kinVORNColouredStaticTextWidgetBoss{0xa7bc2};
constexpr ClassID kinVORNTaskColouredStaticTextWidgetBoss{0xa7bc3};
constexpr ClassID kinVORNUITipTreeNodeWidgetBoss{0xa7bc4};

// Command classes the plug-in creates by number.
constexpr ClassID kinVORNUIStartupCmdBoss{0xa7b51};
constexpr ClassID kinVORNUIToggleXMLViewCmdBoss{0xa7b52};
constexpr ClassID kinVORNUIPlaceCmdBoss{0xa7b53};

// Start-up, its commands and interceptor, the place command, the connect and task link dialogs.
constexpr ImplementationID kinVORNUIConnectDBDialogControllerImpl{0xa7b01};
constexpr ImplementationID kinVORNUIConnectDBDialogObserverImpl{0xa7b02};
constexpr ImplementationID kinVORNUIStartupShutdownImpl{0xa7b3f};
constexpr ImplementationID kinVORNUIStartupCmdImpl{0xa7b40};
constexpr ImplementationID kinVORNUICommandInterceptorImpl{0xa7b7d};
constexpr ImplementationID kinVORNUIToggleXMLViewCmdImpl{0xa7b87};
constexpr ImplementationID kinVORNUIURLDialogControllerImpl{0xa7b8a};
constexpr ImplementationID kinVORNUIPlaceCmdImpl{0xa7b93};
constexpr ClassID kinVORNUIStartupShutdownBoss{0xa7b3f};
constexpr ClassID kinVORNUIConnectDBDialogBoss{0xa7b01};
constexpr ClassID kinVORNUIURLDialogBoss{0xa7b8a};

// The connect dialog (view 2100): its body, the log-in fields, the proxy box and the proxy group
// (ten widgets from 0xa7b2a to 0xa7b33, the last of which is the group's frame, its lowest widget).
constexpr int32_t kinVORNUIConnectDBDialogView = 2100;
constexpr WidgetID kinVORNUIConnectDBBodyWidgetID{0xa7b14};
constexpr WidgetID kinVORNUIConnectDBUserWidgetID{0xa7b16};
constexpr WidgetID kinVORNUIConnectDBPasswordWidgetID{0xa7b17};
constexpr WidgetID kinVORNUIConnectDBServerWidgetID{0xa7b18};
constexpr WidgetID kinVORNUIConnectDBUseProxyWidgetID{0xa7be0};
constexpr WidgetID kinVORNUIConnectDBProxyFirstWidgetID{0xa7b2a};
constexpr WidgetID kinVORNUIConnectDBProxyHostWidgetID{0xa7b2c};
constexpr WidgetID kinVORNUIConnectDBProxyPortWidgetID{0xa7b2e};
constexpr WidgetID kinVORNUIConnectDBProxyUserWidgetID{0xa7b30};
constexpr WidgetID kinVORNUIConnectDBProxyPasswordWidgetID{0xa7b32};
constexpr WidgetID kinVORNUIConnectDBProxyLastWidgetID{0xa7b33};

// The plug-in's actions that get default shortcuts at start-up (what they do comes with the menu
// actions).
constexpr ActionID kinVORNUIShortcutAction1ID{0xa7b10};
constexpr ActionID kinVORNUIShortcutAction2ID{0xa7b25};
constexpr ActionID kinVORNUIShortcutAction3ID{0xa7b01};
constexpr ActionID kinVORNUIShortcutAction4ID{0xa7b11};
constexpr ActionID kinVORNUIShortcutAction5ID{0xa7b0a};

// The task link dialog (view 4724): its body and the link's text.
constexpr int32_t kinVORNUIURLDialogView = 4724;
constexpr WidgetID kinVORNUIURLDialogBodyWidgetID{0xa7be1};
constexpr WidgetID kinVORNUIURLTextWidgetID{0xa7be0};

// The object tree panel: the tree's hierarchy adaptor, node widgets, expander, observer and
// options; the panel's view and observer; their classes; the panel (view 3000) and the node widget
// (view 3100) with their widgets.
constexpr ImplementationID kinVORNTreeviewHierarchyAdaptorImpl{0xa7b07};
constexpr ImplementationID kinVORNTreeViewNodeExpanderEHImpl{0xa7b08};
constexpr ImplementationID kinVORNTreeViewObserverImpl{0xa7b09};
constexpr ImplementationID kinVORNUITreeViewPanelControlViewImpl{0xa7b0a};
constexpr ImplementationID kinVORNUITreeViewPanelObserverImpl{0xa7b0b};
constexpr ImplementationID kinVORNTreeViewWidgetMgrImpl{0xa7b0c};
constexpr ImplementationID kinVORNUIStructureTreeOptionsPersistImpl{0xa7b3c};
constexpr ClassID kinVORNStructureTreeWidgetBoss{0xa7bd8};
constexpr ClassID kinVORNObjectTreeExpanderWidgetBoss{0xa7bd9};
constexpr ClassID kinVORNUITreeViewPanelBoss{0xa7bda};
constexpr int32_t kinVORNObjectTreePanelView = 3000;
constexpr int32_t kinVORNObjectTreeNodeView = 3100;
constexpr WidgetID kinVORNObjectTreePanelWidgetID{0xa7b00};
constexpr WidgetID kinVORNObjectTreeWidgetID{0xa7b01};
constexpr WidgetID kinVORNObjectTreeValuesWidgetID{0xa7b05};
constexpr WidgetID kinVORNObjectTreeBottomAreaWidgetID{0xa7b08};
constexpr WidgetID kinVORNObjectTreeHeadingWidgetID{0xa7b09};
constexpr WidgetID kinVORNObjectTreePreviewWidgetID{0xa7b0a};
constexpr WidgetID kinVORNObjectTreeAreaWidgetID{0xa7b0b};
constexpr WidgetID kinVORNObjectTreeTemplatesWidgetID{0xa7b0c};
constexpr WidgetID kinVORNObjectTreeSearchWidgetID{0xa7b0d};
constexpr WidgetID kinVORNObjectTreeTemplatesLabelWidgetID{0xa7b0e};
constexpr WidgetID kinVORNObjectTreeAssetOptionsWidgetID{0xa7b0f};
constexpr WidgetID kinVORNObjectTreeNodeWidgetType{0xa7b04};
constexpr WidgetID kinVORNObjectTreeLabelWidgetID{0xa7b06};
constexpr WidgetID kinVORNObjectTreeIconWidgetID{0xa7b07};
constexpr WidgetID kinVORNObjectTreePlacedLabelWidgetID{0xa7b12};

// The browser log-in: the access-token refresh task on the session (interface IID_IINVORNUIIDLETASK).
constexpr ImplementationID kinVORNUIIdleTaskImpl{0xa7b89};

// The diagnostic panel (root widget 405): its view, observer and tree composites, the panel's
// widgets, the node views of its trace tree and log list with their widgets, and the lists' tree types.
constexpr ImplementationID kinVORNUIDiagnosticPanelObserverImpl{0xa7b28};
constexpr ImplementationID kinVORNUIDiagnosticPanelControlViewImpl{0xa7b29};
constexpr ImplementationID kinVORNUIDiagnosticCompositeTreeImpl{0xa7b2a};
constexpr ImplementationID kinVORNUIDiagnosticDisplayCompositeLogImpl{0xa7b2b};
constexpr ClassID kinVORNUIDiagnosticPanelBoss{0xa7b28};
constexpr ClassID kinVORNUIDiagnosticTreeWidgetBoss{0xa7b2a};
constexpr ClassID kinVORNUIDiagnosticLogWidgetBoss{0xa7b2b};
constexpr WidgetID kinVORNUIDiagnosticPanelWidgetID{405};
constexpr int32_t kinVORNUIDiagnosticPanelView = 405;
constexpr WidgetID kinVORNUIDiagnosticTreeWidgetID{0xa7b2a};
constexpr WidgetID kinVORNUIDiagnosticLogWidgetID{0xa7b33};
constexpr WidgetID kinVORNUIDiagnosticContinueWidgetID{0xa7b2c};
constexpr WidgetID kinVORNUIDiagnosticEnterTitleWidgetID{0xa7b30};
constexpr WidgetID kinVORNUIDiagnosticMessageTitleWidgetID{0xa7b31};
constexpr WidgetID kinVORNUIDiagnosticExitTitleWidgetID{0xa7b32};
constexpr WidgetID kinVORNUIDiagnosticListsWidgetID{0xa7b35};
constexpr int32_t kinVORNUIDiagnosticTreeNodeView = 4722;
constexpr int32_t kinVORNUIDiagnosticLogNodeView = 4723;
constexpr WidgetID kinVORNUIDiagnosticNodeTitleWidgetID{0xa7b2b};
constexpr WidgetID kinVORNUIDiagnosticBreakOnEnterWidgetID{0xa7b2d};
constexpr WidgetID kinVORNUIDiagnosticBreakOnMessageWidgetID{0xa7b2e};
constexpr WidgetID kinVORNUIDiagnosticBreakOnExitWidgetID{0xa7b2f};
constexpr WidgetID kinVORNUIDiagnosticLogLineWidgetID{0xa7b34};
constexpr int32_t kinVORNUIDiagnosticTreeType = 0xa7b98;
constexpr int32_t kinVORNUIDiagnosticLogTreeType = 0xa7b9b;

// The publication view: the plan widget (its data, drawing, mouse and tip), the page preview and
// the pages panel, the publication tree's adaptor, widget manager, observer and display mode, the
// panel's view, observer and expander handler; their widget classes and the panel's widgets.
constexpr ImplementationID kinVORNPlannedPageDataImpl{0xa7b57};
constexpr ImplementationID kinVORNPlannedPageViewImpl{0xa7b56};
constexpr ImplementationID kinVORNPlanendPageEventHandlerImpl{0xa7b55};
constexpr ImplementationID kinVORNPlannedPageTipImpl{0xa7b58};
constexpr ImplementationID kinVORNPagePreviewViewImpl{0xa7b59};
constexpr ImplementationID kinVORNPagePreviewDataImpl{0xa7b5a};
constexpr ImplementationID kinVORNPagesPanelControlViewImpl{0xa7b54};
constexpr ImplementationID kinVORNPublicationTreeViewHierarchyAdaptorImpl{0xa7b52};
constexpr ImplementationID kinVORNPublicationTreeViewWidgetMgrImpl{0xa7b50};
constexpr ImplementationID kinVORNPublicationTreeViewObserverImpl{0xa7b51};
constexpr ImplementationID kinVORNUIPublicationTreeDataPersistImpl{0xa7b82};
constexpr ImplementationID kinVORNUIPublicationViewPanelControlViewImpl{0xa7b4d};
constexpr ImplementationID kinVORNUIPublicationViewPanelObserverImpl{0xa7b4e};
constexpr ImplementationID kinVORNPublicationTreeViewNodeExpanderEHImpl{0xa7b53};
constexpr ClassID kinVORNPlannedPageWidgetBoss{0xa7bd0};
constexpr ClassID kinVORNPagePreviewWidgetBoss{0xa7bd1};
constexpr ClassID kinVORNPagesPanelWidgetBoss{0xa7bd2};
constexpr ClassID kinVORNPublicationTreeWidgetBoss{0xa7bd3};
constexpr ClassID kinVORNPublicationViewPanelBoss{0xa7bd4};
constexpr ClassID kinVORNPublicationTreeExpanderWidgetBoss{0xa7bd5};

// The panel's widgets: the panel, its tree, message, variant line, pages panel with the plan widget
// and the preview, the two areas of its layout; the tree's row (view 4401) with its icon and text.
constexpr WidgetID kinVORNPublicationViewPanelWidgetID{0xa7bdf};
constexpr WidgetID kinVORNPublicationTreeWidgetID{0xa7b2a};
constexpr WidgetID kinVORNPublicationViewMessageWidgetID{0xa7b2f};
constexpr WidgetID kinVORNPublicationViewVariantLabelWidgetID{0xa7bf9};
constexpr WidgetID kinVORNPublicationViewVariantWidgetID{0xa7bfa};
constexpr WidgetID kinVORNPublicationViewPagesWidgetID{0xa7bee};
constexpr WidgetID kinVORNPublicationViewPlanWidgetID{0xa7bec};
constexpr WidgetID kinVORNPublicationViewPreviewWidgetID{0xa7bed};
constexpr WidgetID kinVORNPublicationViewSizedAreaWidgetID{0xa7b30};
constexpr WidgetID kinVORNPublicationViewFixedAreaWidgetID{0xa7b2e};
constexpr WidgetID kinVORNPublicationTreeRowWidgetID{0xa7be9};
constexpr WidgetID kinVORNPublicationTreeRowIconWidgetID{0xa7bea};
constexpr WidgetID kinVORNPublicationTreeRowTextWidgetID{0xa7beb};
constexpr int32_t kinVORNPublicationViewPanelView = 4400;
constexpr int32_t kinVORNPublicationTreeRowView = 4401;

// The publication tree's node type in its node IDs.
constexpr int32_t kinVORNPublicationTreeType = 4401;

// Drag sources: the object tree's, the attribute tree's and the image grid's, the data-exchange
// handler of the plug-in's drag flavour (its boss carries the logic plug-in's place request), and
// that flavour, under which every source offers its place request.
constexpr ImplementationID kinVORNTreeDDDataExHandlerImpl{0xa7b04};
constexpr ImplementationID kinVORNTreeViewDragDropSourceImpl{0xa7b06};
constexpr ImplementationID kinVORNAttribTreeViewDragDropSourceImpl{0xa7b30};
constexpr ImplementationID kinVORNImageSearchWidgetDragDropSourceImpl{0xa7b84};
constexpr ClassID kinVORNTreeDDDataExHandlerBoss{0xa7b04};
constexpr uint32_t kinVORNPlaceDataFlavor = 0x4550;

// The drop into the layout: the layout drop target's flavour helper for the plug-in's flavour, and
// the asset options of a panel (the persistent choice and value with the observer of its widgets).
constexpr ImplementationID kinVORNTreeDDLayoutFlavHlprImpl{0xa7b05};
constexpr ClassID kinVORNTreeDDLayoutFlavHlprBoss{0xa7b05};
constexpr ImplementationID kinVORNAssetOptionsObserverImpl{0xa7b22};
constexpr ImplementationID kinVORNAssetOptionsPersistImpl{0xa7b23};
constexpr ClassID kinVORNAssetOptionsPanelWidgetBoss{0xa7b22};

// The asset options widget's drop-down and the first of its value fields (one per entry, numbered on).
constexpr WidgetID kinVORNAssetOptionsChoiceWidgetID{0xa7b19};
constexpr WidgetID kinVORNAssetOptionsValueWidgetID{0xa7b1a};

// The attribute tree's widget as far as drags need it: its options and its own place request,
// with the drag source on it.
constexpr ImplementationID kinVORNUIAttribTreeDataPersistImpl{0xa7b32};
constexpr ClassID kinVORNAttribTreeWidgetBoss{0xa7bdb};

// Tree-node menus and double clicks: the right click that opens the panel's menu and the double
// click that confirms the dialog, each on a tree node widget of its own class.
constexpr ImplementationID kinVORNUIPanelMenuTreeViewNodeWidgetEHImpl{0xa7b37};
constexpr ImplementationID kinVORNUIWidgetDblClickCloseDialogEHImpl{0xa7b49};
constexpr ClassID kinVORNUIPanelMenuTreeNodeWidgetBoss{0xa7be8};
constexpr ClassID kinVORNUIDblClickCloseDialogTreeNodeWidgetBoss{0xa7be9};

// The preferences dialog (view 2320): its controller and observer, its class, one widget per
// setting, the three folder buttons and the export button, and the time-out group's two labels.
constexpr ImplementationID kinVORNUIPreferencesDialogControllerImpl{0xa7b3d};
constexpr ImplementationID kinVORNUIPreferencesDialogObserverImpl{0xa7b3e};
constexpr ClassID kinVORNUIPreferencesDialogBoss{0xa7bea};
constexpr int32_t kinVORNUIPreferencesDialogView = 2320;
constexpr WidgetID kinVORNPrefsBodyWidgetID{0xa7b29};
constexpr WidgetID kinVORNPrefsMGWidgetID{0xa7be0};
constexpr WidgetID kinVORNPrefsMDCCWidgetID{0xa7b3d};
constexpr WidgetID kinVORNPrefsDataFolderWidgetID{0xa7b3f};
constexpr WidgetID kinVORNPrefsTemplateFolderWidgetID{0xa7b2f};
constexpr WidgetID kinVORNPrefsCSWidgetID{0xa7b31};
constexpr WidgetID kinVORNPrefsGPWidgetID{0xa7b2c};
constexpr WidgetID kinVORNPrefsFSWidgetID{0xa7b2d};
constexpr WidgetID kinVORNPrefsTFWidgetID{0xa7b39};
constexpr WidgetID kinVORNPrefsSDWidgetID{0xa7b32};
constexpr WidgetID kinVORNPrefsUDAPWidgetID{0xa7b3b};
constexpr WidgetID kinVORNPrefsAssetLocationWidgetID{0xa7b33};
constexpr WidgetID kinVORNPrefsNoteLayerWidgetID{0xa7b35};
constexpr WidgetID kinVORNPrefsEDNWidgetID{0xa7b43};
constexpr WidgetID kinVORNPrefsPFVWidgetID{0xa7b36};
constexpr WidgetID kinVORNPrefsSAWidgetID{0xa7b2a};
constexpr WidgetID kinVORNPrefsSTWidgetID{0xa7b3e};
constexpr WidgetID kinVORNPrefsSIWidgetID{0xa7b2b};
constexpr WidgetID kinVORNPrefsSIDANWidgetID{0xa7b41};
constexpr WidgetID kinVORNPrefsNoteColourWidgetID{0xa7b37};
constexpr WidgetID kinVORNPrefsCTOWidgetID{0xa7bff};
constexpr WidgetID kinVORNPrefsSTOWidgetID{0xa7bfe};
constexpr WidgetID kinVORNPrefsASVUWidgetID{0xa7b3a};
constexpr WidgetID kinVORNPrefsASBDBWidgetID{0xa7b42};
constexpr WidgetID kinVORNPrefsARAWidgetID{0xa7b44};
constexpr WidgetID kinVORNPrefsDataFolderButtonWidgetID{0xa7b40};
constexpr WidgetID kinVORNPrefsTemplateFolderButtonWidgetID{0xa7b30};
constexpr WidgetID kinVORNPrefsAssetLocationButtonWidgetID{0xa7b34};
constexpr WidgetID kinVORNPrefsExportButtonWidgetID{0xa7b38};
constexpr WidgetID kinVORNPrefsCTOLabelWidgetID{0xa7c00};
constexpr WidgetID kinVORNPrefsSTOLabelWidgetID{0xa7c01};

// The search results dialog (view 3150): its controller, the list's hierarchy adaptor and row
// manager, their classes, the list, the status line and the text of a row (view 3160).
constexpr ImplementationID kinVORNSearchResultControllerImpl{0xa7b33};
constexpr ImplementationID kinVORNUISRTreeViewWidgetMgrImpl{0xa7b72};
constexpr ImplementationID kinVORNUISRTreeViewHierarchyAdaptorImpl{0xa7b73};
constexpr ClassID kinVORNSearchResultDialogBoss{0xa7b33};
constexpr ClassID kinVORNSearchResultTreeWidgetBoss{0xa7b73};
constexpr int32_t kinVORNSearchResultDialogView = 3150;
constexpr int32_t kinVORNSearchResultRowView = 3160;
constexpr WidgetID kinVORNSearchResultListWidgetID{0xa7b97};
constexpr WidgetID kinVORNSearchResultStatusWidgetID{0xa7b98};
constexpr WidgetID kinVORNSearchResultTextWidgetID{0xa7b99};

// The type-ahead search dialog (view 251): controller, panel view and observer, the result and path
// lists' hierarchy adaptors and row managers, their classes and row views, and the dialog's widgets.
constexpr ImplementationID kinVORNUITypeaheadSearchDialogControlViewImpl{0xa7b03};
constexpr ImplementationID kinVORNUITypeaheadSearchDialogControllerImpl{0xa7b98};
constexpr ImplementationID kinVORNUITypeaheadSearchDialogObserverImpl{0xa7b99};
constexpr ImplementationID kinVORNUITypeaheadSearchResultTreeViewWidgetMgrImpl{0xa7b9c};
constexpr ImplementationID kinVORNUITypeaheadSearchResultTreeViewHierarchyAdaptorImpl{0xa7b9d};
constexpr ImplementationID kinVORNUITypeaheadSearchPathTreeViewWidgetMgrImpl{0xa7b9e};
constexpr ImplementationID kinVORNUITypeaheadSearchPathTreeViewHierarchyAdaptorImpl{0xa7b9f};
constexpr ClassID kinVORNUITypeaheadSearchDialogBoss{0xa7b98};
constexpr ClassID kinVORNUITypeaheadSearchResultTreeWidgetBoss{0xa7b9c};
constexpr ClassID kinVORNUITypeaheadSearchPathTreeWidgetBoss{0xa7b9e};
constexpr int32_t kinVORNUITypeaheadSearchDialogView = 251;
constexpr int32_t kinVORNUITypeaheadSearchResultRowView = 4820;
constexpr int32_t kinVORNUITypeaheadSearchPathRowView = 4821;
constexpr WidgetID kinVORNTypeaheadSearchTextWidgetID{0xa7be0};
constexpr WidgetID kinVORNTypeaheadResultListWidgetID{0xa7b2a};
constexpr WidgetID kinVORNTypeaheadShowPathsWidgetID{0xa7b3d};
constexpr WidgetID kinVORNTypeaheadPathListWidgetID{0xa7b3c};
constexpr WidgetID kinVORNTypeaheadPathPaneWidgetID{0xa7b3e};
constexpr WidgetID kinVORNTypeaheadGrowingPartWidgetID{0xa7b3f};
constexpr WidgetID kinVORNTypeaheadSplitterWidgetID{0xa7b40};
constexpr WidgetID kinVORNTypeaheadRowIconWidgetID{0xa7b2c};
constexpr WidgetID kinVORNTypeaheadRowTextWidgetID{0xa7b2d};

// The save-to-server dialog (view 3240): controller, observer, class, and its widgets: the target's
// object tree, the data choice, close after saving, the template size fields with their labels,
// the page plan states with theirs.
constexpr ImplementationID kinVORNUISaveDocToDBDialogControllerImpl{0xa7b3b};
constexpr ImplementationID kinVORNUISaveDocToDBDialogObserverImpl{0xa7b69};
constexpr ClassID kinVORNUISaveDocToDBDialogBoss{0xa7b3b};
constexpr int32_t kinVORNUISaveDocToDBDialogView = 3240;
constexpr WidgetID kinVORNDoc2DBTreeWidgetID{0xa7be0};
constexpr WidgetID kinVORNDoc2DBChoiceWidgetID{0xa7b2a};
constexpr WidgetID kinVORNDoc2DBCloseWidgetID{0xa7b2b};
constexpr WidgetID kinVORNDoc2DBMinWidthWidgetID{0xa7b2c};
constexpr WidgetID kinVORNDoc2DBMaxWidthWidgetID{0xa7b2d};
constexpr WidgetID kinVORNDoc2DBMinHeightWidgetID{0xa7b2e};
constexpr WidgetID kinVORNDoc2DBMaxHeightWidgetID{0xa7b2f};
constexpr WidgetID kinVORNDoc2DBWidthLabelWidgetID{0xa7b30};
constexpr WidgetID kinVORNDoc2DBHeightLabelWidgetID{0xa7b31};
constexpr WidgetID kinVORNDoc2DBSizesHeadingWidgetID{0xa7b32};
constexpr WidgetID kinVORNDoc2DBSizesNoteWidgetID{0xa7b33};
constexpr WidgetID kinVORNDoc2DBPlanStatesWidgetID{0xa7b34};
constexpr WidgetID kinVORNDoc2DBPlanStatesHeadingWidgetID{0xa7b39};
constexpr WidgetID kinVORNDoc2DBPlanLabelWidgetID{0xa7b3a};
constexpr WidgetID kinVORNDoc2DBStateLabelWidgetID{0xa7b3b};

// The version, publication and plan choice dialog (views 4320 and 4321): controller, observer,
// class, the publication tree and the context drop-down.
constexpr ImplementationID kinVORNUICVDialogControllerImpl{0xa7b6a};
constexpr ImplementationID kinVORNUICVDialogObserverImpl{0xa7b6b};
constexpr ClassID kinVORNUICVDialogBoss{0xa7b6a};
constexpr int32_t kinVORNUICVChoiceDialogView = 4320;
constexpr int32_t kinVORNUICVPlaceDataDialogView = 4321;
constexpr WidgetID kinVORNCVTreeWidgetID{0xa7bd1};
constexpr WidgetID kinVORNCVContextWidgetID{0xa7be0};
// The text tag options dialog (view 3180): its controller and observer, its class, and the widgets of
// its rows (value widget, then label); the widgets of the template panel's transformation row.
constexpr ImplementationID kinVORNUITextTagOptionsDialogControllerImpl{0xa7b34};
constexpr ImplementationID kinVORNUITextTagOptionsDialogObserverImpl{0xa7b5b};
constexpr ClassID kinVORNUITextTagOptionsDialogBoss{0xa7b34};
constexpr int32_t kinVORNUITextTagOptionsDialogView = 3180;
constexpr WidgetID kinVORNTTOBodyWidgetID{0xa7b29};
constexpr WidgetID kinVORNTTODeleteBeforeWidgetID{0xa7b2a};
constexpr WidgetID kinVORNTTODeleteBeforeLabelWidgetID{0xa7be0};
constexpr WidgetID kinVORNTTODeleteAfterWidgetID{0xa7b2c};
constexpr WidgetID kinVORNTTODeleteAfterLabelWidgetID{0xa7b2b};
constexpr WidgetID kinVORNTTODefaultTextWidgetID{0xa7b2e};
constexpr WidgetID kinVORNTTODefaultTextLabelWidgetID{0xa7b2d};
constexpr WidgetID kinVORNTTORepeatSeparatorWidgetID{0xa7b30};
constexpr WidgetID kinVORNTTORepeatSeparatorLabelWidgetID{0xa7b2f};
constexpr WidgetID kinVORNTTOConditionWidgetID{0xa7b36};
constexpr WidgetID kinVORNTTOFirstLineStyleWidgetID{0xa7b3e};
constexpr WidgetID kinVORNTTOFirstLineStyleLabelWidgetID{0xa7b3d};
constexpr WidgetID kinVORNTTOOddLineStyleWidgetID{0xa7b40};
constexpr WidgetID kinVORNTTOOddLineStyleLabelWidgetID{0xa7b3f};
constexpr WidgetID kinVORNTTOEvenLineStyleWidgetID{0xa7b3a};
constexpr WidgetID kinVORNTTOEvenLineStyleLabelWidgetID{0xa7b39};
constexpr WidgetID kinVORNTTOLastOddLineStyleWidgetID{0xa7b44};
constexpr WidgetID kinVORNTTOLastOddLineStyleLabelWidgetID{0xa7b43};
constexpr WidgetID kinVORNTTOLastEvenLineStyleWidgetID{0xa7b46};
constexpr WidgetID kinVORNTTOLastEvenLineStyleLabelWidgetID{0xa7b45};
constexpr WidgetID kinVORNTTONodeFilterWidgetID{0xa7be7};
constexpr WidgetID kinVORNTTONodeFilterLabelWidgetID{0xa7be6};
constexpr WidgetID kinVORNTPTransformationWidgetID{0xa7b32};
constexpr WidgetID kinVORNTPTransformationLabelWidgetID{0xa7b31};
constexpr WidgetID kinVORNTPTransformationChooserWidgetID{0xa7c02};

// The template frame palette: its observer, its class, the panel (view 4520) with its title and the
// widgets of its frame rows, each row's value widget first.
constexpr ImplementationID kinVORNUITemplateFramePaletteObserverImpl{0xa7b11};
constexpr ClassID kinVORNUITemplateFramePaletteBoss{0xa7b11};
constexpr int32_t kinVORNUITemplateFramePaletteView = 4520;
constexpr WidgetID kinVORNTFPPanelWidgetID{0xa7bdb};
constexpr WidgetID kinVORNTFPTitleWidgetID{0xa7be0};
constexpr WidgetID kinVORNTFPRowAreaWidgetID{0xa7bdc};
constexpr WidgetID kinVORNTFPFrameTypeWidgetID{0xa7b2b};
constexpr WidgetID kinVORNTFPFrameTypeLabelWidgetID{0xa7b2a};
constexpr WidgetID kinVORNTFPFrameTypeNumberWidgetID{0xa7b2c};
constexpr WidgetID kinVORNTFPFrameIDWidgetID{0xa7b2e};
constexpr WidgetID kinVORNTFPFrameIDLabelWidgetID{0xa7b2d};
constexpr WidgetID kinVORNTFPDeleteNoContentWidgetID{0xa7b33};
constexpr WidgetID kinVORNTFPKeepWithNextWidgetID{0xa7b34};
constexpr WidgetID kinVORNTFPFitHeightWidgetID{0xa7b36};
constexpr WidgetID kinVORNTFPAlignMountBottomWidgetID{0xa7b47};
constexpr WidgetID kinVORNTFPRightToLeftWidgetID{0xa7b48};
constexpr WidgetID kinVORNTFPSplitFrameWidgetID{0xa7b35};
constexpr WidgetID kinVORNTFPSplitFrameLabelWidgetID{0xa7b3f};
constexpr WidgetID kinVORNTFPSplitObjectsWidgetID{0xa7be3};
constexpr WidgetID kinVORNTFPSplitObjectsLabelWidgetID{0xa7be8};
constexpr WidgetID kinVORNTFPContextWidgetID{0xa7be7};
constexpr WidgetID kinVORNTFPContextLabelWidgetID{0xa7be6};
constexpr WidgetID kinVORNTFPAssetReferenceWidgetID{0xa7be5};
constexpr WidgetID kinVORNTFPAssetReferenceLabelWidgetID{0xa7b49};
constexpr WidgetID kinVORNTFPAssetOptionWidgetID{0xa7b38};
constexpr WidgetID kinVORNTFPAssetOptionLabelWidgetID{0xa7b37};
constexpr WidgetID kinVORNTFPAssetScaleWidgetID{0xa7b3a};
constexpr WidgetID kinVORNTFPAssetScaleLabelWidgetID{0xa7b39};
constexpr WidgetID kinVORNTFPAssetScaleUnitWidgetID{0xa7b3b};
constexpr WidgetID kinVORNTFPFitFrameToAssetWidgetID{0xa7b3c};
constexpr WidgetID kinVORNTFPAssetAlignmentWidgetID{0xa7b3e};
constexpr WidgetID kinVORNTFPAssetAlignmentLabelWidgetID{0xa7b3d};
constexpr WidgetID kinVORNTFPDataSourceWidgetID{0xa7b30};
constexpr WidgetID kinVORNTFPDataSourceLabelWidgetID{0xa7b2f};
constexpr WidgetID kinVORNTFPDataFilterWidgetID{0xa7b41};
constexpr WidgetID kinVORNTFPDataFilterLabelWidgetID{0xa7b40};
constexpr WidgetID kinVORNTFPTileAcrossWidgetID{0xa7b42};
constexpr WidgetID kinVORNTFPMaxDistanceWidgetID{0xa7b44};
constexpr WidgetID kinVORNTFPMaxDistanceLabelWidgetID{0xa7b43};
constexpr WidgetID kinVORNTFPGapWidgetID{0xa7b46};
constexpr WidgetID kinVORNTFPGapLabelWidgetID{0xa7b45};
constexpr WidgetID kinVORNTFPGroupAlignWidgetID{0xa7b32};
constexpr WidgetID kinVORNTFPGroupAlignLabelWidgetID{0xa7b31};

// The menu actions: the action component's class and implementation, the actions it performs and
// decides the states of, and the menus they sit in.
constexpr ImplementationID kinVORNUIActionComponentImpl{0xa7b0f};
constexpr ClassID kinVORNUIActionComponentBoss{0xa7b0f};
constexpr ActionID kinVORNUIAboutActionID{0xa7b00};
constexpr ActionID kinVORNUIPanelAboutActionID{0xa7b03};
constexpr ActionID kinVORNUIConnectActionID{0xa7b05};
constexpr ActionID kinVORNUIChangeContextActionID{0xa7b06};
constexpr ActionID kinVORNUIUpdateDocumentActionID{0xa7b07};
constexpr ActionID kinVORNUILayerVersionsActionID{0xa7b08};
constexpr ActionID kinVORNUIToggleSCActionID{0xa7b0b};
constexpr ActionID kinVORNUIToggleGPActionID{0xa7b0c};
constexpr ActionID kinVORNUIToggleFSActionID{0xa7b0d};
constexpr ActionID kinVORNUIRevealSelectionActionID{0xa7b18};
constexpr ActionID kinVORNUIOpenSelectionInClientActionID{0xa7b19};
constexpr ActionID kinVORNUIOpenTreeObjectInClientActionID{0xa7b1a};
constexpr ActionID kinVORNUIUpdateSelectionActionID{0xa7b1b};
constexpr ActionID kinVORNUIUpdateDialogActionID{0xa7b1c};
constexpr ActionID kinVORNUIUnplaceActionID{0xa7b1d};
constexpr ActionID kinVORNUIReplaceActionID{0xa7b1e};
constexpr ActionID kinVORNUIWriteBackSelectionActionID{0xa7b1f};
constexpr ActionID kinVORNUISaveToServerActionID{0xa7b20};
constexpr ActionID kinVORNUIPreferencesActionID{0xa7b21};
constexpr ActionID kinVORNUILineStylesActionID{0xa7b22};
constexpr ActionID kinVORNUIMarkAsPlaceActionID{0xa7b23};
constexpr ActionID kinVORNUIConvertToLinksActionID{0xa7b34};
constexpr ActionID kinVORNUIForceUpdateSelectionActionID{0xa7b36};
constexpr ActionID kinVORNUIDocumentFilterActionID{0xa7b38};
constexpr ActionID kinVORNUIRefreshFilterActionID{0xa7b39};
constexpr ActionID kinVORNUIWriteBackDialogActionID{0xa7b3a};
constexpr ActionID kinVORNUITidyTagsActionID{0xa7b3b};
constexpr ActionID kinVORNUIOpenDocumentActionID{0xa7b4d};
constexpr ActionID kinVORNUIReloadActionID{0xa7b4e};
constexpr ActionID kinVORNUIDisplayStatusActionID{0xa7b4f};
constexpr ActionID kinVORNUIToggleStatusActionID{0xa7b50};
constexpr ActionID kinVORNUIUpdateCellsActionID{0xa7b53};
constexpr ActionID kinVORNUIForceUpdateCellsActionID{0xa7b54};
constexpr ActionID kinVORNUITemplateListActionID{0xa7b55};
constexpr ActionID kinVORNUIUpdateTableActionID{0xa7b56};
constexpr ActionID kinVORNUIForceUpdateTableActionID{0xa7b57};
constexpr ActionID kinVORNUIAutoPlaceBelowActionID{0xa7b5c};
constexpr ActionID kinVORNUIExportXMLActionID{0xa7b5d};
constexpr ActionID kinVORNUITaskLinkActionID{0xa7b5e};
constexpr ActionID kinVORNUIRelinkAssetsActionID{0xa7b5f};
constexpr ActionID kinVORNUIUnlockItemsActionID{0xa7b60};
constexpr ActionID kinVORNUIRemountItemsActionID{0xa7b61};
constexpr ActionID kinVORNUISaveTemplateActionID{0xa7b69};
constexpr ActionID kinVORNUISearchActionID{0xa7b6d};

// The plug-in's main menu with its placement and selection submenus, and the object tree's menu.
inline constexpr char kinVORNUIMainMenuPath[] = "Main:VORN";
inline constexpr char kinVORNUIPlacementMenuPath[] = "Main:VORN:Placement";
inline constexpr char kinVORNUISelectionMenuPath[] = "Main:VORN:Selection";
inline constexpr char kinVORNUIObjectTreeMenuPath[] = "inVORNObjectTreeMenu";
// The task filter dialog (view 4710): its controller, its list's hierarchy adaptor, row widget
// manager and row observer; their classes; its body, the list and the rows (view 4711) with their
// check box; the list's tree type.
constexpr ImplementationID kinVORNUITaskFilterDialogControllerImpl{0xa7b7e};
constexpr ImplementationID kinVORNUITaskFilterTreeViewWidgetMgrImpl{0xa7b7f};
constexpr ImplementationID kinVORNUITaskFilterTreeViewHierarchyAdaptorImpl{0xa7b80};
constexpr ImplementationID kinVORNUITaskFilterTreeViewNodeObserverImpl{0xa7b81};
constexpr ClassID kinVORNUITaskFilterDialogBoss{0xa7b7e};
constexpr ClassID kinVORNUITaskFilterTreeWidgetBoss{0xa7b80};
constexpr ClassID kinVORNUITaskFilterRowWidgetBoss{0xa7b81};
constexpr int32_t kinVORNUITaskFilterDialogView = 4710;
constexpr int32_t kinVORNUITaskFilterRowView = 4711;
constexpr WidgetID kinVORNUITaskFilterBodyWidgetID{0xa7b2a};
constexpr WidgetID kinVORNUITaskFilterTreeWidgetID{0xa7b2c};
constexpr WidgetID kinVORNUITaskFilterCheckBoxWidgetID{0xa7b2b};
constexpr int32_t kinVORNUITaskFilterTreeType = 0xa7bb6;

// The update / write-back dialog (view 3200) with its two trees and their rows (view 3220), and the
// write-results dialog (view 4310) with its rows (view 4311): implementations, classes, widgets and
// tree types.
constexpr ImplementationID kinVORNUIDBUpdateDialogControllerImpl{0xa7b35};
constexpr ImplementationID kinVORNUIDBUpdateTreeViewWidgetMgrImpl{0xa7b36};
constexpr ImplementationID kinVORNUIDBUpdateTreeViewHierarchyAdaptorImpl{0xa7b38};
constexpr ImplementationID kinVORNUIDBUpdateTreeNodeWidgetObserverImpl{0xa7b39};
constexpr ImplementationID kinVORNUIDBUpdateDialogObserverImpl{0xa7b3a};
constexpr ImplementationID kinVORNUIObjectListDBUpdateTreeViewWidgetMgrImpl{0xa7b6c};
constexpr ImplementationID kinVORNUIObjectListDBUpdateTreeViewHierarchyAdaptorImpl{0xa7b6d};
constexpr ImplementationID kinVORNUIDBUpdateDialogControlViewImpl{0xa7b6e};
constexpr ImplementationID kinVORNUIMWRDialogControllerImpl{0xa7b4a};
constexpr ImplementationID kinVORNUIMWRTreeViewWidgetMgrImpl{0xa7b4b};
constexpr ImplementationID kinVORNUIMWRTreeViewHierarchyAdaptorImpl{0xa7b4c};
constexpr ClassID kinVORNUIDBUpdateDialogBoss{0xa7b35};
constexpr ClassID kinVORNUIDBUpdateTreeWidgetBoss{0xa7b38};
constexpr ClassID kinVORNUIDBUpdateRowWidgetBoss{0xa7b39};
constexpr ClassID kinVORNUIObjectListDBUpdateTreeWidgetBoss{0xa7b6d};
constexpr ClassID kinVORNUIMWRDialogBoss{0xa7b4a};
constexpr ClassID kinVORNUIMWRTreeWidgetBoss{0xa7b4c};
constexpr int32_t kinVORNUIDBUpdateDialogView = 3200;
constexpr int32_t kinVORNUIDBUpdateRowView = 3220;
constexpr int32_t kinVORNUIMWRDialogView = 4310;
constexpr int32_t kinVORNUIMWRRowView = 4311;
constexpr WidgetID kinVORNDBUBodyWidgetID{0xa7b37};
constexpr WidgetID kinVORNDBUTreeWidgetID{0xa7be0};
constexpr WidgetID kinVORNDBUObjectListTreeWidgetID{0xa7b31};
constexpr WidgetID kinVORNDBUGroupingWidgetID{0xa7b2d};
constexpr WidgetID kinVORNDBUWorkspaceWidgetID{0xa7b2f};
constexpr WidgetID kinVORNDBUWriteBackNoteWidgetID{0xa7b2e};
constexpr WidgetID kinVORNDBUShowObjectListWidgetID{0xa7b32};
constexpr WidgetID kinVORNDBUFilterWidgetID{0xa7b33};
constexpr WidgetID kinVORNDBUSelectAllWidgetID{0xa7b34};
constexpr WidgetID kinVORNDBUCountWidgetID{0xa7b35};
constexpr WidgetID kinVORNDBUInheritedWidgetID{0xa7b36};
constexpr WidgetID kinVORNDBURowLabelWidgetID{0xa7b2a};
constexpr WidgetID kinVORNDBURowCheckBoxWidgetID{0xa7b2c};
constexpr WidgetID kinVORNDBURowIconWidgetID{0xa7b30};
constexpr WidgetID kinVORNMWRBodyWidgetID{0xa7b29};
constexpr WidgetID kinVORNMWRTreeWidgetID{0xa7be1};
constexpr WidgetID kinVORNMWRRowLabelWidgetID{0xa7be2};
constexpr int32_t kinVORNUIDBUpdateTreeType = 0xa7b26;
constexpr int32_t kinVORNUIObjectListDBUpdateTreeType = 0xa7b29;
constexpr int32_t kinVORNUIMWRTreeType = 0xa7b7f;

// The image search panel: the thumbnail grid's data, view and mouse, the panel's view, observer
// and menu actions, the attribute list's hierarchy and rows; their classes, the panel's widgets,
// its view (4660) and the list's row (3151), the list's tree type, the grid data's two changes and
// the panel menu's actions.
constexpr ImplementationID kinVORNImageSearchWidgetDataImpl{0xa7b86};
constexpr ImplementationID kinVORNImageSearchWidgetControlViewImpl{0xa7b83};
constexpr ImplementationID kinVORNImageSearchWidgetEHImpl{0xa7b85};
constexpr ImplementationID kinVORNImageSearchPanelControlViewImpl{0xa7bf6};
constexpr ImplementationID kinVORNImagePaletteObserverImpl{0xa7b24};
constexpr ImplementationID kinVORNImageSearchActionComponentImpl{0xa7b76};
constexpr ImplementationID kinVORNUIIATreeViewHierarchyAdaptorImpl{0xa7b77};
constexpr ImplementationID kinVORNUIIATreeViewWidgetMgrImpl{0xa7b78};
constexpr ClassID kinVORNImageSearchGridWidgetBoss{0xa7ba0};
constexpr ClassID kinVORNImageSearchPanelBoss{0xa7ba1};
constexpr ClassID kinVORNImageSearchAttributeListWidgetBoss{0xa7ba2};
constexpr ClassID kinVORNImageSearchActionComponentBoss{0xa7ba3};
constexpr WidgetID kinVORNImageSearchPanelWidgetID{0xa7b55};
constexpr WidgetID kinVORNImageSearchTextWidgetID{0xa7be0};
constexpr WidgetID kinVORNImageSearchSearchButtonWidgetID{0xa7b2a};
constexpr WidgetID kinVORNImageSearchResetButtonWidgetID{0xa7b2c};
constexpr WidgetID kinVORNImageSearchUpButtonWidgetID{0xa7b2e};
constexpr WidgetID kinVORNImageSearchPathWidgetID{0xa7b2b};
constexpr WidgetID kinVORNImageSearchGridWidgetID{0xa7b2f};
constexpr WidgetID kinVORNImageSearchScrollBarWidgetID{0xa7b30};
constexpr WidgetID kinVORNImageSearchSizeWidgetID{0xa7b34};
constexpr WidgetID kinVORNImageSearchStatusWidgetID{0xa7b33};
constexpr WidgetID kinVORNImageSearchInfoWidgetID{0xa7b2d};
constexpr WidgetID kinVORNImageSearchSeparatorWidgetID{0xa7b35};
constexpr WidgetID kinVORNImageSearchAttributeListWidgetID{0xa7b31};
constexpr WidgetID kinVORNImageSearchAttributeRowWidgetID{0xa7b36};
constexpr WidgetID kinVORNImageSearchAttributeTextWidgetID{0xa7b32};
constexpr int32_t kinVORNImageSearchPanelView = 4660;
constexpr int32_t kinVORNImageSearchAttributeRowView = 3151;
constexpr int32_t kinVORNImageSearchAttributeTreeType = 3151;

// Every row of the attribute list has this widget type (the search results' rows share it).
constexpr int32_t kinVORNImageSearchAttributeRowType = 3160;
constexpr ClassID kinVORNImageSearchSelectionChanged{0xa7bb8};
constexpr ClassID kinVORNImageSearchItemsChanged{0xa7bb9};
constexpr ActionID kinVORNImageSearchCaseSensitiveActionID{0xa7b13};
constexpr ActionID kinVORNImageSearchFreeTextActionID{0xa7b14};
constexpr ActionID kinVORNImageSearchShowAttributesActionID{0xa7b5b};
constexpr ActionID kinVORNImageSearchSaveTemplateActionID{0xa7b6a};

// The attribute tree view: its node hierarchy, row maker and row observer, its node type, the row
// view 3140 with its widgets, and the classes of its rows and their expanders.
constexpr ImplementationID kinVORNAttribTreeHierarchyAdaptorImpl{0xa7b2e};
constexpr ImplementationID kinVORNAttribTreeViewWidgetMgrImpl{0xa7b2f};
constexpr ImplementationID kinVORNAttribTreeViewObserverImpl{0xa7b31};
constexpr int32_t kinVORNAttribTreeType = 0xa7b1b;
constexpr int32_t kinVORNAttribTreeRowView = 3140;
constexpr WidgetID kinVORNAttribTreeRowWidgetID{0xa7b4b};
constexpr WidgetID kinVORNAttribTreeRowIconWidgetID{0xa7b07};
constexpr WidgetID kinVORNAttribTreeRowTextWidgetID{0xa7b4c};
constexpr WidgetID kinVORNAttribTreeRowCheckBoxWidgetID{0xa7b4d};
constexpr ClassID kinVORNAttribTreeRowWidgetBoss{0xa7bdc};
constexpr ClassID kinVORNAttribTreeExpanderWidgetBoss{0xa7bdd};

// The update options dialog (view 2140): its controller and observer, its class, the attribute
// tree, the option boxes, the all box and the selection summary.
constexpr ImplementationID kinVORNUIUpdateDialogControllerImpl{0xa7b1d};
constexpr ImplementationID kinVORNUIUpdateDialogObserverImpl{0xa7b88};
constexpr ClassID kinVORNUIUpdateDialogBoss{0xa7b1d};
constexpr int32_t kinVORNUIUpdateDialogView = 2140;
constexpr WidgetID kinVORNUDBodyWidgetID{0xa7b29};
constexpr WidgetID kinVORNUDAttributeTreeWidgetID{0xa7b2a};
constexpr WidgetID kinVORNUDForcedWidgetID{0xa7be0};
constexpr WidgetID kinVORNUDTemplateSectionWidgetID{0xa7b2b};
constexpr WidgetID kinVORNUDRepeatAreaWidgetID{0xa7b2c};
constexpr WidgetID kinVORNUDTableContentWidgetID{0xa7b2d};
constexpr WidgetID kinVORNUDAllWidgetID{0xa7b2e};
constexpr WidgetID kinVORNUDSummaryWidgetID{0xa7b2f};
constexpr WidgetID kinVORNUDObjectFilterWidgetID{0xa7b30};

// The template panel's rows only it has: the attribute tree, the separator, the context, the
// reference source (kind and reference type) and the price number.
constexpr WidgetID kinVORNTPAttributeTreeWidgetID{0xa7b33};
constexpr WidgetID kinVORNTPSeparatorWidgetID{0xa7b34};
constexpr WidgetID kinVORNTPContextLabelWidgetID{0xa7b37};
constexpr WidgetID kinVORNTPContextWidgetID{0xa7b38};
constexpr WidgetID kinVORNTPReferenceKindWidgetID{0xa7b35};
constexpr WidgetID kinVORNTPReferenceTypeWidgetID{0xa7b49};
constexpr WidgetID kinVORNTPPriceNumberLabelWidgetID{0xa7b47};
constexpr WidgetID kinVORNTPPriceNumberWidgetID{0xa7b48};

// The template panel (view 4510): its control view, action component and observer, its class, its
// root, the search button and the caption, and the actions of its menu.
constexpr ImplementationID kinVORNTemplatePanelControlViewImpl{0xa7b20};
constexpr ImplementationID kinVORNUITemplatePanelActionComponentImpl{0xa7b21};
constexpr ImplementationID kinVORNUITemplatePanelObserverImpl{0xa7b1f};
constexpr ClassID kinVORNTemplatePanelBoss{0xa7b20};
constexpr ClassID kinVORNUITemplatePanelActionComponentBoss{0xa7b21};
constexpr int32_t kinVORNTemplatePanelView = 4510;
constexpr WidgetID kinVORNTemplatePanelWidgetID{0xa7c03};
constexpr WidgetID kinVORNTPSearchButtonWidgetID{0xa7be5};
constexpr WidgetID kinVORNTPCaptionWidgetID{0xa7be8};
constexpr ActionID kinVORNTPInsertConditionActionID{0xa7b2a};
constexpr ActionID kinVORNTPInsertRepeatActionID{0xa7b2b};
constexpr ActionID kinVORNTPShowAdornmentsActionID{0xa7b49};
constexpr ActionID kinVORNTPPublicationTemplateActionID{0xa7b6e};
constexpr ActionID kinVORNTPPageTemplateActionID{0xa7b6f};
constexpr ActionID kinVORNTPProductTemplateActionID{0xa7b70};
constexpr ActionID kinVORNTPPriceTemplateActionID{0xa7b71};
inline constexpr char kinVORNTemplatePanelMenuPath[] = "inVORNTemplatePanelMenu";
// The publication view's actions: their component with its dynamic pop-up menu (one boss), the
// pop-up menu's name, and the actions of the panel's menu.
constexpr ImplementationID kinVORNPublicationViewPanelActionComponentImpl{0xa7b4f};
constexpr ImplementationID kinVORNUIPublicationViewDynamicMenuImpl{0xa7b8f};
constexpr ClassID kinVORNPublicationViewActionComponentBoss{0xa7bd6};
inline constexpr char kinVORNPublicationViewPopupMenuPath[] = "0xa7b00kinVORNUIPublicationViewPopupMenuNameKey";
constexpr ActionID kinVORNPVMountPlannedPageActionID{0xa7b26};
constexpr ActionID kinVORNPVMountOnCurrentPageActionID{0xa7b3c};
constexpr ActionID kinVORNPVUnmountPlannedPageActionID{0xa7b27};
constexpr ActionID kinVORNPVRemountPlannedPageActionID{0xa7b28};
constexpr ActionID kinVORNPVUnmountCellsActionID{0xa7b3d};
constexpr ActionID kinVORNPVMountCellsActionID{0xa7b44};
constexpr ActionID kinVORNPVRemountCellsActionID{0xa7b29};
constexpr ActionID kinVORNPVCreateDocFromPlanActionID{0xa7b4c};
constexpr ActionID kinVORNPVOpenActualPageActionID{0xa7b35};
constexpr ActionID kinVORNPVImportNotesActionID{0xa7b68};
constexpr ActionID kinVORNPVSaveTemplateActionID{0xa7b6b};
constexpr ActionID kinVORNPVPagePickupActionID{0xa7b4b};
// "PV" 0 to 5 are the six actions from here on.
constexpr ActionID kinVORNPVDisplayMode0ActionID{0xa7b3e};
constexpr ActionID kinVORNPVScrollToPlanActionID{0xa7b45};
constexpr ActionID kinVORNPVRefreshTreeActionID{0xa7b4a};
constexpr ActionID kinVORNPVMountAnotherVariantActionID{0xa7b62};
constexpr ActionID kinVORNPVRemoveCopiedVariantContentActionID{0xa7b63};
constexpr ActionID kinVORNPVRemoveCommonSiblingContentActionID{0xa7b64};
constexpr ActionID kinVORNPVCopyVariantContentActionID{0xa7b65};
constexpr ActionID kinVORNPVCopySiblingContentActionID{0xa7b66};
// The transformation select dialog (view 2400, rows view 2401): its controller, tree adaptor and
// widget manager, its classes, the tree and the row's text; the tree's type.
constexpr ImplementationID kinVORNUITransSelectDialogControllerImpl{0xa7b47};
constexpr ImplementationID kinVORNUITransSelectTreeViewHierarchyAdaptorImpl{0xa7b75};
constexpr ImplementationID kinVORNUITransSelectTreeViewWidgetMgrImpl{0xa7b74};
constexpr ClassID kinVORNUITransSelectDialogBoss{0xa7b47};
constexpr ClassID kinVORNUITransSelectTreeWidgetBoss{0xa7b75};
constexpr int32_t kinVORNUITransSelectDialogView = 2400;
constexpr int32_t kinVORNUITransSelectRowView = 2401;
constexpr WidgetID kinVORNTransSelectTreeWidgetID{0xa7bd8};
constexpr WidgetID kinVORNTransSelectTextWidgetID{0xa7bdc};
constexpr int32_t kinVORNUITransSelectTreeType = 2400;

// The convert-to-links dialog (view 4730): its controller and observer, its class, and the colour
// label and list of object mode. Its content rows use the widgets of the text tag options dialog's
// rows and of the transformation row, its frame rows those of the template frame palette.
constexpr ImplementationID kinVORNUIConvertToVORNLinksDialogControllerImpl{0xa7b43};
constexpr ImplementationID kinVORNUIConvertToVORNLinksDialogObserverImpl{0xa7b44};
constexpr ClassID kinVORNUIConvertToVORNLinksDialogBoss{0xa7b43};
constexpr int32_t kinVORNUIConvertToVORNLinksDialogView = 4730;
constexpr WidgetID kinVORNC2SLColourLabelWidgetID{0xa7c00};
constexpr WidgetID kinVORNC2SLColourWidgetID{0xa7c01};
// The task panel and the task detail dialog: the panel's menu actions, view, tree hierarchy and
// rows; the dialog's controller, view and observer, its variable list's hierarchy, rows and row
// observer; their classes, widgets, views (panel 4701, rows 4700, dialog 4150, variable rows 4151),
// tree types and the panel menu's actions.
constexpr ImplementationID kinVORNTaskPanelActionComponentImpl{0xa7b2c};
constexpr ImplementationID kinVORNTaskPanelControlViewImpl{0xa7b2d};
constexpr ImplementationID kinVORNTaskTreeHierarchyAdaptorImpl{0xa7b7c};
constexpr ImplementationID kinVORNTaskTreeViewWidgetMgrImpl{0xa7b7a};
constexpr ImplementationID kinVORNUITaskDetailDialogControllerImpl{0xa7b66};
constexpr ImplementationID kinVORNUITaskDetailDialogControlViewImpl{0xa7b79};
constexpr ImplementationID kinVORNUITaskDetailDialogObserverImpl{0xa7b68};
constexpr ImplementationID kinVORNUITDTreeViewHierarchyAdapterImpl{0xa7b65};
constexpr ImplementationID kinVORNTaskDetailTreeViewWidgetMgrImpl{0xa7b64};
constexpr ImplementationID kinVORNUITDTreeViewNodeObserverImpl{0xa7b67};
constexpr ClassID kinVORNTaskPanelActionComponentBoss{0xa7b2c};
constexpr ClassID kinVORNTaskPanelBoss{0xa7b2d};
constexpr ClassID kinVORNTaskTreeWidgetBoss{0xa7b7c};
constexpr ClassID kinVORNUITaskDetailDialogBoss{0xa7b66};
constexpr ClassID kinVORNUITDTreeWidgetBoss{0xa7b65};
constexpr ClassID kinVORNUITDRowWidgetBoss{0xa7b67};
constexpr WidgetID kinVORNTaskPanelWidgetID{0xa7b87};
constexpr WidgetID kinVORNTaskPanelCountWidgetID{0xa7b2b};
constexpr WidgetID kinVORNTaskPanelTreeWidgetID{0xa7be0};
constexpr WidgetID kinVORNTaskPanelRowWidgetID{0xa7b1e};
constexpr WidgetID kinVORNTaskPanelRowTextWidgetID{0xa7b20};
constexpr WidgetID kinVORNTaskPanelRowIconWidgetID{0xa7b11};
constexpr int32_t kinVORNTaskPanelView = 4701;
constexpr int32_t kinVORNTaskPanelRowView = 4700;
constexpr int32_t kinVORNTaskTreeType = 4700;
constexpr WidgetID kinVORNTDTaskTextWidgetID{0xa7b2d};
constexpr WidgetID kinVORNTDProcessTextWidgetID{0xa7b2e};
constexpr WidgetID kinVORNTDFirstOptionWidgetID{0xa7b2f};
constexpr WidgetID kinVORNTDSecondOptionWidgetID{0xa7b32};
constexpr WidgetID kinVORNTDFolderTreeWidgetID{0xa7b30};
constexpr WidgetID kinVORNTDSaveKindWidgetID{0xa7b31};
constexpr WidgetID kinVORNTDVariableListWidgetID{0xa7be0};
constexpr WidgetID kinVORNTDCommentLabelWidgetID{0xa7b33};
constexpr WidgetID kinVORNTDCommentWidgetID{0xa7b34};
constexpr WidgetID kinVORNTDVariableRowWidgetID{0xa7b2a};
constexpr WidgetID kinVORNTDVariableNameWidgetID{0xa7b2b};
constexpr WidgetID kinVORNTDVariableValueWidgetID{0xa7b2c};
constexpr int32_t kinVORNUITaskDetailDialogView = 4150;
constexpr int32_t kinVORNUITaskDetailRowView = 4151;
constexpr int32_t kinVORNUITDTreeType = 0xa7b35;
constexpr ActionID kinVORNTaskPanelAcceptActionID{0xa7b2d};
constexpr ActionID kinVORNTaskPanelReturnActionID{0xa7b2e};
constexpr ActionID kinVORNTaskPanelCompleteActionID{0xa7b2f};
constexpr ActionID kinVORNTaskPanelDetailsActionID{0xa7b30};
constexpr ActionID kinVORNTaskPanelRefreshActionID{0xa7b31};
constexpr ActionID kinVORNTaskPanelShowInTreeActionID{0xa7b32};
constexpr ActionID kinVORNTaskPanelShowInPubViewActionID{0xa7b33};
constexpr ActionID kinVORNTaskPanelOpenDocumentActionID{0xa7b37};
constexpr ActionID kinVORNTaskPanelFilterActionID{0xa7b5a};
constexpr ActionID kinVORNTaskPanelCurrentVersionActionID{0xa7b6c};
inline constexpr char kinVORNTaskPanelMenuPath[] = "inVORNTaskPanelMenu";
// The variant dialogs and the version mapping dialog: the variant dialog (view 4800) and the
// source/target variant dialog (view 4802) with their controllers, the latter's observer and the
// variant tree's composite; their classes, their widgets and the tree's row (view 4801); the
// version mapping dialog (view 4500) with its list's hierarchy adaptor, row manager and row
// observer, their classes, its widgets and the list's row (view 4501).
constexpr ImplementationID kinVORNUIVariantDialogControllerImpl{0xa7b8d};
constexpr ImplementationID kinVORNUIVariantCompositeTreeImpl{0xa7b8e};
constexpr ImplementationID kinVORNUIVariantSourceTargetDialogControllerImpl{0xa7b90};
constexpr ImplementationID kinVORNUIVariantSourceTargetDialogObserverImpl{0xa7b91};
constexpr ClassID kinVORNUIVariantDialogBoss{0xa7b8d};
constexpr ClassID kinVORNUIVariantTreeWidgetBoss{0xa7b8e};
constexpr ClassID kinVORNUIVariantSourceTargetDialogBoss{0xa7b90};
constexpr int32_t kinVORNUIVariantDialogView = 4800;
constexpr int32_t kinVORNUIVariantRowView = 4801;
constexpr int32_t kinVORNUIVariantSourceTargetDialogView = 4802;
constexpr WidgetID kinVORNVariantTitleWidgetID{0xa7b2c};
constexpr WidgetID kinVORNVariantTreeWidgetID{0xa7be0};
constexpr WidgetID kinVORNVariantSourceTargetTreeWidgetID{0xa7b2d};
constexpr WidgetID kinVORNVariantSourceWidgetID{0xa7b2e};
constexpr WidgetID kinVORNVariantRowTextWidgetID{0xa7b2a};
constexpr WidgetID kinVORNVariantRowCheckBoxWidgetID{0xa7b2b};
constexpr int32_t kinVORNUIVariantTreeType = 0xa7b17;
constexpr ImplementationID kinVORNUIVersionMappingDialogControllerImpl{0xa7b5f};
constexpr ImplementationID kinVORNUIVersionMappingTreeViewHierarchyAdaptorImpl{0xa7b60};
constexpr ImplementationID kinVORNUIVersionMappingTreeViewNodeObserverImpl{0xa7b61};
constexpr ImplementationID kinVORNUIVersionMappingTreeViewWidgetMgrImpl{0xa7b62};
constexpr ClassID kinVORNUIVersionMappingDialogBoss{0xa7b5f};
constexpr ClassID kinVORNUIVersionMappingTreeWidgetBoss{0xa7bf0};
constexpr ClassID kinVORNUIVersionMappingRowWidgetBoss{0xa7bf1};
constexpr int32_t kinVORNUIVersionMappingDialogView = 4500;
constexpr int32_t kinVORNUIVersionMappingRowView = 4501;
constexpr WidgetID kinVORNVersionMappingTreeWidgetID{0xa7bf0};
constexpr WidgetID kinVORNVersionMappingRowWidgetType{0xa7bf1};
constexpr WidgetID kinVORNVersionMappingSourceWidgetID{0xa7bf2};
constexpr WidgetID kinVORNVersionMappingTargetWidgetID{0xa7bf3};
constexpr int32_t kinVORNUIVersionMappingTreeType = 0xa7ba2;
// Saving to the server: the page plan state rows of dialog 3240 (their tree's class and composite,
// row view 4803 with its widgets); the invalid transformations dialog (view 4900): controller,
// observer, class, its "all" box and list, and the list's class, composite and row (view 4901).
constexpr ImplementationID kinVORNUIPagePlanStateCompositeImpl{0xa7b92};
constexpr ClassID kinVORNUIPagePlanStateTreeWidgetBoss{0xa7b92};
constexpr int32_t kinVORNUIPagePlanStateRowView = 4803;
constexpr int32_t kinVORNUIPagePlanStateTreeType = 4803;
constexpr WidgetID kinVORNPagePlanStateRowWidgetID{0xa7b34};
constexpr WidgetID kinVORNPagePlanStateNumberWidgetID{0xa7b35};
constexpr WidgetID kinVORNPagePlanStatePathWidgetID{0xa7b36};
constexpr WidgetID kinVORNPagePlanStateStateWidgetID{0xa7b37};
constexpr WidgetID kinVORNPagePlanStateChooseWidgetID{0xa7b38};
constexpr ImplementationID kinVORNUIITDialogControllerImpl{0xa7b95};
constexpr ImplementationID kinVORNUIITDialogObserverImpl{0xa7b96};
constexpr ImplementationID kinVORNUIITCompositeImpl{0xa7b97};
constexpr ClassID kinVORNUIITDialogBoss{0xa7b95};
constexpr ClassID kinVORNUIITListWidgetBoss{0xa7b97};
constexpr int32_t kinVORNUIITDialogView = 4900;
constexpr int32_t kinVORNUIITRowView = 4901;
constexpr int32_t kinVORNUIITTreeType = 0xa7b9b;
constexpr WidgetID kinVORNITMessageWidgetID{0xa7b29};
constexpr WidgetID kinVORNITAllWidgetID{0xa7b2e};
constexpr WidgetID kinVORNITListWidgetID{0xa7be0};
constexpr WidgetID kinVORNITAttributeLabelWidgetID{0xa7b30};
constexpr WidgetID kinVORNITTransformationLabelWidgetID{0xa7b31};
constexpr WidgetID kinVORNITRowWidgetID{0xa7b2a};
constexpr WidgetID kinVORNITRowAttributeWidgetID{0xa7b2b};
constexpr WidgetID kinVORNITRowTransformationWidgetID{0xa7b2c};
constexpr WidgetID kinVORNITRowRemoveWidgetID{0xa7b2d};
// Document upkeep: the layer version dialog (view 2200) with its controller, observer and row
// observer, its rows (view 3120) and their widgets; the unlock and remount dialog (view 4725) with
// its rows (view 4726). Each dialog's class carries its controller's number.
constexpr ImplementationID kinVORNUILVUDialogControllerImpl{0xa7b19};
constexpr ImplementationID kinVORNUILVUDialogObserverImpl{0xa7b63};
constexpr ImplementationID kinVORNUILVUTreeViewNodeObserverImpl{0xa7b1b};
constexpr ClassID kinVORNUILVUDialogBoss{0xa7b19};
constexpr ClassID kinVORNUILVURowWidgetBoss{0xa7b1b};
constexpr int32_t kinVORNUILVUDialogView = 2200;
constexpr int32_t kinVORNUILVURowView = 3120;
constexpr WidgetID kinVORNLVUBodyWidgetID{0xa7b29};
constexpr WidgetID kinVORNLVUListWidgetID{0xa7b2c};
constexpr WidgetID kinVORNLVUUseWorkspaceWidgetID{0xa7b2e};
constexpr WidgetID kinVORNLVUWorkspaceWidgetID{0xa7b2f};
constexpr WidgetID kinVORNLVUChosenPublicationWidgetID{0xa7b2a};
constexpr WidgetID kinVORNLVUChoosePublicationWidgetID{0xa7b2b};
constexpr WidgetID kinVORNLVUCurrentPublicationWidgetID{0xa7be0};
constexpr WidgetID kinVORNLVUModeWidgetID{0xa7b3b};
constexpr WidgetID kinVORNLVUSwitchAWidgetID{0xa7b2d};
constexpr WidgetID kinVORNLVUSwitchBWidgetID{0xa7b3c};
constexpr WidgetID kinVORNLVURowLayerWidgetID{0xa7b30};
constexpr WidgetID kinVORNLVURowVersionWidgetID{0xa7b31};
constexpr WidgetID kinVORNLVURowContextWidgetID{0xa7b32};
constexpr WidgetID kinVORNLVURowWorkspaceWidgetID{0xa7b33};
constexpr WidgetID kinVORNLVURowNewVersionWidgetID{0xa7b34};
constexpr WidgetID kinVORNLVURowNewContextWidgetID{0xa7b35};
// Its own number: the dialog's workspace drop-down is 0xa7b2f, and a row searched first would hide it.
constexpr WidgetID kinVORNLVURowNewWorkspaceWidgetID{0xa7b38};
constexpr WidgetID kinVORNLVURowApplyWidgetID{0xa7b36};
constexpr WidgetID kinVORNLVURowClearOverrideWidgetID{0xa7b39};
constexpr WidgetID kinVORNLVURowOwnContextWidgetID{0xa7b3a};
constexpr ImplementationID kinVORNUIMIDialogControllerImpl{0xa7b8b};
constexpr ImplementationID kinVORNUIMIDialogObserverImpl{0xa7b8c};
constexpr ClassID kinVORNUIMIDialogBoss{0xa7b8b};
constexpr int32_t kinVORNUIMIDialogView = 4725;
constexpr int32_t kinVORNUIMIRowView = 4726;
constexpr WidgetID kinVORNMIBodyWidgetID{0xa7b29};
constexpr WidgetID kinVORNMIListWidgetID{0xa7be0};
constexpr WidgetID kinVORNMIRowFirstWidgetID{0xa7b2a};
constexpr WidgetID kinVORNMIRowSecondWidgetID{0xa7b2b};
constexpr WidgetID kinVORNMIRowFlagWidgetID{0xa7b2c};
// The line styles dialog (view 4200) with its controller, observer and row observer, its rows
// (view 4201), and the new line style dialog (view 4300); their widgets.
constexpr ImplementationID kinVORNUILSDialogControllerImpl{0xa7b41};
constexpr ImplementationID kinVORNUILSDialogObserverImpl{0xa7b42};
constexpr ImplementationID kinVORNUILSTreeViewNodeObserverImpl{0xa7b45};
constexpr ImplementationID kinVORNUINewLineStyleDialogControllerImpl{0xa7b46};
constexpr ClassID kinVORNUILSDialogBoss{0xa7b41};
constexpr ClassID kinVORNUILSRowWidgetBoss{0xa7b45};
constexpr ClassID kinVORNUINewLineStyleDialogBoss{0xa7b46};
constexpr int32_t kinVORNUILSDialogView = 4200;
constexpr int32_t kinVORNUILSRowView = 4201;
constexpr int32_t kinVORNUINewLineStyleDialogView = 4300;
constexpr WidgetID kinVORNLSBodyWidgetID{0xa7b29};
constexpr WidgetID kinVORNLSListWidgetID{0xa7b2b};
constexpr WidgetID kinVORNLSNewWidgetID{0xa7be0};
constexpr WidgetID kinVORNLSDeleteWidgetID{0xa7b2a};
constexpr WidgetID kinVORNLSImportWidgetID{0xa7b31};
// The map's four numbers, 1 to 4.
constexpr WidgetID kinVORNLSMapValueWidgetIDs[] = {WidgetID{0xa7b32}, WidgetID{0xa7b34}, WidgetID{0xa7b33},
                                                   WidgetID{0xa7b35}};
constexpr WidgetID kinVORNLSRowNameWidgetID{0xa7b2d};
constexpr WidgetID kinVORNLSRowColourWidgetID{0xa7b2e};
constexpr WidgetID kinVORNLSRowGapColourWidgetID{0xa7b43};
constexpr WidgetID kinVORNLSRowStrokeTypeWidgetID{0xa7b42};
// A style's seven numbers, 0 to 6, in a row.
constexpr WidgetID kinVORNLSRowValueWidgetIDs[] = {WidgetID{0xa7b2f}, WidgetID{0xa7b36}, WidgetID{0xa7b38},
                                                   WidgetID{0xa7b37}, WidgetID{0xa7b39}, WidgetID{0xa7b40},
                                                   WidgetID{0xa7b44}};
constexpr WidgetID kinVORNNLSBodyWidgetID{0xa7b29};
constexpr WidgetID kinVORNNLSNameWidgetID{0xa7bf2};
constexpr WidgetID kinVORNNLSColourWidgetID{0xa7bf3};
constexpr WidgetID kinVORNNLSGapColourWidgetID{0xa7b3d};
constexpr WidgetID kinVORNNLSStrokeTypeWidgetID{0xa7b3c};
// A new style's seven numbers, 0 to 6.
constexpr WidgetID kinVORNNLSValueWidgetIDs[] = {WidgetID{0xa7bd4}, WidgetID{0xa7b32}, WidgetID{0xa7b34},
                                                 WidgetID{0xa7b33}, WidgetID{0xa7b35}, WidgetID{0xa7b3a},
                                                 WidgetID{0xa7b3e}};

// Every implementation the plug-in defines, by number. A class registers its node under the
// number of its entry here; the table is the plug-in's whole implementation space.
struct inVORNUIImplementation {
    uint32_t id;
    const char* name;
};
inline constexpr inVORNUIImplementation kinVORNUIImplementations[] = {
    {0xa7b01, "inVORNUIConnectDBDialogController"},
    {0xa7b02, "inVORNUIConnectDBDialogObserver"},
    {0xa7b03, "inVORNUITypeaheadSearchDialogControlView"},
    {0xa7b04, "inVORNTreeDDDataExHandler"},
    {0xa7b05, "inVORNTreeDDLayoutFlavHlpr"},
    {0xa7b06, "inVORNTreeViewDragDropSource"},
    {0xa7b07, "inVORNTreeviewHierarchyAdaptor"},
    {0xa7b08, "inVORNTreeViewNodeExpanderEH"},
    {0xa7b09, "inVORNTreeViewObserver"},
    {0xa7b0a, "inVORNUITreeViewPanelControlView"},
    {0xa7b0b, "inVORNUITreeViewPanelObserver"},
    {0xa7b0c, "inVORNTreeViewWidgetMgr"},
    {0xa7b0d, "inVORNAssetPreviewCustomView"},
    {0xa7b0e, "inVORNUIObjTypeIconCustomView"},
    {0xa7b0f, "inVORNUIActionComponent"},
    {0xa7b11, "inVORNUITemplateFramePaletteObserver"},
    {0xa7b12, "inVORNUISuiteASB"},
    {0xa7b14, "inVORNUISuiteLayoutCSB"},
    {0xa7b15, "SelectionExt<inVORNUISuiteLayoutCSB>"},
    {0xa7b16, "inVORNUISuiteTextCSB"},
    {0xa7b17, "SelectionExt<inVORNUISuiteTextCSB>"},
    {0xa7b18, "inVORNUISuiteTableCSB"},
    {0xa7b19, "inVORNUILVUDialogController"},
    {0xa7b1a, "inVORNUIDialogListTreeViewHierarchyAdaptor"},
    {0xa7b1b, "inVORNUILVUTreeViewNodeObserver"},
    {0xa7b1c, "inVORNUIDialogListTreeViewWidgetMgr"},
    {0xa7b1d, "inVORNUIUpdateDialogController"},
    {0xa7b1f, "inVORNUITemplatePanelObserver"},
    {0xa7b20, "inVORNTemplatePanelControlView"},
    {0xa7b21, "inVORNUITemplatePanelActionComponent"},
    {0xa7b22, "inVORNAssetOptionsObserver"},
    {0xa7b23, "inVORNAssetOptionsPersist"},
    {0xa7b24, "inVORNImagePaletteObserver"},
    {0xa7b25, "inVORNUITreeWidgetMgrBridge"},
    {0xa7b26, "inVORNUITreeViewHierarchyAdapterBridge"},
    {0xa7b27, "inVORNUITreeNodeObserverBridge"},
    {0xa7b28, "inVORNUIDiagnosticPanelObserver"},
    {0xa7b29, "inVORNUIDiagnosticPanelControlView"},
    {0xa7b2a, "inVORNUIDiagnosticCompositeTree"},
    {0xa7b2b, "inVORNUIDiagnosticDisplayCompositeLog"},
    {0xa7b2c, "inVORNTaskPanelActionComponent"},
    {0xa7b2d, "inVORNTaskPanelControlView"},
    {0xa7b2e, "inVORNAttribTreeHierarchyAdaptor"},
    {0xa7b2f, "inVORNAttribTreeViewWidgetMgr"},
    {0xa7b30, "inVORNAttribTreeViewDragDropSource"},
    {0xa7b31, "inVORNAttribTreeViewObserver"},
    {0xa7b32, "inVORNUIAttribTreeDataPersist"},
    {0xa7b33, "inVORNSearchResultController"},
    {0xa7b34, "inVORNUITextTagOptionsDialogController"},
    {0xa7b35, "inVORNUIDBUpdateDialogController"},
    {0xa7b36, "inVORNUIDBUpdateTreeViewWidgetMgr"},
    {0xa7b37, "inVORNUIPanelMenuTreeViewNodeWidgetEH"},
    {0xa7b38, "inVORNUIDBUpdateTreeViewHierarchyAdaptor"},
    {0xa7b39, "inVORNUIDBUpdateTreeNodeWidgetObserver"},
    {0xa7b3a, "inVORNUIDBUpdateDialogObserver"},
    {0xa7b3b, "inVORNUISaveDocToDBDialogController"},
    {0xa7b3c, "inVORNUIStructureTreeOptionsPersist"},
    {0xa7b3d, "inVORNUIPreferencesDialogController"},
    {0xa7b3e, "inVORNUIPreferencesDialogObserver"},
    {0xa7b3f, "inVORNUIStartupShutdown"},
    {0xa7b40, "inVORNUIStartupCmd"},
    {0xa7b41, "inVORNUILSDialogController"},
    {0xa7b42, "inVORNUILSDialogObserver"},
    {0xa7b43, "inVORNUIConvertToVORNLinksDialogController"},
    {0xa7b44, "inVORNUIConvertToVORNLinksDialogObserver"},
    {0xa7b45, "inVORNUILSTreeViewNodeObserver"},
    {0xa7b46, "inVORNUINewLineStyleDialogController"},
    {0xa7b47, "inVORNUITransSelectDialogController"},
    {0xa7b48, "inVORNUICloseableDialogObserver"},
    {0xa7b49, "inVORNUIWidgetDblClickCloseDialogEH"},
    {0xa7b4a, "inVORNUIMWRDialogController"},
    {0xa7b4b, "inVORNUIMWRTreeViewWidgetMgr"},
    {0xa7b4c, "inVORNUIMWRTreeViewHierarchyAdaptor"},
    {0xa7b4d, "inVORNUIPublicationViewPanelControlView"},
    {0xa7b4e, "inVORNUIPublicationViewPanelObserver"},
    {0xa7b4f, "inVORNPublicationViewPanelActionComponent"},
    {0xa7b50, "inVORNPublicationTreeViewWidgetMgr"},
    {0xa7b51, "inVORNPublicationTreeViewObserver"},
    {0xa7b52, "inVORNPublicationTreeViewHierarchyAdaptor"},
    {0xa7b53, "inVORNPublicationTreeViewNodeExpanderEH"},
    {0xa7b54, "inVORNPagesPanelControlView"},
    {0xa7b55, "inVORNPlanendPageEventHandler"},
    {0xa7b56, "inVORNPlannedPageView"},
    {0xa7b57, "inVORNPlannedPageData"},
    {0xa7b58, "inVORNPlannedPageTip"},
    {0xa7b59, "inVORNPagePreviewView"},
    {0xa7b5a, "inVORNPagePreviewData"},
    {0xa7b5b, "inVORNUITextTagOptionsDialogObserver"},
    {0xa7b5c, "inVORNUIServiceProvider"},
    {0xa7b5d, "inVORNUIResponder"},
    {0xa7b5e, "inVORNUIObserver"},
    {0xa7b5f, "inVORNUIVersionMappingDialogController"},
    {0xa7b60, "inVORNUIVersionMappingTreeViewHierarchyAdaptor"},
    {0xa7b61, "inVORNUIVersionMappingTreeViewNodeObserver"},
    {0xa7b62, "inVORNUIVersionMappingTreeViewWidgetMgr"},
    {0xa7b63, "inVORNUILVUDialogObserver"},
    {0xa7b64, "inVORNTaskDetailTreeViewWidgetMgr"},
    {0xa7b65, "inVORNUITDTreeViewHierarchyAdapter"},
    {0xa7b66, "inVORNUITaskDetailDialogController"},
    {0xa7b67, "inVORNUITDTreeViewNodeObserver"},
    {0xa7b68, "inVORNUITaskDetailDialogObserver"},
    {0xa7b69, "inVORNUISaveDocToDBDialogObserver"},
    {0xa7b6a, "inVORNUICVDialogController"},
    {0xa7b6b, "inVORNUICVDialogObserver"},
    {0xa7b6c, "inVORNUIObjectListDBUpdateTreeViewWidgetMgr"},
    {0xa7b6d, "inVORNUIObjectListDBUpdateTreeViewHierarchyAdaptor"},
    {0xa7b6e, "inVORNUIDBUpdateDialogControlView"},
    {0xa7b6f, "inVORNUIServices"},
    {0xa7b70, "inVORNUIAlertDialogController"},
    {0xa7b71, "inVORNUIAlertDialogObserver"},
    {0xa7b72, "inVORNUISRTreeViewWidgetMgr"},
    {0xa7b73, "inVORNUISRTreeViewHierarchyAdaptor"},
    {0xa7b74, "inVORNUITransSelectTreeViewWidgetMgr"},
    {0xa7b75, "inVORNUITransSelectTreeViewHierarchyAdaptor"},
    {0xa7b76, "inVORNImageSearchActionComponent"},
    {0xa7b77, "inVORNUIIATreeViewHierarchyAdaptor"},
    {0xa7b78, "inVORNUIIATreeViewWidgetMgr"},
    {0xa7b79, "inVORNUITaskDetailDialogControlView"},
    {0xa7b7a, "inVORNTaskTreeViewWidgetMgr"},
    {0xa7b7c, "inVORNTaskTreeHierarchyAdaptor"},
    {0xa7b7d, "inVORNUICommandInterceptor"},
    {0xa7b7e, "inVORNUITaskFilterDialogController"},
    {0xa7b7f, "inVORNUITaskFilterTreeViewWidgetMgr"},
    {0xa7b80, "inVORNUITaskFilterTreeViewHierarchyAdaptor"},
    {0xa7b81, "inVORNUITaskFilterTreeViewNodeObserver"},
    {0xa7b82, "inVORNUIPublicationTreeDataPersist"},
    {0xa7b83, "inVORNImageSearchWidgetControlView"},
    {0xa7b84, "inVORNImageSearchWidgetDragDropSource"},
    {0xa7b85, "inVORNImageSearchWidgetEH"},
    {0xa7b86, "inVORNImageSearchWidgetData"},
    {0xa7b87, "inVORNUIToggleXMLViewCmd"},
    {0xa7b88, "inVORNUIUpdateDialogObserver"},
    {0xa7b89, "inVORNUIIdleTask"},
    {0xa7b8a, "inVORNUIURLDialogController"},
    {0xa7b8b, "inVORNUIMIDialogController"},
    {0xa7b8c, "inVORNUIMIDialogObserver"},
    {0xa7b8d, "inVORNUIVariantDialogController"},
    {0xa7b8e, "inVORNUIVariantCompositeTree"},
    {0xa7b8f, "inVORNUIPublicationViewDynamicMenu"},
    {0xa7b90, "inVORNUIVariantSourceTargetDialogController"},
    {0xa7b91, "inVORNUIVariantSourceTargetDialogObserver"},
    {0xa7b92, "inVORNUIPagePlanStateComposite"},
    {0xa7b93, "inVORNUIPlaceCmd"},
    {0xa7b94, "inVORNUIPanelTreeViewNodeTip"},
    {0xa7b95, "inVORNUIITDialogController"},
    {0xa7b96, "inVORNUIITDialogObserver"},
    {0xa7b97, "inVORNUIITComposite"},
    {0xa7b98, "inVORNUITypeaheadSearchDialogController"},
    {0xa7b99, "inVORNUITypeaheadSearchDialogObserver"},
    {0xa7b9a, "inVORNColouredStaticTextView"},
    {0xa7b9b, "inVORNTaskColouredStaticTextView"},
    {0xa7b9c, "inVORNUITypeaheadSearchResultTreeViewWidgetMgr"},
    {0xa7b9d, "inVORNUITypeaheadSearchResultTreeViewHierarchyAdaptor"},
    {0xa7b9e, "inVORNUITypeaheadSearchPathTreeViewWidgetMgr"},
    {0xa7b9f, "inVORNUITypeaheadSearchPathTreeViewHierarchyAdaptor"},
    {0xa7bf6, "inVORNImageSearchPanelControlView"},
};
inline constexpr size_t kinVORNUIImplementationCount = sizeof(kinVORNUIImplementations) / sizeof(kinVORNUIImplementations[0]);
