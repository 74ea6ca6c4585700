#pragma once

#include "app/TMainFormQL.h"
#include "areas/series/TExpertSA.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/TypedText.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <optional>

#include <gtest/gtest.h>

using B = Prompter::Button;

// The main window up, and the series editor opened on it the way the series window opens it:
// mode and file in the main window's hidden fields, shown modally, driven from inside.
class ExpertSAFixture : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The series window is reached from a main window the no-format prompt does not cover.
        startWithFormatChosen();
    }

    // The steps run while the editor's modal loop runs; an editor they leave open is dropped.
    void runEditor(const QString &mode, const QString &file, const std::function<void(TExpertSA &)> &steps)
    {
        w()->ctl<QLineEdit>("edtMemorySA")->setText(mode);
        w()->ctl<QLineEdit>("edtPathSA")->setText(file);
        TExpertSA editor(
            w()->shell(), w()->face(), [this] { return w()->startupDone(); }, w());
        m_editor = &editor;
        bool ran = false;
        ModalDriver driver;
        driver.then([&](QDialog *d) {
            EXPECT_EQ(d, &editor);
            steps(editor);
            ran = true;
            if (editor.isVisible())
                editor.done(QDialog::Rejected);
        });
        editor.exec();
        m_editor = nullptr;
        EXPECT_TRUE(ran);
        settle();
    }

    template <typename T = QWidget> T *in(const char *name) const
    {
        auto *c = m_editor->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString text() const { return in<QTextEdit>("RichEditSA")->toPlainText(); }
    QString info() const { return in<QLabel>("lblInfo")->text(); }
    QString entry() const { return in<QLineEdit>("edtSaisie")->text(); }
    bool shown(const char *name) const { return !in(name)->isHidden(); }
    bool enabled(const char *name) const { return in(name)->isEnabled(); }
    QColor strip() const { return in("pnlTemoinModif")->palette().color(QPalette::Window); }

    static QWidget *focus() { return QApplication::focusWidget(); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        ASSERT_NE(focus(), nullptr) << "no control has the focus";
        QTest::keyClick(focus(), k, m);
    }
    // Text typed into the focused control; "<" is the left arrow, "^" Home, "$" End, "~" Backspace.
    static void type(const QString &keys)
    {
        for (QChar c : keys) {
            if (c == QLatin1Char('<'))
                key(Qt::Key_Left);
            else if (c == QLatin1Char('^'))
                key(Qt::Key_Home);
            else if (c == QLatin1Char('$'))
                key(Qt::Key_End);
            else if (c == QLatin1Char('~'))
                key(Qt::Key_Backspace);
            else
                typeText(QString(c));
        }
    }
    void click(const char *name) const { QTest::mouseClick(in(name), Qt::LeftButton); }

    // Runs the action while the header-variable question answers itself as given (Yes or No,
    // with or without its check box); without an answer the question must not come.
    struct Answer {
        bool yes = false;
        bool remember = false;
    };
    static void withVariableQuestion(std::optional<Answer> answer, const std::function<void()> &action)
    {
        int asked = 0;
        // Without an answer the driver fails the test on the question and closes it.
        ModalDriver driver;
        if (answer)
            driver.then(QStringLiteral("BoxDivChoix"), [&](QDialog *d) {
                ++asked;
                EXPECT_EQ(d->windowTitle(), QStringLiteral("Choisir..."));
                if (answer->remember)
                    QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("cbMemoriser")), Qt::LeftButton);
                for (QPushButton *b : d->findChildren<QPushButton *>())
                    if (b->text() == (answer->yes ? QStringLiteral("Oui") : QStringLiteral("Non")))
                        QTest::mouseClick(b, Qt::LeftButton);
            });
        action();
        EXPECT_EQ(asked, answer ? 1 : 0) << "header-variable question";
        // The window manager gives the editor back the activation once the box is gone.
        if (QWidget *editor = QApplication::activeModalWidget()) {
            editor->activateWindow();
            QApplication::setActiveWindow(editor);
            QApplication::processEvents();
        }
    }

    TExpertSA *m_editor = nullptr;
};
