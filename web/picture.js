// KORVEL's page: the program's picture drawn on a canvas, shown in graphics mode
// in place of the text screen. Loaded before korvel.js.
'use strict';

window.korvelPicture = (function () {
  const WIDTH = 320;
  const HEIGHT = 200;

  // `textScreen` is the terminal's element, hidden while the picture shows;
  // pressKey(text) gives keys to the program, textShown() is called when the
  // text screen comes back.
  // The picture at SAVED_SCALE times its size, each point a square of that
  // many pixels (no smoothing), for a report.
  const SAVED_SCALE = 4;
  const savedCopy = (canvas) => {
    const copy = document.createElement('canvas');
    copy.width = WIDTH * SAVED_SCALE;
    copy.height = HEIGHT * SAVED_SCALE;
    const from = canvas.getContext('2d').getImageData(0, 0, WIDTH, HEIGHT).data;
    const scaled = new ImageData(copy.width, copy.height);
    const to = new Uint32Array(scaled.data.buffer);
    const points = new Uint32Array(from.buffer);
    for (let y = 0; y < copy.height; y += 1) {
      const row = Math.floor(y / SAVED_SCALE) * WIDTH;
      for (let x = 0; x < copy.width; x += 1) to[y * copy.width + x] = points[row + Math.floor(x / SAVED_SCALE)];
    }
    copy.getContext('2d').putImageData(scaled, 0, 0);
    return copy;
  };

  const made = (canvas, textScreen, pressKey, textShown) => {
    const context = canvas.getContext('2d');
    let graphicsShown = false;
    const fitPicture = () => {
      // The screen's width (the side panels keep theirs) and the window's height.
      const room = Math.min(canvas.parentElement.clientWidth / WIDTH, (window.innerHeight - 80) / HEIGHT);
      const scale = Math.max(1, Math.floor(room));
      canvas.style.width = `${WIDTH * scale}px`;
      canvas.style.height = `${HEIGHT * scale}px`;
    };
    window.addEventListener('resize', fitPicture);
    // The program hands the picture ready to draw: red, green, blue, alpha per point.
    const drawPicture = (rgba) => {
      context.putImageData(new ImageData(new Uint8ClampedArray(rgba), WIDTH, HEIGHT), 0, 0);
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

    return {
      show(rgba, graphics) {
        if (graphics) drawPicture(rgba);
        if (graphics === graphicsShown) return;
        graphicsShown = graphics;
        canvas.hidden = !graphics;
        textScreen.hidden = graphics;
        if (graphics) fitPicture();
        else textShown();
      },
      shown: () => graphicsShown,
      // The canvas's points as base64 of red, green, blue bytes, row by row.
      points: () => {
        const rgba = context.getImageData(0, 0, WIDTH, HEIGHT).data;
        let rgb = '';
        for (let at = 0; at < rgba.length; at += 4) {
          rgb += String.fromCharCode(rgba[at], rgba[at + 1], rgba[at + 2]);
        }
        return btoa(rgb);
      },
    };
  };
  made.savedCopy = savedCopy;
  return made;
})();
