/*
 * Builds the printing controls (position menu, pictograms, offset edits, journal switches,
 * signature settings) and turns their state into print jobs. The print button runs the face's
 * conversion, checks that the cheque fits its lines, then prints at once or opens the confirmation
 * panel; PrintCheque takes the cheque from the session again and draws it. The checked menu item
 * is the record of the print position: placement, pictograms and the big digits line derive from
 * it. Menu items and pictograms are stored in the row order of PrintPosition::all(). wire must run
 * after the constructor and before a placement is read, since that reads the stub's controls.
 */
#include "areas/printing/PrintingArea.h"

#include "areas/face/FaceArea.h"
#include "areas/face/TBigDigits.h"
#include "areas/formats/FormatsArea.h"
#include "areas/printing/ChequeFacePrinter.h"
#include "areas/printing/JournalCommands.h"
#include "areas/printing/SignatureSettings.h"
#include "areas/printing/TAlertePrint.h"
#include "areas/printing/TChoixOrientPrint.h"
#include "areas/printing/TPrinteuses.h"
#include "areas/printing/TRTF_Editor.h"
#include "areas/stub_back/BackArea.h"
#include "areas/stub_back/StubBackArea.h"
#include "core/cheque/ChequeDraft.h"
#include "core/cheque/ChequeSession.h"
#include "core/printing/PrintPosition.h"
#include "core/printing/PrinterGeometry.h"
#include "core/program/SettingsFile.h"
#include "frame/MainShell.h"
#include "frame/WindowFrame.h"
#include "platform/ClickLabel.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/DigitsValidator.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/PrintJob.h"
#include "platform/Printers.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/SoundCues.h"
#include "platform/SpinEdit.h"
#include "platform/StoredText.h"
#include "platform/WindowsFonts.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>

#include <functional>

using Controls::make;

namespace {

// The sheet as it enters the printer, with the cheque where the position puts it; turned, the
// same picture upside down.
QPixmap pictogram(const PrintPosition &p, bool turned)
{
    using P = PrintPlacement::Position;
    QPixmap pm(28, 28);
    pm.fill(Qt::transparent);
    QPainter g(&pm);
    g.setPen(Qt::darkGray);
    g.setBrush(Qt::white);
    // Three sheet shapes: an upright A4 for Central and A4Bas, a wide sheet for the other
    // landscape positions, and a cheque-sized slip for the rest.
    const bool a4 = p.position == P::Central || p.position == P::A4Bas;
    const QRect sheet = a4 ? QRect(6, 1, 16, 25) : p.landscape ? QRect(2, 5, 24, 17) : QRect(4, 4, 20, 10);
    g.drawRect(sheet);
    g.setBrush(QColor(0, 128, 255));
    // The cheque starts at the top of the sheet, and positions not named below leave it there. For
    // A4Bas the sheet covers rows 1 to 25, so the cheque's bottom moves to row 23 and its top to
    // row 19; for Central the middle row is 13 and the cheque begins at row 11.
    QRect cheque(sheet.left() + 2, sheet.top() + 2, sheet.width() - 4, 5);
    if (p.position == P::Central || p.position == P::CenterLaser)
        cheque.moveTop(sheet.center().y() - 2);
    else if (p.position == P::A4Bas || p.position == P::Vertical)
        cheque.moveBottom(sheet.bottom() - 2);
    else if (p.position == P::Vertical2)
        cheque.moveTop(sheet.top() + sheet.height() / 3);
    g.drawRect(cheque);
    // The red mark runs from the lower edge of the picture up to the sheet, on its centre line. It
    // is drawn before the rotation, so it turns with the sheet.
    g.setPen(QPen(Qt::red, 2));
    g.drawLine(sheet.center().x(), 27, sheet.center().x(), sheet.bottom() + 1);
    // The painter must let go of the pixmap before it is rotated or returned.
    g.end();
    if (turned)
        return pm.transformed(QTransform().rotate(180));
    return pm;
}

// The row of the position in the menu order; -1 for none.
int rowOf(PrintPlacement::Position position)
{
    const auto &all = PrintPosition::all();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].position == position)
            return int(i);
    return -1;
}

} // namespace

// One row per offset edit: its control name, the name of its reset button and its default. Rows
// naming the same button are reset together, so the laser pair and the low A4 pair each share one.
// The row order must match places in buildOffsets, and the defaults are repeated in placement(),
// so change them together.
const PrintingArea::OffsetEdit PrintingArea::kOffsets[7] = {
    {"EditStdX", "BtnDefautStd", 129},     {"EditVertical2", "BtnVerti2", 64},   {"EditVertical3", "BtnVerti3", 0},
    {"EditLaserH", "BtnDefautLaser", 121}, {"EditLaserL", "BtnDefautLaser", 64}, {"EditA4BasL", "BtnA4Bas", 35},
    {"EditA4BasH", "BtnA4Bas", 215},
};

// Gives null for a position that is not in the table. Callers that loop over PrintPosition::all()
// use the result unchecked, which holds because those positions always have a row.
QAction *PrintingArea::positionItem(PrintPlacement::Position position) const
{
    const int row = rowOf(position);
    return row < 0 ? nullptr : m_positionItems[std::size_t(row)];
}

QWidget *PrintingArea::frontPictogram(PrintPlacement::Position position) const
{
    const int row = rowOf(position);
    return row < 0 ? nullptr : m_frontPictograms[std::size_t(row)];
}

QWidget *PrintingArea::backPictogram(PrintPlacement::Position position) const
{
    const int row = rowOf(position);
    return row < 0 ? nullptr : m_backPictograms[std::size_t(row)];
}

// Takes over the window state and creates the controls, but leaves the stub area to wire. The
// handlers connected here may call stubBack(), so wire has to be done before the user can trigger
// them.
PrintingArea::PrintingArea(QWidget &window, WindowFrame &frame, MainShell &shell, ChequeSession &session,
                           FaceArea &face, FormatsArea &formats, WindowState state)
    : QObject(&window), m_window(window), m_w(frame), m_shell(shell), m_session(session), m_face(face),
      m_formats(formats), m_state(std::move(state))
{
    // The cheque in hand: each area's part from the controls it holds; the stub's and printing's
    // own once the stub is wired.
    session.addPart([&face](ChequeDraft &d) { face.fillDraft(d); });
    session.addPart([&formats](ChequeDraft &d) { formats.fillDraft(d); });
    WindowFrame &w = frame;
    m_positions = make<QMenu>(&window, QStringLiteral("ppmChoixOrientPrint"));
    auto *group = new QActionGroup(m_positions);
    // ExclusiveOptional allows at most one checked item and also none, so checkedPosition() can
    // return null and its callers have to cope with that.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const PrintPosition &p : PrintPosition::all()) {
        // The low A4 item has its own menu caption; elsewhere, as in the pictogram hint and the
        // big digits line, the same position shows its PositionText.
        const QString caption = p.position == PrintPlacement::Position::A4Bas
                                    ? QStringLiteral("Impression basse A4 sur préimprimé ")
                                    : p.PositionText;
        QAction *a = Controls::item(m_positions, p.MenuItem, caption, true);
        m_positionItems[std::size_t(rowOf(p.position))] = a;
        group->addAction(a);
        // The handler keeps a reference to the table entry, and positionClick compares addresses.
        // The table must therefore stay in one place for as long as the menu lives.
        connect(a, &QAction::triggered, this, guarded([this, &p] { positionClick(p); }));
    }

    QWidget *facePanel = face.facePanel();
    auto *print = make<QPushButton>(facePanel, QStringLiteral("BtnPrintCheque"), 560, 205, 80, 26);
    m_printButton = print;
    print->setText(QStringLiteral("Imprimer"));
    connect(print, &QPushButton::clicked, this, guarded([this] { PrintChequeCondition(); }));
    print->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(print, &QWidget::customContextMenuRequested, this,
            guarded([this, print](const QPoint &at) { m_positions->popup(print->mapToGlobal(at)); }));

    // The printer indexes and the count of printed cheques, at the right end of the toolbar.
    QWidget *bar = shell.toolBar();
    // These labels carry control names as well as members; the first is also handed to the printer
    // chooser, and the second to the header editor.
    m_printerIndexLabel = make<QLabel>(bar, QStringLiteral("lblPrinteusePapier"), 640, 6, 36, 18);
    m_testPrinterIndexLabel = make<QLabel>(bar, QStringLiteral("lblPrinteuseVirtuelle"), 680, 6, 36, 18);
    m_testPrinterIndexLabel->hide();
    m_printedCountLabel = make<QLabel>(bar, QStringLiteral("lblNbrChqPrint"), 720, 6, 44, 18);

    // The optional journal line of the next cheque, given by the confirmation panel.
    m_optionalLineEdit = make<QLineEdit>(facePanel, QStringLiteral("EditLigneOptionnelle"), 0, 0, 10, 10);
    m_optionalLineEdit->hide();

    // The order of these calls matters: the signature settings further down receive pointers to
    // edits that buildSignatureAndHeaderSettings creates, and that method itself hands on the test
    // printer label created above.
    buildOffsets();
    buildPictograms();
    buildJournalSwitches();
    buildSignatureAndHeaderSettings();
    new JournalCommands({window, shell, formats, face, *this,
                         [&w](const QString &detail) { w.reportSettingsWriteFailure(detail); },
                         [&w] { return w.faceShown(); }});
    new SignatureSettings(window,
                          {m_signatureXEdit, m_signatureYEdit, m_signatureScaleEdit, m_printSignatureBox,
                           m_signatureImage, [this](const QString &path) { GetPercentSqualSign(path); }},
                          [&w](const QString &detail) { w.reportSettingsWriteFailure(detail); });

    QAction *gabarit = shell.printTemplateItem();
    connect(gabarit, &QAction::triggered, this, guarded([this] { PrintGabarit(); }));

    if (QToolButton *orient = shell.orientationButton())
        connect(orient, &QToolButton::clicked, this, guarded([this] {
                    // The dialog works on the real menu items and pictograms, not on copies, so a
                    // choice made there acts on the same state that checkedPosition() reads.
                    TChoixOrientPrint dialog({m_window, checkedPosition(), m_positionItems, m_frontPictograms,
                                              m_backPictograms, m_printButton, stubBack().backPanel(),
                                              m_face.amountEdit(),
                                              [this](const QString &text) { AssignLabelPrintBigDigits(text); },
                                              m_shell.headerEditorItem(), m_w.startupDone()});
                    dialog.exec();
                }));
    if (QToolButton *chooser = shell.printerButton())
        connect(chooser, &QToolButton::clicked, this, guarded([this] { btnChoixPrinterClick(); }));
}

// Completes the construction once the stub area exists. Printing's own draft part is added only
// here because fillDraft calls placement(), which reads the stub panel and the stub height;
// m_stubBack is set first for the same reason.
void PrintingArea::wire(StubBackArea &stubBack)
{
    m_stubBack = &stubBack;
    m_session.addPart([&stubBack](ChequeDraft &d) { stubBack.fillDraft(d); });
    m_session.addPart([this](ChequeDraft &d) { fillDraft(d); });
}

void PrintingArea::buildOffsets()
{
    QWidget *impr1 = m_shell.tab(MainShell::Tab::Printing1);
    auto *gbV = make<QGroupBox>(impr1, QStringLiteral("gbVerticales"), 4, 2, 420, 120);
    gbV->setTitle(QStringLiteral(" Impressions verticales "));
    auto *gbA4 = make<QGroupBox>(m_shell.tab(MainShell::Tab::Printing2), QStringLiteral("gbPA"), 4, 2, 720, 120);
    m_a4Group = gbA4;
    auto *gbLaser = make<QGroupBox>(gbA4, QStringLiteral("gbB_IVSL"), 107, 14, 280, 100);
    m_laserGroup = gbLaser;
    gbLaser->setTitle(QStringLiteral(" Impression centrale verticale spéciale laser "));
    auto *gbLow = make<QGroupBox>(gbA4, QStringLiteral("gbIHBH4"), 398, 14, 280, 100);
    m_lowA4Group = gbLow;
    gbLow->setTitle(QStringLiteral(" Impression basse A4 sur préimprimé "));
    m_hidePrintButtonBox = make<QCheckBox>(impr1, QStringLiteral("cbHideBtnPrint"), 440, 10, 280, 20);
    m_hidePrintButtonBox->setText(QStringLiteral("Masquer le bouton d'impression à chaque changement de format"));

    struct Place {
        QWidget *parent;
        const char *label;
        int left, top;
    };
    // Captions and places for the rows of kOffsets, matched by index: row 0 here belongs to
    // EditStdX, row 3 to EditLaserH.
    const Place places[7] = {
        {gbV, " Impression verticale standard  Y : ", 8, 20},
        {gbV, " Impression verticale 2  Y : ", 8, 52},
        {gbV, " Impression verticale 3  Y : ", 8, 84},
        {gbLaser, "X :", 8, 24},
        {gbLaser, "Y : ", 8, 56},
        {gbLow, "X :", 8, 24},
        {gbLow, "Y : ", 8, 56},
    };
    for (int i = 0; i < 7; ++i) {
        const OffsetEdit &o = kOffsets[i];
        const Place &pl = places[i];
        // The vertical group has long captions and so a wider layout: its edits start at 8 + 205 =
        // 213 and its buttons at 270, against 8 + 32 = 40 and 120 in the two A4 groups.
        const bool wide = pl.parent == gbV;
        auto *label = new QLabel(QString::fromUtf8(pl.label), pl.parent);
        label->setGeometry(pl.left, pl.top + 2, wide ? 200 : 30, 18);
        auto *edit =
            make<QLineEdit>(pl.parent, QString::fromLatin1(o.edit), pl.left + (wide ? 205 : 32), pl.top, 44, 22);
        m_offsetEdits[std::size_t(i)] = edit;
        edit->setMaxLength(3);
        edit->setValidator(new DigitsValidator(true, 3, edit));
        // The default is written before the signal is connected. Otherwise offsetChanged would run
        // while the reset button it looks up does not exist yet.
        edit->setText(QString::number(o.def));
        connect(edit, &QLineEdit::textChanged, this, guarded([this, &o] { offsetChanged(o); }));
        const QString button = QString::fromLatin1(o.button);
        // A button shared by two edits is created once, on the row of the first one. The second
        // edit finds it by name and adds nothing; resetClick gathers both edits from the button's
        // name.
        if (!m_w.findControl(button)) {
            auto *b = make<QPushButton>(pl.parent, button, wide ? 270 : 120, pl.top, 100, 22);
            b->setText(QStringLiteral("Par défaut"));
            connect(b, &QPushButton::clicked, this, guarded([this, &o] { resetClick(o.button); }));
        }
    }
}

void PrintingArea::buildPictograms()
{
    QWidget *face = m_face.facePanel();
    QWidget *base = m_face.basePanel();
    for (const PrintPosition &p : PrintPosition::all()) {
        // The front pictograms lie on top of each other just left of the print button, so no more
        // than one should be visible at a time. They start hidden, and positionClick or
        // VisuOrientChq shows the one that matches the checked item.
        auto *front = make<ClickLabel>(face, p.FrontPicto, 528, 204, 28, 28);
        m_frontPictograms[std::size_t(rowOf(p.position))] = front;
        front->setPixmap(pictogram(p, false));
        Controls::hint(front, p.PositionText);
        front->setContextMenuPolicy(Qt::CustomContextMenu);
        // A double click turns the picture upside down; the position itself does not change.
        front->onDoubleClick = guarded([this, &p] { turnPictogram(p); });
        connect(front, &QWidget::customContextMenuRequested, this,
                guarded([this, front](const QPoint &at) { m_positions->popup(front->mapToGlobal(at)); }));
        front->hide();
        auto *back = make<QLabel>(base, p.BackPicto, 700, 300, 28, 28);
        m_backPictograms[std::size_t(rowOf(p.position))] = back;
        back->setPixmap(pictogram(p, false));
        back->hide();
    }
}

void PrintingArea::buildJournalSwitches()
{
    QWidget *page = m_shell.tab(MainShell::Tab::Journal);
    auto *led = make<ColorPanel>(page, QStringLiteral("LedU"), 10, 12, 14, 14);
    m_journalLed = led;
    led->setColor(0x00FF00);
    Controls::hint(led, QStringLiteral("Témoin visuel d'activation"));
    // The LED is more than decoration: journalSwitches() takes its hidden state as the journal
    // being off, so hiding it here means the journal starts switched off.
    led->hide();
    auto *state = make<QLabel>(page, QStringLiteral("lblActivationU"), 30, 36, 180, 16);
    m_journalStateLabel = state;
    state->setText(QStringLiteral("Journal non activé"));
    Controls::hint(state, QStringLiteral("Témoin lisible d'activation"));
    auto *open = make<QPushButton>(page, QStringLiteral("btn_lbl_Journal"), 30, 8, 180, 22);
    m_journalButton = open;
    open->setText(QStringLiteral("Consulter le journal"));
    open->setFlat(true);
    Controls::hint(open,
                   QStringLiteral("Consultation du journal des écritures (lecture directe et écritures en zone de "
                                  "gestion complète du journal)"));
    m_singleJournalBox = make<QCheckBox>(page, QStringLiteral("cbJournalUnique"), 230, 10, 150, 20);
    m_singleJournalBox->setText(QStringLiteral(" Journal unique"));
    m_invertedJournalBox = make<QCheckBox>(page, QStringLiteral("cbInversEcritures"), 390, 10, 170, 20);
    m_invertedJournalBox->setText(QStringLiteral("Écritures inversées"));
}

// ---- printer

void PrintingArea::selectRememberedPrinter()
{
    // An empty index text means that no printer was remembered, and the current one is then left
    // as it is. The same happens when no printer is installed.
    if (m_state.printerIndexText.isEmpty() || Printers::count() == 0)
        return;
    int index = -1;
    const QString wanted = m_state.printerNameText;
    if (!wanted.isEmpty()) {
        // A remembered name decides alone. If it is not found, the stored index is not tried,
        // since that place in the list may now belong to another printer; the default printer is
        // taken instead.
        index = Printers::indexOf(wanted);
    } else {
        bool ok = false;
        const int stored = m_state.printerIndexText.toInt(&ok);
        if (ok && stored >= 0 && stored < Printers::count())
            index = stored;
    }
    if (index < 0) {
        index = Printers::defaultIndex();
        // The flag limits this message to once per object, even if the selection runs again and
        // falls back again.
        if (!m_fallbackTold) {
            m_fallbackTold = true;
            const QString gone = wanted.isEmpty() ? m_state.printerIndexText : wanted;
            Prompter::instance()->information(
                QString(), QStringLiteral("L'imprimante mémorisée (%1) n'est plus disponible.\r\n\r\n"
                                          "L'imprimante par défaut « %2 » est utilisée.")
                               .arg(gone, Printers::nameAt(index)));
        }
    }
    // The state is rewritten to the printer really selected, so after a fallback both the name and
    // the index describe the default printer and later lookups find it. The index text is cut to
    // two characters: 7 stays "7", 123 would become "12".
    Printers::setCurrentIndex(index);
    m_state.printerIndexText = QString::number(index).left(2);
    m_state.printerNameText = Printers::nameAt(index);
}

// Finds the remembered printer in the present list, by name first. Returns -1 when the name is not
// found and the index text is empty, not a number or outside the list.
int PrintingArea::rememberedIndex() const
{
    if (!m_state.printerNameText.isEmpty()) {
        const int byName = Printers::indexOf(m_state.printerNameText);
        if (byName >= 0)
            return byName;
    }
    // The index text keeps two characters only: it stands in only for a name that is not there.
    bool ok = false;
    const int index = m_state.printerIndexText.toInt(&ok);
    return ok && index >= 0 && index < Printers::count() ? index : -1;
}

void PrintingArea::showCurrentPrinter()
{
    if (m_state.printerIndexText.isEmpty())
        return;
    const int index = rememberedIndex();
    // The printer is switched only when the remembered one exists and is not already current; if
    // it is gone, the current printer stays.
    if (index >= 0 && index != Printers::currentIndex())
        Printers::setCurrentIndex(index);
    // The label shows the stored text, not the index just found, so the two can differ if the list
    // was reordered.
    m_printerIndexLabel->setText(m_state.printerIndexText);
}

void PrintingArea::rememberPrinter(int index, const QString &name)
{
    m_state.printerIndexText = QString::number(index).left(2);
    m_state.printerNameText = name;
}

void PrintingArea::btnChoixPrinterClick()
{
    // With nothing remembered, the current printer's index is stored first so that
    // rememberedIndex() has something to offer the dialog. An index of -1 would be stored as "-1"
    // and rejected there by the range check.
    if (m_state.printerIndexText.isEmpty())
        m_state.printerIndexText = QString::number(Printers::currentIndex()).left(2);
    TPrinteuses dialog({m_window, [this](ColorPanel *panel) { m_face.paintInFaceColour(panel); },
                        [this] { return rememberedIndex(); },
                        [this](int index, const QString &name) { rememberPrinter(index, name); },
                        [this] { AssignLabelPrintBigDigits(); }, m_printerIndexLabel});
    dialog.exec();
}

// ---- dispatch

void PrintingArea::PrintChequeCondition()
{
    // A failed conversion ends the print before a cheque is read. The conversion comes first so
    // that the draft taken below reads the controls as they are after it.
    if (!m_face.Convertir())
        return;
    // Told before the print panel asks for the cheque.
    const ChequeDraft cheque = m_session.inHand();
    if (!ChequeFacePrinter::fieldsFitTheirLines(cheque))
        return;
    ChequeFacePrinter::Get_Value_Between_Tags(facePrintContext(), cheque);
    bool direct = false;
    {
        // Printing without the panel needs PanelShow to be present and true, and DirectAccept not
        // to be false. With PanelShow=1 and no DirectAccept the cheque prints at once; without
        // PanelShow, or with PanelShow=0, the panel opens whatever DirectAccept says. The block
        // ends the life of the file object before either path starts.
        IniFile ini(SettingsFile::path());
        direct = ini.ValueExists(QStringLiteral("PRINT"), QStringLiteral("PanelShow")) &&
                 ini.ReadBool(QStringLiteral("PRINT"), QStringLiteral("PanelShow"), false) &&
                 ini.ReadBool(QStringLiteral("PRINT"), QStringLiteral("DirectAccept"), true);
    }
    if (direct) {
        SoundCues::JoueSon006();
        PrintCheque();
    } else {
        SoundCues::JoueSon005();
        PanneauAlertPrint();
    }
}

void PrintingArea::PanneauAlertPrint()
{
    // The panel is an instance obtained from TAlertePrint, so its print action is set again before
    // each showing. That action goes to PrintCheque, which reads the cheque anew and so picks up
    // an optional line entered in the panel.
    TAlertePrint &panel = alertPanel();
    panel.setPrintCheque([this] { PrintCheque(); });
    panel.exec();
}

TAlertePrint &PrintingArea::alertPanel()
{
    const StubBackArea &stub = stubBack();
    return TAlertePrint::instance(
        {m_window,
         [this](QLabel *label, ColorPanel *background) { m_formats.showChosenFormat(label, background); },
         {stub.stubPanel(), {stub.line(1), stub.line(2), stub.line(3)}},
         m_optionalLineEdit,
         m_face.amountEdit()});
}

bool PrintingArea::PrintCheque()
{
    // The cheque is taken once, as it stands when its print starts: every part of the print reads
    // this one draft, the format it is drawn on included.
    const ChequeDraft cheque = m_session.inHand();
    // Without a format there is nothing to draw on, so the print stops before the session shows
    // the cheque and before a job is opened.
    if (!cheque.format)
        return false;
    m_session.show(cheque);
    if (!ChequeFacePrinter::print(facePrintContext(), cheque))
        return false;
    // The count moves only after a successful print. The state, the toolbar label and the big
    // digits window, if it is open, are updated together so that they show the same number.
    m_state.setPrintedChequeCount(m_state.printedChequeCount() + 1);
    m_printedCountLabel->setText(QString::number(m_state.printedChequeCount()));
    if (TBigDigits *digits = m_w.ownWindow<TBigDigits>())
        digits->showPrintedCount(m_state.printedChequeCount());
    return true;
}

// ---- positions

const PrintPosition *PrintingArea::checkedPosition() const
{
    // Returns the entry itself, not a copy, because callers compare its address with those of the
    // table. Null means that no item is checked.
    for (const PrintPosition &p : PrintPosition::all())
        if (positionItem(p.position)->isChecked())
            return &p;
    return nullptr;
}

// Reads an offset from its control by name. The def passed by placement() has to agree with the
// default in kOffsets.
int PrintingArea::offsetValue(const char *edit, int def) const
{
    return StoredText::numberOf(m_w.ctl<QLineEdit>(QString::fromLatin1(edit))->text(), def);
}

bool PrintingArea::beginPositionedJob(PrinterDevice &device, PrintPlacement &placement) const
{
    // The parameter hides the method of the same name, hence this->. The placement is filled in
    // even if the job then fails to start.
    placement = this->placement();
    return beginJobAt(device, placement);
}

// Starts a job in the orientation of the given position and reports a failure itself, with a sound
// and an error box, so a caller that gets false only has to stop. On true the job is open and the
// caller has to carry it through.
bool PrintingArea::beginJobAt(PrinterDevice &device, const PrintPlacement &placement) const
{
    const PrintPosition *position = PrintPosition::byPosition(placement.position);
    // Set for each job, before it begins, so that a landscape setting from an earlier print does
    // not carry over. A position without a table entry prints upright.
    device.setLandscape(position && position->landscape);
    QString error;
    if (device.beginJob(QStringLiteral("Quillane"), &error))
        return true;
    SoundCues::JoueSon004();
    Prompter::instance()->error(QString(), error);
    return false;
}

ChequeDraft PrintingArea::currentDraft() const
{
    return m_session.inHand();
}

// Printing's part of the draft. It depends on wire having set the stub area, because the placement
// includes the stub's state.
void PrintingArea::fillDraft(ChequeDraft &d) const
{
    d.seriesPayee = m_state.seriesPayee();
    d.optionalLine = m_optionalLineEdit->text();
    d.signature = m_printSignatureBox->isChecked();
    d.placement = placement();
}

JournalSwitches PrintingArea::journalSwitches() const
{
    JournalSwitches s;
    // isHidden() is used because it reports only the LED's own state; isVisible() would also be
    // false whenever the Journal tab is not the one in front.
    s.on = !m_journalLed->isHidden();
    s.inverted = m_invertedJournalBox->isChecked();
    s.single = m_singleJournalBox->isChecked();
    return s;
}

// Takes a snapshot of the position and offsets from the controls. With no item checked the
// position is None, but the offsets are still filled in.
PrintPlacement PrintingArea::placement() const
{
    PrintPlacement p;
    const PrintPosition *checked = checkedPosition();
    p.position = checked ? checked->position : PrintPlacement::Position::None;
    p.EditStdX = offsetValue("EditStdX", 129);
    p.EditVertical2 = offsetValue("EditVertical2", 64);
    p.EditVertical3 = offsetValue("EditVertical3", 0);
    p.EditLaserH = offsetValue("EditLaserH", 121);
    p.EditLaserL = offsetValue("EditLaserL", 64);
    p.EditA4BasL = offsetValue("EditA4BasL", 35);
    p.EditA4BasH = offsetValue("EditA4BasH", 215);
    p.stubShown = !stubBack().stubPanel()->isHidden();
    // The height control is known only as a QObject. A spin box offers a "value" property; if that
    // is missing the variant is invalid and the "text" property is read as a number, with 0 as the
    // default.
    if (QObject *h = stubBack().stubHeightEdit()) {
        const QVariant v = h->property("value");
        p.spedHauteurSouche = v.isValid() ? v.toInt() : StoredText::numberOf(h->property("text").toString(), 0);
    }
    return p;
}

// The page size is the whole physical sheet, and the physical offsets say where the printer's
// drawing origin lies on it. Code that measures from the sheet's edge must subtract them, as
// PrintGabarit does.
PrinterCaps PrintingArea::capsOf(const PrinterDevice &d)
{
    PrinterCaps caps;
    caps.dpiX = d.dpiX();
    caps.dpiY = d.dpiY();
    caps.physicalOffsetX = d.physicalOffsetX();
    caps.physicalOffsetY = d.physicalOffsetY();
    caps.pageWidth = d.physicalWidth();
    caps.pageHeight = d.physicalHeight();
    return caps;
}

// Gives default-constructed capabilities when there is no current printer, so callers that divide
// by or scale with them should check for a printer first.
PrinterCaps PrintingArea::currentCaps()
{
    if (PrinterDevice *d = Printers::current())
        return capsOf(*d);
    return PrinterCaps();
}

QString PrintingArea::IndicOrientPrint() const
{
    const PrintPosition *p = checkedPosition();
    return p ? p->PositionText : QString();
}

void PrintingArea::positionClick(const PrintPosition &position)
{
    // Clicking the item that is already checked unchecks it in an optional group, so the states
    // are set again here and the clicked one ends up checked. setChecked does not emit triggered,
    // so this does not call the method again.
    for (const PrintPosition &p : PrintPosition::all())
        positionItem(p.position)->setChecked(&p == &position);
    // The front pictogram goes with the print button: while the button is hidden, a new position
    // must not bring a picture back. The back pictogram follows the back's own print button in the
    // same way.
    if (!m_printButton->isHidden())
        for (const PrintPosition &p : PrintPosition::all())
            frontPictogram(p.position)->setVisible(&p == &position);
    AssignLabelPrintBigDigits();
    QWidget *backPrint = stubBack().back().printButton();
    if (backPrint && !backPrint->isHidden())
        VisuOrientChqDos();
}

// Redraws both sides from the checked item. Unlike positionClick it does not look at the print
// buttons, and with nothing checked it hides the pictograms on both sides.
void PrintingArea::VisuOrientChq()
{
    const PrintPosition *checked = checkedPosition();
    for (const PrintPosition &p : PrintPosition::all())
        frontPictogram(p.position)->setVisible(&p == checked);
    VisuOrientChqDos();
}

void PrintingArea::hidePrintButtonAndPictograms()
{
    m_printButton->hide();
    for (QWidget *picto : m_frontPictograms)
        picto->hide();
}

void PrintingArea::VisuOrientChqDos()
{
    const PrintPosition *checked = checkedPosition();
    for (const PrintPosition &p : PrintPosition::all())
        backPictogram(p.position)->setVisible(&p == checked);
}

void PrintingArea::AssignLabelPrintBigDigits()
{
    AssignLabelPrintBigDigits(IndicOrientPrint());
}

void PrintingArea::AssignLabelPrintBigDigits(const QString &positionText)
{
    if (TBigDigits *digits = m_w.ownWindow<TBigDigits>())
        digits->showPrinter(bigDigitsPrinterLine(positionText));
}

// Builds the printer line, for instance "Imprimante assignée : Nom (600 DPI)" followed by the
// position text. Only the horizontal resolution is shown. Without a current printer the line is
// empty, and the position text is dropped with it.
QString PrintingArea::bigDigitsPrinterLine(const QString &positionText)
{
    PrinterDevice *d = Printers::current();
    if (!d)
        return QString();
    return QStringLiteral("Imprimante assignée : ") + d->name() + QStringLiteral(" (") + QString::number(d->dpiX()) +
           QStringLiteral(" DPI)       ") + positionText;
}

// Redraws the front and back pictures from the stored state. Only "R" counts as turned; a key not
// stored yet, or any other text, gives the upright picture, and value() does not add the key.
void PrintingArea::showPicture(const PrintPosition &p)
{
    const bool turned = m_turned.value(p.PictoKey) == QLatin1String("R");
    m_w.ctl<QLabel>(p.FrontPicto)->setPixmap(pictogram(p, turned));
    m_w.ctl<QLabel>(p.BackPicto)->setPixmap(pictogram(p, turned));
}

void PrintingArea::turnPictogram(const PrintPosition &p)
{
    // Toggles between empty and "R". The lookup adds an empty entry on first use, so the first
    // double click turns the picture. Any other text, which setTurnedState can store, is kept,
    // with no redraw and no sound.
    QString &state = m_turned[p.PictoKey];
    if (state.isEmpty())
        state = QStringLiteral("R");
    else if (state == QLatin1String("R"))
        state.clear();
    else
        return;
    showPicture(p);
    SoundCues::JoueSon003();
}

// Stores the state as given, without checking it, and redraws each position that uses the key. A
// key that matches no position is kept but changes no picture.
void PrintingArea::setTurnedState(const QString &pictoKey, const QString &state)
{
    m_turned[pictoKey] = state;
    for (const PrintPosition &p : PrintPosition::all())
        if (p.PictoKey == pictoKey)
            showPicture(p);
}

// ---- offsets

void PrintingArea::offsetChanged(const OffsetEdit &o)
{
    auto *edit = m_w.ctl<QLineEdit>(QString::fromLatin1(o.edit));
    // An emptied box gets its default back at once, so clearing EditA4BasH gives 215. setText
    // raises the change signal again, but the text is then not empty, so this cannot loop.
    if (edit->text().isEmpty())
        edit->setText(QString::number(o.def));
    auto *button = m_w.ctl<QPushButton>(QString::fromLatin1(o.button));
    // The disabled button marks offsets still at their defaults, so the notice appears on the
    // first change only. It comes back after a reset or after disableResetButtonsAtDefaults has
    // disabled the button again.
    if (!button->isEnabled()) {
        button->setEnabled(true); // before the box, so a change made inside it asks nothing more
        Prompter::instance()->information(AttentionCaption, BackupNotice);
    }
}

void PrintingArea::resetClick(const char *button)
{
    // Collects the edits that belong to the button. One edit means a Y offset alone, two mean an X
    // and Y pair, and the question is worded to match.
    std::vector<const OffsetEdit *> group;
    for (const OffsetEdit &o : kOffsets)
        if (qstrcmp(o.button, button) == 0)
            group.push_back(&o);
    const QString question = group.size() > 1 ? QStringLiteral("SOUHAITEZ-VOUS REMETTRE LA VALEUR X ET Y D'ORIGINE ?")
                                              : QStringLiteral("SOUHAITEZ-VOUS REMETTRE LA VALEUR Y D'ORIGINE ?");
    if (!Prompter::instance()->question(AttentionCaption, BackupNotice + question, Prompter::Button::No,
                                        Prompter::Icon::Warning))
        return;
    // Laser: EditLaserL then EditLaserH; low A4: EditA4BasL then EditA4BasH.
    if (group.size() > 1 && qstrcmp(button, "BtnDefautLaser") == 0)
        std::swap(group[0], group[1]);
    // Writing the defaults can run offsetChanged, but the button just clicked is still enabled, so
    // no notice appears.
    for (const OffsetEdit *o : group)
        m_w.ctl<QLineEdit>(QString::fromLatin1(o->edit))->setText(QString::number(o->def));
    // Disabling comes last: done before the writes, the first changed value would enable the
    // button again and show the notice.
    m_w.ctl<QPushButton>(QString::fromLatin1(button))->setEnabled(false);
}

// Brings the reset buttons in line with the values in the boxes. A shared button is disabled only
// if both of its edits hold their defaults: 121 and 64 disable the laser button, 121 and 60 leave
// it enabled. The texts are compared, not the numbers, so "064" counts as changed.
void PrintingArea::disableResetButtonsAtDefaults()
{
    for (const OffsetEdit &o : kOffsets)
        m_w.ctl<QPushButton>(QString::fromLatin1(o.button))->setEnabled(true);
    for (const OffsetEdit &o : kOffsets) {
        auto *b = m_w.ctl<QPushButton>(QString::fromLatin1(o.button));
        bool atDefaults = true;
        for (const OffsetEdit &g : kOffsets)
            if (qstrcmp(g.button, o.button) == 0 &&
                m_w.ctl<QLineEdit>(QString::fromLatin1(g.edit))->text() != QString::number(g.def))
                atDefaults = false;
        b->setEnabled(!atDefaults);
    }
}

void PrintingArea::PrintGabarit()
{
    SoundCues::JoueSon001();
    PrinterDevice *d = Printers::current();
    if (!d)
        return;
    if (!Prompter::instance()->question(
            QStringLiteral("Gabarit d'impression..."),
            QStringLiteral("Désirez-vous imprimer un gabarit d'impression centrale sur\r\n\r\nl'imprimante ") +
                d->name() + QStringLiteral(" ?\r\n\r\nSi oui, veuillez placer une feuille A4 dans votre imprimante."),
            Prompter::Button::No))
        return;
    // The template is laid out for an upright A4 sheet, so the orientation is forced whatever
    // position is checked. The capabilities are read afterwards, inside the job, so that they
    // describe this orientation.
    d->setLandscape(false);
    PrintJob::run(*d, QStringLiteral("Gabarit d'impression"), PrintJob::Told::Box, [&] {
        const PrinterCaps caps = currentCaps();
        QPainter *g = d->canvas();
        g->setPen(Qt::black);
        g->setBrush(Qt::NoBrush);
        auto at = [&](int xmm, int ymm, const QString &text) {
            // Positions are given in millimetres from the sheet's edge, while the canvas starts at
            // the printer's offset. With an offset of 50 pixels, a point 600 pixels from the edge
            // is drawn at 550.
            const int x = PrinterGeometry::PrinterMmToPixelsX(caps, xmm) - caps.physicalOffsetX;
            const int y = PrinterGeometry::PrinterMmToPixelsY(caps, ymm) - caps.physicalOffsetY;
            // The text box is made far larger than the page so that text is neither wrapped nor
            // aligned against a near edge; only its top left corner matters.
            g->drawText(QRectF(x, y, 100000, 100000), Qt::AlignLeft | Qt::AlignTop, text);
        };
        g->setFont(WindowsFonts::font(QStringLiteral("Arial"), 12, false));
        at(17, 190, QStringLiteral("|") + QString(74, QLatin1Char('_')) + QStringLiteral("|"));
        at(57, 184, QStringLiteral("Cette ligne délimite le DESSOUS de votre chèque"));
        at(57, 5, QStringLiteral("Côté à entrer en PREMIER dans votre imprimante"));
        g->setFont(WindowsFonts::font(QStringLiteral("Arial"), 9, false));
        at(54, 10, QStringLiteral("(Gabarit d'Impression centrale A4 d'Quillane)"));
    });
}

// The signature's placement and the letter-header settings, loaded and saved with the others; the
// signature picture chooser and the header editor come with their own windows.
void PrintingArea::buildSignatureAndHeaderSettings()
{
    QWidget *sign = m_shell.tab(MainShell::Tab::Signature);
    // Each row holds the address of a member pointer, which the loop fills with the new edit,
    // followed by the control name, the left edge and the upper limit. The scale's limit of 10
    // matches the ten percentages in GetPercentSqualSign, and 0 stands for no picture.
    const std::tuple<SpinEdit **, const char *, int, int> edits[] = {
        {&m_signatureXEdit, "EditPrintSignX", 8, 170},
        {&m_signatureYEdit, "EditPrintSignY", 60, 70},
        {&m_signatureScaleEdit, "EditSqualeSign", 112, 10}};
    for (const auto &[member, name, left, max] : edits) {
        auto *e = make<SpinEdit>(sign, QString::fromLatin1(name), left, 20, 44, 21);
        e->setRange(0, max);
        *member = e;
    }
    m_printSignatureBox = make<QCheckBox>(sign, QStringLiteral("CheckBoxSign"), 170, 22, 200, 17);
    m_printSignatureBox->setText(QStringLiteral("Imprimer la signature"));
    // The picture sits on the cheque face, not on the settings tab, and stays hidden until other
    // code shows it.
    m_signatureImage = make<QLabel>(m_face.facePanel(), QStringLiteral("imgSignature"), 300, 150, 120, 60);
    m_signatureImage->hide();

    QWidget *prive = m_shell.tab(MainShell::Tab::Private);
    m_headerPathEdit = make<QLineEdit>(prive, QStringLiteral("edtPathRTF"), 4, 68, 400, 20);
    for (int n = 1; n <= 5; ++n)
        m_closingFormulaEdits[std::size_t(n - 1)] =
            make<QLineEdit>(prive, QStringLiteral("polit_%1").arg(n), 420, 4 + 20 * (n - 1), 300, 18);
    // These rows continue the column of the five edits above: polit_5 is at 4 + 80 = 84 and div_1
    // at 104. They are hidden, so they hold values without being shown.
    for (int n = 1; n <= 9; ++n) {
        m_freeValueEdits[std::size_t(n - 1)] =
            make<QLineEdit>(prive, QStringLiteral("div_%1").arg(n), 420, 104 + 20 * (n - 1), 300, 18);
        m_freeValueEdits[std::size_t(n - 1)]->hide();
    }
    // The editor receives functions for the cheque and the placement, so it reads them when it
    // needs them and not as they were at start-up. The label and the signature box must already
    // exist here.
    TRTF_Editor::wire(m_window, m_shell,
                      {*this, m_testPrinterIndexLabel, m_printSignatureBox, [this] { return m_session.inHand(); },
                       [this] { return placement(); }, [](const PrinterDevice &d) { return capsOf(d); }});
}

// Assembled anew for each call from references to the live areas, so it must not outlive this
// object. It needs the stub area, so wire has to come first.
FacePrintContext PrintingArea::facePrintContext()
{
    WindowFrame &w = m_w;
    return {m_window,
            [&w](const QString &name) { return w.findControl(name); },
            m_shell,
            m_face,
            m_formats,
            *this,
            stubBack(),
            [&w](const QString &detail) { w.reportSettingsWriteFailure(detail); },
            [this] { m_state.keepPrintMarkToClear(); },
            [this] {
                // The same update as after a successful PrintCheque, offered to the face printer
                // as a callback; the state is changed first because the label and the digits
                // window read it.
                m_state.setPrintedChequeCount(m_state.printedChequeCount() + 1);
                m_printedCountLabel->setText(QString::number(m_state.printedChequeCount()));
                if (TBigDigits *digits = m_w.ownWindow<TBigDigits>())
                    digits->showPrintedCount(m_state.printedChequeCount());
            }};
}

void PrintingArea::GetPercentSqualSign(const QString &path)
{
    static const int kPercent[] = {35, 51, 67, 83, 100, 118, 136, 154, 172, 190};
    // The picture is loaded before the scale is looked at, so an unreadable path throws even when
    // the scale is 0, and the picture shown before stays in place.
    QImage picture(path);
    if (picture.isNull())
        throw QuillaneError(QStringLiteral("Impossible de charger l'image de la signature %1").arg(path));
    const int step = m_signatureScaleEdit->text().toInt();
    // Steps 1 to 10 pick a percentage; 0, or text that is not a number, clears the picture. Step 3
    // gives 67, so a 200 by 100 picture becomes 134 by 67.
    const int percent = step >= 1 && step <= 10 ? kPercent[step - 1] : 0;
    QLabel *image = m_signatureImage;
    if (percent == 0) {
        image->clear();
        return;
    }
    // Integer division rounds down, so 35 percent of 150 pixels gives 52.
    const QSize size(picture.width() * percent / 100, picture.height() * percent / 100);
    // RGB888 has no alpha channel, so transparency in the picture is lost here.
    image->setPixmap(QPixmap::fromImage(
        picture.convertToFormat(QImage::Format_RGB888).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    // The label takes the exact size of the picture, replacing the 120 by 60 it was created with.
    // Its visibility is left alone.
    image->resize(size);
}
