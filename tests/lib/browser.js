// Starts Debian's Chromium headless through playwright-core and opens the
// assembled page by file://, as a user's browser does; the one browser set-up
// of the page tests and the bench.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { before, after } = require('node:test');
const { chromium } = require('playwright-core');
const { PAGE_URL } = require('./assembled-page');

// The flags this sandboxed machine needs: no sandbox as root, and no
// background networking, which the closed network would refuse.
const CHROMIUM_ARGS = [
  '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

// A fresh profile per browser; returns { context, close }.
async function launchBrowser(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quiventa-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: CHROMIUM_ARGS,
    acceptDownloads: true,
    ...options,
  });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, close };
}

// One browser for a whole test file: launched before its first test, closed after
// its last. Returns a holder whose context is set once the first test starts.
function browserPerFile(options) {
  const held = { context: null, close: async () => {} };
  before(async () => Object.assign(held, await launchBrowser(options)));
  after(() => held.close());
  return held;
}

// Collects the page's uncaught errors into errors (a new array by default); returns it.
function captureErrors(page, errors = []) {
  page.on('pageerror', (e) => errors.push(e));
  return errors;
}

// Opens the page (optionally with a fragment) in a new tab; collects page errors.
async function openPage(context, fragment = '', url = PAGE_URL, gotoOptions = {}) {
  const page = await context.newPage();
  const errors = captureErrors(page);
  await page.goto(url + fragment, gotoOptions);
  return { page, errors };
}

module.exports = { PAGE_URL, CHROMIUM_ARGS, launchBrowser, browserPerFile, captureErrors, openPage };
