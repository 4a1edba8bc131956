'use strict';
// The one reader of equation text: the parser's species and the views' written
// coefficients come from the same cut of the text into sides and terms.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule, engine } = require('../lib/modules');

const { BAL } = engine();
const { EQ_TEXT } = pageModule('engine/terms.js');

const texts = [ // text, the written coefficients the views read
  ['2H2 + O2 -> 2H2O', [2, 1, 2]],
  ['2H2+O2->2H2O', [2, 1, 2]],
  ['Fe3+ + e- -> Fe2+', [1, 1, 1]],
  ['Na++Cl-->NaCl', [1, 1, 1]],
  ['2CaSO4.0.5H2O -> 2CaSO4 + H2O', [2, 2, 1]],
  ['2 Fe + 3 O2 = 2 Fe2O3', [2, 3, 2]],
  ['4Fe(NO3)3 → 2Fe2O3 + 12NO2 + 3O2', [4, 2, 12, 3]],
  ['10e- + 2MnO4- <=> 2Mn2+', [10, 2, 2]],
  ['+ H2 -> H', [1, 1]],
  ['1.5H2O -> H2O', [1, 1]],
  ['2MnO4- + 16H+ + 10Cl- ⟶ 2Mn2+ + 5Cl2 + 8H2O', [2, 16, 10, 2, 5, 8]],
];

test('the reader and parseEquation cut the same texts into the same terms', () => {
  for (const [text, coefs] of texts) {
    const { L, R } = BAL.parseEquation(text);
    const [left, right] = EQ_TEXT.terms(text);
    const own = (terms) => terms.map((t) => BAL.parseSpecies(t.text).f);
    assert.deepEqual([own(left), own(right)], [L.map((sp) => sp.f), R.map((sp) => sp.f)], text);
    assert.deepEqual(EQ_TEXT.writtenCoefs(text), coefs, text);
  }
});

test('texts without exactly two sides give no terms, where the parser asks for an arrow', () => {
  for (const text of ['H2 + O2', 'H2 ⇒ O2 ⇒ H2O', 'H2 + O2 ⇒ H2O -> H2O2', '']) {
    assert.equal(EQ_TEXT.terms(text), null, text);
    assert.throws(() => BAL.parseEquation(text), { message: 'Use an arrow (->) between reactants and products.' }, text);
  }
});
