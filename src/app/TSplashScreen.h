#pragma once

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

// The splash shown while the main window is created and its settings load.
class TSplashScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TSplashScreen(QWidget *parent = nullptr);

    void setVersion(const QString &caption);
    // One step of the start-up: the bar moves to the value, the label shows the text.
    void step(int value, const QString &text);

    int barValue() const;
    QString stepText() const;

private:
    QLabel *m_version = nullptr;
    QLabel *m_load = nullptr;
    QProgressBar *m_bar = nullptr;
    QElapsedTimer m_painted;
};
