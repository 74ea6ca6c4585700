#include "platform/PictureFile.h"

#include "platform/FileOps.h"

#include <QFile>
#include <QPainter>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

void jpegFail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError *>(info->err)->jump, 1);
}

void jpegQuiet(j_common_ptr, int) {}

constexpr qint64 kMaxBytes = qint64(256) * 1024 * 1024;

QImage decodeJpeg(const QByteArray &bytes)
{
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.mgr);
    error.mgr.error_exit = jpegFail;
    error.mgr.emit_message = jpegQuiet;
    // Only plain data lives across the jump: the image is built after the last libjpeg call that
    // may fail, from rows kept in a buffer owned here.
    QImage *result = new QImage;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        delete result;
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // As Qt's own readers: a picture of more than 256 MB is no picture for us. The size the header
    // declares decides, before anything is decoded: a progressive file is read whole at the start.
    if (qint64(info.image_width) * info.image_height * 3 > kMaxBytes)
        std::longjmp(error.jump, 1);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *result = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB888);
    if (result->isNull())
        std::longjmp(error.jump, 1);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = result->scanLine(int(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    QImage out = std::move(*result);
    delete result;
    return out;
}

} // namespace

QImage PictureFile::load(const QString &path)
{
    if (!FileOps::notAFile(path).isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xFF\xD8"))
        return decodeJpeg(bytes);
    QImage picture;
    picture.loadFromData(bytes);
    return picture;
}

QImage PictureFile::fitted(const QImage &picture, int size, const QColor &fill)
{
    QImage out(size, size, QImage::Format_ARGB32);
    out.fill(fill);
    QPainter p(&out);
    p.drawImage(QPoint(0, 0), picture, QRect(0, 0, size, size));
    return out;
}
