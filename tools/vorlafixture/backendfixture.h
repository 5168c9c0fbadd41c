#pragma once

#include "tools/plcsim/simulator.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class CBackend;

namespace VorlaFixture {

// The sandbox of a backend test: the machine folders with the log folder (so the
// trace log starts at once), "plcapi.ini" in the home folder, a "blkid" stub that
// reports no stick, and a PLC simulator with the machine's symbols on a free
// loopback address.
class BackendFixture
{
public:
    BackendFixture();
    ~BackendFixture();

    // Prepares the folders and files and starts the simulator with the machine's
    // symbols and the extra symbol lines (fixture format). The machine's symbols
    // named in symbolsFirst (as the fixture names them, "Application.GV_Visu.x" or
    // "Application.GV_Visu.arr[0..30]") move to the front of the list, in the given
    // order, so that the PLC reports them first. Empty on success, otherwise the
    // reason.
    QString prepare(const QString &extraSymbols = QString(), const QStringList &symbolsFirst = QStringList());

    // Before prepare: the machine's symbol of that name (as the fixture names it)
    // becomes the given fixture line, such as a shorter array.
    void replaceSymbol(const QString &name, const QString &line) { m_replacedSymbols.append({name, line}); }

    // Before start: whether the home page records the calls of its functions (on by
    // default; the program itself never records).
    void setHomeCallRecording(bool on) { m_recordHomeCalls = on; }

    PlcSim::Simulator &simulator() { return m_simulator; }
    QString plcAddress() const { return m_simulator.address(); }

    // Runs the start-up of the backend against the simulator.
    CBackend *start();
    // The same against another PLC, such as a standalone simulator process.
    CBackend *start(const QString &plcAddress);
    CBackend *backend() const { return m_backend.get(); }
    // Runs the shutdown.
    void stop();

    // The main window of the running backend; null without one.
    static QObject *mainWindow();
    // Evaluates a QML expression in the main window's scope ("homeScreen.visible").
    static QVariant evaluate(const QString &expression);
    // The calls the home page recorded, each as "name(arg, arg)".
    static QStringList homePageCalls();
    // The first argument of each recorded call of that name.
    static QStringList homePageCallArguments(const QString &name);
    static void clearHomePageCalls();

    // The lines of the trace log.
    static QStringList traceLines();
    // The text part of each trace line (after date, time and the memory figures).
    static QStringList traceTexts();

private:
    PlcSim::Simulator m_simulator;
    QList<QPair<QString, QString>> m_replacedSymbols;
    std::unique_ptr<CBackend> m_backend;
    bool m_recordHomeCalls = true;
};

} // namespace VorlaFixture
