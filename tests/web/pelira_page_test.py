"""PELIRA's web page in a headless Chromium against the headless Linux program.

The tour's keys, and a script typing Cyrillic letters into the pulse dialog,
are pressed on the page one at a time; at every key wait the canvas must equal
the Linux snapshot taken at the same wait in the same mode, so a letter typed
on the page reaches the program as the MIK byte the Linux window gives. The
tour is played again at a phone's size by touch alone: the on-screen buttons
the wait offers, and a tap on the picture where any key goes on. A window too
small at load shows a message instead of the program, a later resize changes
only the canvas's whole-number scale, and leaving the program says so and
offers to start it again. The index page's links are checked in the same
session (index_test.py).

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
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser_session import browser, check, serve, summary, wait_for
from index_test import index_links
from png_points import png_rgb

PELIRA, WEB, SOURCE = (pathlib.Path(arg).resolve() for arg in sys.argv[1:4])
TOUR = SOURCE / "docs/pelira/tour.keys"
# The key script's names as keys pressed on the page.
PAGE_KEYS = {"Enter": Keys.ENTER, "Esc": Keys.ESCAPE, "Tab": Keys.TAB,
             "Backspace": Keys.BACKSPACE, "Up": Keys.UP, "Down": Keys.DOWN}


# Into the pulse dialog, then the first and last capital and small letters
# (MIK 80h, 9Fh, A0h, BFh) and one from the middle; Esc leaves the dialog.
CYRILLIC_KEYS = [" ", "Enter", "Down", "Down", "Down", "Enter",
                 "А", "я", "Backspace", "Backspace", "Я", "а", "Enter", "ж", "Enter", "Esc"]


def linux_snapshots(keys, mode, folder):
    result = subprocess.run([str(PELIRA), "--headless", f"--keys={keys}", f"--snapshots={folder}",
                             f"--mode={mode['width']}x{mode['height']}"],
                            capture_output=True, timeout=120)
    check(result.returncode == 0, f"the Linux program ends with 0 ({result.stderr.decode()!r})")
    return sorted(folder.glob("*.png"))


def too_small_shows_a_message(driver, address):
    driver.set_window_size(300, 300)
    driver.get(address)
    check(wait_for(driver, "!document.getElementById('message').hidden") and
          driver.execute_script("return pelira.shown() === 0 && "
                                "/320 × 200/.test(document.getElementById('message-text').textContent)"),
          "a window with room below 320 x 200 at load says so, and the program does not start")


def load(driver, address, size=(700, 520)):
    driver.set_window_size(*size)
    driver.get(address)
    check(wait_for(driver, "window.pelira && pelira.shown() === 1"), "the page shows the title")
    return driver.execute_script("return pelira.mode()")


def press_keys(driver, key):
    ActionChains(driver).send_keys(PAGE_KEYS.get(key, key)).perform()


def tap(driver, element):
    """A finger's tap in the middle of the element."""
    actions = ActionBuilder(driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger"),
                            duration=0)
    actions.pointer_action.move_to(element).pointer_down().pointer_up()
    actions.perform()


def press_by_touch(driver, key, missed):
    """A blank is "any key": a tap on the picture; other keys are the wait's buttons. A key
    the wait does not offer that way goes into `missed`."""
    waiting = driver.execute_script("return pelira.waiting()")
    if key == " ":
        if not waiting["anyKey"]:
            missed.append(f"a tap where {waiting['keys']} are offered")
        tap(driver, driver.find_element(By.ID, "picture"))
        return
    buttons = driver.find_elements(By.CSS_SELECTOR, f"#keys button[data-key='{key}']")
    if not buttons:
        missed.append(f"{key} among {waiting['keys']}")
        return
    tap(driver, buttons[0])


def play(driver, address, name, keys_file, work, press=press_keys, size=(700, 520)):
    """Presses the script's keys on a fresh page; every screen must equal Linux's."""
    mode = load(driver, address, size)
    snapshots = linux_snapshots(keys_file, mode, work / name)
    keys = [line for line in keys_file.read_text(encoding="utf-8").split("\n") if line != ""]
    check(len(snapshots) == len(keys) + 1, f"{name}: {len(snapshots)} snapshots for {len(keys)} keys")
    started = time.monotonic()
    for number, snapshot in enumerate(snapshots):
        shown = wait_for(driver, f"pelira.shown() === {number + 1}")
        picture = base64.b64decode(driver.execute_script("return pelira.picture()"))
        check(shown and picture == png_rgb(snapshot),
              f"{name}: screen {number + 1} in {mode['width']}x{mode['height']} equals {snapshot.name}")
        if number < len(keys):
            press(driver, keys[number])
    print(f"     {name}: {time.monotonic() - started:.2f} s in the page", flush=True)
    return mode


def tour(driver, address, work):
    mode = play(driver, address, "tour", TOUR, work)
    # The mode stays; only the whole-number scale follows the window.
    driver.set_window_size(mode["width"] * 2 + 200, mode["height"] * 2 + 400)
    check(wait_for(driver, "pelira.scale() === 2", timeout=5) and
          driver.execute_script("return pelira.mode()") == mode,
          "a larger window doubles the canvas and keeps the mode")


def tour_by_touch_at_phone_size(driver, address, work):
    # Any key goes on at the title, and the page says with which.
    load(driver, address, (412, 915))
    check(driver.execute_script(
        "const hint = document.getElementById('hint').getBoundingClientRect();"
        "return /Enter/.test(document.getElementById('hint').textContent) && "
        "hint.bottom <= document.getElementById('picture').getBoundingClientRect().top"),
        "the title's wait says above the picture which key goes on")
    missed = []
    play(driver, address, "tour by touch", TOUR, work,
         lambda driver, key: press_by_touch(driver, key, missed), (412, 915))
    check(not missed, f"every key of the tour is a button of its wait or a tap (missed: {missed})")
    check(driver.execute_script(
        "const inside = (e) => { const r = e.getBoundingClientRect();"
        "  return r.left >= 0 && r.right <= innerWidth && r.top >= 0 && r.bottom <= innerHeight; };"
        "return inside(document.getElementById('picture')) && "
        "[...document.querySelectorAll('#keys button')].every(inside)"),
        "at 412 x 915 the picture and the on-screen keys lie inside the window")


def cyrillic_letters(driver, address, work):
    keys_file = work / "cyrillic.keys"
    keys_file.write_text("\n".join(CYRILLIC_KEYS) + "\n", encoding="utf-8")
    play(driver, address, "cyrillic", keys_file, work)


def end_offers_to_start_again(driver, address):
    load(driver, address)
    # Past the title, Esc in the main menu ends the program.
    ActionChains(driver).send_keys(" ").perform()
    wait_for(driver, "pelira.shown() === 2")
    ActionChains(driver).send_keys(Keys.ESCAPE).perform()
    check(wait_for(driver, "pelira.ended()", timeout=5) and
          driver.execute_script("return !document.getElementById('message').hidden && "
                                "document.getElementById('picture').hidden && "
                                "/ended/.test(document.getElementById('message-text').textContent) && "
                                "document.activeElement.id === 'start-again'"),
          "leaving the program says it has ended and offers to start again")
    # The offer is taken with the key the button has focus for.
    ActionChains(driver).send_keys(Keys.ENTER).perform()
    check(wait_for(driver, "window.pelira && !pelira.ended() && pelira.shown() === 1"),
          "Start again shows the title once more")


def main():
    work = pathlib.Path(tempfile.mkdtemp(prefix="pelira-web-test-"))
    server = serve(WEB)
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    address = base + "pelira.html"
    driver = browser(work / "profile", work)
    try:
        too_small_shows_a_message(driver, address)
        tour(driver, address, work)
        tour_by_touch_at_phone_size(driver, address, work)
        cyrillic_letters(driver, address, work)
        end_offers_to_start_again(driver, address)
        index_links(driver, base, SOURCE)
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
