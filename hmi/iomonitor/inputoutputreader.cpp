/*
 * Builds the tree of the I/O monitor from semicolon-separated list files, one file per tab, and
 * lets the page switch digital outputs. initialize() comes first: it finds the tab files and
 * creates an empty root. onFileChangeClicked() then has one file read line by line into at most
 * two levels, headers and the rows below them, and a row is added only if the machine's
 * configuration includes it. Model indexes carry raw element pointers, so elementOf() looks each
 * one up in the present tree before it is used. Manual mode is mirrored from the PLC data into
 * m_controlPropertyMap, but switchOutput() reads it from the PLC itself.
 */
#include "hmi/iomonitor/inputoutputreader.h"
#include "hmi/plcdata/plctags.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/home/util/homeutil.h"
#include "hmi/iomonitor/inputouttranslations.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/shell/base/cexceptionlog.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtQml>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

// Compared with regard to capital letters, so a file ending in ".inoutlist" is not taken as a
// list.
const QString kListExtension = QStringLiteral(".inOutList");
const QString kMappingFile = QStringLiteral("iotabmapping.csv");
const QString kLoadingError = QStringLiteral("Loading error");
const QString kManualTag = QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_bVorwahlManuel);

// The column names of a list file, by HeaderContent value.
const char *const kColumnNames[] = {
    "Designator",    "Description",      "DefaultColor",   "ColorOn",     "Type",        "PLC-Variable",
    "PLC-Mask[HEX]", "ChangePermission", "PrecisionValue", "Dependency1", "Dependency2", "DependencyOperator",
};
// Follows the table above, which has 12 names. mapHeaderToIndex() calls a header complete only
// when it finds this many different columns, so adding a name here makes every list file without
// that column incomplete.
constexpr int kColumnCount = int(sizeof(kColumnNames) / sizeof(kColumnNames[0]));

// A dependency part is read up to its first space.
QString cutAtSpace(const QString &part)
{
    // "12 b" gives "12". A part that begins with a space gives an empty text, which later reads as
    // the number 0.
    const int space = part.indexOf(QLatin1Char(' '));
    return space < 0 ? part : part.left(space);
}

} // namespace

InputOutputReader::InputOutputReader(HMI::ISession &session, QObject *parent, std::function<bool()> erOnlyCheck)
    : QAbstractItemModel(parent)
    , m_erOnlyCheck(std::move(erOnlyCheck))
    , m_session(session)
    , m_listDirectory(Config::Configuration::m_strDISK_APL + Config::Configuration::m_strDIR_VISU
                      + QStringLiteral("/inputoutputlists/"))
{
    // The PLC data object may not exist yet, in which case nothing is connected; initialize()
    // therefore calls this again. No list file is read here.
    followManualMode();
}

InputOutputReader::~InputOutputReader()
{
    // The root is created without a QObject parent, so nothing else would delete it. Its
    // destructor takes the whole tree along.
    delete m_rootItem;
    m_rootItem = nullptr;
}

void InputOutputReader::declareQML()
{
    // Has to run before a QML file that imports InputOutputEnums 4.0 is loaded. A type registered
    // this way must be creatable without arguments, which is one use of the element's first
    // constructor.
    qmlRegisterType<InputOutputElement>("InputOutputEnums", 4, 0, "InOutTypeEnums");
}

void InputOutputReader::followManualMode()
{
    PlcDataMap *plcData = AppService::getPlcData();
    // Makes repeated calls harmless: the same object is not connected a second time, which would
    // handle each change twice. When the object has been replaced, the old one is disconnected
    // before the new one is followed.
    if (!plcData || plcData == m_followedPlcData)
        return;
    if (m_followedPlcData)
        disconnect(m_followedPlcData, nullptr, this, nullptr);
    m_followedPlcData = plcData;
    connect(plcData, &PlcDataMap::valueChanged, this, &InputOutputReader::onPlcValueChanged);
}

void InputOutputReader::onPlcValueChanged(const QString &key, const QVariant &value)
{
    if (key == kManualTag)
        m_controlPropertyMap.insert(QStringLiteral("manual"), value.toBool());
}

// Compares the index's stored pointer with the elements now in the tree and never dereferences it,
// since a reset may have deleted what it points to. Only the index's own row is tried, first in
// the root and then under each top item, so the cost is one step per top item. Elements deeper
// than two levels would not be found.
InputOutputElement *InputOutputReader::elementOf(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this || !m_rootItem)
        return nullptr;
    const void *pointer = index.internalPointer();
    if (!pointer)
        return nullptr;
    const int row = index.row();
    if (InputOutputElement *top = m_rootItem->child(row); top && top == pointer)
        return top;
    for (int i = 0; i < m_rootItem->childCount(); ++i) {
        const InputOutputElement *top = m_rootItem->child(i);
        if (!top)
            continue;
        if (InputOutputElement *item = top->child(row); item && item == pointer)
            return item;
    }
    return nullptr;
}

QModelIndex InputOutputReader::index(int row, int column, const QModelIndex &parent) const
{
    // hasIndex() asks rowCount() and columnCount(), so a row outside the parent's range or a
    // column other than 0 ends here.
    if (!m_rootItem || !hasIndex(row, column, parent))
        return QModelIndex();
    const InputOutputElement *parentItem = parent.isValid() ? elementOf(parent) : m_rootItem;
    if (!parentItem)
        return QModelIndex();
    if (m_rootItem->childCount() == 0) {
        qCDebug(lcIoMonitor) << "m_rootItem is either null or has no children";
        return QModelIndex();
    }
    InputOutputElement *item = parentItem->child(row);
    return item ? createIndex(row, column, item) : QModelIndex();
}

QModelIndex InputOutputReader::parent(const QModelIndex &child) const
{
    if (!m_rootItem || !child.isValid())
        return QModelIndex();
    const InputOutputElement *item = elementOf(child);
    if (!item)
        return QModelIndex();
    InputOutputElement *parentItem = item->parentItem();
    // The root never gets an index of its own, so its direct children report the invalid index as
    // their parent.
    if (!parentItem || parentItem == m_rootItem)
        return QModelIndex();
    if (m_rootItem->childCount() == 0) {
        qCDebug(lcIoMonitor) << "rootItem has no children";
        return QModelIndex();
    }
    // Row and pointer are the same pair that index() uses for this item, so the two indexes
    // compare equal, as views expect.
    return createIndex(parentItem->row(), 0, parentItem);
}

int InputOutputReader::rowCount(const QModelIndex &parent) const
{
    if (!m_rootItem)
        return 0;
    if (m_rootItem->childCount() == 0) {
        qCDebug(lcIoMonitor) << "root has no children";
        return 0;
    }
    // By Qt's convention only items in column 0 have children.
    if (parent.column() > 0)
        return 0;
    if (parent.isValid()) {
        const InputOutputElement *item = elementOf(parent);
        return item ? item->childCount() : 0;
    }
    return m_rootItem->childCount();
}

int InputOutputReader::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 1;
}

QVariant InputOutputReader::data(const QModelIndex &index, int role) const
{
    Q_UNUSED(role)
    if (!index.isValid())
        return QVariant();
    // Whatever the role, only the row number comes back. The page gets texts, colours and PLC data
    // of a row through setUpItem().
    return index.row();
}

// ---------------------------------------------------------------------------------
// What the page calls

void InputOutputReader::setToManual()
{
    const bool manual = HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_bVorwahlManuel();
    // Manual mode lets outputs be switched by hand: switching it on is for a
    // Technician; switching it off is always allowed.
    if (!manual) {
        const int level = m_session.currentUserGroupLevel();
        if (level < CUserGroupLevel::Technician) {
            HMI::CExceptionLog::writeMemory(
                QStringLiteral("InputOutputReader::setToManual refused: needs the user level Technician (400), "
                               "logged on: %1")
                    .arg(level));
            return;
        }
    }
    // Takes over the result of the toggle at once; onPlcValueChanged() writes the same entry when
    // the PLC data reports a change.
    m_controlPropertyMap.insert(QStringLiteral("manual"), CL_Home::Util::ToggleManualMode());
}

bool InputOutputReader::switchOutput(const QModelIndex &index, bool on)
{
    const InputOutputElement *item = elementOf(index);
    // A null item means that the index names nothing in the present tree. It ends here just like a
    // row that is no digital output or has no PLC variable.
    if (!item || item->getType() != InputOutputElement::Type::Digital_Out || item->getPlcVariable().isEmpty())
        return false;
    const quint32 mask = item->getPlcVariableMask();
    // Mask 0 has no lowest bit, and the search further down would never end. stringToHex() gives 0
    // for unreadable masks, so such rows come this way too.
    if (mask == 0)
        return false;
    // The page's rule per row, with the PLC's manual-mode bit and the logged-on level:
    // a row without a level only while manual mode is off, any other row only in
    // manual mode and for an operator of at least the row's level.
    // Manual mode as the PLC holds it now, read from the PLC itself: "plcData" may
    // hold a value the PLC never had. Unreadable counts as a refusal.
    const QVariant manualAtPlc =
        AppService::readFromPlc(QString::fromLatin1(HMI::PlcTag::V_Maschine_Ma000_Ma_Cmd_bVorwahlManuel));
    if (!manualAtPlc.isValid()) {
        HMI::CExceptionLog::writeMemory(
            QStringLiteral(
                "Warning: InputOutputReader::switchOutput refused: %1: manual mode not readable from the PLC")
                .arg(item->getDesignator()));
        return false;
    }
    const bool manual = manualAtPlc.toBool();
    const int level = m_session.currentUserGroupLevel();
    const int needed = int(item->getRequieredLevel());
    // NotSet has to be tested first, because its rule is the reverse of the others. With a needed
    // level of 400 and manual mode on, a user of level 400 passes and one of level 300 does not;
    // with manual mode off both are refused.
    const bool allowed = needed == CUserGroupLevel::NotSet ? !manual : manual && level >= needed;
    if (!allowed) {
        HMI::CExceptionLog::writeMemory(
            QStringLiteral("Warning: InputOutputReader::switchOutput refused: %1 needs %2, logged on: %3")
                .arg(item->getDesignator(),
                     needed == CUserGroupLevel::NotSet
                         ? QStringLiteral("manual mode off")
                         : QStringLiteral("manual mode and the user level %1").arg(needed))
                .arg(level));
        return false;
    }
    // The lowest bit of the row's mask.
    int bit = 0;
    // For mask 0x0C bits 0 and 1 do not match and the search stops at bit 2. Bit 3 is not written,
    // although it is in the mask.
    while (!(mask & (1u << bit)))
        ++bit;
    AppService::setValueBit(item->getPlcVariable(), bit, on);
    // True means that all checks passed and the write was requested, not that the PLC has
    // confirmed it.
    return true;
}

QStringList InputOutputReader::getTabs()
{
    QStringList tabs;
    // Each call opens every tab file again and translates its name anew. A file that cannot be
    // read still adds an empty text, so positions in the result match those in m_tabFiles, which
    // onFileChangeClicked() takes as its index.
    for (const QString &name : qAsConst(m_tabFiles))
        tabs.append(readTabName(listFilePath(name)));
    return tabs;
}

void InputOutputReader::onFileChangeClicked(int index, QObject *treeView, const QVariantList &list)
{
    if (!treeView || index < 0 || index >= m_tabFiles.size())
        return;
    // The list describes the tab being left, one flag per top item, and is therefore stored under
    // m_currentFile before that name changes.
    QList<bool> flags;
    for (const QVariant &flag : list)
        flags.append(flag.toBool());
    m_expandStates.insert(m_currentFile, flags);

    // readFile() replaces the root and with it every element an index may point to, so the change
    // has to lie between begin and end of a reset. The reset is also completed when reading fails
    // and the old tree stays.
    beginResetModel();
    readFile(listFilePath(m_tabFiles.at(index)));
    endResetModel();

    m_currentFile = m_tabFiles.at(index);
    if (!m_expandStates.contains(m_currentFile))
        m_expandStates.insert(m_currentFile, QList<bool>());
    const QList<bool> stored = m_expandStates.value(m_currentFile);
    // Taken after the reset, because indexes made earlier belong to the old tree.
    const QVariantList rows = getAllHeaders();
    // Flags are matched to rows by position alone, so they are used only if their number equals
    // the number of top items. A tab opened for the first time has an empty list, and nothing is
    // expanded.
    if (stored.size() != rows.size() || rows.isEmpty())
        return;
    for (int i = 0; i < rows.size(); ++i) {
        if (stored.at(i))
            QMetaObject::invokeMethod(treeView, "expand", Qt::DirectConnection, Q_ARG(QVariant, rows.at(i)));
    }
}

int InputOutputReader::tabCount()
{
    return m_tabFiles.size();
}

void InputOutputReader::expandAllItems(QObject *treeview)
{
    if (!treeview)
        return;
    // Functions written in QML take their untyped parameters as QVariant, so each index is passed
    // wrapped in one; otherwise the call by name would find no match.
    for (const QVariant &row : getAllHeaders())
        QMetaObject::invokeMethod(treeview, "expand", Qt::DirectConnection, Q_ARG(QVariant, row));
}

void InputOutputReader::collapseAllItems(QObject *treeview)
{
    if (!treeview)
        return;
    for (const QVariant &row : getAllHeaders())
        QMetaObject::invokeMethod(treeview, "collapse", Qt::DirectConnection, Q_ARG(QVariant, row));
}

int InputOutputReader::pageUp(int contentY, int pageHeight)
{
    // Calculated in 64 bits, so the difference cannot overflow. Position 300 with a page height of
    // 500 gives -200 and thus 0, the top.
    const qint64 position = qint64(contentY) - pageHeight;
    return position < 0 ? 0 : int(position);
}

int InputOutputReader::pageDown(int contentY, int pageHeight, int contentHeight)
{
    const qint64 next = qint64(contentY) + pageHeight;
    // The position at which the last page just fills the view. With contentY 900, pageHeight 500
    // and contentHeight 1600, next is 1400 and last is 1100, so the result is 1100.
    const qint64 last = qint64(contentHeight) - pageHeight;
    return int(
        std::clamp<qint64>(std::min(next, last), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void InputOutputReader::setUpItem(QObject *obj, const QModelIndex &index)
{
    if (!obj) {
        qCDebug(lcIoMonitor) << "Obj is a nullptr";
        return;
    }
    if (!index.internalPointer()) {
        qCDebug(lcIoMonitor) << "index.internalPointer() == nullptr";
        return;
    }
    if (!m_rootItem || m_rootItem->childCount() == 0) {
        qCDebug(lcIoMonitor) << "m_rootItem is either null or has no children";
        return;
    }
    // An index kept from before the last reset names an element that is gone.
    const InputOutputElement *item = elementOf(index);
    if (!item) {
        qCDebug(lcIoMonitor) << "index.internalPointer() == nullptr";
        return;
    }
    // These names must match the properties declared by the page's row object. setProperty()
    // reports no error for an undeclared name that the caller would notice; it creates a dynamic
    // property, and the declared one keeps its old value.
    obj->setProperty("designator", item->getDesignator());
    obj->setProperty("type", int(item->getType()));
    obj->setProperty("defaultColor", item->getColorDefault());
    obj->setProperty("onColor", item->getColorOn());
    obj->setProperty("description", item->getName());
    obj->setProperty("vwItem", item->getPlcVariable());
    obj->setProperty("plcMask", static_cast<unsigned int>(item->getPlcVariableMask()));
    obj->setProperty("permission", int(item->getRequieredLevel()));
    obj->setProperty("isbold", item->getBold());
    obj->setProperty("precision", item->getPrecisionValue());
    obj->setProperty("isTemperature", item->getIsTemperature());
}

// Lists every top item, not only those of type Header, because rows that stand before the first
// header in a file hang directly on the root. It also brings "HeaderCount" up to date, except when
// there is no root yet.
QVariantList InputOutputReader::getAllHeaders()
{
    QVariantList rows;
    if (!m_rootItem)
        return rows;
    for (int i = 0; i < m_rootItem->childCount(); ++i) {
        if (InputOutputElement *item = m_rootItem->child(i))
            rows.append(QVariant::fromValue(createIndex(item->row(), 0, item)));
    }
    m_controlPropertyMap.insert(QStringLiteral("HeaderCount"), rows.size());
    return rows;
}

void InputOutputReader::toggleExpandCollapse(QObject *treeview, const QModelIndex &index, bool isExpanded)
{
    if (!treeview || index.row() < 0 || index.column() < 0 || !index.model())
        return;
    if (!elementOf(index))
        return;
    // isExpanded is the state before the click, so an expanded row is collapsed and a collapsed
    // one expanded.
    QMetaObject::invokeMethod(treeview, isExpanded ? "collapse" : "expand", Qt::DirectConnection,
                              Q_ARG(QVariant, QVariant::fromValue(index)));
}

// ---------------------------------------------------------------------------------
// The list folder

void InputOutputReader::initialize()
{
    // Runs once. A later call keeps the tree, the tab list and the expand states and repeats only
    // the steps after this block, which follow a PLC data object that has appeared or changed
    // since and read the output bits again.
    if (!m_rootItem) {
        m_rootItem = new InputOutputElement();
        m_tabFiles.append(getMappedFiles());
        // The mapping file decides which tabs appear and in what order. Only if it yields no
        // existing file are all lists of the folder taken, sorted by name.
        if (m_tabFiles.isEmpty())
            m_tabFiles.append(getAllFiles(m_listDirectory));
        for (const QString &name : qAsConst(m_tabFiles))
            m_expandStates.insert(name, QList<bool>());
        m_controlPropertyMap.insert(
            QStringLiteral("manual"),
            bool(HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_V_Maschine_Ma000_Ma_Cmd_bVorwahlManuel()));
    }
    followManualMode();
    InputOutTranslations::Get()->initLanguages();
    loadOutputBits();
}

quint32 InputOutputReader::outputBits(const QString &tag)
{
    // Loads on first use, so the answer does not depend on initialize() having run. A tag that no
    // list names as an output gives 0.
    if (!m_outputBitsLoaded)
        loadOutputBits();
    return m_outputBits.value(AppService::convertToOldTag(tag), 0u);
}

void InputOutputReader::loadOutputBits()
{
    // Set before reading, so a folder without usable lists is not searched again at every call of
    // outputBits(); initialize() still loads afresh.
    m_outputBitsLoaded = true;
    m_outputBits.clear();
    QStringList files = getMappedFiles();
    if (files.isEmpty())
        files = getAllFiles(m_listDirectory);
    for (const QString &name : qAsConst(files)) {
        QFile file(listFilePath(name));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        QTextStream stream(&file);
        stream.setCodec("UTF-8");
        stream.readLine(); // the tab name
        stream.readLine(); // the row height
        bool complete = false;
        const QHash<HeaderContent, int> columns =
            mapHeaderToIndex(stream.readLine().split(QLatin1Char(';')), &complete);
        // Without all columns, columns.value() would give 0 for a missing one and the wrong field
        // would be read, so the whole file is passed over.
        if (!complete)
            continue;
        const int highest = getHighestSplitIndexForContent(columns);
        // Every output row, fitted or not: a bit that names an output is one.
        while (!stream.atEnd()) {
            const QStringList fields = stream.readLine().split(QLatin1Char(';'));
            // The length test must stand first, since at() requires a position inside the list.
            if (fields.size() <= highest
                || stringToType(fields.at(columns.value(Type))) != InputOutputElement::Type::Digital_Out)
                continue;
            const QString variable = fields.at(columns.value(PlcVariable));
            const quint32 mask = stringToHex(fields.at(columns.value(PlcMask)));
            // Rows that share a variable add up: masks 0x01 and 0x04 leave 0x05. Stored and
            // requested tags both go through convertToOldTag(), so they are compared in the same
            // form.
            if (!variable.isEmpty() && mask != 0)
                m_outputBits[AppService::convertToOldTag(variable)] |= mask;
        }
    }
}

void InputOutputReader::interpretIOTabMappingHeader(const QString &header, int *indexColumn, int *fileNameColumn)
{
    // The two columns may stand in either order: "filename;index" sets the name column to 0 and
    // the index column to 1. What is not found stays untouched, so the caller presets both to -1
    // to recognise it.
    const QStringList fields = header.split(QLatin1Char(';'));
    if (fields.size() != 2)
        return;
    for (int i = 0; i < fields.size(); ++i) {
        if (fields.at(i) == QLatin1String("index") && indexColumn)
            *indexColumn = i;
        else if (fields.at(i) == QLatin1String("filename") && fileNameColumn)
            *fileNameColumn = i;
    }
}

QHash<int, QString> InputOutputReader::readMapping(int *highestIndex)
{
    QHash<int, QString> table;
    // The tab-order file is read in the platform's default encoding.
    Common::LineFile::ReadOptions options;
    options.maxBytes = Common::LineFile::kSmallFileMaxBytes;
    options.localEncoding = true;
    Common::LineFile::ReadStatus status = Common::LineFile::ReadStatus::Read;
    const QString path = listFilePath(kMappingFile);
    const QStringList lines = Common::LineFile::readTextLines(path, &status, options);
    if (status != Common::LineFile::ReadStatus::Read) {
        // A missing mapping file is a normal case, since the callers then turn to getAllFiles().
        // Any other failure is logged and shown to the operator.
        if (status != Common::LineFile::ReadStatus::Missing) {
            qCWarning(lcIoMonitor).noquote()
                << "Tab order could not be read:" << path << "-" << Common::LineFile::statusText(status);
            HMI::CMessageBoxDialog::Show(QStringLiteral("Couldn't read ") + path, kLoadingError, false);
        }
        return table;
    }
    int indexColumn = -1;
    int fileNameColumn = -1;
    // For an empty file value(0) gives an empty text, both columns stay at -1 and the empty table
    // is returned.
    interpretIOTabMappingHeader(lines.value(0), &indexColumn, &fileNameColumn);
    if (indexColumn < 0 || fileNameColumn < 0)
        return table;
    for (int i = 1; i < lines.size(); ++i) {
        QString line = lines.at(i);
        // Quotes may surround the fields: "2";"axes" reads the same as 2;axes.
        line.remove(QLatin1Char('"'));
        const QStringList fields = line.split(QLatin1Char(';'));
        if (fields.size() < 2 || fields.size() <= qMax(indexColumn, fileNameColumn))
            continue;
        bool ok = false;
        const int index = fields.at(indexColumn).toInt(&ok, 10);
        if (!ok)
            continue;
        QString name = fields.at(fileNameColumn);
        // The name is joined to the list folder: it must not lead out of it.
        if (name.contains(QLatin1Char('/')))
            continue;
        if (highestIndex && index > *highestIndex)
            *highestIndex = index;
        if (!name.endsWith(kListExtension))
            name += kListExtension;
        // If two lines carry the same index, the later one replaces the earlier one, as
        // QHash::insert() does.
        table.insert(index, name);
    }
    return table;
}

QStringList InputOutputReader::getMappedFiles()
{
    int highestIndex = -1;
    const QHash<int, QString> table = readMapping(&highestIndex);
    // Ascending indexes as they stand in the table; walking every number up to the
    // highest one would take forever for an index such as 2147483647.
    QList<int> indexes = table.keys();
    std::sort(indexes.begin(), indexes.end());
    QStringList files;
    for (int index : qAsConst(indexes)) {
        // A line with a negative index never becomes a tab.
        if (index < 0)
            continue;
        const QString &name = table[index];
        // A list named in the mapping but absent from the folder is left out. If that holds for
        // all of them, the result is empty and the callers take every list of the folder.
        if (QFileInfo::exists(listFilePath(name)))
            files.append(name);
    }
    return files;
}

QStringList InputOutputReader::getAllFiles(const QString &folder)
{
    QStringList files;
    // Without QDir::Hidden a hidden list file would be left out. The order is of no concern here,
    // since the names are sorted below.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo &entry : entries) {
        // A list of zero bytes gives no tab.
        if (entry.filePath().endsWith(kListExtension) && entry.size() >= 1)
            files.append(entry.fileName());
    }
    // By character codes: capital letters before small ones.
    std::sort(files.begin(), files.end());
    return files;
}

QString InputOutputReader::readTabName(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QByteArray line = file.readLine();
    file.close();
    // If the line ends right after the second field, the line break would otherwise become part of
    // the key, and no translation would be found for it.
    if (line.endsWith("\r\n"))
        line.chop(2);
    else if (line.endsWith('\n'))
        line.chop(1);
    const QList<QByteArray> fields = line.split(';');
    // The key is the second field: "Tab;KEY_A" looks up KEY_A. A line without a semicolon gives an
    // empty tab name.
    if (fields.size() < 2)
        return QString();
    QByteArray key = fields.at(1);
    const int zero = key.indexOf('\0');
    if (zero >= 0)
        key.truncate(zero);
    return InputOutTranslations::Get()->getTranslation(QString::fromUtf8(key));
}

QHash<InputOutputReader::HeaderContent, int> InputOutputReader::mapHeaderToIndex(const QStringList &fields,
                                                                                 bool *complete)
{
    QHash<HeaderContent, int> columns;
    // Columns may stand in any order with unknown ones between them: "Type;Note;Designator" gives
    // Type 0 and Designator 2. Names must match exactly, and one that occurs twice keeps its last
    // position.
    for (int position = 0; position < fields.size(); ++position) {
        for (int column = 0; column < kColumnCount; ++column) {
            if (fields.at(position) == QLatin1String(kColumnNames[column]))
                columns.insert(HeaderContent(column), position);
        }
    }
    // Unknown names are not entered and repeated ones count once, so the sizes agree only if no
    // column is missing.
    if (complete)
        *complete = columns.size() == kColumnCount;
    return columns;
}

void InputOutputReader::readFile(const QString &path)
{
    Common::LineFile::ReadOptions options;
    options.maxBytes = Common::LineFile::kSmallFileMaxBytes;
    Common::LineFile::ReadStatus status = Common::LineFile::ReadStatus::Read;
    const QStringList lines = Common::LineFile::readTextLines(path, &status, options);
    if (status == Common::LineFile::ReadStatus::Missing || status == Common::LineFile::ReadStatus::OpenFailed) {
        HMI::CMessageBoxDialog::Show(QStringLiteral("Couldn't open ") + path, kLoadingError, false);
        return;
    }
    if (status != Common::LineFile::ReadStatus::Read) {
        // The tab shown so far stays.
        qCWarning(lcIoMonitor).noquote() << "Tab could not be read:" << path << "-"
                                         << Common::LineFile::statusText(status);
        HMI::CMessageBoxDialog::Show(QStringLiteral("Couldn't read ") + path, kLoadingError, false);
        return;
    }
    // The old tree goes once the new one is built: no new row takes the address of
    // an old one, so an index kept from before stays recognisably stale.
    const std::unique_ptr<InputOutputElement> previous(m_rootItem);
    // From here on the model holds the new tree, even if the header check below fails; that tab is
    // then shown without rows.
    m_rootItem = new InputOutputElement();

    // The first line is the tab name.
    const QStringList heightFields = lines.value(1).split(QLatin1Char(';'));
    // "Height;40" sets the row height to 40. A line without a second field gives the default 55,
    // while a second field that is no whole number leaves the height of the previous tab in place.
    if (heightFields.size() < 2) {
        m_controlPropertyMap.insert(QStringLiteral("rowHeight"), 55);
    } else {
        bool ok = false;
        const int height = heightFields.at(1).toInt(&ok, 10);
        if (ok)
            m_controlPropertyMap.insert(QStringLiteral("rowHeight"), QString::number(height));
    }

    bool complete = false;
    const QHash<HeaderContent, int> columns = mapHeaderToIndex(lines.value(2).split(QLatin1Char(';')), &complete);
    if (!complete) {
        HMI::CMessageBoxDialog::Show(QStringLiteral("Couldn't load Tab.\nHeader of this tab misses entries."),
                                     kLoadingError, false);
        return;
    }

    // Rows before the first header go directly under the root. interpredLine() takes this pointer
    // by reference and moves it to each header it creates, so the order of the lines decides where
    // a row belongs.
    InputOutputElement *activeParent = m_rootItem;
    for (int i = 3; i < lines.size(); ++i)
        interpredLine(lines.at(i), columns, activeParent);

    // Has to wait for the last line: a header is created before it is known whether any row below
    // it belongs to this machine.
    removeEmptyHeaders();
}

// ---------------------------------------------------------------------------------
// One row

int InputOutputReader::getHighestSplitIndexForContent(const QHash<HeaderContent, int> &columns) const
{
    // A line must have more fields than this number. With columns at 0, 3 and 7 the result is 7,
    // and a line of 7 fields is too short because its last position is 6.
    int highest = 0;
    for (int position : columns)
        highest = std::max(highest, position);
    return highest;
}

InputOutputElement::Type InputOutputReader::stringToType(const QString &text) const
{
    using T = InputOutputElement::Type;
    // The table is built once, on the first call. The texts match the enum names except for "CAN",
    // which stands for CAN_Mem.
    static const QHash<QString, T> types = {
        {QStringLiteral("Digital_In"), T::Digital_In},
        {QStringLiteral("Digital_Out"), T::Digital_Out},
        {QStringLiteral("Analog_Out"), T::Analog_Out},
        {QStringLiteral("Analog_In"), T::Analog_In},
        {QStringLiteral("CAN"), T::CAN_Mem},
        {QStringLiteral("Header"), T::Header},
        {QStringLiteral("Empty"), T::Empty},
        {QStringLiteral("Axis_CAN"), T::Axis_CAN},
        {QStringLiteral("Axis_Digital_In"), T::Axis_Digital_In},
        {QStringLiteral("Analog_Out_Temp"), T::Analog_Out_Temp},
        {QStringLiteral("Analog_In_Temp"), T::Analog_In_Temp},
    };
    // An unknown text, also one with a stray space, gives NotSet, which makes interpredLine() skip
    // the row.
    return types.value(text, T::NotSet);
}

CUserGroupLevel::Level InputOutputReader::stringToPermissionLevel(const QString &text) const
{
    if (text == QLatin1String("NotSet"))
        return CUserGroupLevel::NotSet;
    if (text == QLatin1String("Renter"))
        return CUserGroupLevel::Renter;
    if (text == QLatin1String("User"))
        return CUserGroupLevel::User;
    if (text == QLatin1String("AdvancedUser"))
        return CUserGroupLevel::AdvancedUser;
    if (text == QLatin1String("Technician"))
        return CUserGroupLevel::Technician;
    // Any other text, an empty one included, needs the SuperUser. A row without a level must
    // therefore say "NotSet" in so many letters.
    return CUserGroupLevel::SuperUser;
}

quint32 InputOutputReader::stringToHex(const QString &text) const
{
    if (text.isEmpty())
        return 0;
    // What follows the last small x is read, so "0x1F" and "1F" both give 31.
    const QString piece = text.split(QLatin1Char('x')).last();
    bool ok = false;
    const uint value = piece.toUInt(&ok, 16);
    // Text that is no hexadecimal number, or one beyond 32 bits such as 100000000, gives 0, and
    // switchOutput() refuses a row with that mask.
    return ok ? quint32(value) : 0u;
}

void InputOutputReader::handleTypes(InputOutputElement::Type *type, bool *axisBuildIn, bool *isAxis,
                                    bool *isTemperature, QString *description)
{
    using T = InputOutputElement::Type;
    if (!type || !description)
        return;
    auto set = [](bool *flag, bool value) {
        if (flag)
            *flag = value;
    };
    // The axis and temperature types only steer loading and are reduced here to the types that are
    // stored. An axis row is judged by its description, and the caller then leaves its dependency
    // columns aside.
    if (*type == T::Axis_CAN || *type == T::Axis_Digital_In) {
        set(axisBuildIn, checkAxisBuildIn(*description));
        *type = *type == T::Axis_CAN ? T::CAN_Mem : T::Digital_In;
        set(isAxis, true);
        return;
    }
    set(isAxis, false);
    if (*type == T::Analog_Out_Temp || *type == T::Analog_In_Temp) {
        set(isTemperature, true);
        *type = *type == T::Analog_Out_Temp ? T::Analog_Out : T::Analog_In;
        // The unit becomes part of the stored text while the row is loaded, so a later change of
        // this setting shows only once the tab is read again.
        const bool fahrenheit = AppService::getValue(QStringLiteral("Umschaltung_Celsius_Fahrenheit")).toBool();
        *description += fahrenheit ? QStringLiteral("[\u00B0F]") : QStringLiteral("[\u00B0C]");
    }
}

bool InputOutputReader::checkAxisBuildIn(const QString &description)
{
    // Without an axis source the list is empty, and every axis row is left out.
    const AxisList axes = m_axisSource ? m_axisSource() : AxisList();
    // The digit links the two texts: "Axis 3" takes the flag of the first axis whose name contains
    // a 3. Digits are tried in ascending order, not as they stand in the text, and the next one is
    // tried only if no axis has the present one.
    for (QChar digit = QLatin1Char('1'); digit <= QLatin1Char('9'); digit = QChar(digit.unicode() + 1)) {
        if (!description.contains(digit))
            continue;
        for (const auto &axis : axes) {
            if (axis.first.contains(digit))
                return axis.second;
        }
    }
    return false;
}

bool InputOutputReader::interpredDependency(const QString &dependency, quint8 &module, quint8 &position, qint32 &mask)
{
    const QStringList parts = dependency.split(QLatin1Char('='));
    // "a=1 b=2 c=4" splits into "a", "1 b", "2 c" and "4", read as module 1, position 2 and mask
    // 4. With fewer parts the outputs stay untouched, and the caller takes the dependency as not
    // given.
    if (parts.size() < 4)
        return false;
    // Module and position count modulo 256; a part that is no number reads as 0.
    module = quint8(cutAtSpace(parts.at(1)).toInt());
    // For example, 258 is stored as 2.
    position = quint8(cutAtSpace(parts.at(2)).toInt());
    // The mask is a signed 32-bit number: 80000000 and above do not fit and read as
    // 0. Every further part replaces it.
    for (int i = 3; i < parts.size(); ++i)
        mask = cutAtSpace(parts.at(i)).toInt(nullptr, 16);
    return true;
}

bool InputOutputReader::isBuildIn(const QString &dependency1, const QString &dependency2,
                                  const QString &dependencyOperator)
{
    // This word replaces both dependencies, which are then not read. If no check function was
    // handed to the constructor, the row is left out.
    if (dependencyOperator == QLatin1String("ER_ONLY"))
        return m_erOnlyCheck ? m_erOnlyCheck() : false;

    quint8 module = 0;
    quint8 position = 0;
    qint32 mask = 0;
    // No usable first dependency means no condition at all: the row is taken, and the second one
    // is not looked at.
    if (!interpredDependency(dependency1, module, position, mask))
        return true;
    // One common bit is enough: a parameter value of 6 meets mask 4 but not mask 1. Mask 0 is
    // never met, so only a negation can make it true.
    bool first = (Parameters::ParameterAccess::Get(module, position) & mask) != 0;
    // The operator carries the negations as well: a leading ! turns the first condition, a
    // trailing ! the second. With "!&&", a first condition that is false and a second that is true
    // let the row in. This stands before the second dependency is read, so it also holds for a
    // first one alone.
    if (dependencyOperator.startsWith(QLatin1Char('!')))
        first = !first;

    module = 0;
    position = 0;
    mask = 0;
    if (!interpredDependency(dependency2, module, position, mask))
        return first;
    bool second = (Parameters::ParameterAccess::Get(module, position) & mask) != 0;
    if (dependencyOperator.endsWith(QLatin1Char('!')))
        second = !second;

    if (dependencyOperator.contains(QLatin1String("&&")))
        return first && second;
    if (dependencyOperator.contains(QLatin1String("||")))
        return first || second;
    // Both conditions were readable, but the operator joins them neither with && nor with ||: the
    // row is taken whatever they gave.
    return true;
}

void InputOutputReader::interpredLine(const QString &line, const QHash<HeaderContent, int> &columns,
                                      InputOutputElement *&activeParent)
{
    using T = InputOutputElement::Type;
    const QStringList fields = line.split(QLatin1Char(';'));
    // Passes over lines that are too short, blank ones among them, so field() below finds a value
    // for every column.
    if (fields.size() <= getHighestSplitIndexForContent(columns))
        return;
    auto field = [&](HeaderContent column) { return fields.value(columns.value(column, -1)); };

    T type = stringToType(field(Type));
    const QString designator = field(Designator);
    QString description = InputOutTranslations::Get()->getTranslation(field(Description));
    if (type == T::NotSet)
        return;

    QColor colorDefault(QStringLiteral("grey"));
    if (!field(DefaultColor).isEmpty())
        colorDefault.setNamedColor(field(DefaultColor));

    if (type == T::Header) {
        if (!m_rootItem) {
            qCDebug(lcIoMonitor) << "Root is nullptr";
            return;
        }
        // Headers always hang on the root, also when another header is active. This keeps the tree
        // at two levels, which elementOf() relies on. They are created without a dependency check.
        auto *header = new InputOutputElement(designator, description, colorDefault, colorDefault, QString(), 0,
                                              T::Header, CUserGroupLevel::NotSet, true, 1, false, m_rootItem);
        m_rootItem->appendChild(header);
        // The rows that follow go under this header until the next one.
        activeParent = header;
        return;
    }
    if (type == T::Empty) {
        if (!activeParent) {
            qCDebug(lcIoMonitor) << "Active parent is nullptr";
            return;
        }
        // An empty row counts as a child, so a header with nothing but such rows below it survives
        // removeEmptyHeaders().
        activeParent->appendChild(new InputOutputElement(QString(), QString(), colorDefault, colorDefault, QString(), 0,
                                                         T::Empty, CUserGroupLevel::NotSet, false, 1, false,
                                                         activeParent));
        return;
    }

    QColor colorOn;
    colorOn.setNamedColor(field(ColorOn));
    bool axisBuildIn = false;
    bool isAxis = false;
    bool isTemperature = false;
    // Must come before the test below, which needs both axis flags, and before the row is created,
    // since it changes the type and adds the unit to the description.
    handleTypes(&type, &axisBuildIn, &isAxis, &isTemperature, &description);
    const bool belongs =
        isAxis ? axisBuildIn : isBuildIn(field(Dependency1), field(Dependency2), field(DependencyOperator));
    if (!belongs || !activeParent)
        return;

    bool ok = false;
    const double precision = field(PrecisionValue).toDouble(&ok);
    int decimals = 0;
    // The range is checked before the cast, because converting a double that does not fit into an
    // int is undefined in C++. The limits lie one further out since the cast cuts off decimals:
    // 2147483647.5 still becomes 2147483647. Text that is no number gives 0 without a log entry.
    if (ok && std::isfinite(precision) && precision > double(std::numeric_limits<int>::min()) - 1.0
        && precision < double(std::numeric_limits<int>::max()) + 1.0) {
        decimals = int(precision); // toward zero
    } else if (ok) {
        qCWarning(lcIoMonitor) << "I/O list: precision" << field(PrecisionValue) << "out of range, taken as 0";
    }

    // The constructor sets the parent links and appendChild() enters the row in the list. Both
    // must name the same item, or parent() would calculate a wrong row.
    activeParent->appendChild(new InputOutputElement(
        designator, description, colorDefault, colorOn, field(PlcVariable), stringToHex(field(PlcMask)), type,
        stringToPermissionLevel(field(ChangePermission)), false, decimals, isTemperature, activeParent));
}

void InputOutputReader::removeEmptyHeaders()
{
    if (!m_rootItem)
        return;
    int position = 0;
    while (position < m_rootItem->childCount()) {
        InputOutputElement *item = m_rootItem->child(position);
        // Rows that hang directly on the root have no children either, so the type test is what
        // keeps them. After a removal the next item has moved to the same position, which is why
        // position advances only when nothing was removed.
        if (item && item->childCount() == 0 && item->getType() == InputOutputElement::Type::Header)
            m_rootItem->removeChild(item);
        else
            ++position;
    }
}
