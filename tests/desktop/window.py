#!/usr/bin/env python3
"""The program as users run it, in a real window under Xvfb, driven with
xdotool and read back from window dumps (xwd):

  - the level screen shows: the title bar's colour and the highlight on E1M1;
  - the arrows move the highlight and Enter opens E1M1;
  - a key and a click reach the program: W saves KAZ_E1M1.WAD, whose ten
    lumps equal the IWAD's, and a click on a vertex opens the linedef editor,
    which a right click closes;
  - closing the window on an unchanged level returns to the level screen;
    Esc there ends the program with exit code 0;
  - started again, a thing dragged and not saved, a termination request
    (SIGTERM) ends the program with exit code 0 within a second, the drag
    saved and the PWAD that was there kept as KAZ_E1M1.BAK.

    window.py FALLBACK   the program is $KAZ_RELEASE_BUILD/kaz, or FALLBACK

Exit code 77 (skipped) only when a tool is missing and cannot be installed.
Every wait is bounded, so a program that hangs fails the test instead.
"""
import ctypes
import ctypes.util
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import screen  # noqa: E402  (the window dump reader)

IWAD = "/usr/share/games/doom/freedoom1.wad"
TOOLS = ("Xvfb", "xdotool", "xwd")
LUMPS = ("THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS", "SSECTORS", "NODES",
         "SECTORS", "REJECT", "BLOCKMAP")
VERTEX, FACE, DRAGGABLE = 114, 90, (177, 200, 231)
TITLE_GREY, BLUE, BLACK = (170, 170, 170), (0, 0, 170), (0, 0, 0)


class Failure(Exception):
    pass


def check(ok, what):
    if not ok:
        raise Failure(what)


def within(seconds, test):
    """Polls test every tenth of a second; its last result."""
    end = time.monotonic() + seconds
    while True:
        result = test()
        if result or time.monotonic() > end:
            return result
        time.sleep(0.1)


def tools_ready():
    return all(shutil.which(t) for t in TOOLS) and os.path.isfile(IWAD)


def wad_lumps(path):
    """A WAD's directory as (name, bytes) pairs, in order."""
    data = open(path, "rb").read()
    count, offset = struct.unpack("<ii", data[4:12])
    lumps = []
    for i in range(count):
        pos, size, name = struct.unpack("<ii8s", data[offset + 16 * i: offset + 16 * i + 16])
        lumps.append((name.rstrip(b"\0").decode("latin-1"), data[pos:pos + size]))
    return lumps


def level_lumps(path, level):
    lumps = wad_lumps(path)
    names = [n for n, _ in lumps]
    start = names.index(level) + 1
    return dict(lumps[start:start + len(LUMPS)])


def palette():
    """The game's colours as the window shows them: 6-bit DAC values widened."""
    pal = dict(wad_lumps(IWAD))["PLAYPAL"]
    widen = [(v * 255 + 31) // 63 for v in range(64)]
    return [tuple(widen[pal[3 * i + c] >> 2] for c in range(3)) for i in range(256)]


class Display:
    """A fresh X server, and the program's window on it."""

    def __init__(self, scratch):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        end = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < end:
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        check(number.strip(), "Xvfb did not start")
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name, SDL_AUDIODRIVER="dummy",
                        ASAN_OPTIONS="detect_leaks=0")
        self.scratch = scratch
        self.window = None
        # On a loaded machine the server has been seen to name its display a
        # moment before it takes connections; the program gets one try only.
        check(within(20, lambda: self.run("xdotool", "getdisplaygeometry").returncode == 0),
              "Xvfb takes no connections")

    def close(self):
        self.server.kill()
        self.server.wait()

    def run(self, *args):
        return subprocess.run(args, env=self.env, capture_output=True, text=True, timeout=20)

    def find_window(self, pid):
        def search():
            out = self.run("xdotool", "search", "--onlyvisible", "--pid", str(pid)).stdout.split()
            return out[0] if out else None
        self.window = within(20, search)
        check(self.window, "no window appeared")
        self.run("xdotool", "windowfocus", "--sync", self.window)

    def dump(self):
        """The window's picture: (width, height, rgb(x, y))."""
        path = os.path.join(self.scratch, "window.xwd")
        with open(path, "wb") as out:
            subprocess.run(["xwd", "-silent", "-id", self.window], env=self.env, stdout=out,
                           timeout=20, check=True)
        return screen.load(path)

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "150", *keys)

    def hold(self, key, seconds=0.3):
        self.run("xdotool", "keydown", key)
        time.sleep(seconds)
        self.run("xdotool", "keyup", key)

    def move(self, x, y):
        self.run("xdotool", "mousemove", "--window", self.window, str(x), str(y))

    def button(self, action, number):
        self.run("xdotool", action, str(number))

    def close_window(self):
        """Asks the window to close, as a window manager's close button does."""
        x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                        ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):
            _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(Event)]
        x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        display = x11.XOpenDisplay(self.name.encode())
        check(display, "cannot open the display to close the window")
        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = int(self.window)
        event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(display, int(self.window), 0, 0, ctypes.byref(event))
        x11.XFlush(display)
        x11.XCloseDisplay(display)


def cell_colour(picture, col, row):
    """The background colour of a text cell: the first window pixel that
    shows its glyph's pixel (1, 1), blank in every glyph."""
    width, height, rgb = picture
    px, py, pw, ph = screen.picture(width, height)
    tw, th = screen.COLS * screen.CELLW, screen.ROWS * screen.CELLH
    x = ((col * screen.CELLW + 1) * pw + tw - 1) // tw
    y = ((row * screen.CELLH + 1) * ph + th - 1) // th
    return rgb(px + x, py + y)


def level_screen(display, level_row):
    """The level screen shows, the highlight on the level at level_row of
    the first episode (E1M1 is row 5)."""
    picture = display.dump()
    title = cell_colour(picture, 40, 0)
    others = [r for r in range(5, 14) if r != level_row]
    return (title == TITLE_GREY and cell_colour(picture, 4, level_row) == BLACK
            and all(cell_colour(picture, 4, r) == BLUE for r in others))


def page_pixels(display, colours):
    """Page pixels (x, y) of the 320x200 window showing one of colours, clear
    of the edges (which would pan), and where each shows in the window."""
    width, height, rgb = display.dump()
    px, py, pw, ph = screen.picture(width, height)
    found = {}
    for wy in range(py, py + ph, 2):
        for wx in range(px, px + pw, 2):
            if rgb(wx, wy) in colours:
                x, y = (wx - px) * 320 // pw, (wy - py) * 200 // ph
                if 10 <= x < 310 and 10 <= y < 190:
                    found[(x, y)] = (px + (2 * x + 1) * pw // 640, py + (2 * y + 1) * ph // 400)
    return found


def count(display, colour):
    width, height, rgb = display.dump()
    return sum(rgb(x, y) == colour for y in range(0, height, 2) for x in range(0, width, 2))


class Program:
    def __init__(self, display, kaz):
        self.log = open(os.path.join(display.scratch, "kaz.log"), "ab")
        # On a loaded machine SDL has been seen to miss a display that other
        # clients reach, and to start without one; the program then ends at
        # once with its no-display message, and one more start is fair.
        for attempt in (1, 2):
            self.proc = subprocess.Popen([kaz], cwd=display.scratch, env=display.env,
                                         stdout=self.log, stderr=self.log)
            if attempt == 2 or self.ended(2) is None:
                break
        display.find_window(self.proc.pid)

    def ended(self, seconds):
        try:
            return self.proc.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        self.log.close()


def open_e1m1(display, pal):
    display.key("Down", "Down")
    check(within(10, lambda: level_screen(display, 7)), "Down, Down did not highlight E1M3")
    display.key("Up", "Up")
    check(within(10, lambda: level_screen(display, 5)), "Up, Up did not highlight E1M1")
    display.key("Return")
    check(within(20, lambda: len(page_pixels(display, {pal[VERTEX]})) > 20),
          "Enter did not show E1M1's map")


def first_run(display, kaz, pal):
    prog = Program(display, kaz)
    try:
        check(within(20, lambda: level_screen(display, 5)),
              "the level screen does not show with the highlight on E1M1")
        open_e1m1(display, pal)

        display.hold("w")
        check(within(20, lambda: os.path.exists("KAZ_E1M1.WAD")), "W saved no KAZ_E1M1.WAD")
        saved, game = level_lumps("KAZ_E1M1.WAD", "E1M1"), level_lumps(IWAD, "E1M1")
        check(sorted(saved) == sorted(LUMPS), "KAZ_E1M1.WAD lacks level lumps")
        for name in LUMPS:
            check(saved[name] == game[name], "the saved %s differs from the IWAD's" % name)

        # Not every vertex starts a linedef; the first that does opens its editor.
        before = count(display, pal[FACE])
        opened = False
        for (x, y), (wx, wy) in list(page_pixels(display, {pal[VERTEX]}).items())[:40]:
            display.move(wx, wy)
            display.button("click", 1)
            if within(2, lambda: count(display, pal[FACE]) > before + 5000):
                opened = True
                break
        check(opened, "no click on a vertex opened the linedef editor")
        display.button("click", 3)
        check(within(10, lambda: count(display, pal[FACE]) <= before),
              "a right click did not close the linedef editor")

        display.close_window()
        check(within(10, lambda: level_screen(display, 5)),
              "closing the window on an unchanged level did not return to the level screen")
        display.key("Escape")
        status = prog.ended(10)
        check(status == 0, "Esc on the level screen ended with %s" % status)
    finally:
        prog.stop()


def second_run(display, kaz, pal):
    before = open("KAZ_E1M1.WAD", "rb").read()
    prog = Program(display, kaz)
    try:
        check(within(20, lambda: level_screen(display, 5)), "the level screen does not show")
        open_e1m1(display, pal)
        things = page_pixels(display, {pal[c] for c in DRAGGABLE})
        check(things, "no thing that can be dragged shows")
        (x, y), (wx, wy) = next(iter(things.items()))
        display.move(wx, wy)
        display.button("mousedown", 3)
        for step in range(1, 6):
            display.move(wx + 6 * step, wy + 6 * step)
            time.sleep(0.1)
        display.button("mouseup", 3)
        time.sleep(0.5)
        check(prog.proc.poll() is None, "the program ended during the drag")
        start = time.monotonic()
        prog.proc.send_signal(signal.SIGTERM)
        status = prog.ended(10)
        took = time.monotonic() - start
        check(status == 0, "SIGTERM ended the program with %s" % status)
        check(took < 1.0, "SIGTERM took %.2f s to end the program" % took)
    finally:
        prog.stop()
    check(os.path.exists("KAZ_E1M1.BAK") and open("KAZ_E1M1.BAK", "rb").read() == before,
          "the PWAD that was there is not kept as KAZ_E1M1.BAK")
    old, new = level_lumps("KAZ_E1M1.BAK", "E1M1"), level_lumps("KAZ_E1M1.WAD", "E1M1")
    check(new["THINGS"] != old["THINGS"], "the dragged thing was not saved")
    for name in LUMPS[1:]:
        check(new[name] == old[name], "%s changed though only a thing moved" % name)


def main():
    if not tools_ready():
        subprocess.run([os.path.join(TOP, "scripts", "install-deps")])
        if not tools_ready():
            print("SKIP: one of %s or Freedoom's IWAD is missing and cannot be installed"
                  % ", ".join(TOOLS))
            return 77
    release = os.environ.get("KAZ_RELEASE_BUILD")
    kaz = os.path.join(release, "kaz") if release else sys.argv[1]
    check(os.access(kaz, os.X_OK), "no program at %s" % kaz)
    pal = palette()
    scratch = tempfile.mkdtemp(prefix="kazwindow.")
    shutil.copy(os.path.join(TOP, "data", "OBJECTS.DAT"), scratch)
    with open(os.path.join(scratch, "kaz.inf"), "w") as inf:
        inf.write(IWAD + "\n")
    os.chdir(scratch)
    display = Display(scratch)
    try:
        first_run(display, kaz, pal)
        second_run(display, kaz, pal)
    except Failure as failure:
        log = open(os.path.join(scratch, "kaz.log"), errors="replace").read()
        print("FAIL: %s\n%s" % (failure, log))
        return 1
    finally:
        display.close()
        os.chdir("/")
        shutil.rmtree(scratch, ignore_errors=True)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
