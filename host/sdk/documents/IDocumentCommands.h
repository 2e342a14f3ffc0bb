#pragma once
// The document command utilities of the utilities boss: commands over whole documents that a plug-in
// processes itself (saving, with its own undo and error handling).

#include "DocumentIDs.h"
#include "ICommand.h"
#include "IPMUnknown.h"
#include "UIDRef.h"

class IDocumentCommands : public IPMUnknown {
public:
    enum : uint32_t { kDefaultIID = IID_IDOCUMENTCOMMANDS.value };
    // A command that saves the document to its file as IDocumentUtils::Save does, with those
    // interface flags; counted. Processing it sets the global error code of the save.
    virtual ICommand* CreateSaveCommand(const UIDRef& document, int32_t uiFlags) = 0;
};
