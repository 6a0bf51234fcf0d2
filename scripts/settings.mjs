// Reads the build settings of config/build-settings.json, with environment overrides.
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

const file = fileURLToPath(new URL('../config/build-settings.json', import.meta.url));

export function loadBuildSettings(env = process.env) {
  const declared = JSON.parse(readFileSync(file, 'utf8'));
  const settings = {};
  for (const [name, entry] of Object.entries(declared)) {
    if (name.startsWith('_')) continue;
    settings[name] = env[name] ?? entry.default;
  }
  return settings;
}
