#pragma once

#include <QMetaType>
#include <QString>

// A status report: the untranslated text (for the machine log) and its translation
// (for the operator's lists).
class TranslationObject
{
public:
    TranslationObject() = default;
    TranslationObject(QString sourceText, QString translatedText)
        : m_sourceText(std::move(sourceText))
        , m_translatedText(std::move(translatedText))
    { }

    QString sourceText() const { return m_sourceText; }
    QString translatedText() const { return m_translatedText; }
    void setSourceText(const QString &text) { m_sourceText = text; }
    void setTranslatedText(const QString &text) { m_translatedText = text; }

    bool operator==(const TranslationObject &other) const
    {
        return m_sourceText == other.m_sourceText && m_translatedText == other.m_translatedText;
    }

    // Registers the type for queued signals and QVariant.
    static void registerMetaType();

private:
    QString m_sourceText;
    QString m_translatedText;
};

Q_DECLARE_METATYPE(TranslationObject)
