// Reads the build settings of config/build-settings.json, with environment overrides, and the
// version, written once in package.json; and the names the page's bundle is built with.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const file = fileURLToPath(new URL('../config/build-settings.json', import.meta.url));
const packageFile = fileURLToPath(new URL('../package.json', import.meta.url));

export function loadBuildSettings(env = process.env) {
  const declared = JSON.parse(readFileSync(file, 'utf8'));
  const settings = {};
  for (const [name, entry] of Object.entries(declared)) {
    if (name.startsWith('_')) continue;
    settings[name] = env[name] ?? entry.default;
  }
  return settings;
}

export function packageVersion() {
  return JSON.parse(readFileSync(packageFile, 'utf8')).version;
}

// The build-time names of the page's code: its settings and its version.
export function pageDefines(settings = loadBuildSettings()) {
  return { __APP_SETTINGS__: JSON.stringify(settings), __APP_VERSION__: JSON.stringify(packageVersion()) };
}
