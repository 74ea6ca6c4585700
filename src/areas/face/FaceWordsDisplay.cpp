/*
 * Turns the typed amount into words and lays them out on the cheque's lines. Convertir normalises
 * the amount, obtains the words and leaves them in EditPioche; ConvertirAddEnd passes them to
 * mStokLines123 and finishes the labels and the amount field. GetTo3Lines reads mStokLines123,
 * fits the words to the checked format and fills out the payee. The two halves share
 * m_fitOverflow: the fitting sets it when a text does not fit, and Convertir reports it as
 * failure. The franc line is made alongside, and its panel is opened or closed from here.
 */
#include "areas/face/FaceArea.h"

#include "areas/face/FaceControls.h"
#include "areas/formats/FormatsArea.h"
#include "areas/printing/PrintingArea.h"
#include "core/face/AmountConversion.h"
#include "core/face/FrancConversion.h"
#include "core/face/WordsLineFitting.h"
#include "core/formats/BankFormatTable.h"
#include "core/formats/FormatLayout.h"
#include "frame/MainShell.h"
#include "frame/SettingsPanel.h"
#include "frame/WindowFrame.h"
#include "platform/Controls.h"
#include "platform/PageControl.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/SoundCues.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

using FaceControls::fromKey;

using FaceControls::strictWholeNumber;

// Returns true only when the amount was converted and the words fitted. Each refusal leaves early
// with false, so a caller must not go on to print on that answer.
bool FaceArea::Convertir()
{
    // Cleared first so that an overflow from an earlier amount does not fail this one.
    m_fitOverflow = false;
    m_state.migrationCheck();
    QLineEdit *amount = edit("EditSaisieSomme");
    // Setting a line edit to the text it already holds emits no change signal, so the amount is
    // cleared and put back to make its handlers run. The flag limits this to the first conversion
    // after it was reset.
    if (!m_priorityAmountRefreshed) {
        if (checked("CheckBoxActiveSom") && !edit("EditSomPrioritaire")->text().isEmpty()) {
            const QString t = amount->text();
            amount->clear();
            amount->setText(t);
        }
        m_priorityAmountRefreshed = true;
    }
    // Without a format there are no line lengths to fit to, so the user is sent to choose a bank
    // and the amount stays as typed.
    if (!checkedFormat()) {
        m_printing->printButton()->hide();
        SoundCues::JoueSon000();
        m_formats->btnChoixBanqueClick();
        return false;
    }
    SoundCues::JoueSon002();
    setShown("Label8", true);
    // This may show the print button before the amount has been accepted; the branches for an
    // empty amount and for invalid decimals hide it again.
    BtnTestSiEditsPleinsClick();
    amount->setFocus();
    // Decimals that are no digits or too many reach the conversion as they are, to be refused there.
    if (AmountConversion::decimalsCanBeNormalised(amount->text(), decimals())) {
        // The amount is set again only if normalising changed it, which spares the field's
        // handlers a needless run.
        const QString normalised = AmountConversion::normaliseDecimals(amount->text(), decimals());
        if (normalised != amount->text())
            setAmount(normalised);
    }
    amount->end(false);

    AmountConversion::Options o;
    o.decimals = decimals();
    o.belgianWords = checked("RbBelgicisme");
    o.upperCase = checked("cbFontMaj");
    o.wording.unitSingular = edit("EditMonaieSingul")->text();
    o.wording.unitPlural = edit("EditMonaiePluriel")->text();
    o.wording.centsSingular = edit("Edit100MonaieSingul")->text();
    o.wording.centsPlural = edit("Edit100MonaiePluriel")->text();
    o.wording.preposition = edit("EditDoro")->text();
    // The conversion reads EditTransit, not the visible field, so a normalised amount must have
    // reached it by this point.
    const AmountConversion::Result r = AmountConversion::Convertir(edit("EditTransit")->text(), o);
    switch (r.status) {
    case AmountConversion::Status::Converted:
        break;
    case AmountConversion::Status::NoFormatChosen:
        return false;
    case AmountConversion::Status::EmptyAmount:
        SoundCues::JoueSon000();
        Prompter::instance()->information(QString(), r.message());
        m_printing->printButton()->hide();
        return false;
    case AmountConversion::Status::Overflow: {
        Prompter::Message m;
        m.caption = r.caption();
        m.text = r.message();
        m.icon = Prompter::Icon::Error;
        Prompter::instance()->message(m);
        WarnCapa10();
        return false;
    }
    case AmountConversion::Status::InvalidDecimals:
        SoundCues::JoueSon000();
        hideWordsAndPrint();
        Prompter::instance()->warning(r.caption(), r.message());
        return false;
    }
    // ConvertirAddEnd takes the words from this edit, so it has to be filled before the call
    // below.
    edit("EditPioche")->setText(r.wordsLine);
    setShown("Label8", true);
    amount->end(false);
    if (!ConvertirAddEnd())
        return false;
    // The stars are added last because ConvertirAddEnd rewrites Label8; added earlier, they would
    // be overwritten or moved with the text. Label9 is passed so that the second line's content
    // can be taken into account.
    auto *l8 = m_w.ctl<QLabel>(QStringLiteral("Label8"));
    QString line8 = l8->text();
    AmountConversion::addSevenStars(line8, m_w.ctl<QLabel>(QStringLiteral("Label9"))->text());
    l8->setText(line8);
    return !m_fitOverflow;
}

// Its only return value is true. A failed franc conversion leaves by the exception from Conversion
// instead, before the amount and the words are touched.
bool FaceArea::ConvertirAddEnd()
{
    // The box works in reverse: ticked, it suppresses the conversion line.
    if (checked("CheckBoxConversion")) {
        setShown("lblResultConversion", false);
    } else {
        Conversion();
        setShown("lblResultConversion", true);
    }
    // Dots are taken out of the grouped text and 20 characters kept at most: "1.234,56" becomes
    // "1234,56".
    setAmount(edit("EditCurrency")->text().remove(QLatin1Char('.')).left(20));
    BtnTestSiEditsPleinsClick();
    // GetTo3Lines reads its words from here, so they are stored before the font step that follows.
    m_w.ctl<QPlainTextEdit>(QStringLiteral("mStokLines123"))->setPlainText(edit("EditPioche")->text());
    GetFont();

    auto *l8 = m_w.ctl<QLabel>(QStringLiteral("Label8"));
    auto *l9 = m_w.ctl<QLabel>(QStringLiteral("Label9"));
    auto *l10 = m_w.ctl<QLabel>(QStringLiteral("Label10"));
    // The three lines are worked on as copies and written back together, since a hyphen may pass
    // from one to another. Having no format counts as not having three lines.
    QString a = l8->text(), b = l9->text(), c = l10->text();
    const BankFormat *f = checkedFormat();
    AmountConversion::MoveLeadingHyphenUp(a, b, c, f && f->Shape == LayoutShape::ThreeLine);
    l8->setText(a);
    l9->setText(b);
    l10->setText(c);

    QLineEdit *amount = edit("EditSaisieSomme");
    const QString field = AmountConversion::AddDecMilliard(amount->text(), edit("EditCurrency")->text(),
                                                           edit("EditNoVirgule")->text(), decimals());
    // Written back only when different; the print button is then tested again because the amount's
    // handlers have run.
    if (field != amount->text()) {
        setAmount(field);
        BtnTestSiEditsPleinsClick();
    }
    for (QLabel *l : {l8, l9, l10})
        l->show();
    return true;
}

// Unlike followAmountInConversionLine, a value that gives no line is an error here: the exception
// carries the offending text and the label keeps its old content.
void FaceArea::Conversion()
{
    const QString amount = edit("EditSaisieSomme")->text();
    const std::optional<QString> line = FrancConversion::Conversion(amount, edit("EditSaisieValeurConversion")->text(),
                                                                    edit("EditSaisieMonnaieConvertie")->text());
    if (!line)
        throw QuillaneError(QStringLiteral("'%1' n'est pas une valeur numérique correcte")
                                .arg(edit("EditSaisieValeurConversion")->text()));
    m_w.ctl<QLabel>(QStringLiteral("lblResultConversion"))->setText(*line);
    setShown("cbbListBenef", false);
}

// Follows the amount without raising errors. A valid line changes only the text; a label hidden
// earlier is shown again by ConvertirAddEnd, not here.
void FaceArea::followAmountInConversionLine()
{
    const std::optional<QString> line =
        FrancConversion::Conversion(edit("EditSaisieSomme")->text(), edit("EditSaisieValeurConversion")->text(),
                                    edit("EditSaisieMonnaieConvertie")->text());
    // A line that cannot say the amount says nothing; the next conversion tells why.
    if (line)
        m_w.ctl<QLabel>(QStringLiteral("lblResultConversion"))->setText(*line);
    else
        setShown("lblResultConversion", false);
}

bool FaceArea::GetTo3Lines()
{
    m_fitOverflow = false;
    // Until the form has been shown nothing is fitted, and true is returned so that callers see no
    // overflow.
    if (!m_state.formShowDone)
        return true;
    const BankFormat *f = checkedFormat();
    WordsLineFitting::Input in;
    // The raw text keeps the no-break space of the end sign; the plain text would give a blank.
    in.wordsLine = m_w.ctl<QPlainTextEdit>(QStringLiteral("mStokLines123"))->document()->toRawText();
    in.formatChosen = f != nullptr;
    if (f) {
        auto length = [&](int n) { return static_cast<quint16>(layoutValue(*f, n).value_or(0)); };
        in.layout.line1 = length(13);
        in.layout.line2 = length(14);
        in.layout.threeLines = f->Shape == LayoutShape::ThreeLine;
        in.layout.line3 = in.layout.threeLines ? length(15) : 0;
        in.layout.payee = length(16);
    }
    // Filled afresh from the name: a name edited before its old fill gets the fill of its own width.
    const QString typed = payeeAsTyped();
    // The fill left alone, its name deleted, is no payee: nothing of it is printed.
    if (typed.isEmpty() && !m_payeeEdit->text().isEmpty())
        m_payeeEdit->clear();
    in.payee = typed;
    // rbTags is looked at first, then rbTagsLine; identical characters are what remains when
    // neither is checked.
    in.payeeTags = checked("rbTags")       ? WordsLineFitting::PayeeTags::None
                   : checked("rbTagsLine") ? WordsLineFitting::PayeeTags::FollowingText
                                           : WordsLineFitting::PayeeTags::IdenticalChars;
    in.amountField = edit("EditSaisieSomme")->text();
    in.grouped = edit("EditCurrency")->text();
    in.decimals = decimals();
    const bool byDefault = checked("cbFontDefaut");
    const WordsLineFitting::Measures m =
        WordsLineFitting::faceMeasures(byDefault, m_state.chosenFontName, fontSize("seSizeFontCustomSTL"),
                                       fontSize("seSizeFontCustomB"), fontSize("seSizeFontCustomSC"));
    const WordsLineFitting::Output out = WordsLineFitting::fit(in, m);

    auto label = [this](const char *name) { return m_w.ctl<QLabel>(fromKey(name)); };
    // The three lines are written whatever the outcome; payee, captions and amount follow only
    // when the fitting reports filled.
    label("Label8")->setText(out.label8);
    label("Label9")->setText(out.label9);
    label("Label10")->setText(out.label10);
    if (out.filled) {
        // Known before the field takes it, so that the field's handlers read the name without it;
        // a fill past the field's limit is cut there as the field cuts it.
        const QString shown = out.payee.left(std::max(m_payeeEdit->maxLength(), int(typed.size())));
        // The limit used above is never less than the name's length, so only the fill can be cut.
        // With a limit of 60, a name of 6 characters and a filled text of 70, 60 are shown and 54
        // are recorded as fill.
        m_payee.filled(typed, shown.mid(typed.size()));
        edit("EditBeneficiaire")->setText(shown);
        // A text set by the program shows from its start, as a Windows edit does; Qt would
        // leave the view on the stars and hide the name's first letters.
        edit("EditBeneficiaire")->setCursorPosition(0);
        // An unset value means no opinion: the label keeps its present visibility. The same holds
        // for the other two lines.
        if (out.label8Shown)
            label("Label8")->setVisible(*out.label8Shown);
        if (out.label9Shown)
            label("Label9")->setVisible(*out.label9Shown);
        if (out.label10Shown)
            label("Label10")->setVisible(*out.label10Shown);
        label("lblCTRL_L1")->setText(out.lengthCaption1);
        label("lblCTRL_L2")->setText(out.lengthCaption2);
        label("lblCTRL_L3")->setText(out.lengthCaption3);
        if (!out.payeeCaption.isEmpty())
            label("lblCTRL_LBenef")->setText(out.payeeCaption);
        // The fitting may hand back a changed amount text; it is set only if it differs, so that
        // the field's handlers do not run for nothing.
        if (out.amountField != edit("EditSaisieSomme")->text()) {
            setAmount(out.amountField);
            BtnTestSiEditsPleinsClick();
        }
        if (out.starFill)
            m_starFill = *out.starFill;
        if (out.labelCurrency)
            label("LabelCurrency")->setText(*out.labelCurrency);
    }
    if (out.overflow) {
        // Lets Convertir return false even though the conversion itself succeeded.
        m_fitOverflow = true;
        QApplication::beep();
        Prompter::Message msg;
        // Figures too narrow to count the stars are told by their own size box.
        msg.text = out.figureUnmeasurable
                       ? WordsLineFitting::unmeasurableFigureMessage(QString::number(fontSize("seSizeFontCustomSC")),
                                                                     m_state.chosenFontName)
                       : WordsLineFitting::overflowMessage(QString::number(fontSize("seSizeFontCustomSTL")),
                                                           m_state.chosenFontName);
        msg.icon = Prompter::Icon::Warning;
        Prompter::instance()->message(msg);
        // Hidden after the fields were tested above, since that test looks only at whether they
        // are filled and may have shown the button.
        m_printing->printButton()->hide();
    }
    return !out.overflow;
}

void FaceArea::lblResultConversionClick()
{
    // The window's outer height tells whether the panel is open: at kOpenHeight the click closes
    // it, at any other height it opens the panel on the currency tab.
    if (m_w.outerHeight() == WindowFrame::kOpenHeight) {
        m_panel->CacherVolet();
        return;
    }
    m_panel->GestionFlechesUpDown();
    m_w.setOuterHeight(WindowFrame::kOpenHeight);
    m_shell.controlSettingsItem()->setEnabled(false);
    m_shell.PageCtrlBase()->setActivePage(m_shell.tab(MainShell::Tab::Currency));
}
