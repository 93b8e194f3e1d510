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


CONTAINERS = {"list", "table", "tree", "tree table", "combo box"}


def wait_accessible(root, roles=None, acc_name=None, timeout=DEFAULT_TIMEOUT, limit=200):
    """The first object under root with one of these roles (pyatspi.ROLE_*, one or a tuple)
    and this name, breadth first; a node with more than limit children (the editor's cells)
    is not entered."""
    wanted = roles if roles is None or isinstance(roles, tuple) else (roles,)

    def probe():
        queue = [root]
        while queue:
            node = queue.pop(0)
            if (wanted is None or node.getRole() in wanted) and (
                acc_name is None or node.name == acc_name
            ):
                return node
            if node.childCount <= limit:
                queue.extend(c for c in node if c is not None)
        return None

    return wait_for("%s %r" % (wanted, acc_name), probe, timeout)


def press(*names, delay=0.15):
    """Keys (xdotool names) to the window that has the focus, then a moment for ZEPO."""
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True)
    time.sleep(delay)


def focused(root):
    """The object under root that has the keyboard focus, or None. Qt marks the current entry
    of a list as focused also while the list is not: such an entry counts only while its list
    has the focus, and then it wins over the list."""

    def search(acc):
        container = role(acc) in CONTAINERS
        if has_state(acc, pyatspi.STATE_FOCUSED):
            if container:
                for c in children(acc):
                    if has_state(c, pyatspi.STATE_FOCUSED):
                        return c
            return acc
        if container:
            return None
        for c in children(acc):
            found = search(c)
            if found is not None:
                return found
        return None

    return search(root)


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


def pump(seconds=0.0):
    """Lets the bus deliver what is pending, for at least the given time."""
    from gi.repository import GLib

    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= deadline:
            return
        time.sleep(0.01)


class Events:
    """Records AT-SPI events of the given types (e.g. "object:state-changed:focused") as a
    screen reader hears them; wait() pumps GLib's main context until one matches.

        with Events("object:state-changed:focused") as heard:
            keys(title, "Tab")
            heard.wait(lambda e: e.detail1 == 1, "the focus event")
    """

    def __init__(self, *types):
        self._types = types
        self.seen = []

    def _record(self, event):
        try:
            self.seen.append(
                _Heard(event.type, event.detail1, role(event.source), name(event.source),
                       description(event.source))
            )
        except Exception:  # a source that went away
            pass

    def __enter__(self):
        pyatspi.Registry.registerEventListener(self._record, *self._types)
        self.pump(0.2)  # the registration reaches the registry
        return self

    def __exit__(self, *exc):
        pyatspi.Registry.deregisterEventListener(self._record, *self._types)
        return False

    def pump(self, seconds):
        pump(seconds)

    def clear(self):
        self.seen.clear()

    def wait(self, predicate, what, timeout=DEFAULT_TIMEOUT):
        """The first event heard so far or within timeout that predicate accepts."""

        def probe():
            self.pump(POLL)
            return next((e for e in self.seen if predicate(e)), None)

        return wait_for(what, probe, timeout)


class _Heard:
    def __init__(self, type_, detail1, role_, name_, description_):
        self.type, self.detail1 = type_, detail1
        self.role, self.name, self.description = role_, name_, description_

    def __repr__(self):
        return "%s(%s) on %s %r (%s)" % (self.type, self.detail1, self.role, self.name,
                                        self.description)


def main(body):
    """Runs body(app) and turns a Failure into a message and exit status 1."""
    try:
        body(application())
    except Failure as e:
        print("FAILED:", e)
        sys.exit(1)
