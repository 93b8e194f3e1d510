"""Every dialog of ZEPO as a screen reader meets it, opened by keys through its menu command:
each control the keyboard reaches has a name and a role a reader knows, no two buttons sound
alike, a control in a group says which group, Tab enters a group of radio buttons at its
checked one, and Escape closes the dialog. Run by atspi_session.sh (ZEPO_CARD=sim)."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_common as a  # noqa: E402
import pyatspi  # noqa: E402

FRAME = "Messen Editieren Darstellen Auswerten"
CONTROL_ROLES = {"push button", "radio button", "check box", "text", "combo box", "list",
                 "scroll bar"}

# Title, keys pressed in the frame, and controls that must be there as (role, name, group).
DIALOGS = [
    ("Darstellungs-Optionen", ["alt+g"], [
        ("text", "Titel:", ""), ("text", "X-Achse:", ""), ("text", "Y-Achse:", ""),
        ("text", "Notiz:", ""), ("text", "Radius/mm", "Meßpunkte"),
        ("radio button", "Keine", "Meßpunkte"), ("radio button", "Keine", "Verbindung"),
        ("radio button", "Keine", "Regressionen"), ("check box", "Rahmen", ""),
    ]),
    ("X-Achse", ["alt+x"], [
        ("check box", "Hauptteilung", "Skala"), ("radio button", "Keine", "Fehler"),
        ("text", "Absolut", "Fehler"), ("text", "Relativ", "Fehler"),
        ("text", "Links:", "Skalierung"), ("text", "Rechts:", "Skalierung"),
        ("text", "Teilung", "Skalierung"),
    ]),
    ("Y-Achse", ["alt+y"], [("text", "Unten:", "Skalierung"), ("text", "Oben:", "Skalierung")]),
    ("Regressionen", ["ctrl+r"], [("push button", "OK", "")]),
    ("Mittelwerte", ["ctrl+m"], [
        ("text", "Mittelwert:", "X-Achse"), ("text", "Standardfehler:", "Y-Achse"),
    ]),
    ("Achsen verknüpfen", ["ctrl+a"], [
        ("text", "Die Achsen werden mit folgendem Ausdruck verknüpft", ""),
    ]),
    ("X-Achse umrechnen", ["ctrl+x"], [("text", "X=", "")]),
    ("Y-Achse umrechnen", ["ctrl+y"], [("text", "Y=", "")]),
    ("Funktion", ["ctrl+f"], [("text", "Y=", "")]),
    ("Rechner", ["ctrl+k"], [("text", "f(x)=", ""), ("text", "x=", "")]),
    ("X-Spalte erzeugen", ["alt+e"], [
        ("text", "Anfang:", ""), ("text", "Ende:", ""), ("text", "Schrittweite", ""),
    ]),
    # The editor's cursor one column on, on a Y column.
    ("Y-Spalte erzeugen", ["Right", "alt+e"], [("text", "Y=", "")]),
    ("Serielle Schnittstellen", ["alt+m", "c"], [
        ("list", "Vorhandene Schnittstellen:", ""), ("push button", "Standard COM1", "Zuordnung"),
        ("push button", "Standard COM4", "Zuordnung"),
        ("push button", "Auswahl für COM1", "Zuordnung"),
    ]),
    ("ZEPO & HAMEG HM205-3", ["alt+m", "h"], [
        ("radio button", "CH. 1", "SCAN"), ("combo box", None, "V/DIV CH. 1, V/TIME/DIV"),
        ("combo box", None, "V/DIV CH. 2, V/TIME/DIV"), ("combo box", None, "TIME/DIV, V/TIME/DIV"),
        ("check box", "Single", "Single Sweep"),
    ]),
    ("Interface und Zeitwahl", ["alt+p"], [
        ("radio button", "RS-BOX * E1=f(t)", "Interface"),
        ("radio button", "RS-BOX * E2=f(E1)", "Interface"),
        ("radio button", "COMPACT E1=f(t)", "Interface"),
        ("radio button", "COMPACT E2=f(E1)", "Interface"),
        ("radio button", "PORBE * E2=f(E1)", "Interface"),
        ("radio button", "PORBE * E1-E4=f(t)", "Interface"),
        ("radio button", "COM1", "Seriell *"), ("radio button", "COM2", "Seriell *"),
        ("text", "Portadresse dezimal oder hexadezimal ($)", "Steckkarte"),
        ("text", "Meßintervall Langsammessung", ""),
    ]),
    ("ZEPO: YT-Schreiber mit CompactBox, RS-Box.", ["alt+m", "y"], [
        ("radio button", "Stop", "Lauf"), ("check box", "Eingang 1 (A)", "Darstellung"),
        ("radio button", "5000", "Meßintervall/ms"), ("push button", "Plotter", ""),
    ]),
    ("ZEPO: XY-Schreiber mit Compact-Box, RS-Box.", ["alt+m", "x"], [
        ("radio button", "Unten", "Stift"), ("push button", "mit Gitter", "Neues Blatt"),
        ("text", "Delay:", ""),
    ]),
]
# Reached only by a double click on a column heading of the editor.
NOT_BY_KEYS = ["Spaltenname"]

problems = []


def problem(title, text):
    problems.append("%s: %s" % (title, text))


def controls(acc):
    """The controls under acc; the entries of a list or a drop-down list are the list's."""
    for c in a.children(acc):
        if not a.is_showing(c):
            continue
        if a.has_state(c, pyatspi.STATE_FOCUSABLE) or a.role(c) in CONTROL_ROLES:
            yield c
        if a.role(c) not in ("list", "combo box"):
            yield from controls(c)


def key_of(acc):
    return (a.role(acc), a.name(acc), a.description(acc), acc.getIndexInParent())


def check_controls(title, dialog, expected):
    found = set()
    sounds = {}
    for acc in controls(dialog):
        r, n, d = a.role(acc), a.name(acc), a.description(acc)
        if r not in CONTROL_ROLES:
            if a.has_state(acc, pyatspi.STATE_FOCUSABLE):
                problem(title, "focusable %s %r, a role no control of a dialog has" % (r, n))
            continue
        # Qt names a drop-down list by its value on Linux: what it is for is its description.
        if not (d if r == "combo box" else n).strip():
            problem(title, "a %s without a name%s" % (r, " (in %s)" % d if d else ""))
        if "&" in n:
            problem(title, "%s %r still has its mnemonic mark" % (r, n))
        if r in ("push button", "radio button", "check box"):
            sounds.setdefault((r, n, d), 0)
            sounds[(r, n, d)] += 1
        found.add((r, n, d))
        found.add((r, None, d))
    check_labels(title, dialog)
    for (r, n, d), count in sounds.items():
        if count > 1:
            problem(title, "%d %ss sound alike: %r (%s)" % (count, r, n, d))
    for want in expected:
        if want not in found:
            problem(title, "no %s %r in the group %r" % want)


def check_labels(title, dialog):
    """A field named by a static text of the dialog is labelled by it, so that a screen
    reader can go from one to the other."""
    labels = {a.name(acc) for acc in a.walk(dialog) if a.role(acc) == "label"}
    for acc in controls(dialog):
        if a.role(acc) not in ("text", "combo box") or a.name(acc) not in labels:
            continue
        targets = []
        for rel in acc.getRelationSet():
            if rel.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                targets += [rel.getTarget(i) for i in range(rel.getNTargets())]
        if not any(a.role(t) == "label" and a.name(t) == a.name(acc) for t in targets):
            problem(title, "%s %r is not labelled by its label" % (a.role(acc), a.name(acc)))


def focus_key(dialog):
    f = a.focused(dialog)
    return (key_of(f), f) if f is not None else (None, None)


def check_tab_order(title, dialog):
    """Tab once round the dialog: each stop has a name, a radio button is a checked one, and
    a screen reader hears of each move."""
    start = a.wait_for("the first focus in " + title, lambda: focus_key(dialog)[0])
    with a.Events("object:state-changed:focused") as heard:
        tab_round(title, dialog, start, heard)


def tab_round(title, dialog, start, heard):
    current = start
    stops = [start]
    if not start[1]:
        problem(title, "the first focus is on a %s without a name" % start[0])
    for _ in range(80):
        heard.clear()
        a.keys(title, "Tab")
        now, acc = None, None
        deadline = time.monotonic() + 3
        while time.monotonic() < deadline:  # a dialog of one control keeps its focus
            now, acc = focus_key(dialog)
            if now is not None and now != current:
                break
            time.sleep(a.POLL)
        if now is None:
            problem(title, "Tab left no control with the focus")
            return
        if now == current:
            return  # the only control
        current = now
        if now in stops:
            return  # round once (the first focus may be one that Tab does not reach)
        stops.append(now)
        # A list hears of the focus itself; its current entry is what it then reads.
        r, n = a.role(acc), a.name(acc)
        sources = {(r, n), (a.role(acc.parent), a.name(acc.parent))}
        try:
            heard.wait(lambda e: e.detail1 == 1 and (e.role, e.name) in sources,
                       "the focus event", timeout=5)
        except a.Failure:
            problem(title, "Tab to %s %r: no focus event (heard %s)" % (r, n, heard.seen))
        if a.role(acc) == "radio button" and not a.has_state(acc, pyatspi.STATE_CHECKED):
            problem(title, "Tab lands on the unchecked radio button %r (%s)"
                    % (a.name(acc), a.description(acc)))
    problem(title, "Tab does not come round to the first control again: %s" % stops[:40])


def run_dialog(app, title, open_keys, expected, then=("Escape",)):
    if open_keys:
        a.keys(FRAME, *open_keys)
    dialog = a.window(app, title)
    check_controls(title, dialog, expected)
    check_tab_order(title, dialog)
    a.keys(title, *then)
    a.window_gone(app, title)
    print("%s: checked" % title)


def body(app):
    run_dialog(app, "Über ZEPO", None, [("push button", "OK", "")])
    for title, open_keys, expected in DIALOGS:
        then = ("Escape",)
        if title == "Interface und Zeitwahl":
            # From the checked RS-BOX two down to the COMPACT box on the simulated card, so
            # that the recorders open.
            then = ("Down", "Down", "Return")
        try:
            run_dialog(app, title, open_keys, expected, then)
        except a.Failure as e:
            problem(title, str(e))
            print("\n".join(a.dump(app)))
            break
    for title in NOT_BY_KEYS:
        print("%s: no menu command opens it (a double click on a column heading does)" % title)
    if problems:
        print("\n".join(problems))
        sys.exit(1)


a.main(body)
