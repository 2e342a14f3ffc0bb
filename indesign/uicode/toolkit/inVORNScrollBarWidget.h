#pragma once
// The wrapper of a scroll bar: its counter's value and range.

#include "ICounterControlData.h"
#include "inVORNWidget.h"

class inVORNScrollBarWidget : public inVORNWidget {
public:
    using inVORNWidget::inVORNWidget;
    void activate(const inVORNPanelControlDataAdaptor& adaptor) override;
    void deactivate() override;

    int32_t getValue() const;
    // With redraw and a change message.
    void setValue(int32_t value);
    void setMinimum(int32_t value);
    void setMaximum(int32_t value);

private:
    ICounterControlData* counter() const { return isActive() ? ccd.get() : nullptr; }
    InterfacePtr<ICounterControlData> ccd;
};
