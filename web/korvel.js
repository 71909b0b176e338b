// The page around KORVEL's WebAssembly: the terminal, the picture canvas, the
// keyboard and pasted lines, the folder kept in the browser's storage, and
// window.korvel for scripts and tests. Loaded before korvel_wasm.js, which
// takes its settings from the Module object made here.
'use strict';

var Module = (function () {
  const FOLDER = '/korvel';
  const PASTE_LIMIT = 1 << 20;
  const UPLOAD_LIMIT = 16 << 20;
  const NAME_MAX = 14;
  const TEMPORARY_PREFIX = '.korvel-tmp-';
  const CODE_PAGES = ['437', 'mik', '866'];
  // Palette 1 on black, as the colour card showed it.
  const COLOURS = [[0, 0, 0], [0x55, 0xff, 0xff], [0xff, 0x55, 0xff], [0xff, 0xff, 0xff]];
  const WIDTH = 320;
  const HEIGHT = 200;
  const ODD_ROWS = 0x2000;

  const element = (id) => document.getElementById(id);
  const status = (text) => { element('status').textContent = text; };
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  // The code page: from the address, else the one remembered, else 437.
  const asked = new URLSearchParams(location.search).get('codepage');
  let codePage = (asked || localStorage.getItem('korvel.codepage') || '437').toLowerCase();
  if (!CODE_PAGES.includes(codePage)) codePage = '437';
  const codePageChoice = element('code-page');
  codePageChoice.value = codePage;
  codePageChoice.addEventListener('change', () => {
    localStorage.setItem('korvel.codepage', codePageChoice.value);
    const address = new URL(location.href);
    address.searchParams.set('codepage', codePageChoice.value);
    location.href = address.href;
  });

  const terminal = new Terminal({
    cols: 80, rows: 25, scrollback: 1000, convertEol: false, cursorBlink: true,
    fontFamily: 'monospace', fontSize: 16, allowProposedApi: false,
  });
  terminal.open(element('terminal'));
  terminal.focus();

  // Keys pressed (bytes of their UTF-8 form) and whole lines queued (pasted,
  // or given to window.korvel.type); the program takes them when it waits.
  const keys = [];
  const lines = [];
  let partialLine = '';
  let wake = null;
  // Called once, each, when the program next waits for input (window.korvel.idle).
  let idleListeners = [];
  const wakeProgram = () => {
    if (wake) { const resume = wake; wake = null; resume(); }
  };
  const pressKey = (text) => {
    for (const byte of encoder.encode(text)) keys.push(byte);
    wakeProgram();
  };
  const queueText = (text) => {
    if (encoder.encode(text).length > PASTE_LIMIT) {
      status('A paste of more than 1 MB is refused.');
      return false;
    }
    const pieces = (partialLine + text).split(/\r\n|\r|\n/);
    partialLine = pieces.pop();
    for (const line of pieces) lines.push(encoder.encode(line));
    wakeProgram();
    return true;
  };

  // Escape sequences (arrows, function keys) mean nothing to the program.
  terminal.onData((data) => { if (!data.startsWith('\x1b')) pressKey(data); });
  element('terminal').addEventListener('paste', (event) => {
    event.preventDefault();
    event.stopPropagation();
    queueText(event.clipboardData.getData('text/plain'));
  }, true);

  // The picture: shown in graphics mode in place of the text screen.
  const canvas = element('picture');
  const context = canvas.getContext('2d');
  const image = context.createImageData(WIDTH, HEIGHT);
  let graphicsShown = false;
  const fitPicture = () => {
    // Room beside the two side panels (files, block reference).
    const box = element('terminal').getBoundingClientRect();
    const room = Math.min(Math.max(box.width, window.innerWidth - 720) / WIDTH,
                          (window.innerHeight - 80) / HEIGHT);
    const scale = Math.max(1, Math.floor(room));
    canvas.style.width = `${WIDTH * scale}px`;
    canvas.style.height = `${HEIGHT * scale}px`;
  };
  window.addEventListener('resize', fitPicture);
  const drawPicture = (memory) => {
    const pixels = image.data;
    let at = 0;
    for (let row = 0; row < HEIGHT; ++row) {
      const start = (row & 1) * ODD_ROWS + (row >> 1) * (WIDTH / 4);
      for (let x = 0; x < WIDTH; ++x) {
        const colour = COLOURS[(memory[start + (x >> 2)] >> (6 - 2 * (x & 3))) & 3];
        pixels[at] = colour[0];
        pixels[at + 1] = colour[1];
        pixels[at + 2] = colour[2];
        pixels[at + 3] = 255;
        at += 4;
      }
    }
    context.putImageData(image, 0, 0);
  };
  // Keys reach the program from the picture too: the terminal is hidden then.
  document.addEventListener('keydown', (event) => {
    if (!graphicsShown || event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.key === 'Enter') pressKey('\r');
    else if (event.key === 'Backspace') pressKey('\b');
    else if (event.key.length === 1) pressKey(event.key);
    else return;
    event.preventDefault();
  });
  canvas.addEventListener('click', () => pressKey('\r'));

  // A turn for the browser that comes back at once (no timer clamping).
  const turns = new MessageChannel();
  const waitingTurns = [];
  turns.port1.onmessage = () => waitingTurns.shift()();
  // Milliseconds a run spent away in the browser's turns and drawing, and when
  // the program last began to wait for input (performance.now()), for the
  // benchmark: all measured here, so that its own polling counts for nothing.
  const spent = { turns: 0, drawing: 0, count: 0, waitedAt: 0 };

  // The folder in the browser's storage.
  let saving = false;
  let saveAgain = false;
  const saveFolder = () => {
    if (saving) { saveAgain = true; return; }
    saving = true;
    Module.FS.syncfs(false, (error) => {
      saving = false;
      if (error) status('The browser refused to keep the files (storage full?). Download them to keep them.');
      if (saveAgain) { saveAgain = false; saveFolder(); }
    });
  };
  const isFile = (name) => {
    try { return Module.FS.isFile(Module.FS.stat(`${FOLDER}/${name}`).mode); } catch (e) { return false; }
  };
  const folderNames = () => Module.FS.readdir(FOLDER)
    .filter((name) => !name.startsWith(TEMPORARY_PREFIX) && isFile(name)).sort();
  const download = (name, bytes, type) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: type || 'application/octet-stream' }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  };
  const button = (label, action, kind) => {
    const made = document.createElement('button');
    made.type = 'button';
    made.className = kind;
    made.textContent = label;
    made.addEventListener('click', action);
    return made;
  };
  const readFile = (name) => Module.FS.readFile(`${FOLDER}/${name}`);
  const viewsOf = window.korvelFileViews({
    read: readFile,
    download,
    status,
    codePage: () => codePage,
    closed: () => terminal.focus(),
  });
  const listFiles = () => {
    const list = element('file-list');
    list.replaceChildren();
    for (const name of folderNames()) {
      const row = list.insertRow();
      row.dataset.name = name;
      const nameCell = row.insertCell();
      nameCell.className = 'name';
      nameCell.textContent = name;
      row.insertCell().append(
        button('Download', () => download(name, readFile(name)), 'download'),
        ...viewsOf(name).map(([label, kind, action]) => button(label, action, kind)),
        button('Delete', () => {
          Module.FS.unlink(`${FOLDER}/${name}`);
          saveFolder();
          listFiles();
        }, 'delete'));
    }
  };
  // The reason a name cannot be used, or nothing.
  const nameRefusal = (name) => {
    if (name.length > NAME_MAX) return `${name}: the program takes names of at most ${NAME_MAX} characters.`;
    if (!/^[\x21-\x7e]+$/.test(name) || name.includes('/') || name.startsWith('.')) {
      return `${name}: the program takes names of visible ASCII characters, without / and not starting with a dot.`;
    }
    return null;
  };
  const upload = (files) => {
    for (const file of files) {
      if (file.size > UPLOAD_LIMIT) { status(`${file.name}: larger than 16 MB, not uploaded.`); continue; }
      const refusal = nameRefusal(file.name);
      if (refusal) { status(refusal); continue; }
      file.arrayBuffer().then((contents) => {
        try {
          Module.FS.writeFile(`${FOLDER}/${file.name}`, new Uint8Array(contents));
        } catch (error) {
          status(`${file.name}: could not be stored (storage full?).`);
          return;
        }
        status(`${file.name} uploaded.`);
        saveFolder();
        listFiles();
      });
    }
  };
  const hexBytes = (hex) => Uint8Array.from(hex.match(/../g) || [], (pair) => parseInt(pair, 16));
  for (const [name, hex] of Object.entries(window.korvelExamples || {})) {
    element('examples').append(button(name, () => {
      try {
        Module.FS.writeFile(`${FOLDER}/${name}`, hexBytes(hex));
      } catch (error) {
        status(`${name}: could not be stored (storage full?).`);
        return;
      }
      status(`${name} put into the folder.`);
      saveFolder();
      listFiles();
    }, 'example'));
  }
  element('upload').addEventListener('change', (event) => { upload(event.target.files); event.target.value = ''; });
  const panel = element('files');
  panel.addEventListener('dragover', (event) => { event.preventDefault(); panel.classList.add('dropping'); });
  panel.addEventListener('dragleave', () => panel.classList.remove('dropping'));
  panel.addEventListener('drop', (event) => {
    event.preventDefault();
    panel.classList.remove('dropping');
    upload(event.dataTransfer.files);
  });
  element('save-picture').addEventListener('click', () => {
    canvas.toBlob((png) => download('KORVEL.PNG', png, 'image/png'), 'image/png');
  });
  element('start-again').addEventListener('click', () => location.reload());

  // Everything the program has written to the screen, as text.
  const transcript = [];
  let ended = false;
  let started = false;

  // What the program's machine asks of the page (korvel/platform/web/page.cpp).
  const page = {
    showText(terminalBytes, transcriptBytes) {
      if (terminalBytes.length > 0) terminal.write(decoder.decode(terminalBytes));
      transcript.push(decoder.decode(transcriptBytes));
    },
    nextKey() { return keys.length > 0 ? keys.shift() : -1; },
    lineSize() { return lines.length > 0 ? lines[0].length : -1; },
    takeLine(address, size) { Module.HEAPU8.set(lines.shift().subarray(0, size), address); },
    waitForInput() {
      if (keys.length > 0 || lines.length > 0) return Promise.resolve();
      spent.waitedAt = performance.now();
      const listeners = idleListeners;
      idleListeners = [];
      for (const listener of listeners) listener();
      return new Promise((resume) => { wake = resume; });
    },
    yieldTurn() {
      const left = performance.now();
      spent.count += 1;
      return new Promise((resume) => {
        waitingTurns.push(() => { spent.turns += performance.now() - left; resume(); });
        turns.port2.postMessage(0);
      });
    },
    showPicture(memory, graphics) {
      const began = performance.now();
      if (graphics) drawPicture(memory);
      spent.drawing += performance.now() - began;
      if (graphics === graphicsShown) return;
      graphicsShown = graphics;
      canvas.hidden = !graphics;
      element('terminal').hidden = graphics;
      if (graphics) fitPicture();
      else terminal.focus();
    },
    filesChanged() { saveFolder(); listFiles(); },
    codePage() { return CODE_PAGES.indexOf(codePage); },
    ended() {
      ended = true;
      element('ended').hidden = false;
      element('start-again').focus();
    },
  };

  window.korvel = {
    type: (text) => queueText(String(text)),
    key: (key) => pressKey(String(key)),
    transcript: () => transcript.join(''),
    screen: () => {
      const buffer = terminal.buffer.active;
      const rows = [];
      for (let row = 0; row < terminal.rows; ++row) {
        const line = buffer.getLine(buffer.viewportY + row);
        rows.push(line ? line.translateToString(true) : '');
      }
      return rows.join('\n');
    },
    started: () => started,
    ended: () => ended,
    graphics: () => graphicsShown,
    // The canvas's points as base64 of red, green, blue bytes, row by row.
    picture: () => {
      const rgba = context.getImageData(0, 0, WIDTH, HEIGHT).data;
      let rgb = '';
      for (let at = 0; at < rgba.length; at += 4) {
        rgb += String.fromCharCode(rgba[at], rgba[at + 1], rgba[at + 2]);
      }
      return btoa(rgb);
    },
    waiting: () => wake !== null,
    spent: () => Object.assign({}, spent),
    // Resolves when the program next waits for input.
    idle: () => new Promise((resolve) => idleListeners.push(resolve)),
    saved: () => !saving && !saveAgain,
    keepFolder: () => { saveFolder(); listFiles(); },
    files: () => folderNames(),
    readFile: (name) => Array.from(readFile(name)),
  };

  return {
    korvelPage: page,
    preRun: [() => {
      Module.FS.mkdir(FOLDER);
      Module.FS.mount(Module.IDBFS, {}, FOLDER);
      Module.FS.chdir(FOLDER);
      Module.addRunDependency('korvel-folder');
      Module.FS.syncfs(true, (error) => {
        if (error) status('The browser keeps no files here; models last until the page is closed.');
        Module.removeRunDependency('korvel-folder');
      });
    }],
    onRuntimeInitialized() { started = true; listFiles(); },
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  };
})();
