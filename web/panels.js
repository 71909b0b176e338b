// KORVEL's page: the files panel (the folder's files with their download,
// view and delete buttons, uploads, the examples) and the header's buttons.
// Loaded before korvel.js.
'use strict';

window.korvelPanels = (function () {
  const UPLOAD_LIMIT = 16 << 20;
  const element = (id) => document.getElementById(id);

  const download = (name, bytes, type) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: type || 'application/octet-stream' }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  };
  const button = (label, action, kind) => {
    const made = document.createElement('button');
    made.type = 'button';
    made.className = kind;
    made.textContent = label;
    made.addEventListener('click', action);
    return made;
  };
  const hexBytes = (hex) => Uint8Array.from(hex.match(/../g) || [], (pair) => parseInt(pair, 16));

  // The page's folder (folder.js), status(text) for news and failure(text)
  // for what went wrong, codePage() its name, focusTerminal() and the canvas
  // for "Save picture". names: file_names.js.
  return ({ folder, names, status, failure, codePage, focusTerminal, canvas }) => {
    const viewsOf = window.korvelFileViews({
      read: folder.read,
      download,
      status,
      failure,
      codePage,
      closed: focusTerminal,
    });
    const failed = (what) => (error) => failure(`${what}: ${error.message}`);
    // How much of the room the browser gives the page is used.
    const showRoom = () => {
      if (!navigator.storage || !navigator.storage.estimate) return;
      navigator.storage.estimate().then(({ usage, quota }) => {
        const megabytes = (bytes) => (bytes / (1 << 20)).toFixed(1);
        element('room').textContent = `${megabytes(usage)} MB used of ${megabytes(quota)} MB this browser gives the page.`;
      }, () => { element('room').textContent = ''; });
    };
    // Files kept only "best effort" may be cleared when the disk runs low.
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().catch(failed('The browser would not say whether it keeps the files'));
    }
    const listFiles = () => {
      showRoom();
      const list = element('file-list');
      list.replaceChildren();
      for (const name of folder.names()) {
        const row = list.insertRow();
        row.dataset.name = name;
        const nameCell = row.insertCell();
        nameCell.className = 'name';
        nameCell.textContent = names.shown(name);
        row.insertCell().append(
          button('Download', () => download(names.shown(name), folder.read(name)), 'download'),
          ...viewsOf(name).map(([label, kind, action]) => button(label, action, kind)),
          button('Delete', () => {
            folder.remove(name).then((removed) => {
              if (!removed) failure(`${name}: the browser's storage refused to delete it.`);
            }).catch(failed(`${name} could not be deleted`));
          }, 'delete'));
      }
    };
    // What became of each file, said together: a refusal is not overwritten
    // by the next file's news, and stays.
    const upload = (files) => Promise.all([...files].map((file) => {
      const refused = (why) => ({ text: why, refused: true });
      if (file.size > UPLOAD_LIMIT) return refused(`${file.name}: larger than 16 MB, not uploaded.`);
      const refusal = names.refusal(file.name);
      if (refusal) return refused(refusal);
      return file.arrayBuffer()
        .then((contents) => folder.put(names.stored(file.name), new Uint8Array(contents)))
        .then((stored) => (stored ? { text: `${file.name} uploaded.` } : null),
              (error) => refused(`${file.name}: could not be read (${error.message}).`));
    })).then((said) => {
      const told = said.filter(Boolean);
      // A refused store has said so itself.
      if (told.length === 0) return;
      (told.some((outcome) => outcome.refused) ? failure : status)(told.map((outcome) => outcome.text).join(' '));
    }).catch(failed('The upload failed'));
    for (const [name, hex] of Object.entries(window.korvelExamples || {})) {
      element('examples').append(button(name, () => {
        folder.put(name, hexBytes(hex)).then((stored) => {
          if (stored) status(`${name} put into the folder.`);
        }).catch(failed(`${name} could not be put into the folder`));
      }, 'example'));
    }
    folder.onChange(listFiles);
    element('upload').addEventListener('change', (event) => { upload(event.target.files); event.target.value = ''; });
    const panel = element('files');
    panel.addEventListener('dragover', (event) => { event.preventDefault(); panel.classList.add('dropping'); });
    panel.addEventListener('dragleave', () => panel.classList.remove('dropping'));
    panel.addEventListener('drop', (event) => {
      event.preventDefault();
      panel.classList.remove('dropping');
      upload(event.dataTransfer.files);
    });
    element('download-all').addEventListener('click', () => {
      const whole = {};
      for (const name of folder.names()) whole[names.shown(name)] = folder.read(name);
      download('KORVEL-FOLDER.zip', window.fflate.zipSync(whole), 'application/zip');
    });
    element('save-picture').addEventListener('click', () => {
      window.korvelPicture.savedCopy(canvas).toBlob((png) => download('KORVEL.PNG', png, 'image/png'), 'image/png');
    });
    element('start-again').addEventListener('click', () => location.reload());
    return { listFiles, download, plots: viewsOf.plots };
  };
})();
