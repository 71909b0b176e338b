"""What both pages' browser tests share: the check log, a static server for
the built folder, a headless Chromium and waiting on a script's answer."""
import functools
import http.server
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

failures = []


# The longest a timer may wait while the page works through a long paste or
# file: a page that did the work in one piece froze for many seconds (minutes,
# for a 1 MB paste), while a busy test machine alone delays a timer by some
# hundreds of milliseconds.
RESPONSIVE_MS = 1000


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def summary():
    """Prints the outcome and returns the exit code."""
    print(f"{len(failures)} failed" if failures else "all passed")
    return 1 if failures else 0


def wait_for(driver, script, timeout=20):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if driver.execute_script("return " + script):
            return True
        time.sleep(0.02)
    return False


def serve(folder):
    class Quiet(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(Quiet, directory=str(folder))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def browser(profile, downloads):
    options = webdriver.ChromeOptions()
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--window-size=1400,900", f"--user-data-dir={profile}"):
        options.add_argument(flag)
    options.binary_location = "/usr/bin/chromium"
    # A page that holds unsaved work asks before a reload; the tests leave it.
    options.set_capability("unhandledPromptBehavior", "accept")
    options.add_experimental_option("prefs", {"download.default_directory": str(downloads)})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
