// One chromium for all the page-test files of a run: started by scripts/test.sh before the
// page layer, it prints its endpoint on a line of its own and runs until its input closes or
// it is told to end; it then closes the browser and waits for it to exit. Each test file
// connects to it (PAGE_BROWSER) instead of launching a browser of its own, and still opens
// every page in a fresh context of its own.
import { chromium } from 'playwright-core';
import { CHROMIUM_FLAGS, CHROMIUM_PATH } from './browser-flags.mjs';

const server = await chromium.launchServer({ executablePath: CHROMIUM_PATH, args: CHROMIUM_FLAGS, headless: true });
let closing = null;
const close = () => {
  closing ??= server.close().then(() => process.exit(0));
  return closing;
};
process.on('SIGTERM', close);
process.on('SIGINT', close);
process.stdin.on('end', close);
process.stdin.resume();
process.stdout.write(`${server.wsEndpoint()}\n`);
