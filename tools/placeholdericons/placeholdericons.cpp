/*
 * Works out the state of each name, draws its tile and packs the result. states() splits the names
 * with parse() and compares them across the list; tile() then takes one name with its state and
 * writes the text that breakable() prepares. stored() works on a finished image alone. The
 * functions share nothing but the constant suffix table, so the caller carries results from one to
 * the next.
 */
#include "tools/placeholdericons/placeholdericons.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>

namespace PlaceholderIcons {

namespace {

struct Suffix
{
    const char *text;
    State state;
};

// Longest first, so that "_Inaktiv" is not taken for "_aktiv".
const Suffix kSuffixes[] = {
    {"_Inaktiv", State::Off}, {"_inaktiv", State::Off}, {"_passiv", State::Off},  {"_Passiv", State::Off},
    {"_aktiv", State::On},    {"_Aktiv", State::On},    {"Disabled", State::Off}, {"Enabled", State::On},
    {"_off", State::Off},     {"_Off", State::Off},     {"_aus", State::Off},     {"_Aus", State::Off},
    {"_on", State::On},       {"_On", State::On},       {"_an", State::On},       {"_An", State::On},
    {"Green", State::On},     {"Red", State::Off},      {"_0", State::Off},       {"_1", State::On},
    {"0", State::Off},        {"1", State::On},
};

} // namespace

Parsed parse(const QString &name)
{
    // The first entry that leaves a usable stem wins, so "_0" has to stand before "0": "Lamp_0"
    // gives "Lamp", not "Lamp_". For the name "_0" both entries match, but the stems "" and "_"
    // hold no letter or digit, so the whole name comes back as Neutral.
    for (const Suffix &suffix : kSuffixes) {
        const QLatin1String text(suffix.text);
        if (!name.endsWith(text))
            continue;
        const QString stem = name.left(name.size() - text.size());
        // The stem must still name something ("_0" alone is a name, not a state).
        if (stem.contains(QRegularExpression(QStringLiteral("[A-Za-z0-9]"))))
            return {stem, suffix.state};
    }
    return {name, State::Neutral};
}

QList<State> states(const QStringList &names)
{
    QHash<QString, int> stems;
    QList<Parsed> parsed;
    for (const QString &name : names) {
        parsed << parse(name);
        // A name without a suffix counts under its full text, so "IconSaveSD" makes the second
        // entry for the stem of "IconSaveSDDisabled".
        ++stems[parsed.last().stem];
    }
    QList<State> out;
    // The result has one entry per name in the same order; callers pair the two lists by index.
    for (const Parsed &p : qAsConst(parsed))
        out << (p.state != State::Neutral && stems.value(p.stem) > 1 ? p.state : State::Neutral);
    return out;
}

QString breakable(const QString &name)
{
    QString out;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (i > 0 && c.isUpper() && (name.at(i - 1).isLower() || name.at(i - 1).isDigit()))
            out += QLatin1Char(' ');
        out += c;
        if (c == QLatin1Char('_') || c == QLatin1Char('-'))
            out += QLatin1Char(' ');
    }
    // Drops the space left after a trailing "_" and merges double ones.
    return out.simplified();
}

QImage tile(const QString &name, State state, const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; this also leaves the corners outside the rounded frame
    // transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QColor fill("#4a5560");
    QColor frame("#9aa4ae");
    QColor ink(Qt::white);
    int frameWidth = 2;
    switch (state) {
    case State::Neutral:
        break;
    case State::On:
        fill = QColor("#2f8f3a");
        frame = QColor("#b8f0b0");
        frameWidth = 3;
        break;
    case State::Off:
        fill = QColor("#1c1f22");
        frame = QColor("#8a8f94");
        ink = QColor("#c8ccd0");
        frameWidth = 3;
        break;
    }
    // The pen straddles the outline, so the box is inset by half its width to keep the stroke
    // inside the image: 128 x 96 with width 2 gives a box at (1, 1) of 126 x 94.
    const QRectF box(frameWidth / 2.0, frameWidth / 2.0, size.width() - frameWidth, size.height() - frameWidth);
    painter.setPen(QPen(frame, frameWidth, state == State::Off ? Qt::DashLine : Qt::SolidLine));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 8, 8);

    const QString text = breakable(name);
    const QRectF area = box.adjusted(6, 6, -6, -6);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    QFont font;
    font.setBold(true);
    // The largest size at which the whole name fits; words too long for a line are
    // then broken anywhere.
    int pixels = 22;
    int wrapFlags = flags;
    // Goes down from 22 and ends at 7 at the latest, whether or not the text fits by then.
    for (;; --pixels) {
        font.setPixelSize(pixels);
        const QRectF needed = QFontMetricsF(font).boundingRect(area, flags, text);
        if ((needed.width() <= area.width() && needed.height() <= area.height()) || pixels <= 7) {
            if (needed.width() > area.width())
                wrapFlags = Qt::AlignCenter | Qt::TextWrapAnywhere;
            break;
        }
    }
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(area, wrapFlags, text);
    return image;
}

QImage stored(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> index;
    QVector<QRgb> colours;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (index.contains(line[x]))
                continue;
            // Reached only for a colour not seen yet, so exactly 256 colours still pass and the
            // 257th returns the picture unchanged.
            if (colours.size() == 256)
                return image;
            // The size before the append is the position the colour is about to take in the table.
            index.insert(line[x], colours.size());
            colours.append(line[x]);
        }
    }
    QImage indexed(argb.size(), QImage::Format_Indexed8);
    indexed.setColorTable(colours);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            out[x] = uchar(index.value(line[x]));
    }
    return indexed;
}

} // namespace PlaceholderIcons
