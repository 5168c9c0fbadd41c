/*
 * Takes the PLC's multi-purpose telegram and, by the kind in element 0, turns it into display
 * texts, log lines and controller values held in class-wide data. The change handler stores the
 * telegram first, because the branches read it through shared accessors, and signals listeners
 * after the evaluation. The snapshot branch mostly logs texts that earlier telegrams left behind,
 * so its output depends on what arrived before. For two-motor corner rounding and the ER setup,
 * measured values are also rated against reference records that are loaded from a help text on
 * first use.
 */
#include "hmi/MData/multidata.h"

#include "hmi/MData/versionnumbermdatainterpreter.h"
#include "hmi/home/util/electriccomponentcontainer.h"
#include "hmi/home/util/homeutil.h"
#include "hmi/plcdata/appservice.h"
#include "hmi/plcdata/vwvariables.h"
#include "hmi/programs/data/er2m_diagnose.h"
#include "hmi/shell/base/constants.h"
#include "hmi/shell/base/screenroles.h"
#include "hmi_commonsource/CommonCore/Common/clogmessage.h"
#include "hmi_commonsource/CommonCore/Common/genericparser.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <exception>
#include <utility>

namespace MData {

// The last accepted telegram. It starts with full length and zeros, so the accessors have defined
// values before the first one arrives.
QVector<qint32> MultiData::ariMultiData(31, 0);
QString MultiData::strBezPowerR1A1 = QStringLiteral("DB");
QString MultiData::strStatus_VS_Info;
QString MultiData::strStatus_Leim_DG;
QString MultiData::strStatus_VS_DG;
QString MultiData::strStatus_DG_Kappen;
QString MultiData::strStatus_DG_ER;
QString MultiData::strStatus_Bearbeitung_KA;
QString MultiData::strStatus_Bearbeitung_ER;
QString MultiData::strStatus_DG_Kantenzufuhr;
QString MultiData::m_strLogMessage;
QString MultiData::strVerstellmotoren_IstPos;
QString MultiData::strVerstellmotoren_Imax;
QString MultiData::strReglerR1Spannung;
QString MultiData::strReglerR2Spannung;
QString MultiData::strReglerR3Spannung;
QString MultiData::strReglerR4Spannung;
QString MultiData::strReglerR5Spannung;
QString MultiData::strReglerR6Spannung;
QString MultiData::strMessage;
// The class owns these records, and their position is their meaning: 0 to 39 belong to the four
// setup steps, 40 to 57 and 58 to 75 to the two variants of the processing telegram. Reordering
// the help text would therefore rate values against the wrong reference.
QList<Program::ER2M_Diagnose *> MultiData::m_listER2M_Log;
QHash<VoltCurrMDataReader::ControllerVoltages, double> MultiData::axisControllerVoltages;
QHash<VoltCurrMDataReader::ControllerCurrents, double> MultiData::axisControllerCurrents;
const double MultiData::axisControllerCurrentPercisionMultiplier = 0.1;
const double MultiData::axisControllerVoltagePercisionMulitplier = 0.1;

namespace {

// The highest fixed index used by the branches here is 29, so a telegram of this length covers
// them.
constexpr int ciLaengeMultiData = 31;
// Where a branch checks this level, operators below it still get the display text; the log line,
// and with it the rating of the values, is skipped.
constexpr int technicianLevel = 400;

// Has to equal the context in the QT_TRANSLATE_NOOP entries below, otherwise the lookup at run
// time finds no translation for them.
const char *const kContext = "MData::MultiData";

// Called with the telegram kind before its branch runs; an empty function means no call.
std::function<void(int)> g_dispatchHook;

// The pre-melter's steps: the keys shown after "Vorschmelzer", in order.
struct PreMelterStep
{
    int subCode;
    // Unused places are null and are skipped when the text is put together.
    const char *keys[3];
};

// The macro only marks the keys for the translation tools and leaves the plain literal in the
// table; the translation itself happens when a telegram is shown. A step without an entry is shown
// with its number and the leading word alone.
const PreMelterStep kPreMelterSteps[] = {
    {5, {QT_TRANSLATE_NOOP("MData::MultiData", "VorschmelzerLeimbeckenNichtAngeschl"), nullptr, nullptr}},
    {10, {QT_TRANSLATE_NOOP("MData::MultiData", "Deactivated"), nullptr, nullptr}},
    {20, {QT_TRANSLATE_NOOP("MData::MultiData", "VS_WartenBisLeimbeckenBereit"), nullptr, nullptr}},
    {25, {QT_TRANSLATE_NOOP("MData::MultiData", "Error"), nullptr, nullptr}},
    {30, {QT_TRANSLATE_NOOP("MData::MultiData", "VS_WartenBisLeimbeckenLeer"), nullptr, nullptr}},
    {40, {QT_TRANSLATE_NOOP("MData::MultiData", "VS_WartenBisLeimbeckenBereit"), nullptr, nullptr}},
    {45, {QT_TRANSLATE_NOOP("MData::MultiData", "VS_WartenBisVorschmelzerBereit"), nullptr, nullptr}},
    {50,
     {QT_TRANSLATE_NOOP("MData::MultiData", "VS_Vorschubzylinder"), QT_TRANSLATE_NOOP("MData::MultiData", "Vor"),
      nullptr}},
    {70,
     {QT_TRANSLATE_NOOP("MData::MultiData", "VS_Vorschubzylinder"), QT_TRANSLATE_NOOP("MData::MultiData", "Zurueck"),
      nullptr}},
    {80, {QT_TRANSLATE_NOOP("MData::MultiData", "VS_WartenBisLeimAbgetropft"), nullptr, nullptr}},
    {210,
     {QT_TRANSLATE_NOOP("MData::MultiData", "Spuelen"), QT_TRANSLATE_NOOP("MData::MultiData", "Spuelposition"),
      QT_TRANSLATE_NOOP("MData::MultiData", "BestaetigungDurchBediener")}},
    {220, {QT_TRANSLATE_NOOP("MData::MultiData", "Spuelen"), QT_TRANSLATE_NOOP("MData::MultiData", "Error"), nullptr}},
    {240,
     {QT_TRANSLATE_NOOP("MData::MultiData", "Spuelen"),
      QT_TRANSLATE_NOOP("MData::MultiData", "VS_WartenBisVorschmelzerBereit"), nullptr}},
    {250,
     {QT_TRANSLATE_NOOP("MData::MultiData", "Spuelen"), QT_TRANSLATE_NOOP("MData::MultiData", "VS_Vorschubzylinder"),
      QT_TRANSLATE_NOOP("MData::MultiData", "Vor")}},
    {270,
     {QT_TRANSLATE_NOOP("MData::MultiData", "Spuelen"), QT_TRANSLATE_NOOP("MData::MultiData", "VS_Vorschubzylinder"),
      QT_TRANSLATE_NOOP("MData::MultiData", "Zurueck")}},
    {280,
     {QT_TRANSLATE_NOOP("MData::MultiData", "Spuelen"),
      QT_TRANSLATE_NOOP("MData::MultiData", "VS_WartenBisLeimAbgetropft"), nullptr}},
    {300,
     {QT_TRANSLATE_NOOP("MData::MultiData", "Spuelen"), QT_TRANSLATE_NOOP("MData::MultiData", "SpuelenFertig"),
      QT_TRANSLATE_NOOP("MData::MultiData", "BestaetigungDurchBediener")}},
    {508,
     {QT_TRANSLATE_NOOP("MData::MultiData", "Spuelen"), QT_TRANSLATE_NOOP("MData::MultiData", "Abbrechen"),
      QT_TRANSLATE_NOOP("MData::MultiData", "BestaetigungDurchBediener")}},
};

// The sub-code that asks the operator to confirm the flush position.
constexpr int kSubCodeFlushPosition = 210;

QString translated(const char *key)
{
    return QCoreApplication::translate(kContext, key);
}

QString num(qint64 value)
{
    // The wide parameter takes ints, container sizes and the 64-bit difference of the
    // corner-rounding diagnosis without narrowing.
    return QString::number(value);
}

// One decimal, fixed notation, "." as decimal point.
QString oneDecimal(double value)
{
    return QString::number(value, 'f', 1);
}

// Element n of a telegram; 0 beyond its end.
int element(const QVector<int> &telegram, int n)
{
    return n >= 0 && n < telegram.size() ? telegram.at(n) : 0;
}

int e(int n)
{
    return element(MultiData::ariMultiData, n);
}

// Element n in thousandths, as a whole number truncated toward zero.
QString thousandths(int n)
{
    // For example 12999 gives "12", -1999 gives "-1" and -999 gives "0".
    return num(e(n) / 1000);
}

// The level of the logged-on operator; 0 without a home screen.
int userLevel()
{
    HMI::ISession *session = HMI::current().session;
    // Level 0 lies below the technician level, so without a session the level-checked log lines
    // are not written.
    return session ? session->currentUserGroupLevel() : 0;
}

bool twoMotorCornerRounding()
{
    return CL_Home::Util::ER_Typ_2M() || CL_Home::Util::ER_Typ_2M_HWV2();
}

void logCode(const QString &text)
{
    QString line = text;
    HMI::CLogMessage::LogCode(line);
}

} // namespace

MultiData::MultiData(QObject *parent)
    : QObject(parent)
{ }

MultiData::~MultiData()
{
    // The records are static, so the end of one instance empties the list for the whole class; the
    // next rating finds it empty and reads the help text again.
    ClearMultiData();
}

void MultiData::m_sisMultiData_Change(QVariant value)
{
    // A value of 0 announces no telegram: nothing is read, and the texts stay as they were.
    if (value.toInt() == 0)
        return;
    try {
        const QVector<int> telegram = HMI::VWVariables::getCh1_ELxx_PLC_Application_GV_VISU_arMultiData();
        // An empty array means that the PLC data holds no telegram (the link is
        // down); a short one would leave the branches reading zeros. Neither is
        // evaluated, and no listener is told of new data.
        if (telegram.size() < ciLaengeMultiData) {
            logCode(QStringLiteral("MultiData: invalid telegram length: ") + num(telegram.size()));
            return;
        }
        // Has to come before the evaluation, because e() and thousandths() read this copy and not
        // the local one.
        ariMultiData = telegram;
        MultiDataAuswerten();
        // Sent last, so that listeners find the texts already renewed.
        emit EventNewData(true);
    } catch (const std::exception &ex) {
        // An exception ends here instead of travelling on into the caller. The new telegram and
        // some of the texts may already be stored by then, but EventNewData is not sent.
        strMessage = QStringLiteral("MultiData : e.Quality.Data: e.Quality.Limit: ");
        logCode(strMessage);
        logCode(QStringLiteral("Exception:") + QString::fromLocal8Bit(ex.what()));
    }
}

void MultiData::MultiDataAuswerten()
{
    const int kind = e(0);
    // A provisional text: kind 0x0020 with element 1 at 3 gives "Neue Daten32 /3". The pre-melter
    // branch and the fallback for unknown kinds replace it; the other kinds leave it standing.
    strStatus_VS_Info = QStringLiteral("Neue Daten") + num(kind) + QStringLiteral(" /") + num(e(1));

    // Made here on first use; the snapshot branch asks it for the axis controllers.
    Hardware::ElectronicComponentContainer::Get(false);

    if (g_dispatchHook)
        g_dispatchHook(kind);

    // The kind is compared as a whole number, not bit by bit, although the values are single bits.
    // A telegram with 0x0003 runs neither the 0x0001 nor the 0x0002 branch and ends at "keine
    // Infos".
    if (kind == 0x0001) {
        evaluatePreMelter();
    } else if (kind == 0x0020) {
        evaluateEdgeFeed();
    } else if (kind == 0x0008) {
        evaluateTrimmingDiagnosis();
    } else if (kind == 0x0010) {
        evaluateCornerRoundingDiagnosis();
    } else if (kind == 0x0200) {
        evaluateERSetup();
    } else if (kind == 0x0002) {
        evaluateProcessing();
    } else if (kind == 0x0004) {
        evaluateGlue();
    } else if (kind == 0x0080) {
        interpretAxisControllerCurrents(ariMultiData);
    } else if (kind == 0x0100) {
        interpretAxisControllerVoltages(ariMultiData);
    } else if (kind == 0x4000) {
        interpretHardwareVersion(ariMultiData);
    } else if (kind == 0x8000) {
        interpretSoftwareVersion(ariMultiData);
    } else if (kind == 0x0040) {
        evaluateSnapshot();
    } else if (kind == 0x0400) {
        evaluateAdjustingMotorError();
    } else if (kind == 0x0800 || kind == 0x1000) {
        // Path measurement: the setup popup reloads its table on the signal.
    } else {
        strStatus_VS_Info = QStringLiteral("keine Infos");
    }
}

void MultiData::InitMultiData()
{ }

int MultiData::getCiLaengeMultiData()
{
    return ciLaengeMultiData;
}

void MultiData::ClearMultiData()
{
    // Taken out first, so that a record's deletion never sees a half-cleared list.
    const QList<Program::ER2M_Diagnose *> records = std::exchange(m_listER2M_Log, {});
    for (Program::ER2M_Diagnose *record : records)
        delete record;
}

// Static data outlives an instance, so without this reset one test would see the texts, records
// and hook of the one before.
void MultiData::resetClassDataForTest()
{
    ClearMultiData();
    // Back to full length rather than empty, as at program start.
    ariMultiData = QVector<qint32>(ciLaengeMultiData, 0);
    strBezPowerR1A1 = QStringLiteral("DB");
    for (QString *text :
         {&strStatus_VS_Info, &strStatus_Leim_DG, &strStatus_VS_DG, &strStatus_DG_Kappen, &strStatus_DG_ER,
          &strStatus_Bearbeitung_KA, &strStatus_Bearbeitung_ER, &strStatus_DG_Kantenzufuhr, &m_strLogMessage,
          &strVerstellmotoren_IstPos, &strVerstellmotoren_Imax, &strReglerR1Spannung, &strReglerR2Spannung,
          &strReglerR3Spannung, &strReglerR4Spannung, &strReglerR5Spannung, &strReglerR6Spannung, &strMessage})
        *text = QString();
    axisControllerVoltages.clear();
    axisControllerCurrents.clear();
    g_dispatchHook = nullptr;
}

void MultiData::setDispatchHookForTest(std::function<void(int)> hook)
{
    g_dispatchHook = std::move(hook);
}

// ---- pre-melter and edge feed ---------------------------------------------------

void MultiData::evaluatePreMelter()
{
    // A 0 in element 3 leaves the previous text standing instead of overwriting it with empty
    // figures.
    if (e(3) != 0) {
        strStatus_VS_DG = translated("ServiceWartung") + QStringLiteral(" ") + translated("O_VS_VorschubzylinderVor")
            + QStringLiteral(": | ") + num(e(3)) + QStringLiteral(" x") + QStringLiteral(" | Akt.: ") + num(e(4))
            + QStringLiteral(" sec") + QStringLiteral(" | Mittel: ") + num(e(5)) + QStringLiteral(" sec");
    }

    // The step text is a chain. Sub-code 50 gives "50: " and the leading word, then " -> " with
    // the translated cylinder key and " -> " with the translated "Vor".
    const int subCode = e(1);
    QString state = num(subCode) + QStringLiteral(": ") + translated("Vorschmelzer");
    for (const PreMelterStep &step : kPreMelterSteps) {
        if (step.subCode != subCode)
            continue;
        for (const char *key : step.keys)
            if (key)
                state += QStringLiteral(" -> ") + translated(key);
        break;
    }
    strStatus_VS_Info = state;

    // Raises the value each time a telegram with this step arrives; nothing in this class sets it
    // back.
    if (subCode == kSubCodeFlushPosition)
        AppService::setValue(QStringLiteral("Vorschmelzer.Benutzer"), 1);
}

void MultiData::evaluateEdgeFeed()
{
    // Three scales meet here: element 12 is in tenths (225 shows as 22.5), element 1 is cut to
    // whole thousandths, and the remaining elements are shown unscaled.
    strStatus_DG_Kantenzufuhr = QStringLiteral("H=") + oneDecimal(e(12) / 10.0) + QStringLiteral(" TS=")
        + thousandths(1) + QStringLiteral(" ZV=") + num(e(2)) + QStringLiteral(" ZH=") + num(e(3))
        + QStringLiteral(" ZW=") + num(e(4)) + QStringLiteral(" ZKS=") + num(e(5)) + QStringLiteral(" ZWS=")
        + num(e(13)) + QStringLiteral(" KFSH=") + num(e(17)) + QStringLiteral(" KFSL=") + num(e(18))
        + QStringLiteral(" KFMax=") + num(e(19)) + QStringLiteral(" KFMin=") + num(e(20));
}

// ---- trimming and corner-rounding diagnosis -------------------------------------

void MultiData::evaluateTrimmingDiagnosis()
{
    // The height drops its tenths here, on the display and in the log.
    const QString height = oneDecimal(e(12) / 10); // NOLINT(bugprone-integer-division): whole millimetres
    // With element 12 at 225 and element 1 at 7400 the text begins "H=22.0 1=7".
    QString text = QStringLiteral("H=") + height;
    for (int k = 1; k <= 11; ++k)
        text += QLatin1Char(' ') + num(k) + QLatin1Char('=') + thousandths(k);
    strStatus_DG_Kappen = text;

    // The display text is already set at this point, so it does not depend on the operator's
    // level.
    if (userLevel() < technicianLevel)
        return;
    // The log line has twelve columns separated by semicolons, with a decimal comma in the height,
    // for example "22,0;7;" and so on.
    QString line = QString(height).replace(QLatin1Char('.'), QLatin1Char(','));
    for (int k = 1; k <= 11; ++k)
        line += QLatin1Char(';') + thousandths(k);
    m_strLogMessage = line;
    HMI::CLogMessage::LogKappenDiagnose(m_strLogMessage);
}

void MultiData::evaluateCornerRoundingDiagnosis()
{
    // The two-motor telegram has its own layout: the height sits in element 9, not 12, so the two
    // layouts must not share their index lists.
    if (twoMotorCornerRounding()) {
        QString text = QStringLiteral("H=") + oneDecimal(e(9) / 10.0);
        QStringList values;
        // Elements 9 (the height) and 10 are left out, while the labels keep the element numbers,
        // so the display jumps from 8 to 11.
        for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 18}) {
            text += QLatin1Char(' ') + num(k) + QLatin1Char('=') + thousandths(k);
            values << thousandths(k);
        }
        strStatus_DG_ER = text;
        if (userLevel() < technicianLevel)
            return;
        // The two-motor log line holds the sixteen values without a height column, unlike the line
        // built further down.
        m_strLogMessage = values.join(QLatin1Char(';'));
        HMI::CLogMessage::LogERDiagnose(m_strLogMessage);
        return;
    }

    // Value 15 is the difference of elements 15 and 10, taken before the division
    // (wide, so that no pair of PLC values overflows).
    const QString value15 = num((qint64(e(15)) - qint64(e(10))) / 1000);
    QString text = QStringLiteral("H=") + oneDecimal(e(12) / 10.0);
    // The log line's height drops its tenths, the display's keeps them.
    // NOLINTNEXTLINE(bugprone-integer-division)
    QString line = oneDecimal(e(12) / 10).replace(QLatin1Char('.'), QLatin1Char(','));
    for (int k = 1; k <= 11; ++k) {
        text += QLatin1Char(' ') + num(k) + QLatin1Char('=') + thousandths(k);
        line += QLatin1Char(';') + thousandths(k);
    }
    // With element 15 at 5100 and element 10 at 3900 the last value is 1; dividing each of them
    // first would give 5 - 3 = 2. Elements 12 and 13 get no column of their own, 12 being the
    // height.
    text += QStringLiteral(" 14=") + thousandths(14) + QStringLiteral(" 15=") + value15;
    line += QLatin1Char(';') + thousandths(14) + QLatin1Char(';') + value15;
    strStatus_DG_ER = text;
    if (userLevel() < technicianLevel)
        return;
    m_strLogMessage = line;
    HMI::CLogMessage::LogERDiagnose(m_strLogMessage);
}

// ---- ER setup and processing ------------------------------------------------------

void MultiData::evaluateERSetup()
{
    const int step = e(20);
    QString text = QStringLiteral("A=") + num(step);
    // The display shows twelve elements in every step, even though steps 1 and 3 use only the
    // first eight for the log and the rating.
    for (int n = 1; n <= 12; ++n)
        text += QLatin1Char(' ') + num(n) + QLatin1Char('=') + thousandths(n);
    strStatus_DG_ER = text;

    if (userLevel() < technicianLevel)
        return;

    // 40 columns: top rear (8), top front (12), bottom rear (8), bottom front (12).
    struct StepLayout
    {
        // Zero-based column of the step's first value in the 40-column log line.
        int firstColumn;
        int count;
        // Added to the element number, this gives the index of the reference record. Elements
        // count from 1, so it is the first column less one.
        int offset;
    };
    // Step 2 puts element 1 into column 8 and rates it against record 8; step 4 ends with element
    // 12 in column 39 and record 39. The four ranges join without gap or overlap, and a change to
    // one count would shift the rows after it.
    static const StepLayout layouts[] = {{0, 8, -1}, {8, 12, 7}, {20, 8, 19}, {28, 12, 27}};

    // Steps count from 1 and the table from 0. The range check has to stand before the access,
    // since the step comes straight from the PLC.
    if (step >= 1 && step <= 4) {
        const StepLayout &layout = layouts[step - 1];
        QString line;
        for (int column = 0; column < 40; ++column) {
            // Turns the column back into an element number. In step 3, column 20 gives 1 and
            // column 27 gives 8; column 28 gives 9, which is beyond the count and stays empty.
            const int n = column - layout.firstColumn + 1;
            if (n >= 1 && n <= layout.count)
                line += thousandths(n);
            // Written for empty columns too, so the values of different steps line up below each
            // other in the log.
            line += QLatin1Char(';');
        }
        m_strLogMessage = line;
        // The results of the rating go into the reference records; the log line built above is not
        // changed by it.
        m_ER2M_Berechnung(1, layout.count, layout.offset, ariMultiData);
    } else {
        // Once: telegrams with such a step in a row must not grow the text without end.
        const QString notice = QStringLiteral("Nothing was added to the string");
        if (!m_strLogMessage.endsWith(notice))
            m_strLogMessage += notice;
    }
    HMI::CLogMessage::LogERSetup(m_strLogMessage);
}

void MultiData::evaluateProcessing()
{
    if (twoMotorCornerRounding()) {
        QString text = QStringLiteral("WL=") + num(e(20)) + QStringLiteral(" ST=") + QStringLiteral("%1:X").arg(e(19))
            + QStringLiteral(" 21=") + num(e(21)) + QStringLiteral(" 22=") + num(e(22));
        // Elements 20 and 19 lead the log line unscaled, followed by eighteen values in whole
        // thousandths. Elements 21 and 22 appear on the display only.
        QStringList columns {num(e(20)), num(e(19))};
        for (int n = 1; n <= 18; ++n) {
            text += QLatin1Char(' ') + num(n) + QLatin1Char('=') + thousandths(n);
            columns << thousandths(n);
        }
        strStatus_Bearbeitung_ER = text;
        if (userLevel() < technicianLevel)
            return;
        m_strLogMessage = columns.join(QLatin1Char(';'));
        // Bit 0 of element 19 chooses the block of reference records: an even value uses records
        // 40 to 57, an odd one 58 to 75. Both blocks follow directly on the 40 records of the
        // setup steps.
        m_ER2M_Berechnung(1, 18, (e(19) & 1) ? 57 : 39, ariMultiData);
        HMI::CLogMessage::LogBearbeitungER2M(m_strLogMessage);
        return;
    }

    // Both texts share this beginning. Element 13 is padded to eight characters with two decimals,
    // so 12345 becomes " 1234.50" and the values behind it keep their place while the number
    // changes length.
    const QString head = QStringLiteral("H=") + oneDecimal(e(12) / 10.0) + QStringLiteral(" WL=")
        + QStringLiteral("%1").arg(e(13) / 10.0, 8, 'f', 2, QLatin1Char(' '));
    QString cornerRounding = head;
    // Element 9 is left out here, and 12 and 13 are already in the shared beginning.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11})
        cornerRounding += QLatin1Char(' ') + num(n) + QLatin1Char('=') + thousandths(n);
    QString trimming = head;
    for (int n : {15, 16, 17, 18})
        trimming += QLatin1Char(' ') + num(n) + QLatin1Char('=') + thousandths(n);
    strStatus_Bearbeitung_ER = cornerRounding;
    strStatus_Bearbeitung_KA = trimming;

    if (userLevel() < technicianLevel)
        return;
    // The log takes the height and element 13 with one decimal and a decimal comma, then the
    // values of both texts in one line, sixteen columns in all.
    QStringList columns {oneDecimal(e(12) / 10.0).replace(QLatin1Char('.'), QLatin1Char(',')),
                         oneDecimal(e(13) / 10.0).replace(QLatin1Char('.'), QLatin1Char(','))};
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 15, 16, 17, 18})
        columns << thousandths(n);
    m_strLogMessage = columns.join(QLatin1Char(';'));
    HMI::CLogMessage::LogBearbeitung(m_strLogMessage);
}

// ---- currents, voltages and versions ----------------------------------------------

void MultiData::interpretAxisControllerCurrents(const QVector<int> &telegram)
{
    const VoltCurrMDataReader reader;
    // The hash and the text below are made from the same telegram and factor, so they describe the
    // same measurement.
    axisControllerCurrents = reader.axisCurrentsToHash(telegram, axisControllerCurrentPercisionMultiplier);
    strVerstellmotoren_Imax = reader.getIMaxAxisCurrents(telegram, axisControllerCurrentPercisionMultiplier);
    axisControllerCurrents.squeeze();
}

void MultiData::interpretAxisControllerVoltages(const QVector<int> &telegram)
{
    const VoltCurrMDataReader reader;
    QStringList texts;
    // The call fills the text list as well as the hash, so the texts can be handed to the members
    // only after it.
    axisControllerVoltages = reader.axisVoltagesToHash(telegram, texts, axisControllerVoltagePercisionMulitplier);
    assignAxisControllerVoltageStringToMembers(texts);
    axisControllerVoltages.squeeze();
}

void MultiData::assignAxisControllerVoltageStringToMembers(const QStringList &texts)
{
    // The order of the list decides which controller gets which text. If the list is shorter than
    // six, value() gives an empty string, which clears the member instead of leaving an old
    // voltage in it.
    QString *const members[] = {&strReglerR1Spannung, &strReglerR2Spannung, &strReglerR3Spannung,
                                &strReglerR4Spannung, &strReglerR5Spannung, &strReglerR6Spannung};
    int i = 0;
    for (QString *member : members) {
        *member = texts.value(i);
        ++i;
    }
}

void MultiData::interpretHardwareVersion(const QVector<int> &telegram)
{
    VersionNumberMDataInterpreter interpreter;
    interpreter.setHardwareInfoVersions(telegram);
}

void MultiData::interpretSoftwareVersion(const QVector<int> &telegram)
{
    VersionNumberMDataInterpreter interpreter;
    interpreter.setSoftwareInfoVerions(telegram);
}

// ---- glue, machine snapshot, adjusting-motor error --------------------------------

namespace {

// A temperature in tenths: fixed notation, "," as decimal point.
QString temperature(int tenths, int width, int decimals)
{
    // 235 with width 8 and two decimals gives "   23,50"; width 0 and one decimal give "23,5".
    return QStringLiteral("%1")
        .arg(tenths / 10.0, width, 'f', decimals, QLatin1Char(' '))
        .replace(QLatin1Char('.'), QLatin1Char(','));
}

bool automaticAdjustment()
{
    return CL_Home::Util::CheckAggregatOption(Config::Constants::uiMask000_MA_AUTO_Option);
}

using Position = int (*)();

// One row of the position snapshot: which controller, when, and which axes.
struct SnapshotRow
{
    // Zero-based position of the controller; it is cast to the container's component type for the
    // lookup.
    int component;
    // Gets the controller, which may be null, so a condition has to cope with that.
    bool (*applies)(const Hardware::ElectronicComponent *component);
    const char *separator;
    // Stands before the first position; the following ones get "; A2=", "; A3=" and so on.
    const char *firstLabel;
    // An initializer_list does not own its elements. They live as long as the table because the
    // rows are brace-initialised in place as statics; a row put together at run time would need a
    // real container.
    std::initializer_list<Position> positions;
};

bool isBuiltIn(const Hardware::ElectronicComponent *c)
{
    // A controller that could not be found counts as not built in, which spares the table's
    // conditions their own null check.
    return c && c->isBuiltInMachine();
}

using U = CL_Home::Util;
using V = HMI::VWVariables;
using K = Config::Constants;

bool erOneMotor()
{
    return U::CheckAggregatOption(K::uiMask044_ER_Option) || U::CheckAggregatOption98(K::uiMask044_ER_HWV2_Option);
}

bool erTwoMotor()
{
    return U::CheckAggregatOption(K::uiMask044_ER_2M_HWV1_Option)
        || U::CheckAggregatOption98(K::uiMask044_ER_2M_HWV2_Option);
}

// Forms the address of an axis getter. The table holds functions and not values, so the positions
// are read at the moment of the snapshot.
#define POS(AX) &V::getCh1_ELxx_PLC_Application_GV_VISU_##AX##_diIstPosOhneKorrektur

// The order matters twice. Rows of one controller have to stand next to each other, because only
// the controller taken last is remembered, and the narrower condition has to come first: the
// general row for controller 0 ahead of the six-axis one would keep that one from being reached.
const SnapshotRow kSnapshotRows[] = {
    {0,
     [](const Hardware::ElectronicComponent *) { return automaticAdjustment() && U::getMA_TYP_ossirak60xx_2016(); },
     "",
     ": A1=",
     {POS(V_AxisHoeh), POS(V_AxisAnpr), POS(V_AxisKOOH), POS(V_AxisKOOV), POS(V_AxisKOUH), POS(V_AxisKOUV)}},
    {0,
     [](const Hardware::ElectronicComponent *) { return automaticAdjustment(); },
     "",
     ": A1=",
     {POS(V_AxisKOOH), POS(V_AxisKOOV), POS(V_AxisKOUH), POS(V_AxisKOUV)}},
    {1,
     [](const Hardware::ElectronicComponent *c) { return isBuiltIn(c) && U::getMA_TYP_ossirak60xx_2016(); },
     ";",
     "; A1=",
     {POS(V_AxisRZOH), POS(V_AxisRZOV), POS(V_AxisRZUH), POS(V_AxisRZUV), POS(V_AxisLine), POS(V_Axis3)}},
    {1,
     [](const Hardware::ElectronicComponent *c) { return isBuiltIn(c); },
     ";",
     "; A1=",
     {POS(V_AxisRZOH), POS(V_AxisRZOV), POS(V_AxisRZUH), POS(V_AxisRZUV)}},
    {2,
     [](const Hardware::ElectronicComponent *c) { return isBuiltIn(c) && U::getMA_TYP_ossirak60xx_2016(); },
     ";",
     "; A1=",
     {POS(V_R3Axis1), POS(V_R3Axis2)}},
    {2,
     [](const Hardware::ElectronicComponent *c) {
         return isBuiltIn(c) && U::getMA_TYP_ossirak6006x_2017() && erOneMotor();
     },
     ";",
     "; A1=",
     {POS(V_Axis3)}},
    {2,
     [](const Hardware::ElectronicComponent *c) {
         // The one-motor option wins when both are set; stating it here keeps the row correct even
         // apart from the row above.
         return isBuiltIn(c) && U::getMA_TYP_ossirak6006x_2017() && !erOneMotor() && erTwoMotor();
     },
     ";  ",
     "; A1=",
     {POS(V_R3Axis3), POS(V_R3Axis4)}},
    {2,
     [](const Hardware::ElectronicComponent *c) { return isBuiltIn(c) && U::getMA_TYP_ossirak60xx_2017(); },
     ";  ",
     "; A1=",
     {POS(V_Axis3), POS(V_AxisHoeh), POS(V_AxisLine), POS(V_AxisAnpr)}},
    {2,
     [](const Hardware::ElectronicComponent *c) { return isBuiltIn(c) && U::getMA_TYP_ossirakT27_2017(); },
     ";  ",
     "; A1=",
     {POS(V_AxisKNH), POS(V_AxisHoeh), POS(V_AxisLine), POS(V_AxisAnpr)}},
    {3,
     [](const Hardware::ElectronicComponent *c) { return isBuiltIn(c) && U::getMA_TYP_ossirak60xx_2017(); },
     ";",
     "; A1=",
     {POS(V_R3Axis1), POS(V_R3Axis2), POS(V_R3Axis3), POS(V_R3Axis4)}},
    {3,
     [](const Hardware::ElectronicComponent *c) { return isBuiltIn(c) && U::getMA_TYP_ossirakT27_2017(); },
     ";",
     "; A1=",
     {POS(V_R3Axis1), POS(V_R3Axis2)}},
    {4,
     [](const Hardware::ElectronicComponent *c) { return isBuiltIn(c) && U::getMA_TYP_ossirakT27_2017(); },
     ";",
     "; A1=",
     {POS(V_AxisVFOH), POS(V_AxisVFOV), POS(V_AxisVFUH), POS(V_AxisVFUV)}},
    {5,
     [](const Hardware::ElectronicComponent *c) { return isBuiltIn(c) && U::getMA_TYP_ossirakT27_2017(); },
     ";",
     "; A1=",
     {POS(V_AxisEROH), POS(V_AxisEROV), POS(V_AxisERUH), POS(V_AxisERUV)}},
};

#undef POS

Hardware::ElectronicComponent *axisController(int index)
{
    Hardware::ElectronicComponentContainer *container = Hardware::ElectronicComponentContainer::Get(false);
    // Without a container the result is null, which the rows treat like a missing controller.
    return container ? container->getComponent(Hardware::ElectronicComponent::AvialableComponents(index)) : nullptr;
}

// Builds the snapshot of the adjusting axes' actual positions, row by row; of the
// rows of one controller the first that applies is taken.
QString positionSnapshot()
{
    QString text;
    // Matches no row, so the first one is always examined.
    int doneComponent = -1;
    for (const SnapshotRow &row : kSnapshotRows) {
        if (row.component == doneComponent)
            continue;
        const Hardware::ElectronicComponent *component = axisController(row.component);
        // A row that does not apply leaves the controller open, so its next row still gets a
        // chance.
        if (!row.applies(component))
            continue;
        doneComponent = row.component;
        // The rows for controller 0 do not look at the controller, so it can be null here; the
        // designation is then empty and the positions still follow.
        text += QLatin1String(row.separator) + (component ? component->getElectricalDesignation() : QString());
        int n = 1;
        for (Position position : row.positions) {
            // With the designation X and the positions 10 and 20, a row for controller 0 reads "X:
            // A1=10; A2=20".
            text += (n == 1 ? QLatin1String(row.firstLabel) : QStringLiteral("; A%1=").arg(n))
                + QString::number(position());
            ++n;
        }
    }
    return text;
}

void logDiagnosis(const QString &line)
{
    // The line goes through the shared log member, so after a snapshot that member holds the last
    // line written.
    MultiData::m_strLogMessage = line;
    HMI::CLogMessage::LogMaschineDiagnose(MultiData::m_strLogMessage);
}

} // namespace

void MultiData::evaluateGlue()
{
    // The two heating times lose their last six digits in a whole-number division: 2500000 shows
    // as 2 and 999999 as 0.
    strStatus_Leim_DG = QStringLiteral("Umgebungstemperatur=") + temperature(e(1), 0, 1)
        + QStringLiteral(" Aufheitzzeit=") + num(e(3) / 1000000) + QStringLiteral(" Vorschmelzer Umgebung=")
        + temperature(e(4), 8, 2) + QStringLiteral(" Vorschmelzer Aufheitzzeit=") + num(e(6) / 1000000);
    // The temperature is in tenths, so the line is logged below 50,0 only. The display text is
    // renewed in either case, and the operator's level plays no part here.
    if (e(1) < 500) {
        m_strLogMessage = strStatus_Leim_DG;
        HMI::CLogMessage::LogLeim(m_strLogMessage);
    }
}

void MultiData::evaluateSnapshot()
{
    // The positions are read before the first line is logged, while the texts below are the latest
    // ones of their own telegrams. A text whose telegram has not come yet is logged empty behind
    // its label.
    strVerstellmotoren_IstPos = positionSnapshot();

    // A line with a single blank separates this snapshot from the entries before it.
    logDiagnosis(QStringLiteral(" "));
    logDiagnosis(QStringLiteral("Leim: ") + strStatus_Leim_DG);
    logDiagnosis(QStringLiteral("Kantenzufuhr: ") + strStatus_DG_Kantenzufuhr);
    logDiagnosis(QStringLiteral("Bearbeitung Kappen: ") + strStatus_Bearbeitung_KA);
    logDiagnosis(QStringLiteral("Bearbeitung ER: ") + strStatus_Bearbeitung_ER);
    logDiagnosis(QStringLiteral("DG Kappen: ") + strStatus_DG_Kappen);
    logDiagnosis(QStringLiteral("DG ER:") + strStatus_DG_ER);

    // Asked once, so that the voltage line of the first controller and the two closing lines
    // follow the same answer.
    const bool automatic = automaticAdjustment();
    if (automatic)
        logDiagnosis(QStringLiteral("Spannung: ") + strReglerR1Spannung);
    // The first controller's voltage is missing here because it depends on the automatic
    // adjustment and not on the controller being built in.
    const QString *const voltages[] = {&strReglerR2Spannung, &strReglerR3Spannung, &strReglerR4Spannung,
                                       &strReglerR5Spannung, &strReglerR6Spannung};
    // n is the number in the member's name, the controller index is one less and the array index
    // two less: n = 2 asks controller 1 and logs strReglerR2Spannung.
    for (int n = 2; n <= 6; ++n)
        if (isBuiltIn(axisController(n - 1)))
            logDiagnosis(QStringLiteral("Spannung: ") + *voltages[n - 2]);
    if (automatic) {
        logDiagnosis(QStringLiteral("IMax: ") + strVerstellmotoren_Imax);
        logDiagnosis(QStringLiteral("Ist_Position: ") + strVerstellmotoren_IstPos);
    }
}

void MultiData::evaluateAdjustingMotorError()
{
    QString line;
    // Pair n takes elements 2n - 1 and 2n: 1 and 2 for the first pair, 27 and 28 for the
    // fourteenth.
    for (int n = 1; n <= 14; ++n)
        line += QLatin1Char(' ') + num(n) + QStringLiteral("O=") + num(e(2 * n - 1)) + QLatin1Char(' ') + num(n)
            + QStringLiteral("N=") + num(e(2 * n));
    // The fifteenth entry has an N value only, from element 29.
    line += QStringLiteral(" 15N=") + num(e(29));
    logDiagnosis(line);

    // Read, modify, write: the other bits stay. A bit already set is not written again.
    const unsigned int word = HMI::VWVariables::getAlarm_M_Intern_W0B00();
    const unsigned int raised = word | Config::Constants::wMaskError_Position_Verstellmotoren;
    if (raised != word)
        HMI::VWVariables::setAlarm_M_Intern_W0B00(raised);
}

void MultiData::m_ER2M_Berechnung(int first, int last, int offset, QVector<int> telegram)
{
    // Loaded on first use. If the help text gives no records, the list stays empty, the loop below
    // ends at its first record, and the next call tries the file again.
    if (m_listER2M_Log.isEmpty())
        ReadER2MHelp();

    for (int p = first; p <= last; ++p) {
        const int i = offset + p;
        // The index grows with p, so once it is past the end no later element can find a record
        // either.
        if (i >= m_listER2M_Log.size())
            return;
        if (i < 0)
            continue;
        Program::ER2M_Diagnose *record = m_listER2M_Log.at(i);
        if (!record)
            continue;
        // Truncated to whole thousandths like the logged values, so the rating and the log agree.
        record->setWert_Ist(element(telegram, p) / 1000);

        // A working copy for the comparison: an unset extreme can be filled in here first, while
        // the record is written only where a comparison below confirms the value.
        Program::ER2M_Diagnose work;
        work.setAbweichungInProzMIN(record->getAbweichungInProzMIN());
        work.setAbweichungInProzMAX(record->getAbweichungInProzMAX());
        work.setWert_Ist(record->getWert_Ist());
        work.setWert_Soll(record->getWert_Soll());
        work.setWert_Min(record->getWert_Min());
        work.setWert_Min_OK(record->getWert_Min_OK());
        work.setWert_Max_OK(record->getWert_Max_OK());
        work.setWert_Max(record->getWert_Max());

        // A reference value of 0 cannot be divided by. The percentage is then skipped and the
        // stored extremes stay unchanged.
        if (work.getWert_Soll() != 0) {
            // Whole percent, both divisions truncating toward zero.
            const qint64 deviation = ((qint64(work.getWert_Ist()) * 1000) / work.getWert_Soll() - 1000) / 10;
            // An actual value of 103 against a reference of 98 gives 1051 per mille, 51 above, so
            // 5 percent; 97 against 98 gives 989, 11 below, so -1 percent.
            const double d = double(deviation);
            work.setAbweichungInProz(d);
            record->setAbweichungInProz(d);
            // A stored extreme of 0 counts as not set yet.
            if (work.getAbweichungInProzMIN() == 0)
                work.setAbweichungInProzMIN(d);
            if (work.getAbweichungInProzMAX() == 0)
                work.setAbweichungInProzMAX(d);
            // Equality has to count: an extreme just filled in equals d, and with a plain "less
            // than" it would never reach the record. A first deviation of 5 thus becomes minimum
            // and maximum, and a following -3 moves only the minimum.
            if (d <= work.getAbweichungInProzMIN()) {
                record->setAbweichungInProzMIN(d);
                work.setAbweichungInProzMIN(record->getAbweichungInProzMIN());
            }
            if (d >= work.getAbweichungInProzMAX()) {
                record->setAbweichungInProzMAX(d);
                work.setAbweichungInProzMAX(record->getAbweichungInProzMAX());
            }
        }

        const double v = work.getAbweichungInProz();
        QString status;
        // The narrow band is tested first, as its values normally lie in the wide one too. With an
        // OK band of -5 to 5 and an outer band of -10 to 10, a deviation of 7 gives "+-" and 12
        // gives "> LIMIT".
        if (work.getWert_Min_OK() <= v && v <= work.getWert_Max_OK())
            status = QStringLiteral("OK");
        else if (work.getWert_Min() <= v && v <= work.getWert_Max())
            status = QStringLiteral("+-");
        else
            status = QStringLiteral("> LIMIT");

        // Measures how far the deviation has wandered since the records were loaded, compared with
        // the upper limits alone. With limits of 5 and 10, extremes of -3 and 5 give a spread of
        // 8, and a current deviation of 5 reads "OK leicht instabil   D=8".
        const double spread = work.getAbweichungInProzMAX() - work.getAbweichungInProzMIN();
        if (spread > work.getWert_Max())
            status += QStringLiteral(" NICHT STABIL !!!");
        else if (spread > work.getWert_Max_OK())
            status += QStringLiteral(" leicht instabil");
        status += QStringLiteral("   D=%1").arg(QString::number(qAbs(spread), 'g', 6));
        record->setStatus1(status);
    }
}

void MultiData::ReadER2MHelp()
{
    // Emptied before the read, so a failed read leaves no old records behind and the next rating
    // tries again. The extremes stored in the old records are lost with them.
    ClearMultiData();

    const QString path = Config::Constants::strHELP_DIR + QStringLiteral("Help_ER2M_DG.txt");
    // Collected apart from the shared list, so an exception halfway through cannot leave a partial
    // set there.
    QList<Program::ER2M_Diagnose *> records;
    try {
        Common::LineFile::ReadOptions options;
        options.maxBytes = Common::LineFile::kSmallFileMaxBytes;
        Common::LineFile::ReadStatus status = Common::LineFile::ReadStatus::Read;
        const QStringList lines = Common::LineFile::readRecordLines(path, &status, options);
        // A missing file is accepted without a message and simply yields no records; other
        // failures are logged and shown to the operator.
        if (status != Common::LineFile::ReadStatus::Read && status != Common::LineFile::ReadStatus::Missing) {
            qCWarning(lcScreens).noquote()
                << "Help text could not be read:" << path << "-" << Common::LineFile::statusText(status);
            HMI::showFileError(
                QCoreApplication::translate(kContext, "Zugriff auf die Datei <%1> fehlgeschlagen").arg(path)
                + QStringLiteral(". ") + Common::LineFile::statusText(status));
            return;
        }
        // Serves only to call Parse; the records it returns are separate objects that have to be
        // deleted by whoever holds them.
        Program::ER2M_Diagnose parser;
        for (const QString &line : lines)
            records << parser.Parse(line.trimmed());
    } catch (const std::exception &ex) {
        // The records parsed so far have not reached the shared list, so nobody else would delete
        // them.
        qDeleteAll(records);
        // The main window may not exist, in which case the failure passes without a message.
        if (HMI::IMainWindow *window = HMI::current().window)
            window->showErrorMessage(
                QCoreApplication::translate(kContext, "Zugriff auf die Datei <%1> fehlgeschlagen").arg(path)
                + QString::fromLocal8Bit(ex.what()));
        return;
    }
    // From here on the shared list owns the records, and ClearMultiData deletes them. The order of
    // the lines is kept because it sets the record indexes.
    for (Program::ER2M_Diagnose *record : qAsConst(records))
        AddER2MItem(record);
}

void MultiData::AddER2MItem(Program::ER2M_Diagnose *item)
{
    m_listER2M_Log.append(item);
}

} // namespace MData
