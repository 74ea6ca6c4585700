/*
 * Fills a rich text template with one cheque's values and draws it on the page being printed. For
 * a single cheque, Get_Value_Between_Tags puts the series file's values into the window's edits;
 * RichEditToCanvas then loads the template, valuesOf reads those edits along with the cheque's
 * fields, and renderOn replaces and draws. The edits are the shared state, so they must be filled
 * before the drawing starts.
 */
#include "areas/printing/HeaderPrinting.h"

#include "core/cheque/ChequeDraft.h"
#include "frame/MainShell.h"
#include "platform/FileOps.h"
#include "platform/PrinterDevice.h"
#include "platform/Prompter.h"
#include "platform/RtfReader.h"
#include "platform/SoundCues.h"
#include "platform/TextFileEncoding.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextDocument>
#include <QVariant>

HeaderValues HeaderPrinting::valuesOf(const ChequeDraft &cheque, const HeaderFields &fields)
{
    HeaderValues v;
    v.insert(QStringLiteral("$ben$"), cheque.payeeAsTyped);
    v.insert(QStringLiteral("$som$"), cheque.headerAmount);
    v.insert(QStringLiteral("$date$"), cheque.date);
    v.insert(QStringLiteral("$lieu$"), cheque.place);
    v.insert(QStringLiteral("$lieu_date$"), cheque.placeAndDate);
    v.insert(QStringLiteral("$nom_bqu$"), cheque.formatName);
    v.insert(QStringLiteral("$num_chq$"), cheque.chequeNumber);
    v.insert(QStringLiteral("$num_cpt$"), cheque.accountNumber);
    // Free values and closing formulas come from the window's edits, not from the cheque, so they
    // are whatever the edits hold at this moment.
    for (int k = 1; k <= 9; ++k)
        v.insert(QStringLiteral("$div_%1$").arg(k), fields.freeValueEdit(k)->text());
    for (int k = 1; k <= 5; ++k)
        v.insert(QStringLiteral("$formul_polit_%1$").arg(k), fields.closingFormulaEdit(k)->text());
    return v;
}

void HeaderPrinting::setFreeValues(const HeaderFields &fields, const std::array<QString, 9> &values)
{
    // The array counts from 0 and the edits from 1: values[0] goes to div_1, values[8] to div_9.
    // An empty entry clears its edit.
    for (int k = 0; k < 9; ++k)
        fields.freeValueEdit(k + 1)->setText(values[std::size_t(k)]);
}

void HeaderPrinting::Get_Value_Between_Tags(const HeaderFields &fields, const MainShell &shell,
                                            const PrintPlacement &placement)
{
    if (placement.position != PrintPlacement::Position::A4Bas)
        return;
    const QString path = shell.seriesPathEdit()->text();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    QByteArray bytes;
    if (!FileOps::read(path, &bytes))
        return;
    QString text = TextFileEncoding::decode(bytes);
    // Pairs go first: "a\r\nb" becomes "a\nb", whereas replacing the lone \r first would leave two
    // line ends and an empty line between.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    setFreeValues(fields, HeaderTemplate::freeValues(text.split('\n')));
}

// error is written only on failure. A file that opens but does not parse gets the same message,
// with the reader's reason in place of the file's.
bool HeaderPrinting::load(const QString &path, QTextDocument *document, QString *error)
{
    QByteArray bytes;
    QString why;
    if (!FileOps::read(path, &bytes, &why)) {
        *error = QStringLiteral("Le fichier RTF d'entête\r\n%1\r\nne peut pas être lu : %2").arg(path, why);
        return false;
    }
    if (!RtfReader::read(bytes, document, &why)) {
        *error = QStringLiteral("Le fichier RTF d'entête\r\n%1\r\nne peut pas être lu : %2").arg(path, why);
        return false;
    }
    return true;
}

void HeaderPrinting::RichEditToCanvas(const HeaderFields &fields, PrinterDevice &device, const ChequeDraft &cheque)
{
    if (cheque.placement.position != PrintPlacement::Position::A4Bas)
        return;
    const QString path = fields.headerPathEdit()->text();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // Loaded afresh for each cheque, because renderOn replaces the variables in the document
    // itself and a filled one has no tags left for the next cheque.
    QTextDocument document;
    QString error;
    if (!load(path, &document, &error)) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QString(),
                                    error + QStringLiteral("\r\n\r\nLe chèque va être imprimé sans entête."));
        return;
    }
    renderOn(document, valuesOf(cheque, fields), device);
}

void HeaderPrinting::renderOn(QTextDocument &document, const HeaderValues &values, PrinterDevice &device)
{
    QPainter *canvas = device.canvas();
    if (!canvas)
        return;
    HeaderTemplate::replaceVariables(document, values);
    HeaderTemplate::render(document, *canvas, QRect(0, 0, device.printableWidth(), device.printableHeight()));
}
