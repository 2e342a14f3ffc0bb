#pragma once
// What the UI tests know of the fixture plug-in's demo dialog and panel: their numbers and widget
// IDs, and the persistent options of one widget (four 16-bit flags; older data has fewer).

#include "CPMUnknown.h"
#include "IPMStream.h"
#include "PlugInRegistration.h"
#include "ActionIDs.h"
#include "UIIDs.h"

namespace UIFixture {

constexpr int32_t kDemoDialog = 100;
constexpr WidgetID kDialogPanel{0x98100};
constexpr WidgetID kNameLabel{0x98101};
constexpr WidgetID kName{0x98102};
constexpr WidgetID kPassword{0x98103};
constexpr WidgetID kProxy{0x98104};
constexpr WidgetID kColour{0x98105};
constexpr WidgetID kPort{0x98106};
constexpr WidgetID kCounter{0x98107};
constexpr WidgetID kData{0x98108};
constexpr WidgetID kFile{0x98109};
constexpr WidgetID kImage{0x9810a};
constexpr WidgetID kHidden{0x9810b};
constexpr WidgetID kDisabled{0x9810c};
constexpr WidgetID kGroup{0x9810d};
constexpr WidgetID kNested{0x9810e};
constexpr WidgetID kOptions{0x9810f};

constexpr int32_t kDemoPanel = 200;
constexpr WidgetID kPanel{0x98200};
constexpr WidgetID kPanelTitle{0x98201};
constexpr WidgetID kPanelField{0x98202};
constexpr WidgetID kPanelButton{0x98203};
// A widget of the panel whose handler opens the panel's menu on a right click and records double clicks.
constexpr WidgetID kPanelNode{0x98204};
constexpr const char* kPanelMenu = "FixturePanelMenu";
constexpr double kPanelMinWidth = 207;

// The demo dialog shows the picture of this file when the variable is set.
constexpr const char* kImageVariable = "VORN_FIXTURE_IMAGE";

constexpr PMIID IID_IFIXTUREOPTIONS{0x98010};

// The fixture's actions: in the menu "Main:Fixture" a toggle (custom enabled: checked while on, its
// text naming the state), one always disabled and one enabled with a document; one binding the
// shortcuts Shift+Ctrl+1 (the toggle), Shift+Ctrl+2 (the disabled one) and Shift+Ctrl+6 (the host
// action 0x196) unless one of them is bound; one installing the idle task; one in the panel menu;
// one that never returns.
constexpr const char* kMainMenu = "Main:Fixture";
constexpr ActionID kToggleAction{0x98301};
constexpr ActionID kDisabledAction{0x98302};
constexpr ActionID kDocumentAction{0x98303};
constexpr ActionID kBindShortcutsAction{0x98304};
constexpr ActionID kInstallTaskAction{0x98305};
constexpr ActionID kPanelMenuAction{0x98306};
constexpr ActionID kSpinAction{0x98307};

// The idle task (on the session): runs kTaskDelay after its action; renews every kTaskPeriod; waits
// while the user is busy; records "run@MS", "renew@MS", "busy@MS", "ended@MS" and "thread=HASH".
constexpr uint32_t kTaskDelay = 150000;
constexpr uint32_t kTaskPeriod = 30000;

class IOptions : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IFIXTUREOPTIONS.value };
    virtual bool Get(int index) const = 0;
    virtual int32_t StateAfterRead() const = 0;
};

// Two flags always; each of the last two only while the stream has not ended.
class Options : public CPMUnknown<IOptions> {
public:
    explicit Options(Boss* boss) : CPMUnknown<IOptions>(boss) {}
    bool Get(int index) const override { return flags_[index] == 1; }
    int32_t StateAfterRead() const override { return state_; }
    void ReadWrite(IPMStream* stream, ImplementationID) {
        stream->XferInt16(flags_[0]);
        stream->XferInt16(flags_[1]);
        for (int i = 2; i < 4; ++i) {
            if (stream->IsWriting() || stream->GetStreamState() != IPMStream::kStreamStateEOF)
                stream->XferInt16(flags_[i]);
            else
                flags_[i] = 0;
        }
        state_ = stream->GetStreamState();
    }

private:
    int16_t flags_[4] = {1, 1, 1, 1};
    int32_t state_ = -1;
};

}  // namespace UIFixture
