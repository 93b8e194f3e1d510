"""The editor and the plotter as a screen reader meets them: the editor is a table whose cells
are heard as the cursor moves and a value is typed; the plotter is a described chart whose
point cursor the keys drive, reading each point out, picking its row and zooming."""

import re

import pyatspi

from atspi_common import application, press, wait_accessible
from atspi_ear import Ear, fail

app = application()
ear = Ear()
wait_accessible(app, acc_name="Über ZEPO")
press("Return", delay=0.5)

editor = wait_accessible(app, pyatspi.ROLE_TABLE, "EDITOR")
table = editor.queryTable()
if (table.nRows, table.nColumns) != (1000, 7):
    fail(f"the editor is {table.nRows} x {table.nColumns}")
headings = [table.getColumnDescription(c) for c in range(7)]
if headings != ["X-Achse", "A", "B", "C", "D", "E", "F"]:
    fail(f"column headings {headings}")
if table.getRowDescription(5) != "5":
    fail(f"row heading {table.getRowDescription(5)!r}")

# The plotter comes up with the focus; its blank leads to the editor.
ear.clear()
press("space")
ear.wait_to_hear("X-Achse, Zeile 0, 1.000")
# Through the start-up parabola (row r holds X = r + 1 and A = (r + 1)^2), cell by cell.
for k, heard in [("Right", "A, Zeile 0, 1.000"), ("Down", "A, Zeile 1, 4.000"),
                 ("Down", "A, Zeile 2, 9.000"), ("Down", "A, Zeile 3, 16.000"),
                 ("Down", "A, Zeile 4, 25.000"), ("Left", "X-Achse, Zeile 4, 5.000"),
                 ("Right", "A, Zeile 4, 25.000")]:
    press(k)
    ear.wait_to_hear(heard)
cell = table.getAccessibleAt(4, 1)
if cell.name != "A, Zeile 4, 25.000" or not cell.getState().contains(pyatspi.STATE_FOCUSED):
    fail(f"current cell {cell.name!r} {cell.getState().getStates()}")

# A value typed and committed: the cell says its new value, the cursor moves on.
ear.clear()
press("Escape")
press("7", "period", "5")
press("Return")
ear.wait_to_hear("A, Zeile 4, 7.500")
ear.wait_to_hear("A, Zeile 5, 36.000")
print("editor heard:", ear.heard)

# The blank sends the table to the plotter and brings it forward with the focus.
press("space", delay=0.5)
plotter = wait_accessible(app, pyatspi.ROLE_CHART, "PLOTTER")
described = plotter.description
if not re.search(r"X-Achse: .*Y-Achse: .*100 Meßpunkte", described):
    fail(f"plotter description {described!r}")
print("plotter described:", described)

ear.clear()
for k, heard in [("Right", "Punkt 1 von 100, X: 1.00, Y: 1.00"),
                 ("Right", "Punkt 2 von 100, X: 2.00, Y: 4.00"),
                 ("End", "Punkt 100 von 100, X: 100, Y: 10.0 k"),
                 ("Left", "Punkt 99 von 100, X: 99.0, Y: 9.80 k")]:
    press(k)
    ear.wait_to_hear(heard)

# Return picks the point's row in the editor, as a click on it does.
press("Return", delay=0.5)
picked = table.getAccessibleAt(98, 0)
if not picked.getState().contains(pyatspi.STATE_SELECTED):
    fail(f"row 98 was not picked: {picked.name!r} {picked.getState().getStates()}")

# Zoom in around the point, out again, and undo.
press("plus", delay=0.5)
zoomed = int(re.search(r"(\d+) Meßpunkte", plotter.description).group(1))
if not 3 <= zoomed < 100:
    fail(f"zoomed in to {zoomed} points: {plotter.description!r}")
press("Escape", delay=0.5)
if "100 Meßpunkte" not in plotter.description:
    fail(f"the zoom was not undone: {plotter.description!r}")
print(f"zoomed in to {zoomed} points and back")
