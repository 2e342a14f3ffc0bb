// The widget, dialog and panel classes and the interfaces they carry.
#include "UIResources.h"

#include "ActionIDs.h"
#include "HostIDs.h"
#include "SplitterIDs.h"
#include "StrokeTypeIDs.h"
#include "TreeViewIDs.h"
#include "UIDrawingIDs.h"
#include "UIIDs.h"

const PlugInResources& UIResources() {
    static const PlugInResources resources{
        {
            {kWidgetBoss,
             {{IID_ICONTROLVIEW, kControlViewImpl}, {IID_IWIDGETPARENT, kWidgetParentImpl}, {IID_ISUBJECT, kSubjectImpl}}},
            {kPanelWidgetBoss, {{IID_IPANELCONTROLDATA, kPanelControlDataImpl}, {IID_ITEXTCONTROLDATA, kTextControlDataImpl}},
             kWidgetBoss},
            {kButtonWidgetBoss,
             {{IID_IBOOLEANCONTROLDATA, kBooleanControlDataImpl}, {IID_ITEXTCONTROLDATA, kTextControlDataImpl}},
             kWidgetBoss},
            {kCheckBoxWidgetBoss,
             {{IID_ITRISTATECONTROLDATA, kTriStateControlDataImpl}, {IID_ITEXTCONTROLDATA, kTextControlDataImpl}},
             kWidgetBoss},
            {kStaticTextWidgetBoss,
             {{IID_ITEXTCONTROLDATA, kTextControlDataImpl},
              {IID_IUICOLORSPEC, kUIColorSpecImpl},
              {IID_IUIFONTSPEC, kUIFontSpecImpl}},
             kWidgetBoss},
            {kTextEditWidgetBoss,
             {{IID_ITEXTCONTROLDATA, kTextControlDataImpl}, {IID_IEDITBOXATTRIBUTES, kEditBoxAttributesImpl}},
             kWidgetBoss},
            {kCounterWidgetBoss, {{IID_ICOUNTERCONTROLDATA, kCounterControlDataImpl}}, kWidgetBoss},
            {kDropDownWidgetBoss,
             {{IID_IDROPDOWNLISTCONTROLLER, kDropDownListControllerImpl},
              {IID_ISTRINGLISTCONTROLDATA, kStringListControlDataImpl},
              {IID_ITEXTCONTROLDATA, kTextControlDataImpl}},
             kWidgetBoss},
            // A drop-down of the host's stroke types, with the type behind each entry.
            {kStrokeTypeWidgetBoss, {{IID_ISTROKETYPELIST, kStrokeTypeListImpl}}, kDropDownWidgetBoss},
            {kNumberEditWidgetBoss, {{IID_ITEXTVALUE, kTextValueImpl}, {IID_ITEXTCONTROLDATA, kTextControlDataImpl}},
             kWidgetBoss},
            {kStringDataWidgetBoss, {{IID_ISTRINGDATA, kStringDataImpl}}, kWidgetBoss},
            {kFileWidgetBoss, {{IID_ISYSFILEDATA, kSysFileDataImpl}}, kWidgetBoss},
            {kImageWidgetBoss, {{IID_ISYSFILEDATA, kSysFileDataImpl}}, kWidgetBoss},
            {kSplitterWidgetBoss,
             {{IID_ISPLITTERCONTROLDATA, kSplitterControlDataImpl}, {IID_ISPLITTERCONTROLLER, kSplitterControllerImpl}},
             kWidgetBoss},
            // A dialog's panel: the host's controller and observer until a plug-in's class brings
            // its own; its boolean data is the value a caller opens the dialog with.
            {kDialogPanelBoss,
             {{IID_IDIALOGCONTROLLER, kDialogControllerImpl},
              {IID_IOBSERVER, kDialogObserverImpl},
              {IID_IBOOLDATA, kBoolDataImpl}},
             kPanelWidgetBoss},
            // A tree's rows are its panel's widgets; a plug-in's tree class adds its hierarchy
            // adapter and widget manager, its node widgets derive from the node class.
            {kTreeViewWidgetBoss,
             {{IID_ITREEVIEWMGR, kTreeViewMgrImpl}, {IID_ITREEVIEWCONTROLLER, kTreeViewControllerImpl}},
             kPanelWidgetBoss},
            {kTreeNodeWidgetBoss,
             {{IID_ITREENODEIDDATA, kTreeNodeIDDataImpl}, {IID_IEVENTHANDLER, kTreeNodeEventHandlerImpl}},
             kPanelWidgetBoss},
            {kTreeExpanderWidgetBoss, {{IID_IEVENTHANDLER, kTreeExpanderEventHandlerImpl}}, kButtonWidgetBoss},
            {kViewPortBoss, {{IID_IGRAPHICSPORT, kGraphicsPortImpl}, {IID_IRASTERPORT, kRasterPortImpl}}},
            {kPalettePanelBoss, {{IID_ICONTROLVIEW, kPalettePanelViewImpl}}, kPanelWidgetBoss},
            {kDialogBoss, {{IID_IDIALOG, kDialogImpl}, {IID_IWINDOW, kWindowImpl}}, kPanelWidgetBoss},
        },
        {{kAppBoss, {{IID_IDIALOGMGR, kDialogMgrImpl}, {IID_IPANELMGR, kPanelMgrImpl}}},
         {kSessionBoss, {{IID_IINTERFACECOLORS, kInterfaceColorsImpl}, {IID_IINTERFACEFONTS, kInterfaceFontsImpl}}},
         // The named colours (the stand-in's colour list).
         {kUtilsBoss, {{IID_IUICOLORLISTUTILS, kUIColorListUtilsImpl}}},
         // The stroke types of stroke-type drop-downs.
         {kUtilsBoss, {{IID_ISTROKETYPELISTUTILS, kStrokeTypeListUtilsImpl}}}},
        {},
        {},
        {},
    };
    return resources;
}
