// The commands that attach an adornment class to page items and take it off again, undoable like
// every change of a page item.
#include "Command.h"
#include "DocumentModel.h"
#include "ErrorUtils.h"
#include "IAdornmentShape.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "ValueImpls.h"

namespace {

class CClassIDData : public ValueImpl<IClassIDData, ClassID> {
public:
    using ValueImpl::ValueImpl;
    ClassID GetClassID() const override { return value_; }
    void Set(ClassID value) override { value_ = value; }
};
CREATE_PMINTERFACE(CClassIDData, kClassIDDataImpl);

// Adds (or removes) the adornment class on every item of the list; fails without changing anything
// when an item is not a page item or no class was given.
template <bool kAdd>
class AdornmentCmd : public Command {
public:
    explicit AdornmentCmd(Boss* boss) : Command(boss) {}

protected:
    void SetUpTarget() override { SetTarget(GetItemList().GetDataBase()); }
    void Do() override {
        InterfacePtr<IClassIDData> adornment(this, IID_ICLASSIDDATA);
        const UIDList& items = GetItemList();
        IDataBase* db = items.GetDataBase();
        bool valid = adornment && adornment->GetClassID() != ClassID{} && db;
        for (int32_t i = 0; valid && i < items.Length(); ++i) valid = DocumentModel::IsPageItem(db, items.At(i));
        if (!valid) {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
        for (int32_t i = 0; i < items.Length(); ++i) {
            InterfacePtr<IPageItemAdornmentList> list(items.GetRef(i), IID_IPAGEITEMADORNMENTLIST);
            if (!list) continue;
            if (kAdd)
                list->AddAdornment(adornment->GetClassID());
            else
                list->RemoveAdornment(adornment->GetClassID());
        }
    }
    PMString* CreateName() override { return new PMString(kAdd ? u"Add Adornment" : u"Remove Adornment", false); }
};

using CAddPageItemAdornmentCmd = AdornmentCmd<true>;
CREATE_PMINTERFACE(CAddPageItemAdornmentCmd, kAddPageItemAdornmentCmdImpl);
using CRemovePageItemAdornmentCmd = AdornmentCmd<false>;
CREATE_PMINTERFACE(CRemovePageItemAdornmentCmd, kRemovePageItemAdornmentCmdImpl);

}  // namespace
