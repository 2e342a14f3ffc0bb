// What the set-data commands share: the check of their items and the change announcement.
#include "inVORNCommandSupport.h"

#include "ErrorUtils.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "ISubject.h"
#include "IWorkspace.h"
#include "InterfacePtr.h"
#include "dtpLog.h"

// Lets commands reject an empty item list, which also sets the host's global error code to
// failure, and sends a change notice to the subject of the workspace that belongs to a target.
bool checkItemList(const UIDList& items, const char* emptyMessage) {
    if (!items.IsEmpty()) return true;
    DTP_ERROR_MESSAGE("%s", emptyMessage);
    failCommand();
    return false;
}

void failCommand() { ErrorUtils::PMSetGlobalErrorCode(kFailure); }

void announceOnWorkspace(const UIDRef& target, ClassID change, PMIID protocol, void* changedBy) {
    InterfacePtr<IWorkspace> workspace(target, IID_IWORKSPACE);
    // A target that is not a workspace itself leads through its database's root document to that
    // document's workspace.
    if (!workspace) {
        IDataBase* db = target.GetDataBase();
        InterfacePtr<IDocument> document(db, db ? db->GetRootUID() : kInvalidUID, IID_IDOCUMENT);
        if (!DTP_ASSERT(document)) return;
        workspace = InterfacePtr<IWorkspace>(db, document->GetDocWorkSpace(), IID_IWORKSPACE);
    }
    InterfacePtr<ISubject> subject(workspace, IID_ISUBJECT);
    if (DTP_ASSERT(subject)) subject->Change(change, protocol, changedBy);
}
