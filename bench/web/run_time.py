"""Time per block-step of a run in KORVEL's web page against the native program.

A chain of BLOCKS blocks (integrators and gains after a constant) runs STEPS
steps with SD in a headless Chromium and, on the same keys, in the native
program with piped input (the run's time is the session's time less that of
the same session without the run). Prints both times per block-step, their
ratio, and the share of the page's run spent drawing and in the browser's turns
(best of RUNS runs each, 3 unless given), all timed by the page itself; then
the time from loading the page to its start menu, and the WebAssembly's size.

Usage: run_time.py KORVEL WEB_FOLDER [BLOCKS [STEPS [RUNS]]]
"""
import pathlib
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

KORVEL, WEB = (pathlib.Path(arg).resolve() for arg in sys.argv[1:3])
BLOCKS = int(sys.argv[3]) if len(sys.argv) > 3 else 1000
STEPS = int(sys.argv[4]) if len(sys.argv) > 4 else 2000
RUNS = int(sys.argv[5]) if len(sys.argv) > 5 else 3


def model_keys():
    lines = ["K", "1,CON", "2,INT,1,-3", "3,GAI,2"]
    for block in range(4, BLOCKS + 1):
        lines.append(f"{block},{'INT' if block % 2 else 'GAI'},{block - 1}")
    delta = 0.001
    lines += ["", "1,1", "3,0.5", "", "0,0,10", "2,0,2.5", "", "", "", f"{delta},{delta * (STEPS - 1)}"]
    return "".join(line + "\n" for line in lines)


def native_seconds(keys):
    def session(text):
        with tempfile.TemporaryDirectory() as folder:
            began = time.perf_counter()
            subprocess.run([str(KORVEL), "--display=none"], input=text.encode(), cwd=folder,
                           capture_output=True, check=True)
            return time.perf_counter() - began
    with_run = min(session(keys + "SD\n\nA\nY\n") for _ in range(RUNS))
    without = min(session(keys + "A\nY\n") for _ in range(RUNS))
    return with_run - without


# Types the text once the program waits, and answers when it waits again.
TYPE_AND_WAIT = """
const [text, done] = arguments;
const before = korvel.spent();
korvel.idle().then(() => done({ before, typed, after: korvel.spent() }));
const typed = performance.now();
korvel.type(text);
"""


def page_seconds(keys):
    options = webdriver.ChromeOptions()
    for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 f"--user-data-dir={tempfile.mkdtemp()}"):
        options.add_argument(flag)
    options.binary_location = "/usr/bin/chromium"
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    driver.set_script_timeout(600)
    try:
        starts = []
        for _ in range(RUNS):
            # The start menu's time: when the program first waits for input,
            # counted by the page from its navigation's start.
            driver.get((WEB / "korvel.html").as_uri())
            while not driver.execute_script("return window.korvel && korvel.waiting()"):
                time.sleep(0.05)
            starts.append(driver.execute_script("return korvel.spent().waitedAt") / 1000)
        driver.execute_async_script(TYPE_AND_WAIT, keys)
        runs = []
        for _ in range(RUNS):
            # The run's time and shares are measured inside the page, from the
            # keys given to the program waiting again (at the RETURN after the
            # run); nothing polls the page meanwhile.
            result = driver.execute_async_script(TYPE_AND_WAIT, "SD\n")
            before, after = result["before"], result["after"]
            seconds = (after["waitedAt"] - result["typed"]) / 1000
            runs.append((seconds, {k: after[k] - before[k] for k in ("turns", "drawing", "count")}))
            driver.execute_async_script(TYPE_AND_WAIT, "\n")
        return min(runs, key=lambda run: run[0]), sorted(starts)
    finally:
        driver.quit()


def main():
    keys = model_keys()
    block_steps = BLOCKS * STEPS
    native = native_seconds(keys)
    (page, spent), starts = page_seconds(keys)
    print(f"{BLOCKS} blocks x {STEPS} steps")
    print(f"native: {native * 1e9 / block_steps:.2f} ns per block-step ({native:.3f} s)")
    print(f"page:   {page * 1e9 / block_steps:.2f} ns per block-step ({page:.3f} s), "
          f"{page / native:.2f} x native")
    print(f"page's run: {spent['count']} turns, {spent['turns'] / 10 / page:.1f} % in the browser's "
          f"turns, {spent['drawing'] / 10 / page:.1f} % drawing (measured in the page)")
    print(f"start menu: {starts[0]:.3f} s after loading at best, {starts[len(starts) // 2]:.3f} s median "
          f"({len(starts)} loads); korvel_wasm.js {(WEB / 'korvel_wasm.js').stat().st_size} bytes")


if __name__ == "__main__":
    main()
