#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <vector>

// Symbol names as the C interface of the PLC client takes them (Latin-1, owned here).
struct CNames
{
    explicit CNames(const QStringList &list)
    {
        for (const QString &n : list)
            storage.push_back(n.toLatin1());
        for (QByteArray &b : storage)
            pointers.push_back(b.data());
    }
    char **data() { return pointers.data(); }
    unsigned long size() const { return pointers.size(); }
    std::vector<QByteArray> storage;
    std::vector<char *> pointers;
};

inline QString readTextFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
