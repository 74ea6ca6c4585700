#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

// quillane_core is pure logic over Qt Core and Gui: none of its files, nor the headers beside
// them, may include a Widgets, PrintSupport, Network or Multimedia header.
TEST(Architecture, CoreFilesIncludeNoWidgets)
{
    QFile list(QStringLiteral(CORE_SOURCES_LIST));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QStringList sources = QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(sources.isEmpty());
    static const QRegularExpression forbidden(
        QStringLiteral(R"(#\s*include\s*[<"](Qt(Widgets|PrintSupport|Network|Multimedia)/|Q(Widget|Application|Dialog|MessageBox|Label|Printer|PrintDialog|Network\w*|Sound\w*|Media\w*|LineEdit|PushButton|MainWindow)\b))"));
    int checked = 0;
    for (QString src : sources) {
        if (!src.startsWith('/'))
            src = QStringLiteral(SOURCE_ROOT "/") + src;
        for (const QString &file : {src, src.left(src.lastIndexOf('.')) + QStringLiteral(".h")}) {
            QFile f(file);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            ++checked;
            const QString text = QString::fromUtf8(f.readAll());
            const auto m = forbidden.match(text);
            EXPECT_FALSE(m.hasMatch()) << file.toStdString() << ": " << m.captured(0).toStdString();
        }
    }
    EXPECT_GT(checked, 0);
}
