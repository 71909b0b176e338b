// KORVEL's page: the Diagram panel. Whenever the program waits for input
// with a model that changed, it hands over the model's bytes (as DF writes
// them); korvel-diagram's own DOT writer (in converters_wasm.js) describes
// the graph and Graphviz, compiled to WebAssembly (viz-global.js, loaded on
// first use), lays it out as SVG. The SVG shown is the SVG downloaded.
// Loaded after file_views.js.
'use strict';

window.korvelDiagramPanel = (function () {
  const decoder = new TextDecoder();
  const element = (id) => document.getElementById(id);

  let viz = null;
  const loadViz = () => {
    if (!viz) {
      viz = new Promise((loaded, failed) => {
        const script = document.createElement('script');
        script.src = 'viz-global.js';
        script.onload = () => window.Viz.instance().then(loaded, failed);
        script.onerror = () => failed(new Error('viz-global.js could not be loaded'));
        document.head.append(script);
      });
      // A later try loads it again.
      viz.catch(() => { viz = null; });
    }
    return viz;
  };

  // The model's block count, the header's first 16-bit word.
  const blockCount = (image) => (image.length < 2 ? 0 : image[0] | (image[1] << 8));

  // codePage() its name, download(name, bytes, type), status(text) and
  // focusTerminal(), so that keys go on to the program after a click.
  return ({ codePage, download, status, focusTerminal }) => {
    const view = element('diagram-view');
    const note = element('diagram-note');
    const save = element('diagram-download');
    let latest = null;  // the model's bytes not yet drawn
    let lastImage = null;
    let drawing = false;
    let shownDot = '';
    let shownSvg = '';
    let drawn = 0;

    const say = (text) => {
      note.textContent = text;
      note.hidden = text === '';
    };
    const place = (dot, svg) => {
      const picture = new DOMParser().parseFromString(svg, 'image/svg+xml').documentElement;
      view.replaceChildren(document.adoptNode(picture));
      shownDot = dot;
      shownSvg = svg;
      drawn += 1;
      // For the page's tests: how many diagrams have been drawn.
      view.dataset.drawn = String(drawn);
      save.disabled = false;
    };
    const clear = (why) => {
      view.replaceChildren();
      shownDot = '';
      shownSvg = '';
      save.disabled = true;
      say(why);
    };

    // Draws the newest model handed over; one drawing at a time, and a model
    // whose description is the one shown is not drawn again (a run changes
    // the bytes of the outputs, not the diagram).
    const drawLatest = () => {
      const image = latest;
      latest = null;
      if (blockCount(image) === 0) {
        clear('No blocks yet: the diagram grows as the model is typed.');
        return;
      }
      drawing = true;
      view.setAttribute('aria-busy', 'true');
      Promise.all([window.korvelConvert('_korvel_model_dot', codePage(), image), loadViz()])
        .then(([{ done, output }, graphviz]) => {
          if (!done) {
            clear(`No diagram: ${decoder.decode(output)}`);
            return;
          }
          const dot = decoder.decode(output);
          if (dot === shownDot) return;
          place(dot, graphviz.renderString(dot, { format: 'svg' }));
          say('');
        })
        .catch((error) => say(`The diagram could not be drawn: ${error.message}`))
        .finally(() => {
          drawing = false;
          view.removeAttribute('aria-busy');
          if (latest) drawLatest();
        });
    };
    let handed = 0;
    const show = (image) => {
      // For the page's tests: how many models the program has handed over.
      handed += 1;
      view.dataset.handed = String(handed);
      latest = image;
      lastImage = image;
      if (!drawing) drawLatest();
    };

    view.addEventListener('click', () => view.classList.toggle('fitted'));
    save.addEventListener('click', () => {
      download('diagram.svg', new TextEncoder().encode(shownSvg), 'image/svg+xml');
      status('The diagram was downloaded as diagram.svg.');
      focusTerminal();
    });
    // The comments are read through the code page chosen.
    element('code-page').addEventListener('change', () => { if (lastImage) show(lastImage); });
    clear('No model yet.');
    return { show };
  };
})();
