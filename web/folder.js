// KORVEL's page: the program's folder, held in memory with the browser's
// IndexedDB beneath it. Each change (a file stored whole, bytes appended, a
// file deleted) is one transaction on that file alone, and is taken into the
// folder in memory only once storage holds it; the program waits for it.
// Other tabs of the page are told of each change and read that file again.
// A folder that could not be read whole is never written: the page then
// works on a folder of its own in memory. Loaded before korvel.js.
'use strict';

window.korvelFolder = (function () {
  // Where earlier versions of the page kept the folder, in the same form, so
  // that what they kept is read as it is.
  const DATABASE = '/korvel';
  const DATABASE_VERSION = 21;
  const STORE = 'FILE_DATA';
  const KEY_PREFIX = '/korvel/';
  const REGULAR_FILE = 0o100000;
  const FILE_TYPE = 0o170000;
  const FILE_MODE = 0o100666;
  // Earlier versions left their writers' temporary files in storage under this
  // prefix; a file this version stores carries STORED_BY and is never one.
  const OLD_TEMPORARY = window.korvelNames.kTemporaryPrefix;
  const STORED_BY = 'korvel-page';
  const CHANNEL = 'korvel-folder';

  const joined = (first, second) => {
    const whole = new Uint8Array((first ? first.length : 0) + second.length);
    if (first) whole.set(first);
    whole.set(second, whole.length - second.length);
    return whole;
  };
  const record = (bytes) => ({ timestamp: new Date(), mode: FILE_MODE, contents: bytes, storedBy: STORED_BY });
  const isFileRecord = (value) => value && (value.mode & FILE_TYPE) === REGULAR_FILE && value.contents;
  const contentsOf = (value) => (value.contents instanceof Uint8Array ? value.contents : new Uint8Array(value.contents));

  // Resolves to the open database, or fails.
  const openDatabase = () => new Promise((opened, failed) => {
    const request = indexedDB.open(DATABASE, DATABASE_VERSION);
    request.onupgradeneeded = () => {
      const files = request.result.objectStoreNames.contains(STORE)
        ? request.transaction.objectStore(STORE) : request.result.createObjectStore(STORE);
      if (!files.indexNames.contains('timestamp')) files.createIndex('timestamp', 'timestamp', { unique: false });
    };
    request.onsuccess = () => opened(request.result);
    request.onerror = () => failed(request.error);
    request.onblocked = () => failed(new Error('the folder is held by an older page'));
  });

  // status(text) shows a message; refused(name, bytes) is told of a change
  // storage refused.
  return (status, refused) => {
    const files = new Map();
    let database = null;
    let pending = 0;
    const changeListeners = [];
    const changed = () => { for (const listener of changeListeners) listener(); };
    const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(CHANNEL) : null;

    // Resolves true when the transaction is committed, false when it failed.
    const transaction = (mode, work) => new Promise((done) => {
      try {
        const made = database.transaction([STORE], mode);
        made.oncomplete = () => done(true);
        made.onabort = () => done(false);
        work(made.objectStore(STORE));
      } catch (error) {
        done(false);
      }
    });

    // Another tab changed `name`: read it again.
    const reread = (name) => {
      let value = null;
      transaction('readonly', (store) => {
        store.get(KEY_PREFIX + name).onsuccess = (event) => { value = event.target.result; };
      }).then((read) => {
        if (!read) return;
        if (isFileRecord(value)) files.set(name, contentsOf(value));
        else files.delete(name);
        changed();
      }).catch((error) => status(`${name}, changed in another tab, could not be shown: ${error.message}`));
    };
    if (channel) channel.onmessage = (event) => { if (database) reread(String(event.data)); };

    // A change to one file: `work` does it in the transaction and gives the
    // file's new bytes (or null when deleted) through `settle`.
    const change = (name, work) => {
      let outcome = null;
      const settle = (bytes) => { outcome = bytes; };
      if (!database) {
        work(null, settle);
        return Promise.resolve(true).then(() => finish(name, outcome));
      }
      pending += 1;
      return transaction('readwrite', (store) => work(store, settle)).then((stored) => {
        pending -= 1;
        if (!stored) return false;
        if (channel) channel.postMessage(name);
        return finish(name, outcome);
      });
    };
    const finish = (name, bytes) => {
      if (bytes) files.set(name, bytes);
      else files.delete(name);
      changed();
      return true;
    };

    const put = (name, bytes) => change(name, (store, settle) => {
      settle(bytes);
      if (store) store.put(record(bytes), KEY_PREFIX + name);
    }).then((stored) => {
      if (!stored) refused(name, bytes);
      return stored;
    });
    const append = (name, bytes) => change(name, (store, settle) => {
      if (!store) { settle(joined(files.get(name), bytes)); return; }
      // What storage holds, which another tab may have added to.
      store.get(KEY_PREFIX + name).onsuccess = (event) => {
        const held = event.target.result;
        const whole = joined(isFileRecord(held) ? contentsOf(held) : null, bytes);
        settle(whole);
        store.put(record(whole), KEY_PREFIX + name);
      };
    }).then((stored) => {
      if (!stored) refused(name, bytes);
      return stored;
    });
    const remove = (name) => change(name, (store, settle) => {
      settle(null);
      if (store) store.delete(KEY_PREFIX + name);
    });

    // Reads the whole folder (and removes earlier versions' temporaries);
    // resolves when the folder may be used.
    const NO_STORAGE = 'The browser keeps no files here; models last until the page is closed.';
    // The database, or null when the browser keeps nothing for the page
    // (no IndexedDB, site data blocked).
    const openIfKept = () => {
      try {
        if (typeof indexedDB === 'undefined' || indexedDB === null) return Promise.resolve(null);
        return openDatabase().catch(() => null);
      } catch (error) {
        return Promise.resolve(null);
      }
    };
    const load = () => {
      let keys = [];
      let values = [];
      return openIfKept().then((opened) => {
        if (!opened) {
          status(NO_STORAGE);
          return;
        }
        database = opened;
        database.onversionchange = () => { database.close(); };
        return transaction('readonly', (store) => {
          store.getAllKeys().onsuccess = (event) => { keys = event.target.result; };
          store.getAll().onsuccess = (event) => { values = event.target.result; };
        }).then((read) => {
          if (!read || keys.length !== values.length) throw new Error('the folder could not be read');
          const leftovers = [];
          keys.forEach((key, at) => {
            if (typeof key !== 'string' || !key.startsWith(KEY_PREFIX)) return;
            const name = key.slice(KEY_PREFIX.length);
            const value = values[at];
            if (name.includes('/') || !isFileRecord(value)) return;
            if (name.startsWith(OLD_TEMPORARY) && value.storedBy !== STORED_BY) leftovers.push(key);
            else files.set(name, contentsOf(value));
          });
          if (leftovers.length > 0) {
            transaction('readwrite', (store) => { for (const key of leftovers) store.delete(key); });
          }
        });
      }).catch(() => {
        // Nothing read is trusted, and nothing is written over what is kept.
        if (database) database.close();
        database = null;
        files.clear();
        status('The files kept in this browser could not be read; they are left as they are, '
               + 'and files made now last until the page is closed.');
      });
    };

    return {
      load,
      names: () => [...files.keys()].sort(),
      has: (name) => files.has(name),
      read: (name) => files.get(name),
      // Each resolves to whether storage now holds the change.
      put,
      append,
      remove,
      // No change is on its way to storage.
      saved: () => pending === 0,
      onChange: (listener) => changeListeners.push(listener),
    };
  };
})();
