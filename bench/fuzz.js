// The long fuzz run: generated inputs through parseSpecies, parseEquation,
// balance, oxNums and halfMethod, every answer checked (bench/check.js).
//
//   node bench/fuzz.js      FUZZ_COUNT (1000000)  FUZZ_MINUTES (20)  FUZZ_SEED (random, printed)
//                           FUZZ_HANG_SECONDS (10): an input that runs longer is reported as a hang
//
// The inputs run in a worker thread, watched from here: an input that never
// returns is reported and skipped, and the run still ends within its bounds.
// Exit status 1 when any correctness count is not 0.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { Worker, isMainThread, workerData, parentPort } = require('node:worker_threads');
const { WORST_FILE, median } = require('./common');
const { EXTRA_SYMBOLS, pageInputMaker } = require('../tests/lib/fuzz-inputs');
const { makeRunner, timedCall, callFor } = require('./check');
const { loadEngine } = require('../tests/lib/assembled-page');
const { OWN_MESSAGES } = require('../tests/lib/engine-messages');

const MAIN_OPS = ['parseSpecies', 'parseEquation', 'balance', 'oxNums', 'halfMethod'];
const OPS = [...MAIN_OPS, 'fmtON', 'fHTML', 'eqHTML'];
// Faults; any of these above 0 fails the run.
const FAULTS = ['stray errors', 'unbalanced results', 'bad coefficients', 'wrong verdicts', 'broken records', 'hangs'];
const EXAMPLES = 8;
const SLOW_KEEP = 6;

function engine() {
  const { ELS, HEAT, BAL } = loadEngine();
  return {
    B: BAL,
    input: pageInputMaker(ELS, HEAT),
    run: makeRunner(BAL, [...ELS.map((e) => e.s), ...EXTRA_SYMBOLS]),
  };
}

/*---- Tallies ----*/
function newStats() {
  return { inputs: 0, kinds: {}, calls: {}, ok: {}, messages: {}, faults: {}, notes: {}, slow: {} };
}
const bump = (o, k, n = 1) => { o[k] = (o[k] || 0) + n; };

// The shape of a fault, so that one cause seen many times gives one example: the
// operation and the detail up to its first colon, without numbers.
const shapeOf = (ex) => ex.op + ' ' + ex.detail.split(':')[0].replace(/\d+/g, '#');

// Keeps, for each shape of fault, its count and its shortest example (nearest the cause).
function keep(list, ex) {
  const same = list.find((e) => e.shape === ex.shape);
  if (same) {
    same.seen += ex.seen;
    if (ex.input.text.length < same.input.text.length) Object.assign(same, { ...ex, seen: same.seen });
  } else if (list.length < EXAMPLES) list.push({ ...ex });
}
function addTo(book, key, ex) {
  const e = book[key] || (book[key] = { count: 0, examples: [] });
  e.count++;
  keep(e.examples, { ...ex, shape: shapeOf(ex), seen: 1 });
}
function merge(into, s) {
  into.inputs += s.inputs;
  for (const f of ['kinds', 'calls', 'ok']) for (const [k, n] of Object.entries(s[f])) bump(into[f], k, n);
  for (const [op, m] of Object.entries(s.messages)) {
    into.messages[op] = into.messages[op] || {};
    for (const [t, n] of Object.entries(m)) bump(into.messages[op], t, n);
  }
  for (const book of ['faults', 'notes']) {
    for (const [k, e] of Object.entries(s[book])) {
      const to = into[book][k] || (into[book][k] = { count: 0, examples: [] });
      to.count += e.count;
      e.examples.forEach((ex) => keep(to.examples, ex));
    }
  }
  for (const [op, list] of Object.entries(s.slow)) {
    into.slow[op] = [...(into.slow[op] || []), ...list].sort((a, b) => b.ns - a.ns).slice(0, SLOW_KEEP);
  }
}

// A recorder of calls and faults for one input, writing into stats; each call's operation
// is first told to onCall (the worker shows it to the watching thread).
function recorder(stats, index, input, onCall = () => {}) {
  return {
    call(op, fn, at) {
      onCall(op);
      const r = timedCall(fn);
      tallyAnswer(stats, op, r, { index, op, input });
      keepIfSlow(stats, op, fn, r.ns, { index, input, at });
      return r;
    },
    find(kind, op, detail) { addTo(stats.faults, kind, { index, op, input, detail }); },
    note(kind, op, detail) { addTo(stats.notes, kind, { index, op, input, detail }); },
  };
}

// Counts one call: answered, refused with one of the engine's messages, or a stray error.
function tallyAnswer(stats, op, r, where) {
  bump(stats.calls, op);
  if (r.ok) bump(stats.ok, op);
  else if (r.template) {
    stats.messages[op] = stats.messages[op] || {};
    bump(stats.messages[op], r.template);
  } else {
    const e = r.err;
    const what = e instanceof Error ? `${e.name}: ${e.message} @ ${(e.stack || '').split('\n')[1] || ''}`.trim() : 'threw ' + String(e);
    addTo(stats.faults, 'stray errors', { ...where, detail: what });
  }
}

// Keeps the call among the operation's slowest few when it is one of them.
function keepIfSlow(stats, op, fn, firstNs, where) {
  const slow = stats.slow[op] || (stats.slow[op] = []);
  if (slow.length >= SLOW_KEEP && firstNs <= slow[slow.length - 1].ns) return;
  // A pause of the collector or of the machine makes one call look slow: a candidate
  // is timed twice more (the engine keeps no state) and keeps its fastest time.
  const ns = Math.min(firstNs, timedCall(fn).ns, timedCall(fn).ns);
  if (slow.length >= SLOW_KEEP && ns <= slow[slow.length - 1].ns) return;
  slow.push({ ns, ...where });
  slow.sort((a, b) => b.ns - a.ns);
  slow.length = Math.min(slow.length, SLOW_KEEP);
}

/*---- The worker: runs inputs start..end-1, posting tallies every batch ----*/
function workerMain() {
  const { seed, start, end, skip, shared, batch } = workerData;
  const flags = new Int32Array(shared);
  const { input, run } = engine();
  const skipped = new Set(skip);
  let stats = newStats();
  let i = start;
  for (; i < end && Atomics.load(flags, 1) === 0; i++) {
    Atomics.store(flags, 0, i);
    if (skipped.has(i)) continue;
    const inp = input(seed, i);
    stats.inputs++;
    bump(stats.kinds, inp.kind);
    run(inp, recorder(stats, i, inp, (op) => Atomics.store(flags, 2, OPS.indexOf(op))));
    if ((i + 1 - start) % batch === 0) {
      parentPort.postMessage({ type: 'batch', upto: i + 1, stats });
      stats = newStats();
    }
  }
  parentPort.postMessage({ type: 'batch', upto: i, stats });
}

/*---- The main thread: watches the worker, then re-times, shrinks and reports ----*/
function runWorker(job, onBatch) {
  return new Promise((resolve) => {
    const shared = new SharedArrayBuffer(12);
    const flags = new Int32Array(shared);
    const w = new Worker(__filename, {
      workerData: { seed: job.seed, start: job.next, end: job.count, skip: [...job.skip], shared, batch: job.batch },
    });
    let last = -1;
    let since = Date.now();
    let end = { reason: 'done' };
    const watch = setInterval(() => {
      if (Date.now() > job.deadline) Atomics.store(flags, 1, 1);
      const cur = Atomics.load(flags, 0);
      if (cur !== last) {
        last = cur;
        since = Date.now();
      } else if (Date.now() - since > job.hangMs && end.reason === 'done') {
        end = { reason: 'hang', index: cur, op: OPS[Atomics.load(flags, 2)] };
        w.terminate();
      }
    }, 250);
    w.on('message', (m) => { if (m.type === 'batch') onBatch(m); });
    w.on('error', (err) => { end = { reason: 'crash', index: Atomics.load(flags, 0), op: OPS[Atomics.load(flags, 2)], err }; });
    w.on('exit', () => {
      clearInterval(watch);
      resolve(end);
    });
  });
}

// Median time of one operation on one input over several calls, in ns.
function retime(eng, op, inp, at) {
  let f;
  try {
    f = callFor(eng.B, op, inp, at);
  } catch {
    return 0;
  }
  const times = [];
  for (let k = 0; k < 15; k++) times.push(timedCall(f).ns);
  return median(times);
}

// Removes characters while the input still shows the same fault; returns the shortest found.
function shrink(eng, ex, kind) {
  const shows = (text) => {
    const stats = newStats();
    eng.run({ ...ex.input, text }, recorder(stats, 0, ex.input));
    return (stats.faults[kind]?.examples || []).some((e) => e.shape === ex.shape);
  };
  let s = ex.input.text;
  let budget = 3000;
  for (let size = Math.max(1, s.length >> 1); size >= 1 && budget > 0; size >>= 1) {
    for (let i = 0; i + size <= s.length && budget > 0; budget--) {
      const t = s.slice(0, i) + s.slice(i + size);
      if (shows(t)) s = t;
      else i += size;
    }
  }
  return s;
}

const us = (ns) => (ns / 1000).toFixed(ns < 10000 ? 2 : 1) + ' \u00b5s';
const q = (s) => JSON.stringify(s);

/*---- The run's steps ----*/
function jobFromSettings(env, t0) {
  const seed = env.FUZZ_SEED ? Number(env.FUZZ_SEED) >>> 0 : (Date.now() ^ (process.pid << 8)) >>> 0;
  const count = Number(env.FUZZ_COUNT || 1000000);
  const minutes = Number(env.FUZZ_MINUTES || 20);
  return {
    seed, count, minutes, next: 0, skip: new Set(), batch: 2000, hangMs: Number(env.FUZZ_HANG_SECONDS || 10) * 1000,
    deadline: t0 + minutes * 60000,
  };
}

// Runs every input in workers, one after another, each going on past the input that hung
// or crashed the one before; returns the merged tallies.
async function runInputs(job, eng, t0) {
  const stats = newStats();
  let nextReport = job.count / 10;
  const onBatch = (m) => {
    merge(stats, m.stats);
    job.next = m.upto;
    if (m.upto >= nextReport) {
      console.log(`  ${m.upto} inputs, ${((Date.now() - t0) / 1000).toFixed(0)} s`);
      while (nextReport <= m.upto) nextReport += job.count / 10;
    }
  };
  for (;;) {
    const r = await runWorker(job, onBatch);
    if (r.reason === 'done') break;
    // Hang or crash: report that input, skip it and go on from the last tally.
    const inp = eng.input(job.seed, r.index);
    addTo(stats.faults, 'hangs', { index: r.index, op: r.op || '?', input: inp, detail: r.reason === 'crash' ? String(r.err) : `no answer within ${job.hangMs / 1000} s` });
    job.skip.add(r.index);
    if (Date.now() > job.deadline) break;
  }
  return stats;
}

function reportCalls(out, stats) {
  out('Calls and answers by operation:');
  for (const op of Object.keys(stats.calls)) {
    out(`  ${op}: ${stats.calls[op]} calls, ${stats.ok[op] || 0} answered`);
    const msgs = Object.entries(stats.messages[op] || {}).sort((a, b) => b[1] - a[1]);
    for (const [t, n] of msgs) {
      const own = (OWN_MESSAGES[op] || []).some((m) => m.template === t) ? '' : '   (not among this operation\'s own messages)';
      out(`      ${String(n).padStart(8)}  ${t}${own}`);
    }
  }
  out();
}

// Faults: shrinks the shortest example of each, then lists them; returns how many faults there were.
function reportFaults(out, stats, eng) {
  let failed = 0;
  for (const kind of FAULTS) {
    const f = stats.faults[kind];
    out(`${kind[0].toUpperCase() + kind.slice(1)}: ${f ? f.count : 0}`);
    if (!f) continue;
    failed += f.count;
    for (const ex of f.examples) {
      const small = kind === 'hangs' ? ex.input.text : shrink(eng, ex, kind);
      out(`    [${ex.op}] ${ex.seen} like input #${ex.index} (${ex.input.kind}, medium ${q(ex.input.medium)}): ${q(ex.input.text)}`);
      if (small !== ex.input.text) out(`        shrunk to ${q(small)}`);
      out(`        ${ex.detail}`);
    }
  }
  for (const [kind, n] of Object.entries(stats.notes)) {
    out(`Note, ${kind}: ${n.count}`);
    for (const ex of n.examples) out(`    [${ex.op}] ${ex.seen} like input #${ex.index}: ${q(ex.input.text).slice(0, 160)}`);
  }
  out();
  return failed;
}

// The slowest inputs, timed again (median of 15 calls) so that a pause of the collector
// during one call does not crown an ordinary input; returns the slowest of all, or null.
function reportSlowest(out, stats, eng) {
  out('Slowest input per operation (median of 15 calls on it):');
  let worst = null;
  for (const op of MAIN_OPS) {
    const cands = (stats.slow[op] || []).map((c) => ({ ...c, median: retime(eng, op, c.input, c.at) }));
    cands.sort((a, b) => b.median - a.median);
    const c = cands[0];
    if (!c) continue;
    out(`  ${op.padEnd(13)} ${us(c.median).padStart(10)}  (first seen ${us(c.ns)})  #${c.index}${c.at ? ' species ' + (c.at + 1) : ''} ${q(c.input.text).slice(0, 160)}`);
    if (!worst || c.median > worst.median) worst = { op, ...c };
  }
  return worst;
}

// Keeps the slowest input for make bench, which times it again.
function saveWorst(out, worst, seed) {
  fs.mkdirSync(path.dirname(WORST_FILE), { recursive: true });
  fs.writeFileSync(WORST_FILE, JSON.stringify({
    seed, index: worst.index, op: worst.op, at: worst.at, kind: worst.input.kind, text: worst.input.text,
    medium: worst.input.medium, medianNs: worst.median, date: new Date().toISOString(),
  }, null, 2) + '\n');
  out(`Worst single input: ${worst.op}, ${us(worst.median)}; saved to ${path.relative(process.cwd(), WORST_FILE)} for make bench.`);
}

async function main() {
  const t0 = Date.now();
  const job = jobFromSettings(process.env, t0);
  const { seed, count, minutes } = job;
  console.log(`Fuzz run: seed ${seed}, up to ${count} inputs or ${minutes} min (FUZZ_SEED=${seed} repeats it)`);
  const eng = engine();
  const stats = await runInputs(job, eng, t0);
  const seconds = (Date.now() - t0) / 1000;
  const stopped = job.next < count ? ` (stopped by the ${minutes} min cap)` : '';
  const lines = [];
  const out = (s = '') => lines.push(s);
  out();
  out(`Inputs: ${stats.inputs} in ${seconds.toFixed(0)} s${stopped}, ${(stats.inputs / seconds).toFixed(0)} per second; ` +
    Object.entries(stats.kinds).map(([k, n]) => `${n} ${k} texts`).join(', '));
  out();
  reportCalls(out, stats);
  const failed = reportFaults(out, stats, eng);
  const worst = reportSlowest(out, stats, eng);
  if (worst) saveWorst(out, worst, seed);
  out();
  out(failed ? `FAILED: ${failed} faults (seed ${seed}).` : `No faults (seed ${seed}).`);
  console.log(lines.join('\n'));
  process.exitCode = failed ? 1 : 0;
}

if (isMainThread) {
  main().catch((err) => {
    console.error(err);
    process.exitCode = 2;
  });
} else {
  workerMain();
}
