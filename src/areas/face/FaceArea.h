#pragma once

#include "core/face/PayeeWithFill.h"
#include "values/AmountDecimals.h"
#include "values/ScreenMillimetres.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class ColorPanel;
class FormatsArea;
class MainShell;
class PrintingArea;
class SettingsPanel;
class StubBackArea;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;
class SpinEdit;
struct BankFormat;
struct ChequeDraft;
class WindowFrame;

// The cheque face: the amount, payee, place and date fields with their keys and erasers, the
// amount in words and its split over the format's lines, the fields' places from the format's
// layout, the fonts, the currency words and the priority payee and amount.
class FaceArea : public QObject
{
    Q_OBJECT
public:
    // The main window's state that the face reads and writes: its FormShowDone, the copy kept of
    // the payee as typed (PayeeCopy) and the chosen font's name (ChosenFontName); and the
    // migration guide's check that each conversion runs first, once the guide exists.
    struct WindowState {
        const int &formShowDone;
        QString &payeeCopy;
        QString &chosenFontName;
        std::function<void()> migrationCheck;
    };
    // window: the main window, parent of the face's menus and dialogs.
    FaceArea(QWidget &window, WindowFrame &frame, MainShell &shell, const WindowState &state);
    // The areas made after the face that its handlers act on; wired as soon as they exist.
    void wire(FormatsArea &formats, PrintingArea &printing, StubBackArea &stubBack);
    void wire(SettingsPanel &panel);

    // The size boxes of the face's fonts, one per group of fields.
    enum class FontGroup { Words, Payee, Figures, PlaceDate };

    // The controls of the face that other areas read or write.
    // RbPanelBase: the frame under the face, the back and the stub.
    ColorPanel *basePanel() const { return m_basePanel; }
    // RbPanelFaceCheque: hidden while the back of the cheque is shown.
    ColorPanel *facePanel() const { return m_facePanel; }
    // The windows opened over the face take its colour for their background.
    void paintInFaceColour(ColorPanel *panel) const;
    // EditSaisieSomme
    QLineEdit *amountEdit() const { return m_amountEdit; }
    // EditBeneficiaire
    QLineEdit *payeeEdit() const { return m_payeeEdit; }
    // EditLieu
    QLineEdit *placeEdit() const { return m_placeEdit; }
    // Label8, Label9, Label10: the amount in words, line 1 to 3.
    QLabel *wordsLabel(int line) const { return m_wordsLabels.at(std::size_t(line - 1)); }
    // The payee as the user typed it or the program put it (list, recurring payment, priority
    // payee, series), without the fill the program added after it: what the letter names and
    // what the width check holds against the payee line.
    QString payeeAsTyped() const;
    // The payee as the page draws it: the name and its fill.
    QString payeeAsPrinted() const;
    // btnRelaisConvertir: the "Valider" button above the amount.
    QPushButton *validateButton() const { return m_validateButton; }
    // cbMenuContextuel: the face's context menu; other areas add their items.
    QMenu *contextMenu() const { return m_contextMenu; }
    // lblCTRL_L1, lblCTRL_L2, lblCTRL_L3: the measured lengths of the words lines.
    QLabel *lineLengthLabel(int line) const { return m_lineLengthLabels.at(std::size_t(line - 1)); }
    // cbbListBenef, cbbListSom: the hidden copies of the payee and amount lists.
    QComboBox *payeeListCombo() const { return m_payeeListCombo; }
    QComboBox *amountListCombo() const { return m_amountListCombo; }
    // lblAngleTextOut: the slanted label on the face.
    QLabel *slantedLabel() const { return m_slantedLabel; }

    // A control of the face by its given name; raises an error when there is none (or of
    // another class).
    QWidget *control(const char *name) const;
    template <typename T> T *control(const QString &name) const
    {
        return static_cast<T *>(controlOf(name, T::staticMetaObject));
    }

    // The face's part of the cheque in hand, read from its edits: amount, words, payee, place and
    // date, the fonts they print in and the slanted label's switch. The other areas add theirs.
    void fillDraft(ChequeDraft &draft) const;
    // A cheque the program puts on the face (a series line): its payee, then its amount, each
    // through its field's change handlers.
    void showCheque(const ChequeDraft &cheque);
    // The payee field given back the copy kept of what the user typed (after a format switch).
    void showPayeeCopy();
    // The payee and the amount emptied once a series closes; the payee copy stays.
    void emptyPayeeAndAmount();
    // How many characters the payee field holds.
    int payeeMaxLength() const;

    // Fills EditDate with today's date in the checked date style (the start-up fill).
    void fillDate();
    // LieuDate: "À <place>, le <date>", as the letter header and its editor read it.
    void showPlaceAndDate();
    // The amount in figures as printed, grouped by thousands (EditCurrency).
    QString groupedAmount() const;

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
    // The amount field's text for a priority amount, as the amount reader reads it; nothing when
    // the reader refuses it or the field cannot hold it: refused by name and its switch unchecked.
    std::optional<QString> priorityAmount(const QString &text);
    // An amount picked from a list, refused by name when the field cannot hold it whole or when
    // the decimals are refused and it has some: the field keeps its text.
    bool takesPickedAmount(const QString &amount);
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

    // The stars printed after the amount in figures.
    const QString &StarFill() const { return m_starFill; }
    AmountDecimals decimals() const;
    // The size of a size box within its range, as measured and printed (an emptied or stored
    // out-of-range text never gives another size).
    int fontSize(const char *spin) const;
    int fontSize(FontGroup group) const;
    // The zero text of the amount in the decimal mode in force.
    QString zeroText() const;
    // The checked format, or null while none is chosen.
    const BankFormat *checkedFormat() const;
    // A layout value of the format; nothing when the format has no such field or no layout is
    // held yet.
    std::optional<int> layoutValue(const BankFormat &f, int number) const;

    // Disables the reset buttons of the currency words, the preposition, the validation label and
    // the conversion whose fields hold their factory values.
    void disableResetsAtFactoryValues();

    // The words line, without its stars, into the clipboard.
    void PPMPasteSommelettresClick();

private:
    QObject *controlOf(const QString &name, const QMetaObject &type) const;
    // The control of that name, or null while there is none.
    QObject *findControl(const QString &name) const;
    // The look-ups of the face's own controls by name.
    QLineEdit *edit(const char *name) const;
    bool checked(const char *name) const;
    void setChecked(const char *name, bool on) const;
    void setShown(const char *name, bool shown) const;

    // FaceBuilder.cpp: the controls at their drawn places.
    void buildFace();
    void buildTabs();
    void buildSettingsOnlyControls();

    // FaceArea.cpp: the handlers wired to the controls, the keys of the fields.
    void connectHandlers();
    void resetGroup(const char *button, const QString &caption, const QString &text, const QStringList &fields,
                    const QStringList &values);
    bool eventFilter(QObject *watched, QEvent *event) override;

    // FaceAmountEntry.cpp
    bool amountKeyPress(QLineEdit *e, const QString &key);
    void EditSaisieSommeChange();
    void EditNoVirguleChange();
    void EditCurrencyChange();
    void EditPiocheChange();
    void hideWordsAndPrint();
    void ItemCollerClick();
    void pasteAmount(const QString &text);
    void ItemEffacerClick();
    void PPM_CollerPopup();
    void cbDecimalOptionClick(const char *other);
    void setAmount(const QString &text);
    void CheckBoxActiveSomClick();

    // FaceWordsDisplay.cpp
    bool ConvertirAddEnd();
    bool GetTo3Lines();
    void Conversion();
    // The franc line says what the amount field holds now, not what it held at the last conversion.
    void followAmountInConversionLine();
    void lblResultConversionClick();

    // FacePayeePlaceDate.cpp
    void fieldKey(int key, const char *up, const char *down, const char *enter);
    void DatageClick(const char *item);
    void CheckBoxActiveBenefClick();

    // FaceFonts.cpp
    void cbFontDefautClick();
    void cbFontCustonChange();
    void cbFontMajClick();
    void sizeChange(const char *spin);

    WindowFrame &m_w;
    QWidget &m_window;
    // The window's client area, where the face is drawn, and its drawn width.
    QWidget *m_client;
    const int m_clientWidth;
    MainShell &m_shell;
    const WindowState m_state;
    FormatsArea *m_formats = nullptr;
    PrintingArea *m_printing = nullptr;
    StubBackArea *m_stubBack = nullptr;
    SettingsPanel *m_panel = nullptr;
    ColorPanel *m_basePanel = nullptr;
    ColorPanel *m_facePanel = nullptr;
    QLineEdit *m_amountEdit = nullptr;
    QLineEdit *m_payeeEdit = nullptr;
    QLineEdit *m_placeEdit = nullptr;
    QLineEdit *m_dateEdit = nullptr;
    std::array<QLabel *, 3> m_wordsLabels{};
    QLineEdit *m_groupedAmountEdit = nullptr;
    QLineEdit *m_headerPayeeEdit = nullptr;
    QLineEdit *m_headerAmountEdit = nullptr;
    QLabel *m_placeDateLabel = nullptr;
    QPushButton *m_validateButton = nullptr;
    QMenu *m_contextMenu = nullptr;
    QCheckBox *m_threeDecimalsBox = nullptr;
    std::array<QLabel *, 3> m_lineLengthLabels{};
    QRadioButton *m_noTagsRadio = nullptr;
    QRadioButton *m_charTagsRadio = nullptr;
    QRadioButton *m_lineTagsRadio = nullptr;
    QLineEdit *m_unitSingularEdit = nullptr;
    QLineEdit *m_unitPluralEdit = nullptr;
    QComboBox *m_payeeListCombo = nullptr;
    QComboBox *m_amountListCombo = nullptr;
    QCheckBox *m_defaultFontBox = nullptr;
    std::array<SpinEdit *, 4> m_fontSizeSpins{};
    QRadioButton *m_slantedShownRadio = nullptr;
    QLabel *m_slantedLabel = nullptr;
    QString m_starFill;
    // The payee field's text with what of it is the program's fill.
    PayeeWithFill m_payee;
    QString m_unitWord = QStringLiteral(" euros");
    QString m_centsWord = QStringLiteral(" centimes");
    bool m_decimalsFull = false;
    bool m_amountHasSeparator = false;
    bool m_priorityAmountRefreshed = false;
    bool m_fitOverflow = false;
};
