#pragma once
// The host side of one page item, implemented by the host adapters. Generic code holds it
// through its page item and never reaches the host item otherwise. Coordinates are points in
// the host's pasteboard coordinates; "the item" is the host item the helper is bound to. A
// helper bound to no item answers every test with false; a slot the host has not filled answers
// its neutral value after a software assertion. Slots that answer host types (the item's host
// reference) live on the host classes only.

#include "dtpBaseClass.h"
#include "dtpPageItemIDData.h"
#include "dtpRect.h"

#include <cstdint>
#include <memory>
#include <string>

class dtpPageItem;
class dtpVersionedRef;
class dtpVORNPageItemDataHolder;
class dtpVORNPlaceDataHolder;

class dtpPageItemHelper : public dtpBaseClass {
public:
    // Both helpers name the same host item (same database and UID); false for a null other.
    virtual bool isSameItem(const dtpPageItemHelper* other) const;
    // The point lies in the item's bounds; for a text frame not when it lies on one of its
    // inline items or tables instead.
    virtual bool isInItemBox(double x, double y);
    // Re-binds the helper to the item the identity names.
    virtual void setPageItemIDData(const dtpPageItemIDData& id);
    // The layer the item lies on (for an item inside text, that of its frame); empty when unknown.
    virtual std::u16string getLayerName();
    // Left, top, right and bottom of the item's bounding box; always true.
    virtual bool getBounds(double& left, double& top, double& right, double& bottom);
    // The item's stored page-item data; never null (a shared empty record when it has none).
    // The pointer stays valid only until the record is written.
    virtual const dtpVORNPageItemDataHolder* getVORNPageItemData();
    // Stores the record as one undoable host command, only when it differs from the stored one.
    virtual void setVORNPageItemData(const dtpVORNPageItemDataHolder& record);
    // Fills the versioned reference from the item's page-item data.
    virtual void createVersionedRef(dtpVersionedRef& out);
    // True when the host's move command succeeded.
    virtual bool moveBy(double dx, double dy);
    // Deletes the host item and binds the helper to no item.
    virtual void destroy();
    // The item's UID is still valid in its database.
    virtual bool isValid();
    // Moves the bottom (the top staying) or the top; each returns the old value.
    virtual double setBottom(double bottom);
    virtual double setTop(double top);
    virtual void reservedOperation() {}
    virtual std::unique_ptr<dtpPageItemHelper> clone() const;
    // The item is a group; unless noChildTest is set, also a non-table item with children that
    // are all groups.
    virtual bool isGroupItem(bool noChildTest);
    virtual bool isMultiStateObject();
    virtual bool isButton();
    // Hands the split mode and height flag to another plug-in's page-item interface when the
    // item carries it; the base adjust calls it between two reads of the bounds.
    virtual void syncItemDataState();
    // The item's layer is not locked.
    virtual bool canModify();
    // Neither the item nor any group or frame that contains it is locked in position.
    virtual bool canMove();
    // Index of the item's page in the document's page list; -1 on the pasteboard.
    virtual int32_t getPageIndex();
    // Index of the item's spread; -1 when unknown.
    virtual int32_t getSpreadNumber();
    // A copy of the host item at the same position, wrapped as a page item of its kind; null
    // when the host refuses.
    virtual std::unique_ptr<dtpPageItem> duplicate();
    virtual bool isRectangularBox();
    // The item's place record; an empty record when it has none.
    virtual dtpVORNPlaceDataHolder getPlaceDataHolder();
    // False when the item cannot hold a place record.
    virtual bool setPlaceDataHolder(const dtpVORNPlaceDataHolder& record);
    virtual int32_t getReservedValue() { return 0; }
    // Fills the item with the named swatch of its document when it exists; a tint other than
    // 100 percent is applied too.
    virtual void applyFillSwatch(const std::u16string& swatchName, double tint);
    // The item's bounding box (the source of getBounds).
    virtual dtpRect getLocation();
    // The identity of the item the helper is bound to; none when it is bound to none.
    virtual dtpPageItemIDData getPageItemIDData() const;
};
