// PELIRA's page: the room for the picture when the page loads gives the program its mode,
// the picture is shown in a canvas scaled by a whole factor, and the page's keys, on-screen
// buttons and taps reach the program as the key codes the SDL window gives. The key map and
// the keys of each wait come from the program (pelira/core/key_map.h, key_waits.h).
'use strict';

// pelira_wasm.js takes its settings from the global Module made here.
window.Module = (function () {
  const canvas = document.getElementById('picture');
  const hint = document.getElementById('hint');
  const keyBar = document.getElementById('keys');
  const message = document.getElementById('message');
  const messageText = document.getElementById('message-text');
  const startAgain = document.getElementById('start-again');
  // How a button shows a key the program names; other keys show their names.
  const LABELS = { Up: '↑', Down: '↓', Left: '←', Right: '→', Backspace: '⌫' };

  const byBrowserName = new Map();
  const byName = new Map();
  const waits = new Map();
  let typed = null;
  let waiting = null;
  const keys = [];
  let keyArrived = null;
  let shown = 0;
  let ended = false;

  // A key's codes by the program's map; keys the program does not take have none.
  function codesOf(event) {
    if (event.ctrlKey || event.altKey || event.metaKey || typed === null) return [];
    if (byBrowserName.has(event.key)) return byBrowserName.get(event.key);
    return typedCodes(event.key);
  }

  function typedCodes(text) {
    if ([...text].length !== 1) return [];
    const code = text.codePointAt(0);
    if (code >= typed.firstAscii && code <= typed.lastAscii) return [code];
    if (code >= typed.firstLetter && code <= typed.lastLetter) {
      return [typed.firstLetterByte + code - typed.firstLetter];
    }
    return [];
  }

  function buttonCodes(name) {
    return byName.has(name) ? byName.get(name) : typedCodes(name);
  }

  // The room left for the picture by the hint line and the key bar.
  function room() {
    return {
      width: window.innerWidth,
      height: window.innerHeight - hint.offsetHeight - keyBar.offsetHeight,
    };
  }

  // The largest whole factor that fits the room, at least 1.
  function fitCanvas() {
    const space = room();
    const scale = Math.max(1, Math.floor(Math.min(space.width / canvas.width,
                                                   space.height / canvas.height)));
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

  function showWait(wait) {
    waiting = wait;
    const buttons = wait.keys.map((name) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.tabIndex = -1;
      button.dataset.key = name;
      button.textContent = LABELS[name] || name;
      button.title = name;
      return button;
    });
    keyBar.replaceChildren(...buttons);
    // The first key is the one that goes on; Esc, where offered too, leaves.
    const leaves = wait.keys.includes('Esc') ? ' Esc leaves.' : '';
    hint.textContent = wait.anyKey
      ? `Any key goes on: ${wait.keys[0]}, or a tap on the picture.${leaves}`
      : '';
  }

  function showMessage(text) {
    canvas.hidden = true;
    hint.hidden = true;
    keyBar.hidden = true;
    messageText.textContent = text;
    message.hidden = false;
  }

  document.addEventListener('keydown', (event) => {
    if (press(codesOf(event))) event.preventDefault();
  });
  // The buttons take no focus, so that Enter typed afterwards is not also a click on one.
  keyBar.addEventListener('pointerdown', (event) => event.preventDefault());
  keyBar.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (button) press(buttonCodes(button.dataset.key));
  });
  canvas.addEventListener('click', () => {
    if (waiting && waiting.anyKey) press(buttonCodes(waiting.keys[0]));
  });
  window.addEventListener('resize', fitCanvas);
  startAgain.addEventListener('click', () => location.reload());

  const page = {
    room,
    addKey(name, browserName, codes) {
      byName.set(name, codes);
      byBrowserName.set(browserName, codes);
    },
    setTyped(ranges) { typed = ranges; },
    addWait(id, anyKey, names) { waits.set(id, { anyKey, keys: names }); },
    expect(id) { showWait(waits.get(id)); },
    tooSmall(width, height) {
      const space = room();
      showMessage(`PELIRA needs room for a picture of at least ${width} × ${height} points; ` +
                  `this window has ${space.width} × ${space.height}. ` +
                  'Enlarge it and reload the page.');
    },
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
      showMessage('PELIRA has ended.');
      startAgain.hidden = false;
      startAgain.focus();
    },
  };

  // For the page's tests and for anyone who scripts it.
  window.pelira = {
    mode: () => ({ width: canvas.width, height: canvas.height }),
    // How many times the program has shown its picture while waiting for a key.
    shown: () => shown,
    // The keys the current wait offers as buttons, and whether any key goes on.
    waiting: () => (waiting ? { ...waiting, keys: [...waiting.keys] } : null),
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

  return { peliraPage: page };
})();
