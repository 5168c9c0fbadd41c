#pragma once

// The built-in key table of the I/O designations. Its contents are generated into
// inputouttranslations_table.cpp by generate_iotranslations.py from
// iotranslationkeys.txt.
namespace IoTranslationTable {

enum class EntryKind {
    Single, // the key is one source text
    ComposedFixed, // parts joined by "+", the first one a fixed piece
    ComposedSource, // parts joined by "+", the first one a source text
    Fixed // one fixed piece in double quotes, shown untranslated
};

// One part of a display text: a fixed piece shown as it is, or a source text
// translated in the context "InputOutTranslations". UTF-8.
struct Part
{
    bool fixed;
    const char *text;
};

struct Entry
{
    EntryKind kind;
    const char *key; // UTF-8
    int firstPart; // index into the parts
    int partCount;
};

int entryCount();
const Entry &entry(int i);
const Part &part(int i);
// The distinct source texts, each once.
int sourceTextCount();
const char *sourceText(int i);

} // namespace IoTranslationTable
