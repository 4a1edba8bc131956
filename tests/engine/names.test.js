'use strict';
// Names of substances: formula to name and back (Roman numerals, acids, hydrates), the names
// refused with the nearest known ones, the usual states, word equations read from the box, and
// the name table itself.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pageModule, engine, PAGE_DIR } = require('../lib/modules');
const { textBalancesExactly } = require('../lib/exact-balance');

const { BAL } = engine();
const NAMES = pageModule('chem/names.js');
const READ = pageModule('chem/reading.js');
const WORK = pageModule('chem/workout.js');
const NAME_FILE = path.join(PAGE_DIR, 'data', 'names.json');

const key = (sp) => `${sp.f}|${sp.charge}`;
const named = (text) => NAMES.speciesName(BAL.parseSpecies(text));

const both = [ // formula (with any state), its name: each read back from the name to the formula
  ['Fe2(SO4)3', 'iron(III) sulfate'],
  ['FeSO4', 'iron(II) sulfate'],
  ['FeCl3', 'iron(III) chloride'],
  ['CuCl', 'copper(I) chloride'],
  ['CuO', 'copper(II) oxide'],
  ['Cu2O', 'copper(I) oxide'],
  ['PbO2', 'lead(IV) oxide'],
  ['Pb(NO3)2', 'lead(II) nitrate'],
  ['MnO2', 'manganese(IV) oxide'],
  ['SnCl4', 'tin(IV) chloride'],
  ['Cr2O3', 'chromium(III) oxide'],
  ['Al2O3', 'aluminium oxide'],
  ['CsNO3', 'caesium nitrate'],
  ['ZnSO4', 'zinc sulfate'],
  ['AgNO3', 'silver nitrate'],
  ['MgCl2', 'magnesium chloride'],
  ['Ca(OH)2', 'calcium hydroxide'],
  ['NH4Cl', 'ammonium chloride'],
  ['(NH4)2SO4', 'ammonium sulfate'],
  ['NaHCO3', 'sodium hydrogencarbonate'],
  ['KMnO4', 'potassium manganate(VII)'],
  ['K2MnO4', 'potassium manganate(VI)'],
  ['K2Cr2O7', 'potassium dichromate'],
  ['NaClO', 'sodium chlorate(I)'],
  ['KClO3', 'potassium chlorate(V)'],
  ['CH3COONa', 'sodium ethanoate'],
  ['HCl(aq)', 'hydrochloric acid'],
  ['HCl(g)', 'hydrogen chloride'],
  ['H2SO4(aq)', 'sulfuric acid'],
  ['HNO3(aq)', 'nitric acid'],
  ['CH3COOH(aq)', 'ethanoic acid'],
  ['H2O', 'water'],
  ['NH3', 'ammonia'],
  ['CH4', 'methane'],
  ['C2H6', 'ethane'],
  ['C3H8', 'propane'],
  ['C4H10', 'butane'],
  ['C2H5OH', 'ethanol'],
  ['C6H12O6', 'glucose'],
  ['H2O2', 'hydrogen peroxide'],
  ['CO2', 'carbon dioxide'],
  ['N2O', 'dinitrogen monoxide'],
  ['CuSO4.5H2O', 'copper(II) sulfate pentahydrate'],
  ['CaSO4.0.5H2O', 'calcium sulfate hemihydrate'],
  ['CaSO4.2H2O', 'calcium sulfate dihydrate'],
  ['Na2CO3.10H2O', 'sodium carbonate decahydrate'],
  ['CoCl2.6H2O', 'cobalt(II) chloride hexahydrate'],
  ['Mg', 'magnesium'],
  ['Hg', 'mercury'],
  ['O2', 'oxygen'],
  ['Cl2', 'chlorine'],
  ['S', 'sulfur'],
  ['Fe3+', 'iron(III) ion'],
  ['SO4^2-', 'sulfate ion'],
  ['NH4+', 'ammonium ion'],
];
test('formulas named, and each name read back to its formula', async (t) => {
  for (const [typed, name] of both) {
    await t.test(typed, () => {
      const sp = BAL.parseSpecies(typed);
      assert.equal(NAMES.speciesName(sp), name);
      const back = NAMES.formulaOfName(name);
      assert.equal(key(BAL.parseSpecies(back.f)), key(sp), `${name} -> ${back.f}`);
    });
  }
});

test('the other names a formula has: the hydrogen ion, the electron, and other ways to write it', () => {
  assert.deepEqual(['H+', 'e-', 'CH3CH2OH', 'HCl', 'H2SO4'].map(named),
    ['hydrogen ion', 'electron', 'ethanol', 'hydrogen chloride', 'sulfuric acid']);
});

// Formulas the tables do not know, or charges no metal takes: no name rather than a made-up one.
const nameless = ['NaCl2', 'Na2+', 'Fe4+', 'O', 'Cl', 'C5H10O', 'XeF4', 'CuSO4.13H2O', 'CaOCl2', 'ScCl3', 'KAl(SO4)2'];
test('a formula with no known name gets none', () => {
  for (const f of nameless) assert.equal(named(f), '', f);
});

const readings = [ // typed name, formula, state
  ['Iron (III) sulphate', 'Fe2(SO4)3', 'aq'],
  ['IRON(III) SULFATE', 'Fe2(SO4)3', 'aq'],
  ['aluminum oxide', 'Al2O3', 's'],
  ['sodium hydrogen carbonate', 'NaHCO3', 'aq'],
  ['dilute hydrochloric acid', 'HCl', 'aq'],
  ['hydrogen chloride', 'HCl', 'g'],
  ['copper(II) sulfate solution', 'CuSO4', 'aq'],
  ['aqueous ammonia', 'NH3', 'aq'],
  ['limewater', 'Ca(OH)2', 'aq'],
  ['steam', 'H2O', 'g'],
  ['silver ions', 'Ag^+', 'aq'],
  ['sulfate ion', 'SO4^2-', 'aq'],
  ['magnesium(s)', 'Mg', 's'],
  ['zinc', 'Zn', 's'],
  ['bromine', 'Br2', 'l'],
  ['silver chloride', 'AgCl', 's'],
  ['calcium carbonate', 'CaCO3', 's'],
  ['nickel sulfate', 'NiSO4', 'aq'],
  ['anhydrous copper(II) sulfate', 'CuSO4', 'aq'],
  ['potassium permanganate', 'KMnO4', 'aq'],
  ['plaster of paris', 'CaSO4.0.5H2O', 's'],
];
test('names as students type them: any case, older and American spellings, solutions, ions, states', async (t) => {
  for (const [typed, f, state] of readings) {
    await t.test(typed, () => assert.deepEqual(NAMES.formulaOfName(typed), { f, state }));
  }
});

const refused = [ // name, the nearest known names offered
  ['copper sulfate', ['copper(I) sulfate', 'copper(II) sulfate']],
  ['iron oxide', ['iron(II) oxide', 'iron(III) oxide']],
  ['iron(V) oxide', ['iron(II) oxide']],
  ['sodium(II) chloride', ['sodium chloride']],
  ['magnesum', ['magnesium']],
  ['zink', ['zinc']],
  ['sodium chlorate', ['sodium chlorate(I)', 'sodium chlorate(V)']],
  ['concentrated sulfuric acid', []],
  ['xyzzy', []],
];
test('names the tables do not know are refused, offering up to three near ones and never a guess', async (t) => {
  for (const [name, near] of refused) {
    await t.test(name, () => {
      assert.equal(NAMES.formulaOfName(name), null);
      const offered = NAMES.nearestNames(name);
      assert.ok(offered.length <= 3, offered.join());
      for (const n of near) assert.ok(offered.includes(n), `${name}: ${offered.join(', ')}`);
      for (const n of offered) assert.notEqual(NAMES.formulaOfName(n), null, `offered ${n} is known`);
    });
  }
});

const states = [ // formula, its usual state
  ['H2O', 'l'], ['CO2', 'g'], ['Br2', 'l'], ['I2', 's'], ['Na', 's'], ['Hg', 'l'], ['NaCl', 'aq'], ['AgCl', 's'],
  ['CaSO4', 's'], ['Ca(OH)2', 'aq'], ['Mg(OH)2', 's'], ['CuO', 's'], ['H2SO4', 'aq'], ['CuSO4.5H2O', 's'],
  ['Fe3+', 'aq'], ['C2H5OH', 'l'], ['C6H12O6', 's'], ['O', ''], ['CaOCl2', ''],
];
test('the usual state of each kind of substance', () => {
  for (const [f, state] of states) assert.equal(NAMES.usualState(BAL.parseSpecies(f)), state, f);
});

/*---- Word equations in the box ----*/
// Capitals for a lower-case formula, as the Balancer's reading finds them.
const capitals = { naoh: 'NaOH', hcl: 'HCl', nacl: 'NaCl' };
const words = [ // box, the box as the engine reads it
  ['calcium carbonate + hydrochloric acid -> calcium chloride + water + carbon dioxide',
    'CaCO3(s) + HCl(aq) -> CaCl2(aq) + H2O(l) + CO2(g)'],
  ['sodium hydroxide and hydrochloric acid gives sodium chloride and water', 'NaOH(aq) + HCl(aq) -> NaCl(aq) + H2O(l)'],
  ['methane + oxygen → carbon dioxide + water', 'CH4(g) + O2(g) -> CO2(g) + H2O(l)'],
  ['zinc + copper(II) sulfate forms zinc sulfate + copper', 'Zn(s) + CuSO4(aq) -> ZnSO4(aq) + Cu(s)'],
  ['magnesium reacts with oxygen', 'Mg(s) + O2(g) -> '],
  ['zinc is added to copper(II) sulfate solution', 'Zn(s) + CuSO4(aq) -> '],
  ['calcium carbonate is heated', 'CaCO3(s) -> '],
  ['2 magnesium + oxygen -> 2 magnesium oxide', '2Mg(s) + O2(g) -> 2MgO(s)'],
  ['magnesium + HCl(aq) ->', 'Mg(s) + HCl(aq) -> '],
  ['iron(III) sulfate', 'Fe2(SO4)3'],
];
test('word equations: names, "and", "+", "gives", "forms", "reacts with", "is heated"', async (t) => {
  for (const [box, text] of words) {
    await t.test(box, () => assert.deepEqual(NAMES.readWords(box, (x) => capitals[x] || ''), { text }));
  }
});

test('boxes of formulas alone are left to the formula reading, lower-case ones included', () => {
  for (const box of ['H2 + O2 -> H2O', 'naoh + hcl -> nacl + h2o', 'caco3', 'Xx -> H2', 'Fe 3+ + e- -> Fe 2+',
    '<img src=x onerror="window.__hit=1"> -> H2', 'Cl2 + NaOH -> NaCl + NaClO + H2O']) {
    assert.equal(NAMES.readWords(box, (x) => capitals[x] || ''), null, box);
  }
});

test('an unknown name in an equation is the message, with the nearest names', () => {
  assert.deepEqual(NAMES.readWords('magnesum + oxygen ->', () => ''), { error: 'Unknown name: magnesum. Did you mean magnesium?' });
  const r = READ.readBox('copper sulfate + zinc ->');
  assert.match(r.error, /^Unknown name: copper sulfate\. Did you mean .*copper\(II\) sulfate/);
  assert.equal(READ.readBox('xyzzy plugh').error, 'Unknown name: xyzzy plugh.');
});

const balanced = [ // box of names, the answer's text
  ['calcium carbonate + hydrochloric acid -> calcium chloride + water + carbon dioxide',
    'CaCO3(s) + 2HCl(aq) -> CaCl2(aq) + H2O(l) + CO2(g)'],
  ['iron + chlorine -> iron(III) chloride', '2Fe(s) + 3Cl2(g) -> 2FeCl3(s)'],
  ['sodium + water -> sodium hydroxide + hydrogen', '2Na(s) + 2H2O(l) -> 2NaOH(aq) + H2(g)'],
  ['ammonium chloride -> ammonia + hydrogen chloride', 'NH4Cl(s) -> NH3(g) + HCl(g)'],
  ['copper(II) sulfate solution + sodium hydroxide solution -> copper(II) hydroxide + sodium sulfate',
    'CuSO4(aq) + 2NaOH(aq) -> Cu(OH)2(s) + Na2SO4(aq)'],
  ['aluminium + copper(II) sulfate -> aluminium sulfate + copper', '2Al(s) + 3CuSO4(aq) -> Al2(SO4)3(aq) + 3Cu(s)'],
  ['propane + oxygen gives carbon dioxide and water', 'C3H8(g) + 5O2(g) -> 3CO2(g) + 4H2O(l)'],
  ['hydrogen peroxide -> water + oxygen', '2H2O2(aq) -> 2H2O(l) + O2(g)'],
  ['copper(II) sulfate pentahydrate -> copper(II) sulfate + water', 'CuSO4.5H2O(s) -> CuSO4(s) + 5H2O(l)'],
];
test('word equations balanced with the usual states, "Read as" showing the symbol equation', async (t) => {
  for (const [box, text] of balanced) {
    await t.test(box, () => {
      const r = READ.readBox(box);
      assert.deepEqual([r.named, r.reread, r.error], [true, true, '']);
      const w = WORK.workOut(r, 'acidic', false);
      assert.equal(w.answer.text, text);
      assert.ok(textBalancesExactly(BAL, w.answer.text), w.answer.text);
    });
  }
  const alone = READ.readBox('iron(III) sulfate');
  assert.deepEqual([alone.formula.f, alone.named, alone.equation], ['Fe2(SO4)3', true, false]);
});

/*---- The table ----*/
test('the name table: sources at its top, one entry a line, formulas the engine reads, each name once', () => {
  const text = fs.readFileSync(NAME_FILE, 'utf8');
  const data = JSON.parse(text);
  assert.ok(data.sources.length >= 3 && data.sources.every((s) => s.length > 40));
  assert.ok(text.indexOf('"sources"') < text.indexOf('"molecules"'), 'sources come first');
  for (const part of ['molecules', 'acids', 'aliases', 'charges', 'british']) {
    for (const row of data[part]) assert.ok(text.includes('\n' + JSON.stringify(row).replace(/","/g, '", "').replace(/,(\d)/g, ', $1')), `${part}: ${row} on a line of its own`);
  }
  for (const [f, , state, ...others] of data.molecules) {
    for (const g of [f, ...others]) assert.doesNotThrow(() => BAL.parseSpecies(g), g);
    assert.ok(['s', 'l', 'g', 'aq'].includes(state), f);
  }
  const names = [...data.molecules.map((r) => r[1]), ...data.acids.map((r) => r[1]), ...data.aliases.map((r) => r[0])];
  assert.equal(new Set(names.map((n) => n.toLowerCase())).size, names.length, 'each name once');
  assert.doesNotMatch(JSON.stringify(data.molecules), /sulph|aluminum|cesium/, 'British spelling, as the page writes');
  for (const [, to] of data.aliases) assert.notEqual(NAMES.formulaOfName(to), null, `alias to ${to}`);
});
