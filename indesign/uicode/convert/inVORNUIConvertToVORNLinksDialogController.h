#pragma once
// The controller of the convert-to-links dialog (view 4730): the options of the links the convert
// action makes of the selected text or frames (content rows over the place request, frame rows over
// the frames' page-item data) or, in object mode, only a background colour. A host dialog returns
// nothing to its opener, so the dialog and the action meet in process-wide values (Values); the
// action prepares them, the dialog edits them, and the action sends what they hold.
//
// @code
//   inVORNUIConvertToVORNLinksDialogController::prepare(suite, node);  // suite null: object mode
//   const inVORNUIConvertToVORNLinksDialogController::TargetRelease release;
//   inVORNUIUtils::showDialogTitled(kinVORNUIConvertToVORNLinksDialogView, true, titleKey);
//   if (inVORNUIConvertToVORNLinksDialogController::values().result == kCancelled) return;
// @endcode

#include "CDialogController.h"
#include "IinVORNUISuite.h"
#include "InterfacePtr.h"
#include "TemplateRowContext.h"
#include "VORNCTemplateFailTextRow.h"
#include "VORNCTemplatePlaceDataNumberEntryRow.h"
#include "VORNCTemplateTextEntryRow.h"
#include "VORNCTemplateTransformationRow.h"
#include "VORNFTemplateAlignMountBottomRow.h"
#include "VORNFTemplateAssetAlignmentRow.h"
#include "VORNFTemplateAssetOptionRow.h"
#include "VORNFTemplateAssetScaleRow.h"
#include "VORNFTemplateDeleteNoContentRow.h"
#include "VORNFTemplateFitFrameToAssetRow.h"
#include "VORNFTemplateFitHeightToContentRow.h"
#include "VORNFTemplateKeepWithNextRow.h"
#include "VORNFTemplateMaxDistanceRow.h"
#include "VORNFTemplateRightToLeftRow.h"
#include "VORNFTemplateSplitFrameRow.h"
#include "VORNFTemplateTileAcrossRow.h"
#include "dtpAttribID.h"
#include "dtpPlaceData.h"
#include "dtpTreeModel.h"
#include "dtpVORNPageItemDataHolder.h"
#include "inVORNDropDownListWidget.h"
#include "inVORNUIConvertID.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class inVORNPanelControlDataAdaptor;

class inVORNUIConvertToVORNLinksDialogController : public CDialogController {
public:
    static constexpr const char* kLogCategory = "inVORNUIConvertToVORNLinksDialogController";
    // The first row's top, the space below each row, and the space below the last.
    static constexpr double kFirstRowTop = 5, kRowGap = 5, kBottomMargin = 23;

    // How the dialog was prepared and ended.
    enum Result : int32_t { kLayoutSelection = 0, kObjects = 1, kCancelled = 2 };

    // What the action and the dialog share, created empty when the plug-in loads. The colour and
    // the attribute stay from one conversion to the next until replaced.
    struct Values {
        InterfacePtr<IinVORNUISuite> target;  // the layout items or text that get the links
        int32_t result = kLayoutSelection;
        dtpPlaceData placeData;  // edited by the content rows
        dtpVORNPageItemDataHolder pageItemData;  // edited by the frame rows
        dtpAttribID attribID;  // the node's attribute when the target takes page-item data
        std::u16string backgroundColour;  // chosen in object mode; empty for none
    };
    static Values& values();

    // Releases the target when the action ends, however it ends, so that no suite of a changed
    // selection or a closed document is kept.
    class TargetRelease {
    public:
        TargetRelease() = default;
        ~TargetRelease() { values().target.reset(); }
        TargetRelease(const TargetRelease&) = delete;
        TargetRelease& operator=(const TargetRelease&) = delete;
    };

    // Before the dialog opens. With a target: its first item's page-item data, and either the
    // node's attribute (a target for page-item data) or one attribute place of the node's
    // attribute with the text type of the node's kind. Without (object mode): one place of the
    // node's object.
    static void prepare(IinVORNUISuite* target, const dtpTreeModel::Node& node);

    // The transformation row of the dialog: only for a value placed as text (text type 1) of an
    // attribute placement.
    class ConvertTransformationRow : public VORNCTemplate::TransformationRow {
    public:
        using TransformationRow::TransformationRow;
        static bool appliesTo(const dtpPlaceData& request);
        bool adaptToState(const dtpPlaceData& request) override;
    };
    // The repeat separator row of the dialog: only for a value placed as text (text type 1) of a
    // request that is no condition tag.
    class ConvertRepeatSepRow : public VORNCTemplate::TextEntryRow {
    public:
        using TextEntryRow::TextEntryRow;
        static bool appliesTo(const dtpPlaceData& request);
        bool adaptToState(const dtpPlaceData& request) override;
    };

    explicit inVORNUIConvertToVORNLinksDialogController(Boss* boss);

    void InitializeDialogFields(IActiveContext* context) override;
    // The frame settings go out to the shared values; every content row stores its value.
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override;
    void UserCancelled() override { values().result = kCancelled; }

    // For the observer: the colour list, every frame row and every content row.
    void attachObservers(const inVORNPanelControlDataAdaptor& adaptor);
    void detachObservers(const inVORNPanelControlDataAdaptor& adaptor);
    // A widget changed: the colour, the transformation typed, or a row's value (stored at once,
    // then the shown rows follow).
    void handleWidgetChange(ClassID change, IControlView* view);

private:
    // Moves the row's active widgets to y; the next row's y.
    double layOutRow(const std::vector<inVORNWidget*>& widgets, double y, int32_t& counter) const;
    bool hidesFrameRow(const VORNFTemplate::WidgetRow* row, bool objectMode) const;

    std::unique_ptr<TemplateRowContext> context_;
    inVORNWidget colourLabel_;
    inVORNDropDownListWidget colourList_;
    VORNCTemplate::PlaceDataNumberEntryRow deleteBefore_, deleteAfter_;
    VORNCTemplate::FailTextRow defaultText_;
    ConvertTransformationRow transformation_;
    ConvertRepeatSepRow repeatSeparator_;
    std::vector<VORNCTemplate::WidgetRow*> contentRows_;
    VORNFTemplate::DeleteNoContentRow deleteNoContent_;
    VORNFTemplate::KeepWithNextRow keepWithNext_;
    VORNFTemplate::FitHeightToContentRow fitHeight_;
    VORNFTemplate::AlignMountBottomRow alignMountBottom_;
    VORNFTemplate::RightToLeftRow rightToLeft_;
    VORNFTemplate::SplitFrameRow splitFrame_;
    VORNFTemplate::AssetOptionRow assetOption_;
    VORNFTemplate::AssetScaleRow assetScale_;
    VORNFTemplate::FitFrameToAssetRow fitFrameToAsset_;
    VORNFTemplate::AssetAlignmentRow assetAlignment_;
    VORNFTemplate::TileAcrossRow tileAcross_;
    VORNFTemplate::MaxDistanceRow maxDistance_;
    std::vector<VORNFTemplate::WidgetRow*> frameRows_;
    dtpAttribID attribID_;
    // What the target answered when the dialog opened.
    bool pageItemDataTarget_ = false, textTarget_ = false, textSelection_ = false;
};
