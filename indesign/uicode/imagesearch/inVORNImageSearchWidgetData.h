#pragma once
// The image search grid's data: the items shown with the local files of the assets and the icon
// names of the rest, their thumbnails made on demand (a picture file through the host's import
// previews at 100 by 100, an icon at its own size), the rectangles they were drawn in, and the
// selection. A thumbnail that fails is logged once and not tried again until the items change.

#include "CPMUnknown.h"
#include "IinVORNImageSearchWidgetData.h"
#include "dtpImageSearchItems.h"

#include <memory>
#include <utility>
#include <vector>

class inVORNImageSearchWidgetData : public CPMUnknown<IinVORNImageSearchWidgetData> {
public:
    // The side of a picture's thumbnail, in pixels.
    static constexpr int32_t kPreviewSide = 100;
    // The interface colours an icon is composed on: the grid's background, and the selection's.
    static constexpr int32_t kIconBackgroundColour = 3;
    static constexpr int32_t kIconHighlightColour = 16;

    explicit inVORNImageSearchWidgetData(Boss* boss) : CPMUnknown<IinVORNImageSearchWidgetData>(boss) {}

    void showClassification(const dtpObjectDetail& classification) override;
    void search(const std::u16string& text, bool caseSensitive, bool freeText) override;
    int32_t getMaxResults() const override { return dtpImageSearchItems::kMaxResults; }
    dtpObjectDetail getCurrentClassification() const override { return currentClassification; }
    int32_t getItemCount() const override { return int32_t(items.size()); }
    int32_t getItemAt(const PMPoint& point) const override;
    dtpObjectDetail getItemDetail(int32_t index) const override;
    bool hasImage(int32_t index) const override;
    const AGMImageRecord* getPreview(int32_t index) override;
    void clearItemRects() override { itemRects.clear(); }
    void addItemRect(const PMRect& rect, int32_t index) override { itemRects.emplace_back(rect, index); }
    void selectItem(int32_t index) override;
    int32_t getSelectedIndex() const override { return selectedIndex; }

    // Replaces the items with the details in their order, prepares their thumbnails and tells of
    // the new selection (none) and items.
    void showObjects(const std::vector<dtpObjectDetail>& details);
    // Finds each asset's local low-resolution file in one server call and gives every other item
    // its user type as icon name; false when the server's answer does not match the request.
    bool downloadPreviews();
    // Asks the grid to redraw where the item was drawn.
    void invalidateItem(int32_t index);
    // How many picture files were decoded, failures included (for tests and the benchmark).
    int32_t decodeCount() const { return decodes; }

private:
    struct Thumbnail {
        AGMImageRecord record;
        std::vector<uint8_t> pixels;
    };
    struct ItemData {
        dtpObjectDetail detail;
        std::u16string imagePath;
        std::u16string iconName;
        std::unique_ptr<Thumbnail> preview;
        dtpImageSearchItems::Thumbnail state;
    };
    std::unique_ptr<Thumbnail> makeImagePreview(const std::u16string& file);
    std::unique_ptr<Thumbnail> makeIconPreview(const std::u16string& iconName) const;
    void notify(ClassID change);
    bool isValid(int32_t index) const { return index >= 0 && size_t(index) < items.size(); }

    std::vector<ItemData> items;
    std::vector<std::pair<PMRect, int32_t>> itemRects;
    int32_t selectedIndex = kNoSelection;
    dtpObjectDetail currentClassification;
    int32_t decodes = 0;
};
