// KORVEL's page: the names of the folder's files. The program's names are
// bytes in its code page; storage keeps them as text, the code page's letters
// as themselves and '%' or a byte with no letter as "%XX"
// (korvel/platform/web/storage_names.cpp makes the same names). The panel
// takes a name only where the program's DF would, with DF's reason.
// Loaded before korvel.js.
'use strict';

window.korvelFileNames = (function () {
  const NAME_MAX = window.korvelNames.kFileNameMax;
  const DRIVE = /^[A-Za-z]:/;
  const ESCAPED = /%([0-9A-F]{2})/g;

  // A name as typed (letters) in storage form, and back.
  const escaped = (c) => c === '%' || c.charCodeAt(0) < 0x20 || c.charCodeAt(0) === 0x7f;
  const stored = (name) => [...name].map((c) => (escaped(c)
    ? `%${c.charCodeAt(0).toString(16).toUpperCase().padStart(2, '0')}` : c)).join('');
  const shown = (storedName) => storedName.replace(ESCAPED, (all, hex) => String.fromCharCode(parseInt(hex, 16)));

  // `letters()` gives the code page's letters for bytes 80h to FFh.
  return (letters) => ({
    stored,
    shown,
    // The reason DF would not take the name, or nothing.
    refusal(name) {
      const characters = [...name];
      if (characters.length > NAME_MAX) return `${name}: the program takes names of at most ${NAME_MAX} characters.`;
      if (name !== name.trim() || name.trim() === '') return `"${name}": the program drops the blanks around a name.`;
      if (DRIVE.test(name)) return `${name}: the program takes "${name.slice(0, 2)}" as a drive.`;
      if (name === '.' || name === '..' || name.includes('/')) {
        return `${name}: the program takes no name that is "." or ".." or holds "/".`;
      }
      const lacking = characters.find((c) => (c < ' ' || c > '~') && !letters().includes(c));
      if (lacking !== undefined) return `${name}: the program's code page has no "${lacking}".`;
      return null;
    },
  });
})();
