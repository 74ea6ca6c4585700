// The yardstick of the whole-process start-up benchmark: a plain Qt Widgets window with 50 line
// edits, built like the program, that quits once its first paint is over.
#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

namespace {
struct QuitAfterFirstPaint : QObject {
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); });
        }
        return false;
    }
};
} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    auto *grid = new QGridLayout(&window);
    for (int i = 0; i < 50; ++i)
        grid->addWidget(new QLineEdit(QStringLiteral("Champ %1").arg(i + 1)), i / 5, i % 5);
    QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return app.exec();
}
