#include "app/TSplashScreen.h"

#include "platform/Controls.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

using Controls::make;

TSplashScreen::TSplashScreen(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashScreen"));
    setFixedSize(447, 171);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xFF));
    setPalette(p);
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());

    m_version = make<QLabel>(this, QStringLiteral("lblVersion"), 0, 30, 447, 30);
    m_version->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(16);
    m_version->setFont(f);
    auto *portable = make<QLabel>(this, QStringLiteral("lblV_Portable"), 0, 62, 447, 16);
    portable->setAlignment(Qt::AlignCenter);
    portable->setText(QStringLiteral("Version portable"));
    portable->setStyleSheet(QStringLiteral("color: grey"));
    m_load = make<QLabel>(this, QStringLiteral("lblLoad"), 37, 110, 373, 16);
    m_load->setText(QStringLiteral("Préparation lancement de Quillane en cours, veuillez patienter..."));
    m_bar = make<QProgressBar>(this, QStringLiteral("Bar"), 37, 132, 373, 11);
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
}

void TSplashScreen::setVersion(const QString &caption)
{
    m_version->setText(caption);
}

void TSplashScreen::step(int value, const QString &text)
{
    // A progress bar repaints itself at once when its value moves far enough; the splash
    // repaints as a whole below instead.
    m_bar->setUpdatesEnabled(false);
    m_bar->setValue(value);
    m_bar->setUpdatesEnabled(true);
    m_load->setText(text);
    // The steps come far faster than a screen refreshes: a repaint per frame shows them all the
    // eye can see, where one per step would cost more than the load itself.
    constexpr int kFrameMs = 16;
    if (isVisible() && (!m_painted.isValid() || m_painted.elapsed() >= kFrameMs)) {
        repaint();
        m_painted.start();
    }
}

int TSplashScreen::barValue() const
{
    return m_bar->value();
}

QString TSplashScreen::stepText() const
{
    return m_load->text();
}
