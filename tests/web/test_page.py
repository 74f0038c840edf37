#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web page in a real headless Chromium, driven as a user drives it: mouse, keys, the browser's file
picker and downloads. Usage: test_page.py SITE_FOLDER [SCREENSHOT_FOLDER]

Each step prints PASS or FAIL with what it saw; the exit status is 1 when any step failed. With a second
argument the screenshots of the steps are kept there.
"""

import io
import math
import os
import sys
import time
import traceback

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import Browser, StaticServer  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
FIXTURES = os.path.join(ROOT, "tests", "fixtures")

# The page as the tests see it: 1280 × 720 CSS pixels at ratio 1. The main window fills it; its controls
# lie where the main window's layout puts them at that size.
WIDTH, HEIGHT = 1280, 720
WAVEFORM_BUTTONS = {"cosine": 12, "sine": 40, "abssine": 68, "triangle": 96, "sawtooth": 124, "square": 152,
                    "user": 180}
BUTTON_ROW_Y = 707
COEFFICIENT_OPEN = (312, 680)
COEFFICIENT_SAVE = (340, 680)
HELP_BUTTON = (256, 707)
SETTINGS_BUTTON = (284, 707)
GUARD_TITLE_Y = 298
SOUND_BUTTON = (312, 707)
GRAPH_CENTRE = (800, 360)
# The graph's x axis: x = 0 and x = 2π at these columns (zoom 1).
GRAPH_X0, GRAPH_X2PI = 390, 1238
GRID = (0, 0, 352, 665)


# Counts the page's audio contexts and whether each runs, from the page's first script on: browsers start
# a page's audio only after a user's gesture.
AUDIO_WATCH = """
(() => {
  const Original = window.AudioContext || window.webkitAudioContext;
  if (!Original)
    return;
  window.sinuflexAudio = [];
  const Watched = function (...args) {
    const context = new Original(...args);
    window.sinuflexAudio.push(context);
    return context;
  };
  Watched.prototype = Original.prototype;
  window.AudioContext = window.webkitAudioContext = Watched;
})();
"""


class StepFailed(Exception):
    pass


def check(condition, what):
    if not condition:
        raise StepFailed(what)


def image(png):
    return Image.open(io.BytesIO(png)).convert("RGB")


def dark(pixel, limit=110):
    return sum(pixel) / 3 < limit


def difference(a, b, box):
    """The share of pixels of box that differ between two screenshots."""
    ca, cb = a.crop(box), b.crop(box)
    changed = sum(1 for p, q in zip(ca.getdata(), cb.getdata()) if p != q)
    return changed / (ca.width * ca.height)


class PageSession:
    def __init__(self, server, shots, language="en-US"):
        self.server = server
        self.shots = shots
        self.browser = Browser(width=WIDTH, height=HEIGHT, language=language)
        self.browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1,
                          mobile=False)
        self.browser.call("Page.addScriptToEvaluateOnNewDocument", source=AUDIO_WATCH)
        self.browser.call("Target.setDiscoverTargets", discover=True)

    def close(self):
        self.browser.close()

    def open(self, query=""):
        """Opens the page and waits for the program's first frame; the seconds from navigation to it."""
        started = time.time()
        self.browser.navigate(self.server.address + "index.html" + query)
        self.browser.wait_for_event("Page.loadEventFired", timeout=60)
        return self.wait_for_first_frame(started)

    def reload(self):
        started = time.time()
        self.browser.drain_events()
        self.browser.call("Page.reload", ignoreCache=False)
        self.browser.wait_for_event("Page.loadEventFired", timeout=60)
        return self.wait_for_first_frame(started)

    def wait_for_first_frame(self, started, timeout=60):
        # The first frame shows the graph: the x axis (dark) crosses the graph's middle row.
        deadline = started + timeout
        while time.time() < deadline:
            shot = self.screen()
            row = [shot.getpixel((x, y)) for x in range(GRAPH_X0 + 50, GRAPH_X2PI - 50, 37)
                   for y in range(100, HEIGHT - 100, 3)]
            if sum(1 for p in row if dark(p)) >= 5 and not self.status_shown():
                return time.time() - started
            time.sleep(0.02)
        raise StepFailed("no first frame within %d s; console: %s" % (timeout, self.browser.console[-10:]))

    def status_shown(self):
        return self.browser.evaluate(
            "(() => { const s = document.getElementById('status'); return !!s && s.style.display !== 'none'; })()")

    def screen(self, name=None):
        png = self.browser.screenshot()
        if name and self.shots:
            with open(os.path.join(self.shots, name + ".png"), "wb") as f:
                f.write(png)
        return image(png)

    def settle(self, seconds=0.4):
        time.sleep(seconds)

    def changed_since(self, before, box=(0, 0, WIDTH, HEIGHT), share=0.01, timeout=40):
        """Waits until the page differs from before (a menu or dialog has appeared) and has stopped
        changing (a busy page draws a dialog over several frames, and keys sent before it has its focus
        go elsewhere); the new picture. Fails when nothing appeared."""
        deadline = time.time() + timeout
        shot = self.screen()
        while difference(before, shot, box) <= share:
            if time.time() > deadline:
                raise StepFailed("nothing appeared within %d s; console: %s" % (timeout, self.browser.console[-10:]))
            time.sleep(0.1)
            shot = self.screen()
        while time.time() < deadline:
            time.sleep(0.15)
            settled = self.screen()
            if difference(shot, settled, box) == 0:
                return settled
            shot = settled
        return shot

    def click(self, point, button="left"):
        self.browser.click(point[0], point[1], button=button)
        self.settle()

    def waveform(self, name):
        self.click((WAVEFORM_BUTTONS[name], BUTTON_ROW_Y))

    def title(self):
        return self.browser.evaluate("document.title")

    def key(self, name, times=1):
        codes = {"Enter": 13, "Escape": 27, "ArrowUp": 38, "ArrowDown": 40, "F3": 114}
        for _ in range(times):
            if name == "Enter":
                self.browser.key("Enter", code="Enter", key_code=13, text="\r")
            else:
                self.browser.key(name, code=name, key_code=codes[name])
            time.sleep(0.08)

    def graph_menu_item(self, from_the_end):
        """Opens the graph menu with a right click and takes an item counted from its end."""
        before = self.screen()
        self.click(GRAPH_CENTRE, button="right")
        opened = self.changed_since(before, (GRAPH_CENTRE[0], 0, WIDTH, HEIGHT))
        self.screen("graph-menu")
        changed = difference(before, opened, (GRAPH_CENTRE[0], 0, WIDTH, HEIGHT))
        check(changed > 0.05, "the right click opened no menu (%.3f of the graph changed)" % changed)
        self.key("ArrowUp", from_the_end)
        self.key("Enter")
        self.settle(0.8)

    def save_coefficients(self):
        """The coefficient file of the user-defined set, saved as a download under the name offered: the
        name and the bytes."""
        self.browser.drain_events()
        before = self.screen()
        self.click(COEFFICIENT_SAVE)
        self.changed_since(before)
        self.key("Enter")
        return self.browser.next_download(timeout=60)


def coefficients(csv):
    """a[i] and b[i] of a coefficient file as the program writes it (header, "i";"a";"b" lines)."""
    a, b = {}, {}
    for line in csv.decode("ascii").split("\r\n")[1:]:
        if not line:
            continue
        i, ai, bi = (field.strip().strip('"').strip() for field in line.split(";"))
        a[int(i)], b[int(i)] = float(ai), float(bi)
    return a, b


def check_square_of_x(csv, n_checked=50):
    """x² over [0, 2π): a[0] = 4π²/3, a[k] = 4/k², b[k] = −4π/k (the fore factor, 1, in b[0])."""
    a, b = coefficients(csv)
    worst = max([abs(a[0] - 4 * math.pi ** 2 / 3)] + [abs(a[k] - 4 / k ** 2) for k in range(1, n_checked + 1)] +
                [abs(b[k] + 4 * math.pi / k) for k in range(1, n_checked + 1)])
    check(worst < 1e-6, "the coefficients of x^2 are off by %.2g" % worst)
    return worst


def step_first_frame(session):
    seconds = session.open()
    shot = session.screen("first-frame")
    # The square wave: at x = π/2 the sum is near 1, at 3π/2 near -1: the curve runs high, then low.
    column = GRAPH_X0 + (GRAPH_X2PI - GRAPH_X0) // 4
    dark_rows = [y for y in range(0, HEIGHT) if dark(shot.getpixel((column, y)))]
    check(dark_rows, "no curve in the column of x = π/2")
    return "first frame %.2f s after navigation; the curve at x = π/2 lies at y %d..%d" % (
        seconds, min(dark_rows), max(dark_rows))


def step_triangle(session):
    before = session.screen()
    session.waveform("triangle")
    after = session.screen("triangle")
    grid_change = difference(before, after, GRID)
    check(grid_change > 0.02, "the grid did not change (%.3f of its pixels)" % grid_change)
    # The triangle: 0 at x = 0, 1 at π/2, 0 at π. Its curve at x = π/4 lies halfway between the axis and
    # the +1 line; the square wave's did not.
    axis_y = next(y for y in range(HEIGHT - 60, 0, -1)
                  if dark(after.getpixel((GRAPH_X0 + 200, y))) and dark(after.getpixel((GRAPH_X0 + 600, y))))
    quarter = GRAPH_X0 + (GRAPH_X2PI - GRAPH_X0) // 4
    top_y = min(y for y in range(0, axis_y) if dark(after.getpixel((quarter, y))))
    eighth = GRAPH_X0 + (GRAPH_X2PI - GRAPH_X0) // 8
    halfway = (axis_y + top_y) / 2
    near = [y for y in range(int(halfway) - 4, int(halfway) + 5) if dark(after.getpixel((eighth, y)))]
    check(near, "the curve does not pass halfway up at x = π/4 (axis %d, peak %d)" % (axis_y, top_y))
    return "grid changed (%.0f %% of its pixels); the curve rises from the axis (y %d) to its peak (y %d) " \
           "and passes halfway at x = π/4" % (100 * grid_change, axis_y, top_y)


def step_analysis_window(session):
    before = session.screen()
    session.browser.key("F3", code="F3", key_code=114)
    session.settle(1.0)
    after = session.screen("analysis-window")
    changed = difference(before, after, (0, 0, WIDTH, HEIGHT))
    check(changed > 0.1, "F3 showed no window (%.3f of the page changed)" % changed)
    session.browser.key("Escape", code="Escape", key_code=27)
    session.settle()
    return "F3 opened the window \"Spectrum and convergence\" (%.0f %% of the page changed)" % (100 * changed)


def step_load_and_save_coefficients(session):
    fixture = os.path.join(FIXTURES, "coefficientfiles", "semicolon_header.csv")
    session.waveform("user")
    before = session.screen("user-set")
    session.browser.click(*COEFFICIENT_OPEN)
    session.browser.pick_file(fixture)
    session.settle(1.0)
    loaded = session.screen("coefficient-file-loaded")
    # Three cells of the grid take the file's values (a[0] = 0.5, a[1] = 1, b[1] = -0.25).
    changed = difference(before, loaded, GRID) * (GRID[2] - GRID[0]) * (GRID[3] - GRID[1])
    check(changed > 100, "the grid did not change after the file was picked (%d pixels)" % changed)
    # Saved: the page asks for the name of the download; Enter takes the one offered.
    before_dialog = session.screen()
    session.browser.click(*COEFFICIENT_SAVE)
    session.changed_since(before_dialog)
    session.screen("download-dialog")
    session.browser.key("Enter", code="Enter", key_code=13, text="\r")
    name, saved = session.browser.next_download(timeout=60)
    check(name == "semicolon_header.csv", "the download is named %r, not as the file loaded" % name)
    with open(fixture, "rb") as f:
        expected = f.read()
    check(saved == expected, "the download differs from the file loaded (%d against %d bytes)" % (len(saved), len(expected)))
    return "picked %s, saved it as a download: %d bytes, byte for byte the same" % (os.path.basename(fixture), len(saved))


def step_formula_through_the_menu(session):
    # "Function from formula ...": the ninth item from the end of the graph menu in the page (after it:
    # the drawing, the link, the analysis module's two, the hearing module's three and the speaker's
    # menu), all of them open to a preset.
    session.waveform("square")
    session.graph_menu_item(9)
    session.screen("formula-dialog")
    session.browser.type_text("x^2")
    session.settle(0.6)
    session.key("Enter")
    session.settle(0.6)
    title = session.title()
    check("f(x) = x^2" in title, "the tab's title is %r, not the formula's" % title)
    name, saved = session.save_coefficients()
    worst = check_square_of_x(saved)
    return "typed x^2 in the formula dialog: the title reads %r, a[k] and b[k] up to k = 50 within %.1g (%s)" % (
        title, worst, name)


def step_reload_keeps_everything(session):
    # The page keeps its settings every second: a reload a moment after the last change finds them all.
    session.settle(1.5)
    before = session.screen()
    title = session.title()
    seconds = session.reload()
    after = session.screen("after-reload")
    check(session.title() == title, "after the reload the title is %r, not %r" % (session.title(), title))
    # The same graph, up to the highlighted harmonic: the grid's selected cell is not a setting (nor on a
    # desktop); another set would change a good part of the picture.
    changed = difference(before, after, (GRAPH_X0, 0, WIDTH, HEIGHT - 30))
    check(changed < 0.02, "the graph after the reload differs (%.3f of its pixels)" % changed)
    return "reloaded in %.2f s: the same set (%r) and the same graph" % (seconds, title)


def step_help_in_a_new_tab(session):
    session.browser.drain_events()
    session.click(HELP_BUTTON)
    created = session.browser.wait_for_event(
        "Target.targetCreated", timeout=15,
        predicate=lambda p: p.get("targetInfo", {}).get("type") == "page" and "html" in p["targetInfo"].get("url", "")
        or p.get("targetInfo", {}).get("openerId"))
    deadline = time.time() + 15
    url = created["targetInfo"].get("url", "")
    while not url.endswith(".html") and time.time() < deadline:
        time.sleep(0.2)
        infos = session.browser.call("Target.getTargets")["targetInfos"]
        url = next((t["url"] for t in infos if t.get("openerId")), url)
    check(url.endswith("/English.html"), "the help button opened %r" % url)
    # The help tab goes again, and the program's page comes to the front (a page behind another draws
    # no frames).
    for target in session.browser.call("Target.getTargets")["targetInfos"]:
        if target.get("openerId"):
            session.browser.call("Target.closeTarget", targetId=target["targetId"])
    session.browser.call("Page.bringToFront")
    session.click((GRAPH_X2PI - 20, 60))  # the keys go to the page again
    return "the help button opened %s in a new tab" % url


def step_sound_starts_the_browsers_audio(session):
    session.click(SOUND_BUTTON)
    session.settle(1.0)
    states = session.browser.evaluate("(window.sinuflexAudio || []).map(c => c.state)")
    check(states and "running" in states, "no running audio after the speaker button (%s)" % states)
    session.click(SOUND_BUTTON)
    return "the speaker button started the page's audio (%s)" % ", ".join(states)


def step_link_opens_a_set(session):
    # A fresh page (no settings kept) opened by a link to a formula.
    fresh = PageSession(session.server, session.shots)
    try:
        fresh.open("?formula=x%5E2&n=50")
        fresh.screen("link")
        title = fresh.title()
        check("f(x) = x^2" in title, "the linked page's title is %r" % title)
        name, saved = fresh.save_coefficients()
        check(name == "Sinuflex.csv", "the first save offered %r" % name)
        worst = check_square_of_x(saved)
    finally:
        fresh.close()
    return "?formula=x%%5E2&n=50 shows %r, its coefficients within %.1g" % (title, worst)


def step_settings_dialog(session):
    # The modal settings dialog waits for the user inside the page, and Esc closes it as on a desktop.
    before = session.screen()
    session.click(SETTINGS_BUTTON)
    session.settle(0.8)
    shown = session.screen("settings-dialog")
    opened = difference(before, shown, (0, 0, WIDTH, HEIGHT))
    check(opened > 0.1, "the settings button showed no dialog (%.3f of the page changed)" % opened)
    session.key("Escape")
    session.settle(0.6)
    closed = difference(before, session.screen(), (0, 0, WIDTH, HEIGHT))
    check(closed < 0.01, "Esc did not close the settings dialog (%.3f of the page still differs)" % closed)
    return "the settings dialog opened (%.0f %% of the page) and closed with Esc" % (100 * opened)


def step_unwanted_language(session):
    # The start-up guard in a browser of one of the languages it refuses: its message, and no main window.
    fresh = PageSession(session.server, session.shots, language="ru-RU")
    try:
        fresh.browser.navigate(session.server.address + "index.html")
        fresh.browser.wait_for_event("Page.loadEventFired", timeout=60)
        deadline = time.time() + 30
        shown = False
        while time.time() < deadline and not shown:
            time.sleep(0.3)
            shot = fresh.screen()
            # The guard's message in the middle of the page, with its blue title bar.
            red, green, blue = shot.getpixel((WIDTH // 2, GUARD_TITLE_Y))
            shown = blue > red + 60
        fresh.screen("unwanted-language")
        grid = difference(shot, Image.new("RGB", shot.size, shot.getpixel((5, 5))), GRID)
    finally:
        fresh.close()
    check(shown, "no message of the start-up guard in a Russian browser")
    check(grid < 0.01, "the main window was shown all the same (%.3f of the grid's place is drawn)" % grid)
    return "a browser in Russian: the start-up guard's message, and no main window"


def step_german_browser(session):
    # The browser's language decides, as the locale does on a desktop; here a language without a country,
    # which stands for German as spoken in Germany: German texts and the decimal comma.
    fresh = PageSession(session.server, session.shots, language="de")
    try:
        fresh.open("?set=square&n=9")
        fresh.screen("german")
        # "Funktionswerte speichern", the third item of the graph menu, as a download.
        before = fresh.screen()
        fresh.click(GRAPH_CENTRE, button="right")
        menu = fresh.changed_since(before)
        fresh.key("ArrowDown", 3)
        fresh.key("Enter")
        fresh.changed_since(menu)
        fresh.key("Enter")
        name, values = fresh.browser.next_download(timeout=60)
    finally:
        fresh.close()
    lines = values.decode("ascii").split("\r\n")
    # x = π/2, the 251st sample: s(π/2) of the square wave up to the 9th harmonic, with a decimal comma.
    x, s = (field.strip('"') for field in lines[1 + 250].split(";"))
    check(x == "1,57079633E+000", "x at the 251st sample reads %r" % x)
    value = float(s.replace(",", "."))
    expected = 4 / math.pi * sum((-1) ** ((k - 1) // 2) / k for k in range(1, 10, 2))
    check(abs(value - expected) < 1e-7, "s(pi/2) reads %r, not %.8f" % (s, expected))
    return "a German browser (\"de\"): \"Funktionswerte speichern\" gave %s with decimal commas, s(π/2) = %s" % (name, s)

# The steps in groups of one page each.
STEPS = [
    [("first frame", step_first_frame),
     ("triangle button", step_triangle),
     ("analysis window", step_analysis_window),
     ("settings dialog", step_settings_dialog),
     ("sound after the first press", step_sound_starts_the_browsers_audio),
     ("help page in a new tab", step_help_in_a_new_tab)],
    [("first frame", step_first_frame),
     ("coefficient file through the picker and as a download", step_load_and_save_coefficients),
     ("formula through the graph menu", step_formula_through_the_menu),
     ("reload keeps the settings", step_reload_keeps_everything)],
    [("link to a formula", step_link_opens_a_set),
     ("German browser", step_german_browser),
     ("start-up guard", step_unwanted_language)],
]


def main(arguments):
    if not 1 <= len(arguments) <= 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    site = arguments[0]
    shots = arguments[1] if len(arguments) == 2 else None
    if shots:
        os.makedirs(shots, exist_ok=True)
    server = StaticServer(site)
    failed = 0
    try:
        # Each group of steps runs in a fresh browser, one step after the other on one page.
        for group in STEPS:
            session = PageSession(server, shots)
            try:
                for name, step in group:
                    try:
                        print("PASS  %s: %s" % (name, step(session)), flush=True)
                    except Exception as error:  # a failed step is reported and the next one still runs
                        failed += 1
                        detail = str(error) if isinstance(error, StepFailed) else traceback.format_exc()
                        print("FAIL  %s: %s" % (name, detail), flush=True)
            finally:
                session.close()
    finally:
        server.close()
    count = sum(len(group) for group in STEPS)
    print("%d of %d steps passed" % (count - failed, count))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
