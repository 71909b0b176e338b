"""KORVEL's lessons and Help panel in the page: every lesson of examples/ played
with "Next step" (one with "Run the rest") gives the Linux transcript of its
keys; a lesson removes, after asking, a file its DF would meet; the Help panel
lists the command table's rows and types the README's first model; the line
that says how to leave the picture shows exactly while the picture does."""
import re
import subprocess
import tempfile

from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions
from selenium.webdriver.support.ui import WebDriverWait

from browser_session import check, wait_for
from input_cases import undated

STEPS = "document.querySelectorAll('#lesson-steps li')"
CURRENT = f"[...{STEPS}].findIndex((item) => item.classList.contains('current'))"


def linux_transcript(korvel, keys):
    with tempfile.TemporaryDirectory() as folder:
        return subprocess.run([str(korvel), "--display=none"], input=keys, cwd=folder,
                              capture_output=True, timeout=60).stdout.decode("latin-1")


def click(driver, button):
    driver.find_element(By.ID, button).click()
    return wait_for(driver, "korvel.waiting() || korvel.ended()", 30)


def play(driver, address, name, run_the_rest):
    """Opens the lesson and plays it; whether every step was marked in turn and left
    the program waiting, and "Run the rest" stopped before the last."""
    driver.get(f"{address}?lesson={name}")
    ready = wait_for(driver, "window.korvel && korvel.waiting() &&"
                     " !document.getElementById('lesson-next').disabled", 20)
    count = driver.execute_script(f"return {STEPS}.length")
    marked = ready and count > 1
    if run_the_rest:
        marked = marked and click(driver, "lesson-rest") and driver.execute_script(
            f"return {CURRENT} === {count - 1} && korvel.waiting() && !korvel.ended()"
            " && document.getElementById('lesson-rest').disabled")
        return marked and click(driver, "lesson-next") and wait_for(driver, "korvel.ended()", 10)
    for step in range(count):
        marked = marked and driver.execute_script(f"return {CURRENT}") == step
        marked = marked and click(driver, "lesson-next")
    return marked and wait_for(driver, "korvel.ended()", 10)


def lessons_play_as_on_linux(driver, address, korvel, source):
    examples = source / "examples"
    names = (examples / "lessons/order.txt").read_text().split()
    # A file the first lesson's DF would meet, which the lesson removes after asking.
    driver.get(address)
    wait_for(driver, "window.korvel && korvel.waiting()")
    listed = driver.execute_script(
        "return [...document.querySelectorAll('#lesson-list a')].map((link) => link.search)")
    check(listed == [f"?lesson={name}" for name in names], "the Lessons list opens every lesson")
    driver.execute_script("return korvel.putFile('FIRST.MOD', [1, 2, 3])")
    wait_for(driver, "korvel.files().includes('FIRST.MOD') && korvel.saved()", 5)
    for name in names:
        keys = (examples / f"{name}.keys").read_bytes()
        expected = linux_transcript(korvel, keys)
        if name == names[0]:
            # Declined, the file stays and the page says the lesson may differ; accepted, it goes.
            for accept in (False, True):
                driver.get(f"{address}?lesson={name}")
                asked = WebDriverWait(driver, 20).until(expected_conditions.alert_is_present())
                said = asked.text
                if accept:
                    asked.accept()
                    continue
                asked.dismiss()
                kept = wait_for(driver, "document.getElementById('status').textContent"
                                ".includes('may not run as written')", 5)
                kept = kept and driver.execute_script("return korvel.readFile('FIRST.MOD')") == [1, 2, 3]
                check("FIRST.MOD" in said and kept,
                      "a lesson asks before removing a file its DF would meet, and keeps it if told so")
        played = play(driver, address, name, run_the_rest=name == "gain_sweep")
        how = '"Run the rest", then "Next step"' if name == "gain_sweep" else '"Next step"'
        check(played, f"lesson {name}: played by {how}, each step marked in turn")
        transcript = driver.execute_script("return korvel.transcript()")
        check(undated(transcript) == undated(expected), f"lesson {name}: the Linux transcript of its keys")
    check(driver.execute_script(
        "const shown = document.getElementById('lesson-diagram');"
        "return shown.complete && shown.naturalWidth > 0 && shown.src.endsWith('/diagrams/SWEEP.svg')"),
        "a lesson shows its stored diagram")


def readme_commands(source):
    text = (source / "README.md").read_text()
    section = text.split("<!-- generated commands begin -->")[1].split("<!-- generated commands end -->")[0]
    return [[syntax, summary.replace("\\|", "|")]
            for syntax, summary in re.findall(r"^\| `(.*?)` \| (.*) \|$", section, re.M)]


def help_panel(driver, address, source):
    driver.get(address)
    wait_for(driver, "window.korvel && korvel.waiting()")
    shown = driver.execute_script(
        "return [...document.querySelectorAll('#help-commands tr')]"
        ".map((row) => [...row.cells].map((cell) => cell.textContent))")
    check(driver.execute_script("return document.getElementById('help').open"),
          "the Help panel is open on KORVEL's page without a lesson")
    check(shown == readme_commands(source), f"the Help panel lists the {len(shown)} rows of the command table")
    typed = driver.execute_script(
        "return [...document.querySelectorAll('#help-text table.typed tr')]"
        ".map((row) => row.cells[0].querySelector('code') ? row.cells[0].textContent : '')")
    model = (source / "docs/korvel/first-model.keys").read_text().split("\n")
    check(typed[:14] == model[:14] and typed[14] == model[14] == "SD",
          "the Help panel types the README's first model, stage by stage")


def picture_return_line(driver, address, source):
    """The line that says how to go back to the text shows with the picture only."""
    driver.get(address)
    wait_for(driver, "window.korvel && korvel.waiting()")
    hint = driver.find_element(By.ID, "picture-hint")
    hidden_first = not hint.is_displayed()
    keys = (source / "docs/korvel/first-model.keys").read_text().split("GD\n")[0]
    driver.execute_script("korvel.type(arguments[0])", keys.rsplit("\n\n", 1)[0] + "\n")
    drawn = wait_for(driver, "korvel.graphics() && korvel.waiting()", 20)
    with_picture = drawn and hint.is_displayed() and hint.text.startswith("RETURN or a click on the picture")
    driver.execute_script("korvel.key('\\r')")
    back = wait_for(driver, "!korvel.graphics() && korvel.waiting()", 10) and not hint.is_displayed()
    check(hidden_first and with_picture and back,
          "the way back to the text is said under the picture while the picture shows, only then")
    driver.execute_script("korvel.type('A\\nY\\n')")
    wait_for(driver, "korvel.ended()", 10)


def run_lesson_cases(driver, address, korvel, source):
    lessons_play_as_on_linux(driver, address, korvel, source)
    help_panel(driver, address, source)
    picture_return_line(driver, address, source)
