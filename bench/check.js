// Runs one fuzz input through the engine and checks every answer it gives:
// errors must carry one of the engine's messages, records must keep their
// shape, and every balanced equation must balance, checked exactly.
'use strict';
const { messageTemplate } = require('./common');

const STATES = new Set(['', 's', 'l', 'g', 'aq']);
const FORMULA_CHARS = /^[A-Za-z0-9()[\].,]+$/;

/*---- Exact arithmetic in BigInt, as an independent judge ----*/
const babs = (a) => (a < 0n ? -a : a);
function bgcd(a, b) {
  a = babs(a);
  b = babs(b);
  while (b) [a, b] = [b, a % b];
  return a;
}
// A finite double -> its exact value as [numerator, denominator] BigInts.
function exact(x) {
  if (!Number.isFinite(x)) throw new RangeError('not finite');
  let k = 0n;
  while (!Number.isInteger(x)) {
    x *= 2;
    k++;
  }
  return [BigInt(x), 1n << k];
}
function qadd(a, b) {
  const n = a[0] * b[1] + b[0] * a[1];
  const d = a[1] * b[1];
  const g = bgcd(n, d) || 1n;
  return [n / g, d / g];
}
const qmul = (a, k) => [a[0] * k[0], a[1] * k[1]];
const qeq = (a, b) => a[0] * b[1] === b[0] * a[1];

// Two species lists and coefficient lists -> true when every element and the charge balance exactly.
function balancesExactly(L, R, cl, cr) {
  if (![...L, ...R].every((sp) => Number.isFinite(sp.charge) && Object.values(sp.counts).every(Number.isFinite))) return false;
  const total = (side, cf, val) => side.reduce((s, sp, i) => qadd(s, qmul(exact(val(sp)), exact(cf[i]))), [0n, 1n]);
  const els = [...new Set([...L, ...R].flatMap((sp) => Object.keys(sp.counts)))];
  const rows = els.map((e) => (sp) => sp.counts[e] || 0);
  rows.push((sp) => sp.charge);
  return rows.every((val) => qeq(total(L, cl, val), total(R, cr, val)));
}

// Species lists -> the balancer's verdict found with exact rationals, in the engine's order of checks:
// { kind: 'oneSide' | 'none' | 'multi' | 'unique' | 'notPositive' | 'skip', dim, coef }.
function exactVerdict(L, R) {
  const all = [...L, ...R];
  if (all.some((sp) => !Number.isFinite(sp.charge) || Object.values(sp.counts).some((n) => !Number.isFinite(n)))) {
    return { kind: 'skip' };
  }
  const els = [...new Set(all.flatMap((sp) => Object.keys(sp.counts)))];
  for (const e of els) {
    const left = L.some((sp) => (sp.counts[e] || 0) !== 0);
    const right = R.some((sp) => (sp.counts[e] || 0) !== 0);
    if (left !== right) return { kind: 'oneSide' };
  }
  const sign = (i) => (i < L.length ? 1n : -1n);
  const rows = els.map((e) => all.map((sp, i) => {
    const [n, d] = exact(sp.counts[e] || 0);
    return [sign(i) * n, d];
  }));
  if (all.some((sp) => sp.charge !== 0)) rows.push(all.map((sp, i) => [sign(i) * BigInt(sp.charge), 1n]));
  // Clear denominators row by row, then reduce to echelon form in integers.
  let M = rows.map((row) => {
    const l = row.reduce((m, [, d]) => m / bgcd(m, d) * d, 1n);
    return row.map(([n, d]) => n * (l / d));
  });
  const ncol = all.length;
  const piv = [];
  for (let c = 0, r = 0; c < ncol && r < M.length; c++) {
    const p = M.findIndex((row, i) => i >= r && row[c] !== 0n);
    if (p < 0) continue;
    [M[r], M[p]] = [M[p], M[r]];
    M = M.map((row, i) => {
      if (i === r || row[c] === 0n) return row;
      const a = M[r][c];
      const b = row[c];
      const out = row.map((x, j) => x * a - M[r][j] * b);
      const g = out.reduce((s, x) => bgcd(s, x), 0n) || 1n;
      return out.map((x) => x / g);
    });
    piv.push([r, c]);
    r++;
  }
  const dim = ncol - piv.length;
  if (dim === 0) return { kind: 'none' };
  if (dim > 1) return { kind: 'multi', dim };
  const f = [...Array(ncol).keys()].find((c) => !piv.some(([, pc]) => pc === c));
  const l = piv.reduce((m, [r, c]) => m / bgcd(m, M[r][c]) * babs(M[r][c]), 1n);
  const v = Array(ncol).fill(0n);
  v[f] = l;
  for (const [r, c] of piv) v[c] = -M[r][f] * l / M[r][c];
  const g = v.reduce((s, x) => bgcd(s, x), 0n) || 1n;
  let w = v.map((x) => x / g);
  if (w.find((x) => x !== 0n) < 0n) w = w.map((x) => -x);
  return { kind: w.some((x) => x <= 0n) ? 'notPositive' : 'unique', coef: w };
}

/*---- Checks of each operation's answers ----*/
const MSG_KIND = {
  'No balanced form exists \u2014 check the formulas (and charges).': 'none',
  'This cannot be balanced with all substances on the sides given (a substance may be on the wrong side, or not take part).': 'notPositive',
};
function verdictOfError(template) {
  if (/appears only on the/.test(template)) return 'oneSide';
  return MSG_KIND[template] || null;
}

// Runs the input; rec gets every call (rec.call) and every fault (rec.find, rec.note).
function makeRunner(B, symbols) {
  const known = new Set(symbols);

  function checkSpecies(sp, rec) {
    const bad = (why) => rec.find('broken records', 'parse', why + ': ' + JSON.stringify(sp));
    if (!sp || typeof sp !== 'object') return bad('not a record');
    if (sp.e === true) {
      const ok = sp.f === 'e' && Object.keys(sp.counts).length === 0 && sp.charge === -1 && sp.state === '';
      return ok ? undefined : bad('electron not the electron record');
    }
    if (sp.e !== undefined) bad('field e on a species that is no electron');
    if (typeof sp.f !== 'string' || !FORMULA_CHARS.test(sp.f)) bad('formula text');
    if (!STATES.has(sp.state)) bad('state');
    const nums = [sp.charge, ...Object.values(sp.counts)];
    if (nums.some((n) => typeof n !== 'number' || Number.isNaN(n))) return bad('NaN or no number');
    if (Object.keys(sp.counts).some((e) => !known.has(e))) bad('unknown symbol in counts');
    if (Object.values(sp.counts).some((n) => n < 0)) bad('negative count');
    if (nums.some((n) => !Number.isFinite(n))) rec.note('infinite numbers in records', 'parse', JSON.stringify(sp));
    else if (!Number.isInteger(sp.charge)) bad('charge not whole');
    return undefined;
  }

  const finiteSpecies = (sp) => Number.isFinite(sp.charge) && Object.values(sp.counts).every(Number.isFinite);

  function checkOx(sp, rec, at) {
    const r = rec.call('oxNums', () => B.oxNums(sp), at);
    if (!r.ok) return;
    const ox = r.value;
    const bad = (why) => rec.find('broken records', 'oxNums', why + ': ' + sp.f + ' ' + sp.charge + ' -> ' + JSON.stringify(ox));
    if (sp.e) return ox === null ? undefined : bad('electron must give null');
    if (!ox || typeof ox.on !== 'object' || !Array.isArray(ox.how) || typeof ox.sets !== 'object') return bad('shape');
    for (const v of Object.values(ox.on)) {
      if (v === null) continue;
      if (typeof v !== 'number' || Number.isNaN(v)) return bad('NaN oxidation number');
      if (!Number.isFinite(v)) {
        if (finiteSpecies(sp)) return bad('infinite oxidation number');
        rec.note('infinite numbers in records', 'oxNums', sp.f);
      }
      rec.call('fmtON', () => B.fmtON(v));
    }
    if (ox.how.some((line) => typeof line !== 'string' || /NaN|undefined|Infinity/.test(line))) bad('explanation line');
    return undefined;
  }

  function badCoefficients(cs) {
    return !Array.isArray(cs) || cs.some((c) => !Number.isSafeInteger(c) || c <= 0);
  }

  function checkBalance(L, R, res, rec, input) {
    const verdict = exactVerdict(L, R);
    const judge = (kind, detail) => {
      if (verdict.kind !== 'skip' && verdict.kind !== kind) {
        rec.find('wrong verdicts', 'balance', `engine ${detail}, exact arithmetic ${verdict.kind}` +
          (verdict.dim ? ' ' + verdict.dim : '') + (verdict.coef ? ' [' + verdict.coef.join(', ') + ']' : ''));
      }
    };
    if (!res.ok) {
      if (res.template && verdictOfError(res.template)) judge(verdictOfError(res.template), 'threw: ' + res.template);
      if (res.template === 'The numbers in this equation are too large to balance exactly.'
        && verdict.kind === 'unique' && verdict.coef.every((c) => c < 1000000n)) {
        rec.note('refused as too large though the exact answer is small', 'balance', input.text);
      }
      return;
    }
    const out = res.value;
    if (out && out.multi === true) {
      if (!Number.isInteger(out.dim) || out.dim < 2) rec.find('bad coefficients', 'balance', 'dim ' + out.dim);
      judge('multi', 'multi ' + out.dim);
      if (verdict.kind === 'multi' && verdict.dim !== out.dim) rec.find('wrong verdicts', 'balance', `dim ${out.dim}, exact ${verdict.dim}`);
      return;
    }
    const n = L.length + R.length;
    if (!out || badCoefficients(out.coef) || out.coef.length !== n) {
      rec.find('bad coefficients', 'balance', JSON.stringify(out));
      return;
    }
    if (out.coef.reduce((g, c) => B.gcd(g, c), 0) !== 1) rec.find('bad coefficients', 'balance', 'common factor: ' + out.coef.join(', '));
    const cl = out.coef.slice(0, L.length);
    const cr = out.coef.slice(L.length);
    const rows = B.atomTable(L, R, cl, cr);
    if (rows.some(([, l, r]) => l !== r) && !balancesExactly(L, R, cl, cr)) {
      rec.find('unbalanced results', 'balance', JSON.stringify(rows));
    }
    judge('unique', 'coef [' + out.coef.join(', ') + ']');
    if (verdict.kind === 'unique' && verdict.coef.join() !== out.coef.join()) {
      rec.find('wrong verdicts', 'balance', `coef [${out.coef}], exact [${verdict.coef.join(', ')}]`);
    }
  }

  // A term list ([Species, coefficient] pairs) -> [species, coefficients].
  const split = (terms) => [terms.map((t) => t[0]), terms.map((t) => t[1])];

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

  function checkHalf(res, rec) {
    const shown = (L, R) => L.map((t) => t[1] + ' ' + t[0].f + '^' + t[0].charge).join(' + ') + ' -> '
      + R.map((t) => t[1] + ' ' + t[0].f + '^' + t[0].charge).join(' + ');
    if (!res || !checkTerms(res.L, rec, 'result left') || !checkTerms(res.R, rec, 'result right')) return;
    const [Ls, cl] = split(res.L);
    const [Rs, cr] = split(res.R);
    if ([...Ls, ...Rs].some((sp) => sp.e)) rec.find('broken records', 'halfMethod', 'electrons left over: ' + shown(res.L, res.R));
    const rows = B.atomTable(Ls, Rs, cl, cr);
    if (rows.some(([, l, r]) => l !== r) && !balancesExactly(Ls, Rs, cl, cr)) {
      rec.find('unbalanced results', 'halfMethod', shown(res.L, res.R));
    }
    for (const half of [res.ox, res.red]) {
      if (!half || !checkTerms(half.L, rec, 'half left') || !checkTerms(half.R, rec, 'half right')) return;
      const [hl, hcl] = split(half.L);
      const [hr, hcr] = split(half.R);
      if (!balancesExactly(hl, hr, hcl, hcr)) rec.find('unbalanced results', 'halfMethod', half.type + ' half: ' + shown(half.L, half.R));
      // An oxidation gives electrons (they stand on its right), a reduction takes them.
      const given = half.type === 'ox' ? half.R : half.L;
      const taken = half.type === 'ox' ? half.L : half.R;
      const electrons = given.filter((t) => t[0].e).reduce((s, t) => s + t[1], 0);
      if (taken.some((t) => t[0].e)) {
        rec.find('broken records', 'halfMethod', `electrons on the wrong side of the ${half.type} half: ${shown(half.L, half.R)}`);
      } else if (!Number.isSafeInteger(half.n) || half.n <= 0 || electrons !== half.n) {
        rec.find('bad coefficients', 'halfMethod', `${half.type} half n ${half.n}, electrons ${electrons}`);
      }
    }
    if (!Array.isArray(res.steps) || res.steps.some((s) => typeof s.t !== 'string')) rec.find('broken records', 'halfMethod', 'steps');
  }

  return function run(input, rec) {
    if (input.kind === 'species') {
      const r = rec.call('parseSpecies', () => B.parseSpecies(input.text));
      if (!r.ok) return;
      checkSpecies(r.value, rec);
      checkOx(r.value, rec, 0);
      rec.call('fHTML', () => B.fHTML(r.value));
      return;
    }
    const p = rec.call('parseEquation', () => B.parseEquation(input.text));
    if (!p.ok) return;
    const { L, R } = p.value || {};
    if (!Array.isArray(L) || !Array.isArray(R) || !L.length || !R.length) {
      rec.find('broken records', 'parseEquation', 'sides');
      return;
    }
    [...L, ...R].forEach((sp, at) => {
      checkSpecies(sp, rec);
      checkOx(sp, rec, at);
    });
    rec.call('eqHTML', () => B.eqHTML(L, R));
    checkBalance(L, R, rec.call('balance', () => B.balance(L, R)), rec, input);
    const h = rec.call('halfMethod', () => B.halfMethod(L, R, input.medium));
    if (h.ok) checkHalf(h.value, rec);
  };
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

module.exports = { makeRunner, timedCall };
