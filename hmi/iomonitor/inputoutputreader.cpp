#include "inputoutputreader.h"

InputOutputReader::InputOutputReader(HMI::IScreenHost *host, QObject *parent, std::function<bool()> optionTest)
    : QAbstractItemModel(parent)
    , m_optionTest(std::move(optionTest))
    , m_host(host)
{
}

InputOutputReader::~InputOutputReader() = default;

void InputOutputReader::declareQML()
{
}

QModelIndex InputOutputReader::index(int row, int column, const QModelIndex &parent) const
{
    Q_UNUSED(row)
    Q_UNUSED(column)
    Q_UNUSED(parent)
    return QModelIndex();
}

QModelIndex InputOutputReader::parent(const QModelIndex &child) const
{
    Q_UNUSED(child)
    return QModelIndex();
}

int InputOutputReader::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 0;
}

int InputOutputReader::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 1;
}

QVariant InputOutputReader::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(index)
    Q_UNUSED(role)
    return QVariant();
}
