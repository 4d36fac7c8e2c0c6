#!/usr/bin/env python3
"""Checks of the program's window as assistive technology and a keyboard-only
user meet it; started by a11y_session.sh inside its X session and buses.

usage:
  a11y_check.py tree PID                   roles, names, the ID field's label, Tab order, a click
                                           into the ID field (WINDOW_ID: the window's X id)
  a11y_check.py wait "role | name" PID      until such a control exists
  a11y_check.py wait "focused role | name" PID   until that control has the focus
  a11y_check.py text "role | name" PID      prints that control's text
  a11y_check.py names PID                   prints "role | name" of every named control
  a11y_check.py left "role | name" PID      prints the screen x of that control's left edge
  a11y_check.py labels "window name" PID    prints the labels' texts in that window
  a11y_check.py look WORKDIR PID            the focus ring's contrast on screenshots
  a11y_check.py banner2x BANNER.ppm PID     at scale 2: the banner from its 2x picture
"""

import sys

# Before anything that needs the test's surroundings.
if sys.argv[1:2] in (["-h"], ["--help"]):
    print(__doc__.strip())
    sys.exit(0)

import os
import subprocess
import threading
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("  not as expected:", message)


# The roles these checks name, by their value: the names the accessibility
# bus prints for them change between its releases (a push button was
# "push button" and is "button" since AT-SPI 2.56).
ROLE_NAMES = {
    pyatspi.ROLE_FRAME: "frame",
    pyatspi.ROLE_PANEL: "panel",
    pyatspi.ROLE_TEXT: "text",
    pyatspi.ROLE_LABEL: "label",
    pyatspi.ROLE_PUSH_BUTTON: "push button",
    pyatspi.ROLE_CHECK_BOX: "check box",
    pyatspi.ROLE_IMAGE: "image",
    pyatspi.ROLE_NOTIFICATION: "notification",
}


def describe(obj):
    if obj is None:
        return "nothing"
    return "%s | %s" % (ROLE_NAMES.get(obj.getRole(), obj.getRoleName()), obj.name)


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
    if field is not None:
        check_id_text(field)
    unnamed = [describe(obj) for obj in walk(window) if obj.getState().contains(pyatspi.STATE_FOCUSABLE)
               and not obj.name]
    check(not unnamed, "every control that takes the focus has a name: %s" % unnamed)


def answer_within(seconds, call):
    """What call() returns, or None when the program does not answer in time."""
    result = []
    thread = threading.Thread(target=lambda: result.append(call()), daemon=True)
    thread.start()
    thread.join(seconds)
    return result[0] if result else None


def check_id_text(field):
    # A screen reader reading the word or sentence at the caret, which stands
    # at the end after typing: the program must answer, not hang.
    text = field.queryText()
    count = text.characterCount
    for boundary in (pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_SENTENCE_START,
                     pyatspi.TEXT_BOUNDARY_LINE_START):
        got = answer_within(5, lambda: text.getTextAtOffset(count, boundary))
        check(got is not None and got[0] == text.getText(0, -1),
              "the ID field answers what stands at its end (%s): %r" % (boundary, got))
    # Text set through the accessibility bus follows the rules of pasting:
    # the one number of up to four digits it holds, or nothing changes.
    editable = field.queryEditableText()
    before = text.getText(0, -1)
    for contents, expected in (("12ab", "12"), ("1 -x", "1"), ("56789", "1"), ("4 3 2 1 5", "1"),
                               ("5678", "5678"), (before, before)):
        editable.setTextContents(contents)
        check(text.getText(0, -1) == expected,
              "setting the ID to %r through the accessibility bus leaves %r, not %r"
              % (contents, expected, text.getText(0, -1)))


def check_click_selects_id(app):
    """A click into the ID field the window opens with selects that ID whole,
    so that typing replaces it, and a screen reader is told of the selection."""
    check(wait_focus(app, "text | ID") == "text | ID", "the ID field has the focus when the window opens")
    key("Tab")
    check(wait_focus(app, "push button | Start VNC") == "push button | Start VNC", "Tab leaves the ID field")
    field = next(obj for obj in walk(app) if describe(obj) == "text | ID")
    text = field.queryText()
    heard = []

    def on_selection(event):
        if describe(event.source) == "text | ID":
            heard.append(event.type)

    pyatspi.Registry.registerEventListener(on_selection, "object:text-selection-changed")
    context = GLib.MainContext.default()
    # What was on its way before the click goes unheard.
    deadline = time.time() + 0.5
    while time.time() < deadline:
        context.iteration(False)
        time.sleep(0.01)
    heard.clear()
    # In the middle of the field, in the window's own coordinates.
    window = app[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    extents = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x = extents.x - window.x + extents.width // 2
    y = extents.y - window.y + extents.height // 2
    subprocess.run(["xdotool", "mousemove", "--window", os.environ["WINDOW_ID"], str(x), str(y), "click", "1"],
                   check=True)
    whole = (0, text.characterCount)
    deadline = time.time() + 5
    while time.time() < deadline and not (heard and text.getNSelections() == 1 and text.getSelection(0) == whole):
        context.iteration(False)
        time.sleep(0.02)
    pyatspi.Registry.deregisterEventListener(on_selection, "object:text-selection-changed")
    check(wait_focus(app, "text | ID") == "text | ID", "a click puts the focus in the ID field")
    selected = [text.getSelection(i) for i in range(text.getNSelections())]
    check(selected == [whole], "a click selects the ID %r whole: selected %s" % (text.getText(0, -1), selected))
    check(heard, "the selection made by the click is told on the accessibility bus")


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


def read_ppm(path):
    """(width, height, bytes) of a binary PPM as ImageMagick writes it."""
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    assert fields[0] == b"P6" and fields[3] == b"255", "not an 8-bit PPM: %s" % path
    return int(fields[1]), int(fields[2]), data[pos + 1:]


def luminance(rgb):
    def channel(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    return 0.2126 * channel(rgb[0]) + 0.7152 * channel(rgb[1]) + 0.0722 * channel(rgb[2])


def contrast(a, b):
    la, lb = luminance(a), luminance(b)
    return (max(la, lb) + 0.05) / (min(la, lb) + 0.05)


def screenshot(path):
    wid = os.environ["WINDOW_ID"]  # the program's window, as a11y_session.sh found it
    subprocess.run(["import", "-window", wid, "-depth", "8", "ppm:" + path], check=True)
    return read_ppm(path)


def check_focus_visible(app, work):
    """Each control with and without the focus, on real screenshots: at least
    as many pixels as a band two pixels wide along its perimeter must change
    at least 3:1 (relative luminance contrast) when the focus arrives."""
    path = ["text | ID", "push button | Start VNC", "check box | Show Log",
            "check box | Restart automatically", "text | System profile", "text | Server log"]
    # Show the log, and back to the first control.
    key("Tab", "Tab", "space", "shift+Tab", "shift+Tab")
    shots = []
    for i, expected in enumerate(path):
        if i:
            key("Tab")
        now = wait_focus(app, expected)
        check(now == expected, "Tab reaches %s (got %s)" % (expected, now))
        time.sleep(0.5)  # the caret blinks; its state does not matter for the edge band
        obj = next(obj for obj in walk(app) if describe(obj) == expected)
        # On the screen, less the window's place (Qt 6.4 misreports window coordinates).
        window = app[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        extents = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        shots.append((expected, (extents.x - window.x, extents.y - window.y, extents.width, extents.height),
                      screenshot("%s/focus-%d.ppm" % (work, i))))
    for i, (name, (x0, y0, w, h), focused_shot) in enumerate(shots):
        # Unfocused: the same control while the next one has the focus. Every
        # pixel of the control and of a 4-pixel band around it counts (the
        # extents Qt reports may be a pixel or two short).
        width, height, on = focused_shot
        off = shots[(i + 1) % len(shots)][2][2]
        strong = []
        for y in range(max(0, y0 - 4), min(height, y0 + h + 4)):
            for x in range(max(0, x0 - 4), min(width, x0 + w + 4)):
                k = 3 * (y * width + x)
                ratio = contrast(on[k:k + 3], off[k:k + 3])
                if ratio >= 3.0:
                    strong.append(ratio)
        strong.sort()
        needed = 2 * 2 * (w + h)  # a band 2 pixels wide along the control's perimeter
        median = strong[len(strong) // 2] if strong else 1.0
        print("  focus on %-36s %3dx%-3d %5d px change >= 3:1 (median %.2f:1); 2 px x perimeter = %d px"
              % ("'" + name + "'", w, h, len(strong), median, needed))
        check(len(strong) >= needed, "the focus on %s changes at least %d pixels 3:1 or more, not %d"
              % (name, needed, len(strong)))


def check_banner_2x(banner_2x):
    """At scale 2 the banner is drawn pixel for pixel from its 2x picture."""
    x, y = 2 * 216, 2 * 8  # the banner's place in the window, in device pixels
    width, _, shot = screenshot(banner_2x + ".shot.ppm")
    bw, bh, banner = read_ppm(banner_2x)
    bh = min(bh, 2 * 25)  # the label is 25 pixels high and cuts the banner's last row
    differing = sum(1 for row in range(bh) for col in range(bw)
                    if shot[3 * ((y + row) * width + x + col):3 * ((y + row) * width + x + col) + 3]
                    != banner[3 * (row * bw + col):3 * (row * bw + col) + 3])
    print("  banner at scale 2: %d of %d pixels differ from the 2x picture" % (differing, bw * bh))
    check(differing == 0, "the banner is drawn from banner@2x.png (%d pixels differ)" % differing)


def main():
    mode, pid = sys.argv[1], int(sys.argv[-1])
    app = find_app(pid)
    if mode == "tree":
        # First, while the ID field holds the ID the window opened with.
        check_click_selects_id(app)
        check_tree(app)
        check_tab_path(app)
    elif mode == "look":
        check_focus_visible(app, sys.argv[2])
    elif mode == "banner2x":
        check_banner_2x(sys.argv[2])
    elif mode == "wait":
        # "focused ROLE | NAME": until that control has the focus; otherwise
        # until a control so described exists.
        what = sys.argv[2]
        deadline = time.time() + 30
        while True:
            if what.startswith("focused "):
                now = describe(focused(app))
                if now == what[len("focused "):]:
                    return
            elif any(describe(obj) == what for obj in walk(app)):
                return
            else:
                now = "not there"
            if time.time() > deadline:
                sys.exit("waited in vain for %s (%s)" % (what, now))
            time.sleep(0.1)
    elif mode == "labels":
        # The texts of the labels in the window so named, as a screen reader
        # reads a dialog.
        window = next((w for w in app if w is not None and w.name == sys.argv[2]), None)
        if window is None:
            sys.exit("no window named %r: %s" % (sys.argv[2], [describe(w) for w in app]))
        for obj in walk(window):
            if obj.getRole() == pyatspi.ROLE_LABEL and obj.name:
                print(obj.name)
        return
    elif mode == "text":
        obj = next(obj for obj in walk(app) if describe(obj) == sys.argv[2])
        print(obj.queryText().getText(0, -1))
        return
    elif mode == "names":
        for obj in walk(app):
            if obj.name and obj.getRole() != pyatspi.ROLE_APPLICATION:
                print(describe(obj))
        return
    elif mode == "left":
        obj = next(obj for obj in walk(app) if describe(obj) == sys.argv[2])
        print(obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).x)
        return
    else:
        sys.exit("unknown mode " + mode)
    if failures:
        sys.exit("%d check(s) failed" % len(failures))
    print(mode + ": as expected")


if __name__ == "__main__":
    main()
