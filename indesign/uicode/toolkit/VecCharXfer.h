#pragma once
// A byte vector read as a memory stream through the host's byte transfer (IXferBytes): reads
// copy from the position and move it, seeks are kept within the bytes, writes take nothing.
//
//   VecCharXfer bytes(icon->getBytes());
//   std::unique_ptr<IPMStream> stream = StreamUtil::CreateMemoryStreamRead(&bytes);

#include "IXferBytes.h"

#include <cstdint>
#include <vector>

class VecCharXfer : public IXferBytes {
public:
    // The vector must outlive the transfer.
    explicit VecCharXfer(const std::vector<uint8_t>& bytes) : bytes_(bytes) {}
    uint32_t Write(const void* buffer, uint32_t count) override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint64_t Seek(int64_t offset, SeekFrom from) override;
    void Flush() override {}
    StreamState GetStreamState() override;
    void SetEndOfStream() override;

private:
    const std::vector<uint8_t>& bytes_;
    uint64_t position_ = 0;
};
