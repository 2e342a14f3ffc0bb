#pragma once
// The frame rows of asset frames in product and page templates: the context of the frame's data
// (C), the asset reference (A), how the asset is sized (ASO with AS or AMS: an option is either a
// scale or a maximum size, and either fits the frame to the asset or not), and the alignment (IA).

#include "VORNFTemplateWidgetRow.h"
#include "inVORNContextDropDownWidget.h"

#include <string>
#include <vector>

namespace VORNFTemplate {

class FrameContextRow : public WidgetRow {
public:
    FrameContextRow();
    TemplateRowContext::Test getApplicabilityTest() const override {
        return &TemplateRowContext::isAssetFrameSelection;
    }
    void loadValue(const dtpVORNPageItemDataHolder& data) override;
    void storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) override;

private:
    inVORNContextDropDownWidget contexts_;
    inVORNWidget label_;
};

// Blank (no attribute), the asset content, then the server's asset reference types.
class AssetReferenceRow : public DropDownListWithIDRow {
public:
    AssetReferenceRow();
    TemplateRowContext::Test getApplicabilityTest() const override {
        return &TemplateRowContext::isAssetFrameSelection;
    }
    void loadValue(const dtpVORNPageItemDataHolder& data) override;
    void storeSelection(dtpVORNPageItemDataHolder& data) override;
};

class AssetOptionRow : public DropDownListRow {
public:
    AssetOptionRow();
    TemplateRowContext::Test getApplicabilityTest() const override {
        return &TemplateRowContext::isAssetFrameSelection;
    }
    void loadValue(const dtpVORNPageItemDataHolder& data) override;
    void storeSelection(dtpVORNPageItemDataHolder& data) override;

    // The option of a drop-down index with or without fitting; -1 for an index outside the list.
    static int32_t optionOf(int32_t index, bool fit);
    // The drop-down index of an option; -1 for an option not in the list.
    static int32_t indexOf(int32_t option);
    static bool fitsFrameToAsset(int32_t option);
};

// The scale (options 5 and 9) or the maximum size of the other options, 5 to 500 per cent.
class AssetScaleRow : public NumberEntryRow {
public:
    AssetScaleRow();
    TemplateRowContext::Test getApplicabilityTest() const override {
        return &TemplateRowContext::isAssetFrameSelection;
    }
    Field numberField() const override { return nullptr; }
    void loadValue(const dtpVORNPageItemDataHolder& data) override;
    void storeValue(dtpVORNPageItemDataHolder& data, IControlView* changedView) override;
    // Warns about a scale below 25 per cent (which is stored all the same).
    bool checkEdit(TemplateRowContext& context) override;
};

class FitFrameToAssetRow : public ProductTemplateCheckBoxRow {
public:
    FitFrameToAssetRow();
    TemplateRowContext::Test getApplicabilityTest() const override {
        return &TemplateRowContext::isAssetFrameSelection;
    }
    bool getFlag(const dtpVORNPageItemDataHolder& data) const override;
    // Switches the option to its partner with or without fitting; an option without one stays.
    void setFlag(dtpVORNPageItemDataHolder& data, bool fit) const override;
};

class AssetAlignmentRow : public DropDownListRow {
public:
    AssetAlignmentRow();
    TemplateRowContext::Test getApplicabilityTest() const override {
        return &TemplateRowContext::isAssetFrameSelection;
    }
    void loadValue(const dtpVORNPageItemDataHolder& data) override { dropDown_.select(data.assetAlignment, false); }
    void storeSelection(dtpVORNPageItemDataHolder& data) override;
};

}  // namespace VORNFTemplate
