#pragma once

#include <QString>

#include <functional>

// The application's default error box: error icon, an OK button, the application title as
// caption and the error text, shown through the prompter.
class DefaultErrorBox
{
public:
    // The text as shown: a full stop is added when its last character has a higher code than
    // the full stop, so a text ending in "!" gets none and one ending in a letter gets one.
    static QString boxText(const QString &text);

    static void show(const QString &text);

    // Tests catch the boxes instead of showing them. An empty function restores the real box.
    using Sink = std::function<void(const QString &caption, const QString &text)>;
    static void setSink(Sink sink);
    static Sink currentSink();

    static QString caption();
};
