#!/usr/bin/env python3
"""Follows the program's window over the accessibility bus, as a screen
reader reads it: prints a line whenever the status line, the button or the
ID field's editability change, until the program leaves the bus.

usage: status_watch.py PID

Each line: "<wall-clock seconds> <status>|<button>|<id editable|id read-only>".
"""

import sys

# Before anything that needs the test's surroundings.
if sys.argv[1:2] in (["-h"], ["--help"]):
    print(__doc__.strip())
    sys.exit(0)

import time

import pyatspi

from a11y_check import describe, find_app, walk


def main():
    app = find_app(int(sys.argv[1]))
    wanted = {}
    deadline = time.time() + 30
    while len(wanted) < 3:
        for obj in walk(app):
            role = obj.getRole()
            # The status line, not the ID field's hint, which is a
            # notification too but hidden until the field refuses a key.
            if role == pyatspi.ROLE_NOTIFICATION and obj.getState().contains(pyatspi.STATE_SHOWING):
                wanted["status"] = obj
            elif role == pyatspi.ROLE_PUSH_BUTTON:
                wanted["button"] = obj
            elif describe(obj) == "text | ID":
                wanted["id"] = obj
        if time.time() > deadline:
            sys.exit("the status line, the button or the ID field is missing: %s" % sorted(wanted))
        time.sleep(0.2)
    last = None
    while True:
        try:
            editable = wanted["id"].getState().contains(pyatspi.STATE_EDITABLE)
            now = "%s|%s|%s" % (wanted["status"].name, wanted["button"].name,
                                "id editable" if editable else "id read-only")
        except Exception:  # the program has gone, and its objects with it
            return
        if now != last:
            print("%.3f %s" % (time.time(), now), flush=True)
            last = now
        time.sleep(0.1)


if __name__ == "__main__":
    main()
