#include "platform/QuillaneApplication.h"

#include "platform/DefaultErrorBox.h"
#include "platform/HandlerGuard.h"

QuillaneApplication::QuillaneApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool QuillaneApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        DefaultErrorBox::show(HandlerGuard::describeCurrentException());
        return false;
    }
}
