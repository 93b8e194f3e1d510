"""What the end-to-end scripts under atspi_session.sh share: ZEPO found on the accessibility bus
by its process id, a bounded wait for an accessible by role and name, and keys sent with
xdotool."""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib  # the errors of a vanished object


def _fail(message):
    print(message)
    sys.exit(1)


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
        time.sleep(0.1)
    _fail(f"no application with pid {pid} on the accessibility bus")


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
        time.sleep(0.1)
    _fail(f"no {roles or 'accessible'} named {name!r} came")


def key(*keys, delay=0.15):
    """Keys as xdotool names them ("Right", "alt+g", "Return") to the focused window."""
    subprocess.run(["xdotool", "key", "--delay", "40", *keys], check=True)
    time.sleep(delay)
