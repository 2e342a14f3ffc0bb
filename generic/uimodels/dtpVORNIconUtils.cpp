// The GIF decoder of icons: a reader over one file's bytes whose bit reader and LZW tables live
// for one call.
#include "dtpVORNIconUtils.h"

#include "dtpLog.h"
#include "dtpVORNUIDataFactory.h"

#include <array>
#include <cstring>

namespace dtpVORNIconUtils {
namespace {

// Codes have at most 12 bits, so a code read is at most 4095 and stays inside a table of
// kLZWTableSize entries.
constexpr int kMaxLZWBits = 12;
// A colour index has eight bits at most, so a minimum code size above eight is broken data.
constexpr int kMaxMinimumCodeSize = 8;
constexpr int kLZWTableSize = 1 << kMaxLZWBits;
// A data block holds at most 255 bytes; the bit reader keeps the last two of the previous block.
constexpr size_t kBlockBuffer = 280;
constexpr size_t kGifHeader = 6;
// The six signature bytes and the seven of the logical screen descriptor; the global colour table,
// or else the first block, starts here.
constexpr size_t kScreenDescriptorEnd = 13;

// The members stand in the byte order of the file, which the brace initialisation in readColorMap
// relies on.
struct IconRGB {
    uint8_t red, green, blue;
};

// Decodes one file: decodeFirstImage walks the blocks, readImage asks readLZWByte for one colour
// index per pixel, and that takes its codes from getCode, which loads data blocks through
// getDataBlock. They share position, so the order of the calls has to follow the order of the
// bytes. The bytes are held by reference and must outlive the reader.
class IconGifReader {
public:
    explicit IconGifReader(const std::vector<uint8_t>& bytes) : data(bytes) {}

    bool decodeFirstImage(dtpVORNUIData& record, const dtpIconColour& normal, const dtpIconColour& highlighted);

private:
    bool readColorMap(size_t entries, std::vector<IconRGB>& table);
    void doExtension(uint8_t label);
    int getDataBlock(uint8_t* destination);
    int getCode(int width, bool reset);
    int readLZWByte(bool init, int codeSize);
    void readImage(uint32_t width, uint32_t height, const std::vector<IconRGB>& table, bool interlaced,
                   dtpVORNUIData& record, const dtpIconColour& normal, const dtpIconColour& highlighted);
    // Low byte first: 0x2C 0x01 gives 300. No bounds are checked here, so the caller first makes
    // sure that both bytes exist.
    uint16_t read16(size_t at) const { return uint16_t(data[at] | (data[at + 1] << 8)); }

    const std::vector<uint8_t>& data;
    size_t position = 0;
    // While it is -1 no pixel matches it, because the indices in a row are never negative.
    int transparent = -1;
    // Set when the last block read was the empty one that ends a chain, so that the end code does
    // not skip blocks that belong to what follows.
    bool zeroBlock = false;

    // The bit reader.
    std::array<uint8_t, kBlockBuffer> bits{};
    // Bit positions count from the start of the buffer; lastBit is one past the loaded bits, and
    // lastByte includes the two carried-over bytes.
    int currentBit = 0, lastBit = 0, lastByte = 2;
    bool done = false;

    // The LZW decoder.
    bool fresh = false;
    // widthLimit stays equal to 1 << codeWidth; nextFree is the index the next table entry will
    // get.
    int codeWidth = 0, minimumCodeSize = 0, widthLimit = 0, nextFree = 0;
    // firstCode is the first colour of the string decoded last and previousCode is that string's
    // code; the next table entry is built with previousCode as its prefix.
    int firstCode = 0, previousCode = 0, clearCode = 0, endCode = 0;
    // For each code, table[0] holds the code of the string without its last colour and table[1]
    // that last colour. A code below clearCode is a colour itself and ends the chain.
    std::array<std::array<uint16_t, kLZWTableSize>, 2> table{};
    // Colours already decoded but not yet handed out, the next one at the back.
    std::vector<uint8_t> stack;
};

bool IconGifReader::readColorMap(size_t entries, std::vector<IconRGB>& colours) {
    colours.clear();
    for (size_t i = 0; i < entries; ++i) {
        if (position + 3 >= data.size()) return false;
        colours.push_back({data[position], data[position + 1], data[position + 2]});
        position += 3;
    }
    return true;
}

void IconGifReader::doExtension(uint8_t label) {
    uint8_t block[256];
    if (label == 0xF9) {  // graphic control: bit 0 says the fourth byte is the transparent index
        const int count = getDataBlock(block);
        if (count >= 4 && (block[0] & 1)) transparent = block[3];
    }
    // Skips to the empty block that ends the extension; -1 ends the loop too, so a cut-off file
    // cannot hold it here.
    while (getDataBlock(block) > 0) {
    }
}

// Reads a length byte and that many bytes into destination, which needs room for 255. Answers the
// count, 0 for the empty end block, or -1 when the data runs out; at least one more byte must
// follow a block.
int IconGifReader::getDataBlock(uint8_t* destination) {
    if (position + 1 >= data.size()) {
        DTP_LOG(dtpLog::kError, "error in getting DataBlock size\n");
        zeroBlock = false;
        return -1;
    }
    const int count = data[position++];
    zeroBlock = count == 0;
    if (count == 0) return 0;
    if (position + size_t(count) >= data.size()) {
        std::memset(destination, 0, size_t(count));
        position = data.size();
        DTP_LOG(dtpLog::kError, "error in reading DataBlock\n");
        return -1;
    }
    std::memcpy(destination, data.data() + position, size_t(count));
    position += size_t(count);
    return count;
}

// Takes the next width bits, lowest first, even across two blocks, and answers -1 when too few are
// left. With reset it only empties the buffer.
int IconGifReader::getCode(int width, bool reset) {
    if (reset) {
        currentBit = lastBit = 0;
        lastByte = 2;
        done = false;
        bits.fill(0);
        return 0;
    }
    // Each turn loads one block or ends, so this stops within the data.
    while (currentBit + width > lastBit) {
        if (done) {
            if (currentBit >= lastBit) DTP_LOG(dtpLog::kError, "ran off the end of my bits\n");
            return -1;
        }
        // Fewer than 12 bits can be unread here, so the last two bytes are enough to carry them
        // over.
        bits[0] = bits[size_t(lastByte - 2)];
        bits[1] = bits[size_t(lastByte - 1)];
        int count = getDataBlock(&bits[2]);
        if (count <= 0) {
            count = 0;
            done = true;
        }
        lastByte = 2 + count;
        // Uses the old lastBit, so it comes before the next line. With currentBit 2050 and lastBit
        // 2056, six bits are left and currentBit becomes 10: bits 10 to 15 are read first, then
        // the new block from bit 16.
        currentBit = (currentBit - lastBit) + 16;
        lastBit = lastByte * 8;
    }
    int code = 0;
    for (int i = 0; i < width; ++i, ++currentBit)
        if (bits[size_t(currentBit / 8)] & (1 << (currentBit % 8))) code |= 1 << i;
    return code;
}

// Answers the next colour index, or a negative number at the end or on broken data. A code can
// stand for several colours: one is returned and the others wait on the stack. The init call must
// come first and gives no pixel.
int IconGifReader::readLZWByte(bool init, int codeSize) {
    // The table starts zeroed with the reader; a reset clears the entries the last table added
    // (no code beyond them is ever read) and maps the colours to themselves.
    auto resetTable = [this] {
        for (int i = clearCode; i < nextFree; ++i) table[0][size_t(i)] = table[1][size_t(i)] = 0;
        for (int i = 0; i < clearCode; ++i) {
            table[0][size_t(i)] = 0;
            table[1][size_t(i)] = uint16_t(i);
        }
        // With a minimum code size of 2, the colours are 0 to 3, clear is 4, end is 5, the first
        // free entry is 6, and codes start at 3 bits with a limit of 8.
        codeWidth = minimumCodeSize + 1;
        widthLimit = 2 * clearCode;
        nextFree = clearCode + 2;
        stack.clear();
    };
    if (init) {
        minimumCodeSize = codeSize;
        clearCode = 1 << codeSize;
        endCode = clearCode + 1;
        resetTable();
        getCode(0, true);
        fresh = true;
        return 0;
    }
    // The first code of a table must be a colour: anything else is broken data.
    auto startCode = [this]() -> int {
        int code = getCode(codeWidth, false);
        while (code == clearCode) code = getCode(codeWidth, false);
        if (code < 0 || code >= clearCode) return -2;
        firstCode = previousCode = code;
        return code;
    };
    if (fresh) {
        fresh = false;
        return startCode();
    }
    if (!stack.empty()) {
        const int top = stack.back();
        stack.pop_back();
        return top;
    }
    int code;
    while ((code = getCode(codeWidth, false)) >= 0) {
        if (code == clearCode) {
            resetTable();
            return startCode();
        }
        if (code == endCode) {
            if (zeroBlock) return -2;
            uint8_t block[256];
            int count;
            while ((count = getDataBlock(block)) > 0) {
            }
            if (count != 0) DTP_LOG(dtpLog::kError, "missing EOD in data stream (common occurence)\n");
            return -2;
        }
        if (code > nextFree) {
            DTP_LOG(dtpLog::kError, "code %d beyond the table's next code %d\n", code, nextFree);
            return -2;
        }
        const int incoming = code;
        // The code names the entry about to be added: the previous string plus its own first
        // colour. With size 2, codes 1 then 6 give colour 1 and then 1, 1, and entry 6 is stored
        // below.
        if (code == nextFree) {
            stack.push_back(uint8_t(firstCode));
            code = previousCode;
        }
        // Walks from the last colour to the first; the stack turns them round again.
        while (code >= clearCode) {
            if (code == table[0][size_t(code)] || stack.size() >= kMaxLZWStack) {
                DTP_LOG(dtpLog::kError, "circular table entry BIG ERROR\n");
                return -2;
            }
            stack.push_back(uint8_t(table[1][size_t(code)]));
            code = table[0][size_t(code)];
        }
        firstCode = table[1][size_t(code)];
        stack.push_back(uint8_t(firstCode));
        // A full table is left unchanged, and its entries serve until a clear code.
        if (nextFree < kLZWTableSize) {
            table[0][size_t(nextFree)] = uint16_t(previousCode);
            table[1][size_t(nextFree)] = uint16_t(firstCode);
            ++nextFree;
            // Storing entry 7 makes nextFree 8, so 3-bit codes become 4-bit ones and the limit 16.
            // At 4096 the width stays at 12.
            if (nextFree >= widthLimit && widthLimit < kLZWTableSize) {
                widthLimit *= 2;
                ++codeWidth;
            }
        }
        // The loop above has reduced code to a colour, so the code as read is kept instead.
        previousCode = incoming;
        const int top = stack.back();
        stack.pop_back();
        return top;
    }
    return code;
}

// The record must have its size already, since rows go straight into both of its pixel buffers.
// When the data ends early, a partly filled row is not written.
void IconGifReader::readImage(uint32_t width, uint32_t height, const std::vector<IconRGB>& colours, bool interlaced,
                              dtpVORNUIData& record, const dtpIconColour& normal, const dtpIconColour& highlighted) {
    if (position >= data.size()) return;
    const int codeSize = data[position++];
    if (codeSize < 1 || codeSize > kMaxMinimumCodeSize) {
        DTP_LOG(dtpLog::kError, "LZW code size %d outside 1 to 8\n", codeSize);
        return;
    }
    readLZWByte(true, codeSize);
    std::vector<int> row(width);
    // The interlaced passes: their first row and step.
    static const uint32_t kPassStart[] = {0, 4, 2, 1};
    static const uint32_t kPassStep[] = {8, 8, 4, 2};
    size_t pass = 0;
    uint32_t x = 0, y = 0, rowsWritten = 0;
    auto writeRow = [&] {
        uint8_t* normalRow = record.getNormalPixels() + size_t(y) * width * 3;
        uint8_t* highlightedRow = record.getHighlightedPixels() + size_t(y) * width * 3;
        for (uint32_t i = 0; i < width; ++i) {
            const int index = row[i];
            uint8_t* n = normalRow + size_t(i) * 3;
            uint8_t* h = highlightedRow + size_t(i) * 3;
            if (index == transparent || index < 0 || size_t(index) >= colours.size()) {
                // Transparent, or a colour the file does not define: the background.
                n[0] = uint8_t(normal.red), n[1] = uint8_t(normal.green), n[2] = uint8_t(normal.blue);
                h[0] = uint8_t(highlighted.red), h[1] = uint8_t(highlighted.green), h[2] = uint8_t(highlighted.blue);
                continue;
            }
            const IconRGB& c = colours[size_t(index)];
            n[0] = h[0] = c.red, n[1] = h[1] = c.green, n[2] = h[2] = c.blue;
        }
    };
    int value = 0;
    // The row count is tested first, so no pixel beyond the last row is consumed before the check
    // for extra data.
    while (rowsWritten < height && (value = readLZWByte(false, codeSize)) >= 0) {
        row[x++] = value;
        if (x < width) continue;
        x = 0;
        writeRow();
        ++rowsWritten;
        if (!interlaced) {
            ++y;
            continue;
        }
        // For a height of 10 the passes write rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7
        // and 9.
        y += kPassStep[pass];
        while (y >= height && ++pass < 4) y = kPassStart[pass];  // a pass starting beyond the image is skipped
        if (pass >= 4) break;
    }
    if (rowsWritten >= height && readLZWByte(false, codeSize) >= 0)
        DTP_LOG(dtpLog::kError, "too much input data, ignoring extra...\n");
}

bool IconGifReader::decodeFirstImage(dtpVORNUIData& record, const dtpIconColour& normal,
                                     const dtpIconColour& highlighted) {
    if (data.size() <= kGifHeader ||
        (std::memcmp(data.data(), "GIF87a", kGifHeader) != 0 && std::memcmp(data.data(), "GIF89a", kGifHeader) != 0) ||
        data.size() < kScreenDescriptorEnd + 1)
        return false;
    const uint8_t screenFlags = data[10];
    position = kScreenDescriptorEnd;
    std::vector<IconRGB> globalTable;
    // The low three bits n stand for 2 << n colours, so 7 means 256.
    if ((screenFlags & 0x80) && !readColorMap(size_t(2) << (screenFlags & 7), globalTable)) return false;
    while (position < data.size()) {
        const uint8_t block = data[position++];
        if (block == 0x3B) return false;  // the trailer before any image
        if (block == 0x21) {
            if (position + 1 >= data.size()) return false;
            doExtension(data[position++]);
            continue;
        }
        if (block != 0x2C) continue;
        if (position + 10 > data.size()) return false;
        // Both values are at most 65535, so their product below cannot overflow 32 bits.
        const uint32_t width = read16(position + 4), height = read16(position + 6);
        const uint8_t imageFlags = data[position + 8];
        position += 9;
        // The size is outside data: checked before anything is allocated for it.
        if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels) {
            DTP_LOG(dtpLog::kError, "an icon of %u x %u pixels is outside the limits (%u per side, %u pixels)\n", width,
                    height, kMaxSide, kMaxPixels);
            return false;
        }
        std::vector<IconRGB> localTable;
        if ((imageFlags & 0x80) && !readColorMap(size_t(1) << ((imageFlags & 7) + 1), localTable)) return false;
        record.setSize(width, height);
        // A local table replaces the global one; with neither, every pixel gets the background.
        readImage(width, height, (imageFlags & 0x80) ? localTable : globalTable, (imageFlags & 0x40) != 0, record,
                  normal, highlighted);
        return true;  // only the first image of a file
    }
    return false;
}

}  // namespace

// Works once per record: existing pixels are kept with the backgrounds they were made with,
// whatever this call passes, and a refused file is not parsed again.
bool decode(dtpVORNUIData& record, const dtpIconColour& normalBackground, const dtpIconColour& highlightedBackground) {
    if (record.getNormalPixels()) return true;
    if (record.isRefused()) return false;
    IconGifReader reader(record.getBytes());
    const bool decoded = reader.decodeFirstImage(record, normalBackground, highlightedBackground);
    record.setRefused(!decoded);
    return decoded;
}

bool getImage(const std::u16string& iconName, const dtpIconColour& normalBackground,
              const dtpIconColour& highlightedBackground, dtpVORNUIData*& record) {
    record = nullptr;
    dtpVORNUIDataFactory factory;
    auto* icon = dynamic_cast<dtpVORNUIData*>(getUIDBFacade().getUIData(iconName, factory));
    // Empty bytes are caught before decode, so such a record is not marked as refused.
    if (!icon || icon->getBytes().empty() || !decode(*icon, normalBackground, highlightedBackground)) return false;
    record = icon;
    return true;
}

bool getNoImage(const dtpIconColour& background, dtpVORNUIData*& record) {
    return getImage(u"noimage.gif", background, background, record);
}

}  // namespace dtpVORNIconUtils
