"""Plots with numbers: a results file's plot is korvel-results --svg's, the plot of
the run just drawn holds the numbers SN prints, the readout follows the pointer,
and the saved picture is the canvas at four times its size with crisp pixels."""
import base64
import re
import subprocess
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

from browser_session import check, wait_for
from png_points import png_size_and_rgb

MODEL_KEYS = "K\n1,CON\n2,INT,1,-3\n3,GAI,2\n\n1,1\n3,0.5\n\n0,0,10\n2,0,2.5\n\n\n\n0.05,10\n"
# The model saved before the run, in the page and on Linux alike.
SAVED = "DF\nRUNPLOT.MOD\n"
PLOTTED = "!document.getElementById('plot').hidden && /plotted/.test(document.getElementById('status').textContent)"


def saved(driver, downloads, link, name):
    """The bytes a link of the plot panel downloads as `name`."""
    target = downloads / name
    if target.exists():
        target.unlink()
    driver.find_element(By.ID, link).click()
    end = time.monotonic() + 10
    while time.monotonic() < end and not target.exists():
        time.sleep(0.05)
    time.sleep(0.2)
    return target.read_bytes() if target.exists() else b""


def plot_shown_and_saved(driver, downloads, base):
    """The SVG the panel shows (the bytes its SVG link gives) and its CSV."""
    shown = driver.execute_script(
        "return document.getElementById('plot-image').src === document.getElementById('plot-svg').href")
    svg = saved(driver, downloads, "plot-svg", f"{base}.svg")
    return (svg if shown else b""), saved(driver, downloads, "plot-csv", f"{base}.csv")


def linux_tool(korvel, folder, *arguments):
    return subprocess.run([str(korvel.parent / "korvel-results"), *arguments], cwd=folder,
                          capture_output=True, timeout=60).stdout


def close_plot(driver):
    driver.find_element(By.ID, "plot-close").click()


def results_file_plotted(driver, korvel, work, examples, downloads):
    """"Plot" shows korvel-results --svg's bytes, its CSV link gives the tool's CSV, and
    the readout names the row nearest the pointer."""
    folder = work / "plot-file"
    folder.mkdir()
    (folder / "STEP.RES").write_bytes((examples / "STEP.RES").read_bytes())
    driver.find_element(By.XPATH, '//div[@id="examples"]/button[text()="STEP.RES"]').click()
    wait_for(driver, "korvel.files().includes('STEP.RES')", 5)
    driver.find_element(By.CSS_SELECTOR, 'tr[data-name="STEP.RES"] button.plot').click()
    check(wait_for(driver, PLOTTED, 20), "STEP.RES plotted in the page")
    svg = linux_tool(korvel, folder, "STEP.RES", "--svg")
    csv = linux_tool(korvel, folder, "STEP.RES")
    shown, page_csv = plot_shown_and_saved(driver, downloads, "STEP")
    check(svg != b"" and shown == svg, "the plot shown and downloaded is korvel-results --svg's")
    check(page_csv == csv, "the plot's CSV is korvel-results'")

    # The pointer a third of the way across: the readout gives one row of the CSV whole.
    image = driver.find_element(By.ID, "plot-image")
    ActionChains(driver).move_to_element_with_offset(image, -image.size["width"] // 6, 0).perform()
    wait_for(driver, "!document.getElementById('plot-readout').hidden", 5)
    readout = driver.execute_script("return document.getElementById('plot-readout').textContent").split("\n")
    rows = [line.split(",") for line in csv.decode().splitlines()[1:]]
    shown_x = readout[0].split(" ")[-1]
    row = next((r for r in rows if r[0] == shown_x), None)
    curves = [re.fullmatch(r"Y(\d) .*: (\S+)", line) for line in readout[1:]]
    check(row is not None and len(curves) > 0
          and all(curve and row[int(curve[1])] == curve[2] for curve in curves),
          f"the readout gives the row at the pointer ({readout})")
    close_plot(driver)


def sn_rows(korvel, folder):
    """What SN:1 prints for the model: each line's numbers, in the program's text."""
    keys = MODEL_KEYS + "SN:1\nA\nY\n"
    out = subprocess.run([str(korvel)], input=keys.encode(), cwd=folder, capture_output=True,
                         timeout=60).stdout.decode("latin-1")
    rows = [line.split() for line in out.split("START OF SIMULATION")[-1].splitlines()]
    return {row[0]: row for row in rows if len(row) == 2 and row[0][:1].isdigit()}


def leaving_asks(driver):
    """Whether the page's beforeunload handler would ask before the page is left."""
    return driver.execute_script("const leaving = new Event('beforeunload', {cancelable: true});"
                                 " window.dispatchEvent(leaving); return leaving.defaultPrevented;")


def run_plotted(driver, address, korvel, work, downloads):
    """After DF and SD, "Plot this run" holds the numbers SN:1 prints at the same times,
    its plot is what korvel-results --svg --model draws of the same run's SF file, and
    the run leaves nothing unsaved for the page to ask about."""
    folder = work / "plot-run"
    folder.mkdir()
    printed = sn_rows(korvel, folder)
    subprocess.run([str(korvel)], input=(MODEL_KEYS + SAVED + "SF\nRUN.RES\n\nA\nY\n").encode(),
                   cwd=folder, capture_output=True, timeout=60)
    driver.get(address)
    wait_for(driver, "window.korvel && korvel.waiting()")
    check(not driver.find_element(By.ID, "plot-run").is_enabled(), "no run to plot before a run")
    driver.execute_script("korvel.type(arguments[0])", MODEL_KEYS + SAVED + "SD\n")
    wait_for(driver, "korvel.waiting() && korvel.graphics()", 30)
    driver.execute_script("korvel.type('\\n')")
    wait_for(driver, "korvel.waiting() && !korvel.graphics()", 10)
    driver.find_element(By.ID, "plot-run").click()
    check(wait_for(driver, PLOTTED, 20), "the run plotted in the page")
    shown, page_csv = plot_shown_and_saved(driver, downloads, "RUN")
    lines = page_csv.decode().splitlines()
    rows = [line.split(",") for line in lines[1:]]
    same = [row for row in rows if printed.get(row[0]) == row[:2] and row[2:] == ["", "", ""]]
    check(lines[:1] == ["time,block 2,,,"] and len(rows) > 100 and len(same) == len(rows),
          f"the run's CSV holds SN:1's numbers ({len(same)} of {len(rows)} rows, {len(printed)} printed)")
    svg = linux_tool(korvel, folder, "RUN.RES", "--svg", "--model", "RUNPLOT.MOD")
    check(b"<svg" in svg and shown == svg, "the run's plot is korvel-results --svg --model's of its SF file")
    check(not leaving_asks(driver), "after DF and a run the page leaves without asking")
    close_plot(driver)
    check(driver.execute_script("return !korvel.files().includes('RUN.RES')"), "nothing written to the folder")


def picture_saved_large(driver, downloads):
    """Save picture: 1280 x 800, each 4 x 4 cell one colour, the canvas's point."""
    target = downloads / "KORVEL.PNG"
    if target.exists():
        target.unlink()
    canvas = base64.b64decode(driver.execute_script("return korvel.picture()"))
    driver.find_element(By.ID, "save-picture").click()
    end = time.monotonic() + 10
    while time.monotonic() < end and not target.exists():
        time.sleep(0.05)
    time.sleep(0.2)
    if not target.exists():
        check(False, "Save picture downloads KORVEL.PNG")
        return
    width, height, points = png_size_and_rgb(target)
    # Each point of the canvas, four times in a row, and each row four times.
    scaled = b"".join(b"".join(canvas[at:at + 3] * 4 for at in range(row, row + 320 * 3, 3)) * 4
                      for row in range(0, len(canvas), 320 * 3))
    crisp = (width, height) == (1280, 800) and points == scaled
    check(crisp, f"Save picture is {width} x {height}, each 4 x 4 cell the canvas's point")


def run_plot_cases(driver, address, korvel, work, examples, downloads):
    results_file_plotted(driver, korvel, work, examples, downloads)
    run_plotted(driver, address, korvel, work, downloads)
    picture_saved_large(driver, downloads)
