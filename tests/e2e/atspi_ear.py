"""What a screen reader hears of ZEPO over AT-SPI: the names of the objects that get the focus
or change their name, in order; and the bus pumped while a script waits for them."""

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
