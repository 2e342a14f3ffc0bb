// Stores the document settings record on documents.
#include "Command.h"
#include "IinVORNLogicDocPersistData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpVORNDocDataHolder.h"
#include "inVORNCommandSupport.h"

// Copies the command's document settings to each listed document and then announces the change. It
// compares nothing itself: the record's own set ignores an equal record and marks the document as
// changed before it stores a different one.
class inVORNSetDocDataCmd : public Command {
public:
    explicit inVORNSetDocDataCmd(Boss* boss) : Command(boss) { SetUndoability(kRegularUndo); }

protected:
    void Do() override {
        const UIDList& items = GetItemList();
        if (!checkItemList(items, "empty item list")) return;
        InterfacePtr<IinVORNLogicDocPersistData> cmdinVORNLogicDocPersistData(this, IID_IINVORNLOGICDOCPERSISTDATA);
        // Checked before the loop, so a command without its own record fails with no document
        // changed.
        if (!DTP_ASSERT(cmdinVORNLogicDocPersistData)) return failCommand();
        // Targets without the interface are skipped.
        for (int32_t i = 0; i < items.Length(); ++i) {
            InterfacePtr<IinVORNLogicDocPersistData> target(items.GetRef(i), IID_IINVORNLOGICDOCPERSISTDATA);
            if (target) target->set(*cmdinVORNLogicDocPersistData->get());
        }
    }

    void DoNotify() override {
        if (GetItemList().IsEmpty()) return;
        // One announcement, made from the first item, stands for the whole list, whether or not a
        // record differed.
        announceOnWorkspace(GetItemList().GetRef(0), kinVORNSetDocDataCmdBoss, IID_IINVORNLOGICDOCPERSISTDATA, this);
    }

    PMString* CreateName() override { return new PMString("0xa7a00kinVORNLogicDocDataCmd"); }
};

CREATE_PMINTERFACE(inVORNSetDocDataCmd, kinVORNSetDocDataCmdImpl);
