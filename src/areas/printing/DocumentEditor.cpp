/*
 * Steps a text back and forth through snapshots and settles whether its window may close. The
 * subclass calls snapshot before it changes the text; undo and redo pass the ring's answer to
 * applyStep, which puts the text back. Closing runs through closeEvent, which asks FormCloseQuery
 * and, once allowed, calls FormClose. The two buttons must be set before the first snapshot, click
 * or reset, because they are used directly.
 */
#include "areas/printing/DocumentEditor.h"

#include "platform/HandlerGuard.h"
#include "platform/SoundCues.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QWidget>

using B = Prompter::Button;

DocumentEditor::DocumentEditor(QWidget *parent) : QDialog(parent)
{
    m_ring.MultipleUndoInit(SnapshotUndoRing::kCapacity);
}

DocumentEditor::~DocumentEditor() = default;

void DocumentEditor::setUndoRedoButtons(QWidget *undo, QWidget *redo)
{
    m_undoBtn = undo;
    m_redoBtn = redo;
}

void DocumentEditor::snapshot()
{
    m_ring.MultipleUndoSnapshot(currentState());
    m_redoBtn->setEnabled(false);
}

// The ring asks only for buttons to be switched off; the click handlers switch on the opposite one
// themselves.
void DocumentEditor::applyStep(const SnapshotUndoRing::Step &step)
{
    if (step.restore)
        restore(*step.restore);
    if (step.disableUndo)
        m_undoBtn->setEnabled(false);
    if (step.disableRedo)
        m_redoBtn->setEnabled(false);
}

void DocumentEditor::UndoBtnClick()
{
    const bool fromEmpty = documentEmpty();
    if (fromEmpty)
        undoFromEmpty(true);
    applyStep(m_ring.undo(currentState()));
    m_redoBtn->setEnabled(true);
    afterUndoRedoStep();
    if (fromEmpty)
        undoFromEmpty(false);
    // An undo never leaves the text empty; the step it runs does not bounce back.
    if (documentEmpty() && !m_inUndoRedo) {
        // RedoBtnClick would call back here if its own step also left the text empty; the flag
        // stops that. It also switches undo on, so undo can only be switched off after it.
        m_inUndoRedo = true;
        RedoBtnClick();
        m_inUndoRedo = false;
        m_undoBtn->setEnabled(false);
    }
}

void DocumentEditor::RedoBtnClick()
{
    applyStep(m_ring.redo());
    m_undoBtn->setEnabled(true);
    afterUndoRedoStep();
    if (documentEmpty() && !m_inUndoRedo) {
        m_inUndoRedo = true;
        UndoBtnClick();
        m_inUndoRedo = false;
        m_redoBtn->setEnabled(false);
    }
}

void DocumentEditor::RAZ_Undo_Redo()
{
    m_ring.MultipleUndoFree();
    m_ring.MultipleUndoInit(SnapshotUndoRing::kCapacity);
    m_undoBtn->setEnabled(false);
    m_redoBtn->setEnabled(false);
}

bool DocumentEditor::VerifEcrasement(const QString &path)
{
    if (!QFileInfo::exists(path))
        return true;
    SoundCues::JoueSon001();
    return Prompter::instance()->message(
               {QStringLiteral("Remplacement de fichiers..."),
                QStringLiteral("ATTENTION : le fichier \"%1\" existe déjà !\r\n\r\nDésirez-vous le remplacer ?")
                    .arg(QFileInfo(path).fileName()),
                Prompter::Icon::Warning,
                {B::Yes, B::No, B::Cancel},
                B::No}) == B::Yes;
}

bool DocumentEditor::closeQuery(bool modified, const QString &question, const std::function<bool()> &save)
{
    if (!modified)
        return true;
    SoundCues::JoueSon001();
    switch (Prompter::instance()->message(
        {QString(), question, Prompter::Icon::Warning, {B::Yes, B::No, B::Cancel}, B::Yes})) {
    case B::Yes:
        return save();
    case B::No:
        return true;
    default:
        return false;
    }
}

// Escape reaches a dialog as reject, which by default hides it without a close event; close() puts
// the same question first.
void DocumentEditor::reject()
{
    close();
}

void DocumentEditor::closeEvent(QCloseEvent *event)
{
    // Stays false when FormCloseQuery does not return an answer, so the window then stays open
    // with its text.
    bool allowed = false;
    guarded([this, &allowed] { allowed = FormCloseQuery(); })();
    if (!allowed) {
        event->ignore();
        return;
    }
    guarded([this] { FormClose(); })();
    event->accept();
    // The base closeEvent is not called, so done is what ends a running exec().
    QDialog::done(QDialog::Accepted);
}
