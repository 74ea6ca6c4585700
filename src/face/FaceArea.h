#pragma once

#include "face/AmountDecimals.h"

#include <QObject>
#include <QString>

#include <optional>

class QLineEdit;
class QWidget;
struct BankFormat;
class TMainFormQL;

// Millimetres on the cheque to pixels of the on-screen cheque (truncated toward zero).
inline int MillimetresToScreenX(int mm)
{
    return mm * 100 / 26;
}
inline int MillimetresToScreenY(int mm)
{
    return mm * 100 / 30;
}

// The cheque face: the amount, payee, place and date fields with their keys and erasers, the
// amount in words and its split over the format's lines, the fields' places from the format's
// layout, the fonts, the currency words and the priority payee and amount.
class FaceArea : public QObject
{
    Q_OBJECT
public:
    explicit FaceArea(TMainFormQL &w);

    // Fills EditDate with today's date in the checked date style (the start-up fill).
    void fillDate();

    // The amount in words. False when nothing may be printed: no format, no amount, overflow,
    // decimals the mode does not allow, or words that do not fit the format's lines.
    bool Convertir();
    // The last conversion was refused because its words or its figure do not fit the format.
    bool fitOverflow() const { return m_fitOverflow; }
    // The fonts of the face fields, then the split of the words line.
    void GetFont();
    // Moves every field of the face (and the stub preview) to the checked format's layout.
    void SeeScreenLines();
    // The priority payee onto the cheque after a format switch.
    void GardeBenefAuto();
    // The payee put on the cheque by the program, with the copies that are printed and journaled.
    void setPayee(const QString &text);
    // A payee picked from a list, refused by name when the payee field cannot hold it whole
    // (the field would cut it while the journal and the stub took it all).
    bool takeListPayee(const QString &payee);
    // Whether the face field takes text whole; when it would cut it, the refusal names it.
    bool fitsField(const char *name, const QString &text);
    // A priority amount the decimal options would not keep as it stands (not a number, or
    // decimals that would be rounded or dropped): refused by name and its switch unchecked.
    bool refusesPriorityAmount(const QString &text);
    // Shows the print button when payee, place and date are filled.
    void BtnTestSiEditsPleinsClick();
    void GommeSaisieSomme();
    void GommeBeneficiaireClick();
    void WarnCapa10();
    void MiniCalendrierClick();
    // Writes the font sample list (rich text) to that path; raises FileWriteError on failure.
    void EcrireListePolices(const QString &path);
    // The font list command: the sample list on the desktop, then opened.
    void ListePolicesClick();

    // Measured lengths in millimetres of a payee and of a place in their printed fonts: the print
    // and the series hold them against the lines of the format with this one measure.
    quint16 payeeLength(const QString &text) const;
    quint16 placeLength(const QString &text) const;
    // The printed font of the payee (place: of the place and date): name and point size.
    QString printedFontName() const;
    int payeePointSize() const;
    int placePointSize() const;

    // The stars printed after the amount in figures.
    const QString &StarFill() const { return m_starFill; }
    AmountDecimals decimals() const;
    // The size of a size box within its range, as measured and printed (an emptied or stored
    // out-of-range text never gives another size).
    int fontSize(const char *spin) const;
    // The zero text of the amount in the decimal mode in force.
    QString zeroText() const;
    // The checked format, or null while none is chosen.
    const BankFormat *checkedFormat() const;

    // The words line, without its stars, into the clipboard.
    void PPMPasteSommelettresClick();

private:
    void buildSettingsOnlyControls();
    QLineEdit *edit(const char *name) const;
    bool checked(const char *name) const;
    void setChecked(const char *name, bool on) const;
    void setShown(const char *name, bool shown) const;
    // A layout value of the format; nothing when its edit does not exist (yet).
    std::optional<int> layoutValue(const BankFormat &f, int number) const;

    void buildFace(QWidget *face);
    void buildTabs();
    void connectHandlers();

    bool amountKeyPress(QLineEdit *e, const QString &key);
    void EditSaisieSommeChange();
    void EditNoVirguleChange();
    void EditCurrencyChange();
    void EditPiocheChange();
    void hideWordsAndPrint();
    void ItemCollerClick();
    void ItemEffacerClick();
    void PPM_CollerPopup();
    void cbDecimalOptionClick(const char *other);
    bool ConvertirAddEnd();
    bool GetTo3Lines();
    void Conversion();
    // The franc line says what the amount field holds now, not what it held at the last conversion.
    void followAmountInConversionLine();
    void setAmount(const QString &text);

    void fieldKey(int key, const char *up, const char *down, const char *enter);
    void DatageClick(const char *item);
    void CheckBoxActiveBenefClick();
    void CheckBoxActiveSomClick();
    void cbFontDefautClick();
    void cbFontCustonChange();
    void cbFontMajClick();
    void sizeChange(const char *spin);
    void lblResultConversionClick();
    void resetGroup(const char *button, const QString &caption, const QString &text, const QStringList &fields,
                    const QStringList &values);
    bool eventFilter(QObject *watched, QEvent *event) override;

    TMainFormQL &m_w;
    QString m_starFill;
    QString m_unitWord = QStringLiteral(" euros");
    QString m_centsWord = QStringLiteral(" centimes");
    bool m_decimalsFull = false;
    bool m_amountHasSeparator = false;
    bool m_priorityAmountRefreshed = false;
    bool m_fitOverflow = false;
};
