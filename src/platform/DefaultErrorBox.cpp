/*
 * Shows an error text through the prompter, or passes it with the caption to a sink when one is
 * set.
 */
#include "platform/DefaultErrorBox.h"

#include "platform/Prompter.h"

#include <QCoreApplication>

namespace {
DefaultErrorBox::Sink &sink()
{
    // Created at first use, so a sink can be set at any time, even during static initialisation.
    static DefaultErrorBox::Sink s;
    return s;
}
} // namespace

QString DefaultErrorBox::boxText(const QString &text)
{
    // An empty text stays empty; back() needs a character.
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

DefaultErrorBox::Sink DefaultErrorBox::currentSink()
{
    return sink();
}

void DefaultErrorBox::show(const QString &text)
{
    const QString shown = boxText(text);
    if (sink()) {
        sink()(caption(), shown);
        return;
    }
    Prompter::instance()->error(caption(), shown);
}
