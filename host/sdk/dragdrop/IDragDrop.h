#pragma once
// The interfaces of drag and drop with the bases plug-ins derive from.
//   A drag source on a widget (CDragDropSource) says whether a drag may start and fills it through
//   the controller: the data-exchange handler of a flavour (a boss of a plug-in class, found by the
//   flavour its CDataExchangeHandlerFor answers) holds the data, the drag items promise flavours.
//   A drop target (on the layout view) asks the flavour helpers of the plug-ins
//   (CDragDropTargetFlavorHelper) whether they accept what is offered, and lets the first that does
//   process the drop.

#include "CPMUnknown.h"
#include "DragDropIDs.h"
#include "DragDropTypes.h"
#include "PMRect.h"

#include <vector>

class IDragDropController;
class IDragDropTarget;

class IDataExchangeHandler : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDATAEXCHANGEHANDLER.value };
    virtual PMFlavor GetFlavor() const = 0;
    // Empty until a drag hands the handler over as its source; clearing empties it.
    virtual bool IsEmpty() const = 0;
    virtual void Clear() = 0;
    virtual void SetFilled() = 0;
};

class IDragDropSource : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDRAGDROPSOURCE.value };
    virtual bool WillDrag() const = 0;
    virtual bool DoAddDragContent(IDragDropController* controller) = 0;
};

class IDragDropController : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDRAGDROPCONTROLLER.value };
    // The handler of the flavour, counted; null when no class handles it.
    virtual IDataExchangeHandler* QueryHandler(PMFlavor flavor) = 0;
    virtual void SetSourceHandler(IDataExchangeHandler* handler) = 0;
    // A new item of the drag (not counted; it lives as long as the drag).
    virtual PMDataObject* AddDragItem(uint32_t itemID) = 0;
    // The dropped data of one flavour becomes the target's; kFailure when the drag offers none.
    virtual ErrorCode InternalizeDrop(PMFlavor from, PMFlavor to, DragDrop::eCommandType action) = 0;
    // The handler holding the internalized data, counted; null before InternalizeDrop.
    virtual IDataExchangeHandler* QueryTargetHandler() const = 0;
    // Where the drop happens, in the target view's coordinates.
    virtual PMPoint GetDragMouseLocation() const = 0;

    // The host's side of a drag: a new drag at the point forgets the last one's items and handlers
    // (the handlers' bosses stay, with what they hold); the items offered.
    virtual void BeginDrag(const PMPoint& location) = 0;
    virtual const std::vector<PMDataObject>& DragItems() const = 0;
};

class IDragDropTargetFlavorHelper : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDRAGDROPTARGETFLAVORHELPER.value };
    virtual DragDrop::TargetResponse CouldAcceptTypes(const IDragDropTarget* target, DataObjectIterator* items,
                                                      const IDragDropSource* source,
                                                      const IDragDropController* controller) const = 0;
    virtual ErrorCode ProcessDragDropCommand(IDragDropTarget* target, IDragDropController* controller,
                                             DragDrop::eCommandType action) = 0;
};

// A drop target: its flavour helpers are the classes that have IDragDropTargetFlavorHelper.
class IDragDropTarget : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDRAGDROPTARGET.value };
    virtual std::vector<ClassID> FlavorHelpers() const = 0;
};

class CDragDropSource : public CPMUnknown<IDragDropSource> {
public:
    using CPMUnknown::CPMUnknown;
    bool WillDrag() const override { return true; }
    bool DoAddDragContent(IDragDropController*) override { return false; }
};

class CDataExchangeHandlerFor : public CPMUnknown<IDataExchangeHandler> {
public:
    CDataExchangeHandlerFor(Boss* boss, PMFlavor flavor) : CPMUnknown(boss), flavor_(flavor) {}
    PMFlavor GetFlavor() const override { return flavor_; }
    bool IsEmpty() const override { return empty_; }
    void Clear() override { empty_ = true; }
    void SetFilled() override { empty_ = false; }

private:
    PMFlavor flavor_;
    bool empty_ = true;
};

class CDragDropTargetFlavorHelper : public CPMUnknown<IDragDropTargetFlavorHelper> {
public:
    using CPMUnknown::CPMUnknown;
    DragDrop::TargetResponse CouldAcceptTypes(const IDragDropTarget*, DataObjectIterator*, const IDragDropSource*,
                                              const IDragDropController*) const override {
        return DragDrop::kWontAcceptTargetResponse;
    }
    ErrorCode ProcessDragDropCommand(IDragDropTarget*, IDragDropController*, DragDrop::eCommandType) override {
        return kFailure;
    }
};
