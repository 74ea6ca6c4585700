#pragma once

#include "platform/QuillaneError.h"

#include <QLineEdit>
#include <QString>

// Helpers shared by the files of the cheque face.
namespace FaceControls {

// The seven print-position pictograms of the cheque picture.
inline const char *const Pictograms[] = {"ImgVert",  "ImgVert2", "imgVert3",    "ImgHoriz",
                                         "ImgCentr", "ImgA4Bas", "ImgVertLaser"};

// The strict conversion of a layout or stub edit: a text that is no whole number is an error.
inline int strictWholeNumber(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw QuillaneError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text));
    return v;
}

// The text of a control; an edit's without the property lookup by name (the layout edits are read
// hundreds of times while the settings load).
inline QString controlText(const QObject *c)
{
    if (const auto *e = qobject_cast<const QLineEdit *>(c))
        return e->text();
    return c->property("text").toString();
}

inline QString fromKey(const char *s)
{
    return QString::fromLatin1(s);
}

} // namespace FaceControls
