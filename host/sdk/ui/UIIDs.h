#pragma once
// The identifiers of the headless user interface: widget interfaces, widget and dialog classes,
// their implementations, the change messages widgets send, and the host's own widget IDs.
// Numbers the plug-ins name are theirs; the stand-in's own lie in the block 0xf0500-0xf05ff.

#include "HostTypes.h"

struct WidgetIDTag;
// A widget's number inside its panel; 0 is no widget.
using WidgetID = HostID<WidgetIDTag>;
constexpr WidgetID kInvalidWidgetID{0};
// The host's buttons of every dialog.
constexpr WidgetID kOKButtonWidgetID{1538};
constexpr WidgetID kCancelButtonWidgetID{1539};

// Interfaces the plug-ins name by number. A control-data interface is also the protocol its
// changes are sent under.
constexpr PMIID IID_ICONTROLVIEW{0x601};
constexpr PMIID IID_IBOOLEANCONTROLDATA{0x602};
constexpr PMIID IID_ITEXTCONTROLDATA{0x603};
constexpr PMIID IID_IPANELCONTROLDATA{0x607};
constexpr PMIID IID_IWIDGETPARENT{0x60b};
constexpr PMIID IID_ICOUNTERCONTROLDATA{0x60e};
constexpr PMIID IID_IDIALOGCONTROLLER{0x62a};
constexpr PMIID IID_ITRISTATECONTROLDATA{0x62b};
constexpr PMIID IID_IDROPDOWNLISTCONTROLLER{0x636};
constexpr PMIID IID_ISTRINGLISTCONTROLDATA{0x637};
constexpr PMIID IID_ITEXTVALUE{0x639};
constexpr PMIID IID_IWINDOW{0x112};
constexpr PMIID IID_IDIALOGMGR{0x11c};
constexpr PMIID IID_ISYSFILEDATA{0xe03};
// The stand-in's own.
constexpr PMIID IID_IDIALOG{0xf0500};
constexpr PMIID IID_IPANELMGR{0xf0501};
// The tip of a widget (ITip.h).
constexpr PMIID IID_ITIP{0xf0502};
// A static text's colour and font, an edit box's read-only attribute (IUIColorSpec.h,
// IUIFontSpec.h, IEditBoxAttributes.h).
constexpr PMIID IID_IUICOLORSPEC{0xf05e4};
constexpr PMIID IID_IUIFONTSPEC{0xf05e5};
constexpr PMIID IID_IEDITBOXATTRIBUTES{0xf05e6};

// Change messages the plug-ins name (in the class number space): a button pressed or a box
// selected, a text changed, a drop-down's selection changed.
constexpr ClassID kTrueStateMessage{0x768};
constexpr ClassID kTextChangeStateMessage{0x774};
constexpr ClassID kPopupChangeStateMessage{0x775};
// An edit box's text changed by the user's typing: once per edit, besides the text change itself.
constexpr ClassID kTextEditChangedMessage{1931};
// The stand-in's own: a box cleared or mixed, a counter moved, a list's entries changed, a file set.
constexpr ClassID kFalseStateMessage{0xf0500};
constexpr ClassID kUnknownStateMessage{0xf0501};
constexpr ClassID kCounterChangeMessage{0xf0502};
constexpr ClassID kListChangeMessage{0xf0503};
constexpr ClassID kSysFileChangeMessage{0xf0504};

// Widget classes, one per kind (all the stand-in's own). A plug-in's widget or dialog class names
// one of them as its parent and adds its controller, observer or view.
constexpr ClassID kPanelWidgetBoss{0xf0510};
constexpr ClassID kButtonWidgetBoss{0xf0511};
constexpr ClassID kCheckBoxWidgetBoss{0xf0512};
constexpr ClassID kStaticTextWidgetBoss{0xf0513};
constexpr ClassID kTextEditWidgetBoss{0xf0514};
constexpr ClassID kCounterWidgetBoss{0xf0515};
constexpr ClassID kDropDownWidgetBoss{0xf0516};
constexpr ClassID kNumberEditWidgetBoss{0xf0517};
constexpr ClassID kStringDataWidgetBoss{0xf0518};
constexpr ClassID kFileWidgetBoss{0xf0519};
constexpr ClassID kImageWidgetBoss{0xf051a};
// The root of every dialog's panel and of every palette panel.
constexpr ClassID kDialogPanelBoss{0xf051b};
constexpr ClassID kPalettePanelBoss{0xf051c};
// The dialog window holding a dialog's panel.
constexpr ClassID kDialogBoss{0xf051d};
// The base of every widget class: a view, a parent and a subject.
constexpr ClassID kWidgetBoss{0xf051e};

constexpr ImplementationID kControlViewImpl{0xf0500};
constexpr ImplementationID kPanelControlDataImpl{0xf0501};
constexpr ImplementationID kWidgetParentImpl{0xf0502};
constexpr ImplementationID kBooleanControlDataImpl{0xf0503};
constexpr ImplementationID kTextControlDataImpl{0xf0504};
constexpr ImplementationID kCounterControlDataImpl{0xf0505};
constexpr ImplementationID kTriStateControlDataImpl{0xf0506};
constexpr ImplementationID kDropDownListControllerImpl{0xf0507};
constexpr ImplementationID kStringListControlDataImpl{0xf0508};
constexpr ImplementationID kTextValueImpl{0xf0509};
constexpr ImplementationID kSysFileDataImpl{0xf050a};
constexpr ImplementationID kDialogImpl{0xf050b};
constexpr ImplementationID kWindowImpl{0xf050c};
constexpr ImplementationID kDialogMgrImpl{0xf050d};
constexpr ImplementationID kPanelMgrImpl{0xf050e};
constexpr ImplementationID kDialogObserverImpl{0xf050f};
constexpr ImplementationID kDialogControllerImpl{0xf0510};
constexpr ImplementationID kPalettePanelViewImpl{0xf0511};
// A static text's colour and font, an edit box's attributes.
constexpr ImplementationID kUIColorSpecImpl{0xf05e4};
constexpr ImplementationID kUIFontSpecImpl{0xf05e5};
constexpr ImplementationID kEditBoxAttributesImpl{0xf05e6};
