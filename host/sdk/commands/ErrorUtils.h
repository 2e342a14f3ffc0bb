#pragma once
// The host's global error code and its text.

#include "HostTypes.h"
#include "PMString.h"

namespace ErrorUtils {
// A text given here is returned by PMGetGlobalErrorString instead of the error string services'.
void PMSetGlobalErrorCode(ErrorCode code, const PMString* errorString = nullptr);
ErrorCode PMGetGlobalErrorCode();
// The text given with the code, else the text of the error string service that knows the code,
// else the code's number.
PMString PMGetGlobalErrorString();
PMString PMGetErrorString(ErrorCode code);
}  // namespace ErrorUtils
