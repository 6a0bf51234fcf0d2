// Writes build output only where its content changed, so an unchanged tree keeps its files'
// times and the host's asset table, which depends on them, is neither regenerated nor relinked.
import { mkdirSync, readdirSync, readFileSync, rmdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative, sep } from 'node:path';

// True when the file was written.
export function writeIfChanged(path, data) {
  const bytes = Buffer.isBuffer(data) ? data : Buffer.from(data);
  try {
    if (statSync(path).size === bytes.length && readFileSync(path).equals(bytes)) return false;
  } catch {
    // missing: written below
  }
  mkdirSync(dirname(path), { recursive: true });
  writeFileSync(path, bytes);
  return true;
}

function filesUnder(dir) {
  let entries;
  try {
    entries = readdirSync(dir, { withFileTypes: true });
  } catch {
    return [];
  }
  return entries.flatMap((entry) => {
    const path = join(dir, entry.name);
    return entry.isDirectory() ? filesUnder(path) : [path];
  });
}

function removeEmptyFolders(dir, root) {
  for (const entry of readdirSync(dir, { withFileTypes: true })) {
    if (entry.isDirectory()) removeEmptyFolders(join(dir, entry.name), root);
  }
  if (dir !== root && readdirSync(dir).length === 0) rmdirSync(dir);
}

// Makes `target` hold exactly the files of `source` (apart from the folders named in `keep`,
// relative to `target`, which other steps fill), writing only what differs.
export function syncTree(source, target, { keep = [] } = {}) {
  mkdirSync(target, { recursive: true });
  const wanted = new Set();
  let written = 0;
  for (const path of filesUnder(source)) {
    const rel = relative(source, path);
    wanted.add(rel);
    if (writeIfChanged(join(target, rel), readFileSync(path))) written += 1;
  }
  const kept = (rel) => keep.some((folder) => rel === folder || rel.startsWith(`${folder}${sep}`));
  for (const path of filesUnder(target)) {
    const rel = relative(target, path);
    if (!wanted.has(rel) && !kept(rel)) rmSync(path, { force: true });
  }
  removeEmptyFolders(target, target);
  return written;
}
