// Starts Debian's Chromium headless through playwright-core and opens the
// assembled page by file://, as a user's browser does.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { chromium } = require('playwright-core');
const { PAGE } = require('./engine');

const PAGE_URL = pathToFileURL(path.resolve(PAGE)).href;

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

// Opens the page (optionally with a fragment) in a new tab; collects page errors.
async function openPage(context, fragment = '', url = PAGE_URL) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  await page.goto(url + fragment);
  return { page, errors };
}

module.exports = { PAGE_URL, CHROMIUM_ARGS, launchBrowser, openPage };
