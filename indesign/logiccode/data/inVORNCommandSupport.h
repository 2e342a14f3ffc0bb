#pragma once
// What the set-data commands share: the check of their item list and the announcement of their
// change on the subject of a workspace, as observers of the plug-in's data expect it.

#include "HostTypes.h"
#include "UIDRef.h"

class IPMUnknown;

// False for an empty item list: shows the message as an error and sets the global error code.
bool checkItemList(const UIDList& items, const char* emptyMessage);
// Ends the running command as failed.
void failCommand();

// The subject of the workspace interface (0x2201) of the object, or of its document's workspace.
void announceOnWorkspace(const UIDRef& target, ClassID change, PMIID protocol, void* changedBy);
