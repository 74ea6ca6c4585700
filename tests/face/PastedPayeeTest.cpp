// A payee copied from a spreadsheet cell or a line of a document comes with its line end: the
// paste takes the text before it; a line break or a tab inside the text is still refused whole.
#include "app/TMainFormQL.h"
#include "platform/TransientNotice.h"
#include "support/MainWindowFixture.h"
#include "support/PasteRoads.h"
#include "support/TypedText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

#include <functional>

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
                if (top->objectName() == QLatin1String(TransientNotice::kObjectName) && top->isVisible()) {
                    m_notices << top->windowTitle();
                    if (auto *message = top->findChild<QLabel *>(QStringLiteral("Message")))
                        m_noticeTexts << message->text();
                }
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
        m_noticeTexts.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        settle();
    }

    // The field's own context menu opened by a right click, its "Coller" item chosen.
    static void pasteFromContextMenu(QLineEdit *e)
    {
        QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(5, 5), e->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(e, &right);
        QAction *paste = nullptr;
        QMenu *open = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *menu = qobject_cast<QMenu *>(top); menu && menu->isVisible())
                for (QAction *a : menu->actions())
                    if (a->text().remove(u'&').startsWith(QLatin1String("Coller"))) {
                        paste = a;
                        open = menu;
                    }
        ASSERT_NE(paste, nullptr);
        paste->trigger();
        open->close();
    }

    QStringList m_notices;
    QStringList m_noticeTexts;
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

// A control character other than a line break or a tab is refused and told as what it is.
TEST_F(PastedPayeeTest, AControlCharacterIsRefusedAsOne)
{
    pasteInto("EditBeneficiaire", QStringLiteral("Dupont") + QChar(u'\0') + QStringLiteral("SA"),
              QStringLiteral("M. "));
    EXPECT_EQ(w()->ctl<QLineEdit>("EditBeneficiaire")->text(), QStringLiteral("M. "));
    ASSERT_FALSE(m_noticeTexts.isEmpty());
    EXPECT_EQ(m_notices.first(), QStringLiteral("Caractère refusé..."));
    EXPECT_TRUE(m_noticeTexts.first().contains(QStringLiteral("un caractère de contrôle ne peut pas figurer")))
        << m_noticeTexts.first().toStdString();
}

// A paste longer than the payee's 117 characters is cut there, and the user is told how long the
// text was and what the field took of it, by every road a paste takes; one that fits (its line end
// aside) is taken without a word.
TEST_F(PastedPayeeTest, APasteCutByThePayeesLengthIsTold)
{
    QString longText;
    while (longText.size() < 10000)
        longText += QStringLiteral("Société Civile Immobilière Les Tilleuls ");
    longText.truncate(10000);
    QLineEdit *payee = w()->ctl<QLineEdit>("EditBeneficiaire");
    ASSERT_EQ(payee->maxLength(), 117);
    const struct {
        const char *typedBefore;
        QString clip;
        const char *told; // nullptr: nothing told
    } cases[] = {
        {"", longText,
         "Le texte collé compte 10000 caractères et ce champ n'en tient que 117 : il a été coupé à ses "
         "117 premiers caractères."},
        {"M. ", longText,
         "Le texte collé compte 10000 caractères et ce champ n'en tient que 117 : il a été coupé à "
         "ses 114 premiers caractères."},
        {"", longText.left(117) + QStringLiteral("\r\n"), nullptr},
        {"", longText.left(118),
         "Le texte collé compte 118 caractères et ce champ n'en tient que 117 : il a été coupé "
         "à ses 117 premiers caractères."},
    };
    const std::pair<const char *, std::function<void()>> roads[] = {
        {"Ctrl+V", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier); }},
        {"context menu", [payee] { pasteFromContextMenu(payee); }},
        // Dropped past the text's end.
        {"drop",
         [payee] {
             QMimeData data;
             data.setText(QGuiApplication::clipboard()->text());
             dropOn(payee, data);
         }},
        // The desktop's selection, where there is one (X11), pasted after the text by a middle click.
        {"middle click",
         [payee] {
             QClipboard *clipboard = QGuiApplication::clipboard();
             clipboard->setText(clipboard->text(), QClipboard::Selection);
             QTest::mouseClick(payee, Qt::MiddleButton, {}, QPoint(payee->width() - 4, payee->height() / 2));
         }},
    };
    for (const auto &[road, paste] : roads)
        for (const auto &c : cases) {
            if (qstrcmp(road, "middle click") == 0 && !QGuiApplication::clipboard()->supportsSelection())
                break;
            SCOPED_TRACE(std::string(road) + " after <" + c.typedBefore + "> " + std::to_string(c.clip.size()));
            pasteInto("EditBeneficiaire", QString(), QString::fromLatin1(c.typedBefore));
            QGuiApplication::clipboard()->setText(c.clip);
            m_notices.clear();
            m_noticeTexts.clear();
            paste();
            settle();
            const QString before = QString::fromLatin1(c.typedBefore);
            EXPECT_EQ(payee->text(), (before + c.clip).left(117));
            if (!c.told) {
                EXPECT_TRUE(m_notices.isEmpty()) << m_noticeTexts.join(u'|').toStdString();
                continue;
            }
            m_noticeTexts.removeDuplicates();
            ASSERT_EQ(m_noticeTexts.size(), 1);
            EXPECT_EQ(m_notices.first(), QStringLiteral("Texte coupé..."));
            EXPECT_EQ(m_noticeTexts.first().trimmed(), QString::fromUtf8(c.told));
        }

    // A full field takes nothing more, and says so.
    pasteInto("EditBeneficiaire", longText);
    ASSERT_EQ(payee->text(), longText.left(117));
    ASSERT_FALSE(m_noticeTexts.isEmpty());
    ASSERT_TRUE(giveFocus(payee));
    payee->end(false);
    m_notices.clear();
    m_noticeTexts.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    settle();
    EXPECT_EQ(payee->text(), longText.left(117));
    m_noticeTexts.removeDuplicates();
    ASSERT_EQ(m_noticeTexts.size(), 1);
    EXPECT_EQ(
        m_noticeTexts.first().trimmed(),
        QStringLiteral("Ce champ tient déjà ses 117 caractères : le texte collé, de 10000 caractères, n'a pas été "
                       "repris."));
}
