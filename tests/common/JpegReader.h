#pragma once
// Reads a JPEG image from memory with libjpeg, as any JPEG reader would: its size, resolution and
// RGB pixels, so that tests see what a preview shows.

#include <cstdint>
#include <cstdio>
#include <jpeglib.h>
#include <vector>

struct JpegImage {
    int width = 0, height = 0;
    int dpiX = 0;
    std::vector<uint8_t> rgb;  // rows of width * 3 bytes
    // Pixels darker than white by more than the margin.
    int Inked(int margin = 40) const {
        int count = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            if (rgb[i] + rgb[i + 1] + rgb[i + 2] < 3 * (255 - margin)) ++count;
        return count;
    }
};

inline JpegImage ReadJpeg(const std::vector<uint8_t>& bytes) {
    JpegImage image;
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
        info.out_color_space = JCS_RGB;
        jpeg_start_decompress(&info);
        image.width = static_cast<int>(info.output_width);
        image.height = static_cast<int>(info.output_height);
        image.dpiX = info.X_density;
        image.rgb.resize(static_cast<size_t>(image.width) * image.height * 3);
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = image.rgb.data() + static_cast<size_t>(info.output_scanline) * image.width * 3;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    }
    jpeg_destroy_decompress(&info);
    return image;
}
