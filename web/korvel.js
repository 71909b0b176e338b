// The page around KORVEL's WebAssembly: joins the terminal, the picture, the
// folder, the panels and window.korvel, and answers what the program's
// machine asks of the page. Loaded last before korvel_wasm.js, which takes
// its settings from the Module object made here.
'use strict';

window.Module = (function () {
  const CODE_PAGES = ['437', 'mik', '866'];

  // News leaves the status line after this long; a failure stays until the next message.
  const NEWS_SHOWN_MS = 6000;

  const element = (id) => document.getElementById(id);
  // A message in the status line, with a button when `offer` ([label, action]) is given.
  let newsTimer = 0;
  const say = (text, offer, lasting) => {
    clearTimeout(newsTimer);
    element('status').textContent = text;
    if (!lasting) newsTimer = setTimeout(() => element('status').replaceChildren(), NEWS_SHOWN_MS);
    if (!offer) return;
    const offered = document.createElement('button');
    offered.type = 'button';
    offered.textContent = offer[0];
    offered.addEventListener('click', offer[1]);
    element('status').append(' ', offered);
  };
  const status = (text, offer) => say(text, offer, Boolean(offer));
  const failure = (text, offer) => say(text, offer, true);
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  // The code page: from the address, else the one remembered, else 437.
  const asked = new URLSearchParams(location.search).get('codepage');
  // With site data blocked, localStorage throws: nothing is remembered then.
  const remembered = (() => { try { return localStorage.getItem('korvel.codepage'); } catch (error) { return null; } })();
  let codePage = (asked || remembered || '437').toLowerCase();
  if (!CODE_PAGES.includes(codePage)) codePage = '437';
  const codePageChoice = element('code-page');
  codePageChoice.value = codePage;
  const terminal = window.korvelTerminal(element('terminal'), failure);
  // The program takes up the new code page at its next turn or wait (asking
  // codePageName) and hands back its letters (codePageLetters), and the
  // screen is redrawn through them; the session goes on.
  codePageChoice.addEventListener('change', () => {
    codePage = codePageChoice.value;
    try { localStorage.setItem('korvel.codepage', codePage); } catch (error) { /* not remembered */ }
    const address = new URL(location.href);
    address.searchParams.set('codepage', codePage);
    history.replaceState(history.state, '', address.href);
    terminal.wake();
  });
  const terminalPage = window.korvelTerminalPage({
    terminal, textScreen: element('terminal'), screen: element('screen'),
  });
  const canvas = element('picture');
  const picture = window.korvelPicture(canvas, element('terminal'), terminal.pressKey, terminalPage.textShown);
  let panels = null;
  const folder = window.korvelFolder(failure, (name, bytes) => {
    failure(`${name} could not be kept: the browser's storage refused it (full?); `
           + 'what was kept before stays.', ['Download it', () => panels.download(name, bytes)]);
  });
  let letters = '';
  const names = window.korvelFileNames(() => letters);
  panels = window.korvelPanels({
    folder, names, status, failure, codePage: () => codePage, focusTerminal: terminal.focus, canvas,
  });
  const diagram = window.korvelDiagramPanel({
    codePage: () => codePage, download: panels.download, status, focusTerminal: terminal.focus,
  });
  // The folder's names as the program last asked for them (namesSize, copyNames).
  let listedNames = new Uint8Array(0);

  // A turn for the browser that comes back at once (no timer clamping).
  const turns = new MessageChannel();
  const waitingTurns = [];
  turns.port1.onmessage = () => waitingTurns.shift()();
  const state = {
    // Everything the program has written to the screen, as text.
    transcript: [],
    ended: false,
    started: false,
    // The program's model differs from what F loaded or DF last saved.
    modelUnsaved: false,
    // Milliseconds a run spent away in the browser's turns and drawing, and when
    // the program last began to wait for input (performance.now()), for the
    // benchmark: all measured here, so that its own polling counts for nothing.
    spent: { turns: 0, drawing: 0, count: 0, waitedAt: 0 },
  };
  const spent = state.spent;

  // What the program's machine asks of the page (korvel/platform/web/page.cpp).
  const page = {
    showText(terminalBytes, transcriptBytes) {
      terminal.write(terminalBytes);
      state.transcript.push(decoder.decode(transcriptBytes));
    },
    nextKey: terminal.nextKey,
    lineSize: terminal.lineSize,
    takeLine(address, size) { window.Module.HEAPU8.set(terminal.takeLine().subarray(0, size), address); },
    waitForInput() {
      return terminal.waitForInput(() => { spent.waitedAt = performance.now(); });
    },
    yieldTurn() {
      const left = performance.now();
      spent.count += 1;
      // Away until the terminal has drawn enough of the output too.
      return new Promise((resume) => {
        waitingTurns.push(resume);
        turns.port2.postMessage(0);
      }).then(terminal.drawn).then(() => { spent.turns += performance.now() - left; });
    },
    showPicture(rgba, graphics) {
      const began = performance.now();
      picture.show(rgba, graphics);
      spent.drawing += performance.now() - began;
    },
    fileSize(name) { return folder.has(name) ? folder.read(name).length : -1; },
    copyFile(name, address) { window.Module.HEAPU8.set(folder.read(name), address); },
    namesSize() {
      listedNames = encoder.encode(folder.names().map((name) => `${name}\0`).join(''));
      return listedNames.length;
    },
    copyNames(address) { window.Module.HEAPU8.set(listedNames, address); },
    storeFile(name, bytes, append) { return append ? folder.append(name, bytes) : folder.put(name, bytes); },
    removeFile: (name) => folder.remove(name),
    codePageName: () => codePage,
    codePageLetters(text) {
      if (letters !== '' && text !== letters) terminal.recode(letters, text);
      letters = text;
    },
    modelUnsaved(unsaved) { state.modelUnsaved = unsaved; },
    showModel(image) {
      diagram.show(image);
      panels.plots.modelShown(image);
    },
    drawnRunBegun: (heading) => panels.plots.runBegun(heading),
    pointDrawn: (record) => panels.plots.pointDrawn(record),
    ended() {
      // The program's last words are held like any output: shown now.
      terminal.drawn();
      state.ended = true;
      state.modelUnsaved = false;
      element('ended').hidden = false;
      element('start-again').focus();
    },
  };

  // A file on its way to storage, or a model no file keeps, would be lost with
  // the page: the browser asks first.
  window.addEventListener('beforeunload', (event) => {
    if (folder.saved() && !state.modelUnsaved) return;
    event.preventDefault();
    event.returnValue = '';
  });

  window.korvel = window.korvelScriptApi({ terminal, picture, folder, state, status, failure });

  return {
    korvelPage: page,
    // The folder is read before the program starts.
    preRun: [() => {
      window.Module.addRunDependency('korvel-folder');
      folder.load().then(() => window.Module.removeRunDependency('korvel-folder'),
                         (error) => failure(`KORVEL could not start: ${error.message}`));
    }],
    onRuntimeInitialized() { state.started = true; panels.listFiles(); },
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
  };
})();
