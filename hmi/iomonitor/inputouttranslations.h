#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// The table that turns the tab names and row descriptions of the I/O list files
// (keys) into display texts in the operator's language. One instance, made on
// first use; its class name is the translation context of the table's texts.
class InputOutTranslations : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(InputOutTranslations)
public:
    // The one instance, created on the first call.
    static InputOutTranslations *Get();

    // Builds every display text anew with the translators installed now and puts
    // the new table in place of the old one as a whole.
    void initLanguages();
    // The display text of the key; "" for the empty key; the key itself, with the
    // debug line "Translation not found", when the table has no text for it.
    QString getTranslation(const QString &key) const;

private:
    InputOutTranslations();
    ~InputOutTranslations() override;

    static QMap<QString, QString> buildTable();

    QMap<QString, QString> m_translations;
};
