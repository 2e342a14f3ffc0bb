// The template panel as a view resource.
#include "inVORNUITemplatePanelViews.h"

#include "ActionIDs.h"
#include "IPMStream.h"
#include "UIIDs.h"
#include "inVORNUIAttribTreeDataPersist.h"
#include "dtpVORNStringUtils.h"
#include "inVORNUIAttribTreeID.h"
#include "inVORNUITemplatesID.h"
#include "inVORNUITemplatePanelObserver.h"

namespace inVORNUITemplatePanelViews {

namespace {

// Builds the widget tree of the template panel as plain data. Small helpers turn an id and a left
// and right edge into a hidden widget one row high, and panel() adds the tree, the rows, the
// caption and the search button to a root that also carries the name of the panel's menu.
// Positions across are settled here, while the rows share the same top of 0 until the observer
// places them. With a width of 290, kRight is 284 and kChooserLeft is 262, so changing kWidth
// moves the right edge of the value column, the chooser and the search button together.
constexpr double kWidth = 290, kHeight = 420, kRowHeight = 20;
// Columns of a row: its label, then its value; the chooser button right of the transformation.
constexpr double kLabelLeft = 6, kValueLeft = 140, kRight = kWidth - 6, kChooserLeft = kRight - 22;
// The search button along the bottom holds its label whole; the caption takes the rest.
constexpr double kSearchLeft = kRight - inVORNUITemplatePanelObserver::kSearchButtonWidth;

// Every row widget starts at the top; the observer shows and places those of the selected tag.
WidgetSpec part(WidgetKind kind, WidgetID id, double left, double right, const char* label = "") {
    // The frame is left, top, right, bottom. Since each part starts hidden at 0 to 20, the overlap
    // of the rows does not show before they are placed.
    return {.kind = kind, .id = id, .frame = {left, 0, right, kRowHeight}, .label = label, .visible = false};
}
// Labels run from 6 to 136, which leaves a gap of 4 before the value column at 140.
WidgetSpec rowLabel(WidgetID id, const char* key) { return part(WidgetKind::kStaticText, id, kLabelLeft, kValueLeft - 4, key); }
WidgetSpec value(WidgetKind kind, WidgetID id) { return part(kind, id, kValueLeft, kRight); }
// The calls below pass only an id, so these lists start without entries.
WidgetSpec dropDown(WidgetID id, std::vector<const char*> entries = {}) {
    WidgetSpec spec = value(WidgetKind::kDropDown, id);
    spec.entries = std::move(entries);
    // -1 is not the index of an entry, so it suits an empty list, where 0 would point at an entry
    // that is not there.
    spec.value = -1;
    return spec;
}

}  // namespace

ViewResource panel() {
    // The class named here is the one templatesResources() declares with kPanelMenuDataImpl, the
    // implementation whose data is written below. The two have to name the same implementation.
    WidgetSpec root{.kind = WidgetKind::kPanel, .id = kinVORNTemplatePanelWidgetID, .frame = {0, 0, kWidth, kHeight},
                    .label = "0xa7b00kinVORNTPPanelKey", .cls = kinVORNTemplatePanelBoss,
                    .data = {{kPanelMenuDataImpl, [](IPMStream& stream) {
                        // The menu actions in templatesResources() use the same constant as their
                        // menuPath, so the panel and its actions agree on the menu. It is a narrow
                        // string and is widened to UTF-16 before it is written.
                        std::u16string path = dtpVORNStringUtils::fromUTF8(kinVORNTemplatePanelMenuPath);
                        stream.XferWideString(path);
                    }}}};
    // The tree is not made with part() because it is 195 high, from 5 to 200, rather than one row.
    // Like the rows it starts hidden.
    WidgetSpec tree{.kind = WidgetKind::kTreeView, .id = kinVORNTPAttributeTreeWidgetID,
                    .frame = {kLabelLeft, 5, kRight, 200}, .visible = false, .cls = kinVORNAttribTreeWidgetBoss};
    // Set this before the list of children is built: the list takes a copy of tree, so later
    // changes to the local would not reach the panel.
    tree.data = {{kinVORNUIAttribTreeDataPersistImpl, [](IPMStream& stream) {
                      inVORNUIAttribTreeDataPersist::writeOptions(stream, true, false, false);
                  }}};
    // The order counts, because the reference kind list is reached by its index below. Widget ids
    // need to differ only within one panel: 0xa7b49, the reference type here, is also a label of
    // the frame palette, so check a new row's id against this list. The caption and the search
    // button bypass part(), as they sit at the bottom edge, at 401 to 417 and 400 to 418, and do
    // not start hidden by it.
    root.children = {
        tree,
        part(WidgetKind::kPanel, kinVORNTPSeparatorWidgetID, kLabelLeft, kRight),  // an empty strip between the tree and the rows
        rowLabel(kinVORNTPContextLabelWidgetID, "0xa7b00kinVORNTPContextLabelKey"),
        dropDown(kinVORNTPContextWidgetID),
        part(WidgetKind::kDropDown, kinVORNTPReferenceKindWidgetID, kLabelLeft, kValueLeft - 4),
        dropDown(kinVORNTPReferenceTypeWidgetID),
        rowLabel(kinVORNTTODeleteBeforeLabelWidgetID, "0xa7b00kinVORNTTODeleteBeforeKey"),
        value(WidgetKind::kNumberEdit, kinVORNTTODeleteBeforeWidgetID),
        rowLabel(kinVORNTTODeleteAfterLabelWidgetID, "0xa7b00kinVORNTTODeleteAfterKey"),
        value(WidgetKind::kNumberEdit, kinVORNTTODeleteAfterWidgetID),
        rowLabel(kinVORNTTODefaultTextLabelWidgetID, "0xa7b00kinVORNTTODefaultTextKey"),
        value(WidgetKind::kTextEdit, kinVORNTTODefaultTextWidgetID),
        rowLabel(kinVORNTPPriceNumberLabelWidgetID, "0xa7b00kinVORNTPPriceNumberKey"),
        value(WidgetKind::kNumberEdit, kinVORNTPPriceNumberWidgetID),
        rowLabel(kinVORNTPTransformationLabelWidgetID, "0xa7b00kinVORNTPTransformationKey"),
        part(WidgetKind::kTextEdit, kinVORNTPTransformationWidgetID, kValueLeft, kChooserLeft - 4),
        part(WidgetKind::kButton, kinVORNTPTransformationChooserWidgetID, kChooserLeft, kRight, "..."),
        rowLabel(kinVORNTTORepeatSeparatorLabelWidgetID, "0xa7b00kinVORNTTORepeatSeparatorKey"),
        value(WidgetKind::kTextEdit, kinVORNTTORepeatSeparatorWidgetID),
        part(WidgetKind::kCheckBox, kinVORNTTOConditionWidgetID, kLabelLeft, kRight, "0xa7b00kinVORNTTORequireAllKey"),
        rowLabel(kinVORNTTOFirstLineStyleLabelWidgetID, "0xa7b00kinVORNTTOFirstLineStyleKey"),
        dropDown(kinVORNTTOFirstLineStyleWidgetID),
        rowLabel(kinVORNTTOOddLineStyleLabelWidgetID, "0xa7b00kinVORNTTOOddLineStyleKey"),
        dropDown(kinVORNTTOOddLineStyleWidgetID),
        rowLabel(kinVORNTTOEvenLineStyleLabelWidgetID, "0xa7b00kinVORNTTOEvenLineStyleKey"),
        dropDown(kinVORNTTOEvenLineStyleWidgetID),
        rowLabel(kinVORNTTOLastOddLineStyleLabelWidgetID, "0xa7b00kinVORNTTOLastOddLineStyleKey"),
        dropDown(kinVORNTTOLastOddLineStyleWidgetID),
        rowLabel(kinVORNTTOLastEvenLineStyleLabelWidgetID, "0xa7b00kinVORNTTOLastEvenLineStyleKey"),
        dropDown(kinVORNTTOLastEvenLineStyleWidgetID),
        rowLabel(kinVORNTTONodeFilterLabelWidgetID, "0xa7b00kinVORNTTONodeFilterKey"),
        dropDown(kinVORNTTONodeFilterWidgetID),
        {.kind = WidgetKind::kStaticText, .id = kinVORNTPCaptionWidgetID, .frame = {kLabelLeft, kHeight - 19, kSearchLeft - 4, kHeight - 3}},
        {.kind = WidgetKind::kButton, .id = kinVORNTPSearchButtonWidgetID, .frame = {kSearchLeft, kHeight - 20, kRight, kHeight - 2},
         .label = "0xa7b00kinVORNTPSearchKey"},
    };
    // Index 4 is the reference kind, after the tree (0), the separator (1), the context label (2)
    // and the context list (3). A child inserted before it shifts the index, and the entries would
    // then land on another widget. They are set here because part() takes no entries.
    root.children[4].entries = {"0xa7b00kinVORNTPNoReferenceKey", "0xa7b00kinVORNTPAssetReferenceKey",
                                "0xa7b00kinVORNTPProductReferenceKey", "0xa7b00kinVORNTPClassificationReferenceKey",
                                "0xa7b00kinVORNTPEntityReferenceKey", "0xa7b00kinVORNTPTemplateSectionReferenceKey"};
    // Index 0 is the "No reference" entry, so the order of the entries above and this value belong
    // together.
    root.children[4].value = 0;
    return {.number = kinVORNTemplatePanelView, .root = root, .palette = true};
}

}  // namespace inVORNUITemplatePanelViews
