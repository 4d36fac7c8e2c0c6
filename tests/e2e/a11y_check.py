#!/usr/bin/env python3
"""Checks of the program's window as assistive technology and a keyboard-only
user meet it; started by a11y_session.sh inside its X session and buses.

  a11y_check.py tree PID      roles, names, the ID field's label, Tab order
  a11y_check.py focused PID   prints "role | name" of the focused control
"""

import subprocess
import sys
import time

import pyatspi

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("  not as expected:", message)


def describe(obj):
    return "%s | %s" % (obj.getRoleName(), obj.name) if obj is not None else "nothing"


def find_app(pid, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == pid:
                return app
        time.sleep(0.2)
    sys.exit("the program did not appear on the accessibility bus")


def walk(obj):
    yield obj
    for child in obj:
        if child is not None:
            yield from walk(child)


def focused(app):
    for obj in walk(app):
        if obj.getState().contains(pyatspi.STATE_FOCUSED):
            return obj
    return None


def wait_focus(app, expected, timeout=10):
    """Waits until the control described as expected ("role | name") has the
    focus; returns what had it last."""
    deadline = time.time() + timeout
    while True:
        now = describe(focused(app))
        if now == expected or time.time() > deadline:
            return now
        time.sleep(0.1)


def key(*names):
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=True)


def relation_targets(obj, relation_type):
    return [rel.getTarget(i) for rel in obj.getRelationSet() if rel.getRelationType() == relation_type
            for i in range(rel.getNTargets())]


def check_tree(app):
    windows = [child for child in app]
    check(len(windows) == 1, "one top-level window, found %d" % len(windows))
    window = windows[0]
    check(describe(window) == "frame | Veloran Remote Help", "the window is a frame named by its caption: %s"
          % describe(window))
    check(window.getState().contains(pyatspi.STATE_ACTIVE), "the activated window has the active state")

    by_role_name = {}
    for obj in walk(window):
        by_role_name.setdefault(describe(obj), obj)
    panels = [obj for obj in window if obj.getRole() == pyatspi.ROLE_PANEL]
    check(len(panels) == 1, "the upper panel is a plain panel")
    check(not [obj for obj in walk(window) if obj is not window and obj.getRole() == pyatspi.ROLE_FRAME],
          "no frame inside the window (a screen reader takes a frame for a window)")
    for expected in ("text | ID", "label | ID", "push button | Start VNC", "check box | Show Log",
                     "check box | Restart automatically", "text | System profile", "text | Server log",
                     "image | Veloran remote help", "notification | "):
        check(expected in by_role_name, "a control '%s'" % expected)

    field, label = by_role_name.get("text | ID"), by_role_name.get("label | ID")
    if field is not None and label is not None:
        check([describe(t) for t in relation_targets(field, pyatspi.RELATION_LABELLED_BY)] == ["label | ID"],
              "the ID field is labelled by the label 'ID'")
        check([describe(t) for t in relation_targets(label, pyatspi.RELATION_LABEL_FOR)] == ["text | ID"],
              "the label 'ID' labels the ID field")
    unnamed = [describe(obj) for obj in walk(window) if obj.getState().contains(pyatspi.STATE_FOCUSABLE)
               and not obj.name]
    check(not unnamed, "every control that takes the focus has a name: %s" % unnamed)


def check_tab_path(app):
    # From the ID field (it has the focus when the window opens) round the
    # window and back; with the log folded away it is no stop.
    folded = ["text | ID", "push button | Start VNC", "check box | Show Log",
              "check box | Restart automatically", "text | System profile", "text | ID"]
    shown = folded[:-1] + ["text | Server log", "text | ID"]
    check(wait_focus(app, folded[0]) == folded[0], "the ID field has the focus when the window opens")
    for path, name in ((folded, "folded"), (shown, "shown")):
        seen = [wait_focus(app, path[0])]
        for expected in path[1:]:
            key("Tab")
            seen.append(wait_focus(app, expected))
        check(seen == path, "Tab with the log %s goes %s, went %s" % (name, path, seen))
        if name == "folded":
            # Tick "Show Log" from the keyboard, then back to the ID field.
            key("Tab", "Tab", "space")
            log = next(obj for obj in walk(app) if describe(obj) == "text | Server log")
            deadline = time.time() + 10
            while not log.getState().contains(pyatspi.STATE_SHOWING) and time.time() < deadline:
                time.sleep(0.1)
            check(log.getState().contains(pyatspi.STATE_SHOWING), "Space on Show Log shows the log")
            key("shift+Tab", "shift+Tab")
    # Shift+Tab walks the same path backwards.
    back = list(reversed(shown))
    seen = [wait_focus(app, back[0])]
    for expected in back[1:]:
        key("shift+Tab")
        seen.append(wait_focus(app, expected))
    check(seen == back, "Shift+Tab with the log shown goes %s, went %s" % (back, seen))


def main():
    mode, pid = sys.argv[1], int(sys.argv[2])
    app = find_app(pid)
    if mode == "tree":
        check_tree(app)
        check_tab_path(app)
    elif mode == "focused":
        print(describe(focused(app)))
        return
    else:
        sys.exit("unknown mode " + mode)
    if failures:
        sys.exit("%d check(s) failed" % len(failures))
    print("accessible tree and Tab path as expected")


if __name__ == "__main__":
    main()
