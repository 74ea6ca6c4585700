#pragma once

#include "values/AmountDecimals.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// A fault of a series file as the runner reports it: one message box, which stops the run.
struct SeriesDiagnostic {
    enum class Kind {
        File, // a rule of the whole file, before any cheque
        Line, // a cheque line refused
        Pair, // a header variable without its other tag (the runner adds its cue and red status)
    };
    Kind kind = Kind::Line;
    QString caption;
    QString text;
};

// What the start of a run finds in the file. Line indexes count from 0.
struct SeriesStart {
    bool ok = false;
    int startLine = -1;             // the first of lines 0..7 holding <START>
    int firstCheque = -1;           // the line after it
    int endLine = -1;               // the first line holding </END>
    int chequeCount = 0;            // cheque lines between the start and the end line that print
    QList<SeriesDiagnostic> faults; // every box, in the order they are shown
};

// What the cheque in force can hold: a line that would not print as it is written is refused.
struct SeriesRules {
    AmountDecimals decimals = AmountDecimals::Two; // cb3decimal / cbNoDecimal
    int payeeMaxLength = 117;                      // the payee field's length
    // The payee line of the current format and the width of a text in the payee's font, unrounded,
    // both in millimetres; without a measure the line is not checked.
    quint16 payeeLineLength = 0;
    std::function<double(const QString &)> payeeLength;
};

// One cheque as its line gives it.
struct SeriesCheque {
    QString payee;
    QString amount; // as the amount field takes it: zero decimals dropped when decimals are refused
    std::array<QString, 3> stubLines;
    std::array<QString, 9> freeValues; // div_1 .. div_9
};

// One line between the start and the end line.
struct SeriesLine {
    enum class Kind {
        Cheque,  // checked whole: may be converted and printed
        Skip,    // blank, comment or without payee and amount tags: prints nothing
        Refused, // faults says why; nothing of it may be used
    };
    Kind kind = Kind::Skip;
    SeriesCheque cheque;
    QList<SeriesDiagnostic> faults;
};

// A series file: one cheque per line between a "<START>" line (one of the first eight) and the
// first "</END>" line, in a small tag language. Holds the lines and applies every rule of the
// format; it shows nothing.
class SeriesFile
{
public:
    // Lines ended by CR LF (a bare LF is taken as well), in the file's encoding.
    static QStringList linesOf(const QByteArray &bytes);

    explicit SeriesFile(QStringList lines, SeriesRules rules = {});

    const QStringList &lines() const { return m_lines; }
    // The line of that index; empty past the end of the file.
    QString lineAt(int index) const { return m_lines.value(index); }

    // The file-wide rules and the first cheque line's tags; ok when a run may start.
    SeriesStart start() const;
    // Every check of one cheque line, and its values when it passes.
    SeriesLine line(int index) const;

    // True when the line holds the tag, without regard to case.
    static bool holds(const QString &line, const QString &tag);
    // The value of a pair: between the first opening and the first closing tag; empty when the
    // closing tag stands before it or is missing, nothing when the opening tag is missing.
    static QString value(const QString &line, const QString &open, const QString &close);
    // The box that refuses a line, with its reason.
    static SeriesDiagnostic lineFault(const QString &line, const QString &reason);

private:
    int firstLineHolding(const QString &tag) const;
    bool isChequeLine(const QString &line) const;
    // The checks of a line, first S, then P (each fault), then A, then L.
    QList<SeriesDiagnostic> faultsOf(const QString &line) const;
    bool amountFault(const QString &line, const QString &amount, QList<SeriesDiagnostic> &faults) const;
    bool tagFault(const QString &line, QList<SeriesDiagnostic> &faults) const;
    bool characterFault(const QString &line, QList<SeriesDiagnostic> &faults) const;
    bool payeeFault(const QString &line, const QString &payee, QList<SeriesDiagnostic> &faults) const;

    QStringList m_lines;
    SeriesRules m_rules;
};
