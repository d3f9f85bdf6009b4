"""The web build in headless Chromium, held like a phone: a local server for the site, a page
with touch emulation on a 19.5:9 phone viewport held sideways, and touches where a finger would
press the game's buttons (found by asking the running game where they are).
"""
import contextlib
import json
import os
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import serve  # noqa: E402

# A 19.5:9 phone held sideways: 780 x 360 CSS pixels at two device pixels each, 1560 x 720.
PHONE = {"width": 780, "height": 360, "deviceScaleFactor": 2, "mobile": True}

# From the first screen into a friendly football match, by what a player touches on each screen,
# objects by their path in the scene:
#   ("tap", PATH)                 taps it once it is on screen and has stopped moving
#   ("tap if shown", PATH)        the same when it comes up before the next step's object does
#                                 (a screen shown on the first visit only)
#   ("gone", PATH)                waits until it has left the screen (a loading overlay)
#   ("drag", PATH, FROM, TO)      drags a finger along it to TO, a fraction of its width, from
#                                 FROM: another fraction, or the path of what the finger takes
ROUTE = {
    # The age screen opens at 8, too young to go on: the slider is dragged up first.
    "AgeScreen": [
        ("drag", "Canvas/Card/AgeSlider/Track", "Canvas/Card/AgeSlider/Track/Handle", 0.6),
        ("tap", "Canvas/Card/Continue"),
    ],
    "MainMenu": [
        ("gone", "Canvas/LoadingOverlay"),
        ("tap if shown", "Canvas/Instructions/Card/GotIt"),
        ("tap", "Canvas/Home/Play"),
        ("tap", "Canvas/SelectToPlayPanel/Football"),
        ("tap if shown", "Canvas/slideteamselection/Confirmation/Confirm"),
        ("tap", "Canvas/slideteamselection/Modes/Friendly"),
    ],
    "TeamSelection": [("tap", "Canvas/PlayFriendly")],
}
MATCH_SCENE = "matchstart"


class Server:
    """The site folder served on a free localhost port; stop() takes it off the network (to the
    browser, as if it were offline) and start() brings it back on the same port."""

    def __init__(self, directory):
        os.environ.setdefault("PITCHSIDE_SERVE_QUIET", "1")
        self.directory = directory
        self.port = 0
        self.server = None
        self.start()
        self.url = f"http://127.0.0.1:{self.port}/"

    def start(self):
        self.server = serve.make_server(self.directory, self.port)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        if self.server:
            self.server.close()
            self.server = None


@contextlib.contextmanager
def serving(directory):
    server = Server(directory)
    try:
        yield server
    finally:
        server.stop()


@contextlib.contextmanager
def served(directory):
    """The site folder's address on a free localhost port, for as long as the block runs."""
    with serving(directory) as server:
        yield server.url


class GamePage:
    def __init__(self, browser, url, verbose=False, before_page=None):
        """before_page: a script every document of the page runs before its own."""
        self.url = url
        self.log = []  # since the last start of the page
        self.history = []  # the whole session's
        self.failed_requests = []  # "STATUS URL" of every answer from 400 up
        # With insets set (CSS pixels, as the page's safe area), what every screen a tap passes
        # through gets wrong for a phone (see fit_problems), and how many screens were measured.
        self.insets = None
        self.unfit = set()
        self.small_texts = set()
        self.screens_measured = 0
        self.verbose = verbose
        browser.log = self._on_log
        browser.on_event = self._on_event
        self.page = browser.new_page()
        self.page.call("Network.enable")
        if before_page:
            self.page.call("Page.addScriptToEvaluateOnNewDocument", source=before_page)
        self.page.call("Emulation.setDeviceMetricsOverride", **PHONE)
        self.page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def _on_event(self, msg):
        if msg.get("method") == "Network.responseReceived":
            response = msg["params"].get("response", {})
            if response.get("status", 0) >= 400:
                self.failed_requests.append(f"{response['status']} {response.get('url')}")

    def set_offline(self, offline):
        self.page.call("Network.emulateNetworkConditions", offline=offline, latency=0, downloadThroughput=-1,
                       uploadThroughput=-1)

    def _on_log(self, text):
        self.log.append(text)
        self.history.append(text)
        if self.verbose:
            print("  page: " + text, flush=True)

    def logged(self, fragment):
        return any(fragment in line for line in self.log)

    # ---- the running game -----------------------------------------------------------------------
    def open(self, query="", timeout=120):
        self.log.clear()
        self._mark_old_page()
        self.page.call("Page.navigate", url=self.url + query)
        return self.wait_started(timeout)

    def reload(self, timeout=120, ignore_cache=True):
        """ignore_cache: as a forced reload, past the browser's caches and the service worker."""
        self.log.clear()
        self._mark_old_page()
        self.page.call("Page.reload", ignoreCache=ignore_cache)
        return self.wait_started(timeout)

    def _mark_old_page(self):
        # So that waiting for the game cannot be answered by the page being left.
        self.page.evaluate("window.pitchsideOldPage = true")

    def wait_started(self, timeout):
        """Until the game runs its first scene and has drawn a few frames; the scene's name."""
        self.page.wait_for(
            "!window.pitchsideOldPage && window.pitchside && window.pitchsideStats.total >= 10 &&"
            " pitchside.query('scene').scene",
            timeout,
            "the game to start",
        )
        return self.scene()

    def query(self, request):
        return self.page.evaluate(f"pitchside.query({json.dumps(request)})")

    def scene(self):
        return self.query("scene")["scene"]

    def frames(self):
        return self.page.evaluate("window.pitchsideStats.total")

    def wait_frames(self, n, timeout=60):
        target = self.frames() + n
        self.page.wait_for(f"window.pitchsideStats.total >= {target}", timeout, f"{n} frames")

    def wait_scene(self, name, timeout=120):
        self.page.wait_for(f"pitchside.query('scene').scene === {json.dumps(name)}", timeout, f"scene {name}")
        self.wait_frames(5)

    def wait_logged(self, fragment, timeout):
        deadline = time.monotonic() + timeout
        while not self.logged(fragment):
            if time.monotonic() > deadline:
                raise TimeoutError(f"waited {timeout} s for the log line {fragment!r}")
            time.sleep(0.1)

    def stats(self):
        return self.page.evaluate("window.pitchsideStats")

    # ---- where things are, in the page's CSS pixels ----------------------------------------------
    def css_point(self, rect, fx=0.5, fy=0.5):
        """A point of a game rectangle (screen pixels from the bottom-left) in CSS pixels."""
        size = self.page.evaluate("(c => [c.width, c.clientWidth, c.getBoundingClientRect().top])(document.getElementById('canvas'))")
        ratio = size[0] / size[1]
        height = self.query("scene")["height"]
        x = rect["x"] + rect["w"] * fx
        y = rect["y"] + rect["h"] * fy
        return x / ratio, size[2] + (height - y) / ratio

    def rect(self, path):
        """Where an object is on screen now, or None."""
        return self.query("rect " + path)

    def place(self, path, timeout=30, also=None):
        """An object's rectangle once it is on screen and has held still for a few frames (a panel
        sliding in has not). With `also`, whichever of the two settles first: (path, rect)."""
        deadline = time.monotonic() + timeout
        last = {}
        while True:
            for candidate in [path] + ([also] if also else []):
                rect = self.rect(candidate)
                if rect and rect == last.get(candidate):
                    return (candidate, rect) if also else rect
                last[candidate] = rect
            if time.monotonic() > deadline:
                raise TimeoutError(f"no {path!r} at rest on screen in scene {self.scene()}")
            self.wait_frames(3)

    def tap(self, path):
        x, y = self.css_point(self.place(path))
        self.note_fit()
        self.page.tap(x, y)

    def into_insets(self, rect, insets):
        """The sides whose safe-area inset (CSS pixels) a game rectangle reaches into."""
        width, height = self.page.evaluate("(c => [c.clientWidth, c.clientHeight])(document.getElementById('canvas'))")
        ratio = self.query("scene")["width"] / width
        left, right = rect["x"] / ratio, (rect["x"] + rect["w"]) / ratio
        bottom, top = rect["y"] / ratio, (rect["y"] + rect["h"]) / ratio
        return [side for side, by in (("left", insets["left"] - left), ("right", right - (width - insets["right"])),
                                      ("bottom", insets["bottom"] - bottom), ("top", top - (height - insets["top"])))
                if by > 0.5]

    def fit_problems(self, insets, min_touch=44, min_text=11):
        """What a phone player would find wrong on the screen now, in CSS pixels: a control drawn
        into the safe-area insets (one as large as the screen, a tap anywhere, aside), a control
        that takes touches over less than a finger's size; and apart, the texts too small to
        read. Two sets of lines."""
        scene = self.query("scene")
        width, height = self.page.evaluate("(c => [c.clientWidth, c.clientHeight])(document.getElementById('canvas'))")
        ratio = scene["width"] / width
        here = scene["scene"]
        problems = set()
        for c in self.query("controls"):
            whole = (c["w"] / ratio >= width - insets["left"] - insets["right"] and
                     c["h"] / ratio >= height - insets["top"] - insets["bottom"])
            past = self.into_insets(c, insets)
            if past and not whole:
                problems.add(f"{here}: {c['path']} reaches into the {' and '.join(past)} inset")
            tw, th = c["touch"]["w"] / ratio, c["touch"]["h"] / ratio
            if min(tw, th) < min_touch - 0.5:
                problems.add(f"{here}: {c['path']} takes touches over {tw:.0f} x {th:.0f}")
        small = set()
        for t in self.query("texts"):
            if t["pixels"] / ratio < min_text - 0.05:
                small.add(f"{here}: {t['path']} {t['text']!r} at {t['pixels'] / ratio:.1f}")
        return problems, small

    def settle(self, timeout=30):
        """Until the controls on the screen hold still (a panel has slid in)."""
        deadline = time.monotonic() + timeout
        last = None
        while time.monotonic() < deadline:
            now = self.query("controls")
            if now == last:
                return
            last = now
            self.wait_frames(3)

    def note_fit(self):
        if self.insets is not None:
            problems, small = self.fit_problems(self.insets)
            self.unfit |= problems
            self.small_texts |= small
            self.screens_measured += 1

    def drag(self, path, start, end, finger=0, steps=8):
        rect = self.place(path)
        x0, y0 = self.css_point(self.place(start)) if isinstance(start, str) else self.css_point(rect, start, 0.5)
        x1, y1 = self.css_point(rect, end, 0.5)
        self.page.touch("touchStart", [(finger, x0, y0)])
        for i in range(1, steps + 1):
            time.sleep(0.05)
            self.page.touch("touchMove", [(finger, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps)])
        time.sleep(0.1)
        self.page.touch("touchEnd", [])

    def play_route_to_match(self, timeout_per_screen=120):
        """Touches through the first screens until the match scene; the scenes passed on the way."""
        seen = []
        while True:
            here = self.scene()
            seen.append(here)
            if here == MATCH_SCENE:
                return seen
            steps = ROUTE.get(here)
            if steps is None:
                raise AssertionError(f"no way on from scene {here!r} (passed {seen})")
            for i, step in enumerate(steps):
                kind, path = step[0], step[1]
                if kind == "gone":
                    self.page.wait_for(f"!pitchside.query({json.dumps('rect ' + path)})", timeout_per_screen,
                                       f"{path} to leave the screen")
                elif kind == "drag":
                    self.drag(path, step[2], step[3])
                elif kind == "tap if shown":
                    following = steps[i + 1][1] if i + 1 < len(steps) else None
                    shown, _ = self.place(path, timeout_per_screen, also=following)
                    if shown == path:
                        self.tap(path)
                else:
                    self.tap(path)
                self.wait_frames(3)
            self.page.wait_for(
                f"pitchside.query('scene').scene !== {json.dumps(here)}", timeout_per_screen, f"leaving {here}"
            )
            self.wait_frames(5)

    def screenshot(self, scale=0.25):
        """The page as (width, height, RGBA bytes), scaled down for a quick look at its pixels."""
        import base64

        metrics = self.page.call("Page.getLayoutMetrics")["cssVisualViewport"]
        clip = {"x": 0, "y": 0, "width": metrics["clientWidth"], "height": metrics["clientHeight"], "scale": scale}
        data = base64.b64decode(self.page.call("Page.captureScreenshot", format="png", clip=clip)["data"])
        return cdp.decode_png(data), data


# A standard gamepad held by the page's own script, as the browser's gamepad interface shows a
# real one: navigator.getGamepads lists it and the window hears "gamepadconnected" and
# "gamepaddisconnected". Every change stamps it anew, as a browser does, for a reader polls it only
# when its timestamp moves. The standard layout: buttons 0 A, 1 B, 2 X, 3 Y, 9 Start, 12 to 15 the
# d-pad's up, down, left and right; axes 0 and 1 the left stick (down positive), 2 and 3 the right.
FAKE_GAMEPAD = """
(() => {
  if (window.pitchsideGamepad) return;
  const pad = {id: "Pitchside test gamepad (STANDARD GAMEPAD)", index: 0, connected: false, mapping: "standard",
               timestamp: 0, axes: [0, 0, 0, 0],
               buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
  Object.defineProperty(navigator, "getGamepads", {configurable: true,
                                                   value: () => [pad.connected ? pad : null]});
  const tell = type => {
    const e = new Event(type);
    Object.defineProperty(e, "gamepad", {value: pad});
    window.dispatchEvent(e);
  };
  const stamp = () => { pad.timestamp = performance.now(); };
  window.pitchsideGamepad = {
    connect() { pad.connected = true; stamp(); tell("gamepadconnected"); },
    disconnect() { pad.connected = false; stamp(); tell("gamepaddisconnected"); },
    button(i, down) { pad.buttons[i] = {pressed: down, touched: down, value: down ? 1 : 0}; stamp(); },
    axis(i, v) { pad.axes[i] = v; stamp(); },
  };
})();
"""


class FakeGamepad:
    """A standard gamepad in the page (FAKE_GAMEPAD), pressed between the game's frames."""

    A, B, START, UP, DOWN, LEFT, RIGHT = 0, 1, 9, 12, 13, 14, 15

    def __init__(self, game):
        self.game = game
        game.page.evaluate(FAKE_GAMEPAD)

    def connect(self):
        self.game.page.evaluate("pitchsideGamepad.connect()")
        self.game.wait_frames(3)

    def disconnect(self):
        self.game.page.evaluate("pitchsideGamepad.disconnect()")
        self.game.wait_frames(3)

    def press(self, button):
        self.game.page.evaluate(f"pitchsideGamepad.button({button}, true)")
        self.game.wait_frames(2)
        self.game.page.evaluate(f"pitchsideGamepad.button({button}, false)")
        self.game.wait_frames(2)

    def axis(self, axis, value):
        self.game.page.evaluate(f"pitchsideGamepad.axis({axis}, {value})")
        self.game.wait_frames(3)

    def focus(self):
        """The path the game's focus is on, or None."""
        f = self.game.query("focus")
        return f["path"] if f else None
