"""The served page in headless Chromium, for the browser test and the
figures: a server on a free port of 127.0.0.1, the browser, and reads of the
canvas and the page's files.  Every wait is bounded."""
import base64
import socket
import struct
import subprocess
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains

PYTHON = "/usr/bin/python3"   # Debian's, which has selenium
CHROMEDRIVER = "/usr/bin/chromedriver"


class Timeout(Exception):
    pass


def wait_for(what, test, seconds=30, step=0.05):
    """Polls test until it gives something true; Timeout names what."""
    end = time.monotonic() + seconds
    while True:
        got = test()
        if got:
            return got
        if time.monotonic() > end:
            raise Timeout("gave up after %gs waiting for %s" % (seconds, what))
        time.sleep(step)


class Server:
    """python3 -m http.server on a free port of 127.0.0.1, stopped by stop()."""

    def __init__(self, folder):
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            self.port = s.getsockname()[1]
        self.proc = subprocess.Popen(
            [PYTHON, "-m", "http.server", str(self.port), "--bind", "127.0.0.1",
             "--directory", folder], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.url = "http://127.0.0.1:%d/" % self.port

        def answers():
            try:
                socket.create_connection(("127.0.0.1", self.port), 0.2).close()
                return True
            except OSError:
                return False
        wait_for("the page server", answers, 10)

    def stop(self):
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


class Browser:
    """Headless Chromium on the page, with downloads into a folder."""

    def __init__(self, url, downloads, profile):
        o = webdriver.ChromeOptions()
        for a in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage",
                  "--window-size=1400,1000", "--user-data-dir=" + profile):
            o.add_argument(a)
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=o)
        self.driver.set_script_timeout(30)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": downloads})
        self.url = url
        self.load()

    def load(self):
        self.driver.get(self.url)
        self.wait_started()

    def reload(self):
        self.driver.refresh()
        self.wait_started()

    def wait_started(self, seconds=60):
        wait_for("the page to start KAZ", lambda: self.js(
            "return !!window.kazModule && document.getElementById('loading').hidden"), seconds)

    def quit(self):
        self.driver.quit()

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def canvas(self):
        """The shown canvas's size and its pixels as RGB, row by row; (0, 0, b"")
        before the first picture."""
        w, h, data = self.js("""
            var c = document.querySelector('#kaz canvas:not([hidden])');
            if (!c) return [0, 0, ''];
            var d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data, s = '';
            for (var i = 0; i < d.length; i += 32768)
                s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));
            return [c.width, c.height, btoa(s)];""")
        rgba = base64.b64decode(data)
        rgb = bytearray(w * h * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = rgba[0::4], rgba[1::4], rgba[2::4]
        return w, h, bytes(rgb)

    def element(self, id):
        return self.driver.find_element("id", id)

    def keys(self, *keys):
        self.js("document.getElementById('kaz').focus()")
        chain = ActionChains(self.driver)
        for k in keys:
            chain.send_keys(k)
        chain.perform()

    def at(self, x, y):
        """An action chain with the pointer on page pixel (x, y) of the 320x200 window."""
        c = self.element("kaz")
        r = c.rect
        # The middle of the CSS pixels that show (x, y), from the canvas's middle.
        dx = int((x + 0.5) * r["width"] / 320 - r["width"] / 2)
        dy = int((y + 0.5) * r["height"] / 200 - r["height"] / 2)
        return ActionChains(self.driver).move_to_element_with_offset(c, dx, dy)

    def click(self, x, y):
        self.at(x, y).click().perform()

    def rightclick(self, x, y):
        self.at(x, y).context_click().perform()

    def file(self, path):
        """A file of the page's file system, or None."""
        data = self.js("""
            var FS = window.kazModule.FS;
            if (!FS.analyzePath(arguments[0]).exists) return null;
            var d = FS.readFile(arguments[0]), s = '';
            for (var i = 0; i < d.length; i += 32768)
                s += String.fromCharCode.apply(null, d.subarray(i, i + 32768));
            return btoa(s);""", path)
        return None if data is None else base64.b64decode(data)


def read_png(path):
    """Width, height and RGB rows of an 8-bit RGB PNG, as the native driver writes them."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour == 2 and interlace == 0, path
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw, stride, out, prev = zlib.decompress(idat), w * 3, bytearray(), bytearray(w * 3)
    for y in range(h):
        kind, row = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = row[i - 3] if i >= 3 else 0
            b = prev[i]
            c = prev[i - 3] if i >= 3 else 0
            if kind == 1:
                row[i] = (row[i] + a) & 255
            elif kind == 2:
                row[i] = (row[i] + b) & 255
            elif kind == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out += row
        prev = row
    return w, h, bytes(out)


def region(picture, x0, y0, x1, y1):
    """The RGB bytes of the rectangle x0 <= x < x1, y0 <= y < y1."""
    w, _, rgb = picture
    return b"".join(rgb[(y * w + x0) * 3:(y * w + x1) * 3] for y in range(y0, y1))

