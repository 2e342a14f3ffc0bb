#pragma once
// Streams over memory for callers outside the document file: a reading stream over a copy of the
// bytes given.

#include "IPMStream.h"

#include <cstddef>
#include <memory>
#include <string>

namespace StreamUtil {
// A reading stream over the bytes (copied); null for a null pointer with a size.
std::unique_ptr<IPMStream> CreatePointerStreamRead(const void* data, size_t size);
// Reads 16-bit code units until the stream ends.
std::u16string ReadCodeUnits(IPMStream* stream);
// Writes the code units as 16-bit values.
void WriteCodeUnits(IPMStream* stream, const std::u16string& text);
}  // namespace StreamUtil
