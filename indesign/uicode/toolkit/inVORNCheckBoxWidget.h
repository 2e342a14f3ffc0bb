#pragma once
// The wrapper of a check box: its tri-state and its label, each set only when it differs.

#include "ITriStateControlData.h"
#include "inVORNWidget.h"

#include <string>

class inVORNCheckBoxWidget : public inVORNWidget {
public:
    using inVORNWidget::inVORNWidget;
    void activate(const inVORNPanelControlDataAdaptor& adaptor) override;
    void deactivate() override;

    bool isChecked() const { return getState() == ITriStateControlData::kSelected; }
    void setChecked(bool checked, bool notify);
    int32_t getState() const;
    void setState(int32_t state, bool notify);
    void setString(const std::u16string& label, bool notify);

protected:
    PMIID defaultProtocol() const override { return IID_ITRISTATECONTROLDATA; }

private:
    InterfacePtr<ITriStateControlData> tscd;
};
