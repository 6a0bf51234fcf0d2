// Makes the narration files served under /sound/: each one is its own file name spoken by
// espeak-ng's Arabic voice, encoded as MP3 by lame with an ID3v2 title tag (by which the
// host recognises the type). Synthetic speech: placeholders for recorded narration.
// Rendered once into build/narration/ (keyed by text and settings), then copied into the
// front-end build output at build/web/sound/.
import { execFile } from 'node:child_process';
import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readFileSync, renameSync, rmSync } from 'node:fs';
import { availableParallelism } from 'node:os';
import { basename, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { writeIfChanged } from './write-if-changed.mjs';

const run = promisify(execFile);
const root = fileURLToPath(new URL('..', import.meta.url));
const listFile = join(root, 'web', 'sound', 'narrations.txt');
const cacheDir = join(root, 'build', 'narration');
const outDir = join(root, 'build', 'web', 'sound');
const VOICE = ['-v', 'ar', '-s', '150'];
const ENCODE = ['--quiet', '-m', 'm', '-b', '48', '--resample', '22.05'];

export function narrationPaths() {
  return readFileSync(listFile, 'utf8')
    .split('\n')
    .filter((line) => line && !line.startsWith('#'));
}

// What is spoken and written as the title: the file name without ".mp3", trimmed.
export function narrationText(path) {
  return basename(path).replace(/\.mp3$/, '').trim();
}

async function render(text) {
  const key = createHash('sha256').update(JSON.stringify([text, VOICE, ENCODE])).digest('hex').slice(0, 24);
  const mp3 = join(cacheDir, `${key}.mp3`);
  if (existsSync(mp3)) return mp3;
  const wav = join(cacheDir, `${key}.wav`);
  await run('espeak-ng', [...VOICE, '-w', wav, '--', text]);
  await run('lame', [...ENCODE, '--id3v2-only', '--id3v2-utf16', '--tt', text, wav, `${mp3}.part`]);
  rmSync(wav);
  renameSync(`${mp3}.part`, mp3);
  return mp3;
}

export async function makeNarration() {
  if (!existsSync(join(root, 'build', 'web'))) throw new Error('build/web is missing: run the front-end build first');
  mkdirSync(cacheDir, { recursive: true });
  const paths = narrationPaths();
  const queue = [...paths];
  const workers = Array.from({ length: Math.max(1, availableParallelism()) }, async () => {
    for (let path = queue.shift(); path !== undefined; path = queue.shift()) {
      const mp3 = await render(narrationText(path));
      writeIfChanged(join(outDir, path), readFileSync(mp3));
    }
  });
  await Promise.all(workers);
  return paths.length;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const count = await makeNarration();
  console.log(`narration: ${count} files in ${outDir}`);
}
