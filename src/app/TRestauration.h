#pragma once

#include "app/RestoredNumbers.h"
#include "platform/TransientNotice.h"

#include <QDialog>
#include <QListWidget>

#include <functional>

class ColorPanel;
class FormatsArea;
class QLabel;
class QMimeData;
class QPushButton;
class QTimer;
class WindowFrame;

// The restore dialog: the backups of Param/ listed, one dragged onto the yellow drop zone, then
// put back in place of the settings file and the program started again.
class TRestauration : public QDialog
{
    Q_OBJECT
public:
    // endWithoutSaving: from now on the main window's close skips its save, before the restart.
    TRestauration(QWidget &window, WindowFrame &frame, const FormatsArea &formats,
                  std::function<void()> endWithoutSaving);

    // The copy of the chosen backup that becomes the settings file.
    static inline const QString TransientCopyName = QStringLiteral("QuilparCopie.bak");

    void FormCreate();
    // Folders always; files only with the extension ".bak", whatever its case, but for the
    // restore's own transient copy.
    static bool ShellListView1AddFolder(const QString &path, bool isFolder);
    // Only a drag that comes from this dialog's list is taken.
    bool ListBox1DragOver(const QMimeData *data) const;
    void ListBox1DragDrop();
    void btnRestaurClick();
    void lblProprietesClick();
    void lblLectureClick();
    void BtnAideInterfaceRestauClick();
    void ClignoTimerlTimer();

    // What the list hands to a drag of its selection.
    QMimeData *dragData() const;
    // Lists Param/ again (after a rename or a deletion).
    void refreshList();

    NoticePace noticePace;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Patientez();
    // The display names the running program knows for each format.
    RestoredNumbers::Names knownNames() const;
    QString droppedName() const;
    void renameItem(QListWidgetItem *item);
    void deleteItem(QListWidgetItem *item);

    WindowFrame &m_frame;
    const FormatsArea &m_formats;
    std::function<void()> m_endWithoutSaving;
    QString m_root;
    QListWidget *m_list = nullptr;
    QListWidget *m_drop = nullptr;
    ColorPanel *m_led = nullptr;
    QLabel *m_indicator = nullptr;
    QLabel *m_properties = nullptr;
    QLabel *m_reading = nullptr;
    QPushButton *m_restore = nullptr;
    QTimer *m_blink = nullptr;
    bool m_refreshing = false;
};
