#include "migraport/TForm1.h"
#include "platform/QuillaneApplication.h"

#include <QFont>

int main(int argc, char *argv[])
{
    QuillaneApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Migraport"));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    // The form is never shown, so closing the last box must not end the program before its end.
    QApplication::setQuitOnLastWindowClosed(false);

    TForm1 Form1;
    Form1.FormCreate();
    return app.exec();
}
