// The splitter's data and layout.
#include "CPMUnknown.h"
#include "HostUI.h"
#include "IControlView.h"
#include "ISplitterControlData.h"
#include "ISplitterController.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"

#include <algorithm>
#include <optional>

namespace {

// Keeps a splitter bar's position and mode, and moves the bar together with the panel children
// beside it. RepositionSplitter limits the requested position, sets the bar's frame, records the
// result through the data interface on the same boss and then resizes the neighbours to meet the
// bar. Setting the position through the data interface alone stores the number and moves nothing.
class SplitterControlData : public CPMUnknown<ISplitterControlData> {
public:
    using CPMUnknown::CPMUnknown;
    double GetSplitterPosition() const override {
        // Until a position is stored, the bar's present top edge is the answer.
        if (position_) return *position_;
        InterfacePtr<IControlView> bar(this, IID_ICONTROLVIEW);
        return bar ? bar->GetFrame().top : 0;
    }
    void SetSplitterPosition(double position) override { position_ = position; }
    int32_t GetSplitterMode() const override { return mode_; }
    void SetSplitterMode(int32_t mode) override { mode_ = mode; }

private:
    std::optional<double> position_;
    int32_t mode_ = 0;
};
CREATE_PMINTERFACE(SplitterControlData, kSplitterControlDataImpl);

class SplitterController : public CPMUnknown<ISplitterController> {
public:
    using CPMUnknown::CPMUnknown;
    void RepositionSplitter(double position) override {
        InterfacePtr<IControlView> bar(this, IID_ICONTROLVIEW);
        InterfacePtr<ISplitterControlData> data(this, IID_ISPLITTERCONTROLDATA);
        if (!bar || !data) return;
        const HostUI& ui = HostUI::Current();
        // The neighbours are the children just before and after the bar in the parent's child
        // order, not the nearest ones by coordinates.
        const std::vector<IControlView*> siblings = ui.Children(ui.Parent(bar.get()));
        const auto at = std::find(siblings.begin(), siblings.end(), bar.get());
        if (at == siblings.end()) return;
        PMRect frame = bar->GetFrame();
        const double thickness = frame.Height();
        // Neither neighbour is turned inside out.
        if (at != siblings.begin()) position = std::max(position, (*(at - 1))->GetFrame().top);
        // Applied last, so this limit wins if the two conflict. With a bar 6 high and a lower
        // neighbour ending at 300, a request for 400 becomes 294 and that neighbour shrinks to
        // height 0.
        if (at + 1 != siblings.end()) position = std::min(position, (*(at + 1))->GetFrame().bottom - thickness);
        frame.top = position;
        frame.bottom = position + thickness;
        bar->SetFrame(frame);
        // Stores the limited position, not the requested one.
        data->SetSplitterPosition(position);
        if (at != siblings.begin()) {
            PMRect above = (*(at - 1))->GetFrame();
            above.bottom = position;
            (*(at - 1))->SetFrame(above);
        }
        if (at + 1 != siblings.end()) {
            PMRect below = (*(at + 1))->GetFrame();
            below.top = frame.bottom;
            (*(at + 1))->SetFrame(below);
        }
    }
};
CREATE_PMINTERFACE(SplitterController, kSplitterControllerImpl);

}  // namespace
