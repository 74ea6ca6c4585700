#pragma once

#include <QList>
#include <QString>

// The payee field's text, knowing of each character whether the program's fill put it there or
// the user (or the program, putting a payee) did, so that the name is read without any of the
// fill, however the user edits the field after the fill was added.
class PayeeWithFill
{
public:
    // The field as the fill leaves it: the name, then the fill.
    void filled(const QString &name, const QString &fill);
    // A payee put into the field: all of it is the name.
    void set(const QString &text);
    // The user's edit, which left `now` in the field with the cursor at `cursor`: the characters
    // kept keep what they were, the inserted ones are the user's.
    void edited(const QString &now, int cursor);

    // The field as last seen.
    const QString &text() const { return m_text; }
    // The user's characters in order; two runs of them that the fill stood between are one blank
    // apart, as they are seen on the field.
    QString name() const;

private:
    QString m_text;
    QList<bool> m_fill;
};
