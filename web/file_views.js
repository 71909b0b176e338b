// KORVEL's page: what the files panel makes of a folder's file besides its
// bytes. A plotter stream downloads as the SVG picture of korvel-hpgl2svg, a
// results file as the CSV of korvel-results (both by the tools' own code in
// converters_wasm.js, loaded the first time it is needed) and the printer's
// file opens as text through the page's code page. Loaded before korvel.js.
'use strict';

window.korvelFileViews = (function () {
  const PRINTER_FILE = 'KORVEL.PRN';
  const PLOTTER_STREAM = /\.PLT$/i;  // KORVEL.PLT, or one uploaded
  // Model files are never results files; a results file has the name the
  // user gave the SF run, so every other file is offered as one.
  const MODEL_FILE = /\.MOD$/i;
  const HEADER_SIZE = 8;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  let converters = null;
  const loadConverters = () => {
    if (!converters) {
      converters = new Promise((loaded, failed) => {
        const script = document.createElement('script');
        script.src = 'converters_wasm.js';
        script.onload = () => window.KorvelConverters().then(loaded, failed);
        script.onerror = () => failed(new Error('converters_wasm.js could not be loaded'));
        document.head.append(script);
      });
      // A later try loads it again.
      converters.catch(() => { converters = null; });
    }
    return converters;
  };

  // `bytes` in the module's memory with a NUL after them, or 0.
  const place = (module, bytes) => {
    const at = module._malloc(bytes.length + 1);
    if (at === 0) return 0;
    module.HEAPU8.set(bytes, at);
    module.HEAPU8[at + bytes.length] = 0;
    return at;
  };
  // One of the module's functions on a text and a file's bytes: whether it
  // was done, and its output or the tool's message.
  const convert = (functionName, text, bytes) => loadConverters().then((module) => {
    const textAt = place(module, encoder.encode(text));
    const bytesAt = place(module, bytes);
    try {
      const answer = textAt && bytesAt ? module[functionName](textAt, bytesAt, bytes.length) : 0;
      if (answer === 0) throw new Error('not enough memory for the conversion');
      const size = module.HEAPU32[(answer + 4) >> 2];
      const output = module.HEAPU8.slice(answer + HEADER_SIZE, answer + HEADER_SIZE + size);
      const done = module.HEAPU8[answer] === 1;
      module._free(answer);
      return { done, output };
    } finally {
      module._free(textAt);
      module._free(bytesAt);
    }
  });

  const renamed = (name, extension) => name.replace(/\.[^.]*$/, '') + extension;

  // The panel's actions on the page: read(name) gives a file's bytes,
  // download(name, bytes, type), status(text), codePage() its name, and
  // closed() is called when the printout is put away.
  return (page) => {
    const printout = document.getElementById('printout');
    const printoutName = document.getElementById('printout-name');
    const printoutText = document.getElementById('printout-text');
    document.getElementById('printout-close').addEventListener('click', () => {
      printout.hidden = true;
      page.closed();
    });
    const failed = (name) => (error) => page.status(`${name}: ${error.message}`);

    const downloadConverted = (name, functionName, extension, type) => {
      convert(functionName, name, page.read(name)).then(({ done, output }) => {
        if (!done) { page.status(decoder.decode(output)); return; }
        page.download(renamed(name, extension), output, type);
        page.status(`${name} converted to ${renamed(name, extension)}.`);
      }).catch(failed(name));
    };
    const showPrintout = (name) => {
      convert('_korvel_printout_text', page.codePage(), page.read(name)).then(({ output }) => {
        printoutName.textContent = name;
        printoutText.textContent = decoder.decode(output);
        printout.hidden = false;
        printout.scrollTop = 0;
      }).catch(failed(name));
    };

    // The buttons a file's row gets besides download and delete: label, kind, action.
    return (name) => {
      if (name === PRINTER_FILE) return [['Text', 'text', () => showPrintout(name)]];
      if (PLOTTER_STREAM.test(name)) {
        return [['SVG', 'svg', () => downloadConverted(name, '_korvel_plotter_svg', '.svg', 'image/svg+xml')]];
      }
      if (MODEL_FILE.test(name)) return [];
      return [['CSV', 'csv', () => downloadConverted(name, '_korvel_results_csv', '.csv', 'text/csv')]];
    };
  };
})();
