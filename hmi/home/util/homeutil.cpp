#include "homeutil.h"

#include "configuration.h"

namespace CL_Home {

namespace {
const QString kLastKleberlisteKey = QStringLiteral("LastKleberlisteID");
}

QString Util::iLastLCID = QStringLiteral("en_GB");
QString Util::strMaschinentypBezInstalliert;
QString Util::strMaschinennummer;
QString Util::strMessage;
QStringList Util::sMsplit;
QList<Program::Kleberliste *> Util::m_kleberliste;
QList<Program::KleberlisteDEF *> Util::m_kleberlisteDEF;
QList<Program::KleberlisteBEZ *> Util::m_kleberlisteBEZ;
QDateTime Util::datelog180;
QDateTime Util::datelog;
QDateTime Util::strcreationdate;
QDateTime Util::datelogWarnung1;
QDateTime Util::datelogWarnung2;

Util::Util(QObject *parent)
    : QObject(parent)
{
}

Util::~Util() = default;

int Util::GetLastUsedKleberlisteNr()
{
    return Config::Configuration::getValues().value(kLastKleberlisteKey).toInt();
}

void Util::SetLastUsedKleberlisteNr(int number)
{
    QMap<QString, QString> values = Config::Configuration::getValues();
    values.insert(kLastKleberlisteKey, QString::number(number));
    Config::Configuration::setValues(values);
    Config::Configuration::Write();
}

bool Util::onlyER_044_Option()
{
    return false;
}

} // namespace CL_Home
