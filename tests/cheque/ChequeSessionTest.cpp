#include "core/cheque/ChequeSession.h"

#include "values/BankFormat.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

BankFormat formatAt(int index)
{
    BankFormat f{};
    f.BankFormatIndex = index;
    return f;
}

const BankFormat kAxa = formatAt(2);

ChequeDraft typedCheque()
{
    ChequeDraft d;
    d.format = &kAxa;
    d.account = 1;
    d.amountText = QStringLiteral("1234,5");
    d.amountFigures = QStringLiteral("1 234,50");
    d.wordsLines = {QStringLiteral("Mille deux cent trente-quatre euros"), QStringLiteral("et cinquante centimes")};
    d.payeeAsTyped = QStringLiteral("Dupont");
    d.payeeAsPrinted = QStringLiteral("Dupont***");
    d.place = QStringLiteral("Lyon");
    d.date = QStringLiteral("17/12/2026");
    return d;
}

} // namespace

// Each fact of the cheque that changes is one change told to the session's readers; the same
// cheque shown again tells nothing, so that a reader bound to the session runs once per change.
TEST(ChequeSession, EveryChangeOfTheChequeIsToldOnceAndTheSameChequeNever)
{
    const std::pair<const char *, std::function<void(ChequeDraft &)>> changes[] = {
        {"payee fill", [](ChequeDraft &d) { d.payeeAsPrinted += QStringLiteral("-"); }},
        {"payee as typed", [](ChequeDraft &d) { d.payeeAsTyped = QStringLiteral("Durand"); }},
        {"series payee", [](ChequeDraft &d) { d.seriesPayee = QStringLiteral("Dupont"); }},
        {"amount", [](ChequeDraft &d) { d.amountFigures = QStringLiteral("1 234,51"); }},
        {"third words line", [](ChequeDraft &d) { d.wordsLines[2] = QStringLiteral("*****"); }},
        {"date", [](ChequeDraft &d) { d.date = QStringLiteral("18/12/2026"); }},
        {"stub line", [](ChequeDraft &d) { d.stub.lines[1] = QStringLiteral("Loyer $ben$"); }},
        {"stub shown", [](ChequeDraft &d) { d.stub.shown = true; }},
        {"signature", [](ChequeDraft &d) { d.signature = true; }},
        {"font size", [](ChequeDraft &d) { d.fonts.payee = 13; }},
        {"print offset", [](ChequeDraft &d) { d.placement.EditA4BasH = 216; }},
        {"cheque number", [](ChequeDraft &d) { d.chequeNumber = QStringLiteral("0000124"); }},
        {"payee line", [](ChequeDraft &d) { d.layout.texts[16] = QStringLiteral("105"); }},
    };
    for (const auto &[what, change] : changes) {
        SCOPED_TRACE(what);
        ChequeSession session;
        session.show(typedCheque());
        QSignalSpy spy(&session, &ChequeSession::changed);
        session.show(typedCheque());
        EXPECT_EQ(spy.count(), 0);
        ChequeDraft changed = typedCheque();
        change(changed);
        session.show(changed);
        EXPECT_EQ(spy.count(), 1);
        EXPECT_TRUE(session.draft() == changed);
        session.show(changed);
        EXPECT_EQ(spy.count(), 1);
    }
}

// The selection is the cheque's format and account once it is shown; no format is -1, no account 0.
TEST(ChequeSession, TheSelectionFollowsTheChequeShown)
{
    ChequeSession session;
    EXPECT_EQ(session.formatIndex(), -1);
    EXPECT_EQ(session.account(), 0);
    QSignalSpy spy(&session, &ChequeSession::changed);

    session.show(typedCheque());
    EXPECT_EQ(session.formatIndex(), 2);
    EXPECT_EQ(session.account(), 1);
    EXPECT_EQ(spy.count(), 1);

    ChequeDraft none = typedCheque();
    none.format = nullptr;
    none.account = 0;
    session.show(none);
    EXPECT_EQ(session.formatIndex(), -1);
    EXPECT_EQ(session.account(), 0);
    EXPECT_EQ(spy.count(), 2);
}

// The cheque in hand is what the areas' parts hold at the moment it is read, each part over the
// ones given before it; reading it shows nothing, so the cheque a print took stays the session's.
TEST(ChequeSession, TheChequeInHandIsReadFromThePartsWithoutShowingIt)
{
    ChequeSession session;
    QString typedPayee = QStringLiteral("Dupont");
    session.addPart([&](ChequeDraft &d) {
        d = typedCheque();
        d.payeeAsTyped = typedPayee;
    });
    session.addPart([](ChequeDraft &d) { d.chequeNumber = QStringLiteral("0000120"); });
    session.show(session.inHand());
    QSignalSpy spy(&session, &ChequeSession::changed);

    typedPayee = QStringLiteral("Durand");
    const ChequeDraft inHand = session.inHand();
    EXPECT_EQ(inHand.payeeAsTyped, QStringLiteral("Durand"));
    EXPECT_EQ(inHand.chequeNumber, QStringLiteral("0000120"));
    EXPECT_EQ(inHand.amountFigures, QStringLiteral("1 234,50"));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(session.draft().payeeAsTyped, QStringLiteral("Dupont"));
}

// A layout value is the whole number its edit holds, blanks around it allowed; a field the
// format has not, or a text that is no whole number, gives none.
TEST(ChequeDraft, ALayoutValueIsTheWholeNumberItsEditHolds)
{
    ChequeDraft::Layout layout;
    layout.texts = {{3, QStringLiteral("22")},
                    {9, QStringLiteral(" 41 ")},
                    {13, QStringLiteral("1O4")},
                    {16, QString()},
                    {30, QStringLiteral("-2")}};
    const std::pair<int, std::optional<int>> cases[] = {
        {3, 22}, {9, 41}, {13, std::nullopt}, {16, std::nullopt}, {30, -2}, {15, std::nullopt},
    };
    for (const auto &[field, value] : cases) {
        SCOPED_TRACE(field);
        EXPECT_EQ(layout.millimetres(field), value);
    }
}

// The figures print between the stars the face adds: three before, the fill after.
TEST(ChequeDraft, TheFiguresPrintBetweenTheirStars)
{
    ChequeDraft d;
    d.amountFigures = QStringLiteral("1 234,50");
    d.starFill = QStringLiteral("***");
    EXPECT_EQ(d.printedFigures(), QStringLiteral("***1 234,50***"));
    d.starFill.clear();
    EXPECT_EQ(d.printedFigures(), QStringLiteral("***1 234,50"));
}
