#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The pictures that have no file of their own: a tile per name with the name written
// on it, drawn at build time.
namespace PlaceholderIcons {

// How a tile shows the state its name ends with.
enum class State {
    Neutral, // no state suffix, or no other name of the list shares the stem
    On, // "_1", "_on", "_aktiv", "Green", ...: a filled tile
    Off, // "_0", "_off", "_passiv", "Disabled", ...: an outlined tile
};

// The stem of a name without its state suffix and the state the suffix names;
// Neutral with the whole name when it ends in none.
struct Parsed
{
    QString stem;
    State state = State::Neutral;
};
Parsed parse(const QString &name);

// The state of every name of the list: a suffix counts only when another name of the
// list has the same stem (with another suffix or none), so that the tiles differ.
QList<State> states(const QStringList &names);

// The name broken where a reader would break it: after "_" and "-", and between a
// lower-case letter or digit and the upper-case letter after it.
QString breakable(const QString &name);

// The tile of a name: the name written, wrapped and as large as it fits.
QImage tile(const QString &name, State state, const QSize &size);

// The picture as it is stored: with a colour table when it has at most 256 colours
// (alpha included), which keeps every pixel and takes a quarter of the bytes once read;
// otherwise the picture itself.
QImage stored(const QImage &image);

} // namespace PlaceholderIcons
