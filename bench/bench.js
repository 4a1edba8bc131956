// make bench: speed and size of the whole program in one table. Every figure
// is a median over repeated runs; where a figure has a floor, the floor is
// measured in the same run and the ratio printed beside it, since absolute
// times on a shared machine do not compare from one run to the next.
//
//   BENCH_LAUNCH_ROUNDS (200)  starts of the launcher and of the floor program each
//   BENCH_LOAD_PAIRS (60)      rounds of loads: the page, its pre-rendered copy, that copy with the inert blocks (at least 20)
//   BENCH_DEEP_LOADS (20)      loads of the page opened at #balance
//   BENCH_SEARCH_PASSES (4)    passes of a few hundred keystrokes, each on a fresh page
//   BENCH_ONLY                 some of launcher,page,workbench,engine,size (all when unset)
//
// The table is made by the steps of STEPS, in order; each returns its rows.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { BUILD, PAGE, WORST_FILE, LARGE, SKELETONS, median, ratioInterval, medianInterval } = require('./common');
const { loadEngine } = require('../tests/lib/assembled-page');
const { launchBrowser, openPage, closePage, layoutShifts } = require('../tests/lib/browser');
const { benchLoads, benchScriptsAt } = require('./pageload');
const { callFor } = require('./check');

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

// The catalogue's and the textbooks' cases, each timed: [what, calls per second].
function engineCaseRates(B, HEAT) {
  const eqs = HEAT.filter((h) => h.e).map((h) => h.e);
  const parsed = eqs.map((e) => B.parseEquation(e));
  const large = LARGE.map((e) => B.parseEquation(e));
  const seen = new Map();
  for (const sp of parsed.flatMap(({ L, R }) => [...L, ...R])) seen.set(sp.f, sp);
  for (const h of HEAT) if (!h.e) seen.set(h.f, B.parseSpecies(h.f));
  const skeletons = SKELETONS.map(([t, medium]) => ({ ...B.parseEquation(t), medium }));
  return [
    [`parseEquation, ${eqs.length} catalogue equations`, opsPerSec((e) => B.parseEquation(e), eqs)],
    [`balance, ${eqs.length} catalogue equations`, opsPerSec(({ L, R }) => B.balance(L, R), parsed)],
    [`balance, ${large.length} textbook equations of 8\u201310 species`, opsPerSec(({ L, R }) => B.balance(L, R), large)],
    [`oxNums, ${seen.size} catalogue species`, opsPerSec((sp) => B.oxNums(sp), [...seen.values()])],
    [`halfMethod, ${skeletons.length} textbook skeletons`, opsPerSec(({ L, R, medium }) => B.halfMethod(L, R, medium), skeletons)],
  ];
}

// [what, calls per second] for the fuzz run's slowest input, or null when make fuzz has not run.
function worstInputRate(B) {
  if (!fs.existsSync(WORST_FILE)) return null;
  const w = JSON.parse(fs.readFileSync(WORST_FILE, 'utf8'));
  const f = callFor(B, w.op, w, w.at);
  // It may be an input the engine refuses: that is timed as well.
  const safe = () => { try { f(); } catch { /* a refusal is an answer too */ } };
  const text = w.text.length > 48 ? w.text.slice(0, 45) + '\u2026' : w.text;
  return [`${w.op}, worst fuzz input ${JSON.stringify(text)}`, opsPerSec(safe, [0])];
}

/*---- Search: an input event to the rebuilt table, one keystroke at a time ----*/
const TYPED = [
  'nitrate', 'copper', 'CuCO3', 'brown gas', 'lime water', 'CuSO4.5H2O', 'ammonium chloride',
  'relights', 'Zn(OH)2', 'yellow when hot', 'potassium permanganate', 'steam', 'NH4NO3',
  'white residue', 'decrepitate', 'hydroxide', 'Fe2O3', 'sublimes', 'laughing gas', 'NO2',
  'calcium hydrogen carbonate', 'green', 'Pb(NO3)2', 'crackle', 'CaCO3 -> CaO', 'oxygen',
];

// In the page: types each word one letter at a time into a box (the search box unless
// named), then clears it; -> ms per keystroke. The timing lives here, never in the page.
function typeWords({ words, withLayout, boxId = 'fq', outId = 'tbl', whole = false }) {
  const box = document.getElementById(boxId);
  const tbl = document.getElementById(outId);
  const t = [];
  // The page's clock ticks in 0.1 ms steps: each keystroke's event is sent REPEAT times
  // (the views keep no state, so each rebuilds the same content) and the time divided.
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
    for (let i = whole ? w.length : 1; i <= w.length; i++) type(w.slice(0, i));
    type('');
  }
  return t;
}

// Keystrokes of one typing of words: each prefix, then the cleared box.
const keystrokes = (words) => words.reduce((n, w) => n + w.length + 1, 0);

// Passes of typing, each on a fresh page, every other one with layout: { handler: [ms], layout: [ms] }.
async function benchSearch(context, passes) {
  const out = { handler: [], layout: [] };
  for (let pass = 0; pass < passes; pass++) {
    const opened = await openPage(context);
    const withLayout = pass % 2 === 1;
    out[withLayout ? 'layout' : 'handler'].push(...await opened.page.evaluate(typeWords, { words: TYPED, withLayout }));
    await closePage(opened);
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

// The page beside its pre-rendered copy: main-thread CPU time, the scripts' compile and run,
// the largest contentful paint; then the layout shift of each way into the page.
async function loadRows({ context, tmp }) {
  const pairs = env('BENCH_LOAD_PAIRS', 60);
  if (pairs < 20) throw new Error('BENCH_LOAD_PAIRS: at least 20 rounds, or the intervals say little');
  const { page, prerendered, inert } = await benchLoads(context, tmp, pairs);
  const atBalance = await benchScriptsAt(context, tmp, '#balance', env('BENCH_DEEP_LOADS', 20));
  const range = ([low, high], digits = 3) => `${low.toFixed(digits)}\u2013${high.toFixed(digits)}`;
  const interval = `\u2003the ratio's 90% interval, resampling the ${pairs} rounds of loads`;
  const cpu = ratioInterval(page.cpu, prerendered.cpu);
  const lcp = ratioInterval(page.lcp, prerendered.lcp);
  return [{
    what: 'Page load, main-thread CPU time (ms)', value: fmt(median(page.cpu), 1),
    floor: fmt(median(prerendered.cpu), 1) + ' (pre-rendered)', ratio: ratio(page.cpu, prerendered.cpu),
    target: '\u2264 1.4', limit: 1.4,
  }, {
    what: interval, value: range(cpu),
  }, {
    what: '\u2003the scripts\' compile and run, CPU time (ms; 90% interval)',
    value: `${fmt(median(page.scripts), 1)} (${range(medianInterval(page.scripts), 1)})`,
    score: median(page.scripts), target: '\u2264 30 ms', limit: 30,
  }, {
    what: `\u2003the same, opening #balance directly (ms; ${atBalance.length} loads)`,
    value: `${fmt(median(atBalance), 1)} (${range(medianInterval(atBalance), 1)})`,
  }, {
    what: 'Page load, largest contentful paint (ms)', value: fmt(median(page.lcp), 1),
    floor: fmt(median(prerendered.lcp), 1) + ' (pre-rendered)', ratio: ratio(page.lcp, prerendered.lcp),
  }, {
    // Judged on the whole interval: a run's ratio alone moves by a few hundredths.
    what: interval, value: range(lcp), score: lcp[1], target: '\u2264 1.15', limit: 1.15,
  }, ...inertRows(page, inert, range), ...await shiftRows(context)];
}

// Information, not a target: the page against a pre-rendered copy that carries the page's inert
// blocks too, so that the bytes every load reads count alike and only the start-up work is compared.
function inertRows(page, inert, range) {
  const row = (what, a, b) => ({
    what: `\u2003${what}, against the copy with the inert blocks (90% interval)`,
    value: range(ratioInterval(a, b)), floor: fmt(median(b), 1), ratio: ratio(a, b),
  });
  return [row('CPU time', page.cpu, inert.cpu), row('largest paint', page.lcp, inert.lcp)];
}

// The largest cumulative layout shift over 20 loads (every other one on a slowed CPU), opening
// the catalogue or the Balancer, on a phone and on a desktop.
async function shiftRows(context) {
  const rows = [];
  for (const fragment of ['#table', '#balance']) {
    for (const size of [[412, 823], [1350, 940]]) {
      const largest = Math.max(...await layoutShifts(context, { size, fragment, loads: 20 }));
      rows.push({
        what: `\u2003largest layout shift over 20 loads, ${fragment}, ${size.join('\u00d7')}`,
        value: largest.toFixed(3), score: largest, target: '\u2264 0.01', limit: 0.01,
      });
    }
  }
  return rows;
}

async function searchRows({ context }) {
  const search = await benchSearch(context, env('BENCH_SEARCH_PASSES', 4));
  return [{
    what: `Search, input event to rebuilt table (ms, ${keystrokes(TYPED)} keystrokes)`, value: fmt(median(search.handler)),
    score: median(search.handler), target: '\u2264 1 ms', limit: 1,
  }, ...(search.layout.length ? [{ what: '\u2003the same with layout of the table (ms)', value: fmt(median(search.layout)) }] : [])];
}

// The workbench's keystroke (every container rebuilt, half-reaction method included) typing
// the textbook equations of 8-10 species, beside the heating table's keystroke in the same page.
async function workbenchRows({ context }) {
  const opened = await openPage(context, '#balance');
  const { page } = opened;
  const wb = [], full = [], search = [];
  const inBox = { withLayout: false, boxId: 'eqIn', outId: 'eqHalf' };
  for (let pass = 0; pass < env('BENCH_SEARCH_PASSES', 4); pass++) {
    wb.push(...await page.evaluate(typeWords, { words: LARGE, ...inBox }));
    // Every other value is the cleared box: only the complete equations are kept.
    full.push(...(await page.evaluate(typeWords, { words: LARGE, ...inBox, whole: true })).filter((_, i) => i % 2 === 0));
    search.push(...await page.evaluate(typeWords, { words: TYPED, withLayout: false }));
  }
  await closePage(opened);
  return [{
    what: `Workbench, input event to all containers rebuilt (ms, ${wb.length} keystrokes)`, value: fmt(median(wb)),
    floor: fmt(median(search)) + ' (heating table)', score: median(wb), target: '\u2264 2 ms', limit: 2,
  }, {
    what: '\u2003the same, the complete equations only (ms)', value: fmt(median(full)),
    score: median(full), target: '\u2264 2 ms', limit: 2,
  }];
}

// Quantities typed into the first known-quantity box of the reacting-quantities table; the last
// is refused (a volume of a solid), so the message path is timed too.
const QUANTITIES = ['25 g', '0.5 mol', '12.5 kg', '750 mg', '1.2 t', '3 dm3'];

// A keystroke in that box under a 10-species equation: only the table's figures are recomputed.
async function molesRows({ context }) {
  const opened = await openPage(context, '#balance');
  const { page } = opened;
  await page.fill('#eqIn', LARGE.find((e) => e.split(/ \+ | -> /).length === 10));
  await page.$eval('#eqMoles input.given', (box) => { box.id = 'benchGiven'; });
  const t = [];
  for (let pass = 0; pass < env('BENCH_SEARCH_PASSES', 4); pass++) {
    t.push(...await page.evaluate(typeWords, { words: QUANTITIES, withLayout: false, boxId: 'benchGiven', outId: 'eqMoles' }));
  }
  // A second reactant given as well: each keystroke then rewrites the working of a limiting
  // reactant, the longest the table writes.
  await page.fill('#eqMoles tr[data-sp="1"] input.given', '2.00 g');
  const work = [];
  for (let pass = 0; pass < env('BENCH_SEARCH_PASSES', 4); pass++) {
    work.push(...await page.evaluate(typeWords, { words: QUANTITIES, withLayout: false, boxId: 'benchGiven', outId: 'eqMoles' }));
  }
  await closePage(opened);
  return [{
    what: `Reacting quantities, input event to refreshed figures (ms, ${t.length} keystrokes, 10 species)`,
    value: fmt(median(t)), score: median(t), target: '\u2264 1 ms', limit: 1,
  }, {
    what: '\u2003the same with two reactants given, the working rewritten (ms)',
    value: fmt(median(work)), score: median(work), target: '\u2264 2 ms', limit: 2,
  }];
}

function engineRows() {
  const { HEAT, BAL } = loadEngine();
  const worst = worstInputRate(BAL);
  const rows = [...engineCaseRates(BAL, HEAT), ...(worst ? [worst] : [])]
    .map(([what, ops]) => ({ what: `Engine: ${what} (calls/s)`, value: big(ops) + ` (${fmt(1e6 / ops, 1)} \u00b5s)` }));
  if (!worst) rows.push({ what: 'Engine: worst fuzz input', value: 'run make fuzz first' });
  return rows;
}

// Against the page as it stood before the workbench; information, not a target: what the
// page's size costs is measured at load.
function sizeRows() {
  const size = fs.statSync(PAGE).size;
  return [{ what: 'Page size (bytes)', value: big(size), floor: big(SIZE_FLOOR), ratio: size / SIZE_FLOOR, digits: 3 }];
}

// The table's steps, in order: group (what BENCH_ONLY names), progress note, whether the step
// needs the browser (one is shared by all such steps), and the step itself, ({ tmp, context }) -> rows.
const STEPS = [
  { group: 'launcher', note: 'Launcher', rows: ({ tmp }) => launcherRows(tmp) },
  { group: 'page', note: 'Page load', browser: true, rows: loadRows },
  { group: 'page', note: 'Search', browser: true, rows: searchRows },
  { group: 'workbench', note: 'Workbench', browser: true, rows: workbenchRows },
  { group: 'workbench', note: 'Reacting quantities', browser: true, rows: molesRows },
  { group: 'engine', note: 'Engine', rows: engineRows },
  { group: 'size', rows: sizeRows },
];

async function chromiumVersion(context) {
  const page = await context.newPage();
  const agent = await page.evaluate(() => navigator.userAgent);
  await page.close();
  return (/Chrome\/([\d.]+)/.exec(agent) || [])[1] || '?';
}

// Closes the shared browser, if open, and marks it closed.
async function closeBrowser(browser) {
  const close = browser.close;
  Object.assign(browser, { context: null, close: async () => {} });
  await close().catch(() => {});
}

// Runs the chosen steps; returns their rows and the Chromium version ('' when no step needed it).
async function runSteps(steps, tmp, browser) {
  const rows = [];
  let chromium = '';
  for (const step of steps) {
    if (step.note) console.error(step.note + '\u2026');
    if (step.browser && !browser.context) {
      Object.assign(browser, await launchBrowser());
      chromium = await chromiumVersion(browser.context);
    }
    rows.push(...await step.rows({ tmp, context: browser.context }));
    if (!steps.slice(steps.indexOf(step) + 1).some((s) => s.browser)) await closeBrowser(browser);
  }
  return { rows, chromium };
}

function heading(chromium) {
  const cpu = os.cpus();
  return `Quiventa benchmark, ${new Date().toISOString().slice(0, 16).replace('T', ' ')} UTC: ` +
    `${cpu.length} \u00d7 ${cpu[0].model.trim()}, load average ${os.loadavg()[0].toFixed(1)}, ` +
    `Node ${process.version}${chromium ? ', Chromium ' + chromium : ''}`;
}

async function main() {
  const only = (process.env.BENCH_ONLY || 'launcher,page,workbench,engine,size').split(',');
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'quiventa-bench-'));
  const browser = { context: null, close: async () => {} };
  const cleanup = async () => {
    await closeBrowser(browser);
    fs.rmSync(tmp, { recursive: true, force: true });
  };
  for (const sig of ['SIGINT', 'SIGTERM']) {
    process.once(sig, () => cleanup().finally(() => process.exit(130)));
  }
  try {
    const { rows, chromium } = await runSteps(STEPS.filter((s) => only.includes(s.group)), tmp, browser);
    console.log(heading(chromium));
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
