// clang-tidy over the host's C++ with the checks of .clang-tidy, each file in its own compile
// command from build/cmake. A file that passed leaves a mark named by a key of everything its
// analysis reads (its text and every project header it includes, as the build's dependency
// record lists them, its compile command with the checkout's and build's folders taken out, the
// checks and the clang-tidy version). The marks live in the user's cache folder, so a later run
// analyses only the files whose key changed, in this checkout or a fresh clone of the same
// tree; the first run on a machine analyses every file. Prints the findings of the files that
// fail and exits 1 when any does.
//   node scripts/tidy-host.mjs [build dir]       (CMake: cmake --build build/cmake --target tidy)
//   TIDY_CACHE=<folder> sets where the marks live (default: $XDG_CACHE_HOME/zamlora/tidy-passed)
import { execFileSync, spawn } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { homedir } from 'node:os';
import { isAbsolute, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('..', import.meta.url));
const buildDir = resolve(process.argv[2] ?? join(root, 'build', 'cmake'));
const cacheHome = process.env.XDG_CACHE_HOME || join(homedir(), '.cache');
const markDir = process.env.TIDY_CACHE || join(cacheHome, 'zamlora', 'tidy-passed');
const TIDY = 'clang-tidy-14';
// The host's own sources; generated files in the build tree are not ours to tidy. The tests are
// left out: built on GoogleTest, each costs several times a source file's analysis, and a
// fresh clone's full pass must stay within the test command's time.
const TIDIED = /^(host|config)\//;
const isTest = (path) => path.includes('/tests/');

const commands = JSON.parse(readFileSync(join(buildDir, 'compile_commands.json'), 'utf8'))
  .map((entry) => ({ ...entry, path: relative(root, resolve(entry.directory, entry.file)) }))
  .filter((entry) => TIDIED.test(entry.path) && !isTest(entry.path) && entry.path.endsWith('.cpp'));

// The build's record of what each object read: `ninja -t deps` lists every object's inputs.
function dependencies() {
  const byObject = new Map();
  let current = null;
  const text = execFileSync('ninja', ['-C', buildDir, '-t', 'deps'], { encoding: 'utf8', maxBuffer: 1 << 28 });
  for (const line of text.split('\n')) {
    if (!line.startsWith(' ') && line.includes(': #deps')) {
      current = [];
      byObject.set(line.slice(0, line.indexOf(': #deps')), current);
    } else if (current && line.trim()) {
      current.push(line.trim());
    }
  }
  return byObject;
}

const hashOf = (text) => createHash('sha256').update(text).digest('hex');
const fileHashes = new Map();
function hashFile(path) {
  if (!fileHashes.has(path)) fileHashes.set(path, existsSync(path) ? hashOf(readFileSync(path)) : 'missing');
  return fileHashes.get(path);
}

const objectOf = (entry) => (entry.command ?? entry.arguments.join(' ')).match(/(?:^|\s)-o\s+(\S+)/)?.[1];
const base = [execFileSync(TIDY, ['--version'], { encoding: 'utf8' }), readFileSync(join(root, '.clang-tidy'))];

function keyOf(entry, deps) {
  const hash = createHash('sha256');
  for (const part of base) hash.update(part).update('\0');
  // Where the tree stands on disk does not change the analysis: a clone elsewhere hits the marks.
  const command = (entry.command ?? entry.arguments.join('\0')).replaceAll(buildDir, '<build>').replaceAll(root.replace(/\/$/, ''), '<root>');
  hash.update(entry.path).update('\0').update(command).update('\0');
  // Without a record (the object was never built) the file is analysed and left unstamped.
  const inputs = deps.get(objectOf(entry)) ?? null;
  if (!inputs) return null;
  for (const input of inputs) {
    const path = isAbsolute(input) ? input : resolve(buildDir, input);
    // System headers change only with a package upgrade, which changes the compiler's version too.
    if (!path.startsWith(root)) continue;
    hash.update(relative(root, path)).update('\0').update(hashFile(path)).update('\0');
  }
  return hash.digest('hex');
}

// The analyses under way, ended with this process when it is stopped.
const running = new Set();
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.on(signal, () => {
    for (const child of running) child.kill(signal);
    process.exit(130);
  });
}

function tidy(entry) {
  return new Promise((done) => {
    const child = spawn(TIDY, ['-p', buildDir, '--quiet', join(root, entry.path)], { stdio: ['ignore', 'pipe', 'pipe'] });
    running.add(child);
    let output = '';
    child.stdout.on('data', (chunk) => { output += chunk; });
    child.stderr.on('data', (chunk) => { output += chunk; });
    child.on('close', (code) => {
      running.delete(child);
      done({ ok: code === 0, output });
    });
  });
}

const jobs = Number(execFileSync(join(root, 'scripts', 'cpus.sh'), { encoding: 'utf8' }).trim()) || 1;
mkdirSync(markDir, { recursive: true });
const deps = dependencies();
const pending = [];
for (const entry of commands) {
  const key = keyOf(entry, deps);
  if (key && existsSync(join(markDir, key))) continue;
  pending.push({ entry, key });
}

let failed = 0;
const queue = [...pending];
async function worker() {
  for (let item = queue.shift(); item; item = queue.shift()) {
    const { ok, output } = await tidy(item.entry);
    if (ok) {
      if (item.key) writeFileSync(join(markDir, item.key), `${item.entry.path}\n`);
    } else {
      failed += 1;
      const findings = output.split('\n').filter((line) => !/^\d+ warnings? (and \d+ errors? )?generated\.$/.test(line));
      console.log(`== clang-tidy: ${item.entry.path}\n${findings.join('\n').trim()}`);
    }
  }
}
await Promise.all(Array.from({ length: Math.min(jobs, pending.length) }, worker));
const unchanged = commands.length - pending.length;
console.log(`clang-tidy: ${pending.length} of ${commands.length} files analysed (${unchanged} unchanged), ${failed} failed`);
process.exit(failed ? 1 : 0);
