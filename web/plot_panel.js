// KORVEL's page: labelled plots with numbers. "Plot" shows a results file as
// korvel-results --svg draws it; "Plot this run" does the same for the latest
// run drawn in the picture, whose points the program hands the page as a
// results file's records (kept here, never written to the folder), with the
// model it ran, as korvel-results --svg --model draws them. A readout
// follows the pointer over the plot: X and each curve's value at the nearest
// output point, as the CSV gives them. Loaded before file_views.js.
'use strict';

window.korvelPlotPanel = (function () {
  const RECORD_SIZE = 72;  // 70 characters and CR LF
  const COLUMN_WIDTH = 14;
  const COLUMNS = 5;
  const HEADING_RECORDS = 4;
  // A run's points are kept up to this many (about 72 MB); a longer run's
  // plot shows its first ones and says so.
  const MAX_POINTS = 1 << 20;
  const decoder = new TextDecoder();
  const element = (id) => document.getElementById(id);

  // The latest run's records, in a buffer that doubles as it fills.
  const drawnRun = () => {
    let bytes = new Uint8Array(0);
    let size = 0;
    let points = 0;
    const add = (record) => {
      if (size + record.length > bytes.length) {
        const grown = new Uint8Array(Math.max(2 * bytes.length, size + record.length, 64 * RECORD_SIZE));
        grown.set(bytes.subarray(0, size));
        bytes = grown;
      }
      bytes.set(record, size);
      size += record.length;
    };
    return {
      begin(heading) { size = 0; points = 0; add(heading); },
      point(record) {
        points += 1;
        if (points <= MAX_POINTS) add(record);
      },
      points: () => points,
      bytes: () => bytes.slice(0, size),
    };
  };

  // The records' fields as the program wrote them, blanks dropped: the same
  // text SN shows. The header names the columns as korvel-results' CSV does.
  const runCsv = (bytes) => {
    const text = decoder.decode(bytes);
    const fields = (at) => Array.from({ length: COLUMNS },
                                      (_, k) => text.substr(at + k * COLUMN_WIDTH, COLUMN_WIDTH).trim());
    // The third heading record, after its "=": the entries' block numbers.
    const names = fields(2 * RECORD_SIZE).map((field) => {
      const block = field.replace(/^=/, '').trim();
      if (block === '') return '';
      return block === '0' ? 'time' : `block ${block}`;
    });
    const lines = [names.join(',')];
    for (let at = HEADING_RECORDS * RECORD_SIZE; at < text.length; at += RECORD_SIZE) {
      lines.push(fields(at).join(','));
    }
    return `${lines.join('\n')}\n`;
  };

  // convert(functionName, text, bytes) runs a converter away from the page;
  // status(text) for news, failure(text) for what went wrong; closed() when
  // the panel is put away; codePage() the name of the page's code page.
  return ({ convert, status, failure, closed, codePage }) => {
    const panel = element('plot');
    const image = element('plot-image');
    const marker = element('plot-marker');
    const readout = element('plot-readout');
    const run = drawnRun();
    // The model as the program last handed it over, and as the latest run began.
    let model = new Uint8Array(0);
    let runModel = model;
    let shown = 0;  // counts the plots asked for; an older answer is dropped
    let urls = [];
    let table = null;  // { names, rows, xs, sorted } of the plot shown
    let layout = null;

    const forget = () => {
      for (const url of urls) URL.revokeObjectURL(url);
      urls = [];
    };
    const offer = (id, name, bytes, type) => {
      const link = element(id);
      const url = URL.createObjectURL(new Blob([bytes], { type }));
      urls.push(url);
      link.href = url;
      link.download = name;
    };
    element('plot-close').addEventListener('click', () => {
      shown += 1;
      forget();
      panel.hidden = true;
      table = null;
      closed();
    });

    const tableOf = (csv) => {
      const lines = csv.split('\n').filter((line) => line !== '');
      if (lines.length === 0) return { names: [], rows: [], xs: [], sorted: true };
      const names = lines[0].split(',');
      const rows = lines.slice(1).map((line) => line.split(','));
      const xs = rows.map((row) => Number(row[0]));
      const sorted = xs.every((x, i) => i === 0 || xs[i - 1] <= x);
      return { names, rows, xs, sorted };
    };
    // The row whose X lies nearest `x`.
    const nearest = (x) => {
      const { xs, sorted } = table;
      if (xs.length === 0) return -1;
      let best = 0;
      if (sorted) {
        let low = 0;
        let high = xs.length - 1;
        while (low < high) {
          const middle = (low + high) >> 1;
          if (xs[middle] < x) low = middle + 1; else high = middle;
        }
        best = low > 0 && x - xs[low - 1] <= xs[low] - x ? low - 1 : low;
      } else {
        xs.forEach((value, i) => { if (Math.abs(value - x) < Math.abs(xs[best] - x)) best = i; });
      }
      return best;
    };
    const follow = (event) => {
      if (!table || !layout) return;
      const box = image.getBoundingClientRect();
      const scale = box.width / layout.width;
      const [left, right, low, high] = layout.x;
      const toValue = (pageX) => low + ((pageX - left) / (right - left)) * (high - low);
      const toPage = (value) => left + ((value - low) / (high - low)) * (right - left);
      const pageX = (event.clientX - box.left) / scale;
      const row = nearest(toValue(pageX));
      if (row < 0 || pageX < left - 10 || pageX > right + 10) {
        marker.hidden = true;
        readout.hidden = true;
        return;
      }
      const values = table.rows[row];
      marker.style.left = `${toPage(table.xs[row]) * scale}px`;
      marker.style.top = `${layout.top * scale}px`;
      marker.style.height = `${(layout.bottom - layout.top) * scale}px`;
      marker.hidden = false;
      const lines = [`${table.names[0] || 'X'} ${values[0]}`];
      for (const [k] of layout.entries) {
        if (values[k] !== undefined && values[k] !== '') lines.push(`Y${k} ${table.names[k]}: ${values[k]}`);
      }
      readout.textContent = lines.join('\n');
      readout.style.left = `${(toPage(table.xs[row]) + 8) * scale}px`;
      readout.hidden = false;
    };
    image.addEventListener('pointermove', follow);
    image.addEventListener('pointerleave', () => { marker.hidden = true; readout.hidden = true; });

    // The plot of `bytes` (a results file's), its CSV given or converted.
    const plot = (title, fileName, plotted, csvOf) => {
      shown += 1;
      const asked = shown;
      status(`${title}: plotting…`);
      return Promise.all([plotted(), csvOf()])
        .then(([{ done, output }, csv]) => {
          if (asked !== shown) return;
          if (!done) { failure(decoder.decode(output)); return; }
          const lineEnd = output.indexOf(0x0a);
          const svg = output.subarray(lineEnd + 1);
          forget();
          layout = JSON.parse(decoder.decode(output.subarray(0, lineEnd)));
          // The marker spans the panels: from the first's top to the last's bottom.
          layout.top = Math.min(...layout.entries.map((entry) => entry[1]), Infinity);
          layout.bottom = Math.max(...layout.entries.map((entry) => entry[2]), layout.top);
          table = tableOf(csv);
          const base = fileName.replace(/\.[^.]*$/, '');
          offer('plot-svg', `${base}.svg`, svg, 'image/svg+xml');
          offer('plot-csv', `${base}.csv`, csv, 'text/csv');
          image.src = element('plot-svg').href;
          element('plot-name').textContent = title;
          marker.hidden = true;
          readout.hidden = true;
          panel.hidden = false;
          status(`${title} plotted.`);
        })
        .catch((error) => failure(`${title}: ${error.message}`));
    };

    const runButton = element('plot-run');
    runButton.addEventListener('click', () => {
      const bytes = run.bytes();
      const cut = run.points() > MAX_POINTS ? ` (its first ${MAX_POINTS} of ${run.points()} points)` : '';
      // The model's image, then the run's records, in one buffer for the converter.
      const both = new Uint8Array(runModel.length + bytes.length);
      both.set(runModel);
      both.set(bytes, runModel.length);
      plot(`This run${cut}`, 'RUN.RES', () => convert('_korvel_run_plot', `${runModel.length} ${codePage()}`, both),
           () => Promise.resolve(runCsv(bytes)));
    });

    return {
      // "Plot" of a folder's results file.
      showFile(name, bytes) {
        return plot(name, name, () => convert('_korvel_results_plot', name, bytes),
                    () => convert('_korvel_results_csv', name, bytes)
          .then(({ done, output }) => (done ? decoder.decode(output) : '')));
      },
      modelShown(shownModel) { model = shownModel; },
      runBegun(heading) {
        run.begin(heading);
        runModel = model;
        runButton.disabled = false;
      },
      pointDrawn: run.point,
    };
  };
})();
