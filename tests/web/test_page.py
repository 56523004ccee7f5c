#!/usr/bin/python3
"""KAZ's page in headless Chromium, step by step beside the native program's
pictures and PWAD for the same input (kaz_webref): the level screen, arrows
and Enter opening E1M2, a click on a vertex opening the linedef dialog,
"Secret " toggled and W saving, the downloaded PWAD (the native program's
bytes, and played by chocolate-doom through kaz_webplay), a save the browser's
storage refuses ("PWAD Write Failed", the previous PWAD kept), a reload that
keeps the PWAD and kaz.inf and opens the level from the PWAD, F9 finding no
game engine, a PWAD uploaded, one the storage refuses kept for the session
with a note, a damaged WAD through "Open your own WAD" showing the error box,
the location typed back by hand, and quitting and starting again.

usage: test_page.py PAGE_DIR REF_DIR WEBPLAY [--shot PNG]"""
import os
import subprocess
import sys
import tempfile

from selenium.webdriver.common.keys import Keys

from browser import Browser, Server, read_png, region, wait_for

IWAD = "/usr/share/games/doom/freedoom1.wad"
SECRET = (85, 31)
NO = (160, 104)

# The browser's storage refusing every write, as a full disk would, and back.
REFUSE = """window.kazPut = IDBObjectStore.prototype.put;
IDBObjectStore.prototype.put = function () {
    throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
};"""
ALLOW = "IDBObjectStore.prototype.put = window.kazPut;"


def same(what, browser, want, box):
    """Waits until the canvas shows the box (x0, y0, x1, y1) of want."""
    def shows():
        got = browser.canvas()
        return got[:2] == want[:2] and region(got, *box) == region(want, *box)
    wait_for(what, shows, 30)


def level_screen(browser, ref):
    # The title bar, the three episode boxes with their shadows and the
    # highlight: text rows 0-15 (the blinking cursor is on row 18).
    same("the level screen", browser, ref["levelscreen"], (0, 0, 640, 16 * 16))


def open_e1m2(browser, vertex, picture, what):
    browser.keys(Keys.ARROW_RIGHT, Keys.ARROW_DOWN, Keys.ARROW_LEFT, Keys.ENTER)
    wait_for("the graphics mode", lambda: browser.canvas()[:2] == (320, 200))
    browser.click(*vertex)
    same(what, browser, picture, (0, 0, 320, 200))


def graphics(browser):
    return browser.canvas()[:2] == (320, 200)


def close_and_leave(browser):
    browser.rightclick(250, 150)
    browser.keys(Keys.ESCAPE)
    wait_for("the level screen again", lambda: browser.canvas()[:2] == (640, 400))


def pwad_listed(browser):
    return browser.js("return Array.from(document.querySelectorAll('#pwads a'))"
                      ".map(function (a) { return a.textContent; })")


def main():
    page, refdir, webplay = sys.argv[1], sys.argv[2], sys.argv[3]
    shot = sys.argv[5] if len(sys.argv) > 5 and sys.argv[4] == "--shot" else None
    ref = {n: read_png(os.path.join(refdir, n + ".png"))
           for n in ("levelscreen", "linedef", "failed", "savechanges", "reopened", "noengine", "errorbox")}
    with open(os.path.join(refdir, "KAZ_E1M2.WAD"), "rb") as f:
        refpwad = f.read()
    with open(os.path.join(refdir, "vertex.txt")) as f:
        vertex = tuple(int(v) for v in f.read().split())
    # The reopened level must look different, or that check proves nothing.
    assert ref["linedef"] != ref["reopened"], "the toggled flag does not show"

    scratch = tempfile.TemporaryDirectory()
    downloads = os.path.join(scratch.name, "downloads")
    os.mkdir(downloads)
    server = Server(page)
    browser = None
    try:
        browser = Browser(server.url, downloads, os.path.join(scratch.name, "profile"))
        level_screen(browser, ref)
        assert browser.file("/kaz/kaz.inf") == (IWAD + "\n").encode(), "kaz.inf names the IWAD"

        open_e1m2(browser, vertex, ref["linedef"], "the linedef dialog")
        browser.click(*SECRET)
        browser.rightclick(250, 150)
        browser.at(250, 150).perform()
        browser.keys("w")
        wait_for("the saved PWAD in the list", lambda: "KAZ_E1M2.WAD" in pwad_listed(browser))
        browser.driver.find_element("link text", "KAZ_E1M2.WAD").click()
        saved = os.path.join(downloads, "KAZ_E1M2.WAD")
        wait_for("the download", lambda: os.listdir(downloads) == ["KAZ_E1M2.WAD"])
        with open(saved, "rb") as f:
            got = f.read()
        assert got == refpwad, "the downloaded PWAD (%d bytes) is the one the native program " \
            "writes (%d bytes)" % (len(got), len(refpwad))
        # The engine bounds its own run; this bounds the tool around it.
        played = subprocess.run([webplay, saved, "1", "2"], timeout=300)
        assert played.returncode == 0, "chocolate-doom plays the downloaded PWAD's E1M2"

        browser.click(*vertex)
        browser.click(*SECRET)
        browser.rightclick(250, 150)
        browser.at(250, 150).perform()
        browser.js(REFUSE)
        browser.keys("w")
        same("PWAD Write Failed", browser, ref["failed"], (0, 0, 320, 200))
        browser.js(ALLOW)
        assert browser.file("/kaz/KAZ_E1M2.WAD") == refpwad, "the previous PWAD kept"
        browser.click(250, 150)
        browser.keys(Keys.ESCAPE)
        same("Save Changes?", browser, ref["savechanges"], (0, 0, 320, 200))
        browser.click(*NO)
        wait_for("the level screen after the editor", lambda: browser.canvas()[:2] == (640, 400))

        browser.reload()
        level_screen(browser, ref)
        assert browser.file("/kaz/kaz.inf") == (IWAD + "\n").encode(), "kaz.inf kept"
        assert browser.file("/kaz/KAZ_E1M2.WAD") == refpwad, "the PWAD kept"
        assert "KAZ_E1M2.WAD" in pwad_listed(browser), "the PWAD listed after a reload"
        open_e1m2(browser, vertex, ref["reopened"], "the linedef dialog of the level from its PWAD")
        assert browser.element("kaz").value_of_css_property("cursor") == "none", \
            "the system pointer hidden over the picture in the graphics mode"
        if shot:
            browser.driver.save_screenshot(shot)
        browser.rightclick(250, 150)
        browser.at(250, 150).perform()
        browser.keys(Keys.F9)
        same("No Game Engine Found", browser, ref["noengine"], (0, 0, 320, 200))
        browser.click(250, 150)
        browser.keys(Keys.ESCAPE)
        wait_for("the level screen again", lambda: browser.canvas()[:2] == (640, 400))
        assert browser.element("kaz").value_of_css_property("cursor") != "none", \
            "the system pointer shown over the text screen"

        # A PWAD of the user's, uploaded, is the level's PWAD from then on.
        upload = os.path.join(scratch.name, "kaz_e1m3.wad")
        with open(upload, "wb") as f:
            f.write(refpwad)
        browser.element("pwadupload").send_keys(upload)
        wait_for("the uploaded PWAD in the list", lambda: "KAZ_E1M3.WAD" in pwad_listed(browser))
        assert browser.file("/kaz/KAZ_E1M3.WAD") == refpwad, "the uploaded PWAD in the working folder"
        # One the storage refuses stays in the working folder, with a word
        # that it is not kept.
        refused = os.path.join(scratch.name, "kaz_e1m4.wad")
        with open(refused, "wb") as f:
            f.write(refpwad)
        browser.js(REFUSE)
        browser.element("pwadupload").send_keys(refused)
        wait_for("the page's word on the refused PWAD", lambda: browser.element("pwadnote").text)
        browser.js(ALLOW)
        assert "KAZ_E1M4.WAD" in browser.element("pwadnote").text, "the note names the refused PWAD"
        assert "KAZ_E1M4.WAD" in pwad_listed(browser), "the refused PWAD listed"
        assert browser.file("/kaz/KAZ_E1M4.WAD") == refpwad, "the refused PWAD in the working folder"
        assert browser.file("/kaz/KAZ_E1M3.WAD") == refpwad, "the PWAD uploaded before kept"

        bad = os.path.join(scratch.name, "damaged.wad")
        with open(bad, "wb") as f:
            f.write(b"PWAD" + (1000).to_bytes(4, "little") + (999999).to_bytes(4, "little") + bytes(64))
        browser.element("ownwad").send_keys(bad)
        wait_for("the page's word on the file", lambda: browser.element("ownwadnote").text)
        browser.keys(Keys.ENTER)
        # The box's borders and its second line from column 22: the words
        # before it blink.
        box = ref["errorbox"]
        same("the error box's top", browser, box, (0, 352, 640, 368))
        same("the error box's text", browser, box, (176, 368, 640, 400))
        browser.keys(Keys.SPACE)

        # The location typed back by hand opens the level, and kaz.inf keeps it.
        browser.keys(*[Keys.BACKSPACE] * 49)
        browser.keys(IWAD, Keys.ENTER)
        wait_for("the level from the typed location", lambda: graphics(browser))
        assert browser.file("/kaz/kaz.inf") == (IWAD + "\n").encode(), "kaz.inf holds the typed location"
        close_and_leave(browser)

        browser.keys(Keys.ESCAPE)
        wait_for("the page's message that KAZ has ended", lambda: browser.element("ended").is_displayed())
        browser.element("restart").click()
        browser.wait_started()
        level_screen(browser, ref)
    finally:
        if browser:
            browser.quit()
        server.stop()
        scratch.cleanup()
    print("web page: all steps passed")


if __name__ == "__main__":
    main()
