// The interpreter's standard-library script turned into the file of indexed entries a worker
// is handed (web/src/runner/worker/standard-library.js reads it): the script is one object of
// module entries, given to the interpreter's update_VFS; the file keeps each entry as JSON.
const HEAD = 'var scripts = ';
const TAIL = '\n__BRYTHON__.update_VFS(scripts)';

export function standardLibraryBytes(scriptText) {
  const start = scriptText.indexOf(HEAD);
  const end = scriptText.lastIndexOf(TAIL);
  if (start < 0 || end < start) throw new Error('the standard library script is not of the form this build reads');
  const scripts = JSON.parse(scriptText.slice(start + HEAD.length, end));
  const encoder = new TextEncoder();
  const index = {};
  const parts = [];
  let at = 0;
  for (const [name, entry] of Object.entries(scripts)) {
    const bytes = encoder.encode(JSON.stringify(entry));
    index[name] = [at, at + bytes.length];
    at += bytes.length;
    parts.push(bytes);
  }
  const head = encoder.encode(`${JSON.stringify(index)}\n`);
  const out = new Uint8Array(head.length + at);
  out.set(head);
  let offset = head.length;
  for (const bytes of parts) {
    out.set(bytes, offset);
    offset += bytes.length;
  }
  return out;
}
