/*
 * Compares the texts a QML page shows with the program's translatable texts and finds those that
 * lack an English one. Two TranslationFile objects are filled first, and visibleTexts() walks the
 * item tree to gather what is shown. untranslatedTexts() then breaks each shown text into pieces,
 * looks them up as source texts and checks the contexts that hold them. A shown text that matches
 * no source is passed over, so plain data such as a number raises no fault.
 */
#include "testing/support/textcoverage.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QXmlStreamReader>

namespace TestSupport {

// Walks the XML as a stream: a name element sets the context for the messages after it, and each
// message is stored at its end tag. Entries add to those already held, and the ones read before an
// XML error stay.
QString TranslationFile::read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot open %1").arg(path);
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    QString translation;
    bool usable = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("message")) {
                source.clear();
                translation.clear();
                usable = false;
            } else if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QStringRef type = xml.attributes().value(QLatin1String("type"));
                usable = type != QLatin1String("unfinished") && type != QLatin1String("obsolete")
                    && type != QLatin1String("vanished");
                // Plural entries hold their text in child elements, which the default mode would
                // report as an error.
                translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // An unusable entry is still stored, with an empty translation, so that its source
            // counts as known but untranslated.
            contexts[context].insert(source, usable ? translation : QString());
        }
    }
    if (xml.hasError())
        return QStringLiteral("%1: %2").arg(path, xml.errorString());
    return QString();
}

QString TranslationFile::translation(const QString &context, const QString &source) const
{
    return contexts.value(context).value(source);
}

namespace {

bool readable(const QQuickItem *item)
{
    // An item's opacity property does not reflect that of its ancestors, so each one is asked; a
    // single 0 hides the item.
    for (const QQuickItem *up = item; up; up = up->parentItem()) {
        if (!up->isVisible() || up->opacity() <= 0.0)
            return false;
    }
    if (item->width() <= 0 || item->height() <= 0)
        return false;
    const QQuickWindow *window = item->window();
    if (!window)
        return false;
    const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    // Touching the window is enough, so an item that is partly outside still counts.
    return box.intersects(QRectF(0, 0, window->width(), window->height()));
}

void collect(QQuickItem *item, QStringList &texts)
{
    if (!item->isVisible())
        return;
    // Items are told apart by their properties, not their classes. A button has a text but neither
    // of the other two properties; its label is found when the child items are visited.
    const QMetaObject *meta = item->metaObject();
    // Text, TextInput and TextEdit: every item that draws a text of its own.
    if (meta->indexOfProperty("text") >= 0
        && (meta->indexOfProperty("contentWidth") >= 0 || meta->indexOfProperty("cursorPosition") >= 0)
        && readable(item)) {
        const QString text = item->property("text").toString();
        if (!text.trimmed().isEmpty())
            texts << text;
    }
    // A text field's placeholder shows while the field is empty.
    if (meta->indexOfProperty("placeholderText") >= 0 && readable(item)
        && item->property("text").toString().isEmpty()) {
        const QString placeholder = item->property("placeholderText").toString();
        if (!placeholder.trimmed().isEmpty())
            texts << placeholder;
    }
    for (QQuickItem *child : item->childItems())
        collect(child, texts);
}

// The pieces of a shown text that may each be one source text: the whole, and its
// parts between the separators the pages put between texts.
QStringList pieces(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("\\s*(?:\\n|: |\\. |! | - | \\| )\\s*"));
    // For "Pump: on - 5 bar" the result is the whole text, then "Pump", "on" and "5 bar"; a text
    // without separators is listed once.
    QStringList out {text.trimmed()};
    for (const QString &part : text.split(separators, Qt::SkipEmptyParts)) {
        const QString piece = part.trimmed();
        if (!piece.isEmpty() && !out.contains(piece))
            out << piece;
    }
    return out;
}

} // namespace

QStringList visibleTexts(QQuickItem *root)
{
    QStringList texts;
    if (root)
        collect(root, texts);
    return texts;
}

QStringList untranslatedTexts(const QStringList &shown, const TranslationFile &sources, const TranslationFile &english,
                              const QSet<QString> &exceptions)
{
    // Every context of every source text, from the code and from the English file.
    QHash<QString, QSet<QString>> contextsOf;
    QHash<QString, QSet<QString>> patterns; // sources with "%n": their contexts
    for (const TranslationFile *file : {&sources, &english}) {
        for (auto context = file->contexts.cbegin(); context != file->contexts.cend(); ++context) {
            for (auto message = context.value().cbegin(); message != context.value().cend(); ++message) {
                const QString &source = message.key();
                if (source.trimmed().isEmpty())
                    continue;
                contextsOf[source].insert(context.key());
                if (source.contains(QRegularExpression(QStringLiteral("%\\d"))))
                    patterns[source].insert(context.key());
            }
        }
    }
    // lupdate cannot always resolve a class inside a namespace of another file: it
    // then names the bare class, where Qt itself uses "Namespace::Class".
    const auto hasEnglish = [&english](const QString &context, const QString &source) {
        if (!english.translation(context, source).isEmpty())
            return true;
        // A source in context Pump is also satisfied by an English entry in Panel::Pump, but not
        // by one in MyPump, as the "::" must fit.
        const QString qualified = QStringLiteral("::") + context;
        for (auto other = english.contexts.cbegin(); other != english.contexts.cend(); ++other) {
            if (other.key().endsWith(qualified) && !other.value().value(source).isEmpty())
                return true;
        }
        return false;
    };
    QSet<QString> faults;
    // A source held in two contexts needs English in both, since the shown text does not tell
    // which one it came from. The set keeps a fault that is met repeatedly to one line.
    const auto check = [&](const QString &source, const QSet<QString> &contexts) {
        // A source with arguments is excepted by its own text with "%1" in it, not by the
        // filled-in text.
        if (exceptions.contains(source))
            return;
        for (const QString &context : contexts) {
            if (!hasEnglish(context, source))
                faults.insert(context + QStringLiteral(": ") + source);
        }
    };
    for (const QString &text : shown) {
        for (const QString &piece : pieces(text)) {
            const auto found = contextsOf.constFind(piece);
            if (found != contextsOf.constEnd())
                check(piece, found.value());
        }
        // Patterns are tried on the whole shown text, not on its pieces, as an argument may itself
        // hold a separator.
        for (auto pattern = patterns.cbegin(); pattern != patterns.cend(); ++pattern) {
            // The source "%1 of %2 pages" gives the parts "", " of " and " pages". Each is
            // escaped, so that its own characters match literally, and the joined expression
            // accepts "3 of 12 pages".
            QStringList parts = pattern.key().split(QRegularExpression(QStringLiteral("%\\d")));
            for (QString &part : parts)
                part = QRegularExpression::escape(part);
            const QString expression = parts.join(QStringLiteral(".*"));
            // At least a few letters of the source besides its arguments.
            if (QString(pattern.key()).remove(QRegularExpression(QStringLiteral("%\\d|\\W"))).size() < 3)
                continue;
            if (QRegularExpression(QRegularExpression::anchoredPattern(expression)).match(text.trimmed()).hasMatch())
                check(pattern.key(), pattern.value());
        }
    }
    // A set has no fixed order; sorting makes the result the same from run to run.
    QStringList out = faults.values();
    out.sort();
    return out;
}

} // namespace TestSupport
