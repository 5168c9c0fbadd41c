#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVector>

// The simulated PLC's symbol table and its text fixture.
//
// Fixture format (UTF-8), one symbol per line: name;type;initial;flags
//   - "#" starts a comment line; blank lines are skipped; fields are trimmed.
//   - name: the PLC symbol name (Latin-1 only); "name[a..b]" expands to the
//     elements "name[a]" .. "name[b]".
//   - type: a PLC type name (BOOL, DINT, STRING, ...) or "#n" for a raw code 0..255.
//   - initial: optional; decimal or 0x-hex, true/false, a decimal fraction for
//     REAL/LREAL, text for STRING. Default: all zero bytes.
//   - flags: comma-separated ro, novalue, absent, size=N, extra=N.
// A symbol's index is its position after expansion, from 0.
namespace PlcSim {

struct Symbol
{
    QString name;
    QByteArray latin1Name;
    int typeCode = 0;
    bool rawCode = false;
    int size = 0;
    QByteArray value; // always `size` bytes
    bool readOnly = false;
    bool noValue = false;
    bool absent = false;
    int extra = 0;
};

using SymbolTable = QVector<Symbol>;

// The PLC type code of a type name; -1 when unknown.
int typeCodeForName(const QString &typeName);
// The type name of a code, or "#n" when the code has no name.
QString typeNameForCode(int code);
// The default PLC-side size of a code (STRING 81 bytes; raw codes 4).
int defaultSizeForCode(int code, bool rawCode);

// Parses a fixture. Returns an empty text on success, else "file:line: reason".
QString parseFixture(const QString &text, const QString &fileName, SymbolTable &table);

// Encodes a value for a symbol by its type into exactly `size` bytes. False when
// the value does not convert.
bool encodeValue(const Symbol &symbol, const QVariant &value, QByteArray &bytes);
// Encodes the text of a fixture's initial field (or a "set" command). A number
// outside the type's range is refused (never cut to its low bytes); `outOfRange`
// then tells it from text that is no number.
bool encodeText(const Symbol &symbol, const QString &text, QByteArray &bytes, bool *outOfRange = nullptr);
// Decodes stored bytes by the symbol's type.
QVariant decodeValue(const Symbol &symbol, const QByteArray &bytes);
// The text of a value as the fixture writes it.
QString valueText(const Symbol &symbol, const QByteArray &bytes);
// The fixture text of a whole table (names are written element by element).
QString fixtureText(const SymbolTable &table);

} // namespace PlcSim
