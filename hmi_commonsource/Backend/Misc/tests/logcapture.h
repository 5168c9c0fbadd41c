/*
 * Installs itself as Qt's message handler on construction and puts the former handler back on
 * destruction. Qt takes a plain function there, so collect is static and the lines lie in one
 * static list shared by all instances; constructing another capture empties it. While a capture is
 * active, messages are not passed on to the former handler.
 */
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the log lines of a test while it is alive.
class LogCapture
{
public:
    LogCapture()
    {
        lines().clear();
        m_previous = qInstallMessageHandler(&LogCapture::collect);
    }
    // Nested captures must end in reverse order, or an older handler is put back too early.
    ~LogCapture() { qInstallMessageHandler(m_previous); }

    // All texts, and the texts of one level.
    QStringList texts() const
    {
        QStringList all;
        for (const auto &line : lines())
            all << line.second;
        return all;
    }
    QStringList texts(QtMsgType type) const
    {
        QStringList some;
        for (const auto &line : lines())
            if (line.first == type)
                some << line.second;
        return some;
    }
    bool contains(const QString &part) const { return !texts().filter(part).isEmpty(); }
    void clear() { lines().clear(); }

private:
    static QList<QPair<QtMsgType, QString>> &lines()
    {
        static QList<QPair<QtMsgType, QString>> collected;
        return collected;
    }
    static void collect(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        lines().append({type, text});
    }

    QtMessageHandler m_previous = nullptr;
};
