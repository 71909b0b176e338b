// KORVEL's page: window.korvel, what scripts and the browser tests use to
// type into the program and see what it shows and keeps. Loaded before korvel.js.
'use strict';

window.korvelScriptApi = ({ terminal, picture, folder, panels, state }) => ({
  type: (text) => terminal.queueText(String(text)),
  key: (key) => terminal.pressKey(String(key)),
  transcript: () => state.transcript.join(''),
  screen: terminal.screen,
  started: () => state.started,
  ended: () => state.ended,
  graphics: picture.shown,
  picture: picture.points,
  waiting: terminal.waiting,
  spent: () => Object.assign({}, state.spent),
  // Resolves when the program next waits for input.
  idle: terminal.idle,
  saved: folder.saved,
  keepFolder: () => { folder.save(); panels.listFiles(); },
  files: () => folder.names(),
  readFile: (name) => Array.from(folder.read(name)),
});
