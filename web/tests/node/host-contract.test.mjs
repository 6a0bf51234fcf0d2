// The page's half of the names it shares with the desktop host (page/host-contract.js) against
// the host's half: the command table's rows and the memory stop event. Also that the page spells
// a command only through the contract.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import test from 'node:test';
import { fileURLToPath } from 'node:url';
import { HOST_COMMANDS, HOST_EVENTS } from '../../src/page/host-contract.js';

const repo = fileURLToPath(new URL('../../../', import.meta.url));
const read = (path) => readFileSync(join(repo, path), 'utf8');

// The command table's named rows (the plugin row is a prefix, answered by host/plugins/).
const tableRows = () => {
  const table = read('host/dispatch/dispatcher.cpp').match(/const Row kRows\[\] = \{([\s\S]*?)\n\};/);
  assert.ok(table, 'the command table kRows in host/dispatch/dispatcher.cpp');
  return [...table[1].matchAll(/\{"([a-z_]+)", Lane::/g)].map((match) => match[1]);
};

// Commands the host offers that no page code calls today: the network and cache commands and
// the clearing of the emergency copy, reached by the host's own tests.
const NOT_CALLED_BY_THE_PAGE = ['init_db', 'list_cached', 'fetch_and_cache', 'http_post_json', 'clear_emergency_session'];

test("every command the page calls is a row of the host's command table, and every row is accounted for", () => {
  const rows = tableRows();
  const called = Object.values(HOST_COMMANDS);
  assert.deepEqual(called.filter((name) => !rows.includes(name)), [], 'called by the page, missing from the table');
  assert.deepEqual(
    rows.filter((name) => !called.includes(name)).sort(),
    [...NOT_CALLED_BY_THE_PAGE].sort(),
    'rows the contract does not list',
  );
});

test('the memory stop event is spelled alike on both sides', () => {
  const host = read('host/shell/run_memory_sampler.cpp').match(/kStopEvent = "([^"]+)"/);
  assert.equal(host?.[1], HOST_EVENTS.runMemoryLimit);
});

test('the page names a host command only through the contract', () => {
  const modules = (dir) =>
    readdirSync(join(repo, dir), { withFileTypes: true }).flatMap((entry) =>
      entry.isDirectory() ? modules(join(dir, entry.name)) : entry.name.endsWith('.js') ? [join(dir, entry.name)] : [],
    );
  const literal = /\binvoke(?:Command)?\(\s*['"`]([^'"`]+)/g;
  const spelled = modules('web/src').flatMap((path) => [...read(path).matchAll(literal)].map((match) => `${path}: ${match[1]}`));
  assert.deepEqual(spelled, []);
});
