// Dialogs, their windows, the dialog manager and the panel manager of the application.
#include "CPMUnknown.h"
#include "HostLog.h"
#include "HostUI.h"
#include "IControlView.h"
#include "IDialog.h"
#include "IDialogController.h"
#include "IDialogMgr.h"
#include "IPanelMgr.h"
#include "IWindow.h"
#include "InterfacePtr.h"
#include "PalettePanelView.h"
#include "PlugInRegistration.h"

namespace {

// Builds dialogs from view resources, runs them from opening to closing, and passes panel requests
// on to HostUI, which keeps track of open dialogs and panels. CreateNewDialog makes the window and
// its panel and joins them with SetUp, which must happen before Open because Open works on the
// panel. Open fills the fields and attaches observers; Close detaches them and reports the result.
class CDialog : public CPMUnknown<IDialog> {
public:
    explicit CDialog(Boss* boss) : CPMUnknown<IDialog>(boss) {}
    void SetUp(int32_t resourceID, DialogType type, bool resizable, IControlView* panel) {
        resourceID_ = resourceID;
        type_ = type;
        resizable_ = resizable;
        panel_ = panel;
    }
    DialogType GetDialogType() const override { return type_; }
    bool IsResizable() const override { return resizable_; }
    int32_t GetResourceID() const override { return resourceID_; }

    void Open() override {
        // A second Open is ignored, so fields the user has edited are not reset and observers are
        // not attached twice.
        if (open_) return;
        open_ = true;
        HostUI::Current().DialogOpened(this);
        InterfacePtr<IDialogController> controller(panel_, IID_IDIALOGCONTROLLER);
        if (controller) controller->InitializeDialogFields(nullptr);
        // Attached only after the fields are filled, so the initial values do not reach these
        // observers as if the user had entered them.
        HostUI::Current().AutoAttach(panel_);
    }
    void WaitForDialog() override {
        // Returns at once for a dialog that is closed or not modal; nothing waits for those.
        if (!open_ || !IsModal()) return;
        // True only while AnswerModal runs, so IsWaitedFor tells a dialog being answered from one
        // that is merely open.
        waited_ = true;
        HostUI::Current().User().AnswerModal(this);
        waited_ = false;
        // Nobody is there to answer: the dialog is cancelled as a person would cancel it.
        HostUI::Current().CancelDialog(this);
    }
    bool IsWaitedFor() const override { return waited_; }
    void Close(bool confirmed) override {
        // A second Close is ignored, so the first result stands and HostUI hears of the closing
        // once.
        if (!open_) return;
        HostUI::Current().AutoDetach(panel_);
        open_ = false;
        confirmed_ = confirmed;
        // Reported last, so that whoever asks from here on finds IsOpen false and WasConfirmed
        // already set.
        HostUI::Current().DialogClosed(this, confirmed);
    }
    bool IsOpen() const override { return open_; }
    bool WasConfirmed() const override { return confirmed_; }
    IControlView* GetDialogPanel() const override { return panel_; }

private:
    int32_t resourceID_ = 0;
    DialogType type_ = kMovableModal;
    bool resizable_ = false;
    IControlView* panel_ = nullptr;
    bool open_ = false;
    bool waited_ = false;
    bool confirmed_ = false;
};
CREATE_PMINTERFACE(CDialog, kDialogImpl);

class CWindow : public CPMUnknown<IWindow> {
public:
    explicit CWindow(Boss* boss) : CPMUnknown<IWindow>(boss) {}
    void SetTitle(const PMString& title) override { title_ = title; }
    PMString GetTitle() const override { return title_; }

private:
    PMString title_;
};
CREATE_PMINTERFACE(CWindow, kWindowImpl);

class CDialogMgr : public CPMUnknown<IDialogMgr> {
public:
    explicit CDialogMgr(Boss* boss) : CPMUnknown<IDialogMgr>(boss) {}
    // The two unnamed flags have no effect. A null result means that the spec is not of the view
    // type, that no such view exists, or that the widgets could not be made; only the first two
    // are logged.
    IDialog* CreateNewDialog(const RsrcSpec& spec, IDialog::DialogType type, bool, bool, bool resizable) override {
        HostUI& ui = HostUI::Current();
        const ViewResource* view = spec.type == kViewRsrcType ? ui.FindView(spec.plugin, spec.id) : nullptr;
        if (!view) {
            HostLog(0, "no plug-in 0x%x has the view %d\n", spec.plugin.Get(), spec.id);
            return nullptr;
        }
        IControlView* window = ui.MakeWidget(kDialogBoss, WidgetKind::kPanel, nullptr);
        // The panel becomes a child of the window, and its root is made with the dialog panel's
        // boss.
        IControlView* panel = ui.MakeWidgets(view->root, window, kDialogPanelBoss);
        InterfacePtr<IDialog> dialog(window, IID_IDIALOG);
        if (!panel || !dialog) return nullptr;
        PMRect frame = panel->GetFrame();
        // The window takes the panel's size but starts at the origin: a panel of 10, 10, 210, 110
        // gives a window of 0, 0, 200, 100.
        window->SetFrame({0, 0, frame.Width(), frame.Height()}, false);
        // The cast holds only while kDialogBoss implements IDialog with CDialog; another
        // implementation there would break it.
        static_cast<CDialog*>(dialog.get())->SetUp(view->number, type, resizable, panel);
        // The InterfacePtr gives up its reference on return, so the caller gets a borrowed
        // pointer.
        return dialog.get();
    }
    IDialog* GetFrontmostDialog() const override { return HostUI::Current().FrontDialog(); }
};
CREATE_PMINTERFACE(CDialogMgr, kDialogMgrImpl);

class CPanelMgr : public CPMUnknown<IPanelMgr> {
public:
    explicit CPanelMgr(Boss* boss) : CPMUnknown<IPanelMgr>(boss) {}
    bool ShowPanelByWidgetID(WidgetID panel) override { return HostUI::Current().ShowPanel(panel, true); }
    bool HidePanelByWidgetID(WidgetID panel) override { return HostUI::Current().ShowPanel(panel, false); }
    bool IsPanelWithWidgetIDShown(WidgetID panel) const override { return HostUI::Current().IsPanelShown(panel); }
    IControlView* GetPanelFromWidgetID(WidgetID panel) override { return HostUI::Current().Panel(panel); }
    // Palette panels may adjust the size through ConstrainDimensions, so the result can differ
    // from the request; other views take it as given. An unknown panel returns false.
    bool ResizePanel(WidgetID panel, const PMPoint& dimensions) override {
        IControlView* view = HostUI::Current().Panel(panel);
        if (!view) return false;
        auto* palette = dynamic_cast<PalettePanelView*>(view);
        view->Resize(palette ? palette->ConstrainDimensions(dimensions) : dimensions);
        return true;
    }
};
CREATE_PMINTERFACE(CPanelMgr, kPanelMgrImpl);

}  // namespace
