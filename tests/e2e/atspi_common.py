"""Helpers for scripts run by atspi_session.sh: ZEPO's application in the accessibility
registry, bounded waits for its windows and controls, keys through xdotool, a dump of a
subtree. Every wait is a poll with a deadline on the monotonic clock."""

import os
import subprocess
import sys
import time

import pyatspi

DEFAULT_TIMEOUT = 20.0
POLL = 0.05


class Failure(Exception):
    pass


def fail(message):
    raise Failure(message)


def wait_for(what, probe, timeout=DEFAULT_TIMEOUT):
    """probe() until it returns something true; fails with what after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            found = probe()
        except Exception:  # an object that goes away while it is read
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
        time.sleep(POLL)


def zepo_pid():
    return int(os.environ["ZEPO_PID"])


def application(timeout=DEFAULT_TIMEOUT):
    """ZEPO's application object, found by its process id."""
    pid = zepo_pid()

    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == pid:
                return app
        return None

    return wait_for("ZEPO in the accessibility registry", probe, timeout)


def role(acc):
    return acc.getRoleName()


def name(acc):
    return acc.name or ""


def description(acc):
    return acc.description or ""


def children(acc):
    try:
        return [c for c in acc if c is not None]
    except Exception:
        return []


def walk(acc):
    """acc and everything under it, depth first."""
    yield acc
    for c in children(acc):
        yield from walk(c)


def states(acc):
    return acc.getState()


def has_state(acc, state):
    return states(acc).contains(state)


def is_showing(acc):
    return has_state(acc, pyatspi.STATE_SHOWING)


def window(app, title, timeout=DEFAULT_TIMEOUT):
    """The showing top-level window (frame or dialog) of app with this name."""

    def probe():
        for w in children(app):
            if name(w) == title and is_showing(w):
                return w
        return None

    return wait_for('the window "%s"' % title, probe, timeout)


def window_gone(app, title, timeout=DEFAULT_TIMEOUT):
    def probe():
        return not any(name(w) == title and is_showing(w) for w in children(app))

    wait_for('the window "%s" to close' % title, probe, timeout)


def find(root, role_name=None, acc_name=None, timeout=DEFAULT_TIMEOUT):
    """The first object under root with this role and name (either may be None)."""

    def probe():
        for acc in walk(root):
            if (role_name is None or role(acc) == role_name) and (
                acc_name is None or name(acc) == acc_name
            ):
                return acc
        return None

    return wait_for("%s %r under %r" % (role_name, acc_name, name(root)), probe, timeout)


def focused(root):
    """The object under root that has the keyboard focus, or None."""
    for acc in walk(root):
        if has_state(acc, pyatspi.STATE_FOCUSED):
            return acc
    return None


def wait_focus(root, predicate, what, timeout=DEFAULT_TIMEOUT):
    def probe():
        f = focused(root)
        return f if f is not None and predicate(f) else None

    return wait_for(what, probe, timeout)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, stdout=subprocess.DEVNULL)


def active_window_id(title, timeout=DEFAULT_TIMEOUT):
    """The X window of the visible window named title."""

    def probe():
        out = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^%s$" % _regex(title)],
            capture_output=True,
            text=True,
        ).stdout.split()
        return out[0] if out else None

    return wait_for('the X window "%s"' % title, probe, timeout)


def _regex(text):
    return "".join("\\" + c if c in "\\.^$*+?()[]{}|" else c for c in text)


def keys(title, *names):
    """Activates the window named title and presses the keys (xdotool names)."""
    wid = active_window_id(title)
    xdotool("windowactivate", "--sync", wid)
    for k in names:
        xdotool("key", "--clearmodifiers", k)


def dump(acc, depth=0, out=None):
    """The subtree under acc as indented lines: role, name, description, states of note."""
    out = out if out is not None else []
    marks = []
    for state, mark in (
        (pyatspi.STATE_FOCUSED, "focused"),
        (pyatspi.STATE_CHECKED, "checked"),
        (pyatspi.STATE_FOCUSABLE, "focusable"),
        (pyatspi.STATE_SHOWING, "showing"),
    ):
        if has_state(acc, state):
            marks.append(mark)
    line = "%s%s %r" % ("  " * depth, role(acc), name(acc))
    if description(acc):
        line += " (%s)" % description(acc)
    if marks:
        line += " [" + ",".join(marks) + "]"
    out.append(line)
    for c in children(acc):
        dump(c, depth + 1, out)
    return out


def main(body):
    """Runs body(app) and turns a Failure into a message and exit status 1."""
    try:
        body(application())
    except Failure as e:
        print("FAILED:", e)
        sys.exit(1)
