/*---- Half-reaction method ----*/
import { EPS, fsafe, gcd, lcm } from './fractions.js';
import { fHTML, ARROW, hh } from './render.js';
import { fmtON, oxNums } from './oxidation.js';
import { elsOf, nullspace, toInts } from './balance.js';
const HALF_NO_REDOX = 'No element changes oxidation number, so this is not a redox reaction. Use the ordinary balancer.';
const HALF_NOT_BOTH = 'Could not find both an oxidation and a reduction in an ionic skeleton. For molecular reactions such as Fe + O₂ → Fe₂O₃ use the ordinary balancer.';
const HALF_TOO_MANY = 'More than two half-reactions: this tool handles one oxidation and one reduction. Try the ordinary balancer.';
const HALF_NO_SPLIT = 'Could not split this into two simple half-reactions (for example when one compound contains both the oxidised and the reduced element). Use the ordinary balancer.';

// Water, H⁺, OH⁻, e⁻: frozen, as every result shares them.
const fixedSpecies = (f, counts, charge, e) =>
  Object.freeze({ f, counts: Object.freeze(counts), charge, state: '', ...(e ? { e } : {}) });
const W = fixedSpecies('H2O', { H: 2, O: 1 }, 0);
const HP = fixedSpecies('H', { H: 1 }, 1);
const OH = fixedSpecies('OH', { O: 1, H: 1 }, -1);
const EL_ = fixedSpecies('e', {}, -1, true);

// A substance's identity when halves are added.
const key = (sp) => `${sp.f}|${sp.charge}`;
// Whether a term goes to the left -> the side's name, as the steps write it.
const side = (toLeft) => (toLeft ? 'left' : 'right');

// Species -> elements that can pair it: all but H and O, if any.
function pairingEls(sp) {
  const els = Object.keys(sp.counts);
  const other = els.filter((el) => el !== 'H' && el !== 'O');
  return other.length ? other : els;
}

// Null reads as undefined, so it never forms a pair.
const onOf = (ons, sp, el) => ons.get(sp)[el] ?? undefined;

// -> reactant-product pairs whose first shared element changes.
function findPairs(L, R, ons) {
  const pairs = [];
  for (const r of L.filter((sp) => !sp.e)) {
    for (const p of R.filter((sp) => !sp.e)) {
      const shared = pairingEls(r).filter((el) => pairingEls(p).includes(el));
      const el = shared.find((x) => {
        const a = onOf(ons, r, x), b = onOf(ons, p, x);
        return a !== undefined && b !== undefined && Math.abs(b - a) > EPS;
      });
      if (el !== undefined) pairs.push({ r, p, el, d: onOf(ons, p, el) - onOf(ons, r, el) });
    }
  }
  return pairs;
}

// Pairs -> halves; a pair joins a half of its type holding its reactant or product.
function groupHalves(pairs) {
  const halves = [];
  for (const { r, p, el, d } of pairs) {
    const type = d > 0 ? 'ox' : 'red';
    let h = halves.find((x) => x.type === type && (x.reac.includes(r) || x.prod.includes(p)));
    if (!h) halves.push((h = { type, reac: [], prod: [], key: el }));
    if (!h.reac.includes(r)) h.reac.push(r);
    if (!h.prod.includes(p)) h.prod.push(p);
  }
  return halves;
}

// Species -> "Fe²⁺: Fe +2", H and O left out where others stand.
function onSummary(sp, ons) {
  const own = pairingEls(sp);
  const entries = Object.entries(ons.get(sp)).filter(([el]) => own.includes(el));
  return `${fHTML(sp)}: ${entries.map(([el, v]) => `${el} ${fmtON(v)}`).join(', ')}`;
}

// -> the first step: the numbers, what changes, disproportionation.
function changesText(ox, red, ons) {
  const all = [...ox.reac, ...ox.prod, ...red.reac, ...red.prod];
  const listed = all.filter((sp, i) => all.indexOf(sp) === i).map((sp) => onSummary(sp, ons));
  const move = (h) => `${fmtON(onOf(ons, h.reac[0], h.key))} ${ARROW} ${fmtON(onOf(ons, h.prod[0], h.key))}`;
  let text = `${listed.join(' · ')}. ${ox.key} is oxidised (${move(ox)}); ${red.key} is reduced (${move(red)}).`;
  if (ox.reac.some((sp) => red.reac.includes(sp))) {
    text += ' This is disproportionation: the same species is both oxidised and reduced, so it is written in both half-reactions.';
  }
  return text;
}

// Terms -> sum of value × coefficient; throws.
const sumOf = (terms, val) => terms.reduce((s, [sp, c]) => fsafe(s + fsafe(val(sp) * c)), 0);
// Terms, symbol -> atoms of that element on the side; throws.
const atomsOf = (terms, el) => sumOf(terms, (sp) => sp.counts[el] || 0);
// Terms -> the side's total charge; throws.
const chargeOf = (terms) => sumOf(terms, (sp) => sp.charge);

// Half -> coefficients balancing all but O and H; throws unless unique.
function halfCoefficients(h) {
  const species = [...h.reac, ...h.prod];
  let els = elsOf(species).filter((el) => el !== 'H' && el !== 'O');
  if (!els.length) els = [h.key];
  const rows = els.map((el) => species.map((sp, i) => (sp.counts[el] || 0) * (i < h.reac.length ? 1 : -1)));
  const basis = nullspace(rows, species.length);
  if (basis.length !== 1) throw new Error(HALF_NO_SPLIT);
  const ints = toInts(basis[0]);
  if (ints.some((c) => !(c > 0))) throw new Error(HALF_NO_SPLIT);
  return ints;
}

// Adds |d| sp to the left (d > 0) or right, its line noted as [text before the equation, terms
// on each side then] in lines; throws.
function addToHalf(half, lines, d, sp, what, label) {
  if (fsafe(d) === 0) return;
  (d > 0 ? half.L : half.R).push([sp, Math.abs(d)]);
  lines.push([`Add ${Math.abs(d)} ${what} to the ${side(d > 0)} to balance ${label}: `, half.L.length, half.R.length]);
}

// Half, label -> HalfReaction balanced for atoms and charge; throws. Each line's equation is
// written once the half is known to balance: a half that cannot be split writes none.
function balanceHalf(h, lab) {
  const ints = halfCoefficients(h);
  const half = {
    type: h.type,
    L: h.reac.map((sp, i) => [sp, ints[i]]),
    R: h.prod.map((sp, i) => [sp, ints[h.reac.length + i]]),
    n: 0,
    sh: [],
  };
  const lines = [[`${lab} half: `, half.L.length, half.R.length, ' (atoms other than O and H balanced)']];
  addToHalf(half, lines, atomsOf(half.R, 'O') - atomsOf(half.L, 'O'), W, 'H₂O', 'O');
  addToHalf(half, lines, atomsOf(half.R, 'H') - atomsOf(half.L, 'H'), HP, 'H⁺', 'H');
  const dq = chargeOf(half.L) - chargeOf(half.R);
  // No electrons, electrons on the wrong side (a hydride's H as H⁺) or part-molecules
  // of water (a hydrate) leave no simple half to write.
  const whole = [...half.L, ...half.R].every(([, c]) => Number.isInteger(c));
  if (dq === 0 || dq > 0 !== (h.type === 'red') || !whole) throw new Error(HALF_NO_SPLIT);
  addToHalf(half, lines, dq, EL_, 'e⁻', 'charge');
  half.n = Math.abs(dq);
  for (const [text, l, r, tail = ''] of lines) half.sh.push(text + hh(half.L.slice(0, l), half.R.slice(0, r)) + tail);
  return half;
}

// Adds terms × k × sign into the net map.
function addTerms(net, terms, k, sign) {
  for (const [sp, c] of terms) {
    if (!net.has(key(sp))) net.set(key(sp), { sp, c: 0 });
    const x = net.get(key(sp));
    x.c = fsafe(x.c + fsafe(sign * c * k));
  }
}

// Net map -> [left, right] terms, by the sign of each count.
function netSides(net) {
  const entries = [...net.values()];
  return [
    entries.filter((x) => x.c > 0).map((x) => [x.sp, x.c]),
    entries.filter((x) => x.c < 0).map((x) => [x.sp, -x.c]),
  ];
}

// Turns H⁺ into water and OH⁻ -> the step, or null.
function toBasic(net) {
  const hp = net.get(key(HP));
  if (!hp || hp.c === 0) return null;
  const k = Math.abs(hp.c), onLeft = hp.c > 0;
  addTerms(net, [[W, k], [OH, -k]], 1, onLeft ? 1 : -1);
  hp.c = 0;
  return {
    t: 'Convert to basic solution',
    h: `Add ${k} OH⁻ to both sides. On the ${side(onLeft)}, ${k} H⁺ + ${k} OH⁻ combine to ${k} H₂O; then cancel water that appears on both sides.`,
  };
}

// Divides by the common factor -> the step or null.
function simplify(net) {
  const g = [...net.values()].reduce((a, x) => (x.c === 0 ? a : gcd(a, Math.abs(x.c))), 0);
  if (!(g > 1)) return null;
  for (const x of net.values()) x.c /= g;
  return { t: 'Simplify', h: `All coefficients share a factor of ${g}; divide through by ${g}.` };
}

// Sorts a side as the skeleton was written; added H⁺, OH⁻, water go last.
function orderLike(terms, L, R) {
  const rank = ([sp]) => {
    const k = key(sp);
    const i = L.findIndex((s) => key(s) === k);
    if (i >= 0) return i;
    const j = R.findIndex((s) => key(s) === k);
    if (j >= 0) return j;
    const f = ['H', 'OH', 'H2O'].indexOf(sp.f);
    return f >= 0 ? 100 + f : 99;
  };
  return terms.map((t) => [rank(t), t]).sort((a, b) => a[0] - b[0]).map(([, t]) => t);
}

// L, R, medium ("basic" or acidic) -> {L, R, steps, ox, red}; throws.
export function halfMethod(L, R, medium) {
  const ons = new Map([...L, ...R].filter((sp) => !sp.e).map((sp) => [sp, oxNums(sp).on]));
  const pairs = findPairs(L, R, ons);
  if (!pairs.length) throw new Error(HALF_NO_REDOX);
  const halves = groupHalves(pairs);
  const oxs = halves.filter((h) => h.type === 'ox'), reds = halves.filter((h) => h.type === 'red');
  if (!oxs.length || !reds.length) throw new Error(HALF_NOT_BOTH);
  if (oxs.length > 1 || reds.length > 1) throw new Error(HALF_TOO_MANY);

  // Both halves balanced first: a skeleton that cannot be split has its numbers written out for nothing.
  const ox = balanceHalf(oxs[0], 'Oxidation');
  const red = balanceHalf(reds[0], 'Reduction');
  const steps = [
    { t: 'Assign oxidation numbers and find what changes', h: changesText(oxs[0], reds[0], ons) },
    { t: 'Oxidation half-reaction', list: ox.sh },
    { t: 'Reduction half-reaction', list: red.sh },
  ];

  const m = fsafe(lcm(ox.n, red.n)), ko = m / ox.n, kr = m / red.n;
  steps.push({
    t: 'Make the electrons equal',
    h: `Electrons lost = electrons gained = ${m}: multiply the oxidation half by ${ko} and the reduction half by ${kr}.`,
  });
  const net = new Map();
  addTerms(net, ox.L, ko, 1);
  addTerms(net, red.L, kr, 1);
  addTerms(net, ox.R, ko, -1);
  addTerms(net, red.R, kr, -1);
  steps.push({
    t: 'Add the half-reactions and cancel',
    h: `Electrons cancel and species on both sides are cancelled: ${hh(...netSides(net))}`,
  });
  if (medium === 'basic') {
    const step = toBasic(net);
    if (step) steps.push(step);
  }
  const step = simplify(net);
  if (step) steps.push(step);

  const [left, right] = netSides(net);
  return { L: orderLike(left, L, R), R: orderLike(right, L, R), steps, ox, red };
}
