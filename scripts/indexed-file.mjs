// The layout of the files a worker is handed (web/src/runner/worker/compiled-library.js reads
// it): one line of JSON, an index { name: [start, end, ...marks] } of byte ranges in what
// follows it, then each entry's UTF-8 text one after another.
//   entries: [name, text, ...marks] in the order they are to be written
export function indexedFileBytes(entries) {
  const index = {};
  const parts = [];
  let at = 0;
  for (const [name, text, ...marks] of entries) {
    const bytes = Buffer.from(text, 'utf8');
    index[name] = [at, at + bytes.length, ...marks];
    parts.push(bytes);
    at += bytes.length;
  }
  return Buffer.concat([Buffer.from(`${JSON.stringify(index)}\n`, 'utf8'), ...parts]);
}
