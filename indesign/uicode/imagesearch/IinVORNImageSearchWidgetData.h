#pragma once
// The image search grid's data, on the grid widget: the server objects it shows (the children of a
// classification or the hits of a search), their thumbnails, the rectangles they were drawn in and
// the selected item. It tells the widget's subject of a new selection and of new items under the
// interface's own protocol, the one the panel's observer attaches with.
//
// @code
//   InterfacePtr<IinVORNImageSearchWidgetData> data(grid, IID_IINVORNIMAGESEARCHWIDGETDATA);
//   data->showClassification(dtpObjectDetail());  // the top level
//   const int32_t hit = data->getItemAt(point);
//   if (hit >= 0 && data->hasImage(hit)) draw(data->getPreview(hit));
// @endcode

#include "GraphicsPort.h"
#include "IPMUnknown.h"
#include "PMRect.h"
#include "dtpObjectDetail.h"
#include "inVORNUIImageSearchID.h"

#include <string>

class IinVORNImageSearchWidgetData : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNIMAGESEARCHWIDGETDATA.value };
    static constexpr int32_t kNoSelection = -1;
    // The changes the data tells its widget's subject of.
    static constexpr ClassID kSelectionChanged = kinVORNImageSearchSelectionChanged;
    static constexpr ClassID kItemsChanged = kinVORNImageSearchItemsChanged;

    // Shows the classification's children (an empty detail: the top level); a failed fetch leaves
    // the items as they were.
    virtual void showClassification(const dtpObjectDetail& classification) = 0;
    // Shows the hits of a search below the current classification (none when it fails).
    virtual void search(const std::u16string& text, bool caseSensitive, bool freeText) = 0;
    // The number of hits a search asks for.
    virtual int32_t getMaxResults() const = 0;
    virtual dtpObjectDetail getCurrentClassification() const = 0;
    virtual int32_t getItemCount() const = 0;
    // The item of the first registered rectangle that holds the point; -1 over none.
    virtual int32_t getItemAt(const PMPoint& point) const = 0;
    // A copy of the item's detail; an empty detail for an index outside the items.
    virtual dtpObjectDetail getItemDetail(int32_t index) const = 0;
    // Whether the item has a local file (an asset's picture); false outside the items.
    virtual bool hasImage(int32_t index) const = 0;
    // The item's thumbnail, made on the first request and kept with the item; null when there is
    // none, outside the items, or when making it failed before. Never alerts: it runs while drawing.
    virtual const AGMImageRecord* getPreview(int32_t index) = 0;
    virtual void clearItemRects() = 0;
    virtual void addItemRect(const PMRect& rect, int32_t index) = 0;
    // Selects the item (an index outside the items selects none) and tells of it.
    virtual void selectItem(int32_t index) = 0;
    // The selected item's index; kNoSelection when none.
    virtual int32_t getSelectedIndex() const = 0;
};
