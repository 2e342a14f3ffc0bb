/*
 * Sets the file, UI flag, target and output pages through interfaces of one command object, then
 * processes it, so everything must be set before the last line.
 */
#pragma once
// The host's PDF export command over every page of a document, run as the plug-ins run it.

#include "CmdUtils.h"
#include "IOutputPages.h"
#include "IPageList.h"
#include "ISysFileData.h"
#include "IUIFlagData.h"
#include "InterfacePtr.h"

#include <string>

inline bool exportAllPagesToPDF(IDataBase* db, const std::string& file) {
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kPDFExportCmdBoss));
    InterfacePtr<ISysFileData>(cmd, IID_ISYSFILEDATA)->Set(PMString(file.c_str()));
    InterfacePtr<IUIFlagData>(cmd, IID_IUIFLAGDATA)->Set(IUIFlagData::kSuppressUI);
    cmd->SetItemList(UIDList(UIDRef(db, db->GetRootUID())));
    InterfacePtr<IOutputPages> output(cmd, IID_IOUTPUTPAGES);
    output->InitializeFrom(db);
    InterfacePtr<IPageList> list(db, db->GetRootUID(), IID_IPAGELIST);
    // Pages go in by ascending zero-based index: ten pages append indexes 0 to 9.
    for (int32_t i = 0; i < list->GetPageCount(); ++i) output->AppendOutputPageUID(list->GetNthPageUID(i));
    // Any result other than kSuccess becomes false, so the caller learns of a failure but not its
    // error code.
    return CmdUtils::ProcessCommand(cmd.get()) == kSuccess;
}
