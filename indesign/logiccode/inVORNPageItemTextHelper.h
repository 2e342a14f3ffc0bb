#pragma once
// The host side of a text frame that stands on a page: its story and its part of it, overset
// text, fitting its height, insets, text wrap and the page-item data that governs it. Text access
// and imports are the base text helper's. The helper holds only the frame's UIDRef (its spline
// item) and asks the host afresh on every call.

#include "UIDRef.h"
#include "inVORNPageItemBaseTextHelper.h"

class ITextModel;

class inVORNPageItemTextHelper : public inVORNPageItemBaseTextHelper {
public:
    // Overset states.
    enum Overset : int32_t { kUndecided = 0, kOverflows = 1, kFits = 2 };

    explicit inVORNPageItemTextHelper(const UIDRef& item) : fItem(item) {}

    std::unique_ptr<dtpPageItemTextHelper> clone() const override;
    void setPageItemIDData(const dtpPageItemIDData& id) override;
    void resetPageItemTableModelIDData(const dtpPageItemIDData& id) override { setPageItemIDData(id); }
    int32_t getInsertPos(double x, double y) override;
    void getTextRange(int32_t& start, int32_t& end, int32_t& last, int32_t* count, int32_t* shownEnd) override;
    std::vector<dtpPageItemIDData> getParts() override;
    int32_t getOversetState() override { return getOversetState(true); }
    int32_t getOversetState(bool deep) override;
    bool isSetHeightToContent() override;
    bool isRightToLeft() override;
    double getLeftRightInsets() override;
    double getTopBottomInsets() override;
    void setIgnoreTextWrap() override;
    bool getOwnerPageItemData(dtpVORNPageItemDataHolder& out) override;

    // The text model of the frame's story, counted for the caller; null without text frame.
    ITextModel* queryTextModel() const override;
    // The text frame (the first child that shows text); the null reference when there is none.
    UIDRef getFrameUIDRef() const;
    const UIDRef& getItemUIDRef() const { return fItem; }

    // The story's last character does not lie in one of its frames.
    bool getOverflow() const;

private:
    UIDRef fItem;
};
