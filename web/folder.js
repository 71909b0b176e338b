// KORVEL's page: the program's folder, kept in the browser's storage.
// Loaded before korvel.js.
'use strict';

window.korvelFolder = (function () {
  const FOLDER = '/korvel';
  const TEMPORARY_PREFIX = '.korvel-tmp-';

  // module() gives the program's Module; status(text) shows a message.
  return (module, status) => {
    const FS = () => module().FS;
    let saving = false;
    let saveAgain = false;
    const save = () => {
      if (saving) { saveAgain = true; return; }
      saving = true;
      FS().syncfs(false, (error) => {
        saving = false;
        if (error) status('The browser refused to keep the files (storage full?). Download them to keep them.');
        if (saveAgain) { saveAgain = false; save(); }
      });
    };
    const isFile = (name) => {
      try { return FS().isFile(FS().stat(`${FOLDER}/${name}`).mode); } catch (e) { return false; }
    };
    return {
      save,
      saved: () => !saving && !saveAgain,
      names: () => FS().readdir(FOLDER)
        .filter((name) => !name.startsWith(TEMPORARY_PREFIX) && isFile(name)).sort(),
      read: (name) => FS().readFile(`${FOLDER}/${name}`),
      write: (name, bytes) => FS().writeFile(`${FOLDER}/${name}`, bytes),
      remove: (name) => FS().unlink(`${FOLDER}/${name}`),
      // Run before the program starts: the folder is read from storage first.
      mount() {
        FS().mkdir(FOLDER);
        FS().mount(module().IDBFS, {}, FOLDER);
        FS().chdir(FOLDER);
        module().addRunDependency('korvel-folder');
        FS().syncfs(true, (error) => {
          if (error) status('The browser keeps no files here; models last until the page is closed.');
          module().removeRunDependency('korvel-folder');
        });
      },
    };
  };
})();
