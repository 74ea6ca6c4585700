/*
 * Shows two small windows of the series editor, both laid out at fixed pixel positions. The
 * question runs modally and returns the answer with the state of its check box; the notice is not
 * modal and goes away by itself. Both then activate the parent's window again, so that typing goes
 * on there.
 */
#include "areas/series/SeriesEditorDialogs.h"

#include "platform/Clock.h"
#include "platform/Controls.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <memory>

using Controls::make;

SeriesEditorDialogs::Choice SeriesEditorDialogs::askHeaderVariables(QWidget *parent)
{
    QDialog box(parent);
    box.setObjectName(QStringLiteral("BoxDivChoix"));
    box.setWindowTitle(QStringLiteral("Choisir..."));
    box.setFixedSize(468, 250);
    auto *icon = make<QLabel>(&box, QStringLiteral("Image"), 16, 16, 32, 32);
    icon->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto *text = make<QLabel>(&box, QStringLiteral("Message"), 60, 8, 396, 170);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text->setWordWrap(true);
    text->setText(QStringLiteral(
        "\r\nSouhaitez-vous utiliser les variables d'entête <div_1> à <div_9> ?\r\n\r\nAuquel cas faudra placer "
        "la, ou les mêmes variables dans votre entête.\r\n\r\nExemple :\r\n- la variable <div_1> d'ici "
        "correspondra à la variable $div_1$ dans l'entête.\r\n  (La correspondance est obligatoire)"));
    // As plain text, "<div_1>" is shown as written and cannot be taken for markup.
    text->setTextFormat(Qt::PlainText);
    auto *yes = make<QPushButton>(&box, QStringLiteral("Yes"), 146, 186, 80, 25);
    yes->setText(QStringLiteral("Oui"));
    auto *no = make<QPushButton>(&box, QStringLiteral("No"), 242, 186, 80, 25);
    no->setText(QStringLiteral("Non"));
    auto *remember = make<QCheckBox>(&box, QStringLiteral("cbMemoriser"), 16, 222, 440, 20);
    remember->setText(QStringLiteral("Mémoriser ce choix et ne plus demander pour cette création."));
    QObject::connect(yes, &QPushButton::clicked, &box, &QDialog::accept);
    QObject::connect(no, &QPushButton::clicked, &box, &QDialog::reject);
    // Enter answers yes at once: the button is both the default and the focused one.
    yes->setDefault(true);
    yes->setFocus();
    // Closing only hides the box, which lives until the end of this function, so the check box can
    // still be read below. It counts with either answer.
    const bool accepted = box.exec() == QDialog::Accepted;
    if (parent)
        parent->window()->activateWindow();
    return {accepted, remember->isChecked()};
}

void SeriesEditorDialogs::congratulate(QWidget *parent)
{
    auto notice = std::make_unique<QDialog>(parent, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    notice->setObjectName(QStringLiteral("BoxTempoFelicit"));
    notice->setAttribute(Qt::WA_ShowWithoutActivating); // the editor keeps the keys
    notice->setAutoFillBackground(true);
    QPalette p = notice->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 128));
    p.setColor(QPalette::WindowText, Qt::yellow);
    notice->setPalette(p);
    notice->setFixedSize(260, 80);
    auto *text = make<QLabel>(notice.get(), QStringLiteral("Message"), 0, 0, 260, 80);
    text->setAlignment(Qt::AlignCenter);
    QFont f = text->font();
    f.setPointSize(14);
    text->setFont(f);
    text->setText(QStringLiteral("Félicitations !\t      "));
    // Half of 260 by 80 centres the notice: over a parent centred at 600, 400 its corner goes to
    // 470, 360.
    if (parent)
        notice->move(parent->geometry().center() - QPoint(130, 40));
    notice->show();
    // show returns at once; without these waits the notice would be hidden again before it could
    // be painted.
    for (int i = 0; i < 3; ++i)
        Clock::sleepProcessing(1000);
    notice->hide();
    if (parent)
        parent->window()->activateWindow(); // back to the editor's keys
}
