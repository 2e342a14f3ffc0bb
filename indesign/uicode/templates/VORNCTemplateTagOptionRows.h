#pragma once
// The content rows of a text tag's own options, as the text tag options dialog and the template
// panel both show them (on widgets of the same IDs): the delete counts, the default text, the
// repeat separator, the condition box, the five line styles and the node filter of a repeat tag.

#include "VORNCTemplateCondCheckBoxRow.h"
#include "VORNCTemplateFailTextRow.h"
#include "VORNCTemplatePlaceDataNumberEntryRow.h"
#include "VORNCTemplateRODataFilterRow.h"
#include "VORNCTemplateROStyleRow.h"
#include "VORNCTemplateTextEntryRow.h"

namespace VORNCTemplate {

struct TagOptionRows {
    TagOptionRows();
    TagOptionRows(const TagOptionRows&) = delete;
    TagOptionRows& operator=(const TagOptionRows&) = delete;

    PlaceDataNumberEntryRow deleteBefore, deleteAfter;
    FailTextRow defaultText;
    TextEntryRow repeatSeparator;
    CondCheckBoxRow condition;
    ROStyleRow firstLineStyle, oddLineStyle, evenLineStyle, lastOddLineStyle, lastEvenLineStyle;
    RODataFilterRow nodeFilter;
};

}  // namespace VORNCTemplate
