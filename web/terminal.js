// KORVEL's page: the terminal (xterm.js), the keys pressed and the whole
// lines pasted or typed by script, which the program takes when it waits.
// Loaded before korvel.js.
'use strict';

window.korvelTerminal = (function () {
  const PASTE_LIMIT = 1 << 20;
  const UNDRAWN_LIMIT = 1 << 20;
  const DRAWN_ENOUGH = 1 << 18;
  const HELD_LIMIT = 1 << 16;
  // The letters' size in CSS pixels: the screen's 80 x 25 grows with the room given it.
  const FONT_SIZES = { least: 5, most: 40 };
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  // failure(text) says what went wrong in the page's status line.
  return (element, failure) => {
    const terminal = new Terminal({
      cols: 80, rows: 25, scrollback: 1000, convertEol: false, cursorBlink: true,
      fontFamily: 'monospace', fontSize: 16, allowProposedApi: false,
    });
    terminal.open(element);
    terminal.focus();

    // Keys pressed (bytes of their UTF-8 form) and whole lines queued (pasted,
    // or given to window.korvel.type); the program takes them when it waits.
    const keys = [];
    // Whole lines queued, as the texts they came in, cut into lines only as
    // the program takes them: a take costs the length of its line, however
    // long the queue.
    const texts = [];
    let textAt = 0;
    let cutAt = 0;
    let nextLine = null;
    const lineEnd = /\r\n|\r|\n/g;
    const cutLine = () => {
      if (nextLine !== null || textAt === texts.length) return nextLine;
      const text = texts[textAt];
      lineEnd.lastIndex = cutAt;
      const end = lineEnd.exec(text);
      nextLine = encoder.encode(text.slice(cutAt, end.index));
      cutAt = lineEnd.lastIndex;
      if (cutAt === text.length) {
        texts[textAt] = null;
        textAt += 1;
        cutAt = 0;
        if (textAt === texts.length) { texts.length = 0; textAt = 0; }
      }
      return nextLine;
    };
    const linesQueued = () => cutLine() !== null;
    const takeLine = () => {
      const line = cutLine();
      nextLine = null;
      return line;
    };
    // Text for the terminal, handed over in pieces at the program's turns and
    // waits: one write for many short lines.
    let held = '';
    // While the screen is redrawn, output waits behind it.
    let recoding = false;
    const handOver = () => {
      if (held.length === 0 || recoding) return;
      const text = held;
      held = '';
      undrawn += text.length;
      terminal.write(text, () => drawn(text.length));
    };
    // Characters given to the terminal that it has not yet drawn; the program
    // is held at its next turn while they are many, so none is ever discarded.
    let undrawn = 0;
    let drained = [];
    const drawn = (count) => {
      undrawn -= count;
      if (undrawn > DRAWN_ENOUGH) return;
      const waiting = drained;
      drained = [];
      for (const resume of waiting) resume();
    };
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
        failure('A paste of more than 1 MB is refused.');
        return false;
      }
      // The text after the last line end waits for the rest of its line.
      const whole = partialLine + text;
      const lastEnd = Math.max(whole.lastIndexOf('\n'), whole.lastIndexOf('\r'));
      const complete = whole.slice(0, lastEnd + 1);
      partialLine = whole.slice(complete.length);
      if (complete.length > 0) texts.push(complete);
      wakeProgram();
      return true;
    };

    // Redraws the screen's rows with each letter of `from` (the old code
    // page's, for bytes 80h to FFh) shown as the same byte's letter in `to`,
    // once the terminal has drawn all it was given before.
    const recode = (from, to) => {
      handOver();
      recoding = true;
      const toLetters = [...to];
      const letterFor = new Map([...from].map((letter, byte) => [letter, toLetters[byte]]));
      terminal.write('', () => {
        const buffer = terminal.buffer.active;
        // Save the cursor, rewrite the rows that change, put the cursor back.
        let redraw = '\x1b7';
        for (let row = 0; row < terminal.rows; ++row) {
          const line = buffer.getLine(buffer.baseY + row);
          if (!line) continue;
          const shown = line.translateToString(false);
          const recoded = [...shown].map((c) => letterFor.get(c) ?? c).join('');
          if (recoded !== shown) redraw += `\x1b[${row + 1};1H${recoded}`;
        }
        terminal.write(`${redraw}\x1b8`);
        recoding = false;
        handOver();
      });
    };

    // Escape sequences (arrows, function keys) mean nothing to the program.
    const typeKey = (data) => { if (!data.startsWith('\x1b')) pressKey(data); };
    terminal.onData(typeKey);
    // Ctrl+V pastes and Ctrl+C copies the selection, as in any page: both are
    // left to the browser, whose paste reaches the listener below as whole
    // lines and whose copy reaches xterm.js's own. With nothing selected,
    // Ctrl+C goes to the program.
    terminal.attachCustomKeyEventHandler((event) => {
      if (!event.ctrlKey || event.shiftKey || event.altKey || event.metaKey) return true;
      if (event.code === 'KeyV') return false;
      return !(event.code === 'KeyC' && terminal.hasSelection());
    });
    element.addEventListener('paste', (event) => {
      event.preventDefault();
      event.stopPropagation();
      queueText(event.clipboardData.getData('text/plain'));
    }, true);

    return {
      pressKey,
      queueText,
      recode,
      // Lets a waiting program look at the page again (the code page changed).
      wake: wakeProgram,
      write: (bytes) => {
        if (bytes.length === 0) return;
        held += decoder.decode(bytes);
        if (held.length >= HELD_LIMIT) handOver();
      },
      // Resolves when the terminal has drawn enough of what it was given.
      drawn: () => {
        handOver();
        return undrawn <= UNDRAWN_LIMIT ? Promise.resolve()
          : new Promise((resume) => drained.push(resume));
      },
      focus: () => terminal.focus(),
      // A key as the keyboard would give it (xterm.js's text for it).
      typeKey,
      // The largest letters with which the whole screen fits `width` x `height`
      // CSS pixels.
      fit(width, height) {
        const screen = element.querySelector('.xterm-screen');
        const fits = () => screen.offsetWidth <= width && screen.offsetHeight <= height;
        const size = terminal.options.fontSize;
        const scale = Math.min(width / screen.offsetWidth, height / screen.offsetHeight);
        let wanted = Math.floor(size * scale);
        wanted = Math.min(FONT_SIZES.most, Math.max(FONT_SIZES.least, wanted));
        if (wanted !== size) terminal.options.fontSize = wanted;
        // Cells are whole pixels: the scale may overshoot by one.
        while (!fits() && terminal.options.fontSize > FONT_SIZES.least) terminal.options.fontSize -= 1;
      },
      nextKey: () => (keys.length > 0 ? keys.shift() : -1),
      lineSize: () => (linesQueued() ? cutLine().length : -1),
      takeLine,
      // Resolves at once when input is queued; else calls `beforeWait` and
      // the idle listeners and resolves when a key or a line arrives.
      waitForInput(beforeWait) {
        handOver();
        if (keys.length > 0 || linesQueued()) return Promise.resolve();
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
