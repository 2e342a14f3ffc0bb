#pragma once
// Announcing a set-data command's change on the subject of a workspace, as observers of the
// plug-in's data expect it.

#include "HostTypes.h"
#include "UIDRef.h"

class IPMUnknown;

// The subject of the workspace interface (0x2201) of the object, or of its document's workspace.
void announceOnWorkspace(const UIDRef& target, ClassID change, PMIID protocol, void* changedBy);
