#pragma once

#include "hmi_commonsource/CommonCore/Common/configurationvalue.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>

namespace Config {

// The configuration service: the folder and file constants of the panel and the
// file "Configuration.ini", held in memory as a sorted key/value map. Everything is
// static; no object of this class is created.
class Configuration
{
public:
    Configuration() = delete;

    // Key/value pairs of the file, ordered by key.
    static QMap<QString, QString> m_dictStrings;

    static QString m_strDISK_APL; // the home folder
    static QString m_strDISK_USB; // root of the USB stick mount folders
    static QString m_strDISK_Update;
    static QString m_strDIR_VISU; // name of the machine-class folder
    static QString m_strDIR_PLC; // name of its PLC folder
    static QString DISK_LABEL_PATH; // watched for USB sticks
    static QString m_strPROJECT_DIR; // the machine-class folder, with a closing "/"
    static QString m_strCONFIG_PATH; // "Configuration.ini"

    // Creates the file with its defaults when missing, reads it, copies the machine
    // number and the switches into the HMI values, applies the path overrides and
    // creates missing folders and default files.
    static void initialize();
    // Empties the map.
    static void finalize();

    static void Read();
    // Replaces the map by the file's contents; a missing or unreadable file leaves
    // the map empty. Returns whether the file was read to its end.
    static bool Read(QString path);
    // Whether the last read of m_strCONFIG_PATH failed (the file is there, but its
    // content is unknown). Until a read succeeds the file is not rewritten.
    static bool readFailed();
    // Writes the map, sorted by key, through the atomic writer; true when the file
    // was written. With an empty machine number nothing is written (false) and the
    // number becomes "202.01.001.19". The file whose last read failed is not
    // rewritten. A failed or refused write shows "Write_error: " with the path.
    static bool Write();
    static bool Write(QString path);
    // Writes a new file with the 23 default keys at m_strCONFIG_PATH.
    static void CreateConfigurationFile(QString path);
    // Takes the path overrides from the map, creates missing folders, program lists
    // and the operating-hours protocol.
    static void InitConstants();
    // Nine new records of the overridable path keys with the constants' current
    // values; the caller deletes them.
    static QList<ConfigurationValue *> GetConstants();

    static QMap<QString, QString> getValues();
    static void setValues(QMap<QString, QString> values);
    static void setKeyValues(QString key, QVariant value);

    // The first number from 1 missing in the ascending list (padded with -1 up to
    // count entries), or -1 when there is none below the list's length.
    static int GetNextProgramId(QList<int> numbers, int count);

    // Puts every folder and file constant back to its built-in value.
    static void restoreBuiltInConstants();

    // Writes a new program list at the path with its one default program of the
    // edge type (0 to 3). The programs library provides it
    // (Program::Programm_kDrive::writeDefaultProgramList); until it is set,
    // InitConstants leaves missing program lists missing.
    using ProgramListCreator = std::function<void(const QString &path, int edgeType)>;
    static void setProgramListCreator(ProgramListCreator creator);
};

} // namespace Config
