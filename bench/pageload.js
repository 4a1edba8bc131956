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
const { openPage, closePage, instrument, scriptRuns } = require('../tests/lib/browser');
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

// One load of a document from a file of its own (so no cache of an earlier load serves it),
// opened at the fragment -> { paint (when wanted), cpuMs: the main thread's task time (CPU)
// since the load began, scriptsMs: the CPU time of its inline scripts' compile and run, scripts:
// how many ran }.
async function loadOnce(context, tmp, name, html, { fragment = '', paint = true } = {}) {
  const file = path.join(tmp, name);
  fs.writeFileSync(file, html);
  const url = pathToFileURL(file).href;
  let stop;
  const opened = await openPage(context, fragment, url, async (page) => { stop = await instrument(page); });
  const painted = await opened.page.evaluate(paint ? largestPaint : twoFrames);
  const { metrics, events } = await stop();
  const runs = scriptRuns(events, url);
  const result = {
    paint: painted,
    cpuMs: metrics.TaskDuration * 1000,
    scriptsMs: runs.reduce((sum, e) => sum + e.tdur / 1000, 0),
    scripts: runs.length,
  };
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

// The page's blocks that never run at load (the JSON data and the code compiled on first use),
// as they stand in its source.
const inertBlocks = (html) => [...html.matchAll(/<script type="(?:application\/json|text\/plain)"[^>]*>[\s\S]*?<\/script>\n/g)].map((m) => m[0]).join('');

// The page beside its pre-rendered copy, and beside that copy carrying the page's inert blocks
// too (what the start-up work alone costs, the bytes read alike), in interleaved rounds of fresh
// loads (which goes first rotates): { page: { lcp, cpu, scripts }, prerendered: { lcp, cpu },
// inert: { lcp, cpu } }, one value per load.
async function benchLoads(context, tmp, pairs) {
  const html = fs.readFileSync(PAGE, 'utf8');
  if (pageScripts(html).length !== 2) throw new Error('Expected the page\'s two scripts');
  const prerendered = await prerender(context, tmp, html);
  const docs = { page: html, prerendered, inert: prerendered.replace('</body>', inertBlocks(html) + '</body>') };
  const kinds = Object.keys(docs);
  const out = { page: { lcp: [], cpu: [], scripts: [] }, prerendered: { lcp: [], cpu: [] }, inert: { lcp: [], cpu: [] } };
  for (let i = 0; i < pairs; i++) {
    for (const kind of kinds.map((_, k) => kinds[(k + i) % kinds.length])) {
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
