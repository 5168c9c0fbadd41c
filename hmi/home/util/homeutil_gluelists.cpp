/*
 * Loads the glue programs, their definitions and their names from text files into three class-wide
 * lists, writes the programs back and remembers the one used last. The lists own their records, so
 * reading a list again deletes the old ones and pointers taken from it become invalid.
 * SetKleberlisteDEF has to follow each successful ReadKleberlisteDEF, because reading resets the
 * two borrowed pointers. Glue programs are addressed by their position in the list, which the
 * compatibility check and the stored last choice share. Failures caught here are reported through
 * the main window and not passed on to the caller.
 */
#include "hmi/home/util/homeutil_p.h"
#include "hmi/plcdata/plctags.h"

#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/kleberliste.h"
#include "hmi/programs/data/parameteraccess.h"
#include "hmi/programs/data/programm_kdrive.h"
#include "hmi/shell/base/cmessageboxdialog.h"
#include "hmi/shell/base/configuration.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/screenroles.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "hmi_commonsource/CommonCore/Common/languageswitching.h"

#include <QFile>
#include <QMap>
#include <QTextStream>

#include <algorithm>
#include <exception>

namespace CL_Home {

using namespace detail;

namespace {

// The value under this key is a position in m_kleberliste, not the number of a glue program.
const QString kLastKleberlisteKey = QStringLiteral("LastKleberlisteID");
void showError(const QString &text)
{
    // Without a main window the text is dropped, so callers must not rely on the message and still
    // have to return their own result.
    if (HMI::IMainWindow *window = HMI::current().window)
        window->showErrorMessage(text);
}

QString accessFailed(const QString &path)
{
    return Util::tr("Zugriff auf die Datei <%1> fehlgeschlagen").arg(path);
}

QString fileMissing(const QString &path)
{
    return Util::tr("Die Datei <%1> ist nicht vorhanden").arg(path);
}

} // namespace

// ---- glue program lists ---------------------------------------------------------------------

void Util::ReadKleberliste()
{
    const QString path = Config::Constants::strDATA_DIR + QStringLiteral("Kleberliste.csv");
    if (!QFile::exists(path))
        showError(fileMissing(path));
    try {
        // The old records go before the file is read. If reading throws, the list is left empty
        // and does not fall back to its former content.
        qDeleteAll(m_kleberliste);
        m_kleberliste.clear();
        InitTabView_m_kleberliste();
        const QList<Program::Kleberliste *> records = Common::GenericParser<Program::Kleberliste>::Read(path);
        m_kleberliste.append(records);
        // Positions refer to this sorted order: numbers 7, 2 and 5 become 2, 5 and 7, so position
        // 1 is program 5.
        std::sort(m_kleberliste.begin(), m_kleberliste.end(),
                  [](const Program::Kleberliste *a, const Program::Kleberliste *b) {
                      return a->getNummer() < b->getNummer();
                  });
    } catch (const std::exception &ex) {
        showError(accessFailed(path) + QString::fromUtf8(ex.what()));
    }
}

bool Util::SaveKleberliste()
{
    const QString path = Config::Constants::strDATA_DIR + QStringLiteral("Kleberliste.csv");
    try {
        // The writer can fail by returning false or by throwing. Both ways show the access message
        // and end in the false below.
        if (Common::GenericParser<Program::Kleberliste>::Write(path, m_kleberliste))
            return true;
        showError(accessFailed(path));
    } catch (const std::exception &ex) {
        showError(accessFailed(path) + QString::fromUtf8(ex.what()));
    }
    return false;
}

void Util::ReadKleberlisteDEF()
{
    const QString path = Config::Constants::strHELP_DIR + QStringLiteral("KleberlisteDEF.txt");
    // Leaves before anything is deleted, so a missing file keeps the present definitions and the
    // two borrowed pointers usable.
    if (!QFile::exists(path)) {
        showError(fileMissing(path));
        return;
    }
    try {
        // The borrowed pointers name entries of the old list.
        proglinedataDEF_SOLLTE = nullptr;
        proglinedataDEF_SOLLTEVS = nullptr;
        qDeleteAll(m_kleberlisteDEF);
        m_kleberlisteDEF.clear();
        const QStringList lines = Common::LineFile::readRecordLines(path);
        // Serves only to call Parse. The records it returns go into the list, which deletes them
        // later.
        Program::KleberlisteDEF prototype;
        for (const QString &line : lines)
            m_kleberlisteDEF.append(prototype.Parse(line));
    } catch (const std::exception &ex) {
        showError(accessFailed(path) + QString::fromUtf8(ex.what()));
    }
}

void Util::SetKleberlisteDEF()
{
    // Positions 2 and 3 exist only from four entries on. With fewer, the pointers keep what they
    // had, which is null right after a read.
    if (m_kleberlisteDEF.size() < 4)
        return;
    proglinedataDEF_SOLLTE = m_kleberlisteDEF.at(2);
    proglinedataDEF_SOLLTEVS = m_kleberlisteDEF.at(3);
}

void Util::ReadKleberlisteBEZ()
{
    HMI::ISession *session = HMI::current().session;
    iLastLCID = session ? session->currentLanguageCode() : QString();
    const QString folder = Config::Constants::strHELP_DIR;
    QString path;
    // The code names the file only when it is a language code.
    if (Language::Switching::isAcceptableCode(iLastLCID))
        path = folder + QStringLiteral("KleberlisteBEZ_") + iLastLCID + QStringLiteral(".txt");
    // The names fall back in steps: a code of 1036 without its file leads to 1033, and to 1031 if
    // that is missing too. An unacceptable code leaves the path empty and takes the same way.
    if (path.isEmpty() || !QFile::exists(path)) {
        path = folder + QStringLiteral("KleberlisteBEZ_1033.txt");
        if (!QFile::exists(path))
            path = folder + QStringLiteral("KleberlisteBEZ_1031.txt");
    }
    try {
        qDeleteAll(m_kleberlisteBEZ);
        m_kleberlisteBEZ.clear();
        Program::KleberlisteBEZ prototype;
        for (const QString &line : Common::LineFile::readRecordLines(path))
            m_kleberlisteBEZ.append(prototype.Parse(line));
    } catch (const std::exception &ex) {
        showError(accessFailed(path) + QString::fromUtf8(ex.what()));
    }
}

// The list takes ownership, so the record must come from new and must not be deleted elsewhere. It
// is put at the end without sorting and moves to its place by number only at the next read.
void Util::AddItemKleberliste(Program::Kleberliste *item)
{
    m_kleberliste.append(item);
}

// The order of adding matters, because SetKleberlisteDEF picks its entries by position.
void Util::AddItemKleberlisteDEF(Program::KleberlisteDEF *item)
{
    m_kleberlisteDEF.append(item);
}

void Util::AddItemKleberlisteBEZ(Program::KleberlisteBEZ *item)
{
    m_kleberlisteBEZ.append(item);
}

int Util::GetLastUsedKleberlisteNr()
{
    // Reads the configuration again first, so the value in the file counts and not an older one in
    // memory.
    Config::Configuration::Read();
    bool ok = false;
    int number = Config::Configuration::getValues().value(kLastKleberlisteKey).toInt(&ok);
    // A missing or non-numeric entry is treated as 0 and causes no message.
    if (!ok)
        number = 0;
    const int size = m_kleberliste.size();
    // With five programs, 0 to 4 are returned as they are, 5 and 6 quietly give 0, and 7 or -1
    // give 0 with a message. An empty list also yields 0, so the caller must still check that the
    // position exists.
    if (number >= 0 && number < size)
        return number;
    // One or two past the last program were once taken as valid; they name no
    // program, so the first one is used without a message.
    if (number == size || number == size + 1)
        return 0;
    showError(QStringLiteral("ungültige Kleberprogramm Nr.: ") + QString::number(number));
    return 0;
}

void Util::SetLastUsedKleberlisteNr(int number)
{
    // The whole map is fetched, changed in one key and set again, which preserves the other
    // settings when the file is written.
    QMap<QString, QString> values = Config::Configuration::getValues();
    values.insert(kLastKleberlisteKey, QString::number(number));
    Config::Configuration::setValues(values);
    Config::Configuration::Write();
}

bool Util::CheckKleberprogKompMitBecken(int index)
{
    // A position outside the list or a null record is refused without a message.
    if (index < 0 || index >= m_kleberliste.size() || !m_kleberliste.at(index))
        return false;
    const quint32 type = m_kleberliste.at(index)->getTyp();
    // Type 3 refusals are collected here and not returned at once, so the operator can see both
    // reasons together.
    bool result = true;
    const QString notAllowed = tr("BefehlNichtErlaubt");
    // Type 3 is accepted only while the PT100 sensor reports an error. Without that error the
    // message asks for the Leimbecken to be removed.
    if (type == 3 && !getI_1_LB_PT100_SensorError()) {
        showError(notAllowed + QStringLiteral(":\n ") + QStringLiteral("s-drive") + QStringLiteral(" =>\n ")
                  + tr("Leimbecken") + QStringLiteral(" => ") + tr("cmdRemove"));
        result = false;
    }
    if (!opt(C::uiMask020_LW_H_AIR_Option) && type == 3) {
        showError(notAllowed + QStringLiteral(":\n ") + QStringLiteral("s-drive") + QStringLiteral(" =>\n ")
                  + tr("Deactivated"));
        result = false;
    }
    // In this branch only type 0 is refused, and the type 1 test further down is not reached. Type
    // 1 returns true here, while type 3 returns what the checks above found.
    if (getI_1_VS_LeimbeckenIstVorschmelzer() && opt(C::uiMask020_LW_VS_Option)) {
        if (type == 0) {
            showError(notAllowed + QStringLiteral(":\n") + tr("Leimbecken") + QStringLiteral(" = ")
                      + tr("LeimbeckenVorschmelzer") + QStringLiteral(" // \n") + tr("ProgrammName")
                      + QStringLiteral(" = ") + tr("LeimbeckenStandard"));
            return false;
        }
        return result;
    }
    // The opposite case: the branch above was not taken, but the VS bit of the glue word is set,
    // so type 1 is refused. With the bit clear, type 1 passes.
    if ((leimTemp() & C::byMask020_LW_VS_Aktiv) && type == 1) {
        showError(notAllowed + QStringLiteral(":\n ") + tr("Leimbecken") + QStringLiteral(" = ")
                  + tr("LeimbeckenStandard") + QStringLiteral("   //\n   ") + tr("ProgrammName") + QStringLiteral(" = ")
                  + tr("LeimbeckenVorschmelzer"));
        return false;
    }
    return result;
}

void Util::InitTabView_m_kleberliste()
{ }

void Util::InitTabView_m_kleberlisteNF()
{ }

void Util::finalize()
{
    // The borrowed pointers are reset before their records disappear. Each list is cleared after
    // qDeleteAll, which frees the objects but leaves their pointers in the list; a second call
    // then finds nothing to delete.
    proglinedataDEF_SOLLTE = nullptr;
    proglinedataDEF_SOLLTEVS = nullptr;
    qDeleteAll(m_kleberliste);
    m_kleberliste.clear();
    qDeleteAll(m_kleberlisteDEF);
    m_kleberlisteDEF.clear();
    qDeleteAll(m_kleberlisteBEZ);
    m_kleberlisteBEZ.clear();
}

bool Util::CheckMinMax(qint32 value, qint32 min, qint32 max, qint32 defaultValue, qint32 komma, const QString &name)
{
    // Affects only the text, while the comparison uses the raw integers. With komma 1, a limit of
    // 125 is shown as 12.50, padded to eight characters inside braces; any other komma shows 125.
    auto format = [komma](qint32 number) {
        if (komma == 1)
            return QStringLiteral("{%1}").arg(number / 10.0, 8, 'f', 2, QLatin1Char(' '));
        return QString::number(number);
    };
    bool result = true;
    // The default value appears only in the message. The method does not replace the rejected
    // value, so the caller has to act on false.
    if (value < min) {
        const QString text = name + QStringLiteral(" ") + tr("WzDBAnzeigeLimit") + QStringLiteral(" >") + format(min)
            + QStringLiteral(" (") + tr("tpgStandard") + QStringLiteral(": ") + format(defaultValue)
            + QStringLiteral(")");
        HMI::CMessageBoxDialog::Show(text, tr("Error"), HMI::OK, false);
        result = false;
    }
    // Tested independently of the lower limit. As long as min is not above max, at most one of the
    // two messages can appear.
    if (value > max) {
        const QString text = name + QStringLiteral(" ") + tr("WzDBAnzeigeLimit") + QStringLiteral(" <") + format(max)
            + QStringLiteral(" (") + tr("tpgStandard") + QStringLiteral(": ") + format(defaultValue)
            + QStringLiteral(")");
        HMI::CMessageBoxDialog::Show(text, tr("Error"), HMI::OK, false);
        result = false;
    }
    return result;
}

} // namespace CL_Home
