#pragma once
// The selection suite of the user-interface plug-in: what panels and actions ask of the current
// selection (which template data may be applied, what page-item data it carries, marks, frame IDs,
// the selected text) and the page-item data they write to it. Asked on the abstract selection,
// which merges the answers of the layout, table and text suites of the kinds selected.
//
// @code
//   InterfacePtr<IinVORNUISuite> suite(abstractSelection, IID_IINVORNUISUITE);
//   if (suite && suite->canApplyinVORNTemplateTextFrameData()) suite->applyinVORNPageItemData(record);
// @endcode

#include "IPMUnknown.h"
#include "UIDRef.h"
#include "inVORNUISelectionID.h"

#include <functional>
#include <string>

class dtpVORNObjectRef;
class dtpVORNPageItemDataHolder;

class IinVORNUISuite : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IINVORNUISUITE.value };

    virtual bool canApplyinVORNTemplateTextFrameData() = 0;
    virtual bool canApplyinVORNTemplateGraphicFrameData() = 0;
    virtual bool canApplyinVORNTemplateGroupFrameData() = 0;
    virtual bool canApplyinVORNTemplateActiveItemData() = 0;
    // The page-item data of the first target item; the record stays as it is without one.
    virtual void getinVORNPageItemData(dtpVORNPageItemDataHolder& data) = 0;
    // Writes the record to every target item; kSuccess or the error of the step that failed, after
    // which nothing of the apply stays.
    virtual ErrorCode applyinVORNPageItemData(const dtpVORNPageItemDataHolder& data) = 0;
    virtual bool isTextSelectionInFrame() = 0;
    // The text frame holding the selected range's start and the range; with table, the selected
    // table's model and -1, -1. The outputs stay as they are when there is no such selection.
    virtual void getTextSelection(bool table, UIDRef& item, int32_t& start, int32_t& end) = 0;
    virtual bool canTagSelectedText() = 0;
    virtual void getSelectedTextRange(UIDRef& item, int32_t& start, int32_t& end) = 0;
    virtual bool isTextSelection() = 0;
    virtual void setSelectedText(int32_t start, int32_t end) = 0;
    virtual bool canChangePlacedContent() = 0;
    virtual void getSelectionTarget(bool table, UIDRef& item, int32_t& start, int32_t& end) = 0;
    virtual bool canEditSelection() = 0;
    // The selected table is one the server fills (its element's tag holds "VORNTABLE").
    virtual bool isZorvaTable() = 0;
    virtual bool canSetFrameIDTo(const std::u16string& frameID) = 0;
    virtual bool isMarkedPlaceOf(const dtpVORNObjectRef& object) = 0;
    virtual bool hasTemplateTarget() = 0;
    virtual void markAsPlaceOf(const dtpVORNObjectRef& object) = 0;
    virtual bool isDeleteNoContentEnabled() = 0;
    virtual bool isRectangularBox() = 0;
    virtual bool isInsideGroup() = 0;

    // Template editing of several frames: edit gets each target item's own record in turn and
    // answers whether it changed it; the changed records are written, all in one change that
    // commits or rolls back whole. kSuccess or the error of the step that failed.
    using PageItemDataEdit = std::function<bool(dtpVORNPageItemDataHolder&)>;
    virtual ErrorCode editinVORNPageItemData(const PageItemDataEdit& edit) = 0;
};
