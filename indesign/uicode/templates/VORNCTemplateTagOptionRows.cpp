// The content rows of a text tag's own options.
#include "VORNCTemplateTagOptionRows.h"

#include "dtpPlaceData.h"
#include "inVORNUITemplatesID.h"

namespace VORNCTemplate {

// Builds the rows of a text tag's options, tying each to its widget IDs and, where its class does
// not fix it, to the part of the request it edits. The delete counts and the repeat separator get
// a member pointer, the line styles an index into repeatSeparators. Two style rows with their
// entries swapped would still compile but edit each other's string, so the entry must match the
// widget, not the position in this list.
TagOptionRows::TagOptionRows()
    : deleteBefore(kinVORNTTODeleteBeforeWidgetID, kinVORNTTODeleteBeforeLabelWidgetID, &dtpPlaceData::deleteBefore),
      deleteAfter(kinVORNTTODeleteAfterWidgetID, kinVORNTTODeleteAfterLabelWidgetID, &dtpPlaceData::deleteAfter),
      defaultText(kinVORNTTODefaultTextWidgetID, kinVORNTTODefaultTextLabelWidgetID),
      repeatSeparator(kinVORNTTORepeatSeparatorWidgetID, kinVORNTTORepeatSeparatorLabelWidgetID,
                      &dtpPlaceData::repeatSeparator),
      condition(kinVORNTTOConditionWidgetID),
      firstLineStyle(kinVORNTTOFirstLineStyleWidgetID, kinVORNTTOFirstLineStyleLabelWidgetID, RepeatBlockRow::kL1S),
      oddLineStyle(kinVORNTTOOddLineStyleWidgetID, kinVORNTTOOddLineStyleLabelWidgetID, RepeatBlockRow::kOLS),
      evenLineStyle(kinVORNTTOEvenLineStyleWidgetID, kinVORNTTOEvenLineStyleLabelWidgetID, RepeatBlockRow::kELS),
      lastOddLineStyle(kinVORNTTOLastOddLineStyleWidgetID, kinVORNTTOLastOddLineStyleLabelWidgetID,
                       RepeatBlockRow::kLLOS),
      lastEvenLineStyle(kinVORNTTOLastEvenLineStyleWidgetID, kinVORNTTOLastEvenLineStyleLabelWidgetID,
                        RepeatBlockRow::kLLES),
      nodeFilter(kinVORNTTONodeFilterWidgetID, kinVORNTTONodeFilterLabelWidgetID) {}

}  // namespace VORNCTemplate
