/*
 * Applies typeface, size and letter case to the cheque fields and writes a sample sheet of the
 * installed fonts. m_state.chosenFontName holds the family between calls: GetFont restyles the
 * fields from it and the size spins, while cbFontCustonChange and sizeChange each alter one font
 * property and keep the rest. The handlers for the font controls return at once until
 * m_state.formShowDone is set, so earlier changes restyle nothing; GetFont has no such check.
 */
#include "areas/face/FaceArea.h"

#include "areas/face/FaceControls.h"
#include "core/program/AppFolders.h"
#include "platform/Controls.h"
#include "platform/FileOps.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/RtfWriter.h"
#include "platform/Shell.h"
#include "platform/SoundCues.h"
#include "platform/WindowsFonts.h"

#include <QFontComboBox>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>

using FaceControls::fromKey;

// Sets family, size and weight anew on every field listed below. With the default font ticked it
// overwrites chosenFontName and ignores the spins, so the payee gets 12 points even if its spin
// says 20; otherwise it keeps the name and reads the spins. GetTo3Lines runs last, once the labels
// and memos have their new fonts.
void FaceArea::GetFont()
{
    const bool byDefault = checked("cbFontDefaut");
    if (byDefault)
        m_state.chosenFontName = QStringLiteral("MS Sans Serif");
    auto size = [this, byDefault](const char *spin, int def) { return byDefault ? def : fontSize(spin); };
    // Copied only after the default name may have been stored, or the ticked case would use the
    // old family.
    const QString name = m_state.chosenFontName;
    auto apply = [&](const char *field, int pointSize, bool bold) {
        control<QWidget>(fromKey(field))->setFont(WindowsFonts::font(name, pointSize, bold));
    };
    for (const char *l : {"Label8", "Label9", "Label10"})
        apply(l, size("seSizeFontCustomSTL", 9), true);
    apply("EditBeneficiaire", size("seSizeFontCustomB", 12), false);
    apply("EditSaisieSomme", size("seSizeFontCustomSC", 14), false);
    apply("EditLieu", size("seSizeFontCustomLD", 8), false);
    apply("EditDate", size("seSizeFontCustomLD", 8), false);
    for (const char *memo : {"mStokLines123", "mStokLines23", "mStokLine3"})
        apply(memo, size("seSizeFontCustomSTL", 9), false);
    GetTo3Lines();
}

void FaceArea::cbFontDefautClick()
{
    if (!m_state.formShowDone)
        return;
    auto *list = control<QFontComboBox>(QStringLiteral("cbFontCuston"));
    if (checked("cbFontDefaut")) {
        edit("EditBeneficiaire")->setText(m_state.payeeCopy);
        list->hide();
    } else {
        list->show();
        list->setFocus();
        edit("EditBeneficiaire")->setText(m_state.payeeCopy);
        // Must be set before GetFont, which uses the name as it stands when the default is
        // unticked; the ticked branch needs no assignment because GetFont fills it in.
        m_state.chosenFontName = list->font().family().left(72);
    }
    GetFont();
}

void FaceArea::cbFontCustonChange()
{
    if (!m_state.formShowDone)
        return;
    m_state.chosenFontName = control<QFontComboBox>(QStringLiteral("cbFontCuston"))->currentText().left(72);
    edit("EditBeneficiaire")->setText(m_state.payeeCopy);
    for (const char *name :
         {"Label8", "Label9", "Label10", "EditBeneficiaire", "EditSaisieSomme", "EditLieu", "EditDate"}) {
        QWidget *c = control<QWidget>(fromKey(name));
        // Only the family changes: size and weight are read back from the widget, so Label8 stays
        // bold.
        QFont f = WindowsFonts::font(m_state.chosenFontName, c->font().pointSize(), c->font().bold());
        c->setFont(f);
    }
}

void FaceArea::cbFontMajClick()
{
    if (!m_state.formShowDone)
        return;
    const bool upper = checked("cbFontMaj");
    for (const char *name : {"Label8", "Label9", "Label10"}) {
        auto *l = control<QLabel>(fromKey(name));
        l->setText(upper ? l->text().toUpper() : l->text().toLower());
    }
}

// The spin's name decides what is resized: words labels, payee or amount, with every other name
// falling through to place and date. Only the point size changes; family and weight stay.
void FaceArea::sizeChange(const char *spin)
{
    if (!m_state.formShowDone)
        return;
    const bool byDefault = checked("cbFontDefaut");
    if (byDefault)
        Prompter::instance()->information(
            QStringLiteral("Fonte par défaut active..."),
            QStringLiteral("La fonte par défaut est cochée, donc active, par conséquent :\r\ntout changement de "
                           "taille de fonte, ne sera pas répercuté."));
    const int size = fontSize(spin);
    auto resize = [&](const char *name) {
        QWidget *c = control<QWidget>(fromKey(name));
        QFont f = c->font();
        f.setPointSize(size);
        c->setFont(f);
    };
    if (qstrcmp(spin, "seSizeFontCustomSTL") == 0) {
        for (const char *l : {"Label8", "Label9", "Label10"})
            resize(l);
    } else if (qstrcmp(spin, "seSizeFontCustomB") == 0) {
        if (!byDefault)
            edit("EditBeneficiaire")->setText(m_state.payeeCopy);
        resize("EditBeneficiaire");
    } else if (qstrcmp(spin, "seSizeFontCustomSC") == 0) {
        resize("EditSaisieSomme");
    } else {
        resize("EditLieu");
        resize("EditDate");
    }
}

void FaceArea::EcrireListePolices(const QString &path)
{
    // A family's position in this list links its font table entry to its sample line: the one at
    // index 3 is declared as f3 and its line selects f3. Both loops therefore need the same list,
    // sorted before either starts.
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    const QByteArray plural = RtfWriter::escape(edit("EditMonaiePluriel")->text());
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036\r\n{\\fonttbl\r\n";
    for (int i = 0; i < families.size(); ++i)
        out += " {\\f" + QByteArray::number(i) + "\\fnil\\fprq2\\fcharset0 " + RtfWriter::escapeFontName(families[i]) +
               ";}\r\n";
    out += "}\r\n";
    for (int i = 0; i < families.size(); ++i)
        out += "\\f" + QByteArray::number(i) + " Comparer les polices : 1234567890 Mille sept cent cinquante-deux " +
               plural + " (" + RtfWriter::escape(families[i]) + ")\\par\r\n";
    out += "}\r\n";
    QString error;
    if (!FileOps::writeAtomically(path, out, &error))
        throw FileWriteError(path);
}

void FaceArea::ListePolicesClick()
{
    SoundCues::JoueRing06();
    const QString desktop = SpecialFolder(0);
    if (desktop.isEmpty()) {
        Prompter::instance()->information(
            QString(), QStringLiteral("Votre bureau est introuvable : le fichier \"Liste_Polices.rtf\" de présentation\r\n"
                                      "des polices de caractères n'a pas été créé."));
        return;
    }
    Prompter::instance()->information(
        QString(),
        QStringLiteral("Un fichier nommé \"Liste_Polices.rtf\", de présentation\r\ndes polices de caractères "
                       "présentent sur votre machine, \r\nva être créé et déposé sur votre bureau."));
    const QString path = desktop + QStringLiteral("/Liste_Polices.rtf");
    // A failed write throws FileWriteError, so the opening below is reached only after a
    // successful write.
    EcrireListePolices(path);
    Shell::instance()->openPathOrTell(path);
}
