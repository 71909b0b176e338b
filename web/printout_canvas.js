// KORVEL's page: the printer's file as the sheets a dot-matrix printer would
// have printed, one at a time on a canvas, laid out by korvel-printout's own
// reader in converters_wasm.js: the bit images' dots as filled rectangles,
// the characters in a monospace face at the reader's positions. Loaded
// before file_views.js.
'use strict';

window.korvelPrintoutCanvas = (function () {
  // The canvas has one pixel per dot across (1/120 inch); a dot down is
  // 1/72 inch, so its rows are this many pixels high.
  const DOWN = 120 / 72;
  const LINE_DOTS = 8 * 120;  // 80 columns at 10 per inch, centred on the sheet
  const FONT = '20px monospace';  // 12 points: 0.1 inch a character
  const BASELINE_DOTS = 8;
  const decoder = new TextDecoder();

  // A sheet from korvel_printout_sheet's words (converters_main.cpp).
  const sheetOf = (bytes) => {
    const words = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    let at = 0;
    const next = () => { const word = words.getUint32(at, true); at += 4; return word; };
    const sheet = { sheets: next(), width: next(), height: next(), characters: [], runs: [] };
    const characterCount = next();
    const runCount = next();
    for (let i = 0; i < characterCount; i += 1) {
      const x = next();
      const y = next();
      const size = next();
      sheet.characters.push({ x, y, text: decoder.decode(bytes.subarray(at, at + size)) });
      at += (size + 3) & ~3;
    }
    for (let i = 0; i < runCount; i += 1) sheet.runs.push({ y: next(), x: next(), length: next() });
    return sheet;
  };

  const draw = (canvas, sheet) => {
    canvas.width = sheet.width;
    canvas.height = Math.round(sheet.height * DOWN);
    const context = canvas.getContext('2d');
    context.fillStyle = '#fff';
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.fillStyle = '#000';
    const margin = (sheet.width - LINE_DOTS) / 2;
    for (const { y, x, length } of sheet.runs) context.fillRect(margin + x, y * DOWN, length, DOWN);
    context.font = FONT;
    for (const { x, y, text } of sheet.characters) context.fillText(text, margin + x, (y + BASELINE_DOTS) * DOWN);
  };

  // The view's elements (canvas, previous, next, place: the "sheet N of M"
  // text), convert(functionName, text, bytes), the converters' call, and
  // failed(error), told when a sheet cannot be drawn.
  return ({ canvas, previous, next, place }, convert, failed) => {
    let bytes = new Uint8Array(0);
    let codePage = '437';
    let shown = 1;
    let sheets = 0;
    // Counts the requests; the answer to an earlier one is dropped.
    let asked = 0;
    const showSheet = (number) => {
      asked += 1;
      const request = asked;
      return convert('_korvel_printout_sheet', `${codePage} ${number}`, bytes).then(({ output }) => {
        if (request !== asked) return;
        const sheet = sheetOf(output);
        sheets = sheet.sheets;
        shown = Math.min(number, sheets);
        if (number <= sheets) draw(canvas, sheet);
        place.textContent = `sheet ${shown} of ${sheets}`;
        previous.disabled = shown <= 1;
        next.disabled = shown >= sheets;
      });
    };
    previous.addEventListener('click', () => showSheet(shown - 1).catch(failed));
    next.addEventListener('click', () => showSheet(shown + 1).catch(failed));
    return {
      // Resolves once the first sheet is drawn.
      show(fileBytes, pageName) {
        bytes = fileBytes;
        codePage = pageName;
        return showSheet(1);
      },
    };
  };
})();
