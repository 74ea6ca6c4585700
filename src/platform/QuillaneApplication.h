#pragma once

#include <QApplication>

// The application object of both programs: every event handler runs inside the handler guard, so
// an error that no code catches ends that handler and shows the default error box.
class QuillaneApplication : public QApplication
{
    Q_OBJECT
public:
    QuillaneApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Qt's own dialogs (print, page set-up, file, colour, font) speak French whatever the
    // desktop's language. Returns how many of Qt's French catalogues were installed.
    static int installFrenchTranslations(QCoreApplication &app);
};
