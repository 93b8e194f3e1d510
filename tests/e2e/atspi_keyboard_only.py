"""Keyboard only, no mouse event: a slow measurement against the simulated box, the table to
the plotter, a regression line through it, and a point's values read by the point cursor.
Argument: the zepo-sim program; ZEPO_COM2 names the link it makes."""

import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi

from atspi_common import application, press, wait_accessible
from atspi_ear import Ear, fail, pump

sim_program = sys.argv[1]
link = os.environ["ZEPO_COM2"]
log = os.path.join(tempfile.mkdtemp(), "sim.log")
if os.path.lexists(link):
    os.remove(link)
# E1 rises by a tenth of a volt a second, well inside the box's range: the readings lie on a
# straight line.
sim = subprocess.Popen([sim_program, f"--link={link}", "--e1=ramp:offset=0.5,amplitude=4,period=40",
                        f"--log={log}"], stdout=subprocess.DEVNULL)
try:
    app = application()
    ear = Ear()
    wait_accessible(app, acc_name="Über ZEPO")
    press("Return", delay=0.5)
    # "&Neu" (Alt+N) empties the table of its start-up curve, after a question.
    press("alt+n", delay=0.5)
    wait_accessible(app, (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT), "ZEPO")
    press("Return", delay=0.5)
    for _ in range(100):
        if os.path.lexists(link):
            break
        time.sleep(0.05)

    # F1 "Start ...": the start question, Return, a few readings, a key ends the run.
    press("F1", delay=0.5)
    wait_accessible(app, (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT), "ZEPO")
    press("Return")
    end = time.monotonic() + 30
    readings = 0
    while time.monotonic() < end and readings < 5:
        pump(0.2)
        with open(log, errors="replace") as f:
            readings = sum(1 for line in f if line.startswith("rx B0"))
    if readings < 5:
        fail(f"only {readings} readings")
    press("Escape", delay=1.0)

    # The table to the plotter; the diagram with a linear regression (Alt+G, "&Linear").
    press("space", delay=0.5)
    plotter = wait_accessible(app, pyatspi.ROLE_CHART, "PLOTTER")
    count = int(re.search(r"(\d+) Meßpunkte", plotter.description).group(1))
    if not 3 <= count <= readings + 2:
        fail(f"the plotter shows {count} points: {plotter.description!r}")
    press("alt+g", delay=0.5)
    wait_accessible(app, (pyatspi.ROLE_DIALOG, pyatspi.ROLE_FRAME), "Darstellungs-Optionen")
    press("alt+l")
    press("Return", delay=0.8)
    fit = re.search(r"\. R= ([0-9.]+) % y=", plotter.description)
    if not fit or float(fit.group(1)) < 95:
        fail(f"no straight line fitted: {plotter.description!r}")
    print("fitted:", plotter.description)

    # The dialog hands the focus back to the editor; its blank leads to the plotter, where the
    # point cursor reads the third point's values.
    press("space", delay=0.5)
    ear.clear()
    press("Home")
    press("Right")
    press("Right")
    for _ in range(50):
        if any(h.startswith("Punkt 3 von ") for h in ear.heard):
            break
        pump(0.1)
    heard = [h for h in ear.heard if h.startswith("Punkt 3 von ")]
    if not heard:
        fail(f"no point read out; heard {ear.heard}")
    print("read out:", heard[-1])
    # The values heard are those of the table's row 2, to the three digits read out.
    match = re.fullmatch(r"Punkt 3 von \d+, X: (\S+)( [mk]?)?, Y: (\S+)( [mk]?)?", heard[-1])
    if not match:
        fail(f"point read out as {heard[-1]!r}")
    scale = {None: 1, "": 1, " ": 1, " m": 1e-3, " k": 1e3}
    x = float(match.group(1)) * scale[match.group(2)]
    y = float(match.group(3)) * scale[match.group(4)]
    table = wait_accessible(app, pyatspi.ROLE_TABLE, "EDITOR").queryTable()
    cell_x = float(table.getAccessibleAt(2, 0).name.split(", ")[2])
    cell_y = float(table.getAccessibleAt(2, 1).name.split(", ")[2])
    for heard_value, cell in ((x, cell_x), (y, cell_y)):
        if abs(heard_value - cell) > 0.006 * abs(cell) + 1e-9:
            fail(f"heard {heard_value}, the table holds {cell}")
finally:
    sim.terminate()
    sim.wait()
