#!/usr/bin/python3
"""The browser page's figures, measured in headless Chromium on this machine:
page load (IWAD in the browser's cache) to the level screen, Enter to E1M5's
map drawn, the CPU share of the idle tab (and of all the browser's
processes) on the level screen and in the editor, and the gzipped size of
kaz.wasm and kaz.js.  One line each.

usage: web.py PAGE_DIR"""
import gzip
import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Server, wait_for  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

RUNS = 9
IDLE_SECONDS = 10


def descendants(pid):
    """pid and every process below it."""
    kids = {}
    for p in os.listdir("/proc"):
        if p.isdigit():
            try:
                with open("/proc/%s/stat" % p) as f:
                    ppid = int(f.read().rsplit(")", 1)[1].split()[1])
                kids.setdefault(ppid, []).append(int(p))
            except (OSError, IndexError, ValueError):
                pass
    out, todo = [], [pid]
    while todo:
        p = todo.pop()
        out.append(p)
        todo += kids.get(p, [])
    return out


def cpu_seconds(pids):
    """CPU time of every thread of the processes, from the scheduler's own count."""
    total = 0
    for p in pids:
        try:
            for t in os.listdir("/proc/%d/task" % p):
                with open("/proc/%d/task/%s/schedstat" % (p, t)) as f:
                    total += int(f.read().split()[0])
        except (OSError, IndexError, ValueError):
            pass
    return total / 1e9


def is_tab(pid):
    """Whether the process renders a page (not the browser's own user interface)."""
    try:
        with open("/proc/%d/cmdline" % pid) as f:
            # Chromium rewrites its children's command lines as one string.
            args = f.read().replace("\0", " ").split()
    except OSError:
        return False
    return "--type=renderer" in args and "--top-chrome-webui" not in args


def idle_share(browser):
    """The CPU of the tab's renderer and of all the browser's processes over
    ten idle seconds, in % of one core, once what the last load or step
    started has settled."""
    time.sleep(3)
    driver = browser.driver.service.process.pid
    pids = [p for p in descendants(driver) if p != driver]
    tab = [p for p in pids if is_tab(p)]
    c0, r0, t0 = cpu_seconds(pids), cpu_seconds(tab), time.monotonic()
    time.sleep(IDLE_SECONDS)
    c1, r1, t1 = cpu_seconds(pids), cpu_seconds(tab), time.monotonic()
    return "%.2f %% of one core (the tab's renderer; all the browser's processes %.2f %%)" % (
        100 * (r1 - r0) / (t1 - t0), 100 * (c1 - c0) / (t1 - t0))


def graphics(browser):
    return browser.js("var c = document.querySelector('#kaz canvas:not([hidden])');"
                      "return c ? c.width : 0") == 320


def main():
    page = sys.argv[1]
    scratch = tempfile.TemporaryDirectory()
    server = Server(page)
    browser = None
    try:
        browser = Browser(server.url, scratch.name, os.path.join(scratch.name, "profile"))
        loads = []
        for _ in range(RUNS):
            browser.reload()
            loads.append(wait_for("the level screen mark", lambda: browser.js(
                "var m = performance.getEntriesByName('kaz-level-screen');"
                "return m.length ? m[0].startTime : 0")))
        print("web: page load to the level screen %.0f ms (median of %d, IWAD cached)"
              % (statistics.median(loads), RUNS))

        print("web: idle level screen " + idle_share(browser))

        browser.keys(*[Keys.ARROW_DOWN] * 4)
        browser.js("""window.kazTimes = []; window.kazStores = [];
            var FS = window.kazModule.FS, syncfs = FS.syncfs;
            FS.syncfs = function (load, done) {
                // Nothing but kaz.inf is written in these runs, and its store
                // may start after the picture, so every store counts.
                var t = performance.now();
                return syncfs.call(FS, load, function (err) {
                    window.kazStores.push(performance.now() - t);
                    done(err);
                });
            };
            document.addEventListener('keydown', function (e) {
                if (e.key == 'Enter') window.kazEnter = performance.now();
            }, true);
            window.kazModule.onPicture = function () {
                var c = document.querySelector('#kaz canvas:not([hidden])');
                if (c.width == 320 && window.kazEnter) {
                    window.kazTimes.push(performance.now() - window.kazEnter);
                    window.kazEnter = 0;
                }
            };""")
        for i in range(RUNS):
            browser.keys(Keys.ENTER)
            wait_for("E1M5 drawn", lambda: browser.js("return window.kazTimes.length") > i)
            if i < RUNS - 1:
                browser.keys(Keys.ESCAPE)
                wait_for("the level screen", lambda: not graphics(browser))
        times, stores = browser.js("return [window.kazTimes, window.kazStores]")
        print("web: Enter to E1M5 drawn %.1f ms (median of %d; kaz.inf stored in the browser's "
              "storage meanwhile, not waited for, %.1f ms)" % (statistics.median(times), RUNS,
                                                               statistics.median(stores)))

        print("web: idle editor E1M5 " + idle_share(browser))
    finally:
        if browser:
            browser.quit()
        server.stop()
        scratch.cleanup()
    for name in ("kaz.wasm", "kaz.js"):
        with open(os.path.join(page, name), "rb") as f:
            data = f.read()
        print("web: %s %d bytes, %d gzipped" % (name, len(data), len(gzip.compress(data, 9))))


if __name__ == "__main__":
    main()
