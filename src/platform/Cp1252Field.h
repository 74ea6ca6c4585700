#pragma once

class QLineEdit;

// An entry field whose text is stored in a Windows-1252 file (the settings, the journal): a
// character the code page cannot hold, or a line break or tab, is refused as it is typed or
// pasted, with a beep and a short notice, instead of being written as "?" or breaking a line later.
class Cp1252Field
{
public:
    static void install(QLineEdit *edit);

    static inline const char *const NoticeText =
        "\r\nCe caractère ne peut pas être enregistré : seuls les caractères de l'alphabet occidental "
        "(Windows-1252) sont acceptés.";
    static inline const char *const ControlNoticeText =
        "\r\nCe texte ne peut pas être enregistré : un retour à la ligne ou une tabulation ne peut pas figurer "
        "dans ce champ.";
    static inline const char *const NoticeCaption = "Caractère refusé...";
};
