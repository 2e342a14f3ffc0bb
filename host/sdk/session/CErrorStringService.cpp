// Maps a library's error codes to translated texts through its error-string table.
#include "CErrorStringService.h"

#include "HostApp.h"

bool CErrorStringService::HasUserErrorString(ErrorCode code) {
    return GetBoss()->Context().app.ErrorStringKey(plugin_, resourceID_, code) != nullptr;
}

PMString CErrorStringService::GetUserErrorString(ErrorCode code, IPMUnknown*) {
    const char* key = GetBoss()->Context().app.ErrorStringKey(plugin_, resourceID_, code);
    return key ? PMString(key).Translated() : PMString();
}
