// KORVEL's page: the terminal as people expect it. Its letters grow and
// shrink with the room the window gives it, a row of on-screen keys serves
// touch and narrow screens, and keys go to the terminal again after any
// action on the page's buttons. Loaded before korvel.js.
'use strict';

window.korvelTerminalPage = (function () {
  // The on-screen keys: each key's label and the text the keyboard's key gives.
  const SCREEN_KEYS = [
    ['RETURN', '\r'], ['Blank', ' '], ['Esc', '\x1b'], ['Backspace', '\x7f'],
    ['\u2190', '\x1b[D'], ['\u2192', '\x1b[C'], ['\u2191', '\x1b[A'], ['\u2193', '\x1b[B'],
  ];
  // Room kept free under the screen, in CSS pixels.
  const MARGIN = 8;

  // terminal: terminal.js's; textScreen its element; screen the section
  // holding it, the picture and the on-screen keys.
  return ({ terminal, textScreen, screen }) => {
    const keys = document.getElementById('screen-keys');
    for (const [label, text] of SCREEN_KEYS) {
      const key = document.createElement('button');
      key.type = 'button';
      key.textContent = label;
      key.dataset.key = label;
      // The focus stays where it is: on a phone, the terminal's would bring up
      // the screen keyboard.
      key.addEventListener('pointerdown', (event) => event.preventDefault());
      key.addEventListener('click', () => terminal.typeKey(text));
      keys.append(key);
    }

    // The screen's letters as large as the section's width and the window's
    // height below it allow; not while the picture hides the text.
    const fit = () => {
      if (textScreen.hidden) return;
      const viewport = textScreen.querySelector('.xterm-viewport');
      const scrollbar = viewport ? viewport.offsetWidth - viewport.clientWidth : 0;
      const below = screen.getBoundingClientRect().bottom - textScreen.getBoundingClientRect().bottom;
      const height = window.innerHeight - textScreen.getBoundingClientRect().top - window.scrollY
        - below - MARGIN;
      terminal.fit(screen.clientWidth - scrollbar, Math.max(height, 0));
    };
    window.addEventListener('resize', fit);
    // Panels beside it may change its width too: fitted at the next frame, so
    // that the new letters' size does not resize it within its own report,
    // and only when its width changed: new letters change its height alone.
    let fittedWidth = screen.clientWidth;
    new ResizeObserver(() => {
      if (screen.clientWidth === fittedWidth) return;
      fittedWidth = screen.clientWidth;
      requestAnimationFrame(fit);
    }).observe(screen);
    fit();

    // Keys go to the terminal again after a click on any of the page's
    // buttons, an upload chosen or dropped, a code page chosen; not after a
    // touch, where the screen keyboard would come up, nor within an element
    // marked data-keeps-focus (a panel that wants the keys itself).
    let pointer = 'mouse';
    document.addEventListener('pointerdown', (event) => { pointer = event.pointerType; }, true);
    const giveKeysBack = (event) => {
      if (pointer === 'touch' || event.target.closest('[data-keeps-focus]')) return;
      terminal.focus();
    };
    document.addEventListener('click', (event) => {
      if (event.target.closest('button, .button')) giveKeysBack(event);
    });
    document.addEventListener('change', (event) => {
      if (event.target.matches('select, input[type="file"]')) giveKeysBack(event);
    });
    document.addEventListener('drop', giveKeysBack);

    // Called when the text screen comes back after the picture.
    return {
      textShown: () => {
        fit();
        terminal.focus();
      },
    };
  };
})();
