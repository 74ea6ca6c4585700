#pragma once

class QLineEdit;

// An entry field whose text is stored in a Windows-1252 file (the settings, the journal): a
// character the code page cannot hold, or a control character (a line break, a tab), is refused as
// it is typed or pasted, with a beep and a short notice, instead of being written as "?" or
// breaking a line later.
class Cp1252Field
{
public:
    static void install(QLineEdit *edit);
    // A paste that the field's length cuts is told, with what the field took of it: the rest of
    // a long text would be lost without a word.
    static void tellCutPastes(QLineEdit *edit);

    static inline const char *const NoticeText =
        "\r\nCe caractère ne peut pas être enregistré : seuls les caractères de l'alphabet occidental "
        "(Windows-1252) sont acceptés.";
    static inline const char *const ControlNoticeText =
        "\r\nCe texte ne peut pas être enregistré : un retour à la ligne ou une tabulation ne peut pas figurer "
        "dans ce champ.";
    static inline const char *const OtherControlNoticeText =
        "\r\nCe texte ne peut pas être enregistré : un caractère de contrôle ne peut pas figurer dans ce champ.";
    static inline const char *const NoticeCaption = "Caractère refusé...";
    static inline const char *const CutNoticeCaption = "Texte coupé...";
};
