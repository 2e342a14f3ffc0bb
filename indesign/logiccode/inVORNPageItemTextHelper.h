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
    // Fits the frame's height to its text (growing first to the limit when it overflows); true
    // when the height changed.
    bool adjust(double limit) override;

    // The height search of adjust stops after this many rounds at the latest.
    static constexpr int kMaxHeightSearchRounds = 64;

    // The text model of the frame's story, counted for the caller; null without text frame.
    ITextModel* queryTextModel() const override;
    // The text frame (the first child that shows text); the null reference when there is none.
    UIDRef getFrameUIDRef() const;
    const UIDRef& getItemUIDRef() const { return fItem; }

    // The story's last character does not lie in one of its frames.
    bool getOverflow() const;

private:
    // Sets the item's height (its top staying); true when the height is already so.
    bool setFrameHeight(double height);
    double getFrameHeight() const;
    // The height of the page that owns the item; 0 on the pasteboard.
    double getPageHeight() const;
    // The depth of the frame's text from its columns' tops (averaged over its columns), measured
    // in a frame as high as the page (a probe that leaves no trace); columns receives their count.
    double getHeightUsed(int32_t& columns);
    void setHeightToUsed(double insets);

    UIDRef fItem;
};
