#!/usr/bin/env python3
"""Builds the I/O designation table of the I/O monitor.

Two steps:

  extract DOC KEYS   takes the four key lists out of a Markdown document, from the
                     paragraphs that begin "Single keys (N):", "Composed keys that
                     begin with a fixed piece (N):", "Composed keys that begin with a
                     source text (N):" and "Fixed keys (N):", each key written
                     between backticks, and writes them to the key file KEYS.
  generate KEYS OUT  writes the C++ table OUT from the key file.

The key file holds one key per line, every character of the key kept, under the
group lines "[single]", "[composed-fixed]", "[composed-source]" and "[fixed]".

A key is cut into parts at every "+" outside double quotes; a part in double
quotes is a fixed piece, any other part a source text translated in the context
"InputOutTranslations". `check KEYS OUT` tells whether OUT is what `generate`
would write.
"""

import re
import sys

CONTEXT = "InputOutTranslations"
GROUPS = [
    ("single", "Single keys"),
    ("composed-fixed", "Composed keys that begin with a fixed piece"),
    ("composed-source", "Composed keys that begin with a source text"),
    ("fixed", "Fixed keys"),
]
KIND = {
    "single": "Single",
    "composed-fixed": "ComposedFixed",
    "composed-source": "ComposedSource",
    "fixed": "Fixed",
}

# The one entry whose last piece is taken from another source text than the key
# names: "Aus" is shown as "AUS", like its sibling key that ends in +AUS.
DEPARTURES = {
    'Kappen+" 1M "+Schrägachse+" "+Auf+" "+Aus': {6: "AUS"},
}


def fail(message):
    sys.stderr.write("generate_iotranslations: " + message + "\n")
    sys.exit(1)


def extract(doc_path, keys_path):
    with open(doc_path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    out = []
    for group, title in GROUPS:
        pattern = re.compile(r"^" + re.escape(title) + r" \((\d+)\): (.*)$")
        found = [m for m in (pattern.match(line) for line in lines) if m]
        if len(found) != 1:
            fail("expected one line '%s (N): ...', found %d" % (title, len(found)))
        count = int(found[0].group(1))
        keys = re.findall(r"`([^`]*)`", found[0].group(2))
        if len(keys) != count:
            fail("%s: %d keys announced, %d found" % (title, count, len(keys)))
        out.append("[%s]" % group)
        out.extend(keys)
    with open(keys_path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


def read_keys(keys_path):
    with open(keys_path, encoding="utf-8") as f:
        text = f.read()
    if not text.endswith("\n"):
        fail("key file must end with a line feed")
    groups = {}
    current = None
    for line in text[:-1].split("\n"):
        m = re.match(r"^\[([a-z-]+)\]$", line)
        if m:
            current = m.group(1)
            if current not in KIND or current in groups:
                fail("bad group line " + line)
            groups[current] = []
            continue
        if current is None:
            fail("key before the first group line")
        if line == "" or line != line.strip():
            fail("key with surrounding spaces or empty: %r" % line)
        groups[current].append(line)
    return [(g, k) for g, _ in GROUPS for k in groups.get(g, [])]


def split_parts(key):
    parts, start, quoted = [], 0, False
    for i, c in enumerate(key):
        if c == '"':
            quoted = not quoted
        elif c == "+" and not quoted:
            parts.append(key[start:i])
            start = i + 1
    if quoted:
        fail("unbalanced quote in " + key)
    parts.append(key[start:])
    result = []
    for p in parts:
        if len(p) >= 2 and p[0] == '"' and p[-1] == '"' and '"' not in p[1:-1]:
            result.append((True, p[1:-1]))
        elif '"' not in p and p != "":
            result.append((False, p))
        else:
            fail("part %r of %s is neither a fixed piece nor a source text" % (p, key))
    return result


def c_string(text):
    out = []
    for c in text:
        if c in '\\"':
            out.append("\\" + c)
        elif c == "?":
            out.append("\\?")
        elif ord(c) < 0x20:
            out.append("\\%03o" % ord(c))
        else:
            out.append(c)
    return '"' + "".join(out) + '"'


def check_group(group, key, parts):
    fixed_first = parts[0][0]
    if group == "single" and (len(parts) != 1 or fixed_first):
        fail("single key is not one source text: " + key)
    if group == "fixed" and (len(parts) != 1 or not fixed_first):
        fail("fixed key is not one fixed piece: " + key)
    if group == "composed-fixed" and (len(parts) < 2 or not fixed_first):
        fail("composed key does not begin with a fixed piece: " + key)
    if group == "composed-source" and (len(parts) < 2 or fixed_first):
        fail("composed key does not begin with a source text: " + key)


def generate_text(keys_path):
    entries = read_keys(keys_path)
    seen = set()
    for _, key in entries:
        if key in seen:
            fail("key twice: " + key)
        seen.add(key)
    body, sources = [], []
    part_lines = []
    part_index = 0
    for group, key in entries:
        parts = split_parts(key)
        check_group(group, key, parts)
        for pos, text in DEPARTURES.get(key, {}).items():
            if pos >= len(parts) or parts[pos][0]:
                fail("departure does not fit " + key)
            parts[pos] = (False, text)
        first = part_index
        if key in DEPARTURES:
            part_lines.append("    // The last piece of the next entry is \"AUS\", not \"Aus\": it shows the text")
            part_lines.append("    // of its sibling that ends in +AUS.")
        for fixed, text in parts:
            part_lines.append("    {%s, %s}," % ("true" if fixed else "false", c_string(text)))
            if not fixed and text not in sources:
                sources.append(text)
            part_index += 1
        body.append("    {EntryKind::%s, %s, %d, %d}," % (KIND[group], c_string(key), first, len(parts)))
    out = []
    out.append("// Generated by generate_iotranslations.py from iotranslationkeys.txt: do not edit.")
    out.append("// Run: python3 generate_iotranslations.py generate iotranslationkeys.txt inputouttranslations_table.cpp")
    out.append("// The table stays as written here (one entry a line), whatever the code format says.")
    out.append("// clang-format off")
    out.append("")
    out.append('#include "hmi/iomonitor/inputouttranslations_table.h"')
    out.append("")
    out.append("#include <QtGlobal>")
    out.append("")
    out.append("namespace IoTranslationTable {")
    out.append("")
    out.append("namespace {")
    out.append("")
    out.append("// Every source text once, so that lupdate finds them (%d)." % len(sources))
    out.append("const char *const kSourceTexts[] = {")
    for s in sources:
        out.append('    QT_TRANSLATE_NOOP("%s", %s),' % (CONTEXT, c_string(s)))
    out.append("};")
    out.append("")
    out.append("// The parts of every entry, in entry order (fixed piece or source text).")
    out.append("const Part kParts[] = {")
    out.extend(part_lines)
    out.append("};")
    out.append("")
    out.append("// The entries (%d): kind, key, first part, part count." % len(entries))
    out.append("const Entry kEntries[] = {")
    out.extend(body)
    out.append("};")
    out.append("")
    out.append("} // namespace")
    out.append("")
    out.append("int entryCount() { return int(sizeof(kEntries) / sizeof(kEntries[0])); }")
    out.append("const Entry &entry(int i) { return kEntries[i]; }")
    out.append("const Part &part(int i) { return kParts[i]; }")
    out.append("int sourceTextCount() { return int(sizeof(kSourceTexts) / sizeof(kSourceTexts[0])); }")
    out.append("const char *sourceText(int i) { return kSourceTexts[i]; }")
    out.append("")
    out.append("} // namespace IoTranslationTable")
    out.append("// clang-format on")
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) == 4 and argv[1] == "extract":
        extract(argv[2], argv[3])
    elif len(argv) == 4 and argv[1] == "generate":
        with open(argv[3], "w", encoding="utf-8", newline="\n") as f:
            f.write(generate_text(argv[2]))
    elif len(argv) == 4 and argv[1] == "check":
        with open(argv[3], encoding="utf-8", newline="") as f:
            if f.read() != generate_text(argv[2]):
                fail(argv[3] + " differs from what the key file gives; run generate")
    else:
        fail("usage: extract DOC KEYS | generate KEYS OUT | check KEYS OUT")


if __name__ == "__main__":
    main(sys.argv)
