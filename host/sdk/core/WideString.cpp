// The host's plain wide string and its persistent format.
#include "WideString.h"

#include "IPMStream.h"

void WideString::ReadWrite(IPMStream* stream) { stream->XferWideString(text_); }
