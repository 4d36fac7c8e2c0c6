#!/usr/bin/env python3
"""Every language is complete: each translations/*.ts file translates every
text that the program shows, as the sources have it now, and nothing else.

usage: check-translations.py LUPDATE SOURCE_DIR QT_TRANSLATIONS_DIR

The sources' texts are gathered anew by lupdate into a copy of each file, so
a text added to the program and not yet translated fails here, as does one
that the program no longer has. Each translation keeps its source's
placeholders (%1, %2), line breaks and double-quoted placeholders (a path in
the error dialog wraps only inside "..."), and the access keys ("&") of the
window and of each dialog stay unique. The names that stay as they are
(Zarn Help, VNC, ID, macOS) occur as often as in the source; a text of the
error dialog that names its OK or Cancel button names it as Qt's own
translation for that language (qtbase_<lang>.qm in QT_TRANSLATIONS_DIR)
labels the button; French puts a no-break space, one kind throughout, before
; : ! ? and the closing guillemet and after the opening one. Japanese and
Chinese put the access key after the text, as "(&S)"; QT_LAYOUT_DIRECTION is
RTL for a language written right to left and LTR for every other.
"""

import sys

# Before anything that needs the test's surroundings.
if sys.argv[1:2] in (["-h"], ["--help"]):
    print(__doc__.strip())
    sys.exit(0)

import re
import shutil
import struct
import subprocess
import tempfile
import xml.etree.ElementTree as ET
from collections import defaultdict
from pathlib import Path

# Texts shown together: their access keys must differ.
ACCESS_KEY_GROUPS = {"TForm1": "the window", "PermissionQuestion": "the permission question"}

# Names that stay as they are in every language, each a whole word.
KEPT_NAMES = ("Zarn Help", "VNC", "ID", "macOS")

# The error dialog's buttons, as Qt labels them (QMessageBox's standard
# buttons take their texts from QPlatformTheme).
DIALOG_BUTTONS = ("OK", "Cancel")

# French: the marks that take a no-break space before them, and the one that
# takes it after; the no-break spaces French typography uses.
FRENCH_SPACE_BEFORE = ";:!?\u00bb"
FRENCH_SPACE_AFTER = "\u00ab"
NO_BREAK_SPACES = {"\u00a0": "U+00A0", "\u202f": "U+202F"}

# Languages written right to left; every other is written left to right.
RIGHT_TO_LEFT = ("ar", "fa", "he", "ur")

# Languages that put the access key after the text, in parentheses: "(&S)".
KEY_AFTER_TEXT = ("ja", "zh")
KEY_AFTER_TEXT_FORM = re.compile(r"\(&[A-Z0-9]\)(\.\.\.|\u2026)?$")

QM_MAGIC = bytes.fromhex("3cb86418caef9c95cd211cbf60a1bddd")


def messages(ts):
    """(context, source) -> (translation, type) of a .ts file."""
    found = {}
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            found[(name, message.findtext("source"))] = (translation.text or "", translation.get("type"))
    return found


def qm_messages(qm):
    """(context, source) -> translation of a compiled Qt translation (.qm)."""
    data = qm.read_bytes()
    if data[:16] != QM_MAGIC:
        sys.exit("%s is not a Qt translation" % qm)
    blocks = {}
    pos = 16
    while pos < len(data):
        tag, length = data[pos], struct.unpack(">I", data[pos + 1:pos + 5])[0]
        blocks[tag] = data[pos + 5:pos + 5 + length]
        pos += 5 + length
    block = blocks.get(0x69, b"")  # the messages
    found = {}
    pos = 0
    context = source = translation = None
    while pos < len(block):
        tag = block[pos]
        pos += 1
        if tag == 1:  # a message ends
            if translation is not None:
                found.setdefault((context, source), translation)
            context = source = translation = None
        elif tag == 5:  # obsolete, a fixed field
            pos += 4
        elif tag == 9:  # obsolete, no field
            pass
        else:
            length = struct.unpack(">I", block[pos:pos + 4])[0]
            pos += 4
            if length == 0xFFFFFFFF:
                continue
            field = block[pos:pos + length]
            pos += length
            if tag == 3 and translation is None:
                translation = field.decode("utf-16-be")
            elif tag == 6:
                source = field.decode("utf-8")
            elif tag == 7:
                context = field.decode("utf-8")
    return found


def qt_button_texts(qt_translations, language):
    """Qt's own texts of the dialog buttons in a language, as the buttons show them."""
    qm = qt_translations / ("qtbase_%s.qm" % language)
    if not qm.is_file():
        sys.exit("Qt has no translation %s" % qm)
    qt = qm_messages(qm)
    texts = {}
    for button in DIALOG_BUTTONS:
        text = qt.get(("QPlatformTheme", button))
        if not text:
            sys.exit("%s does not translate the button %r" % (qm, button))
        texts[button] = re.sub(r"&(.)", r"\1", text)
    return texts


def name_count(text, name):
    return len(re.findall(r"(?<![A-Za-z])%s(?![A-Za-z])" % re.escape(name), text))


def french_spacing(text):
    """What a French text lacks of its no-break spaces, and the kinds it uses."""
    problems, kinds = [], set()
    for i, c in enumerate(text):
        if c in FRENCH_SPACE_BEFORE:
            space, where = (text[i - 1] if i else ""), "before"
        elif c in FRENCH_SPACE_AFTER:
            space, where = (text[i + 1] if i + 1 < len(text) else ""), "after"
        else:
            continue
        if space in NO_BREAK_SPACES:
            kinds.add(space)
        else:
            problems.append("%s %r" % (where, c))
    return problems, kinds


def access_key(text):
    """The letter after a single "&", lower-cased, or None."""
    match = re.search(r"&([^&\s])", text)
    return match.group(1).lower() if match else None


def check(ts, language, fresh, buttons):
    problems = []
    base = language.split("_")[0]
    french = base == "fr"
    direction = "RTL" if base in RIGHT_TO_LEFT else "LTR"
    spaces = defaultdict(list)
    committed = messages(ts)
    current = messages(fresh)
    for key in sorted(set(current) - set(committed)):
        problems.append("not translated (new in the sources): %s %r" % key)
    for key in sorted(set(committed) - set(current)):
        problems.append("no longer in the sources: %s %r" % key)
    keys = defaultdict(dict)
    # A paragraph takes its direction from its first strong letter: in a
    # language written right to left, a text that opens with a Latin name and
    # goes on in that language (or with what is filled in) opens with a
    # right-to-left mark, or it is laid out left to right.
    rtl = committed.get(("QGuiApplication", "QT_LAYOUT_DIRECTION"), ("", ""))[0] == "RTL"
    for (context, source), (text, kind) in sorted(committed.items()):
        where = "%s %r" % (context, source)
        if kind in ("unfinished", "vanished", "obsolete") or not text:
            problems.append("%s: %s" % (kind or "empty", where))
            continue
        if sorted(re.findall(r"%\d", text)) != sorted(re.findall(r"%\d", source)):
            problems.append("placeholders differ: %s -> %r" % (where, text))
        for quoted in re.findall(r'"%\d"', source):
            if quoted not in text:
                problems.append("%s must stay in plain double quotes: %s -> %r" % (quoted, where, text))
        if text.count("\n") != source.count("\n"):
            problems.append("line breaks differ: %s -> %r" % (where, text))
        for name in KEPT_NAMES:
            if name_count(text, name) != name_count(source, name):
                problems.append("%r occurs %d time(s), in the source %d: %s -> %r"
                                % (name, name_count(text, name), name_count(source, name), where, text))
        if context == "ErrorDialog":
            for button, shown in buttons.items():
                if name_count(source, button) and shown not in text:
                    problems.append("the button %s is labelled %r by Qt: %s -> %r" % (button, shown, where, text))
        if french:
            missing, kinds = french_spacing(text)
            if missing:
                problems.append("a no-break space is missing %s: %s -> %r" % (", ".join(missing), where, text))
            for kind in kinds:
                spaces[kind].append(where)
        if (direction == "RTL" and context != "QGuiApplication" and re.match(r"[A-Za-z]", text)
                and re.search(r"[\u0590-\u08ff]|%\d", text)):
            problems.append("opens with a Latin letter, so it is laid out left to right; begin it with U+200F: "
                            "%s -> %r" % (where, text))
        if context == "QGuiApplication" and source == "QT_LAYOUT_DIRECTION" and text != direction:
            problems.append("QT_LAYOUT_DIRECTION must be %s for %s, not %r" % (direction, language, text))
        if base in KEY_AFTER_TEXT and access_key(source) and not KEY_AFTER_TEXT_FORM.search(text):
            problems.append("the access key goes after the text, as \"(&S)\": %s -> %r" % (where, text))
        if context in ACCESS_KEY_GROUPS and access_key(source):
            key = access_key(text)
            if key is None:
                problems.append("no access key: %s -> %r" % (where, text))
            elif key in keys[context]:
                problems.append("access key '%s' of %r is taken by %r in %s"
                                % (key, text, keys[context][key], ACCESS_KEY_GROUPS[context]))
            else:
                keys[context][key] = text
        elif context in ACCESS_KEY_GROUPS and access_key(text):
            problems.append("an access key the source has not: %s -> %r" % (where, text))
    if len(spaces) > 1:
        problems.append("no-break spaces of two kinds: %s" % "; ".join(
            "%s in %s" % (NO_BREAK_SPACES[kind], ", ".join(places)) for kind, places in sorted(spaces.items())))
    return problems


def main():
    lupdate, source_dir, qt_translations = sys.argv[1], Path(sys.argv[2]), Path(sys.argv[3])
    files = sorted((source_dir / "translations").glob("*.ts"))
    if not files:
        sys.exit("no translations in %s" % (source_dir / "translations"))
    failed = False
    with tempfile.TemporaryDirectory() as tmp:
        copies = []
        for ts in files:
            copy = Path(tmp) / ts.name
            shutil.copy(ts, copy)
            copies.append(copy)
        # As the build's update_translations target gathers them.
        subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "none", "-extensions", "cpp,h,mm,ui",
                        str(source_dir / "src"), str(source_dir / "resources"), "-ts", *map(str, copies)],
                       check=True)
        for ts, copy in zip(files, copies):
            language = ts.stem.split("_", 1)[1]
            problems = check(ts, language, copy, qt_button_texts(qt_translations, language))
            print("%s: %s" % (ts.name, "complete" if not problems else "%d problem(s)" % len(problems)))
            for problem in problems:
                print("  " + problem)
            failed = failed or bool(problems)
    if failed:
        print("Refresh the files with `cmake --build build --target update_translations` and translate what is "
              "new (docs/translations.md).")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
