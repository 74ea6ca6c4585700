#pragma once

#include "core/printing/SnapshotUndoRing.h"
#include "platform/Prompter.h"

#include <QDialog>

#include <functional>

class QCloseEvent;
class QWidget;

// What the header editor and the series editor share: undo and redo over a snapshot ring with
// their two buttons, the question before replacing a file and the one before closing with
// changes not saved. The editor says how to take and put back a snapshot of its text.
class DocumentEditor : public QDialog
{
    Q_OBJECT
public:
    explicit DocumentEditor(QWidget *parent = nullptr);
    ~DocumentEditor() override;

    void UndoBtnClick();
    void RedoBtnClick();
    // A new ring, both buttons off.
    virtual void RAZ_Undo_Redo();

protected:
    virtual SnapshotUndoRing::Snapshot currentState() const = 0;
    virtual void restore(const SnapshotUndoRing::Snapshot &state) = 0;
    virtual bool documentEmpty() const = 0;
    // After each undo or redo step, before the check that the text is not left empty.
    virtual void afterUndoRedoStep() {}
    // Around an undo that starts from an empty document.
    virtual void undoFromEmpty(bool /*on*/) {}

    void setUndoRedoButtons(QWidget *undo, QWidget *redo);
    // Before a change; ends any redo run.
    void snapshot();
    SnapshotUndoRing &ring() { return m_ring; }
    const SnapshotUndoRing &ring() const { return m_ring; }

    // True when the file may be written: it does not exist, or the user chose to replace it.
    static bool VerifEcrasement(const QString &path);
    // The close-time question when there are changes: true lets the window close ("Non", or a
    // save that succeeded); a cancelled, refused or failed save keeps the window open with its text.
    static bool closeQuery(bool modified, const QString &question, const std::function<bool()> &save);

    virtual bool FormCloseQuery() = 0;
    virtual void FormClose() {}
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void applyStep(const SnapshotUndoRing::Step &step);

    SnapshotUndoRing m_ring;
    QWidget *m_undoBtn = nullptr;
    QWidget *m_redoBtn = nullptr;
    bool m_inUndoRedo = false;
};
