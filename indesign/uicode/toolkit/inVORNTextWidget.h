#pragma once
// The wrapper of a text widget: its text, set only when it differs.

#include "ITextControlData.h"
#include "PMString.h"
#include "inVORNWidget.h"

#include <string>

class inVORNTextWidget : public inVORNWidget {
public:
    using inVORNWidget::inVORNWidget;
    void activate(const inVORNPanelControlDataAdaptor& adaptor) override;
    void deactivate() override;

    // Empty without control data.
    std::u16string getString() const;
    void setString(const std::u16string& text, bool notify);
    void setText(const PMString& text, bool notify);

protected:
    PMIID defaultProtocol() const override { return IID_ITEXTCONTROLDATA; }
    ITextControlData* textData() const { return isActive() ? tcd.get() : nullptr; }

private:
    InterfacePtr<ITextControlData> tcd;
};
