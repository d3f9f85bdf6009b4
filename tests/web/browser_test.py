#!/usr/bin/env python3
"""The web build in a real browser: Debian's Chromium, headless, held like a phone (touch
emulation on a 19.5:9 viewport held sideways), driven over its DevTools protocol.

  - the server sends only the site, pre-compressed where the browser takes it, and answers a bad
    request with 400;
  - the first scene draws: the canvas, at device pixels, is not blank; the loading bar counted
    the module and the data;
  - sound, held back as a phone holds it until a tap, starts at the first tap and the mixer
    feeds it;
  - the game's screen follows the page's size (a 16:9 phone, then 19.5:9 again);
  - the menu's own button takes it to full screen (asking for the landscape lock) and back, and
    the page lays no button of its own over the game;
  - real touch events take the game from the first screen into a football match, where one finger
    holds the joystick while another presses pass, which kicks off with a buzz; every control on
    the way and on every other screen visited keeps clear of the notch and takes a finger, and
    every mode shows its 3D scene (neither black nor one flat colour) behind its interface;
  - the settings the game stored on the way are there again after a reload of the page;
  - the page is an installable app (its manifest and icons) and, after the first visit, starts
    with no network into the main menu; a new build served takes over at the next start;
  - a browser set to Spanish gets the game in Spanish;
  - with slow frames at random (?stutter=), the autopilot's cricket innings reaches its end;
  - a standard gamepad, as the browser's gamepad interface shows one, walks the menus into a
    match by its d-pad and A, kicks it off, steers with its stick and, pulled out, pauses it;
  - on the whole way no request failed, no [debug] line reached the console and nothing threw.

    tests/web/browser_test.py [BUILD_DIR]     (make test-web builds first)

PITCHSIDE_WEB_ONLY=name,name runs only those checks (in their order), for work on one of them.

Prints the match's frame rate from the page's own counter. Ends with "N passed, N failed".
"""
import gzip
import http.client
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import traceback
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import cdp  # noqa: E402
import gamepage  # noqa: E402

VERBOSE = os.environ.get("PITCHSIDE_WEB_VERBOSE") == "1"
SHOTS = os.environ.get("PITCHSIDE_WEB_SHOTS")  # a folder to keep the screenshots in


PLAYING = 1  # CoreGame.InGameState

# A notched phone held sideways: what the notch and the rounded corners take, in CSS pixels.
INSETS = {"left": 47, "right": 47, "top": 0, "bottom": 21}

# Screens beyond the way into the match, each from its scene's start: the controls a player
# taps there, in order, to reach it (measured before each tap and at the end), and where the
# screen reached shows its 3D scene through the interface (fractions of the width and height
# from the top-left; None where a panel covers it all).
MIDDLE = (0.25, 0.3, 0.75, 0.7)
SCREENS = [
    ("MainMenu", [], (0.4, 0.3, 0.75, 0.7)),
    ("MainMenu", ["Canvas/BottomBar/Levels"], None),
    ("MainMenu", ["Canvas/BottomBar/Shop"], None),
    ("matchstart", ["Canvas/HUD/PauseButton"], (0.05, 0.3, 0.3, 0.7)),  # beside the pause menu
    ("Cricket", ["Canvas/Menu/Tournament"], None),
    ("Cricket", ["Canvas/MenuButton"], None),
    # The batting card over the scoreboard, the ground beside it.
    ("Cricket", ["Canvas/Menu/BattingTeams/Row/Template", "Canvas/Menu/Play"], (0.05, 0.35, 0.45, 0.9)),
    ("GamePlay", ["Canvas/Pause"], MIDDLE),
    ("7.SimpleMatchLogic", ["Canvas/Pause"], MIDDLE),
    ("6.SimpleSoundLogic", ["Canvas/Pause"], MIDDLE),
    ("Football_Match", [], MIDDLE),
    ("Stadium", [], MIDDLE),
    ("PlayerEntry", [], MIDDLE),
]

# As a phone holds a page's sound: every audio context starts suspended and only a user's
# activation (the end of a tap, a click, a key) may start it. And a phone's vibration, recorded.
PHONE_PAGE = """
(() => {
  window.pitchsideVibrations = [];
  navigator.vibrate = pattern => { window.pitchsideVibrations.push(pattern); return true; };
})();
(() => {
  const Real = window.AudioContext;
  if (!Real) return;
  class PhoneAudioContext extends Real {
    constructor(...args) {
      super(...args);
      super.suspend();
      window.pitchsideTestAudio = this;
    }
    resume() {
      if (!navigator.userActivation.isActive) return Promise.reject(new DOMException("no user activation", "NotAllowedError"));
      return super.resume();
    }
  }
  window.AudioContext = window.webkitAudioContext = PhoneAudioContext;
})();
"""


def save_shot(name, png):
    if SHOTS:
        os.makedirs(SHOTS, exist_ok=True)
        with open(os.path.join(SHOTS, name + ".png"), "wb") as f:
            f.write(png)


def canvas_variety(image):
    """Share of pixels away from the most common colour, and the number of distinct colours."""
    width, height, rgba = image
    counts = {}
    for i in range(0, len(rgba), 4):
        key = rgba[i : i + 3]
        counts[key] = counts.get(key, 0) + 1
    top = max(counts.values())
    return 1 - top / (width * height), len(counts)


def black_share(image, box=MIDDLE):
    """Share of nearly black pixels inside a box (fractions of the width and height): the 3D
    scene's middle, where the interface lays nothing."""
    width, height, rgba = image
    x0, y0, x1, y1 = (int(f * n) for f, n in zip(box, (width, height, width, height)))
    black = total = 0
    for y in range(y0, y1):
        for x in range(x0, x1):
            i = (y * width + x) * 4
            total += 1
            black += rgba[i] < 12 and rgba[i + 1] < 12 and rgba[i + 2] < 12
    return black / max(1, total)


def flat_share(image, box):
    """Share of the most common colour inside a box: near 1 where nothing but one colour is drawn
    (a 3D view left at its clear colour)."""
    width, height, rgba = image
    x0, y0, x1, y1 = (int(f * n) for f, n in zip(box, (width, height, width, height)))
    counts = {}
    for y in range(y0, y1):
        row = rgba[(y * width + x0) * 4 : (y * width + x1) * 4]
        for i in range(0, len(row), 4):
            key = row[i : i + 3]
            counts[key] = counts.get(key, 0) + 1
    return max(counts.values()) / max(1, sum(counts.values()))


def blank_view(image, box):
    """What is wrong with the 3D scene seen in a box of the screen, or None: a view drawn black or
    left one flat colour shows the player nothing, whatever the interface lays over it."""
    black, flat = black_share(image, box), flat_share(image, box)
    if black >= 0.2:
        return f"black ({black:.0%} of it)"
    if flat >= 0.6:
        return f"one flat colour ({flat:.0%} of it)"
    return None


def check(condition, message):
    if not condition:
        raise AssertionError(message)


class Session:
    """One browser and one page for the whole run: the checks follow one player's way."""

    def __init__(self, server, site):
        self.server = server
        self.url = server.url
        self.site = site  # the served copy of the build's site
        self.browser = cdp.Browser()
        self.game = gamepage.GamePage(self.browser, self.url, verbose=VERBOSE, before_page=PHONE_PAGE)
        self.game.page.call("Emulation.setSafeAreaInsetsOverride", insets=INSETS)
        self.game.insets = INSETS
        self.settings_before = None


def request(s, path, headers=None, method="GET"):
    """(status, headers, body) of one request to the test's server, sent as written."""
    where = urllib.parse.urlsplit(s.url)
    conn = http.client.HTTPConnection(where.hostname, where.port, timeout=30)
    try:
        conn.putrequest(method, path, skip_accept_encoding=True)
        for k, v in (headers or {}).items():
            conn.putheader(k, v)
        conn.endheaders()
        r = conn.getresponse()
        return r.status, {k.lower(): v for k, v in r.getheaders()}, r.read()
    finally:
        conn.close()


def test_server_serves_the_site_only(s):
    with open(os.path.join(s.site, "pitchside.wasm"), "rb") as f:
        wasm = f.read()
    # The module as each browser takes it: brotli, gzip or as it is, always as wasm.
    for accept, encoding in (("gzip, deflate, br", "br"), ("gzip", "gzip"), ("identity", None), ("br;q=0, gzip", "gzip")):
        status, h, body = request(s, "/pitchside.wasm", {"Accept-Encoding": accept})
        check(status == 200 and h.get("content-type") == "application/wasm", f"{accept}: {status} {h}")
        check(h.get("content-encoding") == encoding, f"asked with {accept!r}, sent as {h.get('content-encoding')}")
        check("accept-encoding" in h.get("vary", "").lower(), f"no Vary: Accept-Encoding: {h}")
        unpacked = {"br": lambda b: subprocess.run(["brotli", "-d", "-c"], input=b, stdout=subprocess.PIPE, check=True).stdout,
                    "gzip": gzip.decompress, None: lambda b: b}[encoding](body)
        check(unpacked == wasm, f"the module sent as {encoding} is not the module")
    # Unchanged since the last look: a 304 and no body.
    status, h, _ = request(s, "/pitchside.wasm", {"Accept-Encoding": "br"})
    status, _, body = request(s, "/pitchside.wasm", {"Accept-Encoding": "br", "If-None-Match": h["etag"]})
    check(status == 304 and not body, f"an unchanged file was sent again ({status})")
    status, h, _ = request(s, "/", {"Accept-Encoding": "br"})
    check(status == 200 and h.get("content-type", "").startswith("text/html"), f"the page: {status} {h}")
    # Nothing but the site: no build files, no listing, no way out, not even through a link.
    os.symlink("/etc/hostname", os.path.join(s.site, "leak"))
    for path, want in (("/CMakeCache.txt", 404), ("/compile_commands.json", 404), ("/icons/", 404), ("/leak", 404),
                       ("/../CMakeCache.txt", 400), ("/%2e%2e/CMakeCache.txt", 400), ("/%00", 400),
                       ("/index.html%00.png", 400), ("/%ff", 400), ("/a\\b", 400), ("nothing", 400)):
        status, _, _ = request(s, path)
        check(status == want, f"{path}: {status}, not {want}")
    os.remove(os.path.join(s.site, "leak"))


def test_first_scene_draws(s):
    first = s.game.open()
    s.game.wait_frames(20)
    check(first in gamepage.ROUTE, f"the first scene is {first!r}, not a known one")
    size = s.game.page.evaluate(
        "(c => ({w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight, dpr: devicePixelRatio}))"
        "(document.getElementById('canvas'))"
    )
    # The canvas fills the phone's screen at device pixels.
    check(size["cw"] == gamepage.PHONE["width"] and size["ch"] == gamepage.PHONE["height"], f"canvas on the page {size}")
    check(size["w"] == size["cw"] * size["dpr"] and size["h"] == size["ch"] * size["dpr"], f"canvas not at device pixels {size}")
    check(s.game.query("scene")["width"] == size["w"], "the game draws at another size than the canvas")
    # The server's MIME type lets the browser compile the module while it downloads.
    check(not s.game.logged("streaming compile failed"), "the wasm module was not compiled as it streamed in")
    image, png = s.game.screenshot()
    save_shot("first-scene", png)
    away, colours = canvas_variety(image)
    check(away > 0.01 and colours > 16, f"the first scene looks blank ({away:.3%} off the main colour, {colours} colours)")
    # The loading bar counted both downloads to their full sizes, which the build wrote in.
    load = s.game.page.evaluate("window.pitchsideLoad")
    for name in ("pitchside.wasm", "pitchside.data"):
        size = os.path.getsize(os.path.join(s.site, name))
        check(load["sizes"].get(name) == size and load["loaded"].get(name) == size, f"the loading bar's count of {name}: {load}")


def test_sound_starts_at_the_first_tap(s):
    g = s.game
    before = g.page.evaluate("window.pitchsideTestAudio && pitchsideTestAudio.state")
    check(before == "suspended", f"sound before any tap: {before}")
    mixed = g.query("audio")["framesMixed"]
    g.wait_frames(20)
    check(g.query("audio")["framesMixed"] == mixed, "the mixer is taken from while the sound is held back")
    # One tap on the first screen, away from its buttons.
    g.page.tap(gamepage.PHONE["width"] * 0.5, gamepage.PHONE["height"] * 0.06)
    g.page.wait_for("pitchsideTestAudio.state === 'running'", 10, "the sound to start at the tap")
    g.page.wait_for(f"pitchside.query('audio').framesMixed > {mixed}", 10, "the mixer to feed the sound")
    check(g.page.evaluate("Module.pitchsideAudio.listening") is False, "the page still listens for a tap to start the sound")


def test_screen_follows_the_page(s):
    g = s.game
    # Turned into a 16:9 phone and back: the game's screen follows at device pixels each time.
    for metrics in ({**gamepage.PHONE, "width": 640}, gamepage.PHONE):
        g.page.call("Emulation.setDeviceMetricsOverride", **metrics)
        want = [metrics["width"] * metrics["deviceScaleFactor"], metrics["height"] * metrics["deviceScaleFactor"]]
        g.page.wait_for(f"(q => q.width === {want[0]} && q.height === {want[1]})(pitchside.query('scene'))", 20,
                        f"the game's screen at {want}")
        g.wait_frames(3)


def test_the_3d_scene_fits_the_pixel_ratio(s):
    g = s.game
    # At three device pixels per CSS pixel the canvas has all of them and the interface uses them,
    # but the 3D scene is drawn at no more than about two; a change of ratio without a resize is
    # followed, and at one the cap lifts.
    for ratio in (3, 1, gamepage.PHONE["deviceScaleFactor"]):
        g.page.call("Emulation.setDeviceMetricsOverride", **{**gamepage.PHONE, "deviceScaleFactor": ratio})
        want = gamepage.PHONE["width"] * ratio
        g.page.wait_for(f"pitchside.query('scene').width === {want} && pitchside.query('render').pixelRatio === {ratio}",
                        20, f"the game's screen and 3D scene fitted to {ratio} device pixels")
        q = g.query("render")
        check(q["highest"] <= min(1, 2 / ratio) + 1e-6 and q["scale"] <= q["highest"] + 1e-6,
              f"the 3D scene at {ratio} device pixels per CSS pixel: {q}")
        check(q["lowest"] <= 1 / ratio + 1e-6, f"the 3D scene cannot come down to one device pixel a CSS pixel: {q}")
        g.wait_frames(3)


def test_full_screen_from_the_games_menu(s):
    g = s.game
    # The page lays nothing of its own over the game: full screen is the menu's own button.
    check(not g.page.evaluate("document.querySelector('button')"), "the page has a button of its own over the game")
    g.open("?scene=MainMenu")
    g.page.wait_for("!pitchside.query('rect Canvas/LoadingOverlay')", 60, "the loading overlay to go")
    shown, _ = g.place("Canvas/Instructions/Card/GotIt", 60, also="Canvas/TopBar/FullScreen")
    if shown == "Canvas/Instructions/Card/GotIt":
        g.tap(shown)
    g.tap("Canvas/TopBar/FullScreen")
    g.page.wait_for("!!document.fullscreenElement", 10, "full screen")
    # The lock is asked for in full screen; a browser may refuse it (a desktop one does).
    g.page.wait_for("window.pitchsideStats.orientation", 10, "the landscape lock's request")
    print(f"  landscape lock: {g.page.evaluate('window.pitchsideStats.orientation')}", flush=True)
    g.wait_frames(5)
    check(g.query("scene")["width"] == gamepage.PHONE["width"] * gamepage.PHONE["deviceScaleFactor"],
          "the game's screen is not the canvas's device pixels in full screen")
    g.tap("Canvas/TopBar/FullScreen")
    g.page.wait_for("!document.fullscreenElement", 10, "leaving full screen")
    check(g.scene() == "MainMenu", f"the full-screen button left the menu (now in {g.scene()})")
    g.open()


def test_touches_into_match_and_pass(s):
    passed = s.game.play_route_to_match()
    print(f"  screens: {' -> '.join(passed)}", flush=True)
    g = s.game
    image, png = g.screenshot()
    save_shot("match", png)
    check(canvas_variety(image)[0] > 0.05, "the match looks blank")
    # The pitch shows behind the controls, however small the 3D scene is drawn on a slow phone.
    check(black_share(image) < 0.2, f"the match's pitch is black ({black_share(image):.0%} of its middle)")
    check(not blank_view(image, MIDDLE), f"the match's pitch is {blank_view(image, MIDDLE)}")
    # The match's own stick and buttons keep clear of the notch as well.
    g.note_fit()
    for control in ("Joystick", "PassButton", "ShootButton"):
        past = g.into_insets(g.place(control), INSETS)
        check(not past, f"the match's {control} reaches into the {past} inset")

    waiting = g.query("probe InGame:CoreGame.state")
    check(waiting is not None and waiting != PLAYING, f"the match plays before the kick-off press (state {waiting})")
    # A phone has no keys: the kick-off prompt asks for a tap and names none.
    check(g.query("rect Canvas/KickOff/Prompt"), "no kick-off prompt before the kick-off")
    check(not g.query("rect Canvas/KickOff/Prompt/Keys"), "the kick-off prompt names a key on a touch screen")
    # Finger 1 holds the joystick and pushes it right; finger 2 presses pass meanwhile.
    stick = g.css_point(g.place("Joystick"))
    pass_button = g.css_point(g.place("PassButton"))
    p = g.page
    p.touch("touchStart", [(1, *stick)])
    for i in range(1, 6):
        time.sleep(0.05)
        p.touch("touchMove", [(1, stick[0] + 8 * i, stick[1])])
    g.wait_frames(3)
    held = g.query("probe Joystick:Joystick_Script.position")
    check(held and held[0] > 0.2, f"the joystick does not follow the finger (position {held})")
    p.touch("touchStart", [(1, stick[0] + 40, stick[1]), (2, *pass_button)])
    g.wait_frames(3)
    # Lifting finger 2 alone: the protocol releases the points a move no longer lists.
    p.touch("touchMove", [(1, stick[0] + 40, stick[1])])
    g.wait_frames(3)
    still = g.query("probe Joystick:Joystick_Script.position")
    check(still and still[0] > 0.2, f"a second finger broke the joystick's hold (position {still})")
    p.touch("touchEnd", [])
    # The press kicks off: the match, waiting frozen for it, is played.
    g.page.wait_for(f"pitchside.query('probe InGame:CoreGame.state') === {PLAYING}", 60, "the kick-off")
    # The kick-off pass is the player's kick: the phone gives a short buzz.
    g.page.wait_for("window.pitchsideVibrations.length > 0", 30, "a buzz at the player's kick")
    print(f"  buzzes: {g.page.evaluate('pitchsideVibrations')[:4]}", flush=True)

    # The page's own frame counter, over a few seconds of play, while Web Audio takes the mix.
    sound = g.query("audio")
    time.sleep(4)
    heard = g.query("audio")
    check(sound["device"] == "sdl" and sound["driver"] == "emscripten", f"no Web Audio output: {sound}")
    check(heard["framesMixed"] > sound["framesMixed"], f"the browser takes no sound from the mixer: {sound} {heard}")
    # Made a little each frame since the first screen: by now every sound is there to be heard.
    check(heard["clipsWaiting"] == 0, f"sounds still waiting to be made in the match: {heard}")
    stats = g.stats()
    print(f"  match in the browser: {stats['fps']:.1f} frames per second, {stats['frameMs']:.2f} ms of game work per frame",
          flush=True)
    s.settings_before = g.query("settings")
    print(f"  stored on the way: {sorted(s.settings_before)}", flush=True)


def test_settings_survive_reload(s):
    g = s.game
    before = s.settings_before if s.settings_before is not None else g.query("settings")
    check(before, "the way into the match stored no settings")
    # Everything stored is on its way into IndexedDB; a closed tab would keep it from here on.
    g.page.wait_for("Module.pitchsideStore && Module.pitchsideStore.idle()", 30, "the settings copy into IndexedDB")
    g.reload()
    after = g.query("settings")
    lost = {k: v for k, v in before.items() if after.get(k) != v}
    check(not lost, f"settings lost or changed by the reload: {lost} (after: {after})")
    check(not g.logged("settings: cannot"), "the store reported a failure: " + "; ".join(g.log))


def test_every_screen_fits_a_phone(s):
    g = s.game
    # The page's insets reached the game, in its pixels.
    ratio = g.query("scene")["width"] / gamepage.PHONE["width"]
    held = g.query("insets")
    check(all(abs(held[side] - INSETS[side] * ratio) < 0.5 for side in INSETS), f"the game holds the insets {held}")
    blank = []
    for scene, taps, view in SCREENS:
        g.open("?scene=" + scene)
        if scene == "MainMenu":
            g.page.wait_for("!pitchside.query('rect Canvas/LoadingOverlay')", 60, "the loading overlay to go")
        g.settle()
        if scene == "matchstart":
            # A match that is the first screen, before any touch: the phone's coarse pointer
            # already says touch screen, so the prompt names no key.
            label = g.query("probe Canvas/KickOff/Prompt/Label:Text.text")
            check(not g.query("rect Canvas/KickOff/Prompt/Keys") and label and " Z " not in f" {label} ",
                  f"before any touch the kick-off prompt speaks of keys ({label!r})")
        for path in taps:
            g.tap(path)
            g.wait_frames(5)
            g.settle()
        g.note_fit()
        if view:
            g.wait_frames(10)
            image, png = g.screenshot()
            save_shot(f"{scene}-{len(taps)}", png)
            wrong = blank_view(image, view)
            if wrong:
                blank.append(f"{scene} after {taps or 'its start'}: the 3D scene is {wrong}")
    check(not blank, "a screen shows no 3D scene:\n    " + "\n    ".join(blank))
    # Measured on every screen passed since the first: controls in the insets, touch areas under
    # a finger's 44 CSS pixels, texts under 11 CSS pixels.
    print(f"  {g.screens_measured} screens measured", flush=True)
    check(not g.unfit, "not fit for a phone:\n    " + "\n    ".join(sorted(g.unfit)))
    check(not g.small_texts, "too small to read on a phone:\n    " + "\n    ".join(sorted(g.small_texts)))


def test_installable_and_offline(s):
    g = s.game
    manifest = g.page.call("Page.getAppManifest")
    check(not manifest.get("errors"), f"the manifest's errors: {manifest.get('errors')}")
    m = json.loads(manifest["data"])
    check(m["name"] == "Pitchside" and m["display"] == "fullscreen" and m["orientation"] == "landscape"
          and m["theme_color"].startswith("#"), f"the manifest: {m}")
    for icon in m["icons"]:
        size = g.page.evaluate(f"new Promise(ok => {{ const i = new Image(); i.onload = () => ok([i.naturalWidth, i.naturalHeight]);"
                               f" i.onerror = () => ok(null); i.src = {json.dumps(icon['src'])}; }})")
        check(size and f"{size[0]}x{size[1]}" == icon["sizes"], f"icon {icon['src']} is {size}, not {icon['sizes']}")
    # The service worker has kept this build and answers for the page.
    version = g.page.evaluate("pitchsideSite.version")
    g.page.wait_for("navigator.serviceWorker.ready.then(r => !!r.active && caches.keys()"
                    ".then(k => k.includes('pitchside-' + pitchsideSite.version)))", 60, "the service worker to keep the build")
    # No network: the browser's emulation for the page, and no server for its service worker.
    g.set_offline(True)
    s.server.stop()
    try:
        g.log.clear()
        g.page.call("Page.navigate", url=s.url + "?scene=MainMenu")
        g.page.wait_for("window.pitchsideSite && pitchsideSite.version && !window.pitchsideOldPage", 60, "the page with no network")
        first = g.wait_started(120)
        check(first == "MainMenu", f"offline, the game started in {first}")
        g.place("Canvas/Home/Play", 60)
        # Offline indeed: what the worker does not keep cannot be had.
        check(g.page.evaluate("fetch('no-such-file').then(() => 'fetched', () => 'offline')") == "offline",
              "the browser was not offline")
    finally:
        s.server.start()
        g.set_offline(False)
    # A new build on the server: the worker of the next start fetches it, and the start after
    # runs it.
    new = "0" * len(version)
    for name in ("index.html", "sw.js"):
        path = os.path.join(s.site, name)
        with open(path, "rb") as f:
            text = f.read()
        check(version.encode() in text, f"{name} does not name the build's version")
        with open(path, "wb") as f:
            f.write(text.replace(version.encode(), new.encode()))
        for suffix in (".br", ".gz"):
            if os.path.exists(path + suffix):
                os.remove(path + suffix)
    g.open()
    g.page.wait_for(f"caches.keys().then(k => k.includes('pitchside-{new}') && !k.includes('pitchside-{version}'))", 60,
                    "the new build's worker to take over")
    g.open()
    check(g.page.evaluate("pitchsideSite.version") == new, "the new build did not start")


def test_the_browsers_language(s):
    g = s.game
    # A browser set to Spanish: the page reads its language and the first screen speaks it.
    agent = g.page.evaluate("navigator.userAgent")
    g.page.call("Emulation.setUserAgentOverride", userAgent=agent, acceptLanguage="es-ES")
    g.reload()
    check(g.page.evaluate("navigator.language").startswith("es"), "the browser does not say Spanish")
    label = "Canvas/Card/Continue/Label:Text.text"
    g.page.wait_for(f"pitchside.query({json.dumps('probe ' + label)}) === 'Continuar'", 60,
                    "the age screen in Spanish")


def test_a_stuttering_innings_ends(s):
    g = s.game
    # Slow frames at random, as on a phone that stutters: the autopilot's innings still reaches
    # its end (a skipped frame of the bowler's run-up once left every delivery waiting for ever).
    g.open("?scene=Cricket&autopilot&seed=3&stutter=0.35:300")
    check(g.logged("stutter: 35% of the frames last 300 ms"), "the page did not pass the stutter on")
    probe = "probe Cricket:GameManager1."
    g.page.wait_for(f"pitchside.query({json.dumps(probe + 'ballsThrown')}) >= 1", 120, "the first delivery")
    g.page.wait_for(f"pitchside.query({json.dumps(probe + 'gameIsOver')}) === true", 400, "the end of the innings")
    print(f"  stuttering innings: {g.query(probe + 'ballsThrown')} deliveries to its end", flush=True)


def test_a_gamepad_walks_the_menus_into_a_match(s):
    g = s.game
    g.open("?scene=MainMenu")
    g.page.wait_for("!pitchside.query('rect Canvas/LoadingOverlay')", 60, "the loading overlay to go")
    pad = gamepage.FakeGamepad(g)
    pad.connect()
    g.page.wait_for("pitchside.query('controllers') === 1", 10, "the game to see the gamepad plugged in")

    def walk_to(path, button, limit=8):
        """Presses `button` until the focus is on `path`."""
        for _ in range(limit):
            if pad.focus() == path:
                return
            pad.press(button)
        raise AssertionError(f"the pad's {button} never took the focus to {path} (it is on {pad.focus()})")

    def press_through(path):
        """The focus arrives on `path` of itself (a panel comes in with it); A presses it."""
        g.page.wait_for(f"(f => f && f.path === {json.dumps(path)})(pitchside.query('focus'))", 30,
                        f"the focus on {path} (it is on {pad.focus()})")
        pad.press(pad.A)

    # The how-to-play card, on a first visit: B is its way back. Then Play, where the focus starts.
    shown, _ = g.place("Canvas/Instructions/Card/GotIt", 60, also="Canvas/Home/Play")
    if shown == "Canvas/Instructions/Card/GotIt":
        pad.press(pad.B)
    pad.press(pad.DOWN)
    focus = g.query("focus")
    check(focus and focus["ring"], f"no focus ring for the pad's player: {focus}")
    check(focus["path"] != "Canvas/Home/Play", "the d-pad's down left the focus on Play")
    walk_to("Canvas/Home/Play", pad.UP)
    press_through("Canvas/Home/Play")
    press_through("Canvas/SelectToPlayPanel/Football")
    shown, _ = g.place("Canvas/slideteamselection/Confirmation/Confirm", 30,
                       also="Canvas/slideteamselection/Modes/Friendly")
    if shown == "Canvas/slideteamselection/Confirmation/Confirm":
        press_through(shown)
    press_through("Canvas/slideteamselection/Modes/Friendly")
    g.wait_scene("TeamSelection")
    press_through("Canvas/PlayFriendly")
    g.wait_scene(gamepage.MATCH_SCENE)

    # In play there is no focus (the stick steers); the prompt names the pad's button, A kicks off.
    check(g.query("focus") is None, f"the match has a focus: {g.query('focus')}")
    # In whichever language the page speaks by now ("Press A to kick off", "Pulsa A y saca").
    g.page.wait_for("/ A /.test(pitchside.query('probe Canvas/KickOff/Prompt/Label:Text.text'))", 30,
                    "the kick-off prompt to name the pad's button")
    pad.press(pad.A)
    g.page.wait_for(f"pitchside.query('probe InGame:CoreGame.state') === {PLAYING}", 30, "the kick-off by A")
    # Pushed right, the left stick steers (once the kick-off's pass has left the player's feet).
    pad.axis(0, 1)
    g.page.wait_for("pitchside.query('probe Ball:Ball.fHorizontal') > 0.9", 10,
                    f"the left stick to steer (fHorizontal {g.query('probe Ball:Ball.fHorizontal')})")
    pad.axis(0, 0)
    # Pulled out mid-match, the pad pauses it.
    pad.disconnect()
    g.page.wait_for("pitchside.query('probe Canvas/HUD/PauseButton:PauseResumeHUD.bPaused') === true", 10,
                    "the match to pause as the pad goes")
    check(g.query("controllers") == 0, "the game still counts the gamepad")


def test_nothing_failed_on_the_way(s):
    g = s.game
    check(not g.failed_requests, f"failed requests: {g.failed_requests}")
    debug = [line for line in g.history if "[debug]" in line]
    check(not debug, f"{len(debug)} [debug] lines in the console, the first: {debug[:3]}")
    thrown = [line for line in g.history if line.startswith("exception:")]
    check(not thrown, f"the page threw: {thrown[:3]}")


TESTS = [test_server_serves_the_site_only, test_first_scene_draws, test_sound_starts_at_the_first_tap,
         test_screen_follows_the_page, test_the_3d_scene_fits_the_pixel_ratio, test_full_screen_from_the_games_menu,
         test_touches_into_match_and_pass,
         test_settings_survive_reload, test_every_screen_fits_a_phone, test_installable_and_offline, test_the_browsers_language,
         test_a_stuttering_innings_ends, test_a_gamepad_walks_the_menus_into_a_match, test_nothing_failed_on_the_way]


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-web"
    site = os.path.join(build, "site")
    if not os.path.isfile(os.path.join(site, "pitchside.wasm")):
        sys.exit(f"browser test: no web build in {site}; run `make web` first")
    passed = failed = 0
    # A copy of the site, which the checks may change (a new build, a link leading out).
    served = tempfile.mkdtemp(prefix="pitchside-site-")
    shutil.copytree(site, served, dirs_exist_ok=True)
    with gamepage.serving(served) as server:
        s = Session(server, served)
        try:
            only = [n for n in os.environ.get("PITCHSIDE_WEB_ONLY", "").split(",") if n]
            for test in TESTS:
                name = test.__name__[len("test_") :]
                if only and name not in only:
                    continue
                try:
                    test(s)
                    passed += 1
                    print(f"PASS {name}", flush=True)
                except Exception as e:  # one failure does not hide the others' results
                    failed += 1
                    print(f"FAIL {name}: {e}", flush=True)
                    if not isinstance(e, (AssertionError, TimeoutError)):
                        traceback.print_exc()
                    print("  page log, last lines:\n    " + "\n    ".join(s.game.log[-15:]), flush=True)
        finally:
            s.browser.close()
            shutil.rmtree(served, ignore_errors=True)
    print(f"browser: {passed} passed, {failed} failed", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
