// The template frame palette as a view resource.
#include "inVORNUITemplateFramePaletteViews.h"

#include "UIIDs.h"
#include "inVORNUITemplatesID.h"

namespace {

// All positions below derive from these sizes. With a width of 290 the label column runs from 8 to
// 124, the value column from 128 to 282, and a row is 20 high. A new palette width moves the right
// edge of the value widgets and check boxes, while the border between the two columns stays at
// 128.
constexpr double kPaletteWidth = 290;
constexpr double kTitleHeight = 26;
constexpr double kRowHeight = 20;
// Columns of a row: its label, then its value.
constexpr double kLabelLeft = 8, kValueLeft = 128, kRight = kPaletteWidth - 8;

// Every row widget starts hidden at the top of the row area; the observer shows and places them.
WidgetSpec part(WidgetKind kind, WidgetID id, double left, double right, const char* label = "") {
    // The frame lists left, top, right, bottom. Top 0 puts the widgets of all rows on top of one
    // another at the upper edge of the row area, so a widget shown without being placed would
    // cover the others.
    return {.kind = kind, .id = id, .frame = {left, 0, right, kRowHeight}, .label = label, .visible = false};
}

// The label ends 4 before the value column, which leaves a gap between the two widgets: it spans 8
// to 124.
WidgetSpec rowLabel(WidgetID id, const char* key) { return part(WidgetKind::kStaticText, id, kLabelLeft, kValueLeft - 4, key); }

// A check box carries its own text, so it takes both columns, 8 to 282, and its row has no
// separate label widget.
WidgetSpec checkBox(WidgetID id, const char* key) { return part(WidgetKind::kCheckBox, id, kLabelLeft, kRight, key); }

// A drop-down without entries here starts with an empty list; only lists whose choices are fixed
// name them in the resource. The left and right edges can be given so that a second widget fits
// into the same row.
WidgetSpec dropDown(WidgetID id, std::vector<const char*> entries = {}, double left = kValueLeft, double right = kRight) {
    WidgetSpec spec = part(WidgetKind::kDropDown, id, left, right);
    spec.entries = std::move(entries);
    // No list position is -1, so the resource names none of the entries as the initial choice.
    spec.value = -1;
    return spec;
}

}  // namespace

namespace inVORNUITemplateFramePaletteViews {

// Builds the tree from the inside out: the row area receives its widgets first, and only then goes
// into the root beside the title. The widget IDs are the link to the palette's observer, so a
// widget added here also needs a row there to show and place it.
ViewResource panel() {
    // The height is only a starting value: 26 for the title plus 40 for the row area, 66 in all.
    WidgetSpec root{.kind = WidgetKind::kPanel,
                    .id = kinVORNTFPPanelWidgetID,
                    .frame = {0, 0, kPaletteWidth, kTitleHeight + 40},
                    .label = "0xa7b00kinVORNTPFramePaletteKey",
                    .cls = kinVORNUITemplateFramePaletteBoss};
    // The area begins where the title strip ends and reaches the root's bottom, 26 to 66. Both
    // bottoms use the same sum and have to be changed together.
    WidgetSpec area{.kind = WidgetKind::kPanel,
                    .id = kinVORNTFPRowAreaWidgetID,
                    .frame = {0, kTitleHeight, kPaletteWidth, kTitleHeight + 40}};
    // Shared by the two split drop-downs, so that both offer the same three choices in the same
    // order.
    const std::vector<const char*> splitModes = {"0xa7b00kinVORNTPSplitNeverKey", "0xa7b00kinVORNTPSplitAlwaysKey",
                                                 "0xa7b00kinVORNTPSplitUnlessForbiddenKey"};
    // Two rows hold a third widget and divide the value column for it, with a gap of 4. The frame
    // type list takes 128 to 226 and its number 230 to 282; the scale takes 128 to 242 and its
    // unit 246 to 282. The stacking order on screen comes from the observer's row list, not from
    // the order here.
    area.children = {
        rowLabel(kinVORNTFPFrameTypeLabelWidgetID, "0xa7b00kinVORNTPFrameTypeLabelKey"),
        dropDown(kinVORNTFPFrameTypeWidgetID, {}, kValueLeft, kRight - 56),
        part(WidgetKind::kNumberEdit, kinVORNTFPFrameTypeNumberWidgetID, kRight - 52, kRight),
        rowLabel(kinVORNTFPFrameIDLabelWidgetID, "0xa7b00kinVORNTPFrameIDLabelKey"),
        part(WidgetKind::kTextEdit, kinVORNTFPFrameIDWidgetID, kValueLeft, kRight),
        checkBox(kinVORNTFPDeleteNoContentWidgetID, "0xa7b00kinVORNTPDeleteNoContentKey"),
        checkBox(kinVORNTFPKeepWithNextWidgetID, "0xa7b00kinVORNTPKeepWithNextKey"),
        checkBox(kinVORNTFPFitHeightWidgetID, "0xa7b00kinVORNTPFitHeightKey"),
        checkBox(kinVORNTFPAlignMountBottomWidgetID, "0xa7b00kinVORNTPAlignMountBottomKey"),
        checkBox(kinVORNTFPRightToLeftWidgetID, "0xa7b00kinVORNTPRightToLeftKey"),
        rowLabel(kinVORNTFPSplitFrameLabelWidgetID, "0xa7b00kinVORNTPSplitFrameLabelKey"),
        dropDown(kinVORNTFPSplitFrameWidgetID, splitModes),
        rowLabel(kinVORNTFPSplitObjectsLabelWidgetID, "0xa7b00kinVORNTPSplitObjectsLabelKey"),
        dropDown(kinVORNTFPSplitObjectsWidgetID, splitModes),
        rowLabel(kinVORNTFPContextLabelWidgetID, "0xa7b00kinVORNTPContextLabelKey"),
        dropDown(kinVORNTFPContextWidgetID),
        rowLabel(kinVORNTFPAssetReferenceLabelWidgetID, "0xa7b00kinVORNTPAssetReferenceLabelKey"),
        dropDown(kinVORNTFPAssetReferenceWidgetID),
        rowLabel(kinVORNTFPAssetOptionLabelWidgetID, "0xa7b00kinVORNTPAssetOptionLabelKey"),
        dropDown(kinVORNTFPAssetOptionWidgetID,
                 {"0xa7b00kinVORNTPAssetScaleOptionKey", "0xa7b00kinVORNTPAssetFitProportionallyKey",
                  "0xa7b00kinVORNTPAssetFitWidthKey", "0xa7b00kinVORNTPAssetFitHeightKey"}),
        rowLabel(kinVORNTFPAssetScaleLabelWidgetID, "0xa7b00kinVORNTPScaleKey"),
        part(WidgetKind::kNumberEdit, kinVORNTFPAssetScaleWidgetID, kValueLeft, kRight - 40),
        part(WidgetKind::kStaticText, kinVORNTFPAssetScaleUnitWidgetID, kRight - 36, kRight,
             "0xa7b00kinVORNTPPercentKey"),
        checkBox(kinVORNTFPFitFrameToAssetWidgetID, "0xa7b00kinVORNTPFitFrameToAssetKey"),
        rowLabel(kinVORNTFPAssetAlignmentLabelWidgetID, "0xa7b00kinVORNTPAssetAlignmentLabelKey"),
        dropDown(kinVORNTFPAssetAlignmentWidgetID, {"0xa7b00kinVORNTPAlignNoneKey", "0xa7b00kinVORNTPAlignCentreKey",
                                                    "0xa7b00kinVORNTPAlignRightKey"}),
        rowLabel(kinVORNTFPDataSourceLabelWidgetID, "0xa7b00kinVORNTPDataSourceLabelKey"),
        dropDown(kinVORNTFPDataSourceWidgetID),
        rowLabel(kinVORNTFPDataFilterLabelWidgetID, "0xa7b00kinVORNTPDataFilterLabelKey"),
        dropDown(kinVORNTFPDataFilterWidgetID),
        checkBox(kinVORNTFPTileAcrossWidgetID, "0xa7b00kinVORNTPTileAcrossKey"),
        rowLabel(kinVORNTFPMaxDistanceLabelWidgetID, "0xa7b00kinVORNTPMaxDistanceLabelKey"),
        part(WidgetKind::kNumberEdit, kinVORNTFPMaxDistanceWidgetID, kValueLeft, kRight),
        rowLabel(kinVORNTFPGapLabelWidgetID, "0xa7b00kinVORNTPGapLabelKey"),
        part(WidgetKind::kNumberEdit, kinVORNTFPGapWidgetID, kValueLeft, kRight),
        rowLabel(kinVORNTFPGroupAlignLabelWidgetID, "0xa7b00kinVORNTPGroupAlignLabelKey"),
        dropDown(kinVORNTFPGroupAlignWidgetID, {"0xa7b00kinVORNTPAlignNoneKey", "0xa7b00kinVORNTPGroupBesideKey",
                                                "0xa7b00kinVORNTPGroupRightEdgesKey"}),
    };
    // The area is copied into the root at this point, so its children have to be complete before;
    // a widget added to it later would not reach the returned resource. The title spans 4 to 24
    // and ends 2 above the row area. It has no text here because the observer sets it.
    root.children = {{.kind = WidgetKind::kStaticText,
                      .id = kinVORNTFPTitleWidgetID,
                      .frame = {kLabelLeft, 4, kRight, 4 + kRowHeight}},
                     area};
    return {.number = kinVORNUITemplateFramePaletteView, .root = root, .palette = true};
}

}  // namespace inVORNUITemplateFramePaletteViews
