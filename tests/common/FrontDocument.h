#pragma once
// A new stand-in document put in front of the running host's active context, for tests of what
// works on the front document.

#include "DocumentModel.h"
#include "HostSession.h"
#include "IActiveContext.h"
#include "IDataBase.h"
#include "IDocument.h"
#include "InterfacePtr.h"
#include "SelectionIDs.h"

inline IDataBase* NewFrontDocument(const DocumentSetup& setup = DocumentSetup()) {
    IDataBase* db = DocumentModel::NewDocument(setup);
    InterfacePtr<IActiveContext> context(GetExecutionContextSession(), IID_IACTIVECONTEXT);
    InterfacePtr<IDocument> document(db, db->GetRootUID(), IID_IDOCUMENT);
    context->SetFrontDocument(document.get());
    return db;
}
