// The item-state command: tells the document's observers, after it ran, a state of its page items.
#include "Command.h"
#include "DocumentIDs.h"
#include "DocumentModel.h"
#include "ErrorUtils.h"
#include "IIntData.h"
#include "ISubject.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"

namespace {

// Fails without telling anyone when the list is empty or holds anything but page items.
class ItemStateCmd : public Command {
public:
    explicit ItemStateCmd(Boss* boss) : Command(boss) { SetUndoability(kAutoUndo); }

protected:
    void SetUpTarget() override { SetTarget(GetItemList().GetDataBase()); }
    void Do() override {
        const UIDList& items = GetItemList();
        IDataBase* db = items.GetDataBase();
        bool valid = db && !items.IsEmpty();
        for (int32_t i = 0; valid && i < items.Length(); ++i) valid = DocumentModel::IsPageItem(db, items.At(i));
        if (!valid) ErrorUtils::PMSetGlobalErrorCode(kFailure);
    }
    void DoNotify() override {
        IDataBase* db = GetItemList().GetDataBase();
        if (!db) return;
        InterfacePtr<ISubject> subject(db, db->GetRootUID(), IID_ISUBJECT);
        if (subject) subject->Change(kItemStateChangedMessage, IID_IITEMSTATE_DOCUMENT, static_cast<ICommand*>(this));
    }
    PMString* CreateName() override { return new PMString(u"Item State", false); }
};
CREATE_PMINTERFACE(ItemStateCmd, kItemStateCmdImpl);

}  // namespace
