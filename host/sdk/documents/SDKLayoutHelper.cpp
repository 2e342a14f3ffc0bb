// Documents opened without a window and closed through the document utilities.
#include "SDKLayoutHelper.h"

#include "CmdUtils.h"
#include "HostSession.h"
#include "IDocumentUtils.h"
#include "IOpenFileCmdData.h"
#include "InterfacePtr.h"

// Opens a document through the open-document command and closes one through the document
// utilities.
UIDRef SDKLayoutHelper::OpenDocument(const PMString& path, int32_t uiFlags) {
    InterfacePtr<ICommand> open(CmdUtils::CreateCommand(kOpenDocCmdBoss));
    if (!open) return UIDRef();
    InterfacePtr<IOpenFileCmdData>(open, IID_IOPENFILECMDDATA)
        ->Set(path.GetPlatformString(), uiFlags, IOpenFileCmdData::kOpenDefault);
    // Success alone is not enough: exactly one item must come back, because item 0 is returned as
    // the opened document.
    if (CmdUtils::ProcessCommand(open.get()) != kSuccess || open->GetItemList().Length() != 1) return UIDRef();
    return open->GetItemList().GetRef(0);
}

ErrorCode SDKLayoutHelper::CloseDocument(const UIDRef& document, bool saveOnClose, int32_t uiFlags) {
    Utils<IDocumentUtils> documents;
    // Missing document utilities also give kFailure.
    return documents ? documents->Close(document, saveOnClose, uiFlags, 0) : kFailure;
}
