#pragma once
// The wrapper of an object-type icon: the icon's file name kept in the widget's string data, where
// the icon view reads it.

#include "inVORNWidget.h"

#include <string>

class inVORNObjectIconWidget : public inVORNWidget {
public:
    using inVORNWidget::inVORNWidget;
    void setIconName(const std::u16string& fileName);
};
