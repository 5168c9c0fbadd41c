#pragma once

#include <QAbstractItemModel>
#include <QQmlPropertyMap>

#include <functional>

namespace HMI {
class IScreenHost;
}

// The I/O monitor's tree of typed I/O rows, read from the machine's I/O list files.
class InputOutputReader : public QAbstractItemModel
{
    Q_OBJECT
public:
    // `optionTest` tells whether the machine carries the option that adds the
    // corner-rounding unit's I/Os.
    InputOutputReader(HMI::IScreenHost *host, QObject *parent, std::function<bool()> optionTest);
    ~InputOutputReader() override;

    QQmlPropertyMap *controlPropertyData() { return &m_controlPropertyMap; }
    // Registers the QML types of the I/O monitor.
    static void declareQML();

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    std::function<bool()> m_optionTest;
    QQmlPropertyMap m_controlPropertyMap;
    HMI::IScreenHost *m_host = nullptr;
};
