// make bench: speed and size of the whole program in one table. Every figure
// is a median over repeated runs; where a figure has a floor, the floor is
// measured in the same run and the ratio printed beside it, since absolute
// times on a shared machine do not compare from one run to the next.
//
//   BENCH_LAUNCH_ROUNDS (200)  starts of the launcher and of the floor program each
//   BENCH_LOAD_SAMPLES (30)    page loads with and without the scripts each
//   BENCH_SEARCH_PASSES (4)    passes of a few hundred keystrokes, each on a fresh page
//   BENCH_ONLY                 some of launcher,page,engine,size (all when unset)
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { pathToFileURL } = require('node:url');
const { BUILD, PAGE, WORST_FILE, LARGE, SKELETONS, median } = require('./common');
const { loadEngine } = require('../tests/lib/assembled-page');
const { launchBrowser } = require('../tests/lib/browser');

const SIZE_FLOOR = 70337;
const env = (name, dflt) => Number(process.env[name] || dflt);

/*---- Launcher: one start, beside the least a C program can do ----*/
function benchLauncher(tmp) {
  const dir = path.join(BUILD, 'bench');
  const caches = { launcher: path.join(tmp, 'cache-launcher'), minimal: path.join(tmp, 'cache-minimal') };
  Object.values(caches).forEach((d) => fs.mkdirSync(d));
  const out = execFileSync(path.join(dir, 'driver'), [
    String(env('BENCH_LAUNCH_ROUNDS', 200)),
    'launcher', caches.launcher, path.join(BUILD, 'launcher', 'quiventa'),
    'minimal', caches.minimal, path.join(dir, 'minimal'),
  ], { env: { ...process.env, PATH: path.join(dir, 'stub') + ':' + process.env.PATH }, encoding: 'utf8', timeout: 300000 });
  const runs = { launcher: { ms: [], kb: [] }, minimal: { ms: [], kb: [] } };
  for (const line of out.trim().split('\n')) {
    const [label, ns, kb, orphans] = line.split(' ');
    // Two starts per line (timed, then traced), each of which must have started the opener.
    if (Number(ns) < 0 || Number(kb) < 0 || orphans !== '2') throw new Error('A start went wrong: ' + line);
    runs[label].ms.push(Number(ns) / 1e6);
    runs[label].kb.push(Number(kb));
  }
  const page = fs.readFileSync(PAGE);
  for (const [label, cache] of Object.entries(caches)) {
    const written = fs.readFileSync(path.join(cache, 'Tavistrell', 'Quiventa', 'TVQ_Quiventa.html'));
    if (!written.equals(page)) throw new Error(`${label} wrote other bytes than the page`);
  }
  return runs;
}

/*---- Engine in Node: operations per second ----*/
// Median over samples of calls per second; each sample runs fn over all items for at least 50 ms.
function opsPerSec(fn, items, samples = 9) {
  const pass = () => { for (const x of items) fn(x); };
  let reps = 1;
  for (;;) {
    const t0 = process.hrtime.bigint();
    for (let k = 0; k < reps; k++) pass();
    if (Number(process.hrtime.bigint() - t0) > 50e6) break;
    reps *= 2;
  }
  const rates = [];
  for (let s = 0; s < samples; s++) {
    const t0 = process.hrtime.bigint();
    for (let k = 0; k < reps; k++) pass();
    rates.push((reps * items.length) / (Number(process.hrtime.bigint() - t0) / 1e9));
  }
  return median(rates);
}

function benchEngine() {
  const { HEAT, BAL: B } = loadEngine();
  const eqs = HEAT.filter((h) => h.e).map((h) => h.e);
  const parsed = eqs.map((e) => B.parseEquation(e));
  const large = LARGE.map((e) => B.parseEquation(e));
  const seen = new Map();
  for (const sp of parsed.flatMap(({ L, R }) => [...L, ...R])) seen.set(sp.f, sp);
  for (const h of HEAT) if (!h.e) seen.set(h.f, B.parseSpecies(h.f));
  const skeletons = SKELETONS.map(([t, medium]) => ({ ...B.parseEquation(t), medium }));
  const rows = [
    [`parseEquation, ${eqs.length} catalogue equations`, opsPerSec((e) => B.parseEquation(e), eqs)],
    [`balance, ${eqs.length} catalogue equations`, opsPerSec(({ L, R }) => B.balance(L, R), parsed)],
    [`balance, ${large.length} textbook equations of 8\u201310 species`, opsPerSec(({ L, R }) => B.balance(L, R), large)],
    [`oxNums, ${seen.size} catalogue species`, opsPerSec((sp) => B.oxNums(sp), [...seen.values()])],
    [`halfMethod, ${skeletons.length} textbook skeletons`, opsPerSec(({ L, R, medium }) => B.halfMethod(L, R, medium), skeletons)],
  ];
  let worst = null;
  if (fs.existsSync(WORST_FILE)) {
    const w = JSON.parse(fs.readFileSync(WORST_FILE, 'utf8'));
    let f;
    if (w.op === 'parseSpecies') f = () => B.parseSpecies(w.text);
    else if (w.op === 'parseEquation') f = () => B.parseEquation(w.text);
    else {
      const { L, R } = w.kind === 'species' ? { L: [B.parseSpecies(w.text)], R: [] } : B.parseEquation(w.text);
      if (w.op === 'oxNums') f = ((sp) => () => B.oxNums(sp))([...L, ...R][w.at || 0]);
      else f = w.op === 'balance' ? () => B.balance(L, R) : () => B.halfMethod(L, R, w.medium);
    }
    // It may be an input the engine refuses: that is timed as well.
    const safe = () => { try { f(); } catch { /* a refusal is an answer too */ } };
    const text = w.text.length > 48 ? w.text.slice(0, 45) + '\u2026' : w.text;
    worst = [`${w.op}, worst fuzz input ${JSON.stringify(text)}`, opsPerSec(safe, [0])];
  }
  return { rows, worst };
}

/*---- Page load: navigation start to the end of the views script's start-up ----*/
async function benchLoad(context, tmp) {
  const html = fs.readFileSync(PAGE, 'utf8');
  const scripts = /<script>\n[\s\S]*?<\/script>\n/g;
  if ((html.match(scripts) || []).length !== 2) throw new Error('Expected the page\'s two scripts');
  const docs = { full: html, bare: html.replace(scripts, '') };
  const out = { full: [], bare: [], fullLoad: [], bareLoad: [] };
  const errors = [];
  const samples = env('BENCH_LOAD_SAMPLES', 30);
  for (let i = 0; i < samples; i++) {
    for (const kind of i % 2 ? ['full', 'bare'] : ['bare', 'full']) {
      // A file of its own each time, so no cache of an earlier load can serve it.
      const file = path.join(tmp, `${kind}-${i}.html`);
      fs.writeFileSync(file, docs[kind]);
      const page = await context.newPage();
      page.on('pageerror', (e) => errors.push(e));
      await page.goto(pathToFileURL(file).href, { waitUntil: 'load' });
      await page.waitForFunction(() => performance.getEntriesByType('navigation')[0].loadEventEnd > 0);
      const t = await page.evaluate(() => {
        const n = performance.getEntriesByType('navigation')[0];
        return { end: n.domContentLoadedEventEnd, load: n.loadEventEnd };
      });
      if (kind === 'full' && i === 0 && (await page.$$('#tbl tr')).length < 50) throw new Error('The table was not filled');
      out[kind].push(t.end);
      out[kind + 'Load'].push(t.load);
      await page.close();
      fs.rmSync(file);
    }
  }
  if (errors.length) throw new Error('Page errors: ' + errors.join('; '));
  return out;
}

/*---- Search: an input event to the rebuilt table, one keystroke at a time ----*/
const TYPED = [
  'nitrate', 'copper', 'CuCO3', 'brown gas', 'lime water', 'CuSO4.5H2O', 'ammonium chloride',
  'relights', 'Zn(OH)2', 'yellow when hot', 'potassium permanganate', 'steam', 'NH4NO3',
  'white residue', 'decrepitate', 'hydroxide', 'Fe2O3', 'sublimes', 'laughing gas', 'NO2',
  'calcium hydrogen carbonate', 'green', 'Pb(NO3)2', 'crackle', 'CaCO3 -> CaO', 'oxygen',
];

async function benchSearch(context, pageUrl) {
  const out = { handler: [], layout: [] };
  for (let pass = 0; pass < env('BENCH_SEARCH_PASSES', 4); pass++) {
    const page = await context.newPage();
    await page.goto(pageUrl);
    const withLayout = pass % 2 === 1;
    // The timing lives here, in the bench's own script, never in the page.
    const times = await page.evaluate(({ words, withLayout }) => {
      const box = document.getElementById('fq');
      const tbl = document.getElementById('tbl');
      const t = [];
      // The page's clock ticks in 0.1 ms steps: each keystroke's event is sent REPEAT times
      // (the view keeps no state, so each rebuilds the same table) and the time divided.
      const REPEAT = 5;
      const type = (value) => {
        box.value = value;
        const t0 = performance.now();
        for (let k = 0; k < REPEAT; k++) {
          box.dispatchEvent(new Event('input', { bubbles: true }));
          if (withLayout) void tbl.offsetHeight;
        }
        t.push((performance.now() - t0) / REPEAT);
      };
      for (const w of words) {
        for (let i = 1; i <= w.length; i++) type(w.slice(0, i));
        type('');
      }
      return t;
    }, { words: TYPED, withLayout });
    out[withLayout ? 'layout' : 'handler'].push(...times);
    await page.close();
  }
  return out;
}

/*---- The table ----*/
const fmt = (x, digits = 2) => (Number.isFinite(x) ? x.toFixed(digits) : '\u2014');
const big = (x) => Math.round(x).toLocaleString('en-GB');

function table(rows) {
  const head = ['Measure', 'Quiventa', 'Floor', 'Ratio', 'Target', 'Met'];
  const cells = rows.map((r) => [r.what, r.value, r.floor || '\u2014', r.ratio === undefined ? '\u2014' : fmt(r.ratio, r.digits),
    r.target || '\u2014', r.target ? ((r.score ?? r.ratio) <= r.limit ? 'yes' : '**no**') : '']);
  const w = head.map((h, i) => Math.max(h.length, ...cells.map((c) => c[i].length)));
  const line = (c) => '| ' + c.map((x, i) => (i > 0 && i < 4 ? x.padStart(w[i]) : x.padEnd(w[i]))).join(' | ') + ' |';
  return [line(head), '|' + w.map((n, i) => (i > 0 && i < 4 ? '-'.repeat(n + 1) + ':' : '-'.repeat(n + 2))).join('|') + '|', ...cells.map(line)].join('\n');
}

const ratio = (a, b) => median(a) / median(b);

function launcherRows(tmp) {
  const run = benchLauncher(tmp);
  return [{
    what: 'Launcher start, wall time (ms)', value: fmt(median(run.launcher.ms)), floor: fmt(median(run.minimal.ms)) + ' (C)',
    ratio: ratio(run.launcher.ms, run.minimal.ms), target: '\u2264 1.2', limit: 1.2,
  }, {
    what: 'Launcher start, peak memory (kB)', value: big(median(run.launcher.kb)), floor: big(median(run.minimal.kb)) + ' (C)',
    ratio: ratio(run.launcher.kb, run.minimal.kb), target: '\u2264 1.5', limit: 1.5,
  }];
}

async function pageRows(context, tmp) {
  const load = await benchLoad(context, tmp);
  const search = await benchSearch(context, pathToFileURL(PAGE).href);
  const keys = search.handler.length / Math.max(1, env('BENCH_SEARCH_PASSES', 4) >> 1);
  return [{
    what: 'Page load to end of start-up, DOMContentLoaded (ms)', value: fmt(median(load.full), 1), floor: fmt(median(load.bare), 1) + ' (no scripts)',
    ratio: ratio(load.full, load.bare), target: '\u2264 1.3', limit: 1.3,
  }, {
    what: '\u2003the same to the end of the load event (ms)', value: fmt(median(load.fullLoad), 1),
    floor: fmt(median(load.bareLoad), 1) + ' (no scripts)', ratio: ratio(load.fullLoad, load.bareLoad),
  }, {
    what: `Search, input event to rebuilt table (ms, ${keys} keystrokes)`, value: fmt(median(search.handler)),
    score: median(search.handler), target: '\u2264 1 ms', limit: 1,
  }, ...(search.layout.length ? [{ what: '\u2003the same with layout of the table (ms)', value: fmt(median(search.layout)) }] : [])];
}

function engineRows() {
  const eng = benchEngine();
  const rows = [...eng.rows, ...(eng.worst ? [eng.worst] : [])]
    .map(([what, ops]) => ({ what: `Engine: ${what} (calls/s)`, value: big(ops) + ` (${fmt(1e6 / ops, 1)} \u00b5s)` }));
  if (!eng.worst) rows.push({ what: 'Engine: worst fuzz input', value: 'run make fuzz first' });
  return rows;
}

function sizeRows() {
  const size = fs.statSync(PAGE).size;
  return [{
    what: 'Page size (bytes)', value: big(size), floor: big(SIZE_FLOOR), ratio: size / SIZE_FLOOR, digits: 3,
    target: '\u2264 1.0', limit: 1,
  }];
}

async function main() {
  const only = (process.env.BENCH_ONLY || 'launcher,page,engine,size').split(',');
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'quiventa-bench-'));
  let browser = null;
  const cleanup = async () => {
    if (browser) await browser.close().catch(() => {});
    browser = null;
    fs.rmSync(tmp, { recursive: true, force: true });
  };
  for (const sig of ['SIGINT', 'SIGTERM']) {
    process.once(sig, () => cleanup().finally(() => process.exit(130)));
  }
  try {
    const rows = [];
    let chromium = '';
    if (only.includes('launcher')) {
      console.error('Launcher\u2026');
      rows.push(...launcherRows(tmp));
    }
    if (only.includes('page')) {
      console.error('Page load and search\u2026');
      browser = await launchBrowser();
      rows.push(...await pageRows(browser.context, tmp));
      chromium = ', Chromium ' + await browser.context.newPage().then(async (p) => {
        const v = await p.evaluate(() => navigator.userAgent);
        return (/Chrome\/([\d.]+)/.exec(v) || [])[1] || '?';
      });
      await cleanup();
    }
    if (only.includes('engine')) {
      console.error('Engine\u2026');
      rows.push(...engineRows());
    }
    if (only.includes('size')) rows.push(...sizeRows());
    const cpu = os.cpus();
    console.log(`Quiventa benchmark, ${new Date().toISOString().slice(0, 16).replace('T', ' ')} UTC: ` +
      `${cpu.length} \u00d7 ${cpu[0].model.trim()}, load average ${os.loadavg()[0].toFixed(1)}, ` +
      `Node ${process.version}${chromium}`);
    console.log();
    console.log(table(rows));
  } finally {
    await cleanup();
  }
}

main().catch((err) => {
  console.error(err);
  process.exitCode = 1;
});
