#include "hmi/plcdata/plctags.h"
#include "testing/support/testsupport.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlPropertyMap>
#include <QtQuickTest>

// One row of the table as the backend hands it to the page.
class FakeRow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString bezeichnung MEMBER bezeichnung CONSTANT)
    Q_PROPERTY(QString bezeichnung2 MEMBER bezeichnung2 CONSTANT)
    Q_PROPERTY(QString anzeigeGesamt MEMBER anzeigeGesamt CONSTANT)
    Q_PROPERTY(QString anzeigeAuftrag MEMBER anzeigeAuftrag CONSTANT)
    Q_PROPERTY(QString unit MEMBER unit CONSTANT)
public:
    using QObject::QObject;
    QString bezeichnung;
    QString bezeichnung2;
    QString anzeigeGesamt;
    QString anzeigeAuftrag;
    QString unit;
};

// Stands in for protocolScreenBackend: the page's invokables and signals; every call
// is recorded, the choice of a user with the text the page had written by then.
class FakeProtocolBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList calls READ calls NOTIFY callsChanged)
public:
    explicit FakeProtocolBackend(QQmlPropertyMap *control)
        : m_control(control)
    { }

    QStringList calls() const { return m_calls; }

    Q_INVOKABLE QList<QObject *> getListViewProtocolData()
    {
        record(QStringLiteral("getListViewProtocolData"));
        // The rows are children of this object, so the JavaScript garbage collector leaves them
        // alone after the page has received them.
        return m_rows;
    }
    Q_INVOKABLE void onVisibleChanged(bool visible)
    {
        record(QStringLiteral("onVisibleChanged(%1)").arg(visible ? "true" : "false"));
    }
    Q_INVOKABLE void m_cbUser_SelectedIndexChanged()
    {
        // The text is read at the moment of the call, so a page that wrote its selection after the
        // call would be recorded with the old text.
        record(QStringLiteral("m_cbUser_SelectedIndexChanged(%1)")
                   .arg(m_control->value(QStringLiteral("m_cbUser.SelectedText")).toString()));
    }
    Q_INVOKABLE void softKey1OnClick() { record(QStringLiteral("softKey1OnClick")); }
    Q_INVOKABLE void softKeyReloadOnClick() { record(QStringLiteral("softKeyReloadOnClick")); }
    Q_INVOKABLE void softKey3OnClick() { record(QStringLiteral("softKey3OnClick")); }
    Q_INVOKABLE void softKey4OnClick() { record(QStringLiteral("softKey4OnClick")); }
    Q_INVOKABLE void softKey5OnClick() { record(QStringLiteral("softKey5OnClick")); }
    Q_INVOKABLE void m_sisUserChange_Change() { record(QStringLiteral("m_sisUserChange_Change")); }
    Q_INVOKABLE void resetEntryClicked(int entryIndex)
    {
        record(QStringLiteral("resetEntryClicked(%1)").arg(entryIndex));
    }
    Q_INVOKABLE void checkCurrentIndex(int entryIndex)
    {
        record(QStringLiteral("checkCurrentIndex(%1)").arg(entryIndex));
    }

    // Test controls.
    Q_INVOKABLE void clearCalls()
    {
        m_calls.clear();
        emit callsChanged();
    }
    // The rows the next fetch returns; the previous ones stay alive until reset.
    Q_INVOKABLE void setRows(int count)
    {
        // Only the pointers are dropped. No signal is sent either: the page sees the new rows once
        // announceRows() makes it fetch again.
        m_rows.clear();
        for (int i = 0; i < count; ++i) {
            auto *row = new FakeRow(this);
            row->bezeichnung = QStringLiteral("Line %1").arg(i);
            row->anzeigeGesamt = QString::number(i * 10);
            row->anzeigeAuftrag = QString::number(i);
            row->unit = QStringLiteral("h:min:ss");
            m_rows << row;
        }
    }
    Q_INVOKABLE void announceRows() { emit refreshListView(); }
    Q_INVOKABLE void announceUserList() { emit refreshFrontendUserList(); }

signals:
    void refreshListView();
    void refreshFrontendUserList();
    void callsChanged();

private:
    void record(const QString &call)
    {
        m_calls << call;
        emit callsChanged();
    }

    QQmlPropertyMap *m_control;
    QStringList m_calls;
    QList<QObject *> m_rows;
};

// The maps the page reads; reset() empties them between the test functions.
class PageMaps : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void reset()
    {
        for (QQmlPropertyMap *map : {&control, &backendData, &plcData})
            for (const QString &key : map->keys())
                map->clear(key);
    }
    // Whether the map holds a value for the key (QML reads add empty ones).
    Q_INVOKABLE bool hasControlValue(const QString &key) const { return control.value(key).isValid(); }

    QQmlPropertyMap control;
    QQmlPropertyMap backendData;
    QQmlPropertyMap plcData;
};

class ProtocolPageSetup : public QObject
{
    Q_OBJECT
public:
    // The backend keeps a pointer to the control map to read the selected user from it.
    ProtocolPageSetup()
        : m_backend(&m_maps.control)
    {
        TestSupport::initTestProcess();
    }

public slots:
    // Qt Quick Test finds this slot by its name and calls it for each engine before the test's QML
    // is loaded, so the names exist when the page's bindings are first evaluated.
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        // The shared controls' module (qml.qrc) and the PLC names the page reads.
        engine->addImportPath(QStringLiteral(":/import"));
        HMI::PlcTag::registerQmlSingleton();
        QQmlContext *context = engine->rootContext();
        context->setContextProperty(QStringLiteral("pageMaps"), &m_maps);
        context->setContextProperty(QStringLiteral("protocolScreenBackend"), &m_backend);
        context->setContextProperty(QStringLiteral("protocolScreenControlData"), &m_maps.control);
        context->setContextProperty(QStringLiteral("backendData"), &m_maps.backendData);
        context->setContextProperty(QStringLiteral("plcData"), &m_maps.plcData);
    }

private:
    // Has to stay declared before m_backend: members are built in this order, and the backend
    // takes the address of a map in here.
    PageMaps m_maps;
    FakeProtocolBackend m_backend;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_protocolpage, ProtocolPageSetup)
#include "tst_protocolpage.moc"
