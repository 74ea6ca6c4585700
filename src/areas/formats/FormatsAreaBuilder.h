#pragma once

#include <array>
#include <vector>

class ColorPanel;
class FormatMenuPopup;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QRadioButton;
class QToolButton;
class QWidget;

// The controls of the formats area, made in the main window at their drawn places under their
// given names: the format menu, the chosen format's name, the account radios, the account and
// cheque number panels and the bank shortcuts. FormatsArea connects them to its handlers.
class FormatsAreaBuilder
{
public:
    // Where the controls go: the menu and its popup belong to the window, the rest stands on the
    // face's base panel, the window's client and its toolbar.
    struct Places {
        QWidget &window;
        QWidget *base;
        QWidget *client;
        QWidget *toolBar;
    };
    explicit FormatsAreaBuilder(const Places &at);

    static constexpr int kNameColour = 0xFFC1C1;
    static constexpr int kSilver = 0xC0C0C0;
    // A label's text colour (a Windows colour) and weight.
    static void setFontLook(QWidget *w, int windowsColour, bool bold);

    QMenu *menu = nullptr;
    QAction *noFormatItem = nullptr;
    // By BankFormatIndex.
    std::vector<QAction *> formatItems;
    FormatMenuPopup *popup = nullptr;
    QLabel *name = nullptr;
    QLineEdit *nameFilter = nullptr;
    ColorPanel *accountPanel = nullptr;
    std::array<QRadioButton *, 9> accountRadios{};
    QLabel *accountIndicator = nullptr;
    QLabel *accountNumberTitle = nullptr;
    QLabel *accountNumber = nullptr;
    QLabel *chequeNumberTitle = nullptr;
    QLabel *chequeNumber = nullptr;
    std::array<QToolButton *, 10> shortcutButtons{};
};
