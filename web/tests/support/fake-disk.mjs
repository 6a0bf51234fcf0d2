// A small disk for the bridge stand-in: read_file_content and write_file_content on a map of
// path to text (a write creates what is missing, as the host's does), list_dir_entries from a
// given listing, and dialog answers the test sets. Failures are the host's own texts.

function installDisk({ files, listings }) {
  const disk = new Map(Object.entries(files));
  window.__disk = disk;
  window.__dialog = { open: null, save: null };
  const handlers = window.__bridgeHandlers;
  handlers.read_file_content = ({ path }) => {
    if (!disk.has(path)) throw 'No such file or directory (os error 2)';
    const text = disk.get(path);
    if (text === null) throw 'stream did not contain valid UTF-8';
    return text;
  };
  handlers.write_file_content = ({ path, content }) => {
    disk.set(path, content);
    return null;
  };
  handlers.list_dir_entries = ({ path }) => {
    if (!(path in listings)) throw 'No such file or directory (os error 2)';
    return listings[path];
  };
  // A function answers (and may throw); any other value is the answer.
  const dialog = (kind) => ({ options }) => {
    const answer = window.__dialog[kind];
    return typeof answer === 'function' ? answer(options) : answer;
  };
  handlers['plugin:dialog|open'] = dialog('open');
  handlers['plugin:dialog|save'] = dialog('save');
}

// The init script; `files` maps a path to its text (null: not UTF-8), `listings` a folder path
// to the entries the host lists for it.
export function diskScript({ files = {}, listings = {} } = {}) {
  return `(${installDisk})(${JSON.stringify({ files, listings })});`;
}

// The next answer of the open or save dialog: a path, null (cancelled) or a failure text.
export function answerDialog(page, kind, answer, { fails = false } = {}) {
  return page.evaluate(([k, a, f]) => {
    window.__dialog[k] = f ? () => { throw a; } : a;
  }, [kind, answer, fails]);
}
