"""The terminal as people expect it: Ctrl+C copies and Ctrl+V pastes, keys reach
the terminal after a panel's buttons, news leaves the status line, the block
reference finds textbook words and says when nothing matches, the screen fits
the window and the on-screen keys type."""
import re
import subprocess
import time

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser_session import check, wait_for

MODEL_KEYS = "K\n1,CON\n2,INT,1,-3\n3,GAI,2\n\n1,1\n3,0.5\n\n0,0,10\n2,0,2.5\n\n\n\n"
PASTED_KEYS = MODEL_KEYS + "0.05,10\nL\nA\nY\n"
# A run long enough to be stopped by the blank.
LONG_RUN_KEYS = MODEL_KEYS + "0.00001,1000\nSD\n"
PROMPT = "GIVE COMMAND(H=HELP):"
START_PROMPT = "?:"
SHOWN_BLOCKS = ("return [...document.querySelectorAll('#block-list .block:not([hidden])')]"
                ".map((b) => b.dataset.name)")
STATUS = "document.getElementById('status').textContent"


def undated(text):
    return re.sub(r"DATE: [^\r\n]*", "DATE: (today)", text)


def open_page(driver, address):
    driver.get(address)
    return wait_for(driver, "window.korvel && korvel.waiting()")


def clipboard(driver, address, script, *arguments):
    """Runs `script` (its promise's outcome, or the error as text, is the answer) with
    the page allowed to read and write the clipboard."""
    origin = re.match(r"https?://[^/]+", address).group(0)
    driver.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    return driver.execute_async_script(
        f"const done = arguments[arguments.length - 1]; {script}.then(done, (e) => done(String(e)));",
        *arguments)


WRITE_CLIPBOARD = "navigator.clipboard.writeText(arguments[0]).then(() => true)"
READ_CLIPBOARD = "navigator.clipboard.readText()"


def ctrl_c_copies_a_selection(driver, address):
    """Ctrl+C with text selected copies it."""
    open_page(driver, address)
    clipboard(driver, address, WRITE_CLIPBOARD, "")
    title = driver.find_elements(By.CSS_SELECTOR, "#terminal .xterm-rows > div")[2]
    ActionChains(driver).move_to_element_with_offset(title, -title.size["width"] // 2 + 2, 0) \
        .click_and_hold().move_to_element_with_offset(title, 0, 0).release().perform()
    ActionChains(driver).key_down(Keys.CONTROL).send_keys("c").key_up(Keys.CONTROL).perform()
    copied = clipboard(driver, address, READ_CLIPBOARD)
    check(copied.startswith("*****  KORVEL"), f"Ctrl+C copies the text selected ({copied!r})")


def ctrl_v_pastes(driver, address, korvel):
    """Text put on the clipboard and pasted with Ctrl+V runs as the same keys piped."""
    expected = subprocess.run([str(korvel)], input=PASTED_KEYS.encode(), capture_output=True,
                              timeout=60).stdout.decode("latin-1")
    open_page(driver, address)
    written = clipboard(driver, address, WRITE_CLIPBOARD, PASTED_KEYS)
    terminal = driver.find_element(By.CSS_SELECTOR, "#terminal textarea")
    ActionChains(driver).key_down(Keys.CONTROL, terminal).send_keys("v").key_up(Keys.CONTROL).perform()
    ended = wait_for(driver, "korvel.ended()", 30)
    transcript = driver.execute_script("return korvel.transcript()")
    check(written is True and ended and undated(transcript) == undated(expected),
          "Ctrl+V pastes a session that runs as the piped one")


def keys_after_panel_actions(driver, address):
    """After a click on an example's button or a file's Download, typed keys reach the
    program without a click on the terminal; the example's news then leaves the status line,
    and a failure stays there as long."""
    open_page(driver, address)
    # A file no session of page_test.py downloads, so its download is in nobody's way.
    example = '//div[@id="examples"]/button[text()="STEP.RES"]'
    actions = [("an example's button", example),
               ("Download", '//tr[@data-name="STEP.RES"]//button[@class="download"]')]
    for what, button in actions:
        wait_for(driver, f"document.evaluate({button!r}, document).iterateNext() !== null", 5)
        driver.find_element(By.XPATH, button).click()
        ActionChains(driver).send_keys("H").perform()
        typed = wait_for(driver, f"korvel.screen().includes('{START_PROMPT}H')", 5)
        ActionChains(driver).send_keys(Keys.BACKSPACE).perform()
        wait_for(driver, f"!korvel.screen().includes('{START_PROMPT}H')", 5)
        check(typed, f"keys reach the terminal after {what}")
    driver.execute_script(f"{STATUS} = ''")
    driver.find_element(By.XPATH, example).click()
    said = wait_for(driver, f"{STATUS} === 'STEP.RES put into the folder.'", 5)
    news_shown = time.monotonic()
    check(said and wait_for(driver, f"{STATUS} === ''", 10), "news leaves the status line after a while")
    # A failure: a paste over 1 MB.
    driver.execute_script(
        "const data = new DataTransfer(); data.setData('text/plain', 'H\\n'.repeat(1 << 20));"
        "document.querySelector('#terminal textarea').dispatchEvent(new ClipboardEvent('paste',"
        " {clipboardData: data, bubbles: true, cancelable: true}));")
    time.sleep(time.monotonic() - news_shown + 1)
    check(driver.execute_script(f"return {STATUS}") == "A paste of more than 1 MB is refused.",
          "a failure stays in the status line")


# What is searched for in the block reference by its textbook words, and the types shown.
TEXTBOOK_SEARCHES = [
    ("dead time", ["DEL"]),
    ("transport delay", ["DEL"]),
    ("saturation", ["LIM"]),
    ("transfer function", ["FIO"]),
    ("first-order lag", ["FIO"]),
    ("ramp", ["TIM"]),
    ("random", ["NOI"]),
    ("second order", ["INT"]),
]


def block_reference_words(driver):
    """Textbook words find their types, ranked before matches in descriptions, and a search
    that finds nothing says so."""
    search = driver.find_element(By.ID, "block-search")
    no_match = driver.find_element(By.ID, "block-no-match")
    for query, names in TEXTBOOK_SEARCHES:
        search.clear()
        search.send_keys(query)
        shown = driver.execute_script(SHOWN_BLOCKS)
        check(shown == names and not no_match.is_displayed(),
              f"searching the blocks for {query!r} shows {names}")
    search.clear()
    search.send_keys("step")
    shown = driver.execute_script(SHOWN_BLOCKS)
    check(shown[:2] == ["CON", "PLS"] and len(shown) > 10,
          f"the blocks known as a step come before those whose description says it ({shown[:4]})")
    search.clear()
    search.send_keys("flux capacitor")
    check(driver.execute_script(SHOWN_BLOCKS) == [] and no_match.is_displayed()
          and no_match.text == 'No block matches "flux capacitor".',
          "a search with no match says so")
    search.clear()
    search.send_keys(" ")
    check(not no_match.is_displayed(), "the no-match line goes with a search that matches")


OVERFLOW = ("const screen = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();"
            "return [document.documentElement.scrollWidth, window.innerWidth, screen.width, screen.right];")


def screen_fits_the_window(driver, address):
    """At 1920 x 1080 the screen takes more than half the width; at 412 x 915 it fits the
    width with nothing to scroll sideways, and the on-screen RETURN and blank type as the
    keys do: the blank stops a run, RETURN leaves the picture."""
    try:
        driver.set_window_size(1920, 1080)
        open_page(driver, address)
        _, inner, width, _ = driver.execute_script(OVERFLOW)
        check(width > inner / 2, f"at 1920 wide the screen is {width:.0f} px wide")

        driver.set_window_size(412, 915)
        open_page(driver, address)
        scrolled, inner, width, right = driver.execute_script(OVERFLOW)
        check(scrolled <= inner and right <= inner,
              f"at {inner} wide the {width:.0f} px screen needs no sideways scrolling")
        blank = driver.find_element(By.CSS_SELECTOR, '#screen-keys button[data-key="Blank"]')
        enter = driver.find_element(By.CSS_SELECTOR, '#screen-keys button[data-key="RETURN"]')
        check(blank.is_displayed() and enter.is_displayed(), "the on-screen keys show on a narrow screen")
        driver.execute_script("korvel.type(arguments[0])", LONG_RUN_KEYS)
        time.sleep(1.5)
        running = not driver.execute_script("return korvel.waiting()")
        blank.click()
        stopped = running and wait_for(driver, "korvel.waiting() && korvel.graphics()", 5)
        check(stopped, "the on-screen blank stops a run")
        enter.click()
        check(stopped and wait_for(driver, f"!korvel.graphics() && korvel.screen().includes('{PROMPT}')", 5),
              "the on-screen RETURN leaves the picture")
    finally:
        driver.set_window_size(1400, 900)


# Window sizes (a Chromebook, a desktop, a tablet, a phone) and the least share
# of the window's width the text screen takes there.
LAYOUTS = [
    (1366, 768, 0.5),
    (1920, 1080, 0.6),
    (768, 1024, 0.9),
    (412, 915, 0.9),
]
LAYOUT = ("const screen = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();"
          "return [document.documentElement.scrollWidth, window.innerWidth, window.innerHeight, screen.width,"
          " document.getElementById('diagram-view').getBoundingClientRect().top];")


def layout_at_each_size(driver, address):
    """At each size nothing needs sideways scrolling, the text screen takes its share of
    the width beside the panels, and the Diagram panel shows at least its first 100 px
    in the window."""
    try:
        for width, height, share in LAYOUTS:
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
            open_page(driver, address)
            scrolled, inner, inner_height, screen, diagram = driver.execute_script(LAYOUT)
            check(scrolled <= inner and screen >= share * inner and diagram + 100 <= inner_height,
                  f"at {width} x {height}: page {scrolled} px wide in {inner}, screen {screen:.0f} px,"
                  f" diagram from {diagram:.0f} px of {inner_height}")
    finally:
        driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def run_terminal_cases(driver, address, korvel):
    started = time.monotonic()
    ctrl_c_copies_a_selection(driver, address)
    ctrl_v_pastes(driver, address, korvel)
    keys_after_panel_actions(driver, address)
    block_reference_words(driver)
    screen_fits_the_window(driver, address)
    layout_at_each_size(driver, address)
    print(f"     terminal cases: {time.monotonic() - started:.1f} s", flush=True)
