/*
 * Tracks whether edited values differ from their committed copies, for one editor, for one with an
 * active switch and for a group. Commit and revert run hooks of the derived class, while
 * checkForChanges() asks hasChangesInEditor() and stores the answer in a flag. When that flag
 * flips, its signal lets a manager recompute its own flag over its editors.
 */
#include "hmi_commonsource/CommonCore/FileTransfer/src/Backend/src/View/abstracteditor.h"

namespace DesignPatterns {

AbstractEditor::AbstractEditor(QObject *parent)
    : QObject(parent)
{ }

AbstractEditor::~AbstractEditor() = default;

bool AbstractEditor::hasChanges() const
{
    return m_hasChanges;
}

void AbstractEditor::commitChanges()
{
    commitContent();
    // Lowers the flag even when the derived commitContent() does not call checkForChanges().
    setHasChanges(false);
}

void AbstractEditor::revertChanges()
{
    // The flag is not touched here: revertContent() has to bring it down through its setters or
    // checkForChanges().
    revertContent();
}

void AbstractEditor::setHasChanges(bool hasChanges)
{
    if (hasChanges == m_hasChanges)
        return;
    m_hasChanges = hasChanges;
    emit hasChangesChanged(hasChanges);
}

void AbstractEditor::checkForChanges()
{
    setHasChanges(hasChangesInEditor());
}

AbstractActivatableEditor::AbstractActivatableEditor(QObject *parent)
    : AbstractEditor(parent)
{ }

AbstractActivatableEditor::~AbstractActivatableEditor() = default;

void AbstractActivatableEditor::commitContent()
{
    m_isActiveCommitted = m_isActive;
    commitActivatableContent();
}

void AbstractActivatableEditor::revertContent()
{
    // This only asks for the committed state; m_isActive, and with it the flag, moves when the
    // owner answers with setIsActive().
    requestIsActiveChange(m_isActiveCommitted);
    revertActivatableContent();
}

bool AbstractActivatableEditor::hasChangesInEditor() const
{
    if (m_isActive != m_isActiveCommitted)
        return true;
    return hasChangesInActivatableEditor();
}

bool AbstractActivatableEditor::getIsActive() const
{
    return m_isActive;
}

bool AbstractActivatableEditor::getIsActiveLocked() const
{
    return m_isActiveLocked;
}

void AbstractActivatableEditor::requestIsActiveChange(bool isActive)
{
    if (isActive != m_isActive)
        emit isActiveChangeRequested(isActive);
}

void AbstractActivatableEditor::setIsActiveLocked(bool isActiveLocked)
{
    if (isActiveLocked == m_isActiveLocked)
        return;
    m_isActiveLocked = isActiveLocked;
    emit isActiveLockedChanged(isActiveLocked);
}

void AbstractActivatableEditor::setIsActive(bool isActive)
{
    if (isActive == m_isActive)
        return;
    m_isActive = isActive;
    emit isActiveChanged(isActive);
    // Runs after the signal, so slots of isActiveChanged() still see the earlier has-changes flag.
    checkForChanges();
}

AbstractEditorManager::AbstractEditorManager(QObject *parent)
    : QObject(parent)
{ }

AbstractEditorManager::~AbstractEditorManager() = default;

bool AbstractEditorManager::hasChanges() const
{
    return m_hasChanges;
}

void AbstractEditorManager::commitChanges()
{
    const QList<AbstractEditor *> editors = getEditors();
    for (AbstractEditor *editor : editors) {
        if (editor)
            editor->commitChanges();
    }
}

void AbstractEditorManager::revertChanges()
{
    const QList<AbstractEditor *> editors = getEditors();
    for (AbstractEditor *editor : editors) {
        if (editor)
            editor->revertChanges();
    }
}

bool AbstractEditorManager::editorsHaveChanges() const
{
    const QList<AbstractEditor *> editors = getEditors();
    for (const AbstractEditor *editor : editors) {
        if (editor && editor->hasChanges())
            return true;
    }
    return false;
}

void AbstractEditorManager::onHasChangesChanged()
{
    // Asks all editors again, because one editor turning unchanged says nothing about the others:
    // with two edited, committing the first leaves the flag true.
    const bool hasChanges = editorsHaveChanges();
    if (hasChanges == m_hasChanges)
        return;
    m_hasChanges = hasChanges;
    emit hasChangesChanged(hasChanges);
}

} // namespace DesignPatterns
