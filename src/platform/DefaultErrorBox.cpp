#include "platform/DefaultErrorBox.h"

#include <QApplication>
#include <QMessageBox>

namespace {
DefaultErrorBox::Sink &sink()
{
    static DefaultErrorBox::Sink s;
    return s;
}
} // namespace

QString DefaultErrorBox::boxText(const QString &text)
{
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        return text + QLatin1Char('.');
    return text;
}

QString DefaultErrorBox::caption()
{
    const QString name = QCoreApplication::applicationName();
    return name.isEmpty() ? QStringLiteral("Quillane") : name;
}

void DefaultErrorBox::setSink(Sink s)
{
    sink() = std::move(s);
}

void DefaultErrorBox::show(const QString &text)
{
    const QString shown = boxText(text);
    if (sink()) {
        sink()(caption(), shown);
        return;
    }
    QMessageBox box(QMessageBox::Critical, caption(), shown, QMessageBox::NoButton, QApplication::activeWindow());
    box.setDefaultButton(box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole));
    box.exec();
}
