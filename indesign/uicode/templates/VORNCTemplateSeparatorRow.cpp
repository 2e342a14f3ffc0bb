// The template panel's separator line.
#include "VORNCTemplateSeparatorRow.h"

namespace VORNCTemplate {

SeparatorRow::SeparatorRow(WidgetID separator) : separator_(separator) { widgets.bind(separator_); }

void SeparatorRow::detachObservers(const inVORNPanelControlDataAdaptor&) { separator_.deactivate(); }

}  // namespace VORNCTemplate
