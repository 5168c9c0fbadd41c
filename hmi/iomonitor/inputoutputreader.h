#pragma once

#include "hmi/iomonitor/inputoutputelement.h"
#include "hmi_commonsource/CommonCore/Common/cusergrouplevel.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QQmlPropertyMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

class PlcDataMap;

namespace HMI {
class ISession;
}

// The I/O monitor's tree of typed I/O rows, read from the machine's I/O list files.
class InputOutputReader : public QAbstractItemModel
{
    Q_OBJECT
    Q_DISABLE_COPY(InputOutputReader)
public:
    // The columns of a list file, in the order of their description.
    enum HeaderContent {
        Designator = 0,
        Description = 1,
        DefaultColor = 2,
        ColorOn = 3,
        Type = 4,
        PlcVariable = 5,
        PlcMask = 6,
        ChangePermission = 7,
        PrecisionValue = 8,
        Dependency1 = 9,
        Dependency2 = 10,
        DependencyOperator = 11
    };

    // The axis controllers of the machine, in the component model's order: each
    // one's shown name and whether it is fitted.
    using AxisList = QList<QPair<QString, bool>>;
    using AxisSource = std::function<AxisList()>;

    // `erOnlyCheck` tells whether the machine carries the option that adds the
    // corner-rounding unit's I/Os (rows marked "ER_ONLY"); may be empty.
    InputOutputReader(HMI::ISession &session, QObject *parent, std::function<bool()> erOnlyCheck);
    ~InputOutputReader() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }
    // Registers the QML types of the I/O monitor.
    static void declareQML();

    // Where axis rows learn which axis controllers are fitted. Asked at every axis
    // row; without a source no axis controller exists.
    void setAxisSource(AxisSource source) { m_axisSource = std::move(source); }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // Fixes the tabs on the first call; rebuilds the designation texts on every call.
    Q_INVOKABLE void initialize();
    // Switches manual mode; switching it on needs a logged-on Technician.
    Q_INVOKABLE void setToManual();
    // Switches the output of a digital output row (the lowest bit of its mask): a row
    // without a level only while manual mode is off, any other row only in manual
    // mode and for an operator of at least the row's level. A refusal writes one
    // trace warning and nothing else; false then.
    Q_INVOKABLE bool switchOutput(const QModelIndex &index, bool on);
    // The bits of a PLC word (HMI tag) that a digital output row of the machine's I/O
    // lists names, over every list file; 0 for a word without one. The lists are read
    // at the first question and again when the page is initialised. Those bits are
    // switched only through switchOutput, with the row's rule and level.
    quint32 outputBits(const QString &tag);
    // The shown name of every tab, in tab order.
    Q_INVOKABLE QStringList getTabs();
    // Stores the expand flags of the rows shown so far (in the order of
    // getAllHeaders) and shows tab `index`, re-expanding its rows as they were left.
    Q_INVOKABLE void onFileChangeClicked(int index, QObject *treeView, const QVariantList &list);
    Q_INVOKABLE int tabCount();
    Q_INVOKABLE void expandAllItems(QObject *treeview);
    Q_INVOKABLE void collapseAllItems(QObject *treeview);
    // Scroll positions one page up and down, in pixels.
    Q_INVOKABLE int pageUp(int contentY, int pageHeight);
    Q_INVOKABLE int pageDown(int contentY, int pageHeight, int contentHeight);
    // Copies the row's fields into the delegate's eleven properties.
    Q_INVOKABLE void setUpItem(QObject *obj, const QModelIndex &index);
    // The indexes of the top-level rows; sets "HeaderCount".
    Q_INVOKABLE QVariantList getAllHeaders();
    Q_INVOKABLE void toggleExpandCollapse(QObject *treeview, const QModelIndex &index, bool isExpanded);

    // The list folder: tab order, tab names, list files.
    QHash<int, QString> readMapping(int *highestIndex);
    void interpretIOTabMappingHeader(const QString &header, int *indexColumn, int *fileNameColumn);
    QStringList getMappedFiles();
    QStringList getAllFiles(const QString &folder);
    QString readTabName(const QString &path);
    // Replaces the tree by the list file's rows.
    void readFile(const QString &path);
    QHash<HeaderContent, int> mapHeaderToIndex(const QStringList &fields, bool *complete);

    // One data line of a list file.
    void interpredLine(const QString &line, const QHash<HeaderContent, int> &columns,
                       InputOutputElement *&activeParent);
    int getHighestSplitIndexForContent(const QHash<HeaderContent, int> &columns) const;
    InputOutputElement::Type stringToType(const QString &text) const;
    CUserGroupLevel::Level stringToPermissionLevel(const QString &text) const;
    quint32 stringToHex(const QString &text) const;
    void handleTypes(InputOutputElement::Type *type, bool *axisBuildIn, bool *isAxis, bool *isTemperature,
                     QString *description);
    bool checkAxisBuildIn(const QString &description);
    bool isBuildIn(const QString &dependency1, const QString &dependency2, const QString &dependencyOperator);
    bool interpredDependency(const QString &dependency, quint8 &module, quint8 &position, qint32 &mask);

    // Removes the top-level header rows that have no rows.
    void removeEmptyHeaders();

private:
    friend class IoMonitorTestAccess;

    QString listFilePath(const QString &name) const { return m_listDirectory + name; }
    // The element of an index of this model whose element is still in the tree
    // (found by pointer, never dereferenced before); null for any other index.
    InputOutputElement *elementOf(const QModelIndex &index) const;
    // "manual" follows the PLC's manual-mode bit.
    void followManualMode();
    void onPlcValueChanged(const QString &key, const QVariant &value);

    std::function<bool()> m_erOnlyCheck;
    AxisSource m_axisSource;
    QQmlPropertyMap m_controlPropertyMap;
    HMI::ISession &m_session;
    // Reads the output bits of every list file.
    void loadOutputBits();

    QStringList m_tabFiles;
    QHash<QString, quint32> m_outputBits;
    bool m_outputBitsLoaded = false;
    QString m_listDirectory;
    InputOutputElement *m_rootItem = nullptr;
    QHash<QString, QList<bool>> m_expandStates;
    QString m_currentFile;
    QPointer<PlcDataMap> m_followedPlcData;
};

// QHash of the column enumeration.
inline uint qHash(InputOutputReader::HeaderContent key, uint seed = 0)
{
    return ::qHash(int(key), seed);
}
