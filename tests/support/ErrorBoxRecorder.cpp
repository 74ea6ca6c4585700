/*
 * Records the default error boxes while a recorder lives, and fails the running test on one
 * afterwards.
 */
#include "support/ErrorBoxRecorder.h"

#include "platform/DefaultErrorBox.h"

#include <gtest/gtest.h>

ErrorBoxRecorder::ErrorBoxRecorder()
{
    DefaultErrorBox::setSink([this](const QString &caption, const QString &text) {
        m_captions.append(caption);
        m_texts.append(text);
    });
}

ErrorBoxRecorder::~ErrorBoxRecorder()
{
    // The recording sink holds this object, so it must be replaced before the object goes.
    installFailingSink();
}

void ErrorBoxRecorder::installFailingSink()
{
    DefaultErrorBox::setSink([](const QString &, const QString &text) {
        ADD_FAILURE() << "unexpected error box: " << text.toStdString();
    });
}
