// A plug-in for the host's loading and user-interface tests: a persistent text on the workspace, a
// startup service that writes "started" and "stopped" into it, a demo dialog with a widget of every
// kind whose controller and observer write what happens to them into the same text, and a palette
// panel with a minimum width.
#define HOST_TEST_NO_REGISTRATION
#include "HostTestSupport.h"

#include "CDialogController.h"
#include "CDialogObserver.h"
#include "HostSession.h"
#include "IK2ServiceProvider.h"
#include "IPanelControlData.h"
#include "IPlugIn.h"
#include "IStartupShutdownService.h"
#include "ISysFileData.h"
#include "ITextControlData.h"
#include "ITextValue.h"
#include "IWindowListUtils.h"
#include "IWorkspace.h"
#include "PalettePanelView.h"
#include "UIFixture.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr PluginID kFixturePluginID{0x98000};
constexpr ImplementationID kFixtureTextImpl{0x98001};
constexpr ImplementationID kFixtureStartupImpl{0x98002};
constexpr ImplementationID kFixtureControllerImpl{0x98003};
constexpr ImplementationID kFixtureObserverImpl{0x98004};
constexpr ImplementationID kFixturePanelViewImpl{0x98005};
constexpr ImplementationID kFixtureOptionsImpl{0x98006};
constexpr ClassID kFixtureStartupBoss{0x98001};
constexpr ClassID kFixtureDialogBoss{0x98002};
constexpr ClassID kFixturePanelBoss{0x98003};
constexpr ClassID kFixtureOptionsBoss{0x98004};

std::u16string workspaceText() {
    InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<ITestText> data(workspace, IID_ITESTTEXT);
    return data ? data->Get() : u"";
}

void setWorkspaceText(const std::u16string& text) {
    InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<ITestText> data(workspace, IID_ITESTTEXT);
    if (data) data->Set(text);
}

// What happened to the demo dialog, in order: "started;Initialize;AutoAttach;...".
void record(const std::u16string& event) { setWorkspaceText(workspaceText() + u";" + event); }

class FixtureStartup : public CPMUnknown<IStartupShutdownService> {
public:
    explicit FixtureStartup(Boss* boss) : CPMUnknown<IStartupShutdownService>(boss) {}
    void Startup() override { setWorkspaceText(u"started"); }
    void Shutdown() override { setWorkspaceText(u"stopped"); }
};

std::u16string textOf(IPMUnknown* panel, WidgetID id) {
    InterfacePtr<IPanelControlData> widgets(panel, IID_IPANELCONTROLDATA);
    InterfacePtr<ITextControlData> text(widgets ? widgets->FindWidget(id) : nullptr, IID_ITEXTCONTROLDATA);
    return text ? text->GetString().GetText() : u"";
}

// Refuses an empty name and a port above 65535; applies name and port (never the password).
class FixtureController : public CDialogController {
public:
    explicit FixtureController(Boss* boss) : CDialogController(boss) {}
    void InitializeDialogFields(IActiveContext*) override {
        record(u"Initialize");
        const char* image = std::getenv(UIFixture::kImageVariable);
        InterfacePtr<IPanelControlData> widgets(this, IID_IPANELCONTROLDATA);
        InterfacePtr<ISysFileData> file(widgets->FindWidget(UIFixture::kImage), IID_ISYSFILEDATA);
        if (image && file) file->Set(PMString(image));
    }
    WidgetID ValidateDialogFields(IActiveContext*) override {
        Utils<IWindowListUtils> windows;
        std::vector<IWindowListUtils::WindowKind> list;
        windows->GetWindows(list);
        bool modal = std::find(list.begin(), list.end(), IWindowListUtils::kModalDialog) != list.end();
        record(modal ? u"Validate modal" : u"Validate");
        if (textOf(this, UIFixture::kName).empty()) return UIFixture::kName;
        InterfacePtr<IPanelControlData> widgets(this, IID_IPANELCONTROLDATA);
        InterfacePtr<ITextValue> port(widgets->FindWidget(UIFixture::kPort), IID_ITEXTVALUE);
        return port->GetTextAsValue() > 65535 ? UIFixture::kPort : kInvalidWidgetID;
    }
    void ApplyDialogFields(IActiveContext*, const WidgetID&) override {
        record(u"Apply " + textOf(this, UIFixture::kName) + u":" + textOf(this, UIFixture::kPort));
    }
    void UserCancelled() override { record(u"UserCancelled"); }
};

class FixtureObserver : public CDialogObserver {
public:
    explicit FixtureObserver(Boss* boss) : CDialogObserver(boss) {}
    void AutoAttach() override {
        record(u"AutoAttach");
        CDialogObserver::AutoAttach();
    }
    void AutoDetach() override {
        record(u"AutoDetach");
        CDialogObserver::AutoDetach();
    }
};

// Never narrower than kMinWidth; the title follows the panel's width.
class FixturePanelView : public PalettePanelView {
public:
    explicit FixturePanelView(Boss* boss) : PalettePanelView(boss) {}
    PMPoint ConstrainDimensions(const PMPoint& dimensions) const override {
        return {std::max(dimensions.x, UIFixture::kPanelMinWidth), dimensions.y};
    }
    void Resize(const PMPoint& dimensions, bool invalidate) override {
        PalettePanelView::Resize(dimensions, invalidate);
        InterfacePtr<IPanelControlData> widgets(this, IID_IPANELCONTROLDATA);
        IControlView* title = widgets->FindWidget(UIFixture::kPanelTitle);
        PMRect frame = title->GetFrame();
        title->SetFrame({frame.left, frame.top, dimensions.x - frame.left, frame.bottom});
    }
};

CREATE_PERSIST_PMINTERFACE(TestText, kFixtureTextImpl);
CREATE_PMINTERFACE(FixtureStartup, kFixtureStartupImpl);
CREATE_PMINTERFACE(FixtureController, kFixtureControllerImpl);
CREATE_PMINTERFACE(FixtureObserver, kFixtureObserverImpl);
CREATE_PMINTERFACE(FixturePanelView, kFixturePanelViewImpl);
using FixtureOptions = UIFixture::Options;
CREATE_PERSIST_PMINTERFACE(FixtureOptions, kFixtureOptionsImpl);

WidgetSpec widget(WidgetKind kind, WidgetID id, PMRect frame, const char* label = "") {
    return {.kind = kind, .id = id, .frame = frame, .label = label};
}

ViewResource demoDialog() {
    using UIFixture::kName;
    WidgetSpec root = widget(WidgetKind::kPanel, UIFixture::kDialogPanel, {0, 0, 320, 300}, "kFixtureDialogKey");
    root.cls = kFixtureDialogBoss;
    WidgetSpec password = widget(WidgetKind::kTextEdit, UIFixture::kPassword, {110, 35, 300, 55});
    password.secret = true;
    WidgetSpec proxy = widget(WidgetKind::kCheckBox, UIFixture::kProxy, {10, 60, 300, 80}, "kFixtureProxyKey");
    WidgetSpec colour = widget(WidgetKind::kDropDown, UIFixture::kColour, {10, 85, 150, 105});
    colour.entries = {"Red", "Green", "Blue"};
    WidgetSpec port = widget(WidgetKind::kNumberEdit, UIFixture::kPort, {160, 85, 300, 105});
    port.value = 8080;
    WidgetSpec counter = widget(WidgetKind::kCounter, UIFixture::kCounter, {10, 110, 150, 130});
    counter.value = 5;
    counter.maximum = 10;
    WidgetSpec data = widget(WidgetKind::kStringData, UIFixture::kData, {160, 110, 300, 130});
    data.text = "kept data";
    WidgetSpec file = widget(WidgetKind::kFile, UIFixture::kFile, {10, 135, 150, 155});
    file.text = "/tmp/fixture/notes.txt";
    WidgetSpec hidden = widget(WidgetKind::kTextEdit, UIFixture::kHidden, {160, 135, 300, 155});
    hidden.visible = false;
    WidgetSpec disabled = widget(WidgetKind::kButton, UIFixture::kDisabled, {10, 160, 150, 180}, "kFixtureMoreKey");
    disabled.enabled = false;
    WidgetSpec group = widget(WidgetKind::kPanel, UIFixture::kGroup, {160, 160, 310, 230}, "kFixtureGroupKey");
    group.children = {widget(WidgetKind::kTextEdit, UIFixture::kNested, {5, 20, 140, 40})};
    WidgetSpec options = widget(WidgetKind::kPanel, UIFixture::kOptions, {10, 185, 150, 230});
    options.cls = kFixtureOptionsBoss;
    // Data of an older layout: the first two of the four options only.
    options.data = {{kFixtureOptionsImpl, [](IPMStream& stream) {
                         int16_t allowDrag = 1, showDetails = 1;
                         stream.XferInt16(allowDrag);
                         stream.XferInt16(showDetails);
                     }}};
    root.children = {widget(WidgetKind::kStaticText, UIFixture::kNameLabel, {10, 10, 100, 30}, "kFixtureNameKey"),
                     widget(WidgetKind::kTextEdit, kName, {110, 10, 300, 30}),
                     password,
                     proxy,
                     colour,
                     port,
                     counter,
                     data,
                     file,
                     hidden,
                     disabled,
                     group,
                     options,
                     widget(WidgetKind::kImage, UIFixture::kImage, {10, 235, 42, 267}),
                     widget(WidgetKind::kButton, kOKButtonWidgetID, {150, 270, 225, 292}, "OK"),
                     widget(WidgetKind::kButton, kCancelButtonWidgetID, {235, 270, 310, 292}, "Cancel")};
    return {UIFixture::kDemoDialog, root};
}

ViewResource demoPanel() {
    WidgetSpec root = widget(WidgetKind::kPanel, UIFixture::kPanel, {0, 0, 240, 120}, "kFixturePanelKey");
    root.cls = kFixturePanelBoss;
    root.children = {widget(WidgetKind::kStaticText, UIFixture::kPanelTitle, {5, 5, 235, 25}, "kFixturePanelKey"),
                     widget(WidgetKind::kTextEdit, UIFixture::kPanelField, {5, 30, 235, 50}),
                     widget(WidgetKind::kButton, UIFixture::kPanelButton, {5, 55, 100, 75}, "kFixtureMoreKey")};
    return {UIFixture::kDemoPanel, root, true};
}

const PlugInResources& fixtureResources() {
    static const PlugInResources resources{
        {{kFixtureStartupBoss,
          {{IID_IK2SERVICEPROVIDER, kStartupShutdownProviderImpl}, {IID_ISTARTUPSHUTDOWN, kFixtureStartupImpl}}},
         {kFixtureDialogBoss,
          {{IID_IDIALOGCONTROLLER, kFixtureControllerImpl}, {IID_IOBSERVER, kFixtureObserverImpl}},
          kDialogPanelBoss},
         {kFixturePanelBoss, {{IID_ICONTROLVIEW, kFixturePanelViewImpl}}, kPalettePanelBoss},
         {kFixtureOptionsBoss, {{UIFixture::IID_IFIXTUREOPTIONS, kFixtureOptionsImpl}}, kPanelWidgetBoss}},
        {{kWorkspaceBoss, {{IID_ITESTTEXT, kFixtureTextImpl}}}},
        {{"kFixtureKey", "Fixture text"},
         {"kFixtureDialogKey", "Demo <dialog> & more"},
         {"kFixtureNameKey", "Name"},
         {"kFixtureProxyKey", "Use a proxy"},
         {"kFixtureMoreKey", "More"},
         {"kFixtureGroupKey", "Group"},
         {"kFixturePanelKey", "Fixture panel"}},
        {{700, {{ErrorCode(0x98001), "kFixtureKey"}}}},
        {demoDialog(), demoPanel()},
    };
    return resources;
}

}  // namespace

DEFINE_PLUGIN(kFixturePluginID, "Fixture", fixtureResources)
