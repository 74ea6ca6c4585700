#include "areas/printing/ChequeFacePrinter.h"

#include "areas/face/FaceArea.h"
#include "areas/face/SlantedLabel.h"
#include "areas/formats/FormatsArea.h"
#include "areas/printing/HeaderPrinting.h"
#include "areas/printing/PrintingArea.h"
#include "areas/printing/SignatureSettings.h"
#include "areas/stub_back/StubBackArea.h"
#include "core/cheque/ChequeDraft.h"
#include "core/cheque/ChequeRun.h"
#include "core/cheque/NumberStore.h"
#include "core/cheque/PrintOutcome.h"
#include "core/face/PrintedTextWidth.h"
#include "core/formats/AccountNumberKeys.h"
#include "core/formats/BankFormatTable.h"
#include "core/formats/ChequeNumber.h"
#include "core/formats/FormatLayout.h"
#include "core/printing/FacePrintRow.h"
#include "core/printing/JournalEntry.h"
#include "core/printing/JournalFile.h"
#include "core/printing/PrintInProgress.h"
#include "core/printing/PrintPosition.h"
#include "core/program/PrintStopPoint.h"
#include "core/program/SettingsFile.h"
#include "core/stub_back/AccountSlot.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "platform/PrinterDevice.h"
#include "platform/Printers.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/SoundCues.h"
#include "platform/WindowsFonts.h"
#include "values/BankFormat.h"
#include "values/MillimetresText.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QCheckBox>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>

#include <cmath>
#include <map>
#include <memory>

namespace {

using Element = FacePrintRow::Element;

struct Group {
    int ChequeDraft::Fonts::*size;
    int defaultSize;
    bool bold;
};
constexpr Group kWords{&ChequeDraft::Fonts::words, 9, true};
constexpr Group kPayee{&ChequeDraft::Fonts::payee, 12, false};
constexpr Group kFigures{&ChequeDraft::Fonts::figures, 14, true};
constexpr Group kPlaceDate{&ChequeDraft::Fonts::placeDate, 10, false};

// The face and the size the group prints in.
QString familyOf(const ChequeDraft::Fonts &fonts)
{
    return fonts.systemFace ? QStringLiteral("MS Sans Serif") : fonts.family;
}

int sizeOf(const ChequeDraft::Fonts &fonts, const Group &g)
{
    // The size the words were measured with, so that what fits on screen fits on the page.
    return fonts.systemFace ? g.defaultSize : fonts.*g.size;
}

QFont fontOf(const ChequeDraft::Fonts &fonts, const Group &g)
{
    return WindowsFonts::font(familyOf(fonts), sizeOf(fonts, g), g.bold);
}

// The page draws in the printer's resolution, where the font's advances are not those of the
// 100-pixel measure of the fills (a pixel size rounded up, then whole pixels): the width held
// against a line and told to the user is the one the printer draws.
double printedMillimetres(const ChequeDraft::Fonts &fonts, const Group &g, const QString &text)
{
    const PrinterCaps caps = PrintingArea::currentCaps();
    return PrintedTextWidth(fontOf(fonts, g), caps.dpiX, caps.dpiY).millimetres(text);
}

struct Placed {
    Element element;
    QString text;
    int h = 0, v = 0;
};

// The positions on the cheque go to 175 mm from its left edge.
constexpr int kChequeWidth = 175;

void refuseTooWide(const QString &field, const QString &text, double length, int room, const QString &font, int size)
{
    SoundCues::JoueSon004();
    Prompter::Message m;
    m.icon = Prompter::Icon::Warning;
    m.text = QStringLiteral("VOTRE ATTENTION S'IL VOUS PLAÎT\r\n\r\n%1 « %2 » mesure %3 millimètres dans la fonte %4 "
                            "de taille %5 : sa ligne sur le chèque du format en cours en mesure %6.\r\n\r\nIl "
                            "déborderait sur les autres champs du chèque : l'impression est donc refusée.\r\n\r\n"
                            "Veuillez raccourcir ce texte, ou bien réduire la taille %5 de cette fonte.")
                 .arg(field, text)
                 .arg(MillimetresText(length))
                 .arg(font)
                 .arg(size)
                 .arg(room);
    Prompter::instance()->message(m);
}

} // namespace

double ChequeFacePrinter::payeeMillimetres(const ChequeDraft::Fonts &fonts, const QString &text)
{
    return printedMillimetres(fonts, kPayee, text);
}

bool ChequeFacePrinter::fieldsFitTheirLines(const ChequeDraft &cheque)
{
    const FacePrintRow *row = cheque.format ? FacePrintRow::bySuffix(cheque.format->SpinSuffix) : nullptr;
    if (!row)
        return true;
    const ChequeDraft::Layout &layout = cheque.layout;
    const ChequeDraft::Fonts &fonts = cheque.fonts;
    // The name without its fill: the conversion that comes before every print has filled it
    // afresh for this name, so the page draws this name and a fill that ends at the line.
    const QString &payee = cheque.payeeAsTyped;
    if (const std::optional<int> line = layout.millimetres(16); line && !payee.isEmpty()) {
        const double length = payeeMillimetres(fonts, payee);
        if (length > *line) {
            refuseTooWide(QStringLiteral("Le bénéficiaire"), payee, length, *line, familyOf(fonts),
                          sizeOf(fonts, kPayee));
            return false;
        }
    }
    // The place has no line length of its own: it runs up to the date when the date is printed on
    // the same row after it, else up to the right edge of the cheque.
    const QString &place = cheque.place;
    const std::optional<int> px = layout.millimetres(FacePrintRow::horizontalField(Element::Place));
    const std::optional<int> py = layout.millimetres(FacePrintRow::verticalField(Element::Place));
    const std::optional<int> dx = layout.millimetres(FacePrintRow::horizontalField(Element::Date));
    const std::optional<int> dy = layout.millimetres(FacePrintRow::verticalField(Element::Date));
    if (place.isEmpty() || !px || !py || !dx || !dy)
        return true;
    const int x = *px + row->correctionX(Element::Place), y = *py + row->correctionY(Element::Place);
    const int dateX = *dx + row->correctionX(Element::Date), dateY = *dy + row->correctionY(Element::Date);
    const double rowHeight = sizeOf(fonts, kPlaceDate) * 25.4 / 72.0;
    const bool dateAfterOnRow = dateX > x && std::abs(dateY - y) < rowHeight;
    const int room = (dateAfterOnRow ? dateX : kChequeWidth) - x;
    const double length = printedMillimetres(fonts, kPlaceDate, place);
    if (length <= room)
        return true;
    refuseTooWide(QStringLiteral("Le lieu"), place, length, room, familyOf(fonts), sizeOf(fonts, kPlaceDate));
    return false;
}

bool ChequeFacePrinter::print(const FacePrintContext &w, const ChequeDraft &cheque)
{
    if (!cheque.format)
        return false;
    const BankFormat &format = *cheque.format;
    const FacePrintRow *row = FacePrintRow::bySuffix(format.SpinSuffix);
    if (!row)
        return false;
    const FormatLayout layout(format);
    std::vector<Placed> fields{
        {Element::Words1, cheque.wordsLines[0]},
        {Element::Words2, cheque.wordsLines[1]},
    };
    if (format.Shape == LayoutShape::ThreeLine)
        fields.push_back({Element::Words3, cheque.wordsLines[2]});
    fields.push_back({Element::Payee, cheque.payeeAsPrinted});
    fields.push_back({Element::Figures, cheque.printedFigures()});
    fields.push_back({Element::Place, cheque.place});
    fields.push_back({Element::Date, cheque.date});

    // Every layout value is read before the job starts, so a bad one prints nothing.
    for (Placed &f : fields) {
        for (auto [n, out] : {std::pair{FacePrintRow::horizontalField(f.element), &f.h},
                              std::pair{FacePrintRow::verticalField(f.element), &f.v}}) {
            const std::optional<int> value = cheque.layout.millimetres(n);
            if (!value) {
                const auto held = cheque.layout.texts.find(n);
                const QString text = held != cheque.layout.texts.end() ? held->second.trimmed() : QString();
                SoundCues::JoueSon004();
                Prompter::instance()->error(
                    QString(), QStringLiteral("La valeur « %1 » du réglage %2 n'est pas un nombre entier de "
                                              "millimètres.\r\n\r\nAucun chèque n'a été imprimé.")
                                   .arg(text, layout.editName(n)));
                return false;
            }
            *out = *value;
        }
    }

    if (!fieldsFitTheirLines(cheque))
        return false;

    // A number that cannot be advanced prints nothing: it is taken before the page.
    const QString &number = cheque.chequeNumber;
    try {
        ChequeNumber::advance(number);
    } catch (const QuillaneError &) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QString(), QStringLiteral("Le numéro de chèque « %1 » n'est pas un nombre entier."
                                                              "\r\n\r\nAucun chèque n'a été imprimé.")
                                                   .arg(number));
        return false;
    }

    // A journal that is no file would refuse the entry only once the paper is used.
    if (const QString what = FileOps::notAFileMessage(
            JournalFile::GetPathJournal(JournalEntry::selectionOf(cheque, w.printing.journalSwitches())));
        !what.isEmpty()) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QString(), what + QStringLiteral("\r\n\r\nAucun chèque n'a été imprimé."));
        return false;
    }

    PrinterDevice *device = Printers::current();
    if (!device)
        return false;
    // The signature is read before the job: a picture that is gone prints nothing.
    if (cheque.signature && !w.window.findChild<SignatureSettings *>()->prepare())
        return false;
    ChequeRun run(world(w), *device, JournalEntry{cheque, w.printing.journalSwitches(), QDateTime()});
    if (!run.take())
        return false;
    // A pending job of the account may have freed or used a number: the cheque takes the one left,
    // which the page (the letter header) shows too.
    ChequeDraft numbered = cheque;
    numbered.chequeNumber = run.number();
    if (run.number() != cheque.chequeNumber)
        showNumber(w, run.number());
    const PrintPlacement &placement = numbered.placement;
    if (!w.printing.beginJobAt(*device, placement)) {
        run.dropped();
        return false;
    }
    try {
        const PrinterCaps caps = PrintingArea::currentCaps();
        QPainter &canvas = *device->canvas();
        RichEditToCanvas(w, canvas, 100, numbered);
        if (numbered.signature)
            PrintSign(w, canvas, numbered);
        canvas.setPen(Qt::black);
        canvas.setBrush(Qt::NoBrush);
        for (const Placed &f : fields) {
            switch (f.element) {
            case Element::Words1:
                canvas.setFont(fontOf(numbered.fonts, kWords));
                break;
            case Element::Payee:
                canvas.setFont(fontOf(numbered.fonts, kPayee));
                break;
            case Element::Figures:
                canvas.setFont(fontOf(numbered.fonts, kFigures));
                break;
            case Element::Place:
                canvas.setFont(fontOf(numbered.fonts, kPlaceDate));
                break;
            default:
                break;
            }
            if (f.text.isEmpty())
                continue;
            const QPoint at = row->canvasPoint(caps, placement, f.element, f.h, f.v);
            canvas.drawText(QRectF(at.x(), at.y(), 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, f.text);
        }
        if (numbered.stub.shown)
            PrintSoucheHaute(w, canvas, numbered);
        if (numbered.slantedLabel)
            PrintAngleTextOut(w, canvas, numbered);
    } catch (...) {
        device->abortJob();
        run.dropped();
        throw;
    }
    const PrintOutcome outcome = run.finish();
    if (outcome.counts()) {
        if (QLineEdit *amount = w.face.amountEdit())
            amount->setFocus();
    }
    // The panel shows the account's next number as stored: advanced, given back, or kept for a job
    // that may still print.
    if (run.hasAccount())
        showNumber(w, run.next());
    else if (outcome.counts())
        w.formats.IncrementerChqMemory(numbered);
    return outcome.counts();
}

void ChequeFacePrinter::showNumber(const FacePrintContext &w, const QString &number)
{
    if (QObject *panel = w.findControl(QStringLiteral("RbPanelNumeroChq")))
        panel->setProperty("text", number);
}

ChequeRun::Reply ChequeFacePrinter::ask(const ChequeRun::Question &q)
{
    using Kind = ChequeRun::Question::Kind;
    using B = Prompter::Button;
    Prompter::Message m;
    m.caption = q.caption;
    m.text = q.text;
    switch (q.kind) {
    case Kind::Notice:
        SoundCues::JoueSon011();
        m.icon = Prompter::Icon::Information;
        break;
    case Kind::Warning:
        SoundCues::JoueSon004();
        m.icon = Prompter::Icon::Warning;
        break;
    case Kind::Failure:
        SoundCues::JoueSon004();
        m.icon = Prompter::Icon::Error;
        break;
    case Kind::CameOut:
        SoundCues::JoueSon004();
        m.icon = Prompter::Icon::Question;
        m.buttons = {B::Yes, B::No};
        // A cheque that may be out in the world is better journaled than forgotten.
        m.defaultButton = B::Yes;
        m.escapable = false;
        break;
    case Kind::PendingJob:
        SoundCues::JoueSon004();
        m.icon = Prompter::Icon::Question;
        m.buttons = {B::Wait, B::Withdraw, B::UseNext};
        m.defaultButton = B::Wait;
        m.escapable = false;
        break;
    }
    switch (Prompter::instance()->message(m)) {
    case B::Ok:
        return ChequeRun::Reply::Ok;
    case B::Yes:
        return ChequeRun::Reply::Yes;
    case B::No:
        return ChequeRun::Reply::No;
    case B::Wait:
        return ChequeRun::Reply::Wait;
    case B::Withdraw:
        return ChequeRun::Reply::Withdraw;
    case B::UseNext:
        return ChequeRun::Reply::UseNext;
    default:
        return ChequeRun::Reply::None;
    }
}

ChequeRun::World ChequeFacePrinter::world(const FacePrintContext &w)
{
    ChequeRun::World world;
    world.settingsPath = SettingsFile::path();
    world.ask = &ChequeFacePrinter::ask;
    world.journal = [](const JournalEntry &entry) { writeJournal(entry); };
    // The devices of other printers, opened once they are asked for, live as long as the world.
    auto opened = std::make_shared<std::map<QString, std::unique_ptr<PrinterDevice>>>();
    world.deviceOf = [opened](const QString &name) -> PrinterDevice * {
        if (PrinterDevice *current = Printers::current(); current && current->name() == name)
            return current;
        std::unique_ptr<PrinterDevice> &d = (*opened)[name];
        if (!d && Printers::indexOf(name) >= 0)
            d = Printers::open(name);
        return d.get();
    };
    world.counted = w.countPrinted;
    // Only the selection is asked: the whole cheque in hand would read every layout edit, building
    // its tab, for a number that a start-up check may store.
    FormatsArea &formats = w.formats;
    world.numberStored = [&w, &formats](const QString &key, const QString &next) {
        const auto slot = AccountSlot::fromSelection(formats.checkedFormat(), formats.checkedAccount());
        if (slot && NumberStore::key(AccountNumberKeys::numberAccount(slot->format(), slot->account()))
                            .compare(key, Qt::CaseInsensitive) == 0)
            showNumber(w, next);
    };
    world.now = [] { return Clock::now(); };
    world.reportWriteFailure = w.reportWriteFailure;
    world.keepPrintMarkToClear = w.keepPrintMarkToClear;
    return world;
}

void ChequeFacePrinter::checkInterruptedPrint(const FacePrintContext &w)
{
    ChequeRun::atStartUp(world(w));
}

void ChequeFacePrinter::GestionJournalEcritures(const FacePrintContext &w, const ChequeDraft &cheque)
{
    // The journal's schema draws each line of the entry from the cheque.
    writeJournal(JournalEntry{cheque, w.printing.journalSwitches(), Clock::now()});
}

void ChequeFacePrinter::writeJournal(const JournalEntry &entry)
{
    const JournalFile::WriteResult r = JournalFile::GestionJournalEcritures(entry);
    if (!r.ok) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QString(), r.error);
        return;
    }
    if (r.announce) {
        SoundCues::JoueSon011();
        Prompter::instance()->information(QString(), r.creationMessage());
    }
}

void ChequeFacePrinter::Get_Value_Between_Tags(const FacePrintContext &w, const ChequeDraft &cheque)
{
    HeaderPrinting::Get_Value_Between_Tags(w.printing, w.shell, cheque.placement);
}

// The header is laid out at the printer's own resolution, so the old fixed divisor has no use.
void ChequeFacePrinter::RichEditToCanvas(const FacePrintContext &w, QPainter &, int, const ChequeDraft &cheque)
{
    if (PrinterDevice *device = Printers::current())
        HeaderPrinting::RichEditToCanvas(w.printing, *device, cheque);
}

void ChequeFacePrinter::PrintSign(const FacePrintContext &w, QPainter &canvas, const ChequeDraft &cheque)
{
    w.window.findChild<SignatureSettings *>()->PrintSign(canvas, PrintingArea::currentCaps(), cheque.placement);
}

void ChequeFacePrinter::PrintSoucheHaute(const FacePrintContext &w, QPainter &canvas, const ChequeDraft &cheque)
{
    w.stubBack.PrintSoucheHaute(canvas, PrintingArea::currentCaps(), cheque);
}

void ChequeFacePrinter::PrintAngleTextOut(const FacePrintContext &w, QPainter &canvas, const ChequeDraft &cheque)
{
    w.window.findChild<SlantedLabel *>()->PrintAngleTextOut(canvas, PrintingArea::currentCaps(), cheque.placement);
}
