// KORVEL's page: the terminal (xterm.js), the keys pressed and the whole
// lines pasted or typed by script, which the program takes when it waits.
// Loaded before korvel.js.
'use strict';

window.korvelTerminal = (function () {
  const PASTE_LIMIT = 1 << 20;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  // status(text) shows a message in the page's status line.
  return (element, status) => {
    const terminal = new Terminal({
      cols: 80, rows: 25, scrollback: 1000, convertEol: false, cursorBlink: true,
      fontFamily: 'monospace', fontSize: 16, allowProposedApi: false,
    });
    terminal.open(element);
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
    element.addEventListener('paste', (event) => {
      event.preventDefault();
      event.stopPropagation();
      queueText(event.clipboardData.getData('text/plain'));
    }, true);

    return {
      pressKey,
      queueText,
      write: (bytes) => { if (bytes.length > 0) terminal.write(decoder.decode(bytes)); },
      focus: () => terminal.focus(),
      nextKey: () => (keys.length > 0 ? keys.shift() : -1),
      lineSize: () => (lines.length > 0 ? lines[0].length : -1),
      takeLine: () => lines.shift(),
      // Resolves at once when input is queued; else calls `beforeWait` and
      // the idle listeners and resolves when a key or a line arrives.
      waitForInput(beforeWait) {
        if (keys.length > 0 || lines.length > 0) return Promise.resolve();
        beforeWait();
        const listeners = idleListeners;
        idleListeners = [];
        for (const listener of listeners) listener();
        return new Promise((resume) => { wake = resume; });
      },
      waiting: () => wake !== null,
      idle: () => new Promise((resolve) => idleListeners.push(resolve)),
      // The rows on the screen, as text.
      screen: () => {
        const buffer = terminal.buffer.active;
        const rows = [];
        for (let row = 0; row < terminal.rows; ++row) {
          const line = buffer.getLine(buffer.viewportY + row);
          rows.push(line ? line.translateToString(true) : '');
        }
        return rows.join('\n');
      },
    };
  };
})();
