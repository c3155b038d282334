#!/usr/bin/python3
"""The web page in headless Chromium, driven through the DevTools protocol and compared with the
headless runner: frames at fixed ticks pixel for pixel, the cues, focus, the progress file in
IndexedDB across a reload, damaged entries in it and a store that cannot be written, the first
mission played from the title to its goal by a script and with its battles by the auto-player, a
gamepad, a game played on the page's touch buttons on an emulated phone, the page's text, language
switch and scale at several screen sizes, the page on phones and a tablet with a screenshot of its
canvas, the narration in the page's log, in the accessibility tree and as the speech button has it
spoken, against the runner's, the recorded fifth mission down to floor 100, and random games.

usage: web_browser.py PAGE_DIR SIM AUTOPLAY MISSION5_SCRIPT WORK_DIR
       web_browser.py --figures RUNS PAGE_DIR SIM MISSION5_SCRIPT WORK_DIR   (the figures alone)
"""

import base64
import collections
import functools
import http.server
import json
import os
import random
import re
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import threading
import time
import urllib.parse
import urllib.request
import zlib

import websocket

SEED = 2024
WIDTH, HEIGHT = 600, 400
# Generous: a loaded machine may be slow; nothing waits this long when things work.
DEADLINE = 60.0


class Failure(Exception):
    pass


def wait_for(what, condition, deadline=DEADLINE):
    end = time.monotonic() + deadline
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"gave up waiting for {what} after {deadline:.0f} s")
        time.sleep(0.05)


# --- PNG, as the runner writes it (8-bit RGB) and for frames kept for a look. ---

def read_png(path):
    with open(path, "rb") as f:
        return decode_png(f.read(), path)


def decode_png(data, path):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure(f"{path} is not a PNG")
    at, idat, header = 8, b"", None
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise Failure(f"{path}: only 8-bit RGB or RGBA without interlace is read")
    raw = zlib.decompress(idat)
    bpp = 3 if colour == 2 else 4
    stride = width * bpp
    out = bytearray(stride * height)
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride if kind != 0 else 0):
            left = line[x - bpp] if x >= bpp else 0
            up = previous[x]
            corner = previous[x - bpp] if x >= bpp else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                pred = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[x] = (line[x] + pred) & 255
        out[y * stride:(y + 1) * stride] = line
        previous = line
    if bpp == 4:
        del out[3::4]
    return width, height, bytes(out)


def write_png(path, width, height, rgb):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    stride = width * 3
    raw = b"".join(b"\0" + rgb[y * stride:(y + 1) * stride] for y in range(height))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" +
                chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


# --- The page's server and the browser. ---

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def serve(page_dir):
    handler = functools.partial(QuietHandler, directory=page_dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """Headless Chromium with one page, spoken to over the DevTools protocol."""

    def __init__(self, work):
        self.profile = os.path.join(work, "profile")
        os.makedirs(self.profile, exist_ok=True)
        command = [shutil.which("chromium"), "--headless", "--remote-debugging-port=0",
                   f"--user-data-dir={self.profile}", "--no-first-run",
                   "--no-default-browser-check", "--disable-gpu", "--disable-extensions",
                   "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", "--mute-audio", "about:blank"]
        if os.geteuid() == 0:
            command.insert(1, "--no-sandbox")
        self.log = open(os.path.join(work, "chromium.log"), "wb")
        self.process = subprocess.Popen(command, stdout=self.log, stderr=subprocess.STDOUT,
                                        start_new_session=True)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        wait_for("Chromium's DevTools port", lambda: os.path.exists(port_file) and
                 open(port_file).read().count("\n") >= 1)
        port = int(open(port_file).read().split("\n")[0])
        self.port = port
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"],
                                                  suppress_origin=True, timeout=DEADLINE)
        self.next_id = 0
        self.console = collections.deque(maxlen=50)
        self.call("Runtime.enable")
        self.call("Page.enable")
        # A headless page has no window focus of its own; the page must think it has.
        self.call("Emulation.setFocusEmulationEnabled", enabled=True)

    def call(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise Failure(f"{method}: {message['error']}")
                return message.get("result", {})
            self.note(message)

    def note(self, message):
        method = message.get("method")
        if method == "Runtime.consoleAPICalled":
            args = message["params"].get("args", [])
            self.console.append(" ".join(str(a.get("value", a.get("description", "")))
                                         for a in args))
        elif method == "Runtime.exceptionThrown":
            self.console.append("exception: " + json.dumps(message["params"]["exceptionDetails"]))

    def evaluate(self, expression, wait=False):
        """The expression's value; with wait, the value of the promise it gives."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=wait)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def open(self, url, keeper=True):
        """Loads the page; with keeper, waits until it keeps the progress, which the page it
        replaces may hold a moment longer."""
        self.call("Page.navigate", url=url)
        wait_for("the page to start the game",
                 lambda: self.evaluate("window.quorvanel && (window.quorvanel.failed || "
                                       "window.quorvanel.ready)"))
        failed = self.evaluate("window.quorvanel.failed")
        if failed:
            raise Failure(f"the page stopped: {failed}")
        if keeper:
            wait_for("the page to keep the progress",
                     lambda: self.evaluate("window.quorvanel.keeps()"))

    # The keys as a keyboard sends them: the same physical codes the game reads.
    KEYS = {**{str(d): (f"Digit{d}", str(d), 48 + d, 0) for d in range(10)},
            **{f"kp{d}": (f"Numpad{d}", str(d), 96 + d, 3) for d in range(10)},
            "up": ("ArrowUp", "ArrowUp", 38, 0), "down": ("ArrowDown", "ArrowDown", 40, 0),
            "left": ("ArrowLeft", "ArrowLeft", 37, 0),
            "right": ("ArrowRight", "ArrowRight", 39, 0),
            "f1": ("F1", "F1", 112, 0), "f2": ("F2", "F2", 113, 0),
            "f3": ("F3", "F3", 114, 0), "f4": ("F4", "F4", 115, 0),
            "esc": ("Escape", "Escape", 27, 0)}

    def key(self, name, down):
        code, key, virtual, location = self.KEYS[name]
        self.call("Input.dispatchKeyEvent", type="keyDown" if down else "keyUp", code=code,
                  key=key, windowsVirtualKeyCode=virtual, nativeVirtualKeyCode=virtual,
                  location=location)

    def frame(self):
        return base64.b64decode(self.evaluate("window.quorvanel.frame()"))

    def close(self):
        try:
            self.socket.close()
        except Exception:
            pass
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        self.log.close()


class OtherTab:
    """A second tab of the same browser, made and closed through the DevTools HTTP endpoint."""

    def __init__(self, browser, url):
        self.browser = browser
        request = urllib.request.Request(
            f"http://127.0.0.1:{browser.port}/json/new?{urllib.parse.quote(url, safe='')}",
            method="PUT")
        target = json.load(urllib.request.urlopen(request))
        self.ident = target["id"]
        self.socket = websocket.create_connection(target["webSocketDebuggerUrl"],
                                                  suppress_origin=True, timeout=DEADLINE)
        self.next_id = 0
        self.console = browser.console
        self.call("Runtime.enable")
        wait_for("the other tab to start the game",
                 lambda: self.evaluate("!!(window.quorvanel && window.quorvanel.ready)"))

    call = Browser.call
    note = Browser.note
    evaluate = Browser.evaluate

    def close(self):
        self.socket.close()
        urllib.request.urlopen(f"http://127.0.0.1:{self.browser.port}/json/close/{self.ident}")


class TouchScreen:
    """Fingers on the page's on-screen buttons, through the DevTools protocol's touch events: each
    finger a touch point of its own, so that an arrow and a digit can be held at once."""

    CODES = {"up": "ArrowUp", "down": "ArrowDown", "left": "ArrowLeft", "right": "ArrowRight",
             **{str(d): f"Digit{d}" for d in range(10)}, "f1": "F1", "f2": "F2"}

    def __init__(self, browser):
        self.browser = browser
        self.fingers = {}
        self.next_id = 0

    def point(self, key, ident):
        code = self.CODES.get(key)
        if code is None:
            raise Failure(f"the page has no touch button for '{key}'")
        box = self.browser.evaluate(
            f"(function () {{ var b = document.getElementById('touch-{code}');"
            "  if (!b) return null; var r = b.getBoundingClientRect();"
            "  return [r.left + r.width / 2, r.top + r.height / 2, r.width, r.height]; })()")
        if not box or box[2] < 40 or box[3] < 40:
            raise Failure(f"the touch button for '{key}' is missing or too small for a finger: "
                          f"{box}")
        return {"x": box[0], "y": box[1], "id": ident, "radiusX": 8, "radiusY": 8}

    def finger(self, key, down):
        if down:
            if key in self.fingers:
                raise Failure(f"a finger is already on '{key}'")
            self.fingers[key] = self.point(key, self.next_id)
            self.next_id += 1
            # Every finger on the screen, the new one among them.
            self.browser.call("Input.dispatchTouchEvent", type="touchStart",
                              touchPoints=list(self.fingers.values()))
        else:
            # Only this finger leaves; the others stay where they are.
            self.browser.call("Input.dispatchTouchEvent", type="touchEnd",
                              touchPoints=[self.fingers.pop(key)])
        # The page lights the buttons under the fingers: the touches reached the ones meant.
        held = self.browser.evaluate(
            "Array.from(document.querySelectorAll('.pad button.held')).map("
            "  function (b) { return b.id; }).sort()")
        wanted = sorted(f"touch-{self.CODES[k]}" for k in self.fingers)
        if held != wanted:
            raise Failure(f"after a finger {'on' if down else 'off'} '{key}' the page shows "
                          f"{held} held, not {wanted}")


def pad_event(browser, kind):
    """The browser's word on the stand-in pad (window.testPad): "gamepadconnected" or
    "gamepaddisconnected"."""
    browser.evaluate(f"""(function () {{
      var e = new Event('{kind}');
      Object.defineProperty(e, 'gamepad', {{value: window.testPad}});
      window.dispatchEvent(e); }})()""")


def drawn(browser):
    """Once the page has been drawn again: a stepped page writes its log and puts its frame on the
    canvas at the next animation frame."""
    browser.evaluate("new Promise(function (done) { window.requestAnimationFrame(done); })",
                     wait=True)


# --- One script, run by the headless runner and, step by step, in the page. ---

class Session:
    """Runner script lines kept alongside what the page is made to do; the page's part runs at
    once, the runner replays the whole script whenever its frames or state are needed."""

    def __init__(self, browser, sim, work, name, progress=None, seed=SEED, lang=None):
        self.browser, self.sim, self.work, self.name = browser, sim, work, name
        self.seed = seed
        self.lang = lang
        self.dir = os.path.join(work, name)
        os.makedirs(self.dir, exist_ok=True)
        self.progress = progress
        # Set to a TouchScreen, the keys it has buttons for are played on the page's buttons.
        self.touch = None
        self.lines = []
        self.shots = []
        self.models = []

    def run(self, line, page=True):
        """A runner line; page=False keeps it out of the page (its part is done another way)."""
        self.lines.append(line)
        if not page:
            return
        words = line.split()
        b = self.browser
        if words[0] == "tick":
            if not b.evaluate(f"window.quorvanel.step({int(words[1]) if len(words) > 1 else 1})"):
                raise Failure("the page refused to step")
        elif words[0] == "tap" and self.touch and words[1] in TouchScreen.CODES:
            self.touch.finger(words[1], True)
            self.touch.finger(words[1], False)
        elif words[0] in ("down", "up") and self.touch and words[1] in TouchScreen.CODES:
            self.touch.finger(words[1], words[0] == "down")
        elif words[0] == "tap":
            b.key(words[1], True)
            b.key(words[1], False)
        elif words[0] in ("down", "up") and (words[1].startswith("pad") or
                                             words[1].startswith("stick-")):
            self.gamepad(words[1], words[0] == "down")
        elif words[0] in ("down", "up"):
            b.key(words[1], words[0] == "down")
        elif words[0] == "seed":
            if not b.evaluate(f"window.quorvanel.seed({int(words[1])})"):
                raise Failure("the page refused a seed")
        elif words[0] == "shot":
            frame = b.frame()
            if len(frame) != WIDTH * HEIGHT * 3:
                raise Failure(f"the canvas gave {len(frame)} bytes, not a 600 x 400 frame")
            self.shots.append((words[1], frame))
        elif words[0] == "dump":
            # The models without the maze, which is large: it is compared at the end.
            self.models.append((words[1], b.evaluate("window.quorvanel.models(false)")))
        else:
            raise Failure(f"no page step for '{line}'")

    # The W3C standard layout: the buttons the desktop reads as digits 0-9, and the D-pad.
    PAD_DIGITS = [0, 1, 2, 3, 8, 16, 9, 10, 11, 4]
    DPAD = {"stick-up": 12, "stick-down": 13}

    def gamepad(self, name, down):
        """The runner's controller keys, played on a stand-in for the browser's Gamepad API: its
        buttons by the standard layout, up and down on the D-pad, left and right on the stick."""
        first = not hasattr(self, "pad")
        if first:
            self.pad = {"buttons": set(), "x": 0.0}
            self.browser.evaluate(
                "navigator.getGamepads = function () {"
                "  var p = window.testPad;"
                "  return p ? [p, null, null, null] : [null, null, null, null];"
                "}")
        pad = self.pad
        if name.startswith("pad"):
            button = self.PAD_DIGITS[int(name[3:])]
            (pad["buttons"].add if down else pad["buttons"].discard)(button)
        elif name in self.DPAD:
            (pad["buttons"].add if down else pad["buttons"].discard)(self.DPAD[name])
        elif name in ("stick-left", "stick-right"):
            pad["x"] = (-1.0 if name == "stick-left" else 1.0) if down else 0.0
        elif name == "stick-center":
            pad["buttons"] -= set(self.DPAD.values())
            pad["x"] = 0.0
        buttons = [{"pressed": b in pad["buttons"], "touched": b in pad["buttons"],
                    "value": 1.0 if b in pad["buttons"] else 0.0} for b in range(17)]
        self.browser.evaluate(
            "window.testPad = {connected: true, id: 'test pad', index: 0, mapping: 'standard', "
            f"timestamp: performance.now(), axes: [{pad['x']}, 0, 0, 0], "
            f"buttons: {json.dumps(buttons)}}}")
        if first:
            # As a browser tells a page of a pad once its first button is pressed: the page reads
            # no pad before.
            pad_event(self.browser, "gamepadconnected")

    def hold(self, control):
        # A controller is read only when the pad is sampled: held over two ticks, then let go.
        self.run(f"down {control}")
        self.run("tick 2")
        self.run(f"up {control}")
        self.run("tick 2")

    def press(self, key):
        # One key, the frame that handles it and the frame after, whose sample clears the hold.
        self.run(f"tap {key}")
        self.run("tick 2")

    def replay(self, tag, narration=None):
        """Runs the script so far in the runner, ending in a dump; returns the dump. With
        narration, the runner writes what it narrates to that file."""
        script = os.path.join(self.dir, "script.txt")
        out = os.path.join(self.dir, "sim")
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)
        progress = os.path.join(out, "quorvanel.dat")
        if self.progress is not None:
            with open(progress, "wb") as f:
                f.write(self.progress)
        with open(script, "w") as f:
            f.write("\n".join(self.lines + [f"dump {tag}"]) + "\n")
        result = subprocess.run([self.sim, "--seed", str(self.seed), "--script", script,
                                 "--out", out, "--progress", progress] +
                                (["--narration", narration] if narration else []) +
                                (["--lang", self.lang] if self.lang else []),
                                capture_output=True, text=True,
                                timeout=600)
        if result.returncode != 0:
            raise Failure(f"the runner failed on {script}: {result.stderr}")
        with open(os.path.join(out, f"{tag}.json"), encoding="utf-8") as f:
            return json.load(f)

    def compare_shots(self):
        out = os.path.join(self.dir, "sim")
        for name, frame in self.shots:
            width, height, expected = read_png(os.path.join(out, f"{name}.png"))
            if (width, height) != (WIDTH, HEIGHT):
                raise Failure(f"{name}: the runner's frame is {width} x {height}")
            if frame != expected:
                differing = sum(1 for i in range(0, len(frame), 3)
                                if frame[i:i + 3] != expected[i:i + 3])
                kept = os.path.join(self.dir, f"{name}.page.png")
                write_png(kept, WIDTH, HEIGHT, frame)
                raise Failure(f"{self.name}/{name}: {differing} pixels differ from the runner's "
                              f"frame (the page's is {kept})")
        return len(self.shots)


def route_to(dump, feature):
    """The shortest way from the party to a cell with that feature, as facings of steps through
    open sides and doors (a kick opens a door); the runner's dump is the map."""
    maze = dump["maze"]
    cells = maze["cells"][maze["Floor"]]
    steps = [("WallN", 0, 0, -1), ("WallS", 1, 0, 1), ("WallE", 2, 1, 0), ("WallW", 3, -1, 0)]
    start = (maze["PosX"], maze["PosY"])
    came = {start: None}
    queue = collections.deque([start])
    while queue:
        x, y = queue.popleft()
        if cells[x][y]["Feature"] == feature:
            route = []
            while came[(x, y)] is not None:
                facing, (x, y) = came[(x, y)]
                route.insert(0, facing)
            return route
        for side, facing, dx, dy in steps:
            if cells[x][y][side] == 1:
                continue
            nxt = ((x + dx) % 10, (y + dy) % 10)
            if nxt not in came:
                came[nxt] = (facing, (x, y))
                queue.append(nxt)
    raise Failure(f"no way to a cell with feature {feature}")


RIGHT_OF = {0: 2, 1: 3, 2: 1, 3: 0}
STAIRS, SEARCH, GOAL = 2, 3, 4


def walk(session, route):
    """Turns and steps along the route, kicking doors. Before each step the generator is set so
    that the encounter roll comes up 1: nobody is met on the way."""
    for facing in route:
        dump = session.replay("here")
        maze = dump["maze"]
        turns = 0
        current = maze["Facing"]
        while current != facing:
            turn = "right" if RIGHT_OF[current] == facing else "left"
            session.press(turn)
            current = RIGHT_OF[current] if turn == "right" else \
                next(f for f, r in RIGHT_OF.items() if r == current)
            turns += 1
        x, y = maze["PosX"], maze["PosY"]
        side = ["WallN", "WallS", "WallE", "WallW"][facing]
        door = maze["cells"][maze["Floor"]][x][y][side] == 2
        session.run("seed 0")
        session.press("1" if door else "up")
        dump = session.replay("stepped")
        if dump["state"]["BattlePhase"] != 0:
            raise Failure("a battle started on a walk that should meet nobody")
        if dump["state"]["EventPrompt"] == SEARCH:
            session.press("0")


def check_mission(browser, sim, work, base):
    s = Session(browser, sim, work, "mission")
    browser.open(f"{base}?seed={SEED}&stepped")
    if browser.evaluate("window.quorvanel.progress()") != "":
        raise Failure("a fresh browser profile already has a progress file")

    s.run("tick 1")
    s.run("shot title-1")
    s.run("tick 2")
    # Without the focus a digit is not the game's: the title goes on as if nothing was pressed.
    browser.evaluate("window.dispatchEvent(new FocusEvent('blur'))")
    browser.key("5", True)
    browser.key("5", False)
    s.run("tick 4")
    s.run("shot unfocused")
    browser.evaluate("window.dispatchEvent(new FocusEvent('focus'))")
    for key in ["7", "0", "1", "3", "6"]:
        s.press(key)
    s.run("shot party")
    s.press("1")
    s.run("shot floor1")
    dump = s.replay("formed")
    if not dump["state"]["PartyReady"] or dump["state"]["TargetFloor"] != 2:
        raise Failure("the runner's game formed no party for the first mission")

    walk(s, route_to(dump, STAIRS))
    s.run("shot stairs")
    s.press("1")
    s.run("shot floor2")
    dump = s.replay("floor2")
    if dump["maze"]["Floor"] != 2:
        raise Failure("the stairs did not lead to floor 2")
    walk(s, route_to(dump, GOAL))
    s.run("shot goal")
    dump = s.replay("goal")
    if dump["messageLines"][0] != "”お弁当”を手に入れた":
        raise Failure(f"the goal says {dump['state']['MessageLines'][0]!r}")
    s.press("4")
    s.run("shot back-on-title")
    dump = s.replay("end")
    if dump["state"]["InGame"] or dump["state"]["MissionNo"] != 1:
        raise Failure("the mission did not end counted")

    shots = s.compare_shots()
    page_cues = browser.evaluate("window.quorvanel.cues()")
    sim_cues = dump["cues"]
    if not any(c[1] == "play" and c[2] == "Step" for c in sim_cues):
        raise Failure("the runner's game made no step sounds: the cue check would prove nothing")
    if page_cues != sim_cues:
        first = next((i for i, (a, b) in enumerate(zip(page_cues, sim_cues)) if a != b),
                     min(len(page_cues), len(sim_cues)))
        raise Failure(f"the page's cues differ from the runner's from cue {first}: page "
                      f"{page_cues[first:first + 3]}, runner {sim_cues[first:first + 3]}")
    started = browser.evaluate("window.quorvanel.soundsStarted()")
    state = browser.evaluate("Module.quorvanelAudio && Module.quorvanelAudio.context ? "
                             "Module.quorvanelAudio.context.state : 'none'")
    if started == 0 or state not in ("running", "suspended"):
        raise Failure(f"no sound was started in the page (context {state}, {started} sources)")

    with open(os.path.join(s.dir, "sim", "quorvanel.dat"), "rb") as f:
        saved = f.read()
    if len(saved) != 109 or saved[101] != 1:
        raise Failure("the runner's progress file does not count the mission")
    wait_for("the saved progress to reach IndexedDB",
             lambda: browser.evaluate("window.quorvanel.storedAll()"))
    if browser.evaluate("window.quorvanel.progress()") != saved.hex():
        raise Failure("the page's progress file differs from the runner's")
    print(f"mission: {len(s.lines)} script lines, {shots} frames equal, {len(sim_cues)} cues "
          f"equal, {started} sounds started (audio {state})")
    return saved


def check_reload(browser, sim, work, base, saved):
    # The progress survives a reload: the page reads it back, and the next game is mission 2.
    s = Session(browser, sim, work, "reload", progress=saved)
    browser.open(f"{base}?seed={SEED}&stepped")
    if browser.evaluate("window.quorvanel.progress()") != saved.hex():
        raise Failure("after a reload the progress file is gone or changed")
    s.run("tick 3")
    s.press("2")
    s.run("shot briefing2")
    dump = s.replay("briefing")
    if dump["state"]["TargetFloor"] != 5:
        raise Failure("the runner did not brief the second mission")

    # The rest of the way into the dungeon on a gamepad: past the briefing, three classes and the
    # confirmation on its buttons, a turn on the stick and a step on the D-pad.
    for control in ["pad0", "pad1", "pad3", "pad6"]:
        s.hold(control)
    s.run("shot pad-party")
    s.hold("pad1")
    s.run("shot pad-floor1")
    s.hold("stick-right")
    s.run("shot pad-turned")
    s.run("seed 0")
    s.hold("stick-up")
    s.run("shot pad-stepped")
    # Once the browser says the pad is gone the page stops reading it: a button the stand-in
    # still holds down (the camp's 0) opens nothing.
    browser.evaluate("window.testPad.buttons[0] = {pressed: true, touched: true, value: 1}")
    pad_event(browser, "gamepaddisconnected")
    s.run("tick 2")
    s.run("shot pad-gone")
    dump = s.replay("pad")
    if not dump["state"]["PartyReady"] or dump["maze"]["Floor"] != 1:
        raise Failure("the runner's gamepad game did not reach the dungeon")
    s.compare_shots()
    print("reload: the progress file came back, the second mission was briefed, a gamepad "
          "formed a party and walked, and was no longer read once gone")


def check_long_seed(browser, base):
    # A seed of the address that is no number, however long or binary, is named in one short line.
    browser.console.clear()
    browser.open(f"{base}?seed=" + "9" * 5000 + "%01%FF")
    wait_for("the page with a bad seed to start", lambda: browser.evaluate(
        "window.quorvanel.ready === true"))
    said = [line for line in browser.console if "ignoring the bad seed" in line]
    if len(said) != 1:
        raise Failure(f"the bad seed was said {len(said)} times: {list(browser.console)}")
    want = "ignoring the bad seed '" + "9" * 60 + "…'"
    if said[0].strip() != want:
        raise Failure(f"the bad seed was said as {said[0][:200]!r}, not {want!r}")
    print("long seed: a bad seed of 5000 digits and two control bytes is named in 60 of them")


def check_keys_before_progress(browser, base):
    # The title shows before the stored progress is read, but a digit pressed then starts no
    # mission: the game would otherwise play the first one whatever the store holds. The lock on
    # the store is held back half a second to leave time for the key.
    script = browser.call("Page.addScriptToEvaluateOnNewDocument", source="""
      (function () {
        var request = navigator.locks.request.bind(navigator.locks);
        navigator.locks.request = function () {
          var args = Array.from(arguments), callback = args[args.length - 1];
          args[args.length - 1] = function (lock) {
            return new Promise(function (done) { setTimeout(done, 500); }).then(function () {
              return callback(lock);
            });
          };
          return request.apply(null, args);
        };
      })();""")
    try:
        browser.call("Page.navigate", url=f"{base}?seed={SEED}")
        wait_for("the title before the progress", lambda: browser.evaluate(
            "window.quorvanel && !window.quorvanel.ready && (function () {"
            "  var d = document.getElementById('screen').getContext('2d')"
            "    .getImageData(0, 0, 600, 400).data;"
            "  for (var i = 0; i < d.length; i += 4) if (d[i] || d[i + 1] || d[i + 2]) return true;"
            "  return false; })()"))
        for _ in range(3):
            browser.key("1", True)
            browser.key("1", False)
            time.sleep(0.05)
        if browser.evaluate("window.quorvanel.ready"):
            raise Failure("the progress came in before the keys: the check saw nothing")
        wait_for("the page to read its progress", lambda: browser.evaluate(
            "window.quorvanel.ready === true"))
        state = browser.evaluate("window.quorvanel.models(false).state")
        stored = bytes.fromhex(browser.evaluate("window.quorvanel.progress()") or "")
        if state["InGame"] or state["MissionNo"] != (stored[101] if stored else 0):
            raise Failure(f"a digit before the progress was read reached the game: in game "
                          f"{state['InGame']}, {state['MissionNo']} missions")
    finally:
        browser.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script["identifier"])
    print("keys before the progress: the title showed before the store was read, and a digit "
          "pressed then started nothing")


def check_page_text(browser, base):
    # Readable without a Japanese font: every letter of the page outside the canvas is plain
    # ASCII, and its Japanese comes as pictures of the game's own font, whole and at a whole
    # number of screen pixels per font pixel. (The log under the game, empty until a tick runs,
    # holds the game's own lines in the game's language.)
    browser.open(f"{base}?seed=7&stepped")
    text = browser.evaluate("document.title + '\\n' + document.body.innerText + '\\n' +"
                            "  Array.from(document.images).map(function (i) { return i.alt; })"
                            "    .join('\\n')")
    foreign = sorted({c for c in text if ord(c) > 126 or (ord(c) < 32 and c not in "\n\t")})
    if foreign:
        raise Failure(f"the page's text holds {''.join(foreign)[:20]!r}, which a browser without "
                      "a Japanese font may not show")
    for word in ("Quorvanel", "How to play", "English", "Help", "camp", "touch screen", "Morale",
                 "F3", "F4", "Speech"):
        if word not in text:
            raise Failure(f"the page does not say {word!r}: {text[:300]!r}")
    # The game's own word for it.
    if "motivation" in text.lower():
        raise Failure("the page's help says 'motivation' where the game says Morale")
    pictures = browser.evaluate(
        "Array.from(document.images).map(function (i) { return [i.getAttribute('src'),"
        "  i.complete, i.naturalWidth, i.naturalHeight, +i.getAttribute('width'),"
        "  +i.getAttribute('height'), i.getBoundingClientRect().width * devicePixelRatio]; })")
    if sorted(p[0] for p in pictures) != ["help-ja.png", "language-ja.png"]:
        raise Failure(f"the page shows the pictures {[p[0] for p in pictures]}")
    for src, complete, width, height, want_width, want_height, shown in pictures:
        if not complete or (width, height) != (want_width, want_height):
            raise Failure(f"{src} is {width} x {height} (loaded: {complete}), the page lays out "
                          f"{want_width} x {want_height}")
        if abs(shown / width - round(shown / width)) > 0.01 or round(shown / width) < 1:
            raise Failure(f"{src} is shown {shown} device pixels wide, not a whole multiple of "
                          f"its {width}")

    # The language switch reloads the page with ?lang= set and the rest of the address kept; the
    # help in the chosen language comes first.
    def language():
        return browser.evaluate(
            "[document.documentElement.lang, document.querySelector('#lang a.current').id,"
            "  document.querySelector('#help article').id, window.quorvanel.stepped === true,"
            "  new URLSearchParams(location.search).get('seed')]")
    if language() != ["ja", "lang-ja", "help-ja", True, "7"]:
        raise Failure(f"without ?lang the page shows {language()}")
    for lang in ("en", "ja"):
        browser.evaluate(f"document.getElementById('lang-{lang}').click()")
        wait_for(f"the page to load again with lang={lang}", lambda: browser.evaluate(
            f"new URLSearchParams(location.search).get('lang') === '{lang}' &&"
            "  !!window.quorvanel && (window.quorvanel.ready || !!window.quorvanel.failed)"))
        if language() != [lang, f"lang-{lang}", f"help-{lang}", True, "7"]:
            raise Failure(f"after choosing {lang} the page shows {language()}")
    print("page text: plain ASCII outside the canvas, the Japanese help and label as whole "
          "pictures of the game's font; the language switch kept the seed and the stepping")


# Screen sizes and the scale the game must get on each: (what, width, height, device pixels per
# CSS pixel, a phone or tablet with a touch screen, device pixels per game pixel). It is the
# largest whole number that fits, but on a touch screen where that would leave the game under
# three quarters of its room: then the room (here the width less the margins, and the buttons
# beside it) in steps of 1/200.
LAYOUTS = [
    ("a desktop window", 1280, 900, 1, False, 2),
    ("a shorter window", 1280, 780, 1, False, 1),
    ("a large window", 1900, 1340, 1, False, 3),
    ("a high-density laptop", 1000, 900, 2, False, 3),
    # 844 - 2 * 174 buttons - 4 * 8 margins = 464 CSS pixels, 928 device pixels, not 600 * 2.
    ("a phone on its side", 844, 390, 2, True, 1.545),
    # 390 - 2 * 8 = 374 CSS pixels, 1122 device pixels.
    ("a phone upright", 390, 844, 3, True, 1.87),
    ("a tablet on its side", 1024, 768, 2, True, 2),
    ("a large tablet upright", 1024, 1366, 2, True, 3),
]


def check_layout(browser, base):
    # At each size the canvas has its scale beside the page's bar and, on a touch screen, its
    # buttons, recomputed as the size changes; it starts on a whole device pixel, and nothing
    # lies over it.
    browser.open(f"{base}?seed={SEED}&stepped")
    try:
        for what, width, height, ratio, touch, scale in LAYOUTS:
            browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                         deviceScaleFactor=ratio, mobile=touch)
            browser.call("Emulation.setTouchEmulationEnabled", enabled=touch, maxTouchPoints=5)
            if touch:
                # A page loaded on a touch screen knows it from the start.
                browser.open(f"{base}?seed={SEED}&stepped")
            want = f"{600 * scale / ratio:.4f}"
            wait_for(f"{what}: the canvas to be scaled {scale} times", lambda: browser.evaluate(
                "(document.getElementById('screen').getBoundingClientRect().width).toFixed(4)")
                == want)
            boxes = browser.evaluate(
                "(function () { window.scrollTo(0, 0);"
                "  var box = function (id) { var r = document.getElementById(id)"
                "    .getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };"
                "  return [box('screen'), box('bar'), box('arrows'), box('digits'),"
                "          document.documentElement.clientWidth, window.innerHeight]; })()")
            screen, bar, arrows, digits, view_width, view_height = boxes
            # Layout counts in 64ths of a CSS pixel: a third of one is as near as it gets.
            if abs((screen[3] - screen[1]) * ratio - 400 * scale) > 0.1:
                raise Failure(f"{what}: the canvas is {screen} CSS pixels, not {scale} times "
                              "600 x 400 device pixels")
            if any(abs(v * ratio - round(v * ratio)) > 0.1 for v in screen[:2]):
                raise Failure(f"{what}: the canvas starts between device pixels, at {screen[:2]}")
            inside = lambda r: r[0] >= 0 and r[1] >= 0 and r[2] <= view_width + 0.01 and \
                r[3] <= view_height + 0.01
            apart = lambda a, b: a[2] <= b[0] or b[2] <= a[0] or a[3] <= b[1] or b[3] <= a[1]
            if not inside(screen) or not apart(screen, bar):
                raise Failure(f"{what}: the canvas {screen} is not wholly on the screen "
                              f"({view_width} x {view_height}) below the bar {bar}")
            shown = [r for r in (arrows, digits) if r[2] > r[0]]
            if touch and (len(shown) != 2 or not all(inside(r) and apart(r, screen)
                                                     for r in shown) or
                          not apart(arrows, digits)):
                raise Failure(f"{what}: the touch buttons {arrows} and {digits} are not all on "
                              f"the screen, clear of the canvas {screen} and of each other")
            if not touch and shown:
                raise Failure(f"{what}: without a touch screen the page shows buttons {shown}")
    finally:
        browser.call("Emulation.setTouchEmulationEnabled", enabled=False)
        browser.call("Emulation.clearDeviceMetricsOverride")
    print(f"layout: {len(LAYOUTS)} screen sizes, each with its scale (whole, or filling a touch "
          "screen's room), on a whole device pixel, the touch buttons only on touch screens and "
          "clear of the game")


def check_touch(browser, sim, work, base):
    # A phone without a keyboard: the game is played on the page's buttons with touch events,
    # into the dungeon, walking with a finger held on the up arrow, and with two fingers at once.
    # The frames and the game's models must be the runner's for the same keys.
    browser.call("Emulation.setDeviceMetricsOverride", width=844, height=390,
                 deviceScaleFactor=2, mobile=True)
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    try:
        record = progress_record(0)
        s = Session(browser, sim, work, "touch", progress=record)
        open_with_progress(browser, f"{base}?seed={SEED}&stepped", record)
        s.touch = TouchScreen(browser)
        s.run("tick 1")
        s.run("shot title")
        for key in ["5", "1", "2", "7", "3"]:
            s.press(key)
        s.run("shot party")
        s.press("1")
        s.run("shot floor1")
        s.run("dump formed")
        # Held over ticks, the up arrow walks on.
        s.run("seed 0")
        s.run("down up")
        s.run("tick 8")
        s.run("shot held")
        s.run("dump held")
        # A second finger on 0 while the first stays; the arrow wins while both are down, and
        # once it is let go the digit still held opens the camp: it takes both fingers.
        s.run("down 0")
        s.run("tick 4")
        s.run("shot both")
        s.run("up up")
        s.run("tick 20")
        s.run("shot camp")
        s.run("dump camp")
        s.run("up 0")
        s.run("tick 3")
        s.press("0")
        s.press("left")
        s.press("up")
        s.run("shot end")
        dump = s.replay("end")
        formed, held, camp = (load_dump(s, n) for n in ("formed", "held", "camp"))
        if not formed["state"]["PartyReady"]:
            raise Failure("touch: the runner's game formed no party")
        steps = abs(held["maze"]["PosX"] - formed["maze"]["PosX"]) + \
            abs(held["maze"]["PosY"] - formed["maze"]["PosY"])
        if steps < 2 or held["state"]["BattlePhase"] != 0:
            raise Failure(f"touch: holding the up arrow walked {steps} cells in the runner "
                          "(or met someone): the check would not show a held button")
        if camp["state"]["CampMenu"] != 1:
            raise Failure("touch: the runner's camp did not open with the digit held after the "
                          "arrow: the check would not need two fingers")
        shots = s.compare_shots()
        models = compare_all_models(s, "touch")
        ticks = browser.evaluate("window.quorvanel.ticks()")
        if ticks != dump["tick"] or browser.evaluate("window.quorvanel.rngSeed()") != dump["seed"]:
            raise Failure(f"touch: the page ran {ticks} ticks to the runner's {dump['tick']}, or "
                          "its generator differs")
        compare_models(s, "touch", browser.evaluate("window.quorvanel.models(true)"), "end",
                       dump)
    finally:
        browser.call("Emulation.setTouchEmulationEnabled", enabled=False)
        browser.call("Emulation.clearDeviceMetricsOverride")
    print(f"touch: a party formed and walked {steps} cells on the page's buttons, an arrow and a "
          f"digit held at once, {shots} frames and {models + 1} model dumps equal to the "
          "runner's")
# Phones and a tablet as the page must fit them: (what, width, height, device pixels per CSS
# pixel, the canvas's width in CSS pixels). Upright, the game takes the width less 8-pixel margins
# where a whole number of device pixels per game pixel would leave it under three quarters of
# that; on its side it stands between the buttons (844 - 2 * 174 - 4 * 8 = 464 CSS pixels, where
# 2 whole device pixels, 400 CSS pixels, is more than three quarters).
PHONES = [
    ("a phone upright", 390, 844, 3, 374),
    # 396 CSS pixels are 1039.5 device pixels: 1038, the most that keeps 3 : 2 whole.
    ("a larger phone upright", 412, 915, 2.625, 1038 / 2.625),
    # 359 CSS pixels would be 1.197 game pixels' worth: the whole 1 is more than three quarters.
    ("a small phone upright", 375, 667, 2, 300),
    ("a phone on its side", 844, 390, 3, 400),
    # 804 CSS pixels, 2.68 device pixels per game pixel: 2 would be just under three quarters.
    ("a tablet upright", 820, 1180, 2, 804),
]


def screenshot_of(browser, box, ratio):
    """The screen's pixels in that CSS box, as the display shows them: one per device pixel."""
    shot = browser.call("Page.captureScreenshot", format="png",
                        clip={"x": box[0], "y": box[1], "width": box[2] - box[0],
                              "height": box[3] - box[1], "scale": 1})
    return decode_png(base64.b64decode(shot["data"]), "the screenshot")


def sharpness_faults(frame, width, height, screen, region):
    """Screen pixels of the game drawn width x height device pixels that are no colour of the
    frame (a blend), and, in region (game pixels x0, y0, x1, y1), those that are not the colour of
    the game pixel under them or of one beside it (the nearest-pixel sampling may round either
    way at a boundary)."""
    colours = {frame[i:i + 3] for i in range(0, len(frame), 3)}
    blended = sum(1 for i in range(0, len(screen), 3) if screen[i:i + 3] not in colours)
    x0, y0, x1, y1 = region
    wrong = 0
    for y in range(y0 * height // HEIGHT, y1 * height // HEIGHT):
        gy = y * HEIGHT // height
        for x in range(x0 * width // WIDTH, x1 * width // WIDTH):
            gx = x * WIDTH // width
            pixel = screen[(y * width + x) * 3:(y * width + x) * 3 + 3]
            if not any(frame[(ny * WIDTH + nx) * 3:(ny * WIDTH + nx) * 3 + 3] == pixel
                       for ny in (gy, gy - 1, gy + 1) if 0 <= ny < HEIGHT
                       for nx in (gx, gx - 1, gx + 1) if 0 <= nx < WIDTH):
                wrong += 1
    return blended, wrong


PHONE_BOXES = """(function () {
  window.scrollTo(0, 0);
  var box = function (id) { var r = document.getElementById(id).getBoundingClientRect();
    return [r.left, r.top, r.right, r.bottom]; };
  var log = document.getElementById('narration');
  var style = getComputedStyle(log);
  return { screen: box('screen'), log: box('narration'), f1: box('touch-F1'), f2: box('touch-F2'),
           width: document.documentElement.clientWidth, height: window.innerHeight,
           font: parseFloat(style.fontSize), overflow: style.overflowY,
           logText: log.innerText.trim(), rendering: getComputedStyle(
             document.getElementById('screen')).imageRendering };
})()"""


def check_phone_page(browser, work, base):
    # On phones and a tablet, held either way: the game as large as the rule makes it, its 3 : 2
    # kept, wholly on the screen; upright the log of what the game says readable below it; F1
    # and F2 on the pad; and on the screen every game pixel drawn in its own colour, never a blend
    # of two. The screenshots are kept in the work folder for a look.
    shots = os.path.join(work, "phones")
    os.makedirs(shots, exist_ok=True)
    widths = []
    try:
        for what, width, height, ratio, want in PHONES:
            portrait = height > width
            browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                         deviceScaleFactor=ratio, mobile=True, screenOrientation={
                             "type": "portraitPrimary" if portrait else "landscapePrimary",
                             "angle": 0 if portrait else 90})
            browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
            browser.open(f"{base}?seed={SEED}&stepped&lang=en")
            # The briefing: the frame's text, and the log's.
            browser.evaluate("window.quorvanel.step(140)")
            browser.key("5", True)
            browser.key("5", False)
            browser.evaluate("window.quorvanel.step(3)")
            drawn(browser)
            wait_for(f"{what}: the canvas to be {want:.2f} CSS pixels wide", lambda: abs(
                browser.evaluate("document.getElementById('screen').getBoundingClientRect()"
                                 ".width") - want) < 0.02)
            b = browser.evaluate(PHONE_BOXES)
            screen = b["screen"]
            shown = (screen[2] - screen[0], screen[3] - screen[1])
            widths.append(f"{width}x{height}@{ratio}: {shown[0]:.1f}")
            if abs(shown[0] * 2 - shown[1] * 3) * ratio > 1:
                raise Failure(f"{what}: the canvas is {shown} CSS pixels, not 3 : 2")
            if not (screen[0] >= 0 and screen[1] >= 0 and screen[2] <= b["width"] + 0.01 and
                    screen[3] <= b["height"] + 0.01):
                raise Failure(f"{what}: the canvas {screen} is not wholly on the screen "
                              f"({b['width']} x {b['height']})")
            if b["rendering"] != "pixelated":
                raise Failure(f"{what}: the canvas is drawn {b['rendering']!r}, not pixelated")
            for key in ("f1", "f2"):
                r = b[key]
                if r[2] - r[0] < 40 or r[3] - r[1] < 40 or r[0] < 0 or r[2] > b["width"] + 0.01 \
                        or r[3] > b["height"] + 0.01:
                    raise Failure(f"{what}: the {key.upper()} button {r} is missing, off the "
                                  "screen or too small for a finger")
            log = b["log"]
            if "MISSION 1" not in b["logText"] or b["font"] < 14 or b["overflow"] != "auto":
                raise Failure(f"{what}: the log says {b['logText'][:80]!r} in {b['font']} px "
                              f"type, overflow {b['overflow']}")
            if portrait and not (log[1] >= screen[3] and log[3] <= b["height"] + 0.01 and
                                 log[3] - log[1] >= 4 * b["font"] * 1.45):
                raise Failure(f"{what}: the log {log} does not stand below the game {screen} "
                              f"on the screen ({b['height']} high) with room for four lines")
            if width == 390 and shown[0] < 360:
                raise Failure(f"{what}: the game is {shown[0]} CSS pixels wide, under 360")

            frame = browser.frame()
            shot_w, shot_h, pixels = screenshot_of(browser, screen, ratio)
            write_png(os.path.join(shots, f"{width}x{height}.png"), shot_w, shot_h, pixels)
            if (shot_w, shot_h) != (round(shown[0] * ratio), round(shown[1] * ratio)):
                raise Failure(f"{what}: the screenshot of the canvas is {shot_w} x {shot_h} "
                              f"device pixels, the canvas {shown} CSS pixels at {ratio}")
            # The briefing's text, the box around it and the dark beside it; not the canvas's
            # edge, which the emulated screen may paint a device pixel off its box, so that
            # the screenshot's first row and column can be the page's.
            blended, wrong = sharpness_faults(frame, shot_w, shot_h, pixels, (2, 2, 330, 160))
            if blended or wrong:
                write_png(os.path.join(shots, f"{width}x{height}.frame.png"), WIDTH, HEIGHT, frame)
                raise Failure(f"{what}: of the canvas's {shot_w} x {shot_h} screen pixels, "
                              f"{blended} are no colour of the frame and {wrong} of the "
                              "briefing's are not their game pixel's: the game is not drawn "
                              f"sharp (the screenshot is {shots}/{width}x{height}.png)")

        # Turned on its side without a reload, the page fits the game again.
        browser.call("Emulation.setDeviceMetricsOverride", width=390, height=844,
                     deviceScaleFactor=3, mobile=True,
                     screenOrientation={"type": "portraitPrimary", "angle": 0})
        browser.open(f"{base}?seed={SEED}&stepped&lang=en")
        wait_for("the upright canvas", lambda: abs(browser.evaluate(
            "document.getElementById('screen').getBoundingClientRect().width") - 374) < 0.02)
        browser.call("Emulation.setDeviceMetricsOverride", width=844, height=390,
                     deviceScaleFactor=3, mobile=True,
                     screenOrientation={"type": "landscapePrimary", "angle": 90})
        wait_for("the canvas to fit the phone turned on its side", lambda: abs(browser.evaluate(
            "document.getElementById('screen').getBoundingClientRect().width") - 400) < 0.02)
    finally:
        browser.call("Emulation.setTouchEmulationEnabled", enabled=False)
        browser.call("Emulation.clearDeviceMetricsOverride")
    print(f"phone page: {len(PHONES)} phones and tablets, the canvas 3 : 2 on the screen and "
          "sharp, the log readable below it upright, F1 and F2 on the pad, refitted when turned; "
          f"canvas CSS widths {', '.join(widths)}")


# Stands in for the browser's voice, which a headless browser cannot make heard: what the page
# asks it to say, and when it cancels what it is saying.
SPEECH_STUB = """(function () {
  window.spoken = [];
  var voice = window.speechSynthesis;
  if (!voice) return;
  voice.speak = function (utterance) {
    window.spoken.push(['speak', utterance.text, utterance.lang]);
  };
  voice.cancel = function () { window.spoken.push(['cancel']); };
})();"""

# What the page has said since `seen` lines and `heard` speech calls: the lines of its log as
# text with their language, the ticks run, and the calls on the voice. The log is read at the
# next animation frame, after the page's own callback for it has written what was said.
TAKE_NARRATION = """(function (seen, heard) {
  var q = window.quorvanel;
  var added = q.narrated - seen;
  var log = document.getElementById('narration');
  return new Promise(function (drawn) { window.requestAnimationFrame(function () {
    drawn([q.narrated, q.ticks(), added <= 0 ? [] : Array.from(log.children).slice(-added).map(
      function (p) { return [p.textContent, p.lang]; }), window.spoken.slice(heard),
      log.childElementCount]);
  }); });
})"""

# The narration's own words: a place told after a step or a turn, and a menu's options, which cut
# in on what is still being said; the rest (messages, battle pages, outcomes) queues.
PLACE = re.compile(r"^Floor \d+, X \d+ Y \d+, facing \w+\.")
OPTIONS = re.compile(r"(?<![\w])\d [^\s,.]+(?: [^\s,.]+)?, \d [^\s,.]")
JAPANESE = re.compile(r"[\u3040-\u30ff\u4e00-\u9fff\uff00-\uffef]")


class Listener:
    """The page's log and voice, batch by batch: one tick's lines, or one key's."""

    def __init__(self, browser):
        self.browser = browser
        self.seen = self.heard = 0
        self.batches = []

    def take(self, source):
        total, tick, lines, spoken, kept = self.browser.evaluate(
            f"{TAKE_NARRATION}({self.seen}, {self.heard})", wait=True)
        if len(lines) != total - self.seen:
            raise Failure(f"one batch of {total - self.seen} lines is more than the log keeps "
                          f"({kept})")
        self.seen = total
        self.heard += len(spoken)
        if lines or spoken:
            self.batches.append({"source": source, "tick": tick, "lines": lines,
                                 "spoken": spoken})


def runner_narration(path):
    """The runner's narration file as (tick, lines) pairs."""
    said = []
    with open(path, encoding="utf-8") as f:
        for row in f:
            tick, text = row.rstrip("\n").split("\t", 1)
            said.append((int(tick), text.split(" | ")))
    return said


def log_node(browser):
    """The log in Chromium's accessibility tree: its role, its name and its lines' text."""
    nodes = browser.call("Accessibility.getFullAXTree")["nodes"]
    by_id = {n["nodeId"]: n for n in nodes}
    logs = [n for n in nodes if n.get("role", {}).get("value") == "log"]
    if len(logs) != 1:
        raise Failure(f"the accessibility tree has {len(logs)} logs")

    def text(node):
        if node.get("role", {}).get("value") == "StaticText":
            return node.get("name", {}).get("value", "")
        return "".join(text(by_id[c]) for c in node.get("childIds", []) if c in by_id)
    log = logs[0]
    lines = [text(by_id[c]) for c in log.get("childIds", []) if c in by_id]
    return log.get("name", {}).get("value"), [line for line in lines if line]


def press_speech(browser, how):
    """The speech button, pressed with a finger, from the keyboard (Tab to it, Enter) or by F5."""
    if how == "touch":
        box = browser.evaluate("(function () { var r = document.getElementById('speech')"
                               ".getBoundingClientRect(); return [r.left + r.width / 2,"
                               " r.top + r.height / 2, r.width, r.height]; })()")
        if box[2] < 24 or box[3] < 24:
            raise Failure(f"the speech button is too small for a finger: {box}")
        point = {"x": box[0], "y": box[1], "id": 90, "radiusX": 4, "radiusY": 4}
        browser.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[point])
        browser.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    elif how == "f5":
        # The help's speech key, wherever the focus is; the page must not reload for it.
        for kind in ("keyDown", "keyUp"):
            browser.call("Input.dispatchKeyEvent", type=kind, code="F5", key="F5",
                         windowsVirtualKeyCode=116, nativeVirtualKeyCode=116)
    else:
        browser.evaluate("document.getElementById('speech').focus()")
        for kind in ("keyDown", "keyUp"):
            browser.call("Input.dispatchKeyEvent", type=kind, code="Enter", key="Enter",
                         windowsVirtualKeyCode=13, nativeVirtualKeyCode=13,
                         **({"text": "\r"} if kind == "keyDown" else {}))


def speech_pressed(browser):
    return browser.evaluate("document.getElementById('speech').getAttribute('aria-pressed')")


# A short game played on a phone's buttons: the briefing, a party, a step into a battle fought
# to its end, the status and the repeat from the keyboard, the language switched and the help
# opened on the pad, and with the speech turned on for part of it (off again by F5).
# ("speech", how) presses the speech button; ("click", key) clicks the pad's button as a screen
# reader does; "f3" and "f4" are the keyboard's, the rest the pad's.
NARRATED_GAME = (["tick 140", "tap 5", "tick 3", ("speech", "touch")] +
                 [line for key in "1273" for line in (f"tap {key}", "tick 2")] +
                 ["tap 1", "tick 2", "seed 15838", "tap up", "tick 4"] +
                 ["tap 1", "tick 3"] * 14 +
                 ["tap f4", "tick 1", "tap f3", "tick 1", "tap f2", "tick 2", "tap f4", "tick 2",
                  "tap f1", "tick 3", "tap f1", "tick 2", "tap f2", "tick 2", "seed 0", "tap up",
                  "tick 3", ("speech", "f5"), "tap left", "tick 2",
                  ("click", "f1"), "tick 2", ("click", "f1"), "tick 2", ("click", "right"),
                  "tick 3", ("click", "up"), "tick 3"] +
                 # Enough to run the log past what it keeps.
                 ["tap f4", "tick 1"] * 16)


def check_narration(browser, sim, work, base):
    # What the page narrates is the runner's narration for the same keys, tick for tick: in the
    # log as text, and in Chromium's accessibility tree as a screen reader meets it. With speech
    # on, the voice is asked to say exactly the log's lines in the game's language, cancelling
    # what it still says before a menu, a step or an answer, and only then.
    origin = base.rsplit("/", 1)[0]
    browser.call("Storage.clearDataForOrigin", origin=origin, storageTypes="local_storage")
    stub = browser.call("Page.addScriptToEvaluateOnNewDocument", source=SPEECH_STUB)
    browser.call("Emulation.setDeviceMetricsOverride", width=390, height=844,
                 deviceScaleFactor=3, mobile=True)
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    browser.call("Accessibility.enable")
    try:
        record = progress_record(0)
        s = Session(browser, sim, work, "narration", progress=record, lang="en")
        url = f"{base}?seed={SEED}&stepped&lang=en"
        open_with_progress(browser, url, record)
        s.touch = TouchScreen(browser)
        heard = Listener(browser)
        if speech_pressed(browser) != "false":
            raise Failure(f"a fresh browser's speech button is pressed: "
                          f"{speech_pressed(browser)!r}")
        keys = 0
        for line in NARRATED_GAME:
            if isinstance(line, tuple) and line[0] == "click":
                # As a screen reader presses a button: a click, no touch.
                s.run(f"tap {line[1]}", page=False)
                code = TouchScreen.CODES[line[1]]
                browser.evaluate(f"document.getElementById('touch-{code}').click()")
                heard.take(line[1])
                keys += 1
                continue
            if isinstance(line, tuple):
                press_speech(browser, line[1])
                wait_for("the speech button's word", lambda: browser.evaluate(
                    f"window.quorvanel.narrated > {heard.seen}"))
                heard.take("speech")
                continue
            words = line.split()
            for _ in range(int(words[1]) if words[0] == "tick" else 1):
                s.run("tick 1" if words[0] == "tick" else line)
                heard.take(words[1] if words[0] == "tap" else "tick")
            keys += words[0] == "tap"
        narration = os.path.join(s.dir, "narration.txt")
        dump = s.replay("end", narration=narration)
        compare_models(s, "narration", browser.evaluate("window.quorvanel.models(true)"), "end",
                       dump)

        # The game's batches, grouped by tick as the runner writes them (what a key says joins
        # the tick before it), against the runner's.
        page = []
        for batch in heard.batches:
            if batch["source"] == "speech" or not batch["lines"]:
                continue
            texts = [text for text, _ in batch["lines"]]
            if page and page[-1][0] == batch["tick"]:
                page[-1][1].extend(texts)
            else:
                page.append((batch["tick"], texts))
        runner = runner_narration(narration)
        if page != runner:
            first = next((i for i, (a, b) in enumerate(zip(page, runner)) if a != b),
                         min(len(page), len(runner)))
            raise Failure(f"the page's narration differs from the runner's at its batch {first}: "
                          f"page {page[first:first + 2]}, runner {runner[first:first + 2]}")
        for batch in heard.batches:
            for text, lang in batch["lines"]:
                if lang != ("ja" if JAPANESE.search(text) else "en"):
                    raise Failure(f"the log's line {text!r} is marked lang={lang!r}")
        japanese = sum(1 for _, lines in runner for t in lines if JAPANESE.search(t))
        battle = sum(1 for _, lines in runner for t in lines if "Press a digit for more." in t)
        if japanese == 0 or battle < 2 or not any(PLACE.match(t) for _, ls in runner for t in ls):
            raise Failure(f"the game said {japanese} Japanese lines and {battle} battle pages: "
                          "it would not show the language or the queueing")

        # The log keeps its last lines only; they, and the accessibility tree's, are the last the
        # game and the speech button said.
        said = [text for batch in heard.batches for text, _ in batch["lines"]]
        kept = browser.evaluate("Array.from(document.getElementById('narration').children)"
                                ".map(function (p) { return p.textContent; })")
        if len(said) <= len(kept) or len(kept) < 50 or kept != said[-len(kept):]:
            raise Failure(f"the log keeps {len(kept)} of {len(said)} lines, not the last ones "
                          "in order")
        name, tree = log_node(browser)
        if name != "What the game says" or tree != kept:
            raise Failure(f"the accessibility tree's log {name!r} reads "
                          f"{tree[-2:]} ({len(tree)} lines), the page's {kept[-2:]}")
        live = browser.evaluate("document.getElementById('narration').getAttribute('aria-live')")
        if live != "polite":
            raise Failure(f"the log is aria-live={live!r}, not polite")

        # The voice: silent before the button, then the log's lines, one utterance each, in the
        # game's language, a cancel before each batch that cuts in, and silent again after.
        on = next(i for i, b in enumerate(heard.batches) if b["source"] == "speech")
        off = next(i for i, b in enumerate(heard.batches) if b["source"] == "speech" and i > on)
        if any(b["spoken"] for b in heard.batches[:on] + heard.batches[off + 1:]):
            raise Failure("the page spoke with the speech off")
        if [t for t, _ in heard.batches[on]["lines"]] != ["Speech on."] or \
                [t for t, _ in heard.batches[off]["lines"]] != ["Speech off."] or \
                heard.batches[off]["spoken"] != [["cancel"]]:
            raise Failure(f"the speech button said {heard.batches[on]} and {heard.batches[off]}")
        checked = {"cuts in": 0, "queues": 0}
        # A tick's batch right after the tick said last, and the batch after "Speech on.", tell
        # the same moment as the one before and follow it.
        said_tick, announced = None, False
        for batch in heard.batches[on:off]:
            follows = announced
            if batch["source"] == "tick":
                follows = follows or (said_tick is not None and said_tick + 1 == batch["tick"])
                said_tick = batch["tick"]
            announced = batch["source"] == "speech"
            texts = [t for t, _ in batch["lines"]]
            speaks = [c for c in batch["spoken"] if c[0] == "speak"]
            if [c[1] for c in speaks] != texts:
                raise Failure(f"the voice was asked to say {[c[1] for c in speaks]}, the log "
                              f"says {texts}")
            for _, text, lang in speaks:
                if lang != ("ja-JP" if JAPANESE.search(text) else "en-US"):
                    raise Failure(f"{text!r} was spoken in {lang!r}")
            cancelled = batch["spoken"][:1] == [["cancel"]]
            if batch["spoken"].count(["cancel"]) != int(cancelled):
                raise Failure(f"a cancel in the middle of a batch: {batch['spoken']}")
            english = not any(JAPANESE.search(t) for t in texts)
            cuts = batch["source"] in ("speech", "f3", "f4") or \
                any(PLACE.match(t) or OPTIONS.search(t) for t in texts)
            cuts = cuts and not follows
            if english or batch["source"] in ("f3", "f4"):
                if cancelled != cuts:
                    raise Failure(f"the batch {texts} was {'' if cancelled else 'not '}cut in "
                                  f"with a cancel")
                checked["cuts in" if cuts else "queues"] += 1
        if min(checked.values()) < 3:
            raise Failure(f"only {checked} batches said with speech on: too few to show the "
                          "cancels")

        # The button is remembered: pressed again after a reload, and the game is spoken at once.
        press_speech(browser, "keyboard")
        wait_for("speech to be on", lambda: speech_pressed(browser) == "true")
        browser.open(url)
        if speech_pressed(browser) != "true":
            raise Failure("the speech button was not remembered across a reload")
        browser.evaluate("window.quorvanel.step(140)")
        spoken = browser.evaluate("window.spoken")
        if not spoken or spoken[-1][0] != "speak" or spoken[-1][2] != "en-US":
            raise Failure(f"after a reload with speech on the title was not spoken: {spoken}")
        # A tick that says nothing hands the page nothing: the settled title, said once.
        calls = browser.evaluate("""(function () {
          var tell = Module.onQuorvanelNarration, calls = 0;
          Module.onQuorvanelNarration = function () {
            calls += 1;
            return tell.apply(this, arguments);
          };
          window.quorvanel.step(300);
          Module.onQuorvanelNarration = tell;
          return calls; })()""")
        if calls != 0:
            raise Failure(f"300 ticks of the settled title, which say nothing, called the page "
                          f"{calls} times")
        press_speech(browser, "touch")
        wait_for("speech to be off", lambda: speech_pressed(browser) == "false")
    finally:
        browser.call("Page.removeScriptToEvaluateOnNewDocument", identifier=stub["identifier"])
        browser.call("Emulation.setTouchEmulationEnabled", enabled=False)
        browser.call("Emulation.clearDeviceMetricsOverride")
        # The accessibility tree is built again on every change while it is asked for.
        browser.call("Accessibility.disable")
    print(f"narration: {len(runner)} narrated ticks of a game played by touch ({keys} keys) equal "
          f"the runner's, in the log and in the accessibility tree, {len(kept)} lines kept of "
          f"{len(said)}; the voice said the log's lines in both languages, cut in on "
          f"{checked['cuts in']} batches and queued {checked['queues']}, and the button was "
          "remembered")


def check_help(browser, sim, work, base, saved):
    # F1 over the briefing and over the party: the help in both languages as the runner draws it,
    # no tick under it, a digit under it going nowhere, and the game as before once it closes.
    s = Session(browser, sim, work, "help", progress=saved)
    browser.open(f"{base}?seed={SEED}&stepped")
    s.run("tick 2")
    s.press("5")
    s.run("shot briefing")
    # The session's keys, as the window plays them too.
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "session_keys.txt")) as keys:
        for line in keys:
            if line.strip() and not line.startswith("#"):
                s.run(line.strip())
    for key in ["1", "1", "2", "3"]:
        s.press(key)
    s.run("down up")
    s.run("tick 1")
    for line in ["tap f1", "up up", "tick 4", "tap f1", "tick 3", "shot walked"]:
        s.run(line)
    dump = s.replay("end")
    count = s.compare_shots()
    ticks = browser.evaluate("window.quorvanel.ticks()")
    if ticks != dump["tick"]:
        raise Failure(f"help: the page ran {ticks} ticks, the runner {dump['tick']}")
    compare_models(s, "help", browser.evaluate("window.quorvanel.models(true)"), "end", dump)
    print(f"help: {count} frames with and after the help equal the runner's")


def check_clock(browser, sim, work, base, saved):
    # Played for real, the page runs its own 50 ms ticks: the title settles as in the runner.
    s = Session(browser, sim, work, "clock", progress=saved)
    browser.open(f"{base}?seed={SEED}")
    if browser.evaluate("window.quorvanel.step(1)"):
        raise Failure("a playing page let a test step its ticks")
    wait_for("the page's clock to run 130 ticks",
             lambda: browser.evaluate("window.quorvanel.ticks()") >= 130, deadline=120)
    s.run("tick 130", page=False)
    s.run("shot settled")
    s.replay("settled")
    s.compare_shots()

    # On a screen with room for twice the frame's size (and the page's bar above it) every game
    # pixel is a sharp 2 x 2 square.
    browser.call("Emulation.setDeviceMetricsOverride", width=1280, height=900,
                 deviceScaleFactor=1, mobile=False)
    wait_for("the canvas to be scaled",
             lambda: browser.evaluate("document.getElementById('screen').style.width") ==
             "1200px")
    frame = s.shots[0][1]
    left, top = browser.evaluate(
        "(function () { var r = document.getElementById('screen').getBoundingClientRect();"
        "  return [r.left, r.top]; })()")
    shot = browser.call("Page.captureScreenshot", format="png",
                        clip={"x": left, "y": top, "width": 1200, "height": 800, "scale": 1})
    width, height, screen = decode_png(base64.b64decode(shot["data"]), "the screenshot")
    if (width, height) != (1200, 800):
        raise Failure(f"the screenshot is {width} x {height}")
    differing = sum(1 for y in range(height) for x in range(width)
                    if screen[(y * width + x) * 3:(y * width + x) * 3 + 3] !=
                    frame[((y // 2) * WIDTH + x // 2) * 3:((y // 2) * WIDTH + x // 2) * 3 + 3])
    browser.call("Emulation.clearDeviceMetricsOverride")
    if differing:
        write_png(os.path.join(s.dir, "scaled.png"), width, height, screen)
        raise Failure(f"{differing} screen pixels are not their game pixel scaled twice")
    print("clock: the page ticked on its own, its settled title equals the runner's, and it is "
          "shown scaled with sharp pixels")


def check_battles(browser, sim, autoplay, work, base):
    # A whole first mission with its battles, as the auto-player plays it, key for key in the
    # page, from a browser whose stored data was cleared: it starts over as a fresh one.
    seed = 12
    origin = base.rsplit("/", 1)[0]
    browser.call("Storage.clearDataForOrigin", origin=origin, storageTypes="indexeddb")
    # ... but for a damaged entry where the progress file would be, which the finished game's
    # save must replace.
    browser.open(f"{base}?seed={seed}&stepped")
    put_entries(browser, {PROGRESS_KEY: "{timestamp: 'not a date', mode: 33206, contents: "
                                        f"new Uint8Array({list(progress_record(4))})}}"})
    s = Session(browser, sim, work, "battles", seed=seed)
    played = os.path.join(s.dir, "played")
    os.makedirs(played)
    result = subprocess.run([autoplay, "--seed", str(seed), "--mission", "1", "--out", played,
                             "--script", os.path.join(s.dir, "autoplay.txt")],
                            capture_output=True, text=True, timeout=600)
    if result.returncode != 0:
        raise Failure(f"the auto-player failed: {result.stderr}")
    browser.open(f"{base}?seed={seed}&stepped")
    if browser.evaluate("window.quorvanel.progress()") != "":
        raise Failure("the progress file is there after the site's data was cleared and a "
                      "damaged entry put in its place")
    ticks, every = 0, 60
    # The battle music's copies sounding in the page's Web Audio at every frame taken.
    music = []
    with open(os.path.join(s.dir, "autoplay.txt")) as f:
        for line in f:
            line = line.split("#")[0].strip()
            if not line:
                continue
            s.run(line)
            words = line.split()
            if words[0] in ("tick", "lost"):
                before, ticks = ticks, ticks + (int(words[1]) if len(words) > 1 else 1)
                if ticks // every != before // every:
                    s.run(f"shot at-{ticks}")
                    music.append((ticks, browser.evaluate("window.quorvanel.sounding('Sentou')")))
    s.run("shot end")
    dump = s.replay("end")
    shots = s.compare_shots()
    page_cues = browser.evaluate("window.quorvanel.cues()")
    battles = sum(1 for c in dump["cues"] if c[1] == "play" and c[2] == "Sentou")
    if battles == 0:
        raise Failure("the auto-player's game met nobody: it would prove nothing about battles")
    if page_cues != dump["cues"]:
        raise Failure("the page's cues differ from the runner's in the auto-played game")
    # One copy from each start of the music to its stop, as the runner's cues have it, and none
    # outside: a stop that missed a copy, or a restart that kept the old one, would show.
    for at, sounding in music:
        last = [c[1] for c in dump["cues"] if c[2] == "Sentou" and c[0] <= at][-1:]
        if sounding != (1 if last == ["play"] else 0):
            raise Failure(f"the page has {sounding} copies of the battle music sounding after tick "
                          f"{at}, where the runner's last cue for it is {last}")
    if not any(n for _, n in music) or all(n for _, n in music):
        raise Failure("no frame was taken both in a battle and out of one: the music's check "
                      "would prove nothing")
    if dump["state"]["MissionNo"] != 1:
        raise Failure("the auto-played game did not accomplish the first mission")
    with open(os.path.join(s.dir, "sim", "quorvanel.dat"), "rb") as f:
        saved = f.read()
    wait_for("the saved progress to reach IndexedDB",
             lambda: browser.evaluate("window.quorvanel.storedAll()"))
    if browser.evaluate("window.quorvanel.progress()") != saved.hex():
        raise Failure("the page's progress file differs from the runner's after the battles")
    browser.open(f"{base}?seed={seed}&stepped")
    if browser.evaluate("window.quorvanel.progress()") != saved.hex():
        raise Failure("the battles' saved progress did not replace the damaged entry in IndexedDB")
    print(f"battles: {ticks} ticks with {battles} battles, {shots} frames and "
          f"{len(page_cues)} cues equal, the battle music sounding as they say at {len(music)} "
          f"frames ({sum(1 for _, n in music if n)} in a battle), the mission counted")


def progress_record(mission, marks=()):
    """A progress file as the game writes it: floor marks 0..100, MissionNo, the valid tag."""
    floors = bytearray(101)
    for floor in marks:
        floors[floor] = 1
    return bytes(floors) + struct.pack("<ii", mission, 100)


def open_with_progress(browser, url, record):
    """Opens the page on a browser whose stored data holds that progress file and nothing else."""
    origin = url.split("/index.html", 1)[0]
    browser.call("Storage.clearDataForOrigin", origin=origin, storageTypes="indexeddb")
    browser.open(url)
    if not browser.evaluate(f"window.quorvanel.putProgress('{record.hex()}')"):
        raise Failure("the page refused a progress record")
    wait_for("the progress record to reach IndexedDB",
             lambda: browser.evaluate("window.quorvanel.storedAll()"))
    browser.open(url)
    if browser.evaluate("window.quorvanel.progress()") != record.hex():
        raise Failure("the progress record put in place did not come back on the next load")


# Where IndexedDB holds the progress file, as the page keeps it.
PROGRESS_DB, PROGRESS_STORE, PROGRESS_KEY = "/progress", "FILE_DATA", "/progress/quorvanel.dat"


def put_entries(browser, entries):
    """Puts entries (key: a JavaScript expression for the value) into the page's progress store
    from beside the page, as anything else on the site could."""
    puts = "".join(f"files.put({value}, {json.dumps(key)});" for key, value in entries.items())
    result = browser.evaluate(
        "new Promise(function (done) {"
        f"  var request = indexedDB.open({json.dumps(PROGRESS_DB)});"
        "  request.onerror = function () { done('cannot open: ' + request.error); };"
        "  request.onsuccess = function () {"
        "    var db = request.result;"
        "    try {"
        f"      var t = db.transaction([{json.dumps(PROGRESS_STORE)}], 'readwrite');"
        f"      var files = t.objectStore({json.dumps(PROGRESS_STORE)});"
        f"      {puts}"
        "      t.oncomplete = function () { db.close(); done('ok'); };"
        "      t.onabort = function () { db.close(); done('aborted: ' + t.error); };"
        "    } catch (e) { db.close(); done('failed: ' + e); }"
        "  };"
        "})", wait=True)
    if result != "ok":
        raise Failure(f"could not put entries into IndexedDB: {result}")


def page_state(browser):
    """What the page started from: its progress file in hex and the missions counted."""
    return (browser.evaluate("window.quorvanel.progress()"),
            browser.evaluate("window.quorvanel.models(false).state.MissionNo"))


def store_line(browser):
    """The page's line about its progress store, and whether it is shown clear of the canvas."""
    return browser.evaluate(
        "(function () {"
        "  var line = document.getElementById('store');"
        "  if (!line) return ['', false];"
        "  var a = line.getBoundingClientRect();"
        "  var b = document.getElementById('screen').getBoundingClientRect();"
        "  var apart = a.bottom <= b.top || a.top >= b.bottom || a.right <= b.left ||"
        "              a.left >= b.right;"
        "  return [line.textContent, a.width > 0 && a.height > 0 && apart];"
        "})()")


def stored_record(browser):
    """The progress entry's contents in IndexedDB, in hex ("" without one), read from beside
    the page."""
    return browser.evaluate(
        "new Promise(function (done) {"
        f"  var request = indexedDB.open({json.dumps(PROGRESS_DB)});"
        "  request.onerror = function () { done('cannot open: ' + request.error); };"
        "  request.onsuccess = function () {"
        "    var db = request.result;"
        f"    var get = db.transaction([{json.dumps(PROGRESS_STORE)}], 'readonly')"
        f"                .objectStore({json.dumps(PROGRESS_STORE)}).get({json.dumps(PROGRESS_KEY)});"
        "    get.onsuccess = function () {"
        "      db.close();"
        "      var entry = get.result;"
        "      done(entry ? Array.from(entry.contents, function (b) {"
        "        return ('0' + b.toString(16)).slice(-2); }).join('') : '');"
        "    };"
        "    get.onerror = function () { db.close(); done('cannot read: ' + get.error); };"
        "  };"
        "})", wait=True)


def check_two_tabs(browser, base):
    # Two tabs of one site: the first keeps the progress; the second plays from what is stored,
    # says above the game that the other tab keeps it, and saves nothing. Once the first closes,
    # the second reads the entry again and keeps the progress from there.
    url = f"{base}?seed={SEED}&stepped"
    first_record = progress_record(1, [2])
    open_with_progress(browser, url, first_record)
    # The main tab leaves the page, so that the tab opened next is the first.
    browser.call("Page.navigate", url="about:blank")
    first = OtherTab(browser, url)
    try:
        wait_for("the first tab to keep the progress",
                 lambda: first.evaluate("window.quorvanel.keeps()"))
        browser.open(url, keeper=False)
        if browser.evaluate("window.quorvanel.keeps()"):
            raise Failure("two tabs: the second tab keeps the progress as well")
        if page_state(browser) != (first_record.hex(), 1):
            raise Failure(f"two tabs: the second tab started from {page_state(browser)}, not "
                          "the stored record")
        line, apart = store_line(browser)
        if "別のタブ" not in line or "kept by the other tab" not in line or not apart:
            raise Failure(f"two tabs: the second tab says {line!r} (clear of the game: {apart})")
        if not browser.evaluate("window.quorvanel.step(3)"):
            raise Failure("two tabs: the second tab's game does not run")
        # A game ended in the second tab (a wipe-out: mission 0) is not saved.
        if browser.evaluate(f"window.quorvanel.putProgress('{progress_record(0).hex()}')"):
            raise Failure("two tabs: the second tab saved while the first keeps the progress")
        # The first tab accomplishes a mission meanwhile.
        later = progress_record(2, [2, 5])
        if not first.evaluate(f"window.quorvanel.putProgress('{later.hex()}')"):
            raise Failure("two tabs: the first tab could not save")
        wait_for("the first tab's save to reach IndexedDB",
                 lambda: first.evaluate("window.quorvanel.storedAll()"))
        if stored_record(browser) != later.hex():
            raise Failure(f"two tabs: the store holds {stored_record(browser)}, not the first "
                          "tab's save")
    finally:
        first.close()
    wait_for("the second tab to keep the progress once the first closed",
             lambda: browser.evaluate("window.quorvanel.keeps()"))
    if store_line(browser)[0]:
        raise Failure(f"two tabs: the second tab still says {store_line(browser)[0]!r}")
    if page_state(browser) != (later.hex(), 2):
        raise Failure(f"two tabs: the second tab took over with {page_state(browser)}, not the "
                      "first tab's last save")
    saved = progress_record(3, [2, 5, 10])
    if not browser.evaluate(f"window.quorvanel.putProgress('{saved.hex()}')"):
        raise Failure("two tabs: the second tab cannot save once it keeps the progress")
    wait_for("the second tab's save to reach IndexedDB",
             lambda: browser.evaluate("window.quorvanel.storedAll()"))
    if stored_record(browser) != saved.hex():
        raise Failure(f"two tabs: the store holds {stored_record(browser)} after the second "
                      "tab's save")

    # A second tab in the middle of a game when the first closes: it reads the entry again,
    # but that game ends unsaved; the progress is taken over on the title.
    browser.call("Page.navigate", url="about:blank")
    first = OtherTab(browser, url)
    try:
        wait_for("the first tab to keep the progress again",
                 lambda: first.evaluate("window.quorvanel.keeps()"))
        browser.open(url, keeper=False)
        browser.evaluate("window.quorvanel.step(130)")
        browser.key("5", True)
        browser.evaluate("window.quorvanel.step(2)")
        browser.key("5", False)
        browser.evaluate("window.quorvanel.step(3)")
        if not browser.evaluate("window.quorvanel.models(false).state.InGame"):
            raise Failure("two tabs: a digit on the second tab's title started no game")
    finally:
        first.close()
    wait_for("the second tab to read the entry again once the first closed",
             lambda: not store_line(browser)[0])
    browser.evaluate("window.quorvanel.step(3)")
    if browser.evaluate("window.quorvanel.keeps()"):
        raise Failure("two tabs: the second tab took the progress over in the middle of a game")
    if browser.evaluate(f"window.quorvanel.putProgress('{progress_record(0).hex()}')"):
        raise Failure("two tabs: the second tab saved the game it was playing when it took over")
    if stored_record(browser) != saved.hex():
        raise Failure(f"two tabs: the store holds {stored_record(browser)}, not the last save")
    print("two tabs: the second played without saving and said so; once the first closed it "
          "read the first's save again and kept the progress (a game under way stayed unsaved)")


def check_damaged_store(browser, base):
    # Whatever lies in IndexedDB, the page starts: an entry that is not the record's file is
    # damaged, the game starts from defaults and the next save replaces it; other keys are left
    # alone.
    url = f"{base}?seed={SEED}&stepped"
    good = progress_record(2, [3, 4])
    bytes_of = lambda record: f"new Uint8Array({list(record)})"
    cases = [
        ("its contents as a plain array", {PROGRESS_KEY: "{timestamp: new Date(), mode: 33206, "
                                           f"contents: {list(good)}}}"}, None),
        ("108 bytes", {PROGRESS_KEY: "{timestamp: new Date(), mode: 33206, "
                       f"contents: {bytes_of(good[:108])}}}"}, None),
        ("110 bytes", {PROGRESS_KEY: "{timestamp: new Date(), mode: 33206, "
                       f"contents: {bytes_of(good + b'x')}}}"}, None),
        ("a time that is not a date", {PROGRESS_KEY: "{timestamp: 'yesterday', mode: 33206, "
                                       f"contents: {bytes_of(good)}}}"}, None),
        ("an invalid date", {PROGRESS_KEY: "{timestamp: new Date(NaN), mode: 33206, "
                             f"contents: {bytes_of(good)}}}"}, None),
        ("a FIFO's mode", {PROGRESS_KEY: "{timestamp: new Date(), mode: 4534, "
                           f"contents: {bytes_of(good)}}}"}, None),
        ("a folder's mode", {PROGRESS_KEY: "{timestamp: new Date(), mode: 16895}"}, None),
        ("a number", {PROGRESS_KEY: "42"}, None),
        ("a malformed extra key alone", {"/progress/junk": "{timestamp: 'x', mode: 4534, "
                                         "contents: [1, 2]}"}, None),
        ("a malformed extra key beside a good record",
         {"/progress/junk": "{timestamp: 'x', mode: 4534, contents: [1, 2]}",
          PROGRESS_KEY: f"{{timestamp: new Date(), mode: 33206, contents: {bytes_of(good)}}}"},
         good),
    ]
    origin = base.rsplit("/", 1)[0]
    for number, (what, entries, kept) in enumerate(cases):
        browser.call("Storage.clearDataForOrigin", origin=origin, storageTypes="indexeddb")
        browser.open(url)
        put_entries(browser, entries)
        browser.open(url)
        expected = (kept.hex(), kept[101]) if kept else ("", 0)
        if page_state(browser) != expected:
            raise Failure(f"store with {what}: the page started from {page_state(browser)}, "
                          f"not {expected}")
        if store_line(browser)[0]:
            raise Failure(f"store with {what}: the page says {store_line(browser)[0]!r}")
        if not browser.evaluate("window.quorvanel.step(3)"):
            raise Failure(f"store with {what}: the game does not run")
        # The save a finished game makes, through the same store.
        saved = progress_record(3 + number % 3, [number + 1])
        if not browser.evaluate(f"window.quorvanel.putProgress('{saved.hex()}')"):
            raise Failure(f"store with {what}: the page refused a progress record")
        wait_for(f"the save over {what} to reach IndexedDB",
                 lambda: browser.evaluate("window.quorvanel.storedAll()"))
        browser.open(url)
        if page_state(browser) != (saved.hex(), saved[101]):
            raise Failure(f"store with {what}: the save did not replace it: the next load "
                          f"started from {page_state(browser)}")
    print(f"damaged store: {len(cases)} kinds of entry, each started from defaults (or the good "
          "record beside it) and was replaced by the next save")


def check_unwritable_store(browser, base):
    # A store that cannot be written says so on the page, above the game; the record saved before
    # stays, and a later save that goes through clears the line.
    url = f"{base}?seed={SEED}&stepped"
    before = progress_record(1, [2])
    breaks = [
        ("a put that throws",
         "IDBObjectStore.prototype.put = function () {"
         "  throw new DOMException('refused by the test', 'QuotaExceededError'); };",
         "QuotaExceededError"),
        ("a write abandoned later",
         "IDBObjectStore.prototype.put = function (value, key) {"
         "  var request = window.testPut.call(this, value, key);"
         "  this.transaction.abort(); return request; };",
         "abandoned"),
    ]
    for what, broken, reason in breaks:
        open_with_progress(browser, url, before)
        browser.evaluate("window.testPut = IDBObjectStore.prototype.put;" + broken)
        lost = progress_record(3, [5])
        if not browser.evaluate(f"window.quorvanel.putProgress('{lost.hex()}')"):
            raise Failure(f"{what}: the page refused a progress record")
        text, shown = wait_for(f"the page to say that {what} failed",
                               lambda: store_line(browser)[0] and store_line(browser))
        if "Progress was not saved" not in text or reason not in text or not shown:
            raise Failure(f"{what}: the page's line is {text!r}, shown clear of the canvas: "
                          f"{shown}")
        if browser.evaluate("window.quorvanel.storedAll()"):
            raise Failure(f"{what}: the page counts the failed save as stored")
        browser.evaluate("IDBObjectStore.prototype.put = window.testPut;")
        later = progress_record(4, [6])
        browser.evaluate(f"window.quorvanel.putProgress('{later.hex()}')")
        wait_for(f"the save after {what} to reach IndexedDB",
                 lambda: browser.evaluate("window.quorvanel.storedAll()"))
        if store_line(browser)[0]:
            raise Failure(f"{what}: the line stays after a save went through")
        browser.open(url)
        if page_state(browser) != (later.hex(), later[101]):
            raise Failure(f"{what}: the next load started from {page_state(browser)}")
        # Broken again and reloaded before a good save: the record before stays.
        browser.evaluate("window.testPut = IDBObjectStore.prototype.put;" + broken)
        browser.evaluate(f"window.quorvanel.putProgress('{lost.hex()}')")
        wait_for(f"the page to say that {what} failed again", lambda: store_line(browser)[0])
        browser.open(url)
        if page_state(browser) != (later.hex(), later[101]):
            raise Failure(f"{what}: a failed save changed the stored record")

    # IndexedDB refused outright: the game plays and the page says that nothing is kept.
    script = browser.call("Page.addScriptToEvaluateOnNewDocument", source=(
        "indexedDB.open = function () {"
        "  throw new DOMException('refused by the test', 'SecurityError'); };"))
    try:
        # Without a store there is no progress to keep, whichever tab holds the lock.
        browser.open(url, keeper=False)
        text, shown = store_line(browser)
        if "Progress is not kept" not in text or "SecurityError" not in text or not shown:
            raise Failure(f"without IndexedDB the page's line is {text!r}, shown clear of the "
                          f"canvas: {shown}")
        if page_state(browser) != ("", 0) or not browser.evaluate("window.quorvanel.step(3)"):
            raise Failure("without IndexedDB the game does not start from defaults")
        if browser.evaluate("window.quorvanel.storedAll()"):
            raise Failure("without IndexedDB the page counts its saves as stored")
    finally:
        browser.call("Page.removeScriptToEvaluateOnNewDocument", identifier=script["identifier"])
    print(f"unwritable store: {len(breaks)} kinds of failed write and a refused IndexedDB, each "
          "said on the page clear of the canvas; the record before stayed")


def play_lines(session, lines, every, ticks=0):
    """Plays runner lines in both, with a shot and a dump each time the tick count passes a
    multiple of `every`; returns the ticks run and the shot names in order."""
    names = []
    for line in lines:
        line = line.split("#")[0].strip()
        if not line:
            continue
        session.run(line)
        words = line.split()
        if words[0] == "tick":
            before, ticks = ticks, ticks + (int(words[1]) if len(words) > 1 else 1)
            if ticks // every != before // every:
                names.append(f"at-{ticks}")
                session.run(f"shot at-{ticks}")
                session.run(f"dump at-{ticks}")
    return ticks, names


def runner_cues(session, names, dump):
    """Every cue of the runner's game: each dump holds those since the one before."""
    return [c for n in names for c in load_dump(session, n)["cues"]] + dump["cues"]


def compare_end(browser, session, dump, cues, what):
    """The page's state at the end against the runner's: the dump's ticks and generator, all the
    game's cues and the progress file."""
    ticks = browser.evaluate("window.quorvanel.ticks()")
    if ticks != dump["tick"]:
        raise Failure(f"{what}: the page ran {ticks} ticks, the runner {dump['tick']}")
    state = browser.evaluate("window.quorvanel.rngSeed()")
    if state != dump["seed"]:
        raise Failure(f"{what}: the page's generator is at {state}, the runner's at "
                      f"{dump['seed']}")
    # The earliest difference first: it is the one that tells what went wrong.
    compare_all_models(session, what)
    compare_models(session, what, browser.evaluate("window.quorvanel.models(true)"), "end", dump)
    page_cues = browser.evaluate("window.quorvanel.cues()")
    if page_cues != cues:
        first = next((i for i, (a, b) in enumerate(zip(page_cues, cues)) if a != b),
                     min(len(page_cues), len(cues)))
        raise Failure(f"{what}: the page's cues differ from the runner's from cue {first}: page "
                      f"{page_cues[first:first + 3]}, runner {cues[first:first + 3]}")
    with open(os.path.join(session.dir, "sim", "quorvanel.dat"), "rb") as f:
        saved = f.read()
    wait_for("the saved progress to reach IndexedDB",
             lambda: browser.evaluate("window.quorvanel.storedAll()"))
    if browser.evaluate("window.quorvanel.progress()") != saved.hex():
        raise Failure(f"{what}: the page's progress file differs from the runner's")
    return page_cues, saved


def differences(page, runner, path=""):
    """Where two JSON values differ, as paths, the first few."""
    if isinstance(page, dict) and isinstance(runner, dict):
        found = [f"{path}.{k}: only in {'the page' if k in page else 'the runner'}"
                 for k in sorted(page.keys() ^ runner.keys())]
        for k in sorted(page.keys() & runner.keys()):
            found += differences(page[k], runner[k], f"{path}.{k}")
        return found[:5]
    if isinstance(page, list) and isinstance(runner, list) and len(page) == len(runner):
        found = []
        for i, (a, b) in enumerate(zip(page, runner)):
            found += differences(a, b, f"{path}[{i}]")
            if len(found) >= 5:
                break
        return found[:5]
    return [] if page == runner else [f"{path}: page {json.dumps(page, ensure_ascii=False)[:80]}, "
                                      f"runner {json.dumps(runner, ensure_ascii=False)[:80]}"]


def compare_models(session, what, page, name, runner):
    """The page's models against the runner's dump of the same moment: every game-state
    variable, the workers, the enemies (their levels, hit points and strengths), the battle lines
    and, where the page gave it, the maze."""
    expected = {k: v for k, v in runner.items() if k not in ("tick", "seed", "cues")}
    if "maze" not in page:
        expected.pop("maze", None)
    found = differences(page, expected)
    if found:
        raise Failure(f"{what}/{name}: the page's game differs from the runner's: " +
                      "; ".join(found))


def compare_all_models(session, what):
    for name, page in session.models:
        compare_models(session, what, page, name, load_dump(session, name))
    return len(session.models)


def load_dump(session, name):
    with open(os.path.join(session.dir, "sim", f"{name}.json"), encoding="utf-8") as f:
        return json.load(f)


# Times the page's own part of its stepped ticks and counts what it puts on the canvas: the
# game's tick, its painting and narration, and the animation frames they ask for, where the frame
# goes onto the canvas and the lines into the log; without the test's round trips.
STEP_TIMER = """(function () {
  var q = window.quorvanel;
  var put = CanvasRenderingContext2D.prototype.putImageData;
  q.puts = 0;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    q.puts += 1;
    return put.apply(this, arguments);
  };
  var step = q.step;
  q.stepMs = 0;
  q.stepTicks = 0;
  q.step = function (count) {
    var start = performance.now();
    var stepped = step(count);
    q.stepMs += performance.now() - start;
    q.stepTicks += count;
    return stepped;
  };
  var frame = window.requestAnimationFrame;
  q.frameMs = 0;
  window.requestAnimationFrame = function (callback) {
    return frame.call(window, function (time) {
      var start = performance.now();
      try { callback(time); } finally { q.frameMs += performance.now() - start; }
    });
  };
  return true;
})()"""


def step_figures(browser):
    """The ticks stepped, the milliseconds the page spent in them and in the animation frames they
    asked for, and the canvas puts, since STEP_TIMER was put in place; once the page has been
    drawn after the last step."""
    drawn(browser)
    return browser.evaluate("[window.quorvanel.stepTicks, "
                            "window.quorvanel.stepMs + window.quorvanel.frameMs, "
                            "window.quorvanel.puts]")


def check_mission5(browser, sim, work, base, recording):
    # The recorded fifth mission: 171 battles down to floor 100, where the enemies' levels are
    # near 100 and every growth factor has been applied a hundred times. Frames every 100 ticks.
    seed, every = 2, 100
    record = progress_record(4)
    s = Session(browser, sim, work, "mission5", progress=record, seed=seed)
    open_with_progress(browser, f"{base}?seed={seed}&stepped", record)
    browser.evaluate(STEP_TIMER)
    with open(recording) as f:
        ticks, names = play_lines(s, f, every)
    stepped, stepped_ms, puts = step_figures(browser)
    s.run("shot end")
    dump = s.replay("end")
    shots = s.compare_shots()

    # What the frames showed, from the runner's dumps at the same ticks: the check is only as
    # good as the deep floors and battles it saw.
    deep = [n for n in names if load_dump(s, n)["maze"]["Floor"] >= 90]
    deep_battles = [n for n in deep if load_dump(s, n)["state"]["BattlePhase"] > 0]
    if not deep_battles:
        raise Failure(f"mission5: no frame shows a battle on floor 90 or deeper ({len(deep)} "
                      "deep frames): the recording no longer goes there")
    if dump["state"]["MissionNo"] != 5 or dump["state"]["TargetFloor"] != 100:
        raise Failure("mission5: the runner's game did not accomplish the fifth mission")
    cues, saved = compare_end(browser, s, dump, runner_cues(s, names, dump), "mission5")
    if saved[101] != 5:
        raise Failure("mission5: the saved progress does not count five missions")
    battles = sum(1 for c in cues if c[1] == "play" and c[2] == "Sentou")
    print(f"mission5: {ticks} ticks, {battles} battles, {shots} frames equal ({len(deep)} on "
          f"floors 90-100, {len(deep_battles)} of them in battle: {', '.join(deep_battles)}), "
          f"{len(cues)} cues, the models at every frame, the generator and the progress file "
          "equal")
    rate = stepped / (stepped_ms / 1000)
    print(f"figures: stepping the fifth mission, {rate:.0f} frames a second ({stepped} ticks in "
          f"{stepped_ms:.0f} ms of the page's own time), {puts} frames put on the canvas")
    return rate


def check_figures(browser, base, work):
    """For the record, not a check (tests never assert on time): what a still tick costs the
    page, and how long the page takes to its first frame against an empty page, both cold."""
    browser.open(f"{base}?seed={SEED}&stepped")
    browser.evaluate(STEP_TIMER)
    # The title settles after 130 ticks; from then on a tick paints nothing.
    browser.evaluate("window.quorvanel.step(200)")
    before, before_ms, before_puts = step_figures(browser)
    browser.evaluate("window.quorvanel.step(5000)")
    after, after_ms, after_puts = step_figures(browser)
    settled_ms = (after_ms - before_ms) / (after - before)

    empty_dir = os.path.join(work, "empty")
    os.makedirs(empty_dir, exist_ok=True)
    with open(os.path.join(empty_dir, "index.html"), "w") as f:
        f.write("<!DOCTYPE html><html><head><title>empty</title></head><body></body></html>\n")
    empty_server = serve(empty_dir)
    empty = f"http://127.0.0.1:{empty_server.server_address[1]}/index.html"
    # The moment of the first frame on the canvas, from the navigation's start.
    marker = browser.call("Page.addScriptToEvaluateOnNewDocument", source="""
      (function () {
        var put = CanvasRenderingContext2D.prototype.putImageData;
        CanvasRenderingContext2D.prototype.putImageData = function () {
          if (window.firstFrameMs === undefined) window.firstFrameMs = performance.now();
          return put.apply(this, arguments);
        };
      })();""")
    browser.call("Network.enable")
    browser.call("Network.setCacheDisabled", cacheDisabled=True)
    game_ms, empty_ms = [], []
    try:
        for _ in range(7):
            browser.call("Page.navigate", url=f"{base}?seed={SEED}")
            wait_for("the page's first frame", lambda: browser.evaluate(
                f"location.href.startsWith('{base}') && window.firstFrameMs !== undefined"))
            game_ms.append(browser.evaluate("window.firstFrameMs"))
            browser.call("Page.navigate", url=empty)
            wait_for("the empty page to load", lambda: browser.evaluate(
                f"location.href === '{empty}' && document.readyState === 'complete' && "
                "performance.getEntriesByType('navigation')[0].loadEventEnd > 0"))
            empty_ms.append(browser.evaluate(
                "performance.getEntriesByType('navigation')[0].loadEventEnd"))
    finally:
        browser.call("Network.setCacheDisabled", cacheDisabled=False)
        browser.call("Page.removeScriptToEvaluateOnNewDocument", identifier=marker["identifier"])
        empty_server.shutdown()
    game, blank = statistics.median(game_ms), statistics.median(empty_ms)
    print(f"figures: a settled-title tick {settled_ms * 1000:.1f} us, "
          f"{after_puts - before_puts} frames put in {after - before} such ticks; the first "
          f"frame {game:.1f} ms after navigating, cold, against {blank:.1f} ms for an empty page: "
          f"{game / blank:.2f} x (medians of {len(game_ms)})")
    return game / blank


# Keys of a random game: arrows walk, digits choose; the keypad's digits now and then.
RANDOM_KEYS = ["up"] * 6 + ["left", "right", "down"] * 2 + [str(d) for d in range(10)] * 2


def random_script(rng, ticks):
    lines, ran = [], 0
    while ran < ticks:
        key = rng.choice(RANDOM_KEYS)
        if key.isdigit() and rng.random() < 0.2:
            key = "kp" + key
        wait = rng.randint(1, 4)
        if rng.random() < 0.1:
            # Held over a few ticks: the pad's samples see it down, then up.
            lines += [f"down {key}", f"tick {wait}", f"up {key}"]
            ran += wait
            wait = rng.randint(1, 3)
        else:
            lines.append(f"tap {key}")
        lines.append(f"tick {wait}")
        ran += wait
    return lines


def check_random_games(browser, sim, work, base):
    # Random keys from a fixed generator, each game from a random progress record: whatever the
    # keys lead to, the page must show what the runner shows.
    for game in range(3):
        rng = random.Random(7919 + game)
        seed = rng.randrange(1 << 32)
        record = progress_record(rng.randint(0, 4),
                                 [f for f in range(1, 101) if rng.random() < 0.3])
        lines = random_script(rng, 3000)
        s = Session(browser, sim, work, f"random{game}", progress=record, seed=seed)
        open_with_progress(browser, f"{base}?seed={seed}&stepped", record)
        ticks, names = play_lines(s, lines, 250)
        s.run("shot end")
        dump = s.replay("end")
        shots = s.compare_shots()
        cues, _ = compare_end(browser, s, dump, runner_cues(s, names, dump), f"random{game}")
        battles = sum(1 for c in cues if c[1] == "play" and c[2] == "Sentou")
        deepest = max(load_dump(s, n)["maze"]["Floor"] for n in names)
        print(f"random{game}: seed {seed}, {ticks} ticks, {len(lines)} lines, {shots} frames, "
              f"the models and {len(cues)} cues equal ({battles} battles, floors down to "
              f"{deepest}, {dump['state']['MissionNo']} missions at the end)")


def with_page(page_dir, work, checks):
    """Serves the page, opens it in Chromium and runs checks(browser, base); a failure is said
    with what the page wrote to its console. The exit status."""
    server = serve(page_dir)
    base = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    browser = Browser(work)
    try:
        checks(browser, base)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        for line in browser.console:
            print(f"  page: {line}", file=sys.stderr)
        return 1
    finally:
        browser.close()
        server.shutdown()
    return 0


def measure(browser, base, sim, recording, work, runs):
    """The page's figures alone, for scripts/measure-page: the recorded fifth mission stepped
    `runs` times and the first frame against an empty page as often, then the medians."""
    rates, firsts = [], []
    for _ in range(runs):
        rates.append(check_mission5(browser, sim, work, base, recording))
        firsts.append(check_figures(browser, base, work))
    print(f"page: stepping {statistics.median(rates):.0f} frames a second, the first frame "
          f"{statistics.median(firsts):.2f} x an empty page's (medians of {runs} runs)")


def check_all(browser, base, sim, autoplay, recording, work):
    started = time.monotonic()
    saved = check_mission(browser, sim, work, base)
    check_reload(browser, sim, work, base, saved)
    check_clock(browser, sim, work, base, saved)
    check_help(browser, sim, work, base, saved)
    check_damaged_store(browser, base)
    check_two_tabs(browser, base)
    check_unwritable_store(browser, base)
    check_long_seed(browser, base)
    check_keys_before_progress(browser, base)
    page_started = time.monotonic()
    check_page_text(browser, base)
    check_layout(browser, base)
    check_touch(browser, sim, work, base)
    check_phone_page(browser, work, base)
    check_narration(browser, sim, work, base)
    page_checks = time.monotonic() - page_started
    check_battles(browser, sim, autoplay, work, base)
    first_mission = time.monotonic()
    check_mission5(browser, sim, work, base, recording)
    fifth_mission = time.monotonic()
    check_random_games(browser, sim, work, base)
    check_figures(browser, base, work)
    # For the record, not a check: how long the parts took on this machine.
    print(f"took {first_mission - started:.0f} s for the first mission's checks "
          f"({page_checks:.0f} s of them for the page's text, layout and touch buttons), "
          f"{fifth_mission - first_mission:.0f} s for the fifth mission, "
          f"{time.monotonic() - fifth_mission:.0f} s for the random games")


def main():
    if len(sys.argv) == 7 and sys.argv[1] == "--figures":
        runs, page_dir, sim, recording, work = sys.argv[2:]
        return with_page(page_dir, work, lambda browser, base: measure(
            browser, base, sim, recording, work, int(runs)))
    if len(sys.argv) != 6:
        print(__doc__, file=sys.stderr)
        return 2
    page_dir, sim, autoplay, recording, work = sys.argv[1:]
    return with_page(page_dir, work, lambda browser, base: check_all(
        browser, base, sim, autoplay, recording, work))


if __name__ == "__main__":
    sys.exit(main())
