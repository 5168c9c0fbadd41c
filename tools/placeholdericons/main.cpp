/*
 * Turns a text list of names into one PNG tile per name. The names are read first, in list order,
 * because the states come from comparing the whole list; then each tile is drawn, packed and saved
 * in turn. A wrong argument count ends with 2, a failed step with 1, and tiles saved before a
 * failure stay on disk.
 */
#include "tools/placeholdericons/placeholdericons.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>

#include <cstdio>

// placeholdericons LIST FONT OUTDIR
// Draws OUTDIR/<name>.png for every picture name of LIST (one a line; "#" lines and
// anything but letters, digits and "_" skipped), written in FONT.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: placeholdericons LIST FONT OUTDIR\n");
        return 2;
    }
    QFile list(arguments.at(1));
    if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "placeholdericons: cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    // A font that fails to load gives id -1, which has no families, so the one emptiness check
    // below covers it.
    const int fontId = QFontDatabase::addApplicationFont(arguments.at(2));
    const QStringList families = QFontDatabase::applicationFontFamilies(fontId);
    if (families.isEmpty()) {
        std::fprintf(stderr, "placeholdericons: cannot load the font %s\n", qPrintable(arguments.at(2)));
        return 1;
    }
    // tile() builds a default QFont, which takes its family from here.
    QGuiApplication::setFont(QFont(families.first()));

    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    QStringList names;
    QTextStream in(&list);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Duplicates must go: states() counts entries per stem, so "Lamp_on" listed twice would
        // pass for a pair.
        if (plainName.match(line).hasMatch() && !names.contains(line))
            names << line;
    }
    const QDir out(arguments.at(3));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "placeholdericons: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }
    const QList<PlaceholderIcons::State> states = PlaceholderIcons::states(names);
    for (int i = 0; i < names.size(); ++i) {
        const QImage image =
            PlaceholderIcons::stored(PlaceholderIcons::tile(names.at(i), states.at(i), QSize(128, 96)));
        const QString path = out.filePath(names.at(i) + QStringLiteral(".png"));
        if (!image.save(path)) {
            std::fprintf(stderr, "placeholdericons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
