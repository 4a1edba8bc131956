'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const vm = require('node:vm');
const { pageScripts, loadEngine } = require('../lib/assembled-page');
const { ELS, BAL } = loadEngine();

const symbols = (m) => ELS.filter((r) => r.m === m).map((r) => r.s);

test('ELS holds H to Rn in order with their five fields', () => {
  assert.equal(ELS.length, 86);
  ELS.forEach((r, i) => {
    assert.deepEqual(Object.keys(r), ['s', 'n', 'm', 'Z', 'en'], r.s);
    assert.equal(r.Z, i + 1, r.s);
    assert.match(r.s, /^[A-Z][a-z]?$/);
    assert.match(r.n, /^[A-Z][a-z]+$/);
    assert.ok(r.en === null || (r.en > 0 && Number(r.en.toFixed(2)) === r.en), r.s);
  });
  assert.equal(new Set(ELS.map((r) => r.s)).size, 86);
  assert.deepEqual([ELS[0].s, ELS[25].s, ELS[85].s], ['H', 'Fe', 'Rn']);
});

test('names are the American ones', () => {
  const name = Object.fromEntries(ELS.map((r) => [r.s, r.n]));
  assert.deepEqual([name.Al, name.Cs, name.S, name.W, name.Hg, name.Sb], ['Aluminum', 'Cesium', 'Sulfur', 'Tungsten', 'Mercury', 'Antimony']);
});

test('metal classes', () => {
  assert.deepEqual(symbols('Metalloid'), ['B', 'Si', 'Ge', 'As', 'Sb', 'Te']);
  assert.deepEqual(symbols('Nonmetal'),
    ['H', 'He', 'C', 'N', 'O', 'F', 'Ne', 'P', 'S', 'Cl', 'Ar', 'Se', 'Br', 'Kr', 'I', 'Xe', 'At', 'Rn']);
  assert.equal(symbols('Metal').length, 62);
  assert.ok(symbols('Metal').includes('Po'));
});

test('electronegativities: nulls, noble gases and equal values', () => {
  const en = Object.fromEntries(ELS.map((r) => [r.s, r.en]));
  assert.deepEqual(ELS.filter((r) => r.en === null).map((r) => r.s), ['He', 'Ne', 'Ar']);
  assert.deepEqual([en.Kr, en.Xe, en.Rn, en.F, en.Cs, en.O], [3.0, 2.6, 2.2, 3.98, 0.79, 3.44]);
  const ties = [
    [2.2, ['H', 'Ru', 'Pd', 'Os', 'Ir', 'At', 'Rn']], [2.55, ['C', 'Se']], [1.9, ['Si', 'Cu', 'Tc', 'Re']],
    [2.28, ['Rh', 'Pt']], [2.0, ['Hg', 'Po']], [1.5, ['Ta']], [1.36, ['Sc']], [1.3, ['Hf']], [1.22, ['Y', 'Dy']],
    [1.2, ['Eu', 'Gd']], [1.13, ['Pr', 'Pm']], [1.1, ['La', 'Tb', 'Yb']], [0.82, ['K', 'Rb']],
  ];
  for (const [v, els] of ties) assert.deepEqual(ELS.filter((r) => r.en === v).map((r) => r.s), els, String(v));
});

test('the parser knows exactly the elements of the lookup', async (t) => {
  const known = ['Ra', 'Ac', 'Th', 'Pa', 'U', 'Np', 'Pu', 'Am', 'D', 'T', ...ELS.map((r) => r.s)];
  await t.test('every symbol of ELS, Ra to Am, D and T', () => {
    for (const s of known) assert.deepEqual(BAL.parseSpecies(s).counts, { [s]: 1 });
  });
  await t.test('Fr and everything above Am are refused', () => {
    for (const s of ['Fr', 'Cm', 'Bk', 'Cf', 'Es', 'Fm', 'Md', 'No', 'Lr', 'Rf', 'Db', 'Sg', 'Bh', 'Hs', 'Mt', 'Ds', 'Rg',
      'Cn', 'Nh', 'Fl', 'Mc', 'Lv', 'Ts', 'Og', 'Uue', 'J', 'Q']) {
      const sym = s.slice(0, 2);
      assert.throws(() => BAL.parseSpecies(s), { message: `Unknown element "${sym}"` }, s);
    }
  });
  await t.test('D and T count apart from H', () => {
    assert.deepEqual(Object.entries(BAL.parseSpecies('HDO').counts), [['H', 1], ['D', 1], ['O', 1]]);
    assert.deepEqual(Object.entries(BAL.parseSpecies('T2O').counts), [['T', 2], ['O', 1]]);
  });
  await t.test('lookup is exact and case-sensitive', () => {
    assert.deepEqual(Object.entries(BAL.parseSpecies('CO').counts), [['C', 1], ['O', 1]]);
    assert.deepEqual(Object.entries(BAL.parseSpecies('Co').counts), [['Co', 1]]);
    assert.throws(() => BAL.parseSpecies('__proto__'), { message: 'Unexpected "_" in __proto__' });
  });
});

// The lookup is private to the engine: run the shipped script once more in a fresh realm
// with one line added before the engine returns, handing the lookup out for inspection.
function privateLookup() {
  const [script] = pageScripts();
  const at = script.lastIndexOf('\nreturn {');
  assert.ok(at > 0);
  const probe = script.slice(0, at) + '\nglobalThis.probe = { ELX, ELS };' + script.slice(at);
  const ctx = {};
  vm.runInNewContext(probe, ctx);
  return ctx.probe;
}

test('the private lookup holds the records of ELS, Ra to Am, D and T', () => {
  const { ELX, ELS: els } = privateLookup();
  const plain = (r) => ({ s: r.s, n: r.n, m: r.m, Z: r.Z, en: r.en });
  assert.equal(ELX.size, 96);
  assert.deepEqual([...ELX.keys()].slice(86), ['Ra', 'Ac', 'Th', 'Pa', 'U', 'Np', 'Pu', 'Am', 'D', 'T']);
  for (const r of els) assert.equal(ELX.get(r.s), r, r.s);
  assert.deepEqual([...ELX.values()].slice(86).map(plain), [
    { s: 'Ra', n: 'Ra', m: 'Metal', Z: 88, en: 0.9 }, { s: 'Ac', n: 'Ac', m: 'Metal', Z: 89, en: 1.1 },
    { s: 'Th', n: 'Th', m: 'Metal', Z: 90, en: 1.3 }, { s: 'Pa', n: 'Pa', m: 'Metal', Z: 91, en: 1.5 },
    { s: 'U', n: 'U', m: 'Metal', Z: 92, en: 1.38 }, { s: 'Np', n: 'Np', m: 'Metal', Z: 93, en: 1.36 },
    { s: 'Pu', n: 'Pu', m: 'Metal', Z: 94, en: 1.28 }, { s: 'Am', n: 'Am', m: 'Metal', Z: 95, en: 1.3 },
    { s: 'D', n: 'Deuterium', m: 'Nonmetal', Z: 1, en: 2.2 }, { s: 'T', n: 'Tritium', m: 'Nonmetal', Z: 1, en: 2.2 },
  ]);
  assert.equal(ELX.get('Al').n, 'Aluminum');
  assert.equal(ELX.get('Cs').n, 'Cesium');
  for (const k of ['constructor', '__proto__', 'toString', 'co', 'CO']) assert.equal(ELX.has(k), false, k);
});
