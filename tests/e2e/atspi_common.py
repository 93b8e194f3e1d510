"""What the end-to-end scripts under atspi_session.sh share: ZEPO found on the accessibility bus
by its process id, a bounded wait for an accessible by role and name, keys sent with xdotool,
and what a screen reader hears (focus and name changes)."""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    print(message)
    sys.exit(1)


def pump(seconds=0.0):
    """Lets the bus deliver what is pending, for at least the given time."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        if time.monotonic() >= end:
            return
        time.sleep(0.02)


def find_app(pid=None, timeout=20):
    """The application with that process id (ZEPO_PID by default) on the accessibility bus."""
    pid = int(pid if pid is not None else os.environ["ZEPO_PID"])
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except GLib.Error:
                continue
        pump(0.1)
    fail(f"no application with pid {pid} on the accessibility bus")


def _search(root, role, name, limit):
    # Breadth first; a node with very many children (the editor's cells) is not entered.
    queue = [root]
    while queue:
        node = queue.pop(0)
        try:
            if (role is None or node.getRole() in role) and (name is None or node.name == name):
                return node
            count = node.childCount
            if count > limit:
                continue
            queue.extend(c for c in (node.getChildAtIndex(i) for i in range(count)) if c)
        except GLib.Error:
            continue
    return None


def wait_for(root, role=None, name=None, timeout=15, limit=200):
    """The first accessible below root with that role (pyatspi.ROLE_*, or a tuple of them) and
    name, within timeout seconds; fails the script when none comes."""
    roles = role if role is None or isinstance(role, tuple) else (role,)
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = _search(root, roles, name, limit)
        if found is not None:
            return found
        pump(0.1)
    fail(f"no {roles or 'accessible'} named {name!r} came")


def key(*keys, delay=0.15):
    """Keys as xdotool names them ("Right", "alt+g", "Return") to the focused window."""
    subprocess.run(["xdotool", "key", "--delay", "40", *keys], check=True)
    pump(delay)


def type_text(text, delay=0.15):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)
    pump(delay)


class Ear:
    """What a screen reader hears: the names of the objects that get the focus or change their
    name, in order."""

    def __init__(self):
        self.heard = []
        pyatspi.Registry.registerEventListener(self._hear, "object:state-changed:focused",
                                               "object:property-change:accessible-name")

    def _hear(self, event):
        if event.type.startswith("object:state-changed:focused") and not event.detail1:
            return
        try:
            self.heard.append(event.source.name)
        except GLib.Error:
            pass

    def clear(self):
        pump(0.05)
        self.heard.clear()

    def wait_to_hear(self, text, timeout=10):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if text in self.heard:
                return
            pump(0.05)
        fail(f"never heard {text!r}; heard {self.heard}")
