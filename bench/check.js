// Runs one fuzz input through the engine and checks every answer it gives:
// errors must carry one of the engine's messages, records must keep their
// shape, and every balanced equation must balance, judged exactly
// (tests/lib/exact-balance.js). Each step takes eng: the engine B and the
// element symbols it knows; and rec, which gets every call (rec.call) and
// every fault (rec.find, rec.note).
'use strict';
const { messageTemplate, verdictOfTemplate, TOO_LARGE } = require('../tests/lib/engine-messages');
const { balancesExactly, termsBalanceExactly, splitTerms, exactVerdict, finiteSpecies } = require('../tests/lib/exact-balance');

const STATES = new Set(['', 's', 'l', 'g', 'aq']);
const FORMULA_CHARS = /^[A-Za-z0-9()[\].,]+$/;
const badCoefficients = (cs) => !Array.isArray(cs) || cs.some((c) => !Number.isSafeInteger(c) || c <= 0);

/*---- Species records ----*/
function checkElectron(sp, bad) {
  const ok = sp.f === 'e' && Object.keys(sp.counts).length === 0 && sp.charge === -1 && sp.state === '';
  return ok ? undefined : bad('electron not the electron record');
}

function checkSpecies(eng, sp, rec) {
  const bad = (why) => rec.find('broken records', 'parse', why + ': ' + JSON.stringify(sp));
  if (!sp || typeof sp !== 'object') return bad('not a record');
  if (sp.e === true) return checkElectron(sp, bad);
  if (sp.e !== undefined) bad('field e on a species that is no electron');
  if (typeof sp.f !== 'string' || !FORMULA_CHARS.test(sp.f)) bad('formula text');
  if (!STATES.has(sp.state)) bad('state');
  const nums = [sp.charge, ...Object.values(sp.counts)];
  if (nums.some((n) => typeof n !== 'number' || Number.isNaN(n))) return bad('NaN or no number');
  if (Object.keys(sp.counts).some((e) => !eng.known.has(e))) bad('unknown symbol in counts');
  if (Object.values(sp.counts).some((n) => n < 0)) bad('negative count');
  if (nums.some((n) => !Number.isFinite(n))) rec.note('infinite numbers in records', 'parse', JSON.stringify(sp));
  else if (!Number.isInteger(sp.charge)) bad('charge not whole');
  return undefined;
}

/*---- oxNums ----*/
function runOxNums(eng, sp, rec, at) {
  const r = rec.call('oxNums', () => eng.B.oxNums(sp), at);
  if (!r.ok) return;
  const ox = r.value;
  const bad = (why) => rec.find('broken records', 'oxNums', why + ': ' + sp.f + ' ' + sp.charge + ' -> ' + JSON.stringify(ox));
  if (sp.e) {
    if (ox !== null) bad('electron must give null');
    return;
  }
  if (!ox || typeof ox.on !== 'object' || !Array.isArray(ox.how) || typeof ox.sets !== 'object') {
    bad('shape');
    return;
  }
  if (checkOxValues(eng, sp, ox, rec, bad)) return;
  if (ox.how.some((line) => typeof line !== 'string' || /NaN|undefined|Infinity/.test(line))) bad('explanation line');
}

// Each value a number or null, infinite only for infinite counts, and printable; true when one is broken.
function checkOxValues(eng, sp, ox, rec, bad) {
  for (const v of Object.values(ox.on)) {
    if (v === null) continue;
    if (typeof v !== 'number' || Number.isNaN(v)) return bad('NaN oxidation number') || true;
    if (!Number.isFinite(v)) {
      if (finiteSpecies(sp)) return bad('infinite oxidation number') || true;
      rec.note('infinite numbers in records', 'oxNums', sp.f);
    }
    rec.call('fmtON', () => eng.B.fmtON(v));
  }
  return false;
}

/*---- balance ----*/
// The engine's verdict (kind, shown as detail) against the exact one, unless that was skipped.
function judgeVerdict(verdict, rec, kind, detail) {
  if (verdict.kind === 'skip' || verdict.kind === kind) return;
  rec.find('wrong verdicts', 'balance', `engine ${detail}, exact arithmetic ${verdict.kind}` +
    (verdict.dim ? ' ' + verdict.dim : '') + (verdict.coef ? ' [' + verdict.coef.join(', ') + ']' : ''));
}

function checkRefusal(res, verdict, rec, input) {
  const kind = verdictOfTemplate(res.template);
  if (res.template && kind) judgeVerdict(verdict, rec, kind, 'threw: ' + res.template);
  if (res.template === TOO_LARGE.template && verdict.kind === 'unique' && verdict.coef.every((c) => c < 1000000n)) {
    rec.note('refused as too large though the exact answer is small', 'balance', input.text);
  }
}

function checkSeveralForms(out, verdict, rec) {
  if (!Number.isInteger(out.dim) || out.dim < 2) rec.find('bad coefficients', 'balance', 'dim ' + out.dim);
  judgeVerdict(verdict, rec, 'multi', 'multi ' + out.dim);
  if (verdict.kind === 'multi' && verdict.dim !== out.dim) rec.find('wrong verdicts', 'balance', `dim ${out.dim}, exact ${verdict.dim}`);
}

function checkCoefficients(eng, L, R, out, verdict, rec) {
  if (!out || badCoefficients(out.coef) || out.coef.length !== L.length + R.length) {
    rec.find('bad coefficients', 'balance', JSON.stringify(out));
    return;
  }
  if (out.coef.reduce((g, c) => eng.B.gcd(g, c), 0) !== 1) rec.find('bad coefficients', 'balance', 'common factor: ' + out.coef.join(', '));
  const cl = out.coef.slice(0, L.length);
  const cr = out.coef.slice(L.length);
  const rows = eng.B.atomTable(L, R, cl, cr);
  if (rows.some(([, l, r]) => l !== r) && !balancesExactly(L, R, cl, cr)) {
    rec.find('unbalanced results', 'balance', JSON.stringify(rows));
  }
  judgeVerdict(verdict, rec, 'unique', 'coef [' + out.coef.join(', ') + ']');
  if (verdict.kind === 'unique' && verdict.coef.join() !== out.coef.join()) {
    rec.find('wrong verdicts', 'balance', `coef [${out.coef}], exact [${verdict.coef.join(', ')}]`);
  }
}

function runBalance(eng, L, R, rec, input) {
  const res = rec.call('balance', () => eng.B.balance(L, R));
  const verdict = exactVerdict(L, R);
  if (!res.ok) checkRefusal(res, verdict, rec, input);
  else if (res.value && res.value.multi === true) checkSeveralForms(res.value, verdict, rec);
  else checkCoefficients(eng, L, R, res.value, verdict, rec);
}

/*---- halfMethod ----*/
const shownTerms = (terms) => terms.map((t) => t[1] + ' ' + t[0].f + '^' + t[0].charge).join(' + ');
const shown = (L, R) => shownTerms(L) + ' -> ' + shownTerms(R);

function checkTerms(terms, rec, what) {
  if (!Array.isArray(terms) || terms.some((t) => !Array.isArray(t) || !t[0] || typeof t[0].counts !== 'object')) {
    rec.find('broken records', 'halfMethod', what + ' is no term list');
    return false;
  }
  if (badCoefficients(terms.map((t) => t[1]))) {
    rec.find('bad coefficients', 'halfMethod', what + ': ' + terms.map((t) => t[1] + ' ' + t[0].f).join(' + '));
    return false;
  }
  return true;
}

// The summed equation: no electron left, every element and the charge balanced.
function checkHalfSum(eng, res, rec) {
  const [Ls, cl] = splitTerms(res.L);
  const [Rs, cr] = splitTerms(res.R);
  if ([...Ls, ...Rs].some((sp) => sp.e)) rec.find('broken records', 'halfMethod', 'electrons left over: ' + shown(res.L, res.R));
  const rows = eng.B.atomTable(Ls, Rs, cl, cr);
  if (rows.some(([, l, r]) => l !== r) && !balancesExactly(Ls, Rs, cl, cr)) {
    rec.find('unbalanced results', 'halfMethod', shown(res.L, res.R));
  }
}

// One half: balanced, its electrons on the giving side and as many as its n; false when it is no half.
function checkHalfPart(half, rec) {
  if (!half || !checkTerms(half.L, rec, 'half left') || !checkTerms(half.R, rec, 'half right')) return false;
  if (!termsBalanceExactly(half.L, half.R)) rec.find('unbalanced results', 'halfMethod', half.type + ' half: ' + shown(half.L, half.R));
  // An oxidation gives electrons (they stand on its right), a reduction takes them.
  const given = half.type === 'ox' ? half.R : half.L;
  const taken = half.type === 'ox' ? half.L : half.R;
  const electrons = given.filter((t) => t[0].e).reduce((s, t) => s + t[1], 0);
  if (taken.some((t) => t[0].e)) {
    rec.find('broken records', 'halfMethod', `electrons on the wrong side of the ${half.type} half: ${shown(half.L, half.R)}`);
  } else if (!Number.isSafeInteger(half.n) || half.n <= 0 || electrons !== half.n) {
    rec.find('bad coefficients', 'halfMethod', `${half.type} half n ${half.n}, electrons ${electrons}`);
  }
  return true;
}

function runHalfMethod(eng, L, R, rec, input) {
  const h = rec.call('halfMethod', () => eng.B.halfMethod(L, R, input.medium));
  if (!h.ok) return;
  const res = h.value;
  if (!res || !checkTerms(res.L, rec, 'result left') || !checkTerms(res.R, rec, 'result right')) return;
  checkHalfSum(eng, res, rec);
  if (!checkHalfPart(res.ox, rec) || !checkHalfPart(res.red, rec)) return;
  if (!Array.isArray(res.steps) || res.steps.some((s) => typeof s.t !== 'string')) rec.find('broken records', 'halfMethod', 'steps');
}

/*---- One input ----*/
function runSpecies(eng, input, rec) {
  const r = rec.call('parseSpecies', () => eng.B.parseSpecies(input.text));
  if (!r.ok) return;
  checkSpecies(eng, r.value, rec);
  runOxNums(eng, r.value, rec, 0);
  rec.call('fHTML', () => eng.B.fHTML(r.value));
}

function runEquation(eng, input, rec) {
  const p = rec.call('parseEquation', () => eng.B.parseEquation(input.text));
  if (!p.ok) return;
  const { L, R } = p.value || {};
  if (!Array.isArray(L) || !Array.isArray(R) || !L.length || !R.length) {
    rec.find('broken records', 'parseEquation', 'sides');
    return;
  }
  [...L, ...R].forEach((sp, at) => {
    checkSpecies(eng, sp, rec);
    runOxNums(eng, sp, rec, at);
  });
  rec.call('eqHTML', () => eng.B.eqHTML(L, R));
  runBalance(eng, L, R, rec, input);
  runHalfMethod(eng, L, R, rec, input);
}

// The engine and the symbols it knows -> (input, rec) => runs and checks that input.
function makeRunner(B, symbols) {
  const eng = { B, known: new Set(symbols) };
  return (input, rec) => (input.kind === 'species' ? runSpecies(eng, input, rec) : runEquation(eng, input, rec));
}

// Calls fn, timing it; returns { ok, value } or { ok: false, template } (template null: stray).
function timedCall(fn) {
  const t0 = process.hrtime.bigint();
  try {
    const value = fn();
    return { ok: true, value, ns: Number(process.hrtime.bigint() - t0) };
  } catch (err) {
    return { ok: false, err, template: messageTemplate(err), ns: Number(process.hrtime.bigint() - t0) };
  }
}

// A fuzz input and the operation timed on it (oxNums on its species number at) -> a call
// of that operation alone, the parsing done beforehand; throws what the parser throws.
function callFor(B, op, input, at = 0) {
  if (op === 'parseSpecies') return () => B.parseSpecies(input.text);
  if (op === 'parseEquation') return () => B.parseEquation(input.text);
  const { L, R } = input.kind === 'species' ? { L: [B.parseSpecies(input.text)], R: [] } : B.parseEquation(input.text);
  if (op === 'oxNums') return ((sp) => () => B.oxNums(sp))([...L, ...R][at]);
  return op === 'balance' ? () => B.balance(L, R) : () => B.halfMethod(L, R, input.medium);
}

module.exports = { makeRunner, timedCall, callFor };
