// KORVEL's page: window.korvel, what scripts and the browser tests use to
// type into the program and see what it shows and keeps. Loaded before korvel.js.
'use strict';

window.korvelScriptApi = ({ terminal, picture, folder, state, status, failure }) => ({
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
  // No change to the folder is on its way to storage.
  saved: folder.saved,
  files: () => folder.names(),
  readFile: (name) => Array.from(folder.read(name)),
  // Resolves to whether storage now holds the change.
  removeFile: (name) => folder.remove(String(name)),
  // Resolves to whether storage now holds the file.
  putFile: (name, bytes) => folder.put(String(name), Uint8Array.from(bytes)),
  // The page's status line: news leaves it after a few seconds, a failure stays.
  status: (text) => status(String(text)),
  failure: (text) => failure(String(text)),
});
