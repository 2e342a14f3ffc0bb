#pragma once
// Base of a library's error string service: maps the library's error codes to string keys through
// the error-string table its resources give under a resource number, and translates them.

#include "CPMUnknown.h"
#include "IErrorStringService.h"

class CErrorStringService : public CPMUnknown<IErrorStringService> {
public:
    CErrorStringService(Boss* boss, PluginID plugin, int32_t resourceID)
        : CPMUnknown<IErrorStringService>(boss), plugin_(plugin), resourceID_(resourceID) {}
    bool HasUserErrorString(ErrorCode code) override;
    // The translated text of the code's key; empty when the table has no key for it.
    PMString GetUserErrorString(ErrorCode code, IPMUnknown* context = nullptr) override;

private:
    PluginID plugin_;
    int32_t resourceID_;
};
