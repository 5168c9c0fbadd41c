#!/usr/bin/env python3
"""Checks that every source text of a program has its English text.

  translationscan.py --sources SCAN.ts --english PROGRAM_en_GB.ts [--qml DIR ...]

SCAN.ts is what lupdate finds in the program's sources (qsTr, qsTranslate, tr,
QT_TR_NOOP, QT_TRANSLATE_NOOP). Every text found there needs a translation that is
not empty in the English file, in its context. Beside that, every QML file below the
given folders is scanned for texts a page shows (text, title, placeholderText, ...)
written as plain literals outside qsTr/qsTranslate; numbers, unit symbols and the
proper names of LITERALS_ALLOWED are let through.

Prints one line per fault ("context: source" for a missing English text,
"file:line: literal" for a literal) and ends with exit code 1 when there was one.
"""

import argparse
import os
import re
import sys
import xml.etree.ElementTree as ET

# Texts a page may show as they are: unit symbols, proper names, separators.
LITERALS_ALLOWED = {
    "mm", "m", "cm", "µm", "inch", "in", "\"", "°", "°C", "%", "s", "ms", "min", "h",
    "m/min", "mm/s", "mm/min", "bar", "kW", "W", "Hz", "kHz", "V", "A", "rpm", "1/min",
    "kg", "g", "N", "Nm", "kB", "MB", "GB", "x", "X", "Y", "Z", "R",
    "TCP/IP", "IP", "USB", "SD", "PLC", "OPC UA", "SFTP", "FTP", "DHCP", "DNS", "MAC",
    "Vorla", "Pelmar", "Dorvin", "OK", "Bluetooth", "PDF", "CSV", "I/O", "IO",
    "Esc", "English", "Español", "Português", "Srpski", "Deutsch",
}
TEXT_PROPERTIES = ("text", "title", "placeholderText", "displayText", "label", "description",
                   "headerText", "caption", "toolTip", "tooltip", "unit", "messageText")


def read_ts(path):
    """{(context, source): translation}; vanished and obsolete entries count as empty."""
    table = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            source = message.findtext("source") or ""
            translation = message.find("translation")
            text = ""
            if translation is not None and translation.get("type") not in ("obsolete", "vanished"):
                text = "".join(translation.itertext())
            table[(name, source)] = text
    return table


def english_for(english, by_source, context, source):
    text = english.get((context, source))
    if text:
        return text
    # lupdate cannot always resolve a class inside a namespace of another file: it
    # then gives the bare class name, where Qt itself uses "Namespace::Class".
    for other, value in by_source.get(source, ()):
        if value and other.endswith("::" + context):
            return value
    return ""


LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"|\'((?:[^\'\\]|\\.)*)\'')
TRANSLATED_CALL = re.compile(r'\b(?:qsTr|qsTranslate|qsTrId|QT_TR_NOOP|QT_TRANSLATE_NOOP)\s*\(')
COMPARED = re.compile(r'(?:[=!]==?|<|>|\bcase)\s*$')
COMPARED_AFTER = re.compile(r'^\s*(?:[=!]==?)')


def strip_translated(expression):
    """The expression without the argument lists of translation calls."""
    out = []
    i = 0
    while True:
        match = TRANSLATED_CALL.search(expression, i)
        if not match:
            out.append(expression[i:])
            return "".join(out)
        out.append(expression[i:match.start()])
        depth = 0
        j = match.end() - 1
        quote = None
        while j < len(expression):
            c = expression[j]
            if quote:
                if c == "\\":
                    j += 1
                elif c == quote:
                    quote = None
            elif c in "\"'":
                quote = c
            elif c == "(":
                depth += 1
            elif c == ")":
                depth -= 1
                if depth == 0:
                    break
            j += 1
        i = j + 1


def allowed_literal(text):
    stripped = text.strip()
    if not stripped:
        return True
    if stripped in LITERALS_ALLOWED:
        return True
    # Units between separators: " / mm", " [ms]".
    words = re.findall(r'[A-Za-zµ°]+', stripped)
    if words and all(word in LITERALS_ALLOWED for word in words):
        return True
    # Numbers, separators and format pieces: "0.0", ": ", " / ", "%1", "#".
    if re.fullmatch(r'[-+0-9.,:;/\\()\[\]%#*=<>|_ \t°"\']*', stripped):
        return True
    if re.fullmatch(r'(?:\\n|\\t)+', stripped):
        return True
    # Symbols of keys written as escapes ("\u21b5") or a single sign.
    if re.fullmatch(r'(?:\\u[0-9a-fA-F]{4})+', stripped) or len(stripped) == 1:
        return True
    return False


def expression_end(line, start):
    """Where the binding that starts at start ends: a ";" or "}" outside strings and brackets."""
    depth = 0
    quote = None
    i = start
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                i += 1
            elif c == quote:
                quote = None
        elif c in "\"'":
            quote = c
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                return i
            depth -= 1
        elif c == ";" and depth == 0:
            return i
        elif c == "/" and line[i:i + 2] == "//":
            return i
        i += 1
    return len(line)


def call_depth(text):
    """How many round brackets are open at the end of text (strings skipped)."""
    depth = 0
    for literal in LITERAL.finditer(text):
        pass
    stripped = LITERAL.sub('""', text)
    for c in stripped:
        if c == "(":
            depth += 1
        elif c == ")":
            depth = max(0, depth - 1)
    return depth


# A line that shows a literal on purpose says so.
LITERAL_MARK = "not translated:"


def literal_faults(path):
    faults = []
    binding = re.compile(r'(?<![\w.])(?:[A-Za-z_]\w*\.)?(%s)\s*:(?!:)\s*' % "|".join(TEXT_PROPERTIES))
    with open(path, encoding="utf-8") as handle:
        for number, line in enumerate(handle, 1):
            if LITERAL_MARK in line or line.lstrip().startswith(("//", "*", "/*")):
                continue
            for match in binding.finditer(line):
                # Only bindings: "text: ..." after "{", ";" or at the line's start.
                head = line[:match.start()].rstrip()
                if head and not head.endswith(("{", ";")):
                    continue
                # "label: Label { ... }": an object, whose own bindings come by themselves.
                if re.match(r'[A-Z]\w*(?:\.\w+)*\s*\{', line[match.end():]):
                    continue
                end = expression_end(line, match.end())
                expression = strip_translated(line[match.end():end])
                for literal in LITERAL.finditer(expression):
                    text = literal.group(1) if literal.group(1) is not None else literal.group(2)
                    before = expression[:literal.start()]
                    after = expression[literal.end():]
                    if COMPARED.search(before) or COMPARED_AFTER.match(after):
                        continue
                    # A key into a map, an argument of a call, a resource address.
                    if before.rstrip().endswith("[") or call_depth(before) > 0:
                        continue
                    if text.startswith(("qrc:", "file:", "image:", "#")):
                        continue
                    if allowed_literal(text):
                        continue
                    faults.append("%s:%d: \"%s\" is shown outside qsTr" % (path, number, text))
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sources", required=True)
    parser.add_argument("--english", required=True)
    parser.add_argument("--qml", nargs="*", default=[])
    parser.add_argument("--root", default="")
    arguments = parser.parse_args()

    scanned = read_ts(arguments.sources)
    english = read_ts(arguments.english)
    by_source = {}
    for (context, source), text in english.items():
        by_source.setdefault(source, []).append((context, text))

    missing = sorted({(c, s) for (c, s) in scanned if not english_for(english, by_source, c, s)})
    faults = []
    if missing:
        faults.append("Source texts without an English text in %s (context: source):"
                      % os.path.basename(arguments.english))
        faults += ["  %s: %s" % entry for entry in missing]

    literals = []
    for folder in arguments.qml:
        for base, folders, files in os.walk(folder):
            folders[:] = sorted(f for f in folders if f != "tests")
            for name in sorted(files):
                if name.endswith(".qml"):
                    literals += literal_faults(os.path.join(base, name))
    if literals:
        faults.append("Texts shown outside qsTr/qsTranslate:")
        root = arguments.root.rstrip("/") + "/" if arguments.root else ""
        faults += ["  " + (f[len(root):] if root and f.startswith(root) else f) for f in literals]

    for line in faults:
        print(line)
    if faults:
        return 1
    print("%d source texts, all with English; no literal texts shown" % len(scanned))
    return 0


if __name__ == "__main__":
    sys.exit(main())
