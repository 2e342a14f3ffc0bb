#pragma once
// What the UI tests know of the fixture plug-in's demo dialog and panel: their numbers and widget
// IDs, and the persistent options of one widget (four 16-bit flags; older data has fewer).

#include "CPMUnknown.h"
#include "IPMStream.h"
#include "PlugInRegistration.h"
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
constexpr double kPanelMinWidth = 207;

// The demo dialog shows the picture of this file when the variable is set.
constexpr const char* kImageVariable = "VORN_FIXTURE_IMAGE";

constexpr PMIID IID_IFIXTUREOPTIONS{0x98010};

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
