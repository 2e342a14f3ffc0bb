#pragma once
// The wrapper of a numeric edit box: its value, set only when it differs, and the refusal of a
// value its field cannot hold.

#include "ITextControlData.h"
#include "ITextValue.h"
#include "inVORNWidget.h"

#include <cstdint>
#include <optional>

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

    // The number truncated toward zero as a whole number of 32 bits; none for a value that is no
    // number or lies beyond, which no whole-number field can hold.
    static std::optional<int32_t> wholeNumber(double value);
    std::optional<int32_t> getWholeValue() const { return wholeNumber(getValue()); }
    // Marks the field as holding a refused value, or clears the mark; a dialog refuses its OK so.
    void markRefused(bool refused);
    // A panel's refusal: the field shows the value kept instead, marked, and the user is told the
    // range of whole numbers.
    void refuseWholeValue(int32_t kept);

protected:
    PMIID defaultProtocol() const override { return IID_ITEXTCONTROLDATA; }

private:
    InterfacePtr<ITextValue> tv;
};
