'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { ELS, HEAT, GASTEST, BAL } = require('../lib/modules').engine();
const { writtenCoefficients } = require('../lib/exact-balance');

const GROUPS = [
  ['Carbonates', 10, 1],
  ['Hydrogen carbonates', 2, 0],
  ['Nitrates', 11, 0],
  ['Hydroxides', 7, 1],
  ['Sulfates & hydrates', 7, 0],
  ['Ammonium salts', 4, 0],
  ['Oxides & oxo-salts', 7, 0],
  ['Physical changes', 5, 5],
];

// Atoms of each element on one side, coefficients applied.
function sideAtoms(species, coefs) {
  const atoms = {};
  species.forEach((sp, i) => {
    for (const [el, n] of Object.entries(sp.counts)) atoms[el] = (atoms[el] || 0) + n * coefs[i];
  });
  return atoms;
}

const gcd = (a, b) => (b ? gcd(b, a % b) : a);
const withEquation = HEAT.filter((h) => h.e !== null);
const texts = (h) => [h.n, h.e, h.f, h.obs].filter((s) => typeof s === 'string');

test('catalogue layout', async (t) => {
  await t.test('53 entries, groups together and in order, with their counts', () => {
    assert.equal(HEAT.length, 53);
    const runs = [];
    for (const h of HEAT) {
      const last = runs[runs.length - 1];
      if (last && last[0] === h.g) {
        last[1] += 1;
        last[2] += h.e === null ? 1 : 0;
      } else runs.push([h.g, 1, h.e === null ? 1 : 0]);
    }
    assert.deepEqual(runs, GROUPS);
  });

  await t.test('fields stand in order, f only where there is no equation', () => {
    for (const h of HEAT) {
      const keys = h.e === null ? ['g', 'n', 'e', 'f', 'obs'] : ['g', 'n', 'e', 'obs'];
      assert.deepEqual(Object.keys(h), keys, h.n);
      if (h.e === null) assert.equal(typeof h.f, 'string', h.n);
      else assert.equal(typeof h.e, 'string', h.n);
      assert.equal(typeof h.obs, 'string', h.n);
    }
    assert.deepEqual(HEAT.filter((h) => 'f' in h).map((h) => HEAT.indexOf(h)), [0, 23, 48, 49, 50, 51, 52]);
  });

  await t.test('names are unique', () => {
    assert.equal(new Set(HEAT.map((h) => h.n)).size, HEAT.length);
  });

  await t.test('sodium-and-potassium entries carry the sodium compound only', () => {
    assert.equal(HEAT[0].f, 'Na2CO3');
    assert.equal(HEAT[12].e, '2NaNO3 -> 2NaNO2 + O2');
    assert.equal(HEAT[23].f, 'NaOH');
  });
});

test('catalogue equations', async (t) => {
  await t.test('46 equations, each written in the plain engine format', () => {
    assert.equal(withEquation.length, 46);
    const term = /^\d*[A-Z(][A-Za-z0-9()]*(\.(\d+|0\.5)H2O)?$/;
    for (const { e } of withEquation) {
      const sides = e.split(' -> ');
      assert.equal(sides.length, 2, e);
      for (const t2 of sides.flatMap((s) => s.split(' + '))) assert.match(t2, term, e);
    }
  });

  await t.test('every equation parses and is balanced with no common factor', () => {
    const symbols = new Set(ELS.map((el) => el.s));
    for (const { e } of withEquation) {
      const { L, R } = BAL.parseEquation(e);
      const cf = writtenCoefficients(e);
      assert.equal(cf.length, L.length + R.length, e);
      const left = sideAtoms(L, cf.slice(0, L.length));
      const right = sideAtoms(R, cf.slice(L.length));
      assert.deepEqual(Object.keys(right).sort(), Object.keys(left).sort(), e);
      for (const el of Object.keys(left)) {
        assert.equal(right[el], left[el], `${el} in ${e}`);
        assert.ok(symbols.has(el), `${el} in ${e} is in the element table`);
      }
      assert.equal(cf.reduce(gcd), 1, e);
    }
  });

  await t.test('formulas of the entries without an equation parse', () => {
    for (const h of HEAT.filter((x) => x.e === null)) {
      assert.equal(BAL.parseSpecies(h.f).f, h.f);
    }
  });

  await t.test('gypsum keeps its half water as a fraction and whole coefficients', () => {
    const { L, R } = BAL.parseEquation(HEAT[33].e);
    assert.deepEqual(writtenCoefficients(HEAT[33].e), [2, 2, 3]);
    assert.deepEqual(L.map((s) => s.f), ['CaSO4.2H2O']);
    assert.deepEqual(R.map((s) => s.f), ['CaSO4.0,5H2O', 'H2O']);
    assert.deepEqual({ ...R[0].counts }, { Ca: 1, S: 1, O: 4.5, H: 1 });
  });

  await t.test('lead(IV) oxide and red lead have the same products', () => {
    const products = (k) => BAL.parseEquation(HEAT[k].e).R.map((s) => s.f);
    assert.deepEqual(products(45), ['PbO', 'O2']);
    assert.deepEqual(products(46), ['PbO', 'O2']);
  });
});

test('catalogue texts', async (t) => {
  await t.test('nothing that markup would change', () => {
    for (const h of HEAT) {
      for (const s of texts(h)) assert.doesNotMatch(s, /[<&]/, h.n);
      assert.doesNotMatch(h.g, /<|&(?! )/, h.g);
    }
    for (const pair of GASTEST) for (const s of pair) assert.doesNotMatch(s, /[<&]/, s);
  });

  // Names and observations are what the search compares as typed: an ASCII formula
  // such as NO2 in an observation would add matches to formula searches.
  await t.test('observations write formulas with subscript digits', () => {
    for (const h of HEAT) assert.doesNotMatch(h.obs, /[A-Za-z)\]][0-9]/, h.n);
  });

  await t.test('no arrow or heat sign a search for the rendered markup could hit', () => {
    for (const h of HEAT) {
      for (const s of [h.n, h.obs]) assert.doesNotMatch(s, /->|[Δδ]/, h.n);
    }
  });

  await t.test('observations are one to three sentences in British spelling', () => {
    for (const h of HEAT) {
      const ends = h.obs.match(/[.!?](?=\s|$)/g) || [];
      assert.ok(ends.length >= 1 && ends.length <= 3, `${h.n}: ${ends.length} sentences`);
      assert.match(h.obs, /\.$/, h.n);
      for (const s of [h.n, h.obs]) assert.doesNotMatch(s, /color|vapor\b|aluminum|sulph/i, h.n);
    }
  });

  await t.test('search phrases match exactly the entries they are meant to', () => {
    const where = (re) => HEAT.flatMap((h, k) => (re.test(h.n) || re.test(h.obs) ? [k] : []));
    assert.ok(HEAT[12].obs.includes('No brown gas.'));
    assert.deepEqual(where(/brown gas/i), [12]);
    assert.deepEqual(where(/nitrate/i), [12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22]);
    assert.ok(HEAT.filter((h) => h.g === 'Nitrates').every((h) => /nitrate/i.test(h.n)));
    assert.deepEqual(where(/potassium carbonate/i), [0]);
    const cuco3 = HEAT.flatMap((h, k) => texts(h).filter((s) => /cuco3/i.test(s)).map((s) => [k, s]));
    assert.deepEqual(cuco3, [[5, 'CuCO3 -> CuO + CO2']]);
  });

  await t.test('quiz colour-change names find their entries by prefix', () => {
    const cases = [
      ['Copper(II) carbonate', 5], ['Zinc oxide', 48], ['Copper(II) sulfate pentahydrate', 30],
      ['Cobalt(II) chloride hexahydrate', 35], ['Lead(II) nitrate', 16], ['Mercury(II) oxide', 43],
      ['Iron(II) sulfate heptahydrate', 31], ['Ammonium dichromate', 38],
    ];
    for (const [name, k] of cases) assert.equal(HEAT.findIndex((h) => h.n.startsWith(name)), k, name);
  });
});

test('gas tests: nine in order, oxygen first and chlorine last, each label a gas with its formula', () => {
  assert.equal(GASTEST.length, 9);
  assert.deepEqual(GASTEST[0], ['Oxygen, O₂', 'Relights a glowing splint']);
  assert.deepEqual(GASTEST[8], ['Chlorine, Cl₂', 'Yellow-green; bleaches damp litmus paper']);
  const FORMULAS = ['O₂', 'CO₂', 'H₂', 'NH₃', 'NO₂', 'SO₂', 'H₂O', 'HCl', 'Cl₂'];
  assert.deepEqual(GASTEST.map(([label]) => label.split(', ')[1]), FORMULAS);
  const ascii = (f) => f.replace(/[₀-₉]/g, (c) => String(c.charCodeAt(0) - 0x2080));
  for (const [label, testText] of GASTEST) {
    assert.match(label, /^[A-Z][a-z]+( [a-z]+)?, \S+$/, label);
    const formula = label.split(', ')[1];
    assert.equal(BAL.parseSpecies(ascii(formula)).f, ascii(formula), `${label}: its formula reads`);
    assert.match(testText, /^[A-Z].+[^.]$/, `${label}: a test and its result, no full stop`);
  }
});
