"""What a screen reader hears of ZEPO over AT-SPI: the names of the objects that get the focus
or change their name, in order, from the event recorder of atspi_common."""

import sys

from atspi_common import Events, Failure, pump

FOCUSED = "object:state-changed:focused"


def fail(message):
    print(message)
    sys.exit(1)


def _spoken(event):
    # Losing the focus is not said.
    return not (event.type.startswith(FOCUSED) and not event.detail1)


class Ear(Events):
    """What a screen reader hears: the names of the objects that get the focus or change their
    name, in order."""

    def __init__(self):
        super().__init__(FOCUSED, "object:property-change:accessible-name")
        self.__enter__()

    @property
    def heard(self):
        return [e.name for e in self.seen if _spoken(e)]

    def clear(self):
        pump(0.05)
        super().clear()

    def wait_to_hear(self, text, timeout=10):
        try:
            self.wait(lambda e: _spoken(e) and e.name == text, repr(text), timeout)
        except Failure:
            fail(f"never heard {text!r}; heard {self.heard}")
