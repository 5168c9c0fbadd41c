#pragma once

// TAR archives written byte by byte, for the cases tar itself never writes: headers
// whose size field declares data that extraction does not read, pax records that
// resize a member, devices and FIFOs. Every header is a GNU header with a right
// checksum; data is padded to whole blocks and the archive ends with two zero blocks.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

namespace CraftedTar {

inline QByteArray header(const QByteArray &name, char type, qint64 size, const QByteArray &link = QByteArray())
{
    QByteArray block(512, '\0');
    block.replace(0, qMin(100, name.size()), name.left(100));
    block.replace(100, 8, QByteArray("0000644\0", 8));
    block.replace(108, 8, QByteArray("0000000\0", 8));
    block.replace(116, 8, QByteArray("0000000\0", 8));
    block.replace(124, 12, QByteArray::number(size, 8).rightJustified(11, '0') + '\0');
    block.replace(136, 12, QByteArray("00000000000\0", 12));
    block[156] = type;
    block.replace(157, qMin(100, link.size()), link.left(100));
    block.replace(257, 8, QByteArray("ustar  \0", 8));
    block.replace(148, 8, QByteArray(8, ' '));
    unsigned sum = 0;
    for (char c : qAsConst(block))
        sum += static_cast<unsigned char>(c);
    block.replace(148, 8, QByteArray::number(sum, 8).rightJustified(6, '0') + '\0' + ' ');
    return block;
}

inline QByteArray padded(const QByteArray &bytes)
{
    return bytes + QByteArray(int((512 - bytes.size() % 512) % 512), '\0');
}

inline QByteArray file(const QByteArray &name, const QByteArray &content)
{
    return header(name, '0', content.size()) + padded(content);
}

// A pax header ('x' for the next member, 'g' for every later one).
inline QByteArray pax(const QList<QPair<QByteArray, QByteArray>> &records, char type = 'x')
{
    QByteArray body;
    for (const auto &record : records) {
        const QByteArray rest = ' ' + record.first + '=' + record.second + '\n';
        int length = rest.size() + 1;
        while (QByteArray::number(length).size() + rest.size() != length)
            ++length;
        body += QByteArray::number(length) + rest;
    }
    return header(type == 'g' ? "pax_global_header" : "./PaxHeaders/member", type, body.size()) + padded(body);
}

// A GNU long name ('L') for the header that follows.
inline QByteArray longName(const QByteArray &name)
{
    return header("././@LongLink", 'L', name.size() + 1) + padded(name + '\0');
}

inline QByteArray end()
{
    return QByteArray(1024, '\0');
}

// One row of the table of crafted machine archives.
struct Case
{
    const char *tag;
    QByteArray bytes;
    // Restored as it is: the files it puts below the home folder, with their bytes.
    bool accepted = false;
    QMap<QString, QByteArray> files;
    // Refused: the member the refusal names.
    QString member;
};

const QByteArray kHome = "home/quelto/";

// What every machine archive holds (the required entries and the class folder).
inline QByteArray baseMembers(QMap<QString, QByteArray> *files)
{
    const QList<QPair<QByteArray, QByteArray>> base {
        {"start-app.sh", "#!/bin/sh\ncrafted\n"},
        {"codesys/data/PlcLogic/Application/Application.app", "crafted application"},
        {"Vorla/Vorla", "crafted program"},
    };
    QByteArray bytes;
    for (const auto &entry : base) {
        bytes += file(kHome + entry.first, entry.second);
        files->insert(QString::fromUtf8(entry.first), entry.second);
    }
    return bytes;
}

// The table: archives that tar extracts differently from how it lists them, members
// no restore may create, and the extended headers a whole archive may carry.
inline QVector<Case> table(const QByteArray &outside)
{
    QVector<Case> cases;
    const QByteArray config = "MaschinenNr=666\n";
    const auto add = [&cases](const char *tag, const QByteArray &members, const QByteArray &member) {
        Case row;
        row.tag = tag;
        QMap<QString, QByteArray> files;
        row.bytes = baseMembers(&files) + members + end();
        row.member = QString::fromUtf8(member);
        cases << row;
    };

    const QByteArray hiddenLink = header(kHome + "P_Vorla_17/Alarms", '2', 0, outside);
    add("character device with data hiding a link", header(kHome + "P_Vorla_17/console", '3', 512) + hiddenLink,
        kHome + "P_Vorla_17/console");
    const QByteArray hiddenFile = file(kHome + "P_Vorla_17/Configuration.ini", config);
    add("symbolic link with data hiding a member",
        header(kHome + "P_Vorla_17/Data", '2', hiddenFile.size(), "Data.old") + hiddenFile, kHome + "P_Vorla_17/Data");
    add("folder named as a file with data hiding a member",
        header(kHome + "P_Vorla_17/Prog/", '0', hiddenFile.size()) + hiddenFile, kHome + "P_Vorla_17/Prog/");
    add("pax size on a symbolic link hiding a member",
        pax({{"size", QByteArray::number(hiddenFile.size())}}) + header(kHome + "P_Vorla_17/Data", '2', 0, "x")
            + hiddenFile,
        kHome + "P_Vorla_17/Data");
    add("global pax size: the next file's data is a link",
        pax({{"size", "0"}}, 'g') + header(kHome + "notes.txt", '0', hiddenLink.size()) + hiddenLink,
        kHome + "P_Vorla_17/Alarms");
    add("FIFO", header(kHome + "P_Vorla_17/Configuration.ini", '6', 0), kHome + "P_Vorla_17/Configuration.ini");
    add("character device", header(kHome + "P_Vorla_17/tty", '3', 0), kHome + "P_Vorla_17/tty");
    add("block device", header(kHome + "P_Vorla_17/disk", '4', 0), kHome + "P_Vorla_17/disk");
    add("member outside the home folder", file("etc/cron.d/job", "* * * * * root true\n"), "etc/cron.d/job");
    add("name with ..", file(kHome + "../../etc/x", "up"), kHome + "../../etc/x");
    add("absolute name", file("/" + kHome + "P_Vorla_17/abs.txt", "absolute"), "/" + kHome + "P_Vorla_17/abs.txt");

    // Accepted: long names and pax records of regular files.
    {
        Case row;
        row.tag = "GNU long names";
        row.accepted = true;
        row.bytes = baseMembers(&row.files);
        const QByteArray folder = "P_Vorla_17/Recovery/" + QByteArray(80, 'r') + "/";
        const QByteArray name = folder + QByteArray(90, 'n') + ".csv";
        row.bytes += longName(kHome + folder) + header((kHome + folder).left(99), '5', 0);
        row.bytes += longName(kHome + name) + file((kHome + name).left(99), "long\nname\n").mid(0);
        row.bytes += file(kHome + "P_Vorla_17/Configuration.ini", config);
        row.bytes += end();
        row.files.insert(QString::fromUtf8(name), "long\nname\n");
        row.files.insert("P_Vorla_17/Configuration.ini", config);
        cases << row;
    }
    {
        Case row;
        row.tag = "pax path and size of regular files";
        row.accepted = true;
        row.bytes = baseMembers(&row.files);
        const QByteArray content = QByteArray(700, 'p') + "end";
        const QByteArray name = "P_Vorla_17/Data/" + QByteArray(120, 'q') + ".prg";
        // The header's own size field says 1: the pax size holds.
        QByteArray member = header("short.prg", '0', 1);
        row.bytes +=
            pax({{"path", kHome + name}, {"size", QByteArray::number(content.size())}}) + member + padded(content);
        row.bytes += pax({{"comment", "global"}}, 'g') + file(kHome + "P_Vorla_17/Configuration.ini", config);
        row.bytes += end();
        row.files.insert(QString::fromUtf8(name), content);
        row.files.insert("P_Vorla_17/Configuration.ini", config);
        cases << row;
    }
    return cases;
}

} // namespace CraftedTar
