"""KORVEL's web page in a headless Chromium against the Linux program.

Each session's keys are typed into the page with window.korvel.type; its
transcript must equal the Linux program's piped transcript on the same keys
(the listing's date aside), the files it writes must equal the Linux ones, and
every distinct picture shown while the page waits must equal the Linux
program's snapshot at that point.

Usage: page_test.py KORVEL WEB_FOLDER SOURCE_DIR
(KORVEL_WEB_SCREENSHOT=FILE.png keeps a screenshot of the page's first picture)
"""
import base64
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time

from selenium.webdriver.common.by import By

from browser_session import RESPONSIVE_MS, browser, check, serve, summary, wait_for
from diagram_cases import run_diagram_cases
from folder_cases import run_folder_cases
from input_cases import run_input_cases
from lesson_cases import run_lesson_cases
from plot_cases import run_plot_cases
from png_points import png_rgb
from terminal_cases import run_terminal_cases

KORVEL, WEB, SOURCE = (pathlib.Path(arg).resolve() for arg in sys.argv[1:4])
# Where to keep a screenshot of the page showing the first picture (for the README).
SCREENSHOT = os.environ.get("KORVEL_WEB_SCREENSHOT")
EXAMPLES = SOURCE / "examples"
DAMAGED_MODEL = b"\x07\x00" + b"\xff" * 40

# name, keys, files put into the folder first (uploaded through the panel),
# whether to type line by line and compare the pictures.
SESSIONS = [("first model", (SOURCE / "docs/korvel/first-model.keys").read_bytes(), {}, True)]
for keys in sorted(EXAMPLES.glob("*.keys")):
    inputs = {}
    if keys.name.endswith(".run.keys"):
        inputs = {f.name: f.read_bytes() for f in EXAMPLES.iterdir() if f.suffix in (".MOD", ".RES")}
    SESSIONS.append((keys.stem, keys.read_bytes(), inputs, False))
SESSIONS.append(("damaged model refused by F", b"F\nBAD.MOD\n\nN\nA\nY\n",
                 {"BAD.MOD": DAMAGED_MODEL}, False))




def undated(text):
    return re.sub(r"DATE: [^\r\n]*", "DATE: (today)", text)

# A session that lists the model on the printer, draws on the plotter and
# writes a results file; it is pasted into the terminal.
FILES_KEYS = ((SOURCE / "docs/korvel/first-model.keys").read_text().split("SD\n")[0]
              + "LP\nSY1\nSF:10\nRUN.RES\nA\nY\n")
# What the panel makes of that session's files: the file, its button, the
# Linux tool that must write the same bytes, and the name it downloads as.
CONVERSIONS = [("KORVEL.PLT", "svg", "korvel-hpgl2svg", "KORVEL.svg"),
               ("RUN.RES", "csv", "korvel-results", "RUN.csv")]
# Files the tools refuse, uploaded; the status line gives the tool's reason.
REFUSED = [("NOTES.RES", b"=KORVEL RESULTS\x07\r\n", "csv", "korvel-results"),
           ("BROKEN.PLT", b"IN;SP1;XY1,2;", "svg", "korvel-hpgl2svg")]


def linux_session(keys, inputs, folder):
    for name, contents in inputs.items():
        (folder / name).write_bytes(contents)
    pictures = folder / "pictures"
    result = subprocess.run([str(KORVEL), "--display=none", f"--snapshots={pictures}"], input=keys,
                            cwd=folder, capture_output=True, timeout=60)
    return result.stdout.decode("latin-1"), sorted(pictures.glob("*.png"))




def open_page(driver, address):
    driver.get(address)
    return wait_for(driver, "window.korvel && window.korvel.waiting()")


def empty_folder(driver):
    removed = driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "Promise.all(korvel.files().map((name) => korvel.removeFile(name)))"
        ".then((all) => done(all.every(Boolean)));")
    check(removed, "the folder emptied") if not removed else None


def upload(driver, inputs, folder):
    paths = []
    folder.mkdir()
    for name, contents in inputs.items():
        (folder / name).write_bytes(contents)
        paths.append(str(folder / name))
    driver.find_element(By.ID, "upload").send_keys("\n".join(paths))
    wait_for(driver, f"korvel.files().length >= {len(inputs)}")


def web_session(driver, keys, line_by_line):
    text = keys.decode("latin-1")
    pictures = []
    if not line_by_line:
        driver.execute_script("korvel.type(arguments[0])", text)
        wait_for(driver, "korvel.ended()")
        return driver.execute_script("return korvel.transcript()"), pictures
    for line in text.splitlines(keepends=True):
        driver.execute_script("korvel.type(arguments[0])", line)
        wait_for(driver, "korvel.waiting() || korvel.ended()")
        if driver.execute_script("return korvel.graphics()"):
            picture = base64.b64decode(driver.execute_script("return korvel.picture()"))
            if not pictures or pictures[-1] != picture:
                pictures.append(picture)
                if len(pictures) == 1 and SCREENSHOT:
                    driver.save_screenshot(SCREENSHOT)
    return driver.execute_script("return korvel.transcript()"), pictures






def kept_after_reload(driver, address, files):
    """The files the last session wrote are still in the folder after a reload."""
    if not (wait_for(driver, "korvel.saved()") and open_page(driver, address)):
        check(False, "the page saved and started again")
    for written in files:
        page_file = bytes(driver.execute_script("return korvel.readFile(arguments[0])", written.name))
        kept = page_file == written.read_bytes()
        check(kept, f"{written.name} kept after a reload")
        if not kept:
            files, shown = driver.execute_script(
                "return [korvel.files(), document.getElementById('status').textContent]")
            print(f"     page: {len(page_file)} bytes, linux: {written.stat().st_size} bytes,"
                  f" files {files}, status {shown!r}")


def downloaded(driver, name, downloads, button="download", saved_as=None):
    """The bytes the panel's button of that kind downloads for the file."""
    driver.find_element(By.CSS_SELECTOR, f'tr[data-name="{name}"] button.{button}').click()
    target = downloads / (saved_as or name)
    end = time.monotonic() + 10
    while time.monotonic() < end and not target.exists():
        time.sleep(0.05)
    time.sleep(0.1)
    return target.read_bytes() if target.exists() else b""


def example_put_with_one_click(driver):
    driver.find_element(By.XPATH, '//div[@id="examples"]/button[text()="FIRST.MOD"]').click()
    wait_for(driver, "korvel.files().includes('FIRST.MOD')", 5)
    page_file = bytes(driver.execute_script("return korvel.readFile('FIRST.MOD')"))
    check(page_file == (EXAMPLES / "FIRST.MOD").read_bytes(), "an example's model file put with one click")


def paste(driver, text, times=1):
    """Pastes `text` repeated `times` into the terminal as the browser does."""
    driver.execute_script(
        "const data = new DataTransfer();"
        "data.setData('text/plain', arguments[0].repeat(arguments[1]));"
        "document.querySelector('#terminal textarea').dispatchEvent(new ClipboardEvent('paste',"
        " {clipboardData: data, bubbles: true, cancelable: true}));", text, times)


def blank_stops_a_stalled_run(driver, address):
    """A run whose time no longer advances draws nothing new; the blank key still stops
    it, while a blank pasted is a line for line input that the run's key poll never sees."""
    empty_folder(driver)
    open_page(driver, address)
    keys = (SOURCE / "docs/korvel/first-model.keys").read_text().split("0.05,10\n")[0]
    driver.execute_script("korvel.type(arguments[0])", keys + "0.00001,1000\nSD\n")
    time.sleep(1.5)
    running = not driver.execute_script("return korvel.waiting()")
    paste(driver, " \n")
    time.sleep(1)
    check(running and not driver.execute_script("return korvel.waiting()"),
          "a blank pasted does not stop a run")
    driver.execute_script("korvel.key(' ')")
    check(running and wait_for(driver, "korvel.waiting()", 5), "the blank key stops a stalled run")


def oversized_paste_refused(driver, address):
    """A paste over 1 MB is refused whole: the status says so and no line of it is queued."""
    open_page(driver, address)
    before = driver.execute_script("return korvel.transcript()")
    half = (1 << 20) // 2
    paste(driver, "H\n", half + 1)
    time.sleep(0.5)
    check(driver.find_element(By.ID, "status").text == "A paste of more than 1 MB is refused."
          and driver.execute_script("return korvel.waiting() && korvel.transcript()") == before,
          "a paste over 1 MB is refused and queues nothing")


def code_page_changed_mid_session(driver, address, work):
    """The code page changed while the program waits: the page is not reloaded, the screen
    is redrawn through the new letters, and the session goes on as the piped one does."""
    # The file dialogue lists the folder when a name is not found.
    empty_folder(driver)
    open_page(driver, f"{address}?codepage=437")
    choose = ("const choice = document.getElementById('code-page'); choice.value = arguments[0];"
              "choice.dispatchEvent(new Event('change'));")
    # 8Eh is A-umlaut under 437 and Cyrillic O under MIK; 86h is Cyrillic ZHE under MIK.
    driver.execute_script("window.sameSession = true; korvel.type(arguments[0])", "F\n\u00c4.MOD\n")
    shown = wait_for(driver, "korvel.waiting() && korvel.screen().includes('\u00c4.MOD')", 5)
    driver.execute_script(choose, "mik")
    redrawn = wait_for(driver, "korvel.screen().includes('\u041e.MOD')"
                       " && !korvel.screen().includes('\u00c4')", 5)
    # The file dialogue asks again until given an empty name.
    driver.execute_script("korvel.type(arguments[0])", "\u0416.MOD\n")
    went_on = wait_for(driver, "korvel.waiting() && korvel.screen().includes('\u0416.MOD')", 5)
    driver.execute_script("korvel.type(arguments[0])", "\nN\nA\nY\n")
    ended = wait_for(driver, "korvel.ended() && window.sameSession"
                     " && korvel.screen().includes('LEAVE KORVEL')", 5)
    transcript = driver.execute_script("return korvel.transcript()")
    folder = work / "code-page"
    folder.mkdir()
    expected, _ = linux_session(b"F\n\x8e.MOD\n\x86.MOD\n\nN\nA\nY\n", {}, folder)
    as_bytes = transcript.replace("\u00c4", "\x8e").replace("\u0416", "\x86")
    check(shown and redrawn, "a code page chosen mid-session redraws the screen without a reload")
    check(went_on and ended, "the session goes on in the new code page to its end")
    check(as_bytes == expected, "a session across a code-page change: transcript as the piped one")
    if as_bytes != expected:
        at = next((at for at, (a, b) in enumerate(zip(as_bytes, expected)) if a != b),
                  min(len(as_bytes), len(expected)))
        print(f"     first difference at {at}: page {as_bytes[at-40:at+40]!r} linux {expected[at-40:at+40]!r}")
    driver.execute_script(choose, "437")


def tool_run(tool, name, folder):
    return subprocess.run([str(KORVEL.parent / tool), name], cwd=folder, capture_output=True,
                          timeout=60)


def pasted_session_and_its_files(driver, address, work, downloads):
    """A session pasted into the terminal runs as piped keys do; the panel converts its
    plotter stream and results file as the Linux tools do, shows its printout as text,
    and gives a file the tools refuse the tool's reason in the status line."""
    folder = work / "pasted"
    folder.mkdir()
    expected, _ = linux_session(FILES_KEYS.encode(), {}, folder)
    empty_folder(driver)
    open_page(driver, address)
    paste(driver, FILES_KEYS)
    wait_for(driver, "korvel.ended()", 60)
    transcript = driver.execute_script("return korvel.transcript()")
    check(undated(transcript) == undated(expected), "a pasted session: transcript")
    for name, kind, tool, saved_as in CONVERSIONS:
        made = tool_run(tool, name, folder).stdout
        check(made != b"" and downloaded(driver, name, downloads, kind, saved_as) == made,
              f"{name} downloads as {saved_as} as {tool} writes it")
    driver.find_element(By.CSS_SELECTOR, 'tr[data-name="KORVEL.PRN"] button.text').click()
    wait_for(driver, "!document.getElementById('printout').hidden &&"
             " !document.getElementById('printout-text').hasAttribute('aria-busy')", 10)
    shown = driver.execute_script("return document.getElementById('printout-text').textContent")
    printed = (folder / "KORVEL.PRN").read_bytes().decode("cp437")
    check(undated(shown) == undated(printed), "the printout opens as text")
    driver.find_element(By.ID, "printout-close").click()

    upload(driver, {name: contents for name, contents, _, _ in REFUSED}, work / "refused")
    for name, _, kind, tool in REFUSED:
        wait_for(driver, f"korvel.files().includes({json.dumps(name)})", 5)
        said = tool_run(tool, name, work / "refused").stderr.decode().rstrip("\n")
        driver.find_element(By.CSS_SELECTOR, f'tr[data-name="{name}"] button.{kind}').click()
        shown = f"document.getElementById('status').textContent === {json.dumps(said)}"
        check(said.startswith(f"{tool}: {name}: ") and wait_for(driver, shown, 10),
              f"{name}: the status line says {tool}'s refusal")


# What is searched for in the block reference panel, and the types it shows.
BLOCK_SEARCHES = [
    ("CLK", ["CLK"]),
    ("gai", ["GAI"]),
    ("absolute value", ["ABS"]),
    ("integrator", ["INT", "LMI", "EUL", "LME"]),
    ("no such block", []),
]


def block_reference_searchable(driver):
    """The panel lists every block of docs/blocks.md and finds them by name and description."""
    search = driver.find_element(By.ID, "block-search")
    shown = "return [...document.querySelectorAll('#block-list .block:not([hidden])')].map(b => b.dataset.name)"
    documented = (SOURCE / "docs/blocks.md").read_text(encoding="utf-8").count("\n| `")
    check(len(driver.execute_script(shown)) == documented, f"the block reference lists all {documented} blocks")
    for query, names in BLOCK_SEARCHES:
        search.clear()
        search.send_keys(query)
        check(driver.execute_script(shown) == names, f"searching the blocks for {query!r} shows {names}")
    search.clear()
    search.send_keys(" ")


# Each line of the large printout holds code-page letters too.
PRINTOUT_LINE = b"  1.0000000E+00  2.5000000E-01 \xb3 \xc4\xc4 \x8e \xe1\r\n"
# A plotter stream of about 4 MB (an SVG of about 9 MB).
LARGE_PLOTTER_STREAM = b"IN;SP1;" + b"PU100,100;PD200,200,300,100;" * 150000


def watch_timer(driver):
    """From now on the page notes the longest wait of a 20 ms timer, and each status."""
    driver.execute_script(
        "window.gaps = {last: performance.now(), worst: 0, said: new Set()};"
        "window.gaps.timer = setInterval(() => { const now = performance.now();"
        " gaps.worst = Math.max(gaps.worst, now - gaps.last); gaps.last = now;"
        " gaps.said.add(document.getElementById('status').textContent); }, 20);")


def timer_watched(driver):
    """The longest wait of the timer and the statuses seen; the watch ends."""
    return driver.execute_script("clearInterval(gaps.timer); return [gaps.worst, [...gaps.said]]")


def long_work_keeps_the_page_alive(driver, address, work, downloads):
    """An 8 MB printout opened as text and a 4 MB plotter stream converted to SVG come
    out whole, their progress said, while the page answers a timer within RESPONSIVE_MS."""
    printed = PRINTOUT_LINE * (8 * 1024 * 1024 // len(PRINTOUT_LINE))
    empty_folder(driver)
    open_page(driver, address)
    upload(driver, {"KORVEL.PRN": printed, "BIG.PLT": LARGE_PLOTTER_STREAM}, work / "long-work")
    wait_for(driver, "document.querySelector('tr[data-name=\"BIG.PLT\"] button.svg') !== null")

    watch_timer(driver)
    driver.find_element(By.CSS_SELECTOR, 'tr[data-name="KORVEL.PRN"] button.text').click()
    shown = wait_for(driver, "!document.getElementById('printout').hidden &&"
                     " !document.getElementById('printout-text').hasAttribute('aria-busy')", 120)
    worst, said = timer_watched(driver)
    text = driver.execute_script("return document.getElementById('printout-text').textContent")
    check(shown and text == printed.decode("cp437"), "a large printout opens as text, whole")
    check(any(line.endswith("% shown") for line in said), "the printout's progress is said")
    check(worst < RESPONSIVE_MS, f"the page answered a timer within {worst:.0f} ms while the printout opened")
    driver.find_element(By.ID, "printout-close").click()

    watch_timer(driver)
    svg = downloaded(driver, "BIG.PLT", downloads, "svg", "BIG.svg")
    wait_for(driver, "document.getElementById('status').textContent === 'BIG.PLT converted to BIG.svg.'")
    worst, said = timer_watched(driver)
    check(svg == tool_run("korvel-hpgl2svg", "BIG.PLT", work / "long-work").stdout,
          "a large plotter stream downloads as korvel-hpgl2svg draws it")
    check(any(line.startswith("BIG.PLT: converting") for line in said), "the conversion's progress is said")
    check(worst < RESPONSIVE_MS, f"the page answered a timer within {worst:.0f} ms while it converted")


def main():
    work = pathlib.Path(tempfile.mkdtemp(prefix="korvel-web-test-"))
    server = serve(WEB)
    address = f"http://127.0.0.1:{server.server_address[1]}/korvel.html"
    downloads = work / "downloads"
    downloads.mkdir()
    driver = browser(work / "profile", downloads)
    driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": str(downloads)})
    try:
        check(open_page(driver, (WEB / "korvel.html").as_uri()), "the page opened from disk reaches the start menu")
        started = time.monotonic()
        check(open_page(driver, address), "the page reaches the start menu")
        print(f"     start menu after {time.monotonic() - started:.2f} s", flush=True)
        example_put_with_one_click(driver)
        run_diagram_cases(driver, address, KORVEL, work, downloads)
        run_folder_cases(driver, address, KORVEL, work, EXAMPLES)
        block_reference_searchable(driver)
        run_lesson_cases(driver, address, KORVEL, SOURCE)
        run_terminal_cases(driver, address, KORVEL)
        blank_stops_a_stalled_run(driver, address)
        oversized_paste_refused(driver, address)
        run_input_cases(driver, address, KORVEL)
        pasted_session_and_its_files(driver, address, work, downloads)
        code_page_changed_mid_session(driver, address, work)
        long_work_keeps_the_page_alive(driver, address, work, downloads)
        run_plot_cases(driver, address, KORVEL, work, EXAMPLES, downloads)
        written_before = []

        for number, (name, keys, inputs, line_by_line) in enumerate(SESSIONS):
            folder = work / f"linux-{number}"
            folder.mkdir()
            expected, snapshots = linux_session(keys, inputs, folder)
            if written_before:
                kept_after_reload(driver, address, written_before)
            empty_folder(driver)
            open_page(driver, address)
            if inputs:
                upload(driver, inputs, work / f"upload-{number}")
            typed = time.monotonic()
            transcript, pictures = web_session(driver, keys, line_by_line)
            print(f"     {name}: {time.monotonic() - typed:.2f} s in the page", flush=True)
            check(undated(transcript) == undated(expected), f"{name}: transcript")
            if transcript != expected and undated(transcript) != undated(expected):
                for at, (a, b) in enumerate(zip(transcript, expected)):
                    if a != b:
                        print(f"     first difference at {at}: page {transcript[at-40:at+40]!r}"
                              f" linux {expected[at-40:at+40]!r}")
                        break
                else:
                    print(f"     lengths: page {len(transcript)}, linux {len(expected)}")
            written_before = [f for f in sorted(folder.glob("*.MOD")) if f.name not in inputs]
            for written in written_before:
                page_file = downloaded(driver, written.name, downloads)
                check(page_file == written.read_bytes(), f"{name}: {written.name} downloaded as Linux writes it")
            if line_by_line:
                check(len(pictures) == len(snapshots),
                      f"{name}: {len(pictures)} pictures shown, {len(snapshots)} snapshots")
                for picture, snapshot in zip(pictures, snapshots):
                    check(picture == png_rgb(snapshot), f"{name}: picture equals {snapshot.name}")
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    return summary()


if __name__ == "__main__":
    sys.exit(main())
