#pragma once
// The wrapper of a numeric edit box: its value, set only when it differs.

#include "ITextControlData.h"
#include "ITextValue.h"
#include "inVORNWidget.h"

class inVORNNumberEditWidget : public inVORNWidget {
public:
    using inVORNWidget::inVORNWidget;
    void activate(const inVORNPanelControlDataAdaptor& adaptor) override;
    void deactivate() override;

    // 0 without control data.
    double getValue() const;
    void setValue(double value, bool notify);
    // Shows no value, without a change message.
    void clearValue();

protected:
    PMIID defaultProtocol() const override { return IID_ITEXTCONTROLDATA; }

private:
    InterfacePtr<ITextValue> tv;
};
