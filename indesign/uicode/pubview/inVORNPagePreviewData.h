/*
 * Carries the preview's state from whoever sets the actual page to the drawing that reads it;
 * clearing drops only the preview flag, while file, size and change flag stay.
 */
#pragma once
// The page preview's data: the actual page's picture file and size, and its two flags.

#include "CPMUnknown.h"
#include "IinVORNPagePreviewData.h"

class inVORNPagePreviewData : public CPMUnknown<IinVORNPagePreviewData> {
public:
    explicit inVORNPagePreviewData(Boss* boss) : CPMUnknown<IinVORNPagePreviewData>(boss) {}

    void setActualPage(const dtpObjectDetail& detail) override;
    void clearPreview() override { hasPreview_ = false; }
    bool hasPreview() const override { return hasPreview_; }
    PMRect getPageRect(const PMPoint& viewSize) const override;
    std::u16string getFile() const override { return file_; }
    bool takeChanged() override;
    PMRect mapToView(const PMRect& rect, const PMPoint& viewSize) const override;

private:
    // Set even when the same file is given again, so that the drawing forgets its decoded picture.
    bool changed_ = false;
    bool hasPreview_ = false;
    double width_ = 0.0;
    double height_ = 0.0;
    std::u16string file_;
};
