// The shared records through the host: settings on the workspace and on documents, and string keys.
#include "inVORNRecordAccess.h"

#include "CmdUtils.h"
#include "ErrorUtils.h"
#include "HostSession.h"
#include "IActiveContext.h"
#include "IDocument.h"
#include "IWorkspace.h"
#include "IinVORNLogicAppPersistData.h"
#include "IinVORNLogicDocPersistData.h"
#include "SelectionIDs.h"
#include "dtpLog.h"
#include "dtpMessageRecorder.h"
#include "dtpUserMessageHandler.h"
#include "dtpVORNAppDataHolder.h"
#include "dtpVORNDocDataHolder.h"

namespace {

// Processes the set-data command; a failure is cleared from the host's error state.
bool processSetData(ICommand* command) {
    if (CmdUtils::ProcessCommand(command) == kSuccess) return true;
    // The host keeps this error code globally, so leaving it set would let the failure reach work
    // that has nothing to do with this command. The caller learns of it only through the false
    // result.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return false;
}

}  // namespace

const dtpVORNAppDataHolder& inVORNRecordAccess::getVORNAppDataHolder() {
    // Static because the method returns a reference, which must stay valid after the call.
    static dtpVORNAppDataHolder fallback;
    dtpMessageRecorder& recorder = dtpMessageRecorder::getInstance();
    if (dtpLog::getInstance().isConfigured() && recorder.isPlayback()) {
        static dtpVORNAppDataHolder playback;
        // A record equal to the default counts as not loaded yet. Once the recorded text has given
        // other values it is not read again; text that yields the default is read on each call.
        if (playback == dtpVORNAppDataHolder()) {
            std::u16string text;
            recorder.readPreferences(text);
            playback.fromString(text);
        }
        return playback;
    }
    ISession* session = GetExecutionContextSession();
    // The query hands over a counted reference, which the InterfacePtr releases on leaving the
    // method.
    InterfacePtr<IWorkspace> workspace(session ? session->QueryWorkspace() : nullptr);
    if (!DTP_ASSERT(workspace)) return fallback;
    InterfacePtr<IinVORNLogicAppPersistData> logicAppData(workspace, IID_IINVORNLOGICAPPPERSISTDATA);
    if (!DTP_ASSERT(logicAppData)) return fallback;
    // No copy is made here, so a caller that must keep the old values across a later store should
    // copy the record first.
    const dtpVORNAppDataHolder& settings = *logicAppData->get();
    if (recorder.isRecording())
        dtpMessageRecorder::logPreferences(settings.toString(),
                                           settings.getWorkingFolder(dtpVORNAppDataHolder::kCommsFolder));
    return settings;
}

bool inVORNRecordAccess::setVORNAppDataHolder(const dtpVORNAppDataHolder& settings) {
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IWorkspace> workspace(session ? session->QueryWorkspace() : nullptr);
    if (!DTP_ASSERT(workspace)) return false;
    InterfacePtr<ICommand> setDataCmd(CmdUtils::CreateCommand(kinVORNSetAppDataCmdBoss));
    if (!DTP_ASSERT(setDataCmd)) return false;
    InterfacePtr<IinVORNLogicAppPersistData> setData(setDataCmd, IID_IINVORNLOGICAPPPERSISTDATA);
    if (!DTP_ASSERT(setData)) return false;
    // The new settings go onto the command, which has the same data interface as the workspace.
    // The workspace itself is only named as the command's target and is not written here.
    setData->set(settings);
    setDataCmd->SetItemList(UIDList(GetUIDRef(workspace.get())));
    return processSetData(setDataCmd.get());
}

const dtpVORNDocDataHolder& inVORNRecordAccess::getVORNDocDataHolder(const UIDRef& object) {
    static const dtpVORNDocDataHolder fallback;
    // A reference without a UID quietly gets the defaults, while a UID without a database is
    // asserted.
    if (object.GetUID() == kInvalidUID) return fallback;
    IDataBase* database = object.GetDataBase();
    if (!DTP_ASSERT(database)) return fallback;
    // The settings are on the database's root object, so a reference to any object in the document
    // leads to the same record; the object's own UID is not used beyond the check above.
    InterfacePtr<IinVORNLogicDocPersistData> logicDocData(database, database->GetRootUID(),
                                                          IID_IINVORNLOGICDOCPERSISTDATA);
    if (!DTP_ASSERT(logicDocData)) return fallback;
    return *logicDocData->get();
}

UIDRef inVORNRecordAccess::frontDocument() {
    InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    IDocument* document = context ? context->GetContextDocument() : nullptr;
    return document ? GetUIDRef(document) : UIDRef();
}

bool inVORNRecordAccess::getFrontDocDataHolder(dtpVORNDocDataHolder& record) {
    const UIDRef document = frontDocument();
    IDataBase* database = document.GetDataBase();
    // Having no front document is an ordinary case here, so unlike getVORNDocDataHolder() this
    // method does not assert.
    if (!database) return false;
    InterfacePtr<IinVORNLogicDocPersistData> logicDocData(database, database->GetRootUID(),
                                                          IID_IINVORNLOGICDOCPERSISTDATA);
    if (!logicDocData || !logicDocData->get()) return false;
    // Copied, so the caller's record does not depend on the document staying open.
    record = *logicDocData->get();
    return true;
}

bool inVORNRecordAccess::setVORNDocDataHolder(const UIDRef& document, const dtpVORNDocDataHolder& record) {
    if (!DTP_ASSERT(document.GetDataBase())) return false;
    InterfacePtr<ICommand> setDataCmd(CmdUtils::CreateCommand(kinVORNSetDocDataCmdBoss));
    if (!DTP_ASSERT(setDataCmd)) return false;
    InterfacePtr<IinVORNLogicDocPersistData> setData(setDataCmd, IID_IINVORNLOGICDOCPERSISTDATA);
    if (!DTP_ASSERT(setData)) return false;
    // As with the application settings, the record travels on the command and the document is its
    // item list.
    setData->set(record);
    setDataCmd->SetItemList(UIDList(document));
    return processSetData(setDataCmd.get());
}

std::u16string inVORNRecordAccess::translateStringKey(const std::string& key) {
    return dtpUserMessageHandler::current().translate(key);
}
