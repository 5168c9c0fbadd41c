// The help key of the station pages: a list of help lines read from the station's
// help file in place of part of the page, and the page back on the second press.

#include "hmi/setup/setuppopupscreen.h"

#include "hmi/home/util/homeutil.h"
#include "hmi/setup/setuplistrows.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/ihomeservices.h"
#include "hmi/shell/base/imainwindow.h"
#include "hmi/shell/base/isession.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"

#include <QFile>
#include <QFileInfo>
#include <QQmlEngine>

#include <exception>

namespace HMI {

namespace {

using C = Config::Constants;
using Util = CL_Home::Util;

// This entry is also the only memory of whether help is open: m_ibHelp_Click reads it to choose
// between opening and closing. Changing it elsewhere changes what the next press does.
const QString kHelpShown = QStringLiteral("m_listviewHelpRec.Visible");

} // namespace

// Acts as a toggle for each station. Opening hides page elements where needed, sets the help entry
// and reads the file; closing clears the entry and brings the page back.
void CSetupPopupScreen::m_ibHelp_Click()
{
    SetupControlMap &m = m_controlPropertyMap;
    auto hide = [&m](std::initializer_list<const char *> elements) {
        for (const char *element : elements)
            m.insert(QLatin1String(element) + QStringLiteral(".Visible"), false);
    };
    // Handled before the toggle because this station has its own help function and does not use
    // the help entry here.
    if (m_SetupAggregat == Eckenrunden2M) {
        InitEckenrunden2M_SetupHelp();
        return;
    }
    const bool shown = m.value(kHelpShown).toBool();

    switch (m_SetupAggregat) {
    case Heizung:
        if (shown) {
            m.insert(kHelpShown, false);
            // The property is written with a small "v" here, unlike the ".Visible" that hide()
            // appends. The map's keys are plain strings, so the spelling must match the one used
            // when opening.
            m.insert(QStringLiteral("SetupGlueListScreen.visible"), true);
            return;
        }
        // These three appear together with the help. InitHeizung sets lbStatus5 back to false on
        // its next run.
        for (const char *element : {"m_pb6", "Temp_m_varin6", "lbStatus5"})
            m.insert(QLatin1String(element) + QStringLiteral(".Visible"), true);
        hide({"m_pb10", "m_sh10", "m_pb12", "m_sh12", "m_pb11", "m_sh11", "m_pb13", "m_myvarin21", "m_lbVar21Unit",
              "lbStatus", "lbStatus2", "m_sh15", "tavrinAggregatScreen", "m_pb16", "m_MyVarIn_CurrentAirflow",
              "Temp_m_varin16", "m_pb18", "Temp_m_varin18"});
        // Set before the file is read, so help counts as open even if reading fails, and the next
        // press leads back.
        m.insert(kHelpShown, true);
        m.insert(QStringLiteral("SetupGlueListScreen.visible"), false);
        ReadHelpFile(C::strHELP_DIR + QStringLiteral("Help_LB_DG.txt"));
        return;
    case Kantenzufuehrung:
        if (shown) {
            m.insert(kHelpShown, false);
            // The hidden elements are not restored one by one; the station's init function builds
            // the page again.
            InitKantenzufuehrung();
            return;
        }
        hide({"m_pb1", "m_pb2", "Row1_m_varin1", "m_varin2", "m_pb10", "m_sh10", "m_pb12", "m_sh12",
              "m_pb_Kantenzufuhr_Druck_EIN", "m_sh_Kantenzufuhr_Druck_EIN"});
        m.insert(kHelpShown, true);
        ReadHelpFile(C::strHELP_DIR + QStringLiteral("Help_KV_DG.txt"));
        return;
    case Kappen:
        if (shown) {
            m.insert(kHelpShown, false);
            InitKappen();
            return;
        }
        // Nothing is hidden for this station; the help list is simply switched on.
        m.insert(kHelpShown, true);
        ReadHelpFile(C::strHELP_DIR + QStringLiteral("Help_KA_DG.txt"));
        return;
    case Eckenrunden:
        if (shown) {
            m.insert(kHelpShown, false);
            // Either of the two hardware options means the two-motor page; only without both is
            // the one-motor page built.
            if (Util::CheckAggregatOption(C::uiMask044_ER_2M_HWV1_Option)
                || Util::CheckAggregatOption98(C::uiMask044_ER_2M_HWV2_Option))
                InitEckenrunden2M();
            else
                InitEckenrunden1M();
            return;
        }
        hide({"m_pb1", "m_pb2", "m_pb3", "m_pb4", "Row2_m_varin1", "Row2_m_varin2", "Row2_m_varin3", "Row2_m_varin4",
              "m_myvarin21", "m_pb12", "m_sh12", "m_pb13", "m_pb5", "Row2_m_varin5", "m_cbVorwahlVonVisu"});
        m.insert(kHelpShown, true);
        ReadHelpFile(C::strHELP_DIR + QStringLiteral("Help_ER_DG.txt"));
        return;
    default:
        return;
    }
}

// Replaces the help rows with the lines of the file. A missing file or a read error becomes a row
// of its own, so the operator sees the reason in the list.
void CSetupPopupScreen::ReadHelpFile(QString path)
{
    // The old rows are retired: the diagnosis table may still show them.
    m_listViewDetailData.clear();
    auto append = [this](const QString &message) {
        auto *row = new CER2MListViewDetailData();
        // The row has no parent, and QML may claim and delete such an object when it receives it
        // from a method call. This keeps its lifetime on the C++ side.
        QQmlEngine::setObjectOwnership(row, QQmlEngine::CppOwnership);
        row->setMessage(message);
        m_listViewDetailData.append(row);
    };

    try {
        QFile file(path);
        if (file.exists()) {
            // A folder in the file's place does not open either.
            if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
                return;
            // The opening was only a test; readTextLines opens the file again by its path.
            file.close();
            // The system locale's encoding; a read error is said, never half a text.
            Common::LineFile::ReadOptions options;
            // Limits how much is read, since every line becomes an object of its own.
            options.maxBytes = Common::LineFile::kSmallFileMaxBytes;
            options.localEncoding = true;
            Common::LineFile::ReadStatus status = Common::LineFile::ReadStatus::Read;
            const QStringList lines = Common::LineFile::readTextLines(path, &status, options);
            if (status != Common::LineFile::ReadStatus::Read)
                append(tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(path) + QStringLiteral(". ")
                       + Common::LineFile::statusText(status));
            for (const QString &line : lines)
                append(line);
        } else {
            append(QStringLiteral("kein Help-File vorhanden"));
        }
    } catch (const std::exception &ex) {
        append(tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(path) + QString::fromUtf8(ex.what()));
    }
    // Sent once after the last row, also after a caught exception, so the view is told once and
    // not for each line.
    emit listViewDetailDataUpdated();
}

} // namespace HMI
