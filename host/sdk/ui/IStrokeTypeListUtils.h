#pragma once
// The host's utility behind stroke-type drop-downs (on the utilities boss): fills one with the
// host's stroke types, reads its choice, and clears it when its dialog lets it go.
//
//   Utils<IStrokeTypeListUtils> strokes;
//   strokes->InitStrokeTypeWidget(widget, kSolidPathStrokerBoss);  // entries, solid selected
//   ClassID chosen = strokes->GetSelectedStrokeType(widget);
//   strokes->CleanUpStrokeTypeWidget(widget);                       // when the dialog closes

#include "IPMUnknown.h"
#include "StrokeTypeIDs.h"

#include <string>
#include <vector>

class IControlView;

class IStrokeTypeListUtils : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_ISTROKETYPELISTUTILS.value };
    struct StrokeType {
        ClassID id;
        std::u16string name;
    };
    // The host's stroke types in the order the drop-downs offer them, solid first.
    virtual const std::vector<StrokeType>& GetStrokeTypes() const = 0;
    // Fills the stroke-type widget with every stroke type and selects the given one (a type the host
    // does not have selects none), without a change message; false when the widget is no
    // stroke-type drop-down.
    virtual bool InitStrokeTypeWidget(IControlView* widget, ClassID selected) const = 0;
    // The stroke type of the selected entry; kInvalidClass when none is selected or the widget is
    // no stroke-type drop-down.
    virtual ClassID GetSelectedStrokeType(const IControlView* widget) const = 0;
    // Empties the widget's entries and list, without a change message.
    virtual void CleanUpStrokeTypeWidget(IControlView* widget) const = 0;
};
