#include "tools/rawstick/rawstickbuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>

// deskstick FOLDER: writes a raw-folder installation of the edge bander (class 1,
// version V4.6.1, type 600611 "Ossirak 60.06 short") into FOLDER, the mount folder of
// the desk panel's stick. A folder that holds one already is left as it is.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: deskstick FOLDER\n");
        return 2;
    }
    const QString folder = QDir(arguments.at(1)).absolutePath() + QLatin1Char('/');
    const int type = 600611;
    TestPeers::RawStickBuilder stick(folder, 1, QStringLiteral("V4.6.1"));
    if (QFileInfo::exists(stick.applicationFolder())) {
        std::printf("desk stick kept: %s\n", qPrintable(folder));
        return 0;
    }
    stick.build({type}, {});
    // The installed type is the stick's own.
    bool written = TestPeers::RawStickBuilder::writeFile(stick.configFolder(type) + QStringLiteral("/Par00.par"),
                                                         QByteArrayLiteral("0;600611;0\n"));
    QByteArray module1;
    for (int position = 0; position <= 72; ++position)
        module1 += QByteArray::number(position) + (position == 72 ? ";10;0\n" : ";0;0\n");
    written = TestPeers::RawStickBuilder::writeFile(stick.configFolder(type) + QStringLiteral("/Par01.par"), module1)
        && written;
    if (!written || !QFileInfo::exists(stick.applicationFolder())) {
        std::fprintf(stderr, "deskstick: could not write %s\n", qPrintable(folder));
        return 1;
    }
    std::printf("desk stick made: %s (edge bander V4.6.1, type %d)\n", qPrintable(folder), type);
    return 0;
}
