// A payee copied from a spreadsheet cell or a line of a document comes with its line end: the
// paste takes the text before it; a line break or a tab inside the text is still refused whole.
#include "app/TMainFormQL.h"
#include "platform/TransientNotice.h"
#include "support/MainWindowFixture.h"
#include "support/TypedText.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace {

class PastedPayeeTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(create());
        show();
        clock().onSleep = [this](int) {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String(TransientNotice::kObjectName) && top->isVisible())
                    m_notices << top->windowTitle();
        };
    }

    // Ctrl+V in the emptied field, with the clipboard holding the text.
    void pasteInto(const char *name, const QString &clip, const QString &before = {})
    {
        QLineEdit *e = w()->ctl<QLineEdit>(QString::fromLatin1(name));
        QApplication::setActiveWindow(w());
        e->setFocus();
        e->selectAll();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        typeText(before);
        QGuiApplication::clipboard()->setText(clip);
        m_notices.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        settle();
    }

    QStringList m_notices;
};

} // namespace

TEST_F(PastedPayeeTest, ATrailingLineEndIsDroppedAndALineBreakInsideIsRefused)
{
    const struct {
        const char *clip;
        const char *typedBefore;
        const char *taken; // nullptr: refused, the field as it was
    } cases[] = {
        {"Dupont SA\n", "", "Dupont SA"},   {"Dupont SA\r\n", "", "Dupont SA"}, {"Dupont SA\r", "", "Dupont SA"},
        {"SA\r\n", "Dupont ", "Dupont SA"}, {"Dupont\nSA", "", nullptr},        {"Dupont\r\nSA\r\n", "", nullptr},
        {"Dupont\tSA\n", "", nullptr},      {"Dupont SA\n\n", "", nullptr},
    };
    for (const char *field : {"EditBeneficiaire", "EditLieu"})
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(field) + " <" + c.clip + ">");
            pasteInto(field, QString::fromLatin1(c.clip), QString::fromLatin1(c.typedBefore));
            const QString text = w()->ctl<QLineEdit>(QString::fromLatin1(field))->text();
            if (c.taken) {
                EXPECT_EQ(text, QString::fromLatin1(c.taken));
                EXPECT_TRUE(m_notices.isEmpty()) << m_notices.join(u'|').toStdString();
            } else {
                EXPECT_EQ(text, QString::fromLatin1(c.typedBefore));
                ASSERT_FALSE(m_notices.isEmpty());
                EXPECT_EQ(m_notices.first(), QStringLiteral("Caractère refusé..."));
            }
        }
    // What the print, the stub and the journal read of the payee is the name without its line end.
    pasteInto("EditBeneficiaire", QStringLiteral("Dupont SA\r\n"));
    EXPECT_EQ(w()->PayeeCopy, QStringLiteral("Dupont SA"));
    EXPECT_EQ(w()->ctl<QLineEdit>("edtBen")->text(), QStringLiteral("Dupont SA"));
}
