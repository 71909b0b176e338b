"""The page's folder against reloads, other tabs, deletes, a failed read, a
full storage and earlier versions' leftovers: what the program or the panel
said was kept is there afterwards, in every tab; what could not be kept was
said, and the earlier version stays. One table of cases, each run on a page
whose folder starts empty."""
import io
import pathlib
import subprocess
import tempfile
import time
import zipfile

from selenium.webdriver.common.by import By

from browser_session import check, wait_for

MODEL_KEYS = "K\n1,CON\n2,INT,1,-3\n3,GAI,2\n\n1,1\n3,0.5\n\n0,0,10\n2,0,2.5\n\n\n\n0.05,10\n"
# Marks the page before it is left, so that the next one is told apart.
LEAVING = "window.korvelLeft = true;"
NEXT_PAGE = "!window.korvelLeft && window.korvel && korvel.waiting()"
# The keys and values kept in the page's IndexedDB, for the test's eyes only.
STORED = """
const done = arguments[arguments.length - 1];
const opened = indexedDB.open('/korvel');
opened.onsuccess = () => {
  const read = opened.result.transaction(['FILE_DATA']).objectStore('FILE_DATA').getAllKeys();
  read.onsuccess = () => { opened.result.close(); done(read.result); };
};
opened.onerror = () => done(null);
"""
# A temporary file as an earlier version of the page left it in storage.
OLD_TEMPORARY = """
const done = arguments[arguments.length - 1];
const opened = indexedDB.open('/korvel');
opened.onsuccess = () => {
  const made = opened.result.transaction(['FILE_DATA'], 'readwrite');
  made.objectStore('FILE_DATA').put({timestamp: new Date(), mode: 33206,
                                     contents: new Uint8Array([1, 2, 3])}, '/korvel/.korvel-tmp-5');
  made.oncomplete = () => { opened.result.close(); done(true); };
  made.onabort = () => done(false);
};
"""


def model_bytes(korvel, gain):
    """The model file the Linux program writes for the model with that gain."""
    with tempfile.TemporaryDirectory() as folder:
        keys = MODEL_KEYS + f"CP\n3,{gain}\n\nDF\nX.MOD\nA\nY\n"
        subprocess.run([str(korvel)], input=keys.encode(), cwd=folder, capture_output=True,
                       timeout=60, check=True)
        return (pathlib.Path(folder) / "X.MOD").read_bytes()


class Folder:
    """The page in the browser, seen through window.korvel."""

    def __init__(self, driver, address, korvel):
        self.driver, self.address, self.korvel = driver, address, korvel

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def open(self):
        self.run(LEAVING)
        self.driver.get(self.address)
        return wait_for(self.driver, NEXT_PAGE)

    def empty(self):
        return self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "Promise.all(korvel.files().map((name) => korvel.removeFile(name)))"
            ".then((all) => done(all.every(Boolean)));")

    def type_and_wait(self, keys):
        self.run("korvel.type(arguments[0])", keys)
        return wait_for(self.driver, "korvel.waiting()")

    def model(self, gain):
        return self.type_and_wait(MODEL_KEYS + f"CP\n3,{gain}\n\n")

    def type_then_reload(self, keys):
        """Types the keys and reloads in the same turn as the prompt's return."""
        self.run(LEAVING + "korvel.idle().then(() => location.reload()); korvel.type(arguments[0]);",
                 keys)
        return wait_for(self.driver, NEXT_PAGE)

    def file(self, name):
        return bytes(self.run("return korvel.files().includes(arguments[0]) ?"
                              " korvel.readFile(arguments[0]) : []", name))

    def files(self):
        return self.run("return korvel.files()")

    def status(self):
        return self.run("return document.getElementById('status').textContent")

    def leaving_asks(self):
        """Whether the page asks before it is left: its beforeunload handler's answer
        (WebDriver accepts the browser's own dialog unseen)."""
        return self.run("const leaving = new Event('beforeunload', {cancelable: true});"
                        " window.dispatchEvent(leaving); return leaving.defaultPrevented;")

    def new_tab(self):
        self.driver.switch_to.new_window("tab")
        self.driver.get(self.address)
        wait_for(self.driver, NEXT_PAGE)
        return self.driver.current_window_handle


def reload_after_df(page):
    """Several rounds of DF, the page reloaded as the prompt returns; replacing saves."""
    kept = True
    for round_number, gain in enumerate((1, 2, 3)):
        page.model(gain)
        keys = "DF\nX.MOD\n" + ("Y\n" if round_number else "")
        kept = page.type_then_reload(keys) and page.file("X.MOD") == model_bytes(page.korvel, gain) and kept
    return kept


def two_tabs(page):
    """Two tabs save in turn; neither loses the other's files; a third lists them all."""
    first = page.driver.current_window_handle
    page.model(1)
    page.type_and_wait("DF\nX.MOD\n")
    tab_b = page.new_tab()
    page.new_tab()
    page.model(2)
    page.type_and_wait("DF\nNEW.MOD\nDF\nX.MOD\nY\n")
    page.driver.switch_to.window(tab_b)
    told = wait_for(page.driver, "korvel.files().includes('NEW.MOD')", 5)
    page.model(3)
    page.type_and_wait("DF\nOTHER.MOD\n")
    page.new_tab()
    files, x_model = page.files(), page.file("X.MOD")
    for handle in page.driver.window_handles:
        if handle != first:
            page.driver.switch_to.window(handle)
            page.driver.close()
    page.driver.switch_to.window(first)
    return told and files == ["NEW.MOD", "OTHER.MOD", "X.MOD"] and x_model == model_bytes(page.korvel, 2)


def delete_then_the_same_name(page, examples):
    """After a replacing DF and the panel's Delete the file is gone; put back, it is kept."""
    page.model(1)
    page.type_and_wait("DF\nFIRST.MOD\nDF\nFIRST.MOD\nY\n")
    page.driver.find_element(By.CSS_SELECTOR, 'tr[data-name="FIRST.MOD"] button.delete').click()
    gone = wait_for(page.driver, "!korvel.files().includes('FIRST.MOD')", 5)
    before = len(page.run("return korvel.transcript()"))
    page.type_and_wait("E\nF\nFIRST.MOD\n")
    refused = "NOT FOUND" in page.run("return korvel.transcript()")[before:]
    page.open()
    gone = gone and "FIRST.MOD" not in page.files()
    page.driver.find_element(By.XPATH, '//div[@id="examples"]/button[text()="FIRST.MOD"]').click()
    said = wait_for(page.driver, "document.getElementById('status').textContent === 'FIRST.MOD put into the folder.'", 5)
    page.open()
    return gone and refused and said and page.file("FIRST.MOD") == (examples / "FIRST.MOD").read_bytes()


def failed_read_never_written_back(page):
    """A folder that could not be read is left as it is; the page says so and works in memory."""
    page.model(1)
    page.type_and_wait("DF\nX.MOD\n")
    broken = page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
        "source": "IDBObjectStore.prototype.getAll = function () { throw new Error('unreadable'); };"})
    try:
        page.open()
        said = "could not be read" in page.status() and page.files() == []
        page.model(2)
        page.type_and_wait("DF\nX.MOD\nDF\nY.MOD\n")
        in_memory = page.files() == ["X.MOD", "Y.MOD"]
    finally:
        page.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                    {"identifier": broken["identifier"]})
    page.open()
    return said and in_memory and page.files() == ["X.MOD"] and page.file("X.MOD") == model_bytes(page.korvel, 1)


def upload_then_reload(page, work):
    """An upload said to be done is kept by a reload at that moment."""
    path = work / "U.MOD"
    path.write_bytes(model_bytes(page.korvel, 4))
    page.run(LEAVING + "new MutationObserver(() => {"
             " if (document.getElementById('status').textContent === 'U.MOD uploaded.') location.reload();"
             "}).observe(document.getElementById('status'), {childList: true, subtree: true});")
    page.driver.find_element(By.ID, "upload").send_keys(str(path))
    return wait_for(page.driver, NEXT_PAGE) and page.file("U.MOD") == path.read_bytes()


def no_temporary_left(page):
    """Temporaries never reach storage: an earlier version's is removed at start, a tab
    left during SF leaves none, and a model saved under such a name is an ordinary file."""
    seeded = page.driver.execute_async_script(OLD_TEMPORARY)
    page.open()
    page.model(1)
    page.run(LEAVING + "korvel.type('CT\\n0.00001,1000\\nSF:1\\nRUN.RES\\n');"
             "setTimeout(() => location.reload(), 500);")
    wait_for(page.driver, NEXT_PAGE)
    page.model(1)
    page.type_then_reload("DF\n.korvel-tmp-0\n")
    stored = page.driver.execute_async_script(STORED) or []
    temporaries = [key for key in stored if key.startswith("/korvel/.korvel-tmp-")]
    return seeded and temporaries == ["/korvel/.korvel-tmp-0"] and page.files() == [".korvel-tmp-0"]


# Storage refusing every write as a full disk does: the write's transaction
# aborts. (DevTools' Storage.overrideQuotaForOrigin left the quota as it was
# in this browser, so the refusal is made in the page.)
REFUSE_WRITES = """
window.korvelPut = IDBObjectStore.prototype.put;
IDBObjectStore.prototype.put = function (...args) {
  const request = window.korvelPut.apply(this, args);
  this.transaction.abort();
  return request;
};
"""
ALLOW_WRITES = "IDBObjectStore.prototype.put = window.korvelPut;"


def full_storage(page):
    """A save storage refuses says DISK FULL, keeps the earlier version; a later save works."""
    page.model(1)
    page.type_and_wait("DF\nX.MOD\n")
    page.model(2)
    page.run(REFUSE_WRITES)
    before = len(page.run("return korvel.transcript()"))
    page.type_and_wait("DF\nX.MOD\nY\n")
    said = "DISK FULL" in page.run("return korvel.transcript()")[before:]
    told = page.status().startswith("X.MOD could not be kept")
    kept = page.file("X.MOD") == model_bytes(page.korvel, 1)
    page.run(ALLOW_WRITES)
    page.type_and_wait("X.MOD\nY\n")
    page.open()
    return said and told and kept and page.file("X.MOD") == model_bytes(page.korvel, 2)


def code_page_letters(page):
    """Two names that differ only in a code-page letter are two files, each its own model,
    under 437 and MIK; the extension stays."""
    kept = True
    for code_page, letters in (("437", "\u00c4\u00c5"), ("mik", "\u0416\u0417")):
        page.driver.get(f"{page.address}?codepage={code_page}")
        wait_for(page.driver, NEXT_PAGE)
        names = [f"{letter}.MOD" for letter in letters]
        for gain, name in enumerate(names, start=1):
            page.model(gain)
            page.type_and_wait(f"DF\n{name}\n")
        page.run(LEAVING + "location.reload()")
        wait_for(page.driver, NEXT_PAGE)
        kept = kept and sorted(page.files()) == sorted(names) and all(
            page.file(name) == model_bytes(page.korvel, gain)
            for gain, name in enumerate(names, start=1))
        page.empty()
    return kept


def panel_names(page, work):
    """The panel takes what DF takes and refuses, with a reason each, what DF cannot type."""
    folder = work / "names"
    folder.mkdir()
    taken = ["A B.MOD", ".hidden", "100%.RES"]
    refused = ["FOURTEEN-AND-MORE.MOD", "\u0416.MOD", "A:B.MOD"]
    for name in taken + refused:
        (folder / name).write_bytes(b"\0" * 8)
    page.driver.find_element(By.ID, "upload").send_keys("\n".join(str(folder / n) for n in taken + refused))
    listed = wait_for(page.driver, f"korvel.files().length === {len(taken)}", 5)
    shown = page.run("return [...document.querySelectorAll('#file-list td.name')].map((c) => c.textContent)")
    said = page.status()
    return listed and sorted(shown) == sorted(taken) and all(f"{name}:" in said for name in refused)


def printer_file_deleted(page):
    """The printer's file deleted in the panel is made again by the next printing."""
    page.model(1)
    page.type_and_wait("LP\n")
    first = page.file("KORVEL.PRN")
    page.driver.find_element(By.CSS_SELECTOR, 'tr[data-name="KORVEL.PRN"] button.delete').click()
    gone = wait_for(page.driver, "!korvel.files().includes('KORVEL.PRN')", 5)
    page.type_and_wait("LP\n")
    page.open()
    return gone and len(first) > 0 and page.file("KORVEL.PRN") == first


# Site data blocked: localStorage throws and IndexedDB refuses to open; or no IndexedDB.
BLOCKED_STORAGE = """
Object.defineProperty(window, 'localStorage', {get() { throw new DOMException('blocked', 'SecurityError'); }});
IDBFactory.prototype.open = function () { throw new DOMException('blocked', 'SecurityError'); };
"""
NO_INDEXED_DB = "Object.defineProperty(window, 'indexedDB', {value: undefined});"


def without_storage(page):
    """With storage blocked or without IndexedDB the program runs on a folder in memory."""
    runs = True
    for source in (BLOCKED_STORAGE, NO_INDEXED_DB):
        made = page.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})
        try:
            started = page.open()
            said = page.status().startswith("The browser keeps no files here")
            page.model(1)
            page.type_and_wait("DF\nX.MOD\n")
            runs = runs and started and said and page.file("X.MOD") == model_bytes(page.korvel, 1)
        finally:
            page.driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                        {"identifier": made["identifier"]})
    return runs


def asked_before_leaving_a_model(page):
    """The page asks before it is left while the model differs from what DF saved or F
    loaded, never for an empty one; a reload the user has touched still goes on."""
    empty_asks = page.leaving_asks()
    page.model(1)
    typed_asks = page.leaving_asks()
    page.driver.find_element(By.ID, "terminal").click()
    reloaded = page.open()
    page.model(1)
    page.type_and_wait("DF\nX.MOD\n")
    saved_asks = page.leaving_asks()
    page.type_and_wait("CT\n0.05,20\n")
    edited_asks = page.leaving_asks()
    page.open()
    page.type_and_wait("F\nX.MOD\n")
    loaded_asks = page.leaving_asks()
    return (not empty_asks and typed_asks and reloaded and not saved_asks and edited_asks
            and not loaded_asks)


def whole_folder_as_zip(page, downloads, examples):
    """"Download all" gives every file in one .zip; the panel shows the room used."""
    page.model(1)
    page.type_and_wait("DF\nX.MOD\n")
    page.driver.find_element(By.XPATH, '//div[@id="examples"]/button[text()="FIRST.MOD"]').click()
    wait_for(page.driver, "korvel.files().includes('FIRST.MOD')", 5)
    page.driver.find_element(By.ID, "download-all").click()
    target = downloads / "KORVEL-FOLDER.zip"
    end = time.monotonic() + 10
    while time.monotonic() < end and not target.exists():
        time.sleep(0.05)
    time.sleep(0.1)
    if not target.exists():
        return False
    with zipfile.ZipFile(io.BytesIO(target.read_bytes())) as whole:
        kept = {name: whole.read(name) for name in whole.namelist()}
    room = page.run("return document.getElementById('room').textContent")
    return "MB used of" in room and kept == {"FIRST.MOD": (examples / "FIRST.MOD").read_bytes(),
                                             "X.MOD": model_bytes(page.korvel, 1)}


def run_folder_cases(driver, address, korvel, work, examples):
    page = Folder(driver, address, korvel)
    cases = [
        ("the saves of DF are kept by a reload as the prompt returns", lambda: reload_after_df(page)),
        ("two tabs saving in turn lose nothing of each other's", lambda: two_tabs(page)),
        ("a file deleted in the panel is gone, and kept when put back", lambda: delete_then_the_same_name(page, examples)),
        ("storage full: DISK FULL, the earlier version kept, a later save works", lambda: full_storage(page)),
        ("a folder that could not be read is never written over", lambda: failed_read_never_written_back(page)),
        ("an upload is kept by a reload as it is said", lambda: upload_then_reload(page, work)),
        ("no temporary file is left in storage", lambda: no_temporary_left(page)),
        ("names differing in a code-page letter are two files", lambda: code_page_letters(page)),
        ("the panel takes the names DF takes", lambda: panel_names(page, work)),
        ("the printer's file deleted in the panel is made again", lambda: printer_file_deleted(page)),
        ("without storage the program runs, and the page says so", lambda: without_storage(page)),
        ("a reload asks while a model is unsaved, not after DF", lambda: asked_before_leaving_a_model(page)),
        ("the whole folder downloads as one zip", lambda: whole_folder_as_zip(page, work / "downloads", examples)),
    ]
    for what, case in cases:
        page.open()
        check(page.empty() and page.open(), f"the folder emptied before: {what}")
        check(case(), what)
