#pragma once

#include <QList>
#include <QObject>

namespace DesignPatterns {

// An edited object beside its committed state. Every setter of a derived editor
// calls checkForChanges() after changing a value; hasChangesChanged() is emitted
// only when the flag really flips.
class AbstractEditor : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(AbstractEditor)
    Q_PROPERTY(bool hasChangesInEditor READ hasChangesInEditor NOTIFY hasChangesChanged)
public:
    explicit AbstractEditor(QObject *parent = nullptr);
    ~AbstractEditor() override;

public slots:
    virtual bool hasChanges() const;
    virtual void commitChanges();
    virtual void revertChanges();
    virtual void commitContent() = 0;
    virtual void revertContent() = 0;
    virtual bool hasChangesInEditor() const = 0;

signals:
    void hasChangesChanged(bool hasChanges);

protected:
    void setHasChanges(bool hasChanges);
    void checkForChanges();

private:
    bool m_hasChanges = false;
};

// An editor whose object can be switched active or inactive. Writing isActive only
// asks: the owner answers isActiveChangeRequested() by calling setIsActive(). The
// lock is stored and announced; it does not stop requests.
class AbstractActivatableEditor : public AbstractEditor
{
    Q_OBJECT
    Q_DISABLE_COPY(AbstractActivatableEditor)
    Q_PROPERTY(bool isActive READ getIsActive WRITE requestIsActiveChange NOTIFY isActiveChanged)
    Q_PROPERTY(bool isActiveLocked READ getIsActiveLocked NOTIFY isActiveLockedChanged)
public:
    explicit AbstractActivatableEditor(QObject *parent = nullptr);
    ~AbstractActivatableEditor() override;

    void commitContent() override;
    void revertContent() override;
    bool hasChangesInEditor() const override;

public slots:
    virtual bool getIsActive() const;
    virtual bool getIsActiveLocked() const;
    virtual void requestIsActiveChange(bool isActive);
    virtual void setIsActiveLocked(bool isActiveLocked);
    virtual bool hasChangesInActivatableEditor() const = 0;
    virtual void commitActivatableContent() = 0;
    virtual void revertActivatableContent() = 0;

public:
    void setIsActive(bool isActive);

signals:
    void isActiveChangeRequested(bool isActive);
    void isActiveChanged(bool isActive);
    void isActiveLockedChanged(bool isActiveLocked);

private:
    bool m_isActive = false;
    bool m_isActiveCommitted = false;
    bool m_isActiveLocked = false;
};

// A set of editors committed and reverted together, with one has-changes flag over
// all of them. The derived manager connects each editor's hasChangesChanged() to
// onHasChangesChanged().
class AbstractEditorManager : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(AbstractEditorManager)
    Q_PROPERTY(bool hasChanges READ hasChanges NOTIFY hasChangesChanged)
public:
    explicit AbstractEditorManager(QObject *parent = nullptr);
    ~AbstractEditorManager() override;

    virtual QList<DesignPatterns::AbstractEditor *> getEditors() const = 0;

    bool hasChanges() const;
    void commitChanges();
    void revertChanges();
    bool editorsHaveChanges() const;

public slots:
    void onHasChangesChanged();

signals:
    void hasChangesChanged(bool hasChanges);

private:
    bool m_hasChanges = false;
};

} // namespace DesignPatterns
