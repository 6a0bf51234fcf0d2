// The front-end's lint (scripts/lint-front-end.mjs runs it): names used but never defined, names
// and imports defined but never used, the page's published window names reached anywhere but
// through page/window-contract.js, and page or desktop tests without their time limit. The page's
// modules run in the browser, the runner's worker in a worker; the build scripts and the tests
// run in node.
import globals from 'globals';
import { WINDOW_NAMES } from './web/src/page/window-contract.js';

const CONTRACT = 'page/window-contract.js';
const contractHint = `is a published window name: reach it through ${CONTRACT} (publish, published, callHook)`;
const restrictedWindowNames = Object.keys(WINDOW_NAMES).flatMap((name) =>
  ['window', 'globalThis', 'self'].map((object) => ({ object, property: name, message: `${name} ${contractHint}.` })),
);
const restrictedGlobals = Object.keys(WINDOW_NAMES).map((name) => ({ name, message: `${name} ${contractHint}.` }));

const common = {
  'no-undef': 'error',
  'no-unused-vars': ['error', { args: 'after-used', argsIgnorePattern: '^_', varsIgnorePattern: '^_', caughtErrors: 'none', ignoreRestSiblings: true }],
  'no-unused-private-class-members': 'error',
};

export default [
  { ignores: ['build/**', 'node_modules/**', 'web/vendor/**'] },
  {
    files: ['web/src/**/*.js'],
    languageOptions: {
      ecmaVersion: 2024,
      sourceType: 'module',
      // The build's defines (scripts/settings.mjs) and the vendor scripts' globals.
      globals: {
        ...globals.browser,
        __APP_SETTINGS__: 'readonly',
        __APP_VERSION__: 'readonly',
        CodeMirror: 'readonly',
        __BRYTHON__: 'readonly',
      },
    },
    rules: {
      ...common,
      'no-restricted-properties': ['error', ...restrictedWindowNames],
      'no-restricted-globals': ['error', ...restrictedGlobals],
    },
  },
  {
    // The contract itself is the one module that reads and writes the published names.
    files: [`web/src/${CONTRACT}`],
    rules: { 'no-restricted-properties': 'off', 'no-restricted-globals': 'off' },
  },
  {
    files: ['web/src/runner/worker/**/*.js'],
    languageOptions: { globals: { ...globals.worker } },
  },
  {
    // The host bridge's page-side scripts: classic scripts the host puts into the top frame.
    files: ['host/shell/bridge/*.js'],
    languageOptions: { ecmaVersion: 2024, sourceType: 'script', globals: { ...globals.browser } },
    rules: common,
  },
  {
    files: ['**/*.mjs', 'eslint.config.js'],
    languageOptions: {
      ecmaVersion: 2024,
      sourceType: 'module',
      globals: { ...globals.node },
    },
    rules: common,
  },
  {
    // Page and desktop tests hand functions to the browser to run there.
    files: ['web/tests/**/*.mjs', 'tests/**/*.mjs', 'bench/**/*.mjs'],
    languageOptions: { globals: { ...globals.node, ...globals.browser, importScripts: 'readonly', __BRYTHON__: 'readonly' } },
  },
  {
    // Page and desktop tests take their test and hooks from their harness, which gives each a
    // time limit: one that hangs then fails by its name instead of holding the layer.
    files: ['web/tests/page/**/*.mjs', 'web/tests/support/**/*.mjs', 'tests/desktop/**/*.mjs'],
    ignores: ['web/tests/support/limited-tests.mjs'],
    rules: {
      'no-restricted-imports': ['error', {
        paths: [{
          name: 'node:test',
          importNames: ['test', 'it', 'describe', 'suite', 'before', 'after', 'beforeEach', 'afterEach'],
          message: 'take it from web/tests/support/harness.mjs or tests/desktop/support.mjs, which give it a time limit.',
        }],
      }],
    },
  },
];
