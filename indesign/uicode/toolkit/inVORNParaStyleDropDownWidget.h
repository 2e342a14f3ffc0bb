#pragma once
// A drop-down of the paragraph style names of the front document, or of the application without
// one; styles inside style groups are listed by their own names, the groups themselves are not.

#include "inVORNDropDownListWidget.h"

class inVORNParaStyleDropDownWidget : public inVORNDropDownListWidget {
public:
    using inVORNDropDownListWidget::inVORNDropDownListWidget;
    void buildList();
};
