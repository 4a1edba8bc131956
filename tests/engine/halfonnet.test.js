'use strict';
// The half-reaction method on the net ionic equation leaves out a skeleton whose result cannot be
// that equation (a species pairs with nothing). Here every net ionic equation the half-reaction
// section works on, for the practice bank, the heating catalogue and the textbook equations, is
// worked both ways: by the section's own path, and by trying the engine on every skeleton and
// comparing its result with the net ionic equation, written here from the engine alone. A
// skeleton left out that the engine would have turned into the net ionic equation fails.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pageModule, engine, PAGE_DIR } = require('../lib/modules');
const { LARGE, SKELETONS } = require('../lib/textbook');

const { BAL, HEAT } = engine();
const IONIC = pageModule('chem/ionic.js');
const { readBox } = pageModule('chem/reading.js');
const { workOut } = pageModule('chem/workout.js');

const BANK = JSON.parse(fs.readFileSync(path.join(PAGE_DIR, 'data', 'bank.json'), 'utf8')).equations;
const SUPPLIED = ['H2O|0', 'H|1', 'OH|-1'];

// Every equation the section is checked on: the bank's (its catalogue rows by name), the
// catalogue's, the textbook's; each as typed and with its first reactant in solution.
function equations() {
  const bank = BANK.map((e) => e.eq || HEAT.find((h) => h.n === e.heat).e);
  const all = [...bank, ...HEAT.filter((h) => h.e).map((h) => h.e), ...LARGE, ...SKELETONS.map(([t]) => t)];
  return [...new Set(all.flatMap((t) => [t, t.replace(/^(\S+)/, '$1(aq)')]))];
}

// Species -> its formula and charge, as the engine tells species apart.
const keyOf = (sp) => (sp.e ? 'e' : `${sp.f}|${sp.charge}`);

// [left, right] Terms -> each side as sorted "coefficient key" entries, in lowest terms.
function signature([A, Z]) {
  const g = [...A, ...Z].reduce((a, [, c]) => BAL.gcd(a, c), 0) || 1;
  return [A, Z].map((T) => T.map(([sp, c]) => `${c / g} ${keyOf(sp)}`).sort().join()).join(' -> ');
}

// Net ionic Terms, keep H₂O, H⁺ and OH⁻ -> the skeleton the engine is given: {L, R, medium}, or null.
function skeleton(net, medium, keep) {
  const [L, R] = net.map((T) => T.filter(([sp]) => keep || !SUPPLIED.includes(keyOf(sp))).map(([sp]) => ({ ...sp, state: '' })));
  const holds = (k) => net.flat().some(([sp]) => keyOf(sp) === k);
  const med = holds('H|1') ? 'acidic' : holds('OH|-1') ? 'basic' : medium;
  return L.length && R.length ? { L, R, medium: med } : null;
}

// Net ionic Terms, medium -> every skeleton tried by the engine: [{sk, r (result or null), fits}].
function everyTry(net, medium) {
  return [false, true].map((keep) => skeleton(net, medium, keep)).filter(Boolean).map((sk) => {
    let r = null;
    try {
      r = BAL.halfMethod(sk.L, sk.R, sk.medium);
    } catch {
      // The engine cannot split this skeleton.
    }
    return { sk, r, fits: !!r && signature([r.L, r.R]) === signature(net) };
  });
}

// Box text, medium -> the net ionic equations the section works on: the typed one, and the one
// with every compound taken as in solution.
function netsOf(text, medium) {
  const read = readBox(text);
  if (!read.L) return [];
  const w = workOut(read, medium, true);
  if (!w.answer || !w.changes) return [];
  const a = w.answer, inWater = (list) => list.map((sp) => (sp.state || sp.e ? sp : { ...sp, state: 'aq' }));
  const assumed = IONIC.ionicEquation(inWater(a.L), inWater(a.R), a.cl, a.cr);
  return [w.ion?.net, assumed?.net].filter(Boolean);
}

test('a skeleton left out of the method on the net ionic equation is one the engine could not turn into it', () => {
  let nets = 0, left = 0;
  for (const text of equations()) {
    for (const medium of ['acidic', 'basic']) {
      for (const net of netsOf(text, medium)) {
        nets++;
        const tries = everyTry(net, medium);
        for (const { sk, fits } of tries) {
          if (!IONIC.cannotBeNet(sk)) continue;
          left++;
          assert.equal(fits, false, `${text} (${medium}): a skeleton the engine turns into the net ionic equation was left out`);
        }
        const first = tries.find((x) => x.fits);
        const want = first ? { r: first.r, medium: first.sk.medium } : null;
        assert.deepEqual(IONIC.halfOnNet(net, medium), want, `${text} (${medium})`);
      }
    }
  }
  // The comparison means something only where skeletons were left out and others were worked.
  assert.ok(nets > 0 && left > 0, `${nets} net ionic equations, ${left} skeletons left out`);
});
