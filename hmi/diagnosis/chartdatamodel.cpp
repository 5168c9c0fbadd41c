/*
 * Keeps the chart's channels as an ordered Qt list model and converts them to and from
 * semicolon-separated text. Rows enter through addCharData, whether added singly or parsed by
 * loadModelAsCSVString, and views read them back through data by role. Structural changes are
 * bracketed by the matching begin and end calls, so attached views stay in step with m_data. Masks
 * pass through readChartMask and writeChartMask, which keep all 32 bits, including the sign bit.
 */
#include "hmi/diagnosis/chartdatamodel.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QDebug>

#include <algorithm>

#include <stdexcept>

namespace Diagnosis {

namespace {
const QString kSixColumnHeader = QStringLiteral("Name;PLC-VariableName;Mask[Hex];Mulitplier;Offset;ShowInChart");
const QString kLiveDate = QStringLiteral("live");
} // namespace

// Tries three readings in turn, since a mask with the top bit set does not fit a signed int in
// hex. "ff" gives 255 at once, while "ffffffff" overflows toInt, is read as unsigned and becomes
// -1. Unreadable text yields 0, so only ok tells it apart from a real zero mask; ok may be null.
int readChartMask(const QString &text, bool *ok)
{
    bool read = false;
    int value = text.toInt(&read, 16);
    if (!read) {
        const uint bits = text.toUInt(&read, 16);
        if (read)
            value = static_cast<int>(bits);
    }
    if (!read) {
        // Older writers put a negative mask as sixteen digits of its 64-bit form.
        const qulonglong wide = text.toULongLong(&read, 16);
        // Only a sign-extended 32-bit value is accepted: "ffffffffffffff00" gives -256, but
        // "100000000" has upper half 1 and is rejected.
        read = read && (wide >> 32) == 0xffffffffULL;
        value = read ? static_cast<int>(static_cast<quint32>(wide & 0xffffffffULL)) : 0;
    }
    if (ok)
        *ok = read;
    return read ? value : 0;
}

QString writeChartMask(int mask)
{
    // The unsigned cast keeps a negative mask at eight digits, so -1 becomes "ffffffff", which
    // readChartMask turns back into -1.
    return QString::number(static_cast<quint32>(mask), 16);
}

ChartDataModel::ChartDataModel(QObject *parent)
    : QAbstractListModel(parent)
{ }

ChartDataModel::~ChartDataModel() = default;

QSharedPointer<ChartData> ChartDataModel::at(int row) const
{
    // Unlike the other row methods, which report a bad row by their return value, this one throws.
    if (row < 0 || row >= m_data.size())
        throw std::out_of_range("ChartDataModel::at");
    return m_data.at(row);
}

int ChartDataModel::rowCount(const QModelIndex &parent) const
{
    // A flat list has no children, so a valid parent must report zero rows.
    return parent.isValid() ? 0 : m_data.size();
}

QVariant ChartDataModel::data(const QModelIndex &index, int role) const
{
    // An invalid index has row -1 and so also ends here with an empty QVariant.
    if (index.row() < 0 || index.row() >= m_data.size())
        return {};
    const ChartData &c = *m_data.at(index.row());
    switch (role) {
    case NameRole:
        return c.getName();
    case PlcVariableRole:
        return c.getplcVariableName();
    case MaskRole:
        return writeChartMask(c.getMask());
    case MultiplierRole:
        return c.getMultiplier();
    case OffsetRole:
        return c.getOffset();
    case DisplayInChartRole:
        return c.getPlot() ? 1 : 0;
    case DateRole:
        return c.getDate();
    default:
        return {};
    }
}

QHash<int, QByteArray> ChartDataModel::roleNames() const
{
    return {{NameRole, "name"},     {PlcVariableRole, "plc_variable"},
            {MaskRole, "mask"},     {MultiplierRole, "multiplier"},
            {OffsetRole, "offset"}, {DisplayInChartRole, "displayInChartRole"},
            {DateRole, "date"}};
}

void ChartDataModel::addCharData(const QString &name, const QString &plcVariableName, int mask, double multiplier,
                                 double offset, bool plot, const QString &date)
{
    // The new row goes at the end, so its first and last index both equal the size before the
    // append.
    beginInsertRows(QModelIndex(), m_data.size(), m_data.size());
    m_data.append(
        QSharedPointer<ChartData>::create(nullptr, name, plcVariableName, mask, multiplier, offset, plot, date));
    endInsertRows();
}

bool ChartDataModel::mySetData(int row, const QVariant &value, int role)
{
    if (row < 0 || row >= m_data.size())
        return false;
    ChartData &c = *m_data.at(row);
    switch (role) {
    case NameRole:
        c.setname(value.toString());
        break;
    case PlcVariableRole:
        c.setPlcVariableName(value.toString());
        break;
    case MaskRole:
        c.setMask(value.toInt());
        break;
    case MultiplierRole:
        c.setMultiplier(value.toDouble());
        break;
    case OffsetRole:
        c.setOffset(value.toDouble());
        break;
    case DisplayInChartRole:
        c.setPlot(value.toBool());
        break;
    // The date and unknown roles are not editable; returning here also skips the dataChanged
    // signal.
    default:
        return false;
    }
    emit dataChanged(index(row, 0), createIndex(row, 6));
    return true;
}

bool ChartDataModel::remove(int row)
{
    if (row < 0 || row >= m_data.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row);
    m_data.removeAt(row);
    endRemoveRows();
    return true;
}

void ChartDataModel::removeAll()
{
    // An empty model returns early, sparing views a needless reset.
    if (m_data.isEmpty())
        return;
    beginResetModel();
    m_data.clear();
    endResetModel();
}

bool ChartDataModel::sortUp(int row)
{
    // Row 0 has nothing above it and is refused.
    if (row < 1 || row >= m_data.size())
        return false;
    beginMoveRows(QModelIndex(), row, row, QModelIndex(), row - 1);
    m_data.move(row, row - 1);
    endMoveRows();
    return true;
}

bool ChartDataModel::sortDown(int row)
{
    if (row < 0 || row >= m_data.size() - 1)
        return false;
    // Moving a row down is expressed as moving its lower neighbour up. Qt's destination is the row
    // to insert before, so moving row to row + 1 would count as no move and be refused.
    beginMoveRows(QModelIndex(), row + 1, row + 1, QModelIndex(), row);
    m_data.move(row + 1, row);
    endMoveRows();
    return true;
}

QString ChartDataModel::generateNewName() const
{
    return getUniqueName(QStringLiteral("CH"));
}

QString ChartDataModel::getUniqueName(const QString &base) const
{
    // Counts from 0 and takes the first free number, so gaps are refilled: with CH0 and CH2
    // present, the result is CH1.
    for (int n = 0;; ++n) {
        QString candidate = base + QString::number(n);
        const bool taken = std::any_of(m_data.cbegin(), m_data.cend(),
                                       [&](const QSharedPointer<ChartData> &c) { return c->getName() == candidate; });
        if (!taken)
            return candidate;
    }
}

int ChartDataModel::numberOfActivePlots() const
{
    return static_cast<int>(
        std::count_if(m_data.cbegin(), m_data.cend(), [](const QSharedPointer<ChartData> &c) { return c->getPlot(); }));
}

// Writes a header and one line per channel, each ending in a newline that loading relies on.
// Numbers keep six significant digits, so 0.12345678 is saved as 0.123457. The date is not
// written.
QString ChartDataModel::saveModelAsCSVString() const
{
    QString text = kSixColumnHeader + QLatin1Char('\n');
    for (const auto &c : m_data) {
        text += c->getName() + QLatin1Char(';') + c->getplcVariableName() + QLatin1Char(';')
            + writeChartMask(c->getMask()) + QLatin1Char(';') + QString::number(c->getMultiplier(), 'g', 6)
            + QLatin1Char(';') + QString::number(c->getOffset(), 'g', 6) + QLatin1Char(';')
            + (c->getPlot() ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char('\n');
    }
    return text;
}

// Appends the parsed channels to those already present; call removeAll first to replace them.
void ChartDataModel::loadModelAsCSVString(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // A header and one newline-terminated channel split into three pieces, the last one empty. A
    // saved empty model gives only two and therefore also stops here, leaving the model unchanged.
    if (lines.size() < 3) {
        qCDebug(lcDiagnosis) << "Couldn't read file";
        return;
    }
    lines.removeFirst();
    // Drops the piece after the final newline, so the text must end with one.
    lines.removeLast();
    for (const QString &line : qAsConst(lines)) {
        const QStringList fields = line.split(QLatin1Char(';'));
        // Three-field lines hold only name, variable and mask, and keep the defaults below. A line
        // with another count is skipped without stopping the load.
        if (fields.size() != 6 && fields.size() != 3) {
            qCDebug(lcDiagnosis).noquote() << QStringLiteral("Invalid line ") + line;
            continue;
        }
        // No ok flag is passed, so an unreadable mask loads as 0.
        const int mask = readChartMask(fields.at(2));
        double multiplier = 1.0;
        double offset = 0.0;
        bool plot = false;
        if (fields.size() == 6) {
            bool ok = false;
            multiplier = fields.at(3).toDouble(&ok);
            if (!ok)
                multiplier = 1.0;
            offset = fields.at(4).toDouble(&ok);
            if (!ok)
                offset = 0.0;
            plot = fields.at(5) == QLatin1String("true");
        }
        addCharData(fields.at(0), fields.at(1), mask, multiplier, offset, plot, kLiveDate);
    }
}

} // namespace Diagnosis
