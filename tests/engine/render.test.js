'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { BAL } = require('../lib/modules').engine();

const { parseSpecies, parseEquation, fHTML, spHTML, eqHTML, hh } = BAL;
const sp = (f, charge = 0, state = '') => ({ f, counts: {}, charge, state });
const ELECTRON = { f: 'e', counts: {}, charge: -1, state: '', e: true };

// species text as parsed, then the markup of fHTML
const FORMULAS = [
  ['Fe3+', 'Fe<sup>3+</sup>'],
  ['SO4^2-', 'SO<sub>4</sub><sup>2−</sup>'],
  ['Cl-', 'Cl<sup>−</sup>'],
  ['NH4+', 'NH<sub>4</sub><sup>+</sup>'],
  ['Fe^12+', 'Fe<sup>12+</sup>'],
  ['H2O(l)', 'H<sub>2</sub>O'],
  ['CuSO4.5H2O', 'CuSO<sub>4</sub>·5H<sub>2</sub>O'],
  ['Na2CO3.10H2O', 'Na<sub>2</sub>CO<sub>3</sub>·10H<sub>2</sub>O'],
  ['CaSO4.0.5H2O', 'CaSO<sub>4</sub>·½H<sub>2</sub>O'],
  ['CaSO4.1.5H2O', 'CaSO<sub>4</sub>·1½H<sub>2</sub>O'],
  ['CaSO4.2.5H2O', 'CaSO<sub>4</sub>·2½H<sub>2</sub>O'],
  ['CaSO4.0.25H2O', 'CaSO<sub>4</sub>·0,25H<sub>2</sub>O'],
  ['1.5H2O', '1,5H<sub>2</sub>O'],
  ['2CaSO4', '2CaSO<sub>4</sub>'],
  ['C12H22O11', 'C<sub>12</sub>H<sub>22</sub>O<sub>11</sub>'],
  ['(NH4)2Cr2O7', '(NH<sub>4</sub>)<sub>2</sub>Cr<sub>2</sub>O<sub>7</sub>'],
  ['K4[Fe(CN)6]', 'K<sub>4</sub>[Fe(CN)<sub>6</sub>]'],
  ['[Cu(NH3)4]^2+', '[Cu(NH<sub>3</sub>)<sub>4</sub>]<sup>2+</sup>'],
  ['.H2O.', '·H<sub>2</sub>O·'],
  ['e-', 'e<sup>−</sup>'],
];

test('fHTML writes counts as subscripts, charges as superscripts and hydrates with a dot', async (t) => {
  for (const [input, html] of FORMULAS) {
    await t.test(input, () => assert.equal(fHTML(parseSpecies(input)), html));
  }
  await t.test('the electron flag wins over the other fields', () => {
    assert.equal(fHTML({ f: 'X2', counts: {}, charge: 3, state: 'aq', e: true }), 'e<sup>−</sup>');
  });
  await t.test('a record is left as it was', () => {
    const rec = parseSpecies('CuSO4.5H2O');
    const copy = structuredClone(rec);
    fHTML(rec);
    spHTML(rec);
    eqHTML([rec], [parseSpecies('CuSO4')], [2], [3], '⇌');
    assert.deepEqual(rec, copy);
  });
});

test('spHTML adds the state unless told not to', () => {
  const water = parseSpecies('H2O(l)');
  assert.equal(spHTML(water), 'H<sub>2</sub>O<span class="st">(l)</span>');
  assert.equal(spHTML(water, true), 'H<sub>2</sub>O<span class="st">(l)</span>');
  assert.equal(spHTML(water, false), 'H<sub>2</sub>O');
  assert.equal(spHTML(parseSpecies('Cu2+(aq)')), 'Cu<sup>2+</sup><span class="st">(aq)</span>');
  assert.equal(spHTML(parseSpecies('H2O')), 'H<sub>2</sub>O');
  assert.equal(spHTML(parseSpecies('e-(aq)')), 'e<sup>−</sup>');
});

test('eqHTML writes coefficients other than 1, states and the marked arrow', () => {
  const { L, R } = parseEquation('2H2 + O2 -> 2H2O');
  const arr = (a) => ` <span class="arr">${a}</span> `;
  assert.equal(eqHTML(L, R, [2, 1], [2]),
    '<b class="cf">2</b>H<sub>2</sub> + O<sub>2</sub>' + arr('→') + '<b class="cf">2</b>H<sub>2</sub>O');
  assert.equal(eqHTML(L, R), 'H<sub>2</sub> + O<sub>2</sub>' + arr('→') + 'H<sub>2</sub>O');
  assert.equal(eqHTML(L, R, [2, 1]), '<b class="cf">2</b>H<sub>2</sub> + O<sub>2</sub>' + arr('→') + 'H<sub>2</sub>O');
  assert.equal(eqHTML(L, R, null, [0.5]), 'H<sub>2</sub> + O<sub>2</sub>' + arr('→') + '<b class="cf">0.5</b>H<sub>2</sub>O');
  const heat = '<span class="d">Δ</span>→';
  assert.equal(eqHTML(L, R, undefined, undefined, heat), 'H<sub>2</sub> + O<sub>2</sub>' + arr(heat) + 'H<sub>2</sub>O');
  const s = parseEquation('Cu2+(aq) + 2e- -> Cu(s)');
  assert.equal(eqHTML(s.L, s.R, [1, 2], [1]),
    'Cu<sup>2+</sup><span class="st">(aq)</span> + <b class="cf">2</b>e<sup>−</sup>' + arr('→')
    + 'Cu<span class="st">(s)</span>');
});

test('hh writes coefficient pairs without states and with a plain arrow', () => {
  const fe2 = parseSpecies('Fe2+(aq)');
  const fe3 = parseSpecies('Fe3+');
  assert.equal(hh([[fe2, 1]], [[fe3, 1], [ELECTRON, 1]]), 'Fe<sup>2+</sup> → Fe<sup>3+</sup> + e<sup>−</sup>');
  assert.equal(hh([[fe2, 5]], [[fe3, 5], [ELECTRON, 5]]),
    '<b class="cf">5</b>Fe<sup>2+</sup> → <b class="cf">5</b>Fe<sup>3+</sup> + <b class="cf">5</b>e<sup>−</sup>');
  assert.equal(hh([[sp('MnO4', -1), 1], [sp('H', 1), 8]], [[sp('H2O', 0, 'l'), 4]]),
    'MnO<sub>4</sub><sup>−</sup> + <b class="cf">8</b>H<sup>+</sup> → <b class="cf">4</b>H<sub>2</sub>O');
});
