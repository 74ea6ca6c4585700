/*
 * Has libjpeg compress a real 8 x 8 picture into memory, then overwrites the size in the frame
 * header and leaves the compressed data as it was.
 */
#include "support/JpegBytes.h"

#include <cstdlib>

#include <jpeglib.h>

QByteArray progressiveJpegDeclaring(int width, int height)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = 8;
    info.image_height = 8;
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    // Must follow the defaults and precede the start: it makes the frame a progressive one, whose
    // FF C2 marker is searched for below.
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    unsigned char row[8] = {0, 32, 64, 96, 128, 160, 192, 224};
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    // libjpeg allocated the buffer with malloc and leaves it to the caller, even after
    // jpeg_destroy_compress.
    std::free(buffer);

    // The progressive frame header: marker, length, precision, then height and width.
    const qsizetype frame = bytes.indexOf(QByteArray("\xFF\xC2", 2));
    if (frame < 0)
        return {};
    // Two bytes of marker, two of length and one of precision put the height at offset 5, high
    // byte first: 20000 is 0x4E20, stored as 4E 20.
    bytes[frame + 5] = char(height >> 8);
    bytes[frame + 6] = char(height & 0xFF);
    bytes[frame + 7] = char(width >> 8);
    bytes[frame + 8] = char(width & 0xFF);
    return bytes;
}
