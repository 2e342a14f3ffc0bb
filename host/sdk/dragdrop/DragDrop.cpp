// The drag-and-drop controller on the session, the layout view's drop target, and the run of one
// drag.
#include "DragDropSession.h"

#include "HostUI.h"
#include "HostSession.h"
#include "IControlView.h"
#include "IDragDrop.h"
#include "ImplementationRegistry.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "UIWidgets.h"

#include <cstdio>
#include <map>

namespace {

// Keeps the state of one drag at a time, plus a cache of handlers that outlives drags. The state
// builds up in order: BeginDrag empties it, the source adds items and names its handler,
// InternalizeDrop checks both, and only after that does QueryTargetHandler give out the handler.
class CDragDropController : public CPMUnknown<IDragDropController> {
public:
    using CPMUnknown::CPMUnknown;
    ~CDragDropController() override {
        // The map owns one reference per handler, taken over in QueryHandler, and gives it back
        // here.
        for (auto& [flavor, handler] : handlers_) handler->Release();
    }
    // One handler boss per flavour for the host's life, of the first class whose handler answers it.
    IDataExchangeHandler* QueryHandler(PMFlavor flavor) override {
        auto found = handlers_.find(flavor);
        if (found == handlers_.end()) {
            // Only hits are cached. A flavour that no class answers goes through the registry
            // again on the next call, creating an object of each class to ask for its flavour.
            for (ClassID cls : GetBoss()->Context().registry.ClassesWith(IID_IDATAEXCHANGEHANDLER)) {
                InterfacePtr<IDataExchangeHandler> handler(
                    static_cast<IDataExchangeHandler*>(CreateObject(cls, IID_IDATAEXCHANGEHANDLER)));
                if (handler && handler->GetFlavor() == flavor) {
                    // forget() passes the reference on to the map. Without it the InterfacePtr
                    // would release the handler at the end of the iteration and the map would keep
                    // a dangling pointer.
                    found = handlers_.emplace(flavor, handler.forget()).first;
                    break;
                }
            }
            if (found == handlers_.end()) return nullptr;
        }
        // The caller gets a reference of its own and has to release it; the map's reference stays.
        found->second->AddRef();
        return found->second;
    }
    void SetSourceHandler(IDataExchangeHandler* handler) override {
        // Only the flavour is kept, not the pointer. The target later gets the handler cached for
        // this flavour, so the source has to fill the one QueryHandler gave it.
        source_ = handler ? handler->GetFlavor() : 0;
        hasSource_ = handler != nullptr;
        if (handler) handler->SetFilled();
    }
    PMDataObject* AddDragItem(uint32_t) override { return &items_.emplace_back(); }
    ErrorCode InternalizeDrop(PMFlavor from, PMFlavor to, DragDrop::eCommandType) override {
        // In one process the target reads the source's handler itself.
        if (!hasSource_ || from != source_ || to != source_ ||
            !DataObjectIterator(items_).FlavorExistsWithPriorityInAllObjects(from).CanDo())
            return kFailure;
        internalized_ = true;
        return kSuccess;
    }
    IDataExchangeHandler* QueryTargetHandler() const override {
        if (!internalized_) return nullptr;
        // The cast is needed because QueryHandler may add to its cache.
        return const_cast<CDragDropController*>(this)->QueryHandler(source_);
    }
    PMPoint GetDragMouseLocation() const override { return location_; }
    void BeginDrag(const PMPoint& location) override {
        // This ends the life of the item pointers AddDragItem gave out for the previous drag.
        items_.clear();
        hasSource_ = internalized_ = false;
        source_ = 0;
        location_ = location;
    }
    const std::vector<PMDataObject>& DragItems() const override { return items_; }

private:
    std::map<PMFlavor, IDataExchangeHandler*> handlers_;
    std::vector<PMDataObject> items_;
    PMFlavor source_ = 0;
    bool hasSource_ = false;
    bool internalized_ = false;
    PMPoint location_;
};
CREATE_PMINTERFACE(CDragDropController, kDragDropControllerImpl);

// Lists the candidate helpers without choosing; DragDropSession::Run asks them in the order the
// registry returns.
class CLayoutDragDropTarget : public CPMUnknown<IDragDropTarget> {
public:
    using CPMUnknown::CPMUnknown;
    std::vector<ClassID> FlavorHelpers() const override {
        return GetBoss()->Context().registry.ClassesWith(IID_IDRAGDROPTARGETFLAVORHELPER);
    }
};
CREATE_PMINTERFACE(CLayoutDragDropTarget, kLayoutDragDropTargetImpl);

std::string hex(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", value);
    return text;
}

// Works on a copy of the record, so an early return keeps what was recorded up to then and adds
// the reason.
DragRecord stopped(DragRecord record, const std::string& why) {
    record.why = why;
    return record;
}

}  // namespace

std::string DragRecord::Text() const {
    std::string text = "drag " + source + ": ";
    if (!started) return text + "not started (" + why + ")";
    text += "flavours";
    for (PMFlavor flavor : flavors) text += " " + hex(flavor);
    char at[64];
    std::snprintf(at, sizeof at, "%g %g", point.x, point.y);
    // A drag that started but met no target or no willing helper also reads as refused, with the
    // reason in brackets at the end.
    text += accepted ? ", accepted" : ", refused";
    text += std::string(", at ") + at + ", result " + std::to_string(result);
    return why.empty() ? text : text + " (" + why + ")";
}

DragRecord DragDropSession::Run(IPMUnknown* sourceWidget, IControlView* targetView, const PMPoint& viewPoint,
                                bool shift) {
    DragRecord record;
    InterfacePtr<IControlView> sourceView(sourceWidget, IID_ICONTROLVIEW);
    record.source = sourceView ? UIWidgets::Name(sourceView->GetWidgetID()) : std::string("?");
    record.point = viewPoint;
    InterfacePtr<IDragDropSource> source(sourceWidget, IID_IDRAGDROPSOURCE);
    InterfacePtr<IDragDropController> controller(GetExecutionContextSession(), IID_IDRAGDROPCONTROLLER);
    InterfacePtr<IDragDropTarget> target(targetView, IID_IDRAGDROPTARGET);
    if (!source || !controller) return stopped(record, "the widget is no drag source");
    if (!source->WillDrag()) return stopped(record, "the source does not let a drag start");
    // Has to come before DoAddDragContent, since it empties the items and the source which that
    // call fills in.
    controller->BeginDrag(viewPoint);
    if (!source->DoAddDragContent(controller.get())) return stopped(record, "the source added nothing");
    record.started = true;
    // The flavours of all items are joined in item order, so one promised on two items is listed
    // twice.
    for (const PMDataObject& item : controller->DragItems())
        record.flavors.insert(record.flavors.end(), item.Flavors().begin(), item.Flavors().end());
    // Checked only now, so that the record still shows what the source offered.
    if (!target) return stopped(record, "the view is no drop target");

    // Hovering: the first helper that accepts what is offered takes the drop.
    InterfacePtr<IDragDropTargetFlavorHelper> taker;
    // Refers to the controller's own list and makes no copy, so the list has to outlive the
    // helpers' questions.
    DataObjectIterator items(controller->DragItems());
    for (ClassID cls : target->FlavorHelpers()) {
        InterfacePtr<IDragDropTargetFlavorHelper> helper(
            static_cast<IDragDropTargetFlavorHelper*>(CreateObject(cls, IID_IDRAGDROPTARGETFLAVORHELPER)));
        if (helper && helper->CouldAcceptTypes(target.get(), &items, source.get(), controller.get()).CanAccept()) {
            // The helper that accepted is kept, so the same object also processes the drop.
            taker = std::move(helper);
            break;
        }
    }
    if (!taker) return stopped(record, "no flavour helper of the target accepts the drag");
    record.accepted = true;

    HostUI& ui = HostUI::Current();
    // Shift is set after the hover questions and covers the drop command alone.
    ui.HoldShiftKey(shift);
    // A failing command shows only in the result; accepted stays true and why stays empty.
    record.result = taker->ProcessDragDropCommand(target.get(), controller.get(), DragDrop::kDrop);
    ui.HoldShiftKey(false);
    return record;
}
