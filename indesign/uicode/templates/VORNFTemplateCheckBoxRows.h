#pragma once
// The frame rows of one check box each that steer placement: delete when empty (D), keep with next
// (KWN), fit height to content (FH), align to the mount's bottom (AMB), right to left (RTL) and tile
// assets across (MAA).

#include "VORNFTemplateWidgetRow.h"

namespace VORNFTemplate {

class DeleteNoContentRow : public ProductTemplateCheckBoxRow {
public:
    DeleteNoContentRow();
    bool isEditable(TemplateRowContext& context) const override;
    bool getFlag(const dtpVORNPageItemDataHolder& data) const override { return data.deleteNoContent; }
    void setFlag(dtpVORNPageItemDataHolder& data, bool value) const override { data.deleteNoContent = value; }
};

// Shows unticked while the frame may split in any way; editable only then and outside groups.
class KeepWithNextRow : public ProductTemplateCheckBoxRow {
public:
    KeepWithNextRow();
    bool isEditable(TemplateRowContext& context) const override;
    bool getFlag(const dtpVORNPageItemDataHolder& data) const override { return data.isKeepWithNext(); }
    void setFlag(dtpVORNPageItemDataHolder& data, bool value) const override { data.setKeepWithNext(value); }
};

class FitHeightToContentRow : public ProductTemplateCheckBoxRow {
public:
    FitHeightToContentRow();
    TemplateRowContext::Test getApplicabilityTest() const override {
        return &TemplateRowContext::isProductTextSelection;
    }
    bool isEditable(TemplateRowContext& context) const override;
    bool getFlag(const dtpVORNPageItemDataHolder& data) const override { return data.fitHeightToContent; }
    void setFlag(dtpVORNPageItemDataHolder& data, bool value) const override { data.fitHeightToContent = value; }
};

class AlignMountBottomRow : public ProductTemplateCheckBoxRow {
public:
    AlignMountBottomRow();
    bool isEditable(TemplateRowContext& context) const override;
    bool getFlag(const dtpVORNPageItemDataHolder& data) const override { return data.alignMountBottom; }
    void setFlag(dtpVORNPageItemDataHolder& data, bool value) const override { data.alignMountBottom = value; }
};

class RightToLeftRow : public ProductTemplateCheckBoxRow {
public:
    RightToLeftRow();
    TemplateRowContext::Test getApplicabilityTest() const override {
        return &TemplateRowContext::isProductTextOrGroupSelection;
    }
    bool getFlag(const dtpVORNPageItemDataHolder& data) const override { return data.rightToLeft; }
    void setFlag(dtpVORNPageItemDataHolder& data, bool value) const override { data.rightToLeft = value; }
};

// Editable when the frame is filled through a reference type or holds assets; its label says
// which: several assets across a graphic frame without a reference, else the frames themselves.
class TileAcrossRow : public ProductTemplateCheckBoxRow {
public:
    TileAcrossRow();
    bool isEditable(TemplateRowContext& context) const override { return isTileEditable(context); }
    bool adaptToState(TemplateRowContext& context) override;
    bool getFlag(const dtpVORNPageItemDataHolder& data) const override { return data.tileAcross; }
    void setFlag(dtpVORNPageItemDataHolder& data, bool value) const override { data.tileAcross = value; }
    // Also the rule of the spacing rows that go with tiling.
    static bool isTileEditable(TemplateRowContext& context);
};

}  // namespace VORNFTemplate
