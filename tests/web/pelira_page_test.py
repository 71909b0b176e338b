"""PELIRA's web page in a headless Chromium against the headless Linux program.

The tour's keys are pressed on the page one at a time; at every key wait the
canvas must equal the Linux snapshot taken at the same wait in the same mode.
A window too small at load shows a message instead of the program, and a later
resize changes only the canvas's whole-number scale.

Usage: pelira_page_test.py PELIRA WEB_FOLDER SOURCE_DIR
"""
import base64
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

from browser_session import browser, check, serve, summary, wait_for
from png_points import png_rgb

PELIRA, WEB, SOURCE = (pathlib.Path(arg).resolve() for arg in sys.argv[1:4])
TOUR = SOURCE / "docs/pelira/tour.keys"
# The key script's names as keys pressed on the page.
PAGE_KEYS = {"Enter": Keys.ENTER, "Esc": Keys.ESCAPE, "Tab": Keys.TAB,
             "Backspace": Keys.BACKSPACE, "Up": Keys.UP, "Down": Keys.DOWN}


def linux_tour(mode, folder):
    result = subprocess.run([str(PELIRA), "--headless", f"--keys={TOUR}", f"--snapshots={folder}",
                             f"--mode={mode['width']}x{mode['height']}"],
                            capture_output=True, timeout=120)
    check(result.returncode == 0, f"the Linux tour ends with 0 ({result.stderr.decode()!r})")
    return sorted(folder.glob("*.png"))


def too_small_shows_a_message(driver, address):
    driver.set_window_size(300, 180)
    driver.get(address)
    check(wait_for(driver, "!document.getElementById('message').hidden", timeout=5) and
          driver.execute_script("return pelira.shown() === 0 && "
                                "!document.querySelector('script[src=\"pelira_wasm.js\"]')"),
          "a window below 320 x 200 at load shows a message, not the program")


def tour(driver, address, work):
    driver.set_window_size(700, 520)
    driver.get(address)
    check(wait_for(driver, "window.pelira && pelira.shown() === 1"), "the page shows the title")
    mode = driver.execute_script("return pelira.mode()")
    snapshots = linux_tour(mode, work / "snapshots")
    keys = [line for line in TOUR.read_text(encoding="utf-8").split("\n") if line != ""]
    check(len(snapshots) == len(keys) + 1, f"{len(snapshots)} snapshots for {len(keys)} keys")
    started = time.monotonic()
    for number, snapshot in enumerate(snapshots):
        shown = wait_for(driver, f"pelira.shown() === {number + 1}")
        picture = base64.b64decode(driver.execute_script("return pelira.picture()"))
        check(shown and picture == png_rgb(snapshot),
              f"screen {number + 1} in {mode['width']}x{mode['height']} equals {snapshot.name}")
        if number < len(keys):
            ActionChains(driver).send_keys(PAGE_KEYS.get(keys[number], keys[number])).perform()
    print(f"     tour: {time.monotonic() - started:.2f} s in the page", flush=True)
    # The mode stays; only the whole-number scale follows the window.
    driver.set_window_size(mode["width"] * 2 + 200, mode["height"] * 2 + 200)
    check(wait_for(driver, "pelira.scale() === 2", timeout=5) and
          driver.execute_script("return pelira.mode()") == mode,
          "a larger window doubles the canvas and keeps the mode")


def main():
    work = pathlib.Path(tempfile.mkdtemp(prefix="pelira-web-test-"))
    server = serve(WEB)
    address = f"http://127.0.0.1:{server.server_address[1]}/pelira.html"
    driver = browser(work / "profile", work)
    try:
        too_small_shows_a_message(driver, address)
        tour(driver, address, work)
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
