#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

class QQuickItem;

// The key-coverage checks of the page tests: what the pages show against the
// program's source texts and its English translation file.
namespace TestSupport {

// A Qt Linguist file: per context, each source text and its translation (empty for
// an unfinished, obsolete or vanished entry).
struct TranslationFile
{
    QHash<QString, QHash<QString, QString>> contexts;

    // Empty when the file was read, else what went wrong.
    QString read(const QString &path);
    QString translation(const QString &context, const QString &source) const;
};

// The texts of the text items below root that a finger could read now: visible, not
// fully transparent, inside the window, with a text (or, while empty, a placeholder).
QStringList visibleTexts(QQuickItem *root);

// The shown texts that are source texts of the program (sources: what lupdate found in
// its code; english: its English file, whose own sources count as well) and have no
// English text in one of the contexts that hold them, as "context: source", sorted.
// A source with "%1" counts for a shown text it matches with the argument filled in.
// Texts of exceptions (alarm keys) are left out.
QStringList untranslatedTexts(const QStringList &shown, const TranslationFile &sources, const TranslationFile &english,
                              const QSet<QString> &exceptions = {});

} // namespace TestSupport
