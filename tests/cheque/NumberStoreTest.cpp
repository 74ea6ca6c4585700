#include "core/cheque/NumberStore.h"

#include "app/TMainFormQL.h"
#include "platform/IniFile.h"
#include "support/MainWindowFixture.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

// The two first accounts of AXA Banque, stored as Banque=2 with the keys Cheque1AXA, Cheque2AXA.
const NumberStore::Account kAxa1{2, QStringLiteral("AXA"), 1};
const NumberStore::Account kAxa2{2, QStringLiteral("AXA"), 2};

class NumberStoreTest : public MainWindowFixture
{
protected:
    QString settingsFile() const { return path(QStringLiteral("Param/Quilpar.ini")); }
    QString key(const char *name) const
    {
        return IniFile(settingsFile())
            .ReadString(QStringLiteral("CHOIX BANQUE"), QString::fromLatin1(name), QStringLiteral("<absent>"));
    }
};

} // namespace

// Every layout of the keys the start-up may read: the number the store gives each account is the
// one the started window shows on its panel for the current account, and the one a later choice
// of another account reads.
TEST_F(NumberStoreTest, TheNextNumberIsTheOneTheStartUpShows)
{
    struct Case {
        const char *what;
        QByteArray keys;
        const char *next1, *next2; // AXA accounts 1 and 2
        const char *panel;
    };
    const Case cases[] = {
        {"own key, no panel text", "Banque=2\r\nCompte=1\r\nCheque1AXA=0000098\r\n", "0000098", "", "0000098"},
        {"own key over the panel text", "Banque=2\r\nCompte=1\r\nNumChqEnCours=0000100\r\nCheque1AXA=0000098\r\n",
         "0000098", "", "0000098"},
        {"panel text without the own key", "Banque=2\r\nCompte=1\r\nNumChqEnCours=0000100\r\n", "0000100", "",
         "0000100"},
        {"an own key left empty", "Banque=2\r\nCompte=1\r\nNumChqEnCours=0000100\r\nCheque1AXA=\r\n", "", "", ""},
        {"the second account current", "Banque=2\r\nCompte=2\r\nNumChqEnCours=0000100\r\nCheque1AXA=0000098\r\n",
         "0000098", "0000100", "0000100"},
        {"no account stored: the first", "Banque=2\r\nNumChqEnCours=0000100\r\n", "0000100", "", "0000100"},
        {"account 10: the first", "Banque=2\r\nCompte=10\r\nNumChqEnCours=0000100\r\n", "0000100", "", "0000100"},
        {"account 0: the first", "Banque=2\r\nCompte=0\r\nNumChqEnCours=0000100\r\n", "0000100", "", "0000100"},
        {"low bytes of both", "Banque=258\r\nCompte=258\r\nNumChqEnCours=0000100\r\n", "", "0000100", "0000100"},
        {"another format current", "Banque=7\r\nCompte=1\r\nNumChqEnCours=0000100\r\nCheque2AXA=0000050\r\n", "",
         "0000050", "0000100"},
        {"no format chosen", "NumChqEnCours=0000100\r\nCheque1AXA=0000098\r\n", "0000098", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        giveSettings("[CHOIX BANQUE]\r\n" + c.keys + "[PASSING]\r\nV6=1\r\n[PRINT]\r\nMigr4To5=1\r\n");
        {
            const IniFile ini(settingsFile());
            const NumberStore store(ini);
            EXPECT_EQ(store.next(kAxa1), QLatin1String(c.next1));
            EXPECT_EQ(store.next(kAxa2), QLatin1String(c.next2));
        }
        ASSERT_TRUE(create());
        EXPECT_EQ(w()->ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))->text(), QLatin1String(c.panel));
        close();
    }
}

// The account current at the last close keeps its panel text in step with its own key; another
// account's number goes to its key alone, and no panel text is made where there was none.
TEST_F(NumberStoreTest, SetNextWritesTheOwnKeyAndThePanelTextOfTheCurrentAccount)
{
    giveSettings("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\nNumChqEnCours=0000098\r\nCheque1AXA=0000098\r\n");
    {
        IniFile ini(settingsFile());
        NumberStore::setNext(ini, kAxa1, QStringLiteral("0000100"));
        NumberStore::setNext(ini, kAxa2, QStringLiteral("0000051"));
    }
    EXPECT_EQ(key("Cheque1AXA"), QStringLiteral("0000100"));
    EXPECT_EQ(key("NumChqEnCours"), QStringLiteral("0000100"));
    EXPECT_EQ(key("Cheque2AXA"), QStringLiteral("0000051"));
    EXPECT_EQ(NumberStore(IniFile(settingsFile())).next(kAxa2), QStringLiteral("0000051"));

    giveSettings("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n");
    {
        IniFile ini(settingsFile());
        NumberStore::setNext(ini, kAxa1, QStringLiteral("0000100"));
    }
    EXPECT_EQ(settingsBytes(), "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\nCheque1AXA=0000100\r\n");
}
