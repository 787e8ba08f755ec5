#!/usr/bin/python3
"""Reads the lab over the AT-SPI bus as a screen reader does, and walks a whole
run by the controls' own actions (no mouse, no keys): on each setup screen and
on Form10 every showing control a student acts on must have its role and its
name, the readouts must be named read-only labels, and each screen's panel
must say what the screen is for. Prints the tree of Form2 as read. Run by
read-tree.sh inside the session it sets up; it does not start the program.
"""

import sys
import time

import pyatspi

FACES = [
    "за 750 kg (7 355 N)",
    "за 1000 kg (9 807 N)",
    "за 1500 kg (14 710 N)",
    "за 2000 kg (19 614 N)",
    "за 3000 kg (29 430 N)",
]
NEXT = "ПРОДЪЛЖЕНИЕ"
EXIT = "СЛЕД ПРИКЛЮЧВАНЕ НА ИЗМЕРВАНЕТО ЩРАКНЕТЕ ТУК ЗА КРАЙ НА ЕКСПЕРИМЕНТА"
LOAD, FORCE = "Натоварващо тяло за", "Натоварваща сила"
BALL, DWELL = "Диаметър на сферичния проникващ накрайник", "Време на задържане под товар"

# Per screen: its purpose, its active controls once an option is chosen, the
# option the walk chooses, and the names of its readouts.
SCREENS = [
    ("Virtual Test", "Задача:", [("push button", "НАЧАЛО")], None, []),
    ("Form2", "ИЗБЕРЕТЕ НАТОВАРВАЩО ТЯЛО",
     [("radio button", f) for f in FACES] + [("push button", NEXT)], FACES[0], []),
    ("Form3", "Изберете диаметъра на сферичния проникващ накрайник",
     [("radio button", "5 mm"), ("radio button", "10 mm"), ("push button", NEXT)], "5 mm",
     [LOAD, FORCE]),
    ("Form4", "Изберете време на задържане под товар",
     [("radio button", "10 s"), ("radio button", "40 s"), ("push button", NEXT)], "10 s",
     [LOAD, FORCE, BALL]),
]
ACTIVE_ROLES = ("push button", "radio button", "check box", "toggle button")
failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def wait_for(what, find, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = find()
        if found:
            return found
        time.sleep(0.1)
    print("FAIL: no " + what + " within %d s" % seconds)
    sys.exit(1)


def the_program():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name and "brinell" in app.name:
            return app
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def walk(node, depth=0):
    yield node, depth
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def front_window(app, caption):
    for window in app:
        if window is not None and window.name == caption and showing(window):
            state = window.getState()
            if state.contains(pyatspi.STATE_ACTIVE):
                return window
    return None


def shown_nodes(window):
    return [(node, depth) for node, depth in walk(window) if showing(node)]


def active_controls(window):
    return sorted((n.getRoleName(), n.name) for n, _ in shown_nodes(window)
                  if n.getRoleName() in ACTIVE_ROLES)


def act(node, names):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i).lower() in names:
            action.doAction(i)
            return
    fail("%s %r offers none of the actions %s" % (node.getRoleName(), node.name, names))


def find(window, role, name):
    for node, _ in shown_nodes(window):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def print_tree(window):
    for node, depth in shown_nodes(window):
        line = "  " * depth + node.getRoleName()
        if node.name:
            line += " %r" % node.name
        if node.description:
            line += " — %s" % node.description
        if node.getRoleName() == "label":
            text = node.queryText()
            line += " = %r" % text.getText(0, text.characterCount)
        print(line)


def check_screen(window, caption, purpose, expected, readouts):
    panels = [n.description for n, _ in shown_nodes(window) if n.getRoleName() == "panel"]
    if not any(purpose in d for d in panels):
        fail("%s: no panel says %r (panels: %r)" % (caption, purpose, panels))
    found = active_controls(window)
    if found != sorted(expected):
        fail("%s: active controls %r, expected %r" % (caption, found, sorted(expected)))
    labels = [n for n, _ in shown_nodes(window) if n.getRoleName() == "label"]
    names = sorted(n.name for n in labels)
    if names != sorted(readouts):
        fail("%s: readouts %r, expected %r" % (caption, names, sorted(readouts)))
    for label in labels:
        if not label.getState().contains(pyatspi.STATE_READ_ONLY):
            fail("%s: readout %r is not read-only" % (caption, label.name))
    print("ok: %s: %d active controls, %d readouts, purpose %r"
          % (caption, len(found), len(labels), purpose))


def main():
    app = wait_for("program on the accessibility bus", the_program, 30)
    print("ok: found %r on the accessibility bus" % app.name)
    for caption, purpose, controls, choice, readouts in SCREENS:
        window = wait_for(caption + " in front", lambda: front_window(app, caption), 30)
        buttons = [c for c in controls if c[0] == "push button"]
        if choice:
            # Before a choice the Next button is hidden, and the reader does not offer it.
            time.sleep(0.2)
            if active_controls(window) != sorted(c for c in controls if c not in buttons):
                fail("%s: before a choice: %r" % (caption, active_controls(window)))
            act(find(window, "radio button", choice), ("toggle", "press", "click"))
            wait_for(caption + "'s Next button", lambda: find(window, "push button", NEXT), 5)
        if caption == "Form4":
            wait_for("Form4's readouts", lambda: all(
                n.queryText().characterCount for n, _ in shown_nodes(window)
                if n.getRoleName() == "label"), 5)
        check_screen(window, caption, purpose, controls, readouts)
        if caption == "Form2":
            print("--- Form2 as the screen reader reads it:")
            print_tree(window)
            print("---")
        act(find(window, *buttons[0]), ("press", "click"))

    # The run plays for about 63.5 s; the exit button comes 4 s after Form10.
    result = wait_for("Form10 in front", lambda: front_window(app, "Form10"), 120)
    exit_button = wait_for("exit button", lambda: find(result, "push button", EXIT), 10)
    check_screen(result, "Form10", "Измерете диаметъра на отпечатъка", [("push button", EXIT)],
                 [LOAD, FORCE, BALL, DWELL])
    images = [n for n, _ in shown_nodes(result) if n.getRoleName() == "image"]
    if not images or not all("0,05 mm" in n.description for n in images):
        fail("Form10: imprint photograph described as %r" % [n.description for n in images])
    if failures:
        return 1
    act(exit_button, ("press", "click"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
