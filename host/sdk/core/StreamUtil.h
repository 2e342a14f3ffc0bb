#pragma once
// Streams for callers outside the document file: reading streams over a copy of bytes, over a
// byte source (memory through IXferBytes) and over a file; the last two read the bytes as they lie.

#include "IPMStream.h"
#include "IXferBytes.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace StreamUtil {
// A reading stream over the bytes (copied); null for a null pointer with a size.
std::unique_ptr<IPMStream> CreatePointerStreamRead(const void* data, size_t size);
// A reading stream over the source's bytes from its position (the source must outlive it); null
// for none. Rewinding seeks the source to its start.
std::unique_ptr<IPMStream> CreateMemoryStreamRead(IXferBytes* source);
// A reading stream over the file; null when it cannot be opened. The file's type and creator of
// the host's signature are not kept on this system.
std::unique_ptr<IPMStream> CreateFileStreamRead(const std::string& path);
// The stream's remaining bytes; false (bytes cleared) when there are more than limit.
bool ReadAll(IPMStream* stream, std::vector<uint8_t>& bytes, size_t limit);
// Reads 16-bit code units until the stream ends.
std::u16string ReadCodeUnits(IPMStream* stream);
// Writes the code units as 16-bit values.
void WriteCodeUnits(IPMStream* stream, const std::u16string& text);
}  // namespace StreamUtil
