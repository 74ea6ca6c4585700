#include "core/cheque/ChequeSession.h"

#include "values/BankFormat.h"

#include <gtest/gtest.h>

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

    typedPayee = QStringLiteral("Durand");
    const ChequeDraft inHand = session.inHand();
    EXPECT_EQ(inHand.payeeAsTyped, QStringLiteral("Durand"));
    EXPECT_EQ(inHand.chequeNumber, QStringLiteral("0000120"));
    EXPECT_EQ(inHand.amountFigures, QStringLiteral("1 234,50"));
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
