// Page load against a floor that does the same work: the page beside the same page
// pre-rendered (the document as its scripts leave it, serialised, with the scripts removed),
// loaded in turn. Each load gives its largest contentful paint, the main thread's CPU time
// from the browser's own metrics (HTML tokenising, script compile and run, style, layout,
// paint: everything marks inside the scripts would miss), and, from a trace, the time the
// browser spent compiling and running the page's two inline scripts.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { openPage, closePage } = require('../tests/lib/browser');
const { pageScripts } = require('../tests/lib/assembled-page');
const { PAGE } = require('./common');

// In the page: its document after start-up without its scripts, the same markup painted with no script to run.
function withoutScripts() {
  const root = document.documentElement.cloneNode(true);
  root.querySelectorAll('script').forEach((s) => s.remove());
  return '<!DOCTYPE html>\n' + root.outerHTML;
}

// In the page: the largest contentful paint, once it is a cell of the heating table (or after 3 s).
// Its entry is reported when the frame is presented, which may be after the load event.
function largestPaint() {
  return new Promise((done) => {
    let last = null;
    const report = () => {
      const el = last && last.element;
      done({ ms: last ? last.startTime : NaN, inTable: !!(el && el.tagName === 'TD' && el.closest('#tbl')) });
    };
    setTimeout(report, 3000);
    new PerformanceObserver((list) => {
      last = list.getEntries().pop();
      if (last.element && last.element.closest('#tbl')) report();
    }).observe({ type: 'largest-contentful-paint', buffered: true });
  });
}

// In the page: resolves after the next two frames, so the frame after start-up has been drawn.
const twoFrames = () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)));

// The instruments of one load, attached to the blank tab before it loads: the renderer's
// metrics in thread time (CPU, not wall time, so other work on the machine counts less), and a
// trace of the timeline, which names the script each compile-and-run belongs to.
async function instrument(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
  const events = [];
  cdp.on('Tracing.dataCollected', ({ value }) => events.push(...value));
  await cdp.send('Tracing.start', { traceConfig: { includedCategories: ['devtools.timeline'] }, transferMode: 'ReportEvents' });
  return { cdp, events };
}

// Stops the instruments -> { cpuMs, scriptsMs }: the main thread's task time since the load
// began, and the CPU time of the EvaluateScript events of the document at url (each inline
// script's compile and top-level run, the functions it calls included).
async function readInstruments({ cdp, events }, url) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  const complete = new Promise((done) => cdp.once('Tracing.tracingComplete', done));
  await cdp.send('Tracing.end');
  await complete;
  await cdp.detach();
  const ours = events.filter((e) => e.name === 'EvaluateScript' && e.args.data && e.args.data.url === url);
  return {
    cpuMs: metrics.find((m) => m.name === 'TaskDuration').value * 1000,
    scriptsMs: ours.reduce((sum, e) => sum + e.tdur / 1000, 0),
    scripts: ours.length,
  };
}

// One load of a document from a file of its own (so no cache of an earlier load serves it),
// opened at the fragment -> { paint (when wanted), cpuMs, scriptsMs, scripts }.
async function loadOnce(context, tmp, name, html, { fragment = '', paint = true } = {}) {
  const file = path.join(tmp, name);
  fs.writeFileSync(file, html);
  const url = pathToFileURL(file).href;
  let tools;
  const opened = await openPage(context, fragment, url, async (page) => { tools = await instrument(page); });
  const painted = paint ? await opened.page.evaluate(largestPaint) : await opened.page.evaluate(twoFrames);
  const result = { paint: painted, ...await readInstruments(tools, url) };
  fs.rmSync(file);
  await closePage(opened);
  return result;
}

// The pre-rendered copy: the page loaded once, its document after start-up serialised.
async function prerender(context, tmp, html) {
  const file = path.join(tmp, 'page-for-prerender.html');
  fs.writeFileSync(file, html);
  const opened = await openPage(context, '', pathToFileURL(file).href);
  const copy = await opened.page.evaluate(withoutScripts);
  fs.rmSync(file);
  await closePage(opened);
  return copy;
}

// The page beside its pre-rendered copy, in interleaved pairs of fresh loads (which goes first
// alternates): { page: { lcp, cpu, scripts }, prerendered: { lcp, cpu } }, one value per load.
async function benchLoads(context, tmp, pairs) {
  const html = fs.readFileSync(PAGE, 'utf8');
  if (pageScripts(html).length !== 2) throw new Error('Expected the page\'s two scripts');
  const docs = { page: html, prerendered: await prerender(context, tmp, html) };
  const out = { page: { lcp: [], cpu: [], scripts: [] }, prerendered: { lcp: [], cpu: [] } };
  for (let i = 0; i < pairs; i++) {
    for (const kind of i % 2 ? ['page', 'prerendered'] : ['prerendered', 'page']) {
      const load = await loadOnce(context, tmp, `${kind}-${i}.html`, docs[kind]);
      if (!load.paint.inTable) throw new Error(`The largest paint of the ${kind} is no cell of the heating table`);
      if (load.scripts !== (kind === 'page' ? 2 : 0)) throw new Error(`The trace of the ${kind} shows ${load.scripts} scripts run`);
      out[kind].lcp.push(load.paint.ms);
      out[kind].cpu.push(load.cpuMs);
      if (kind === 'page') out[kind].scripts.push(load.scriptsMs);
    }
  }
  return out;
}

// The scripts' compile and run when the page is opened at a fragment: [ms], one per load.
async function benchScriptsAt(context, tmp, fragment, loads) {
  const html = fs.readFileSync(PAGE, 'utf8');
  const out = [];
  for (let i = 0; i < loads; i++) {
    const load = await loadOnce(context, tmp, `page-at-${i}.html`, html, { fragment, paint: false });
    if (load.scripts !== 2) throw new Error(`The trace at ${fragment} shows ${load.scripts} scripts run`);
    out.push(load.scriptsMs);
  }
  return out;
}

module.exports = { benchLoads, benchScriptsAt };
