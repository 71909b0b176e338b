// PELIRA's page: chooses the mode once from the browser window's size, shows
// the program's picture in a canvas scaled by a whole factor, and hands the
// page's keys to the program as the key codes the SDL window gives.
'use strict';

// pelira_wasm.js takes its settings from the Module object made here.
var Module = (function () {
  const MIN_WIDTH = 320;
  const MIN_HEIGHT = 200;
  const MAX_SIDE = 4096;
  const canvas = document.getElementById('picture');
  const message = document.getElementById('message');
  const messageText = document.getElementById('message-text');
  const startAgain = document.getElementById('start-again');
  const mode = {
    width: Math.min(window.innerWidth, MAX_SIDE),
    height: Math.min(window.innerHeight, MAX_SIDE),
  };

  // Scan codes of the keys without a character, as the program reads them after a 0.
  const SCAN_CODES = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79,
    PageUp: 73, PageDown: 81, Insert: 82, Delete: 83,
  };
  const CONTROL_CODES = { Enter: 13, Escape: 27, Tab: 9, Backspace: 8 };

  // A key's codes: ASCII as is, Cyrillic А..я as MIK bytes; other keys have none.
  function codesOf(event) {
    if (event.ctrlKey || event.altKey || event.metaKey) return [];
    if (event.key in CONTROL_CODES) return [CONTROL_CODES[event.key]];
    if (event.key in SCAN_CODES) return [0, SCAN_CODES[event.key]];
    if ([...event.key].length !== 1) return [];
    const code = event.key.codePointAt(0);
    if (code >= 0x20 && code < 0x80) return [code];
    if (code >= 0x410 && code <= 0x44f) return [0x80 + code - 0x410];
    return [];
  }

  const keys = [];
  let keyArrived = null;
  let shown = 0;
  let ended = false;

  // The largest whole factor that fits the window, at least 1.
  function fitCanvas() {
    const scale = Math.max(1, Math.floor(Math.min(window.innerWidth / canvas.width,
                                                   window.innerHeight / canvas.height)));
    canvas.style.width = `${canvas.width * scale}px`;
    canvas.style.height = `${canvas.height * scale}px`;
  }

  function press(codes) {
    if (codes.length === 0 || ended) return false;
    keys.push(...codes);
    if (keyArrived) {
      const wake = keyArrived;
      keyArrived = null;
      wake();
    }
    return true;
  }

  document.addEventListener('keydown', (event) => {
    if (press(codesOf(event))) event.preventDefault();
  });
  window.addEventListener('resize', fitCanvas);
  startAgain.addEventListener('click', () => location.reload());

  const page = {
    mode,
    nextKey() { return keys.length > 0 ? keys.shift() : -1; },
    hasKey() { return keys.length > 0; },
    waitForKey() { return new Promise((resolve) => { keyArrived = resolve; }); },
    yieldTurn() { return new Promise((resolve) => setTimeout(resolve, 0)); },
    show(rgba, width, height) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        fitCanvas();
      }
      canvas.getContext('2d').putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
      canvas.hidden = false;
      shown += 1;
    },
    ended() {
      ended = true;
      canvas.hidden = true;
      messageText.textContent = 'PELIRA has ended.';
      startAgain.hidden = false;
      message.hidden = false;
      startAgain.focus();
    },
  };

  // For the page's tests and for anyone who scripts it.
  window.pelira = {
    mode: () => ({ ...mode }),
    // How many times the program has shown its picture while waiting for a key.
    shown: () => shown,
    // The canvas's points as red, green, blue bytes, in base64.
    picture: () => {
      const rgba = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
      const rgb = new Uint8Array(rgba.length / 4 * 3);
      for (let from = 0, to = 0; from < rgba.length; from += 4, to += 3) {
        rgb[to] = rgba[from];
        rgb[to + 1] = rgba[from + 1];
        rgb[to + 2] = rgba[from + 2];
      }
      let text = '';
      for (let at = 0; at < rgb.length; at += 0x8000) {
        text += String.fromCharCode(...rgb.subarray(at, at + 0x8000));
      }
      return btoa(text);
    },
    scale: () => canvas.getBoundingClientRect().width / canvas.width,
    ended: () => ended,
  };

  // Below the smallest mode the menus and plots do not fit: the program is not started.
  if (mode.width < MIN_WIDTH || mode.height < MIN_HEIGHT) {
    messageText.textContent = `PELIRA needs a window of at least ${MIN_WIDTH} × ${MIN_HEIGHT} ` +
      `points; this one is ${window.innerWidth} × ${window.innerHeight}. ` +
      'Enlarge it and reload the page.';
    message.hidden = false;
  } else {
    const script = document.createElement('script');
    script.src = 'pelira_wasm.js';
    document.body.appendChild(script);
  }

  return { peliraPage: page };
})();
