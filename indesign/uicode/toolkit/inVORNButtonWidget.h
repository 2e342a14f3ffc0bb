#pragma once
// The wrapper of a push button: its boolean control data, observed for its clicks.

#include "IBooleanControlData.h"
#include "inVORNWidget.h"

class inVORNButtonWidget : public inVORNWidget {
public:
    using inVORNWidget::inVORNWidget;
    void activate(const inVORNPanelControlDataAdaptor& adaptor) override;
    void deactivate() override;

protected:
    PMIID defaultProtocol() const override { return IID_IBOOLEANCONTROLDATA; }

private:
    InterfacePtr<IBooleanControlData> bcd;
};
