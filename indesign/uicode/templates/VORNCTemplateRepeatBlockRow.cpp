// The content rows of a repeat tag's block: storing the chosen entry.
#include "VORNCTemplateRepeatBlockRow.h"

#include "dtpPlaceData.h"
#include "inVORNDropDownListWidget.h"

namespace VORNCTemplate {

void RepeatBlockRow::storeValue(dtpPlaceData& request, const IControlView* changed) {
    if (!concerns(changed)) return;
    request.repeatSeparators[entry_] = list().getSelection() > 0 ? list().getString() : std::u16string();
}

}  // namespace VORNCTemplate
