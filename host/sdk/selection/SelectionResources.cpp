// The class table of the active context, the selection, the tools and drag and drop.
#include "SelectionResources.h"

#include "DragDropIDs.h"
#include "HostIDs.h"
#include "ILayerUtils.h"
#include "SelectionIDs.h"
#include "TextIDs.h"
#include "UIIDs.h"

// Ties boss classes to the implementations behind their interface IDs in one table, built once and
// handed out by reference. An entry names a boss and then its pairs of interface and
// implementation; kLayoutWidgetBoss also names a further class, kWidgetBoss. An implementation can
// stand under several bosses: kToolImpl serves both tool bosses and tells them apart by the class
// of its own boss, while kToolUtilsImpl on kUtilsBoss creates those two bosses by the same class
// IDs.
const PlugInResources& SelectionResources() {
    // Initialised on the first call, even when threads race for it, and kept until the program
    // ends, so callers may hold on to the reference.
    static const PlugInResources resources{
        {
            {kAbstractSelectionBoss,
             {{IID_ISELECTIONMANAGER, kSelectionManagerImpl},
              {IID_IINTEGRATORTARGET, kIntegratorTargetImpl},
              {IID_ILAYOUTSELECTIONSUITE, kLayoutSelectionSuiteImpl},
              {IID_ITEXTSELECTIONSUITE, kTextSelectionSuiteImpl},
              {IID_ITABLESELECTIONSUITE, kTableSelectionSuiteImpl}}},
            {kLayoutSelectionBoss, {{IID_ILAYOUTTARGET, kLayoutTargetImpl}}},
            {kTableSelectionBoss, {{IID_ITABLETARGET, kTableTargetImpl}, {IID_IEDITSELECTIONTEST, kTableEditTestImpl}}},
            {kTextSelectionBoss, {{IID_ITEXTTARGET, kSelectionTextTargetImpl}, {IID_IEDITSELECTIONTEST, kTextEditTestImpl}}},
            {kLayoutWindowBoss, {{IID_IACTIVECONTEXT, kLayoutWindowContextImpl}}},
            {kLayoutWidgetBoss,
             {{IID_ILAYOUTCONTROLDATA, kLayoutControlDataImpl}, {IID_IDRAGDROPTARGET, kLayoutDragDropTargetImpl}},
             kWidgetBoss},
            {kSelectionToolBoss, {{IID_ITOOL, kToolImpl}}},
            {kTextToolBoss, {{IID_ITOOL, kToolImpl}}},
            {kScrollPageCmdBoss,
             {{IID_ICOMMAND, kScrollPageCmdImpl},
              {IID_IBOOLDATA, kBoolDataImpl},
              {IID_IUIDDATA, kUIDDataImpl},
              {IID_ILAYOUTCMDDATA, kLayoutCmdDataImpl}}},
        },
        {
            {kSessionBoss,
             {{IID_IACTIVECONTEXT, kActiveContextImpl},
              {IID_IDRAGDROPCONTROLLER, kDragDropControllerImpl},
              {IID_ISUBJECT, kSubjectImpl}}},
            {kDocumentLayerBoss, {{IID_ISPREADLAYER, kSpreadLayerImpl}}},
            {kUtilsBoss,
             {{IID_ISELECTIONUTILS, kSelectionUtilsImpl},
              {IID_ILAYOUTUIUTILS, kLayoutUIUtilsImpl},
              {IID_ITOOLUTILS, kToolUtilsImpl},
              {IID_ILAYERUTILS, kLayerUtilsImpl}}},
        },
        {},
        {},
    };
    return resources;
}
