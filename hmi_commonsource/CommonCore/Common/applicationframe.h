#pragma once

#include <QDir>
#include <QString>
#include <QStringList>
#include <QVariantList>

class QObject;

// What the application backends of the three programs share: the calls into the main
// window's root object and the small helpers their pages call through the backend.
// Where the programs differ, the difference is an argument.
namespace Frame {

// Calls the root object's function of that name with automatic connection type, no
// result and zero to three arguments, each passed as a QVariant; nothing without a
// root object. Arguments past the third are not passed.
void callRootFunction(QObject *root, const char *function, const QVariantList &arguments = {});

// How a negative number is written in hexadecimal.
enum class NegativeHex {
    // A minus sign before the digits of its amount ("-FF").
    Signed,
    // The 64-bit two's complement ("FFFFFFFFFFFFFF01").
    TwosComplement64,
};

// The decimal text as upper-case hexadecimal digits; a text that is not a 32-bit
// number gives "0".
QString convertDecToHex(const QString &decimal, NegativeHex negative);
// The hexadecimal text (a 32-bit number) as a number; 0 for anything else.
double convertHexToDec(const QString &hex);
// The text without the group separator of the language's locale, as the number pad
// takes it.
QString convertToNumericKeypadFormat(QString text, const QString &languageCode);

// Which entries of a folder a page is shown.
struct FolderListing
{
    QDir::Filters filters;
    // Whether an empty path lists nothing (otherwise it names the working folder).
    bool emptyPathListsNothing = false;
};
// The names of the folder's entries, unsorted (the order the file system gives), without
// "." and ".."; empty when the folder does not exist.
QStringList getFilesInFolder(const QString &folderPath, const FolderListing &listing);
// Whether the file exists; the extension is added when the path does not end with it.
bool fileExists(const QString &filePath, const QString &extension);
// The file name of the path without its folders.
QString getFileName(const QString &filePath);
// The language's own name for itself with its first character in upper case.
QString nativeLanguageName(const QString &languageCode);
// Installs "DejaVuSans.ttf" and "DejaVuSans-Bold.ttf" of the resource folder ":/fonts"
// and makes the family of the first the application's font; false when that font did
// not load or there is no GUI application.
bool initApplicationFont();

// The panel size in inch for a screen width in pixels: up to 1280 is 10, up to 1366
// is 15, up to 1920 is 21, anything wider is 10.
unsigned short displaySizeForWidth(long long width);
// Whether the size is one of the panel sizes 10, 15 and 21.
bool isPanelSize(unsigned int size);

} // namespace Frame
