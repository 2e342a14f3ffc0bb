#pragma once
// The host's fixed objects as the plug-ins reach them.

#include "HostApp.h"
#include "ISession.h"
#include "InterfacePtr.h"

// The session of the running host, not counted; null when no host runs.
ISession* GetExecutionContextSession();

// The utilities boss: host utilities and plug-in façades by interface ID.
IPMUnknown* GetUtilsBoss();

// A utility interface of the utilities boss, queried by its own interface ID.
template <class T>
class Utils : public InterfacePtr<T> {
public:
    Utils() : InterfacePtr<T>(GetUtilsBoss(), UseDefaultIID()) {}
};
