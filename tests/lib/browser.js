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

// Opens the page (optionally with a fragment) in a new tab; collects page errors. beforeLoad(page),
// when given, runs on the blank tab first (to attach instruments that must see the whole load).
async function openPage(context, fragment = '', url = PAGE_URL, beforeLoad = null) {
  const page = await context.newPage();
  const errors = captureErrors(page);
  if (beforeLoad) await beforeLoad(page);
  await page.goto(url + fragment);
  return { page, errors };
}

// The browser's own instruments on a tab, attached before it loads (as openPage's beforeLoad):
// the renderer's metrics in thread time (CPU, not wall time, so other work on the machine counts
// less) and a trace of the timeline. Returns stop() -> { metrics: { name: value }, events }.
async function instrument(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
  const events = [];
  cdp.on('Tracing.dataCollected', ({ value }) => events.push(...value));
  await cdp.send('Tracing.start', { traceConfig: { includedCategories: ['devtools.timeline'] }, transferMode: 'ReportEvents' });
  return async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    const complete = new Promise((done) => cdp.once('Tracing.tracingComplete', done));
    await cdp.send('Tracing.end');
    await complete;
    await cdp.detach();
    return { metrics: Object.fromEntries(metrics.map((m) => [m.name, m.value])), events };
  };
}

// Trace events -> the runs of the inline scripts of the document at url: one EvaluateScript
// each, its compile and top-level run, the functions it calls included.
const scriptRuns = (events, url) => events.filter((e) => e.name === 'EvaluateScript' && e.args.data && e.args.data.url === url);

// Trace events -> the layouts those scripts forced: Layout events on their thread while they ran.
function forcedLayouts(events, url) {
  const runs = scriptRuns(events, url);
  return events.filter((e) => e.name === 'Layout'
    && runs.some((r) => r.pid === e.pid && r.tid === e.tid && e.ts >= r.ts && e.ts < r.ts + r.dur));
}

// Closes a tab that openPage opened; throws if the page raised errors, which spoil a measurement.
async function closePage({ page, errors }) {
  await page.close();
  if (errors.length) throw new Error('Page errors: ' + errors.join('; '));
}

// The page's tab names, in the order of the tab bar.
const tabNames = (page) => page.$$eval('.tab', (tabs) => tabs.map((b) => b.dataset.tab));

// Sets the address fragment as a user editing it would, and waits for the hashchange.
const setHash = (page, fragment) => page.evaluate((f) => new Promise((done) => {
  addEventListener('hashchange', () => done(), { once: true });
  location.hash = f;
}), fragment);

// Clicks the offline item and returns the saved copy's path (in dir) and suggested name.
async function saveOffline(page, dir) {
  await page.click('#dlBtn');
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#dlOffline')]);
  const file = path.join(dir, `${Date.now()}-${Math.random().toString(36).slice(2)}.html`);
  await download.saveAs(file);
  return { file, name: download.suggestedFilename() };
}

// The cumulative layout shift of the page in the tab since it started loading, from the
// browser's own layout-shift entries (none at all is no shift).
const layoutShift = (page) => page.evaluate(() => new Promise((done) => {
  new PerformanceObserver((list) => {
    done(list.getEntries().filter((e) => !e.hadRecentInput).reduce((sum, e) => sum + e.value, 0));
  }).observe({ type: 'layout-shift', buffered: true });
  requestAnimationFrame(() => requestAnimationFrame(() => done(0)));
}));

// How much slower than this machine the CPU runs in every other load of layoutShifts: enough
// that the browser paints once before the views script has run, as it does on a slow phone
// (at full speed it seldom does), so whatever start-up changes after that paint is seen.
const SLOW_CPU = 4;

// Loads the page `loads` times, each in a new tab of the given size opened at the fragment
// (a fresh tab, since reopening the same address with a fragment only scrolls), every other
// load on a slowed CPU -> the layout shift of each load.
async function layoutShifts(context, { size: [width, height], fragment = '', loads }) {
  const shifts = [];
  for (let i = 0; i < loads; i++) {
    const opened = await openPage(context, fragment, PAGE_URL, async (page) => {
      await page.setViewportSize({ width, height });
      const cdp = await context.newCDPSession(page);
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: i % 2 ? SLOW_CPU : 1 });
    });
    shifts.push(await layoutShift(opened.page));
    await closePage(opened);
  }
  return shifts;
}

module.exports = {
  PAGE_URL, CHROMIUM_ARGS, launchBrowser, browserPerFile, openPage, closePage, tabNames, setHash, saveOffline, layoutShifts,
  instrument, scriptRuns, forcedLayouts,
};
