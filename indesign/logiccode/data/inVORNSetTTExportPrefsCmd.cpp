// Sets and restores the host's tagged-text export preferences around exports.
#include "inVORNSetTTExportPrefsCmd.h"

#include "CPMUnknown.h"
#include "CmdUtils.h"
#include "Command.h"
#include "ErrorUtils.h"
#include "HostSession.h"
#include "ITaggedTextExportPrefs.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"
#include "PlugInRegistration.h"
#include "dtpLog.h"
#include "inVORNLogicUtils.h"

namespace {

// Swaps the host's tagged-text export preferences for the merge's form and later puts the old ones
// back. The scope's constructor runs the command with restore false, the command leaves the values
// it found in its data object, and runPrefsCmd copies them into the scope, whose destructor runs a
// second command with them. The preferences are reached through the session's workspace, which
// this function fetches; without a session it returns a null pointer.
InterfacePtr<IWorkspace> queryAppWorkspace() {
    ISession* session = GetExecutionContextSession();
    return InterfacePtr<IWorkspace>(session ? session->QueryWorkspace() : nullptr);
}

class inVORNTTExportPrefsData : public CPMUnknown<IinVORNTTExportPrefsData> {
public:
    explicit inVORNTTExportPrefsData(Boss* boss) : CPMUnknown<IinVORNTTExportPrefsData>(boss) {}
    void set(int32_t first, int32_t second, bool restore) override {
        fFirst = first;
        fSecond = second;
        fRestore = restore;
    }
    int32_t getFirst() const override { return fFirst; }
    int32_t getSecond() const override { return fSecond; }
    bool getRestore() const override { return fRestore; }

private:
    int32_t fFirst = 0, fSecond = 0;
    bool fRestore = false;
};
CREATE_PMINTERFACE(inVORNTTExportPrefsData, kinVORNTTExportPrefsDataImpl);

class inVORNSetTTExportPrefsCmd : public Command {
public:
    explicit inVORNSetTTExportPrefsCmd(Boss* boss) : Command(boss) {}

protected:
    void SetUpTarget() override {
        InterfacePtr<IWorkspace> workspace = queryAppWorkspace();
        // The preferences belong to the workspace, so the command's target is the workspace's
        // database and not a document's.
        if (DTP_ASSERT(workspace)) SetTarget(GetUIDRef(workspace.get()).GetDataBase());
    }
    void Do() override {
        InterfacePtr<IinVORNTTExportPrefsData> data(this, IID_IINVORNTTEXPORTPREFSDATA);
        InterfacePtr<IWorkspace> workspace = queryAppWorkspace();
        InterfacePtr<ITaggedTextExportPrefs> curTTEPrefs(workspace, IID_ITAGGEDTEXTEXPORTPREFS);
        // All three are checked before anything is written, so a failure here leaves the
        // preferences as they were.
        if (!DTP_ASSERT(data) || !DTP_ASSERT(workspace) || !DTP_ASSERT(curTTEPrefs)) {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
        const bool restore = data->getRestore();
        const int32_t first = restore ? data->getFirst() : ITaggedTextExportPrefs::kShortFormFirst;
        const int32_t second = restore ? data->getSecond() : ITaggedTextExportPrefs::kShortFormSecond;
        // The values to apply are already in locals, because this call overwrites them in the
        // data, and it must run before Set replaces the ones found. If the preferences hold 4 and
        // 7, the first run leaves 4 and 7 in the data, and the restoring run applies them again.
        data->set(curTTEPrefs->GetFirst(), curTTEPrefs->GetSecond(), restore);
        curTTEPrefs->Set(first, second);
    }
    PMString* CreateName() override { return new PMString("0xa7a00kinVORNLogicStringKeyExportTTEPrefCmd"); }
};
CREATE_PMINTERFACE(inVORNSetTTExportPrefsCmd, kinVORNSetTTExportPrefsCmdImpl);

// Runs one export-settings command; the settings it found, or false.
bool runPrefsCmd(int32_t& first, int32_t& second, bool restore) {
    InterfacePtr<ICommand> prefsCmd(CmdUtils::CreateCommand(kinVORNSetTTExportPrefsCmdBoss));
    InterfacePtr<IinVORNTTExportPrefsData> prefsData(prefsCmd, IID_IINVORNTTEXPORTPREFSDATA);
    if (!DTP_ASSERT(prefsCmd && prefsData)) return false;
    prefsData->set(first, second, restore);
    // On failure first and second keep what the caller passed in.
    if (!inVORNLogicUtils::processCommand(prefsCmd.get())) return false;
    first = prefsData->getFirst();
    second = prefsData->getSecond();
    return true;
}

}  // namespace

inVORNExportPrefsScope::inVORNExportPrefsScope() { fSet = runPrefsCmd(fFirst, fSecond, false); }

inVORNExportPrefsScope::~inVORNExportPrefsScope() {
    // If the first run failed, fFirst and fSecond are still 0 and not values that were found, so
    // restoring them would overwrite the real preferences.
    if (!fSet || !dtpLog::getInstance().getDynamicConfig("leaveTaggedTextSet").empty()) return;
    runPrefsCmd(fFirst, fSecond, true);
}
