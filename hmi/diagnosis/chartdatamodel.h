#pragma once

#include "hmi/diagnosis/chartdata.h"

#include <QAbstractListModel>
#include <QList>
#include <QSharedPointer>

namespace Diagnosis {

// Reads a channel mask as the variable-set files hold it: blanks around it, an
// optional sign, an optional "0x"; values up to ffffffff keep their 32 bits, and
// the old sixteen-digit form of a negative mask (upper eight digits all f) keeps
// its low 32 bits. Returns 0 and sets *ok false when the text does not read.
int readChartMask(const QString &text, bool *ok = nullptr);

// Writes a mask as the unsigned 32-bit lower-case hexadecimal of its bits.
QString writeChartMask(int mask);

// The ordered list of channels, offered to QML as a list model.
class ChartDataModel : public QAbstractListModel
{
    Q_OBJECT
    Q_DISABLE_COPY(ChartDataModel)
public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        PlcVariableRole,
        MaskRole,
        MultiplierRole,
        OffsetRole,
        DisplayInChartRole,
        DateRole
    };

    explicit ChartDataModel(QObject *parent = nullptr);
    ~ChartDataModel() override;

    // Throws std::out_of_range for a row outside the list.
    QSharedPointer<ChartData> at(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    void addCharData(const QString &name, const QString &plcVariableName, int mask, double multiplier, double offset,
                     bool plot, const QString &date);
    Q_INVOKABLE bool mySetData(int row, const QVariant &value, int role);
    Q_INVOKABLE bool remove(int row);
    Q_INVOKABLE void removeAll();
    Q_INVOKABLE bool sortUp(int row);
    Q_INVOKABLE bool sortDown(int row);
    Q_INVOKABLE QString generateNewName() const;
    QString getUniqueName(const QString &base) const;
    Q_INVOKABLE int numberOfActivePlots() const;

    QString saveModelAsCSVString() const;
    void loadModelAsCSVString(const QString &text);

private:
    QList<QSharedPointer<ChartData>> m_data;
};

} // namespace Diagnosis
