#pragma once

#include <QString>

#include <array>
#include <cstdint>

// What the main window keeps beside its controls: the start-up's flags, the choices as last
// loaded or saved, the remembered printer and the cheques printed. The settings rows and the
// program body's services are handed this, not the window.
class ProgramState
{
public:
    // Cheques printed so far ([SHOW] NbrChqPrint).
    int printedChequeCount() const { return m_printedChequeCount; }
    void setPrintedChequeCount(int count) { m_printedChequeCount = count; }

    // Start-up state of the window.
    int FormShowDone = 0;
    int UpdateCheckPending = 0;
    int TipPending = 0;
    int Migr4To5Done = 0;
    // Last loaded or saved codes of Banque, Orientation, Datage, Compte, Tags, AngleTOSize, AngleTOColor.
    std::array<std::uint8_t, 7> ChoiceCodes{};
    QString PrinterIndexText;
    // The remembered printer's name ([PRINT] PrinterName), found first since the index can change.
    QString printerNameText;
    QString PayeeCopy;
    QString ChosenFontName;
    bool BankPromptOpen = false;

protected:
    ~ProgramState() = default;

private:
    int m_printedChequeCount = 0;
};
