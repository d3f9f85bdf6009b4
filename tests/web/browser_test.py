#!/usr/bin/env python3
"""The web build in a real browser: Debian's Chromium, headless, held like a phone (touch
emulation on a 19.5:9 viewport held sideways), driven over its DevTools protocol.

  - the first scene draws: the canvas, at device pixels, is not blank;
  - the game's screen follows the page's size (a 16:9 phone, then 19.5:9 again);
  - the page's button takes it to full screen (asking for the landscape lock) and back;
  - real touch events take the game from the first screen into a football match, where one finger
    holds the joystick while another presses pass, which kicks off; the page's own button lies
    over none of the game's buttons on the way;
  - the settings the game stored on the way are there again after a reload of the page;
  - a browser set to Spanish gets the game in Spanish;
  - with slow frames at random (?stutter=), the autopilot's cricket innings reaches its end.

    tests/web/browser_test.py [BUILD_DIR]     (make test-web builds first)

Prints the match's frame rate from the page's own counter. Ends with "N passed, N failed".
"""
import json
import os
import sys
import time
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web"))
import cdp  # noqa: E402
import gamepage  # noqa: E402

VERBOSE = os.environ.get("PITCHSIDE_WEB_VERBOSE") == "1"
SHOTS = os.environ.get("PITCHSIDE_WEB_SHOTS")  # a folder to keep the screenshots in


PLAYING = 1  # CoreGame.InGameState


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


def check(condition, message):
    if not condition:
        raise AssertionError(message)


class Session:
    """One browser and one page for the whole run: the checks follow one player's way."""

    def __init__(self, url):
        self.browser = cdp.Browser()
        self.game = gamepage.GamePage(self.browser, url, verbose=VERBOSE)
        self.settings_before = None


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


def test_full_screen_on_the_button(s):
    g = s.game
    scene = g.scene()
    button = g.page.evaluate(
        "(r => [r.x + r.width / 2, r.y + r.height / 2])(document.getElementById('fullscreen').getBoundingClientRect())"
    )
    g.page.tap(*button)
    g.page.wait_for("!!document.fullscreenElement", 10, "full screen")
    # The lock is asked for in full screen; a browser may refuse it (a desktop one does).
    g.page.wait_for("window.pitchsideStats.orientation", 10, "the landscape lock's request")
    print(f"  landscape lock: {g.page.evaluate('window.pitchsideStats.orientation')}", flush=True)
    g.wait_frames(5)
    check(g.query("scene")["width"] == gamepage.PHONE["width"] * gamepage.PHONE["deviceScaleFactor"],
          "the game's screen is not the canvas's device pixels in full screen")
    g.page.tap(*button)
    g.page.wait_for("!document.fullscreenElement", 10, "leaving full screen")
    # The button is the page's: its touches never reached the game.
    check(g.scene() == scene, f"a touch on the full-screen button reached the game (now in {g.scene()})")


def test_touches_into_match_and_pass(s):
    passed = s.game.play_route_to_match()
    print(f"  screens: {' -> '.join(passed)}", flush=True)
    g = s.game
    image, png = g.screenshot()
    save_shot("match", png)
    check(canvas_variety(image)[0] > 0.05, "the match looks blank")
    # The page's full-screen button keeps clear of every button the game showed on the way.
    g.note_covered_buttons()
    check(not g.covered, f"the page's full-screen button lies over the game's {sorted(g.covered)}")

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


TESTS = [test_first_scene_draws, test_screen_follows_the_page, test_the_3d_scene_fits_the_pixel_ratio,
         test_full_screen_on_the_button, test_touches_into_match_and_pass,
         test_settings_survive_reload, test_the_browsers_language, test_a_stuttering_innings_ends]


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build-web"
    if not os.path.isfile(os.path.join(build, "pitchside.wasm")):
        sys.exit(f"browser test: no web build in {build}; run `make web` first")
    passed = failed = 0
    with gamepage.served(build) as url:
        s = Session(url)
        try:
            for test in TESTS:
                name = test.__name__[len("test_") :]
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
    print(f"browser: {passed} passed, {failed} failed", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
