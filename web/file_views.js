// KORVEL's page: what the files panel makes of a folder's file besides its
// bytes. A plotter stream downloads as the SVG picture of korvel-hpgl2svg, a
// results file as the CSV of korvel-results or shows as its plot (by the
// tools' own code in converters_wasm.js, run in a worker) and the printer's
// file opens as text through the page's code page, in slices on the page.
// Loaded after converter_call.js and plot_panel.js, before korvel.js.
'use strict';

window.korvelFileViews = (function () {
  const PRINTER_FILE = window.korvelNames.kPrinterFile;
  const PLOTTER_STREAM = /\.PLT$/i;  // KORVEL.PLT, or one uploaded
  // Model files are never results files; a results file has the name the
  // user gave the SF run, so every other file is offered as one.
  const MODEL_FILE = /\.MOD$/i;
  // The printout is shown in slices of about this many bytes.
  const PRINTOUT_SLICE = 64 * 1024;
  // A printout's sheets are read on the page up to this size, else in a worker.
  const PAGES_ON_PAGE = 1 << 20;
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

  // A conversion on the page: for slices short enough to take a moment.
  const convert = (functionName, text, bytes) => loadConverters()
    .then((module) => window.korvelConverterCall(module, functionName, text, bytes));
  // The diagram panel draws through the same module.
  window.korvelConvert = convert;
  // A whole file's conversion, in a worker so that the page stays alive; on
  // the page where no worker can start (a page opened from disk).
  const convertAway = (functionName, text, bytes) => new Promise((resolve, reject) => {
    const onPage = () => convert(functionName, text, bytes).then(resolve, reject);
    let worker;
    try {
      worker = new Worker('converters_worker.js');
    } catch (error) {
      onPage();
      return;
    }
    worker.onmessage = ({ data }) => {
      worker.terminate();
      if (data.error) reject(new Error(data.error)); else resolve(data);
    };
    worker.onerror = (event) => {
      event.preventDefault();
      worker.terminate();
      onPage();
    };
    worker.postMessage({ functionName, text, bytes });
  });
  // The end of the next printout slice from `from`: just after a line end
  // where the slice holds one, so that no line is cut in two.
  const sliceEnd = (bytes, from) => {
    const end = Math.min(bytes.length, from + PRINTOUT_SLICE);
    if (end === bytes.length) return end;
    const lineEnd = bytes.lastIndexOf(0x0a, end - 1);
    return lineEnd >= from ? lineEnd + 1 : end;
  };
  const nextTurn = () => new Promise((resume) => setTimeout(resume, 0));

  const renamed = (name, extension) => name.replace(/\.[^.]*$/, '') + extension;

  // The panel's actions on the page: read(name) gives a file's bytes,
  // download(name, bytes, type), status(text), failure(text), codePage() its name, and
  // closed() is called when the printout is put away.
  return (page) => {
    const printout = document.getElementById('printout');
    const printoutName = document.getElementById('printout-name');
    const printoutText = document.getElementById('printout-text');
    // Counts the printouts opened; a slice of an earlier one is dropped.
    let printouts = 0;
    document.getElementById('printout-close').addEventListener('click', () => {
      printouts += 1;
      printout.hidden = true;
      page.closed();
    });
    const failed = (name) => (error) => page.failure(`${name}: ${error.message}`);
    const plots = window.korvelPlotPanel({
      convert: convertAway, status: page.status, failure: page.failure, closed: page.closed,
      codePage: page.codePage,
    });

    // The sheets on a canvas instead of the text; a large file is read in the
    // worker, since each sheet reads the file from its start.
    const printoutPages = document.getElementById('printout-pages');
    const readSheet = (functionName, text, bytes) => {
      const conversion = bytes.length > PAGES_ON_PAGE ? convertAway : convert;
      return conversion(functionName, text, bytes).then(({ done, output }) => {
        if (!done) throw new Error(decoder.decode(output));
        return { output };
      });
    };
    const pages = window.korvelPrintoutCanvas({
      canvas: document.getElementById('printout-canvas'),
      previous: document.getElementById('printout-previous'),
      next: document.getElementById('printout-next'),
      place: document.getElementById('printout-sheet'),
    }, readSheet, failed(PRINTER_FILE));
    const showPages = (name) => {
      printouts += 1;
      printoutName.textContent = name;
      printoutText.replaceChildren();
      printoutText.hidden = true;
      printoutPages.hidden = false;
      printout.hidden = false;
      printout.scrollTop = 0;
      pages.show(page.read(name), page.codePage()).catch(failed(name));
    };

    // Says each second how long a conversion has run; the answer stops it.
    const ticking = (name) => {
      const began = performance.now();
      const say = () => page.status(`${name}: converting, ${Math.round((performance.now() - began) / 1000)} s`);
      say();
      const timer = setInterval(say, 1000);
      return () => clearInterval(timer);
    };
    const downloadConverted = (name, functionName, extension, type) => {
      const stop = ticking(name);
      convertAway(functionName, name, page.read(name)).then(({ done, output }) => {
        stop();
        if (!done) { page.failure(decoder.decode(output)); return; }
        page.download(renamed(name, extension), output, type);
        page.status(`${name} converted to ${renamed(name, extension)}.`);
      }).catch((error) => { stop(); failed(name)(error); });
    };
    // A slice at a time, each in a block of its own (so that the browser lays
    // out only the new one), with the browser's turn between slices; the
    // text is marked busy until the last slice is in.
    const showPrintout = (name) => {
      printouts += 1;
      const shown = printouts;
      const bytes = page.read(name);
      printoutName.textContent = name;
      printoutText.replaceChildren();
      printoutText.hidden = false;
      printoutPages.hidden = true;
      printoutText.setAttribute('aria-busy', 'true');
      printout.hidden = false;
      printout.scrollTop = 0;
      const showFrom = (from) => {
        if (shown !== printouts) return undefined;
        if (from >= bytes.length) {
          printoutText.removeAttribute('aria-busy');
          return undefined;
        }
        const to = sliceEnd(bytes, from);
        return convert('_korvel_printout_text', page.codePage(), bytes.subarray(from, to)).then(({ output }) => {
          if (shown !== printouts) return undefined;
          const block = document.createElement('div');
          block.textContent = decoder.decode(output);
          printoutText.append(block);
          if (to < bytes.length) page.status(`${name}: ${Math.floor((100 * to) / bytes.length)} % shown`);
          else if (from > 0) page.status(`${name} shown.`);
          return nextTurn().then(() => showFrom(to));
        });
      };
      Promise.resolve(showFrom(0)).catch((error) => {
        printoutText.removeAttribute('aria-busy');
        failed(name)(error);
      });
    };

    // The buttons a file's row gets besides download and delete: label, kind,
    // action; `plots` is the plot panel, which also takes the runs' points.
    const viewsOf = (name) => {
      if (name === PRINTER_FILE) {
        return [['Text', 'text', () => showPrintout(name)], ['Pages', 'pages', () => showPages(name)]];
      }
      if (PLOTTER_STREAM.test(name)) {
        return [['SVG', 'svg', () => downloadConverted(name, '_korvel_plotter_svg', '.svg', 'image/svg+xml')]];
      }
      if (MODEL_FILE.test(name)) return [];
      return [['CSV', 'csv', () => downloadConverted(name, '_korvel_results_csv', '.csv', 'text/csv')],
              ['Plot', 'plot', () => plots.showFile(name, page.read(name))]];
    };
    viewsOf.plots = plots;
    return viewsOf;
  };
})();
