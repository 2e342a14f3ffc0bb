// Stores the application settings record on the session's workspace.
#include "Command.h"
#include "IinVORNLogicAppPersistData.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "dtpProcessFolderChange.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNUtils.h"
#include "inVORNCommandSupport.h"

// Copies the command's settings to each listed target that differs, then brings the process-wide
// copy in dtpVORNUtils into line. Do records in fDataFolderChanged whether a target's data folder
// moved, and DoNotify uses that to tell the folder observers when updating the process-wide copy
// did not.
class inVORNSetAppDataCmd : public Command {
public:
    explicit inVORNSetAppDataCmd(Boss* boss) : Command(boss) { SetUndoability(kAutoUndo); }

protected:
    void Do() override {
        const UIDList& items = GetItemList();
        if (!checkItemList(items, "empty item list")) return;
        InterfacePtr<IinVORNLogicAppPersistData> cmdinVORNLogicAppPersistData(this, IID_IINVORNLOGICAPPPERSISTDATA);
        if (!DTP_ASSERT(cmdinVORNLogicAppPersistData)) return failCommand();
        const dtpVORNAppDataHolder& settings = *cmdinVORNLogicAppPersistData->get();
        for (int32_t i = 0; i < items.Length(); ++i) {
            InterfacePtr<IinVORNLogicAppPersistData> target(items.GetRef(i), IID_IINVORNLOGICAPPPERSISTDATA);
            if (!target || *target->get() == settings) continue;
            // Compared before set, which overwrites the old folder; one moved target is enough to
            // raise the flag.
            if (!target->get()->hasSameDataFolder(settings)) fDataFolderChanged = true;
            target->set(settings);
        }
    }

    void DoNotify() override {
        const UIDList& items = GetItemList();
        if (items.IsEmpty()) return;
        announceOnWorkspace(items.GetRef(0), kinVORNAppDataChangedMessage, IID_IINVORNLOGICAPPPERSISTDATA, this);
        // The process-wide settings of the generic code follow the workspace; storing them there
        // tells the folder-change observers (the log, the script folder) when the data folder moved.
        InterfacePtr<IinVORNLogicAppPersistData> settings(this, IID_IINVORNLOGICAPPPERSISTDATA);
        if (!settings) return;
        // Must be asked before the store below, after which both sides would name the same folder.
        bool toldByGeneric = !dtpVORNUtils::getVORNAppDataHolder().hasSameDataFolder(*settings->get());
        dtpVORNUtils::setVORNAppDataHolder(*settings->get());
        // If the workspace moved from folder A to B while the process-wide copy already held B,
        // the store told nobody, so the observers are told here. Had the copy still held A, the
        // store told them and a second notice is avoided.
        if (fDataFolderChanged && !toldByGeneric) dtpProcessFolderChange::instance().notify();
    }

    PMString* CreateName() override { return new PMString("0xa7a00kVORNLogicAppDataCmdKey"); }

private:
    bool fDataFolderChanged = false;
};

CREATE_PMINTERFACE(inVORNSetAppDataCmd, kinVORNSetAppDataCmdImpl);
