// host/CMakeLists.txt lists the host's folders leaves first: each folder's own code (its tests
// aside) includes only folders listed before it, so the list stays the host's include order.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';

const host = fileURLToPath(new URL('../../../host/', import.meta.url));

function sourcesUnder(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    if (entry.isDirectory()) return entry.name === 'tests' ? [] : sourcesUnder(join(dir, entry.name));
    return /\.(cpp|h)$/.test(entry.name) ? [join(dir, entry.name)] : [];
  });
}

test("each host folder includes only the folders listed before it", () => {
  const listed = [...readFileSync(join(host, 'CMakeLists.txt'), 'utf8').matchAll(/^\s*add_subdirectory\((\w+)\)/gm)].map((m) => m[1]);
  const folders = readdirSync(host, { withFileTypes: true }).filter((entry) => entry.isDirectory()).map((entry) => entry.name);
  assert.deepEqual([...listed].sort(), folders.sort(), 'every folder is listed once');
  const faults = [];
  listed.forEach((folder, position) => {
    for (const path of sourcesUnder(join(host, folder))) {
      for (const [, included] of readFileSync(path, 'utf8').matchAll(/^#include "(\w+)\//gm)) {
        if (included === folder || !listed.includes(included)) continue;
        if (listed.indexOf(included) > position) faults.push(`${folder} includes ${included}, listed after it`);
      }
    }
  });
  assert.deepEqual([...new Set(faults)], []);
});
