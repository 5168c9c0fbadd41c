/*
 * Turns the keys of the I/O lists into display texts through a map filled from the built-in key
 * table. buildTable joins each entry's parts into one finished text, and getTranslation only looks
 * that text up, so a change of language shows after initLanguages has run again.
 */
#include "hmi/iomonitor/inputouttranslations.h"
#include "hmi_commonsource/CommonCore/Logging/logcategories.h"

#include "hmi/iomonitor/inputouttranslations_table.h"

#include <QCoreApplication>
#include <QDebug>

namespace {
const char kContext[] = "InputOutTranslations";
} // namespace

InputOutTranslations *InputOutTranslations::Get()
{
    // Made once, thread-safe, and destroyed at program exit.
    static InputOutTranslations instance;
    return &instance;
}

InputOutTranslations::InputOutTranslations()
    : m_translations(buildTable())
{ }

InputOutTranslations::~InputOutTranslations() = default;

QMap<QString, QString> InputOutTranslations::buildTable()
{
    QMap<QString, QString> table;
    const int count = IoTranslationTable::entryCount();
    for (int i = 0; i < count; ++i) {
        const IoTranslationTable::Entry &entry = IoTranslationTable::entry(i);
        QString text;
        for (int p = entry.firstPart; p < entry.firstPart + entry.partCount; ++p) {
            const IoTranslationTable::Part &part = IoTranslationTable::part(p);
            // Fixed parts bypass the translators; a source text without a translation comes back
            // from translate unchanged, so a joined text can mix languages but loses no part.
            text += part.fixed ? QString::fromUtf8(part.text) : QCoreApplication::translate(kContext, part.text);
        }
        table.insert(QString::fromUtf8(entry.key), text);
    }
    return table;
}

void InputOutTranslations::initLanguages()
{
    m_translations = buildTable();
}

QString InputOutTranslations::getTranslation(const QString &key) const
{
    if (key.isEmpty())
        return QString();
    QString text = m_translations.value(key);
    // An entry whose text is empty counts as missing too, so the operator sees the key and not a
    // blank.
    if (text.isEmpty()) {
        qCDebug(lcIoMonitor) << "Translation not found";
        return key;
    }
    return text;
}
