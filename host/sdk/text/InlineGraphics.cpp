// The inline-graphic command: a page item anchored in text at a U+FFFC character, inside a new
// inline item that takes the item's size, so that the line it stands in grows to it.
#include "Command.h"
#include "ErrorUtils.h"
#include "IAnchoredObjectData.h"
#include "IDataBase.h"
#include "IGeometry.h"
#include "IHierarchy.h"
#include "IItemLayer.h"
#include "IRangeData.h"
#include "ITextModel.h"
#include "IUIDData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"

namespace {

class CRangeData : public CPMUnknown<IRangeData> {
public:
    explicit CRangeData(Boss* boss) : CPMUnknown<IRangeData>(boss) {}
    int32_t GetStart() const override { return start_; }
    int32_t GetEnd() const override { return end_; }
    void Set(int32_t start, int32_t end) override {
        start_ = start;
        end_ = end;
    }

private:
    int32_t start_ = 0;
    int32_t end_ = 0;
};
CREATE_PMINTERFACE(CRangeData, kRangeDataImpl);

// Item list: the story. Range data: the position of the U+FFFC (start equal to end). UID data: an
// unparented page item of the story's document. Fails, changing nothing, when any is otherwise.
class CChangeILGCmd : public Command {
public:
    explicit CChangeILGCmd(Boss* boss) : Command(boss) {}

protected:
    void SetUpTarget() override { SetTarget(GetItemList().GetDataBase()); }
    void Do() override {
        const UIDList& items = GetItemList();
        IDataBase* db = items.GetDataBase();
        InterfacePtr<ITextModel> model(db, items.Length() == 1 ? items.At(0) : kInvalidUID, IID_ITEXTMODEL);
        InterfacePtr<IRangeData> range(this, IID_IRANGEDATA);
        InterfacePtr<IUIDData> itemData(this, IID_IUIDDATA);
        const UIDRef item = itemData ? itemData->GetRef() : UIDRef();
        InterfacePtr<IHierarchy> hierarchy(item, IID_IHIERARCHY);
        InterfacePtr<IGeometry> geometry(item, IID_IGEOMETRY);
        const bool valid = model && range && range->GetStart() == range->GetEnd() && item.GetDataBase() == db &&
                           hierarchy && geometry && hierarchy->GetParentUID() == kInvalidUID &&
                           db->GetClass(item.GetUID()) != kInlineItemBoss;
        const UID inlineItem = valid ? db->NewUID(kInlineItemBoss) : kInvalidUID;
        if (!valid || !model->AnchorCharacter(range->GetStart(), inlineItem)) {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
        InterfacePtr<IGeometry>(db, inlineItem, IID_IGEOMETRY)->SetBounds(geometry->GetBounds());
        InterfacePtr<IAnchoredObjectData>(db, inlineItem, IID_IANCHOREDOBJECTDATA)->SetStoryUID(items.At(0));
        InterfacePtr<IItemLayer> layer(item, IID_IITEMLAYER);
        if (layer) InterfacePtr<IItemLayer>(db, inlineItem, IID_IITEMLAYER)->SetLayerUID(layer->GetLayerUID());
        InterfacePtr<IHierarchy>(db, inlineItem, IID_IHIERARCHY)->AddChild(item.GetUID(), -1);
        hierarchy->SetParentUID(inlineItem);
    }
    PMString* CreateName() override { return new PMString("Place Inline Graphic"); }
};
CREATE_PMINTERFACE(CChangeILGCmd, kChangeILGCmdImpl);

}  // namespace
