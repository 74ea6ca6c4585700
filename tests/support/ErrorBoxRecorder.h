#pragma once

#include <QString>
#include <QStringList>

// While one exists, the default error boxes are recorded instead of shown. Outside it, an error
// box fails the running test (it would block an offscreen test forever).
class ErrorBoxRecorder
{
public:
    ErrorBoxRecorder();
    ~ErrorBoxRecorder();
    ErrorBoxRecorder(const ErrorBoxRecorder &) = delete;
    ErrorBoxRecorder &operator=(const ErrorBoxRecorder &) = delete;

    const QStringList &texts() const { return m_texts; }
    const QStringList &captions() const { return m_captions; }

    // Installs the failing sink; TestMain calls it once.
    static void installFailingSink();

private:
    QStringList m_texts;
    QStringList m_captions;
};
