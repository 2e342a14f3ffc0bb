#pragma once
// The host side of a text frame that stands on a page: its story and its part of it, overset
// text, fitting its height, insets, text wrap and the page-item data that governs it. Text access
// and imports are the base text helper's. The helper holds only the frame's UIDRef (its spline
// item) and asks the host afresh on every call.

#include "IFrameListComposer.h"
#include "InterfacePtr.h"
#include "UIDRef.h"
#include "inVORNPageItemBaseTextHelper.h"

class ITextModel;

class inVORNPageItemTextHelper : public inVORNPageItemBaseTextHelper {
public:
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
    // The next part of the frame over [top, bottom]: a copy of the frame with an empty story,
    // threaded directly after this one and put directly behind it. Null (and no trace left) for a
    // probe or when this frame shows no text; hasContent tells the latter.
    std::unique_ptr<dtpPageItem> createSplitPart(double top, double bottom, bool probeOnly, bool& hasContent) override;
    // A copy of the frame; a thread is copied as one frame holding the whole story, on the last
    // part's page at its top left, as high as all parts together.
    std::unique_ptr<dtpPageItem> duplicate() override;
    // Links the second text frame (or the spline item holding it) after the first, or unlinks them.
    static bool alterFrameLink(IDataBase* db, UID a, UID b, bool link);
    // Sends the item holding the moved text frame backward until it lies directly behind the item
    // holding the reference text frame.
    static void moveToAdjacentZOrder(const UIDRef& moved, const UIDRef& reference);

    // Imports an alphabetical index, delivered as XML, into [start, end) as the element "AlphaIndex"
    // and gives that element the reference's name and attributes; delete and import undo together.
    bool insertIndexExport(const std::u16string& indexXML, const dtpRef& reference, int32_t start,
                           int32_t end) override;
    // The paragraph style of the name (the document's default when there is none) over [start, end).
    void applyStyle(const std::u16string& styleName, int32_t start, int32_t end) override;
    // Pastes this story (without its end-of-story character) into the target's at the point.
    void copyInto(dtpPageItemTextHelper& target, double x, double y) override;

    // The index XML as the host's import takes it: no control characters just inside the
    // "AlphaIndex" element's start and end tags, a tab after every "<PageNumber>".
    static std::string cleanIndexXML(std::string xml);
    // The working file an index import goes through (overwritten by each, left in place).
    static constexpr const char16_t* kIndexImportFile = u"indexImport.xml";

    // The height search of adjust stops after this many rounds at the latest.
    static constexpr int kMaxHeightSearchRounds = 64;

    // The text model of the frame's story, counted for the caller; null without text frame.
    ITextModel* queryTextModel() const override;
    // The text frame (the first child that shows text); the null reference when there is none.
    UIDRef getFrameUIDRef() const override;
    const UIDRef& getItemUIDRef() const { return fItem; }

    // The story's last character does not lie in one of its frames.
    bool getOverflow() const;
    // Whether it would not with the item at the height (its top kept); the frame is not resized.
    bool getOverflowAt(double height) const;

private:
    // Sets the item's height (its top staying); true when the height is already so.
    bool setFrameHeight(double height);
    double getFrameHeight() const;
    // The height of the page that owns the item; 0 on the pasteboard.
    double getPageHeight() const;
    // The composer of the frame's story; null, and asserted, without one.
    InterfacePtr<IFrameListComposer> queryComposer() const;
    // The story as it would compose with the item at the height (its top kept), the frame left as
    // it is; the composition as it is when the height is already so. Valid until the composer is
    // asked again or the document changes.
    const StoryComposition& composedAtHeight(IFrameListComposer& composer, double height) const;
    // The depth of the frame's text from its columns' tops (averaged over its columns), measured
    // as if the frame were as high as the page and itself together; columns receives their count,
    // firstLine the height of the frame's first line.
    double getHeightUsed(int32_t& columns, double& firstLine);
    void setHeightToUsed(double insets);
    // The frame of a split part: a copy of this item over [top, bottom] with its story emptied, else
    // a new text frame of the item's columns; the null reference when neither can be made.
    UIDRef createNewItem(ITextModel* model, double top, double bottom);
    // A probe of createSplitPart answered from this frame as it stands, without making the part;
    // false (nothing done) where the part could change what the frame shows.
    bool probeWithoutPart(ITextModel* model, const UIDRef& textFrame, bool& hasContent);
    // Logs what this frame shows at the split; true when the part is not kept (no text, or a probe).
    static bool dropSplitPart(bool empty, int32_t start, int32_t end, bool probeOnly);
    // The text frame of an item; kInvalidUID without one.
    static UID getTextContentUID(const UIDRef& item);

    UIDRef fItem;
};
