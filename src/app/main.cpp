#include "app/TMainFormQL.h"
#include "platform/QuillaneApplication.h"

int main(int argc, char *argv[])
{
    QuillaneApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillane"));
    TMainFormQL window;
    window.show();
    return app.exec();
}
