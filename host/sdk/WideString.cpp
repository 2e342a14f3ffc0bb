/*
 * Streams the text through one call for reading and writing.
 */
#include "WideString.h"

#include "IPMStream.h"

void WideString::ReadWrite(IPMStream* stream) { stream->XferWideString(text_); }
