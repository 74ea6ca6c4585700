#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// Pictures chosen by the user: BMP and PNG through Qt's readers, JPEG through libjpeg with an
// error manager that returns instead of ending the program.
class PictureFile
{
public:
    // The picture, or a null image when the file is missing or no picture.
    static QImage load(const QString &path);
    // The picture set to size x size pixels: cut or extended at its right and bottom edges,
    // never scaled; the added strip has the fill colour.
    static QImage fitted(const QImage &picture, int size, const QColor &fill = Qt::white);
};
