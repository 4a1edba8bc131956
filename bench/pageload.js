// Page load against a floor that does the same work: the largest contentful
// paint of the page beside that of the same page pre-rendered (the document
// as its scripts leave it, serialised, with the scripts removed), and the
// scripts' own main-thread time at start-up, from marks in a bench-only copy.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { openPage, closePage } = require('../tests/lib/browser');
const { pageScripts } = require('../tests/lib/assembled-page');
const { PAGE } = require('./common');

const SCRIPT = /<script>\n([\s\S]*?)<\/script>\n/g;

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

// One load of a document from a file of its own (so no cache of an earlier load serves it) -> what fn measures.
async function loadOnce(context, tmp, name, html, fn) {
  const file = path.join(tmp, name);
  fs.writeFileSync(file, html);
  const opened = await openPage(context, '', pathToFileURL(file).href);
  const result = await opened.page.evaluate(fn);
  fs.rmSync(file);
  await closePage(opened);
  return result;
}

// Largest contentful paint of the page and of its pre-rendered copy, in alternating order:
// { page: [ms], prerendered: [ms] }.
async function benchPaint(context, tmp, samples) {
  const html = fs.readFileSync(PAGE, 'utf8');
  if (pageScripts(html).length !== 2) throw new Error('Expected the page\'s two scripts');
  const docs = { page: html, prerendered: await loadOnce(context, tmp, 'page-for-prerender.html', html, withoutScripts) };
  const out = { page: [], prerendered: [] };
  for (let i = 0; i < samples; i++) {
    for (const kind of i % 2 ? ['page', 'prerendered'] : ['prerendered', 'page']) {
      const paint = await loadOnce(context, tmp, `${kind}-${i}.html`, docs[kind], largestPaint);
      if (!paint.inTable) throw new Error(`The largest paint of the ${kind} is no cell of the heating table`);
      out[kind].push(paint.ms);
    }
  }
  return out;
}

// The bench-only copy: each script marks its first and last statement.
function markedCopy(html) {
  const names = ['engine', 'views'];
  let n = 0;
  return html.replace(SCRIPT, (all, body) => {
    const name = names[n++];
    return `<script>\nperformance.mark('${name}:start');\n${body}performance.mark('${name}:end');\n</script>\n`;
  });
}

// In the page: each script's time from its first to its last statement, and the pause between them.
function scriptSpans() {
  const at = (m) => performance.getEntriesByName(m)[0].startTime;
  return {
    engine: at('engine:end') - at('engine:start'),
    views: at('views:end') - at('views:start'),
    between: at('views:start') - at('engine:end'),
  };
}

// The scripts' own main-thread time at start-up: { engine: [ms], views: [ms], between: [ms] }.
async function benchStartup(context, tmp, samples) {
  const html = markedCopy(fs.readFileSync(PAGE, 'utf8'));
  const out = { engine: [], views: [], between: [] };
  for (let i = 0; i < samples; i++) {
    const spans = await loadOnce(context, tmp, `marked-${i}.html`, html, scriptSpans);
    for (const k of Object.keys(out)) out[k].push(spans[k]);
  }
  return out;
}

module.exports = { benchPaint, benchStartup };
