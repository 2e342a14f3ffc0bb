#pragma once
// The host side of a generic page item: one host page item, named by its UIDRef, read and changed
// through the host's interfaces and commands. Also a cheap value for classifying and inspecting
// an item (the iterators and the page factory use it so). It owns nothing and holds no interface
// between calls; the null reference is allowed and makes every test false.
//
//   inVORNPageItemHelper helper(ref);
//   if (helper.isTextItem()) ...                      // classify
//   helper.setTop(100.0);                             // one set-bounding-box command, if it moves

#include "UIDRef.h"
#include "dtpPageItemHelper.h"

#include <set>

class IDocumentLayer;
class IXMLElement;

class inVORNPageItemHelper : public dtpPageItemHelper {
public:
    explicit inVORNPageItemHelper(const UIDRef& item = UIDRef()) : fItem(item) {}

    bool isSameItem(const dtpPageItemHelper* other) const override;
    bool isInItemBox(double x, double y) override;
    void setPageItemIDData(const dtpPageItemIDData& id) override;
    std::u16string getLayerName() override;
    bool getBounds(double& left, double& top, double& right, double& bottom) override;
    const dtpVORNPageItemDataHolder* getVORNPageItemData() override;
    void setVORNPageItemData(const dtpVORNPageItemDataHolder& record) override;
    void createVersionedRef(dtpVersionedRef& out) override;
    bool moveBy(double dx, double dy) override;
    void destroy() override;
    bool isValid() override;
    double setBottom(double bottom) override;
    // The bounds with the bottom moved and the top kept, as setBottom gives them to the item.
    static dtpRect withBottom(dtpRect box, double bottom) {
        box.bottom = box.top + (bottom - box.top);
        return box;
    }
    double setTop(double top) override;
    std::unique_ptr<dtpPageItemHelper> clone() const override;
    bool isGroupItem(bool noChildTest) override;
    bool isMultiStateObject() override;
    bool isButton() override;
    void syncItemDataState() override;
    bool canModify() override;
    bool canMove() override;
    int32_t getPageIndex() override;
    int32_t getSpreadNumber() override;
    std::unique_ptr<dtpPageItem> duplicate() override;
    bool isRectangularBox() override;
    dtpVORNPlaceDataHolder getPlaceDataHolder() override;
    bool setPlaceDataHolder(const dtpVORNPlaceDataHolder& record) override;
    void applyFillSwatch(const std::u16string& swatchName, double tint) override;
    dtpRect getLocation() override;
    dtpPageItemIDData getPageItemIDData() const override;

    const UIDRef& getFrameUIDRef() const { return fItem; }

    // Classification.
    bool isTextItem() const;
    bool isTableItem() const;
    bool isGraphicItem() const;

    // The document layer the item lies on (for an item inside text, that of the frame that holds
    // its anchor), counted for the caller; null when none.
    static IDocumentLayer* queryItemLayer(const UIDRef& item);
    // The highest "VORNPLACE" element of the item's XML element and its ancestors; kInvalidUID
    // when the item (or, failing it, a member) has no element or none is a place element.
    static UID findXMLElement(const UIDRef& item);

    // A group or frame above the item is locked in position.
    static bool hasLockedAncestor(const UIDRef& item);

    // The move-relative and set-bounding-box commands on the item; false when they fail.
    bool move(double dx, double dy);
    bool setLocation(const dtpRect& bounds);

protected:
    UIDRef fItem;

private:
    static UID queryXMLReferenceData(const UIDRef& item, std::set<UID>& visited);
};
