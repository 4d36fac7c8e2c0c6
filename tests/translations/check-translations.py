#!/usr/bin/env python3
"""Every language is complete: each translations/*.ts file translates every
text that the program shows, as the sources have it now, and nothing else.

  check-translations.py LUPDATE SOURCE_DIR

The sources' texts are gathered anew by lupdate into a copy of each file, so
a text added to the program and not yet translated fails here, as does one
that the program no longer has. Each translation keeps its source's
placeholders (%1, %2), line breaks and double-quoted placeholders (a path in
the error dialog wraps only inside "..."), and the access keys ("&") of the
window and of each dialog stay unique.
"""

import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from collections import defaultdict
from pathlib import Path

# Texts shown together: their access keys must differ.
ACCESS_KEY_GROUPS = {"TForm1": "the window", "PermissionQuestion": "the permission question"}


def messages(ts):
    """(context, source) -> (translation, type) of a .ts file."""
    found = {}
    for context in ET.parse(ts).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            found[(name, message.findtext("source"))] = (translation.text or "", translation.get("type"))
    return found


def access_key(text):
    """The letter after a single "&", lower-cased, or None."""
    match = re.search(r"&([^&\s])", text)
    return match.group(1).lower() if match else None


def check(ts, fresh):
    problems = []
    committed = messages(ts)
    current = messages(fresh)
    for key in sorted(set(current) - set(committed)):
        problems.append("not translated (new in the sources): %s %r" % key)
    for key in sorted(set(committed) - set(current)):
        problems.append("no longer in the sources: %s %r" % key)
    keys = defaultdict(dict)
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
        if context == "QGuiApplication" and source == "QT_LAYOUT_DIRECTION" and text not in ("LTR", "RTL"):
            problems.append("QT_LAYOUT_DIRECTION must be LTR or RTL, not %r" % text)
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
    return problems


def main():
    lupdate, source_dir = sys.argv[1], Path(sys.argv[2])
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
            problems = check(ts, copy)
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
