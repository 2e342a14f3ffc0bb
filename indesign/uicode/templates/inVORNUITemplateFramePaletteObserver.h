#pragma once
// The template frame palette's observer: follows the active selection and the front document,
// shows the frame rows that apply to the selected frames and the kind of template stacked from the
// top, and writes an edit of a row to each selected frame's own page-item data in one undo step.
// It listens to its widgets (as the panel's observer), to the selection (as an observer of the
// active selection) and to the session's connection and template-kind changes.

#include "CObserver.h"
#include "ISelectionManager.h"
#include "Observer.h"
#include "VORNFTemplateAlignMountBottomRow.h"
#include "VORNFTemplateAssetAlignmentRow.h"
#include "VORNFTemplateAssetOptionRow.h"
#include "VORNFTemplateAssetReferenceRow.h"
#include "VORNFTemplateAssetScaleRow.h"
#include "VORNFTemplateDataFilterRow.h"
#include "VORNFTemplateDataSourceRow.h"
#include "VORNFTemplateDeleteNoContentRow.h"
#include "VORNFTemplateFitFrameToAssetRow.h"
#include "VORNFTemplateFitHeightToContentRow.h"
#include "VORNFTemplateFrameContextRow.h"
#include "VORNFTemplateFrameIDRow.h"
#include "VORNFTemplateFrameTypeRow.h"
#include "VORNFTemplateGapRow.h"
#include "VORNFTemplateGroupAlignRow.h"
#include "VORNFTemplateKeepWithNextRow.h"
#include "VORNFTemplateMaxDistanceRow.h"
#include "VORNFTemplateRightToLeftRow.h"
#include "VORNFTemplateSplitBetweenObjectsRow.h"
#include "VORNFTemplateSplitFrameRow.h"
#include "VORNFTemplateTileAcrossRow.h"
#include "inVORNTextWidget.h"

#include <vector>

class inVORNUITemplateFramePaletteObserver : public CObserver, public ActiveSelectionObserver, public Observer {
public:
    static constexpr const char* kLogCategory = "inVORNUITemplateFramePaletteObserver";
    // The space between rows, and below the last one.
    static constexpr double kRowGap = 5;
    static constexpr double kBottomMargin = 21;

    explicit inVORNUITemplateFramePaletteObserver(Boss* boss);

    void AutoAttach() override;
    void AutoDetach() override;
    // A widget of the palette changed.
    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override;
    // The active selection changed, or an attribute of what is selected.
    void HandleSelectionUpdate(Change change) override;
    // DbConnectionChange lays the rows out anew (the data source row asks the server again);
    // DbTemplateTypeChange sets the title.
    void update(Subject* subject) override;

    // Clears the workspace W and lets every row store; only the row owning changedView writes.
    void storeValues(dtpVORNPageItemDataHolder& data, IControlView* changedView);
    // Makes the front document's frame IDs unique on each page.
    void ensureFrameIDs();
    void updateTitle(IinVORNUISuite* suite, IControlView* view);

private:
    // A selection change (no changed view) or a widget change.
    void selectionOrWidgetChanged(IControlView* changedView);
    void setTitle(const TemplateRowContext& context);
    // In a page template: duplicate frame IDs renumbered (when the palette opens, another document
    // comes to the front, the connection or the template kind changes; never per selection).
    void ensureFrameIDsOfPageTemplate(const TemplateRowContext& context);
    void layOutRows(TemplateRowContext& context);
    // Writes the edit of the changed widget to each selected frame's record.
    void storeEdit(TemplateRowContext& context);

    VORNFTemplate::FrameTypeRow frameType_;
    VORNFTemplate::FrameIDRow frameID_;
    VORNFTemplate::DeleteNoContentRow deleteNoContent_;
    VORNFTemplate::KeepWithNextRow keepWithNext_;
    VORNFTemplate::FitHeightToContentRow fitHeight_;
    VORNFTemplate::AlignMountBottomRow alignMountBottom_;
    VORNFTemplate::RightToLeftRow rightToLeft_;
    VORNFTemplate::SplitFrameRow splitFrame_;
    VORNFTemplate::SplitBetweenObjectsRow splitObjects_;
    VORNFTemplate::FrameContextRow frameContext_;
    VORNFTemplate::AssetReferenceRow assetReference_;
    VORNFTemplate::AssetOptionRow assetOption_;
    VORNFTemplate::AssetScaleRow assetScale_;
    VORNFTemplate::FitFrameToAssetRow fitFrameToAsset_;
    VORNFTemplate::AssetAlignmentRow assetAlignment_;
    VORNFTemplate::DataSourceRow dataSource_;
    VORNFTemplate::DataFilterRow dataFilter_;
    VORNFTemplate::TileAcrossRow tileAcross_;
    VORNFTemplate::MaxDistanceRow maxDistance_;
    VORNFTemplate::GapRow gap_;
    VORNFTemplate::GroupAlignRow groupAlign_;
    std::vector<VORNFTemplate::WidgetRow*> rows_;  // in display order
    inVORNTextWidget title_;
    inVORNWidget rowArea_;
    ISelectionManager* selection_ = nullptr;  // the selection observed while attached (not counted)
};
