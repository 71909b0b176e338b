"""The Diagram panel and the printout's sheets on a canvas. The panel follows
the model as it is typed and changed (a node per block, an edge per input with
its sign), is not drawn again while the model stays, and downloads what it
shows; its graph description is korvel-diagram's. A real hard copy's sheet
has its dots where the program's own picture has its pixels."""
import pathlib
import subprocess
import tempfile
import time

from selenium.webdriver.common.by import By

from browser_session import check, wait_for
from png_points import png_rgb

# The README's first model, up to its timing: the program then waits for a command.
FIRST_MODEL = "K\n1,CON\n2,INT,1,-3\n3,GAI,2\n\n1,1\n3,0.5\n\n0,0,10\n2,0,2.5\n\n\n\n0.05,10\n"
# A fourth block, a gain fed by block 3 subtracted, added with the structure
# editing command (the command itself pressed key by key, after one erased).
ADDED_BLOCK = "4,GAI,-3\n\n"
# Each block's inputs with their signs, as the panel must draw them.
FIRST_EDGES = {("b1", "b2", "+"), ("b3", "b2", "\u2212"), ("b2", "b3", "")}
ADDED_EDGES = FIRST_EDGES | {("b3", "b4", "\u2212")}
DRAWN = "Number(document.getElementById('diagram-view').dataset.drawn || 0)"
HANDED = "Number(document.getElementById('diagram-view').dataset.handed || 0)"
# The program waits and the panel has drawn what it was handed.
SETTLED = "korvel.waiting() && document.getElementById('diagram-view').getAttribute('aria-busy') === null"
# The panel's nodes, and its edges with the sign drawn at each: the "+" or
# "\u2212" of the head block nearest to the edge's arrowhead ("" when the head
# block shows no signs).
SHOWN = """
const svg = document.querySelector('#diagram-view svg');
if (!svg) return null;
const title = (group) => group.querySelector('title').textContent;
const signs = {};
for (const node of svg.querySelectorAll('g.node')) {
  signs[title(node)] = [...node.querySelectorAll('text')]
    .filter((text) => text.textContent === '+' || text.textContent === '\u2212')
    .map((text) => ({ sign: text.textContent, x: Number(text.getAttribute('x')), y: Number(text.getAttribute('y')) }));
}
const edges = [...svg.querySelectorAll('g.edge')].map((edge) => {
  const [from, to] = title(edge).split('->').map((end) => end.split(':')[0]);
  const points = edge.querySelector('polygon').getAttribute('points').trim().split(/\s+/)
    .map((point) => point.split(',').map(Number));
  const x = points.reduce((sum, [px]) => sum + px, 0) / points.length;
  const y = points.reduce((sum, [, py]) => sum + py, 0) / points.length;
  const nearest = signs[to].map(({ sign, x: sx, y: sy }) => [Math.hypot(sx - x, sy - y), sign])
    .sort((a, b) => a[0] - b[0])[0];
  return [from, to, nearest ? nearest[1] : ''];
});
return [Object.keys(signs), edges];
"""
PRINTOUT = pathlib.Path(__file__).resolve().parent.parent / "tools/printout"
# Where the hard copy puts the snapshot's pixel (0, 0), in dots, and the
# sheet's left margin; each pixel is 2 x 2 dots, a dot down 120/72 canvas pixels.
HARD_COPY_ORIGIN = (36, 60)
MARGIN = (992 - 960) // 2
DOWN = 120 / 72


def shown(driver, drawn_before):
    """The panel's nodes and edges once a drawing after `drawn_before` is in."""
    if not wait_for(driver, f"{DRAWN} > {drawn_before} && {SETTLED}", 30):
        return set(), set()
    nodes, edges = driver.execute_script(SHOWN)
    return set(nodes), {tuple(edge) for edge in edges}


def graph_is_korvel_diagrams(driver, korvel):
    """The page's DOT writer gives korvel-diagram --format=dot's bytes for the
    model file the Linux program writes for the same keys."""
    diagram = pathlib.Path(korvel).with_name("korvel-diagram")
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([str(korvel)], input=(FIRST_MODEL + "CS\n" + ADDED_BLOCK + "DF\nX.MOD\nA\nY\n").encode(),
                       cwd=folder, capture_output=True, timeout=60, check=True)
        model = pathlib.Path(folder) / "X.MOD"
        # The panel's title.
        titled = pathlib.Path(folder) / "current model"
        titled.write_bytes(model.read_bytes())
        expected = subprocess.run([str(diagram), str(titled), "--format=dot"], capture_output=True,
                                  timeout=60, check=True).stdout
        page = driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "window.korvelConvert('_korvel_model_dot', '437', new Uint8Array(arguments[0]))"
            ".then(({ done: ok, output }) => done(ok ? Array.from(output) : null), () => done(null));",
            list(model.read_bytes()))
    return page is not None and bytes(page) == expected


def diagram_follows_the_model(driver, downloads):
    # The diagram grows line by line: block 3, named before it is typed, is a stub.
    drawn = driver.execute_script(f"return {DRAWN}")
    typed = FIRST_MODEL.index("3,GAI")
    driver.execute_script("korvel.type(arguments[0])", FIRST_MODEL[:typed])
    nodes, edges = shown(driver, drawn)
    check(nodes == {"b1", "b2", "u3"}, f"the diagram grows as the structure is typed ({sorted(nodes)})")
    drawn = driver.execute_script(f"return {DRAWN}")
    driver.execute_script("korvel.type(arguments[0])", FIRST_MODEL[typed:])
    nodes, edges = shown(driver, drawn)
    check(nodes == {"b1", "b2", "b3"} and edges == FIRST_EDGES,
          f"the diagram of the first model: a node per block, an edge per input with its sign"
          f" ({sorted(nodes)}, {sorted(edges)})")

    # Listing it and a run change nothing drawn (a run changes the outputs'
    # bytes only); keys typed at a prompt hand the page nothing at all.
    drawn = driver.execute_script(f"return {DRAWN}")
    driver.execute_script("korvel.type(arguments[0])", "L\nSN:100\n")
    wait_for(driver, SETTLED)
    handed = driver.execute_script(f"return {HANDED}")
    for key in "CS\b\bCS":
        driver.execute_script("korvel.key(arguments[0])", key)
    time.sleep(1)
    check(driver.execute_script(f"return [{DRAWN}, {HANDED}]") == [drawn, handed],
          "the diagram is not drawn again while the model stays, nor handed over as keys are typed")

    driver.execute_script("korvel.key('\\r'); korvel.type(arguments[0])", ADDED_BLOCK)
    nodes, edges = shown(driver, drawn)
    check(nodes == {"b1", "b2", "b3", "b4"} and edges == ADDED_EDGES,
          f"the diagram follows a block added by CS ({sorted(nodes)}, {sorted(edges)})")

    target = downloads / "diagram.svg"
    target.unlink(missing_ok=True)
    driver.find_element(By.ID, "diagram-download").click()
    end = time.monotonic() + 10
    while time.monotonic() < end and not target.exists():
        time.sleep(0.05)
    time.sleep(0.1)
    same = target.exists() and driver.execute_script(
        "const serialised = (svg) => new XMLSerializer().serializeToString(svg);"
        "const saved = new DOMParser().parseFromString(arguments[0], 'image/svg+xml').documentElement;"
        "return serialised(saved) === serialised(document.querySelector('#diagram-view svg'));",
        target.read_text())
    check(same, "the SVG downloaded is the diagram shown")


def snapshot_pixels(path):
    """The snapshot's pixels as (x, y, lit), lit being any colour but black."""
    width = int.from_bytes(path.read_bytes()[16:20], "big")
    rgb = png_rgb(path)
    return [(i % width, i // width, rgb[3 * i:3 * i + 3] != b"\0\0\0") for i in range(len(rgb) // 3)]


def hard_copy_on_the_canvas(driver, work):
    """A real hard copy's first sheet on the canvas: dark where the snapshot has
    lit pixels, light where it has none, within the picture's bounds."""
    folder = work / "diagram-printout"
    folder.mkdir()
    printer_file = folder / "KORVEL.PRN"
    printer_file.write_bytes((PRINTOUT / "SESSION.PRN").read_bytes())
    driver.find_element(By.ID, "upload").send_keys(str(printer_file))
    wait_for(driver, "korvel.files().includes('KORVEL.PRN')")
    driver.find_element(By.CSS_SELECTOR, 'tr[data-name="KORVEL.PRN"] button.pages').click()
    if not wait_for(driver, "document.getElementById('printout-sheet').textContent === 'sheet 1 of 2'"):
        check(False, "the hard copy's sheets drawn on the canvas")
        return
    pixels = snapshot_pixels(PRINTOUT / "SESSION.png")
    lit = [(x, y) for x, y, on in pixels if on]
    left, right = min(x for x, _ in lit), max(x for x, _ in lit)
    top, bottom = min(y for _, y in lit), max(y for _, y in lit)
    inside = [(x, y, on) for x, y, on in pixels if left <= x <= right and top <= y <= bottom]
    # The middle of each pixel's 2 x 2 dots on the canvas.
    points = [[MARGIN + HARD_COPY_ORIGIN[0] + 2 * x + 1, int((HARD_COPY_ORIGIN[1] + 2 * y + 1) * DOWN)]
              for x, y, _ in inside]
    shades = driver.execute_script(
        "const canvas = document.getElementById('printout-canvas');"
        "const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;"
        "return arguments[0].map(([x, y]) => data[4 * (y * canvas.width + x)]);", points)
    wrong = [(x, y) for (x, y, on), shade in zip(inside, shades) if (shade < 128) != on]
    check(len(lit) > 100 and not wrong,
          f"the hard copy's dots on the canvas where the snapshot's pixels are ({len(lit)} lit,"
          f" {len(wrong)} wrong, first {wrong[:3]})")
    driver.find_element(By.ID, "printout-next").click()
    check(wait_for(driver, "document.getElementById('printout-sheet').textContent === 'sheet 2 of 2'"),
          "the printout's next sheet is drawn")
    driver.find_element(By.ID, "printout-close").click()


def run_diagram_cases(driver, address, korvel, work, downloads):
    driver.get(address)
    wait_for(driver, "window.korvel && korvel.waiting()")
    diagram_follows_the_model(driver, downloads)
    check(graph_is_korvel_diagrams(driver, korvel), "the page's graph description is korvel-diagram's")
    hard_copy_on_the_canvas(driver, work)
