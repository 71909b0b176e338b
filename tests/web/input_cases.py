"""Input never outruns the page: long pastes are taken as piped input is on
Linux, with the page answering its timers throughout and the terminal
discarding nothing. One table of cases."""
import re
import subprocess
import time

from browser_session import RESPONSIVE_MS, check, wait_for

MODEL_KEYS = "K\n1,CON\n2,INT,1,-3\n3,GAI,2\n\n1,1\n3,0.5\n\n0,0,10\n2,0,2.5\n\n\n\n0.05,10\n"
PASTE_LIMIT = 1 << 20
# Keeps the longest time the page left a 10 ms timer waiting.
WATCH_TIMER = """
window.korvelLongestGap = 0;
let last = performance.now();
setInterval(() => {
  const now = performance.now();
  window.korvelLongestGap = Math.max(window.korvelLongestGap, now - last);
  last = now;
}, 10);
"""


def undated(text):
    return re.sub(r"DATE: [^\r\n]*", "DATE: (today)", text)


def pasted_as_piped(driver, address, korvel, keys, seconds):
    """The keys pasted at once: the transcript equals Linux's, the page answers a timer
    within RESPONSIVE_MS throughout (before, such a paste froze the page for
    minutes), and the program ends
    within `seconds`."""
    expected = subprocess.run([str(korvel)], input=keys.encode(), capture_output=True,
                              timeout=120).stdout.decode("latin-1")
    driver.get(address)
    wait_for(driver, "window.korvel && korvel.waiting()")
    driver.execute_script(WATCH_TIMER)
    started = time.monotonic()
    driver.execute_script(
        "const data = new DataTransfer(); data.setData('text/plain', arguments[0]);"
        "document.querySelector('#terminal textarea').dispatchEvent(new ClipboardEvent('paste',"
        " {clipboardData: data, bubbles: true, cancelable: true}));", keys)
    ended = wait_for(driver, "korvel.ended()", seconds)
    took = time.monotonic() - started
    gap = driver.execute_script("return korvelLongestGap")
    transcript = driver.execute_script("return korvel.transcript()")
    print(f"     {len(keys)} bytes pasted: {took:.1f} s, longest timer wait {gap:.0f} ms",
          flush=True)
    return ended and gap < RESPONSIVE_MS and undated(transcript) == undated(expected)


def run_input_cases(driver, address, korvel):
    ending = "A\nY\n"
    empty_lines = MODEL_KEYS + "\n" * (PASTE_LIMIT - len(MODEL_KEYS) - len(ending)) + ending
    # Listings of more text than the terminal's write buffer holds (50 MB).
    listings = MODEL_KEYS + "L\n" * 140000 + ending
    cases = [
        ("a 1 MB paste of empty lines runs as piped, the page alive", empty_lines, 60),
        ("a paste of L lines whose listings pass the terminal's buffer runs as piped",
         listings, 120),
    ]
    for what, keys, seconds in cases:
        check(pasted_as_piped(driver, address, korvel, keys, seconds), what)
