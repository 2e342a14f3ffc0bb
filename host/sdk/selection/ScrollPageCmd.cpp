// The command that brings a page into a layout view: its item list names the spread, its UID data
// the page, its layout command data the document and the view's layout state.
#include "CPMUnknown.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "HostIDs.h"
#include "ILayoutCmdData.h"
#include "ILayoutControlData.h"
#include "IUIDData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"

namespace {

// Moves a layout view to another page through a command that takes its inputs from data interfaces
// on its own boss. The caller fills the layout data and the UID data first; Do then writes the
// document and page into the view's layout state. If the layout state or the page is missing, the
// view stays as it is and the global error code is set.
class CLayoutCmdData : public CPMUnknown<ILayoutCmdData> {
public:
    explicit CLayoutCmdData(Boss* boss) : CPMUnknown<ILayoutCmdData>(boss) {}
    void Set(const UIDRef& document, ILayoutControlData* layout) override {
        document_ = document;
        // The InterfacePtr takes over this reference and releases it later. Counting before the
        // old pointer is replaced keeps the object alive even when the same layout is set again.
        if (layout) layout->AddRef();
        layout_ = InterfacePtr<ILayoutControlData>(layout);
    }
    UIDRef GetDocument() const override { return document_; }
    ILayoutControlData* GetLayoutControlData() const override { return layout_.get(); }

private:
    UIDRef document_;
    InterfacePtr<ILayoutControlData> layout_;
};
CREATE_PMINTERFACE(CLayoutCmdData, kLayoutCmdDataImpl);

class ScrollPageCmd : public Command {
public:
    explicit ScrollPageCmd(Boss* boss) : Command(boss) { SetUndoability(kAutoUndo); }

protected:
    void Do() override {
        InterfacePtr<ILayoutCmdData> data(this, IID_ILAYOUTCMDDATA);
        InterfacePtr<IUIDData> page(this, IID_IUIDDATA);
        ILayoutControlData* layout = data ? data->GetLayoutControlData() : nullptr;
        if (!layout || !page || page->GetRef().GetUID() == kInvalidUID) {
            PMString why("Scroll: no layout view or no page\n");
            why.SetTranslatable(false);
            ErrorUtils::PMSetGlobalErrorCode(kFailure, &why);
            return;
        }
        // The document goes in before the page, because a page UID has meaning only within its own
        // database.
        if (layout->GetDocumentRef() != data->GetDocument()) layout->SetDocument(data->GetDocument());
        layout->SetPage(page->GetRef().GetUID());
    }
    PMString* CreateName() override { return new PMString("Scroll to Page"); }
};
CREATE_PMINTERFACE(ScrollPageCmd, kScrollPageCmdImpl);

}  // namespace
