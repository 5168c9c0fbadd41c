/*
 * Stateless helpers that forward calls to a root object by name, convert numbers between decimal
 * and hexadecimal text, answer questions about files and locales, and install the application
 * font. Number text that cannot be converted comes back as zero rather than as an error, so a
 * caller cannot tell it from a real zero. Only the font setup changes state of the whole process,
 * and it needs the GUI application to exist first.
 */
#include "hmi_commonsource/CommonCore/Common/applicationframe.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QMetaObject>
#include <QObject>
#include <QResource>

namespace Frame {

void callRootFunction(QObject *root, const char *function, const QVariantList &arguments)
{
    if (!root)
        return;
    switch (arguments.size()) {
    case 0:
        QMetaObject::invokeMethod(root, function, Qt::AutoConnection);
        break;
    case 1:
        // The lookup matches name and parameter types, so the target function must take QVariant
        // parameters.
        QMetaObject::invokeMethod(root, function, Qt::AutoConnection, Q_ARG(QVariant, arguments.at(0)));
        break;
    case 2:
        QMetaObject::invokeMethod(root, function, Qt::AutoConnection, Q_ARG(QVariant, arguments.at(0)),
                                  Q_ARG(QVariant, arguments.at(1)));
        break;
    default:
        QMetaObject::invokeMethod(root, function, Qt::AutoConnection, Q_ARG(QVariant, arguments.at(0)),
                                  Q_ARG(QVariant, arguments.at(1)), Q_ARG(QVariant, arguments.at(2)));
        break;
    }
}

QString convertDecToHex(const QString &decimal, NegativeHex negative)
{
    bool ok = false;
    const qint32 value = decimal.toInt(&ok, 10);
    if (!ok)
        return QStringLiteral("0");
    // Widened before negating, because -2147483648 has no positive 32-bit counterpart; it gives
    // "-80000000".
    if (value < 0 && negative == NegativeHex::Signed)
        return QLatin1Char('-') + QString::number(-qint64(value), 16).toUpper();
    // Going through qint64 extends the sign: -1 becomes sixteen F digits, while 255 stays "FF".
    return QString::number(quint64(qint64(value)), 16).toUpper();
}

double convertHexToDec(const QString &hex)
{
    bool ok = false;
    // The range is that of a signed 32-bit number: "7FFFFFFF" gives 2147483647, "80000000" is out
    // of range and gives 0.
    const qint32 value = hex.toInt(&ok, 16);
    return ok ? double(value) : 0.0;
}

QString convertToNumericKeypadFormat(QString text, const QString &languageCode)
{
    // Only the grouping goes, the decimal separator stays: with "de", "1.234,5" becomes "1234,5".
    const QString separator = QLocale(languageCode).groupSeparator();
    if (separator.isEmpty())
        return text;
    return text.remove(separator);
}

QStringList getFilesInFolder(const QString &folderPath, const FolderListing &listing)
{
    if (folderPath.isEmpty() && listing.emptyPathListsNothing)
        return {};
    const QDir folder(folderPath);
    if (!folder.exists())
        return {};
    return folder.entryList(listing.filters | QDir::NoDotAndDotDot, QDir::Unsorted);
}

bool fileExists(const QString &filePath, const QString &extension)
{
    // The extension needs its own dot and its exact case: "a.TXT" with ".txt" looks for
    // "a.TXT.txt".
    if (extension.isEmpty() || filePath.endsWith(extension, Qt::CaseSensitive))
        return QFileInfo::exists(filePath);
    return QFileInfo::exists(filePath + extension);
}

QString getFileName(const QString &filePath)
{
    return QFileInfo(filePath).fileName();
}

QString nativeLanguageName(const QString &languageCode)
{
    QString name = QLocale(languageCode).nativeLanguageName();
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name;
}

namespace {

// A font of the program's resources, added by its bytes: the font database and every
// font engine made of it then share them. A font added by its path is read into memory
// once for the database and again for each engine. A resource stored uncompressed is
// taken in place; the program's resources stay for its whole run.
int addResourceFont(const QString &path)
{
    const QResource resource(path);
    if (resource.isValid() && resource.data() && resource.compressionAlgorithm() == QResource::NoCompression)
        return QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char *>(resource.data()), int(resource.size())));
    // Reached for a compressed resource too: QFile unpacks it, and the font database gets its own
    // bytes.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return QFontDatabase::addApplicationFontFromData(file.readAll());
}

} // namespace

bool initApplicationFont()
{
    const int id = addResourceFont(QStringLiteral(":/fonts/DejaVuSans.ttf"));
    // The result depends on the first font alone; a bold face that fails to load is ignored.
    addResourceFont(QStringLiteral(":/fonts/DejaVuSans-Bold.ttf"));
    if (id < 0)
        return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty() || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    QGuiApplication::setFont(QFont(families.first()));
    return true;
}

unsigned short displaySizeForWidth(long long width)
{
    // The limits must be tested in ascending order: 1366 fails here and gives 15 at the next test.
    if (width <= 1280)
        return 10;
    if (width <= 1366)
        return 15;
    if (width <= 1920)
        return 21;
    return 10;
}

bool isPanelSize(unsigned int size)
{
    return size == 10 || size == 15 || size == 21;
}

} // namespace Frame
