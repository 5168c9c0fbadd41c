#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects every log line of a test run (and still prints it), so that tests can look
// for their lines and for what must never be logged.
namespace LogCapture {

struct Line
{
    QtMsgType type;
    QString text;
};

inline QMutex &mutex()
{
    static QMutex m;
    return m;
}

inline QList<Line> &lines()
{
    static QList<Line> l;
    return l;
}

inline QtMessageHandler &previous()
{
    static QtMessageHandler p = nullptr;
    return p;
}

inline void handler(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker lock(&mutex());
        lines().append({type, text});
    }
    if (previous())
        previous()(type, context, text);
}

inline void install()
{
    previous() = qInstallMessageHandler(handler);
}

// Index of the first line of this run that is kept from now on.
inline int mark()
{
    QMutexLocker lock(&mutex());
    return lines().size();
}

// The lines logged since mark, of the type (any type when type is -1).
inline QStringList since(int from, int type = -1)
{
    QMutexLocker lock(&mutex());
    QStringList result;
    for (int i = from; i < lines().size(); ++i) {
        if (type < 0 || lines().at(i).type == type)
            result << lines().at(i).text;
    }
    return result;
}

// The lines of the whole run that contain text.
inline QStringList containing(const QString &text)
{
    QMutexLocker lock(&mutex());
    QStringList result;
    for (const Line &line : lines()) {
        if (line.text.contains(text))
            result << line.text;
    }
    return result;
}

} // namespace LogCapture
