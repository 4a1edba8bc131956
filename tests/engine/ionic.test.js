'use strict';
// Ionic equations: formulas split into ions, which (aq) species are written as ions, complete
// and net ionic equations with their spectators, the half-reaction method on the net ionic
// equation, and what forms when two solutions are mixed. Every equation is judged by the exact
// balance of atoms and charge, with none of the page's own code.
const test = require('node:test');
const assert = require('node:assert/strict');
const { pageModule, engine } = require('../lib/modules');
const { balancesExactly, termsBalanceExactly, exactVerdict, coefficientsBalance } = require('../lib/exact-balance');

const { BAL } = engine();
const IONIC = pageModule('chem/ionic.js');
const SALTS = pageModule('chem/salts.js');
const READ = pageModule('chem/reading.js');
// Box text -> what mixing it predicts, as the Balancer reads the box.
const mix = (text) => IONIC.mixing(READ.readBox(text));
const { IONS } = pageModule('data/ions.js');

// Equation text -> species and the lowest whole-number coefficients found by the exact judge.
function balanced(text) {
  const { L, R } = BAL.parseEquation(text);
  const v = exactVerdict(L, R);
  assert.equal(v.kind, 'unique', `${text} balances one way`);
  const coef = v.coef.map(Number);
  return { L, R, cl: coef.slice(0, L.length), cr: coef.slice(L.length) };
}

// Terms -> sorted "coefficient formula charge" entries: a side as a multiset.
const bag = (terms) => terms.map(([sp, c]) => `${c} ${sp.f} ${sp.charge}`).sort();
// "2 Fe 3, 3 OH -1" style expectation -> the same multiset.
const want = (side) => side.split(', ').sort();
const ions = (list) => list.map((sp) => `${sp.f} ${sp.charge}`);

const textbook = [ // typed equation, net left, net right, spectators (formula charge)
  // Precipitations
  ['AgNO3(aq) + NaCl(aq) -> AgCl(s) + NaNO3(aq)', '1 Ag 1, 1 Cl -1', '1 AgCl 0', ['NO3 -1', 'Na 1']],
  ['AgNO3(aq) + KBr(aq) -> AgBr(s) + KNO3(aq)', '1 Ag 1, 1 Br -1', '1 AgBr 0', ['NO3 -1', 'K 1']],
  ['NaI(aq) + AgNO3(aq) -> NaNO3(aq) + AgI(s)', '1 I -1, 1 Ag 1', '1 AgI 0', ['Na 1', 'NO3 -1']],
  ['BaCl2(aq) + Na2SO4(aq) -> BaSO4(s) + NaCl(aq)', '1 Ba 2, 1 SO4 -2', '1 BaSO4 0', ['Cl -1', 'Na 1']],
  // Three sulfates cancel only as barium sulfate: the net equation divides by 3.
  ['Al2(SO4)3(aq) + BaCl2(aq) -> AlCl3(aq) + BaSO4(s)', '1 SO4 -2, 1 Ba 2', '1 BaSO4 0', ['Al 3', 'Cl -1']],
  ['Pb(NO3)2(aq) + KI(aq) -> PbI2(s) + KNO3(aq)', '1 Pb 2, 2 I -1', '1 PbI2 0', ['NO3 -1', 'K 1']],
  ['CuSO4(aq) + NaOH(aq) -> Cu(OH)2(s) + Na2SO4(aq)', '1 Cu 2, 2 OH -1', '1 Cu(OH)2 0', ['SO4 -2', 'Na 1']],
  ['FeSO4(aq) + NaOH(aq) -> Fe(OH)2(s) + Na2SO4(aq)', '1 Fe 2, 2 OH -1', '1 Fe(OH)2 0', ['SO4 -2', 'Na 1']],
  // 2Fe³⁺ + 6OH⁻ -> 2Fe(OH)₃ comes down to its lowest terms.
  ['Fe2(SO4)3(aq) + NaOH(aq) -> Fe(OH)3(s) + Na2SO4(aq)', '1 Fe 3, 3 OH -1', '1 Fe(OH)3 0', ['SO4 -2', 'Na 1']],
  ['MgCl2(aq) + KOH(aq) -> Mg(OH)2(s) + KCl(aq)', '1 Mg 2, 2 OH -1', '1 Mg(OH)2 0', ['Cl -1', 'K 1']],
  // Silver hydroxide loses water as it forms: brown silver oxide comes down.
  ['AgNO3(aq) + NaOH(aq) -> Ag2O(s) + H2O(l) + NaNO3(aq)', '2 Ag 1, 2 OH -1', '1 Ag2O 0, 1 H2O 0', ['NO3 -1', 'Na 1']],
  // Limewater: sparingly soluble, yet in solution it is written as ions.
  ['Ca(OH)2(aq) + CO2(g) -> CaCO3(s) + H2O(l)', '1 Ca 2, 2 OH -1, 1 CO2 0', '1 CaCO3 0, 1 H2O 0', []],
  // Neutralisations, strong and weak acids
  ['HCl(aq) + NaOH(aq) -> NaCl(aq) + H2O(l)', '1 H 1, 1 OH -1', '1 H2O 0', ['Cl -1', 'Na 1']],
  ['H2SO4(aq) + KOH(aq) -> K2SO4(aq) + H2O(l)', '1 H 1, 1 OH -1', '1 H2O 0', ['SO4 -2', 'K 1']],
  ['HNO3(aq) + Ba(OH)2(aq) -> Ba(NO3)2(aq) + H2O(l)', '1 H 1, 1 OH -1', '1 H2O 0', ['NO3 -1', 'Ba 2']],
  ['H2SO4(aq) + Ba(OH)2(aq) -> BaSO4(s) + H2O(l)', '2 H 1, 1 SO4 -2, 1 Ba 2, 2 OH -1', '1 BaSO4 0, 2 H2O 0', []],
  ['CH3COOH(aq) + NaOH(aq) -> CH3COONa(aq) + H2O(l)', '1 CH3COOH 0, 1 OH -1', '1 CH3COO -1, 1 H2O 0', ['Na 1']],
  ['HF(aq) + KOH(aq) -> KF(aq) + H2O(l)', '1 HF 0, 1 OH -1', '1 F -1, 1 H2O 0', ['K 1']],
  ['H3PO4(aq) + NaOH(aq) -> Na3PO4(aq) + H2O(l)', '1 H3PO4 0, 3 OH -1', '1 PO4 -3, 3 H2O 0', ['Na 1']],
  ['HNO3(aq) + NH3(aq) -> NH4NO3(aq)', '1 H 1, 1 NH3 0', '1 NH4 1', ['NO3 -1']],
  // Carbonates with acid
  ['Na2CO3(aq) + HCl(aq) -> NaCl(aq) + H2O(l) + CO2(g)', '1 CO3 -2, 2 H 1', '1 H2O 0, 1 CO2 0', ['Na 1', 'Cl -1']],
  ['CaCO3(s) + HCl(aq) -> CaCl2(aq) + H2O(l) + CO2(g)', '1 CaCO3 0, 2 H 1', '1 Ca 2, 1 H2O 0, 1 CO2 0', ['Cl -1']],
  ['NaHCO3(aq) + HNO3(aq) -> NaNO3(aq) + H2O(l) + CO2(g)', '1 HCO3 -1, 1 H 1', '1 H2O 0, 1 CO2 0', ['Na 1', 'NO3 -1']],
  // Metal displacement
  ['Zn(s) + CuSO4(aq) -> ZnSO4(aq) + Cu(s)', '1 Zn 0, 1 Cu 2', '1 Zn 2, 1 Cu 0', ['SO4 -2']],
  ['Cu(s) + AgNO3(aq) -> Cu(NO3)2(aq) + Ag(s)', '1 Cu 0, 2 Ag 1', '1 Cu 2, 2 Ag 0', ['NO3 -1']],
  ['Mg(s) + HCl(aq) -> MgCl2(aq) + H2(g)', '1 Mg 0, 2 H 1', '1 Mg 2, 1 H2 0', ['Cl -1']],
  ['Fe(s) + CuSO4(aq) -> FeSO4(aq) + Cu(s)', '1 Fe 0, 1 Cu 2', '1 Fe 2, 1 Cu 0', ['SO4 -2']],
  // Halogen displacement
  ['Cl2(aq) + KBr(aq) -> KCl(aq) + Br2(aq)', '1 Cl2 0, 2 Br -1', '2 Cl -1, 1 Br2 0', ['K 1']],
  ['Br2(aq) + NaI(aq) -> NaBr(aq) + I2(aq)', '1 Br2 0, 2 I -1', '2 Br -1, 1 I2 0', ['Na 1']],
  // Ammonium with hydroxide: ammonia and water, never "NH4OH"
  ['NH4Cl(aq) + NaOH(aq) -> NaCl(aq) + NH3(g) + H2O(l)', '1 NH4 1, 1 OH -1', '1 NH3 0, 1 H2O 0', ['Cl -1', 'Na 1']],
  ['(NH4)2SO4(aq) + NaOH(aq) -> Na2SO4(aq) + NH4OH(aq)', '1 NH4 1, 1 OH -1', '1 NH3 0, 1 H2O 0', ['SO4 -2', 'Na 1']],
  // Redox: the chloride that stays a spectator and the chloride that is oxidised
  ['KMnO4(aq) + HCl(aq) -> KCl(aq) + MnCl2(aq) + Cl2(g) + H2O(l)',
    '2 MnO4 -1, 16 H 1, 10 Cl -1', '2 Mn 2, 5 Cl2 0, 8 H2O 0', ['K 1', 'Cl -1']],
  ['K2Cr2O7(aq) + FeSO4(aq) + H2SO4(aq) -> Cr2(SO4)3(aq) + Fe2(SO4)3(aq) + K2SO4(aq) + H2O(l)',
    '1 Cr2O7 -2, 6 Fe 2, 14 H 1', '2 Cr 3, 6 Fe 3, 7 H2O 0', ['K 1', 'SO4 -2']],
  // Six of the eight nitrates stay in solution; two are reduced.
  ['Cu(s) + HNO3(aq) -> Cu(NO3)2(aq) + NO(g) + H2O(l)', '3 Cu 0, 8 H 1, 2 NO3 -1', '3 Cu 2, 2 NO 0, 4 H2O 0', ['NO3 -1']],
  ['FeCl2(aq) + Cl2(aq) -> FeCl3(aq)', '2 Fe 2, 1 Cl2 0', '2 Fe 3, 2 Cl -1', ['Cl -1']],
  ['Na2S2O3(aq) + I2(aq) -> Na2S4O6(aq) + NaI(aq)', '2 S2O3 -2, 1 I2 0', '1 S4O6 -2, 2 I -1', ['Na 1']],
  ['Cl2(aq) + NaOH(aq) -> NaCl(aq) + NaClO3(aq) + H2O(l)', '3 Cl2 0, 6 OH -1', '5 Cl -1, 1 ClO3 -1, 3 H2O 0', ['Na 1']],
];

test('net ionic equations of textbook reactions balance and match', async (t) => {
  for (const [text, left, right, spectators] of textbook) {
    await t.test(text, () => {
      const { L, R, cl, cr } = balanced(text);
      const ion = IONIC.ionicEquation(L, R, cl, cr);
      assert.equal(ion.split, true);
      assert.ok(termsBalanceExactly(...ion.full), 'complete ionic equation balances');
      assert.ok(termsBalanceExactly(...ion.net), 'net ionic equation balances');
      assert.deepEqual([bag(ion.net[0]), bag(ion.net[1])], [want(left), want(right)]);
      assert.deepEqual(ions(ion.spectators).sort(), [...spectators].sort());
      assert.deepEqual(ion.notes, []);
      const all = [...ion.full[0], ...ion.full[1], ...ion.net[0], ...ion.net[1]];
      assert.ok(all.every(([sp]) => sp.f !== 'NH4OH'), 'ammonium hydroxide is never written');
    });
  }
});

test('the complete ionic equation multiplies out coefficients and gathers each ion', () => {
  const { L, R, cl, cr } = balanced('KMnO4(aq) + HCl(aq) -> KCl(aq) + MnCl2(aq) + Cl2(g) + H2O(l)');
  const { full } = IONIC.ionicEquation(L, R, cl, cr);
  assert.deepEqual([bag(full[0]), bag(full[1])], [
    want('2 K 1, 2 MnO4 -1, 16 H 1, 16 Cl -1'),
    want('2 K 1, 6 Cl -1, 2 Mn 2, 5 Cl2 0, 8 H2O 0'),
  ]);
  // Split ions are in solution; species kept whole keep the state typed.
  assert.deepEqual(full[1].map(([sp]) => sp.state), ['aq', 'aq', 'aq', 'g', 'l']);
});

test('when every ion is a spectator there is no net ionic equation', () => {
  const { L, R, cl, cr } = balanced('NaCl(aq) + KNO3(aq) -> NaNO3(aq) + KCl(aq)');
  const ion = IONIC.ionicEquation(L, R, cl, cr);
  assert.equal(ion.net, null);
  assert.deepEqual(ions(ion.spectators).sort(), ['Cl -1', 'K 1', 'NO3 -1', 'Na 1']);
});

test('no (aq) species: no ionic equation; (aq) with nothing to split: nothing split', () => {
  for (const text of ['C3H8 + O2 -> CO2 + H2O', 'CaCO3(s) -> CaO(s) + CO2(g)', 'KMnO4 + HCl -> KCl + MnCl2 + Cl2 + H2O']) {
    const { L, R, cl, cr } = balanced(text);
    assert.equal(IONIC.ionicEquation(L, R, cl, cr), null, text);
  }
  const { L, R, cl, cr } = balanced('Fe3+(aq) + Zn(s) -> Fe2+(aq) + Zn2+(aq)');
  assert.equal(IONIC.ionicEquation(L, R, cl, cr).split, false);
});

/*---- Splitting formulas ----*/
// A compound of n cations and m anions written as a student would, brackets where needed.
function salt(cat, n, an, m) {
  const part = (f, k) => (k === 1 ? f : /^[A-Z][a-z]?$/.test(f) ? f + k : `(${f})${k}`);
  return part(cat, n) + part(an, m);
}
// Charges a, b -> the smallest counts n, m with n·a = m·b.
function counts(a, b) {
  let x = a, y = b;
  while (y) [x, y] = [y, x % y];
  return [b / x, a / x];
}
// Element counts of ion terms, summed, with the total charge.
function sum(terms) {
  const out = { charge: 0 };
  for (const [sp, k] of terms) {
    for (const [el, c] of Object.entries(sp.counts)) out[el] = (out[el] || 0) + c * k;
    out.charge += sp.charge * k;
  }
  return out;
}
const sorted = (o) => Object.fromEntries(Object.entries(o).sort());

test('each ion of the table splits out of a compound', async (t) => {
  const anions = IONS.filter(([, q]) => q < 0);
  const cations = IONS.filter(([f, q]) => q > 0 && f !== 'H');
  const compounds = [ // formula, cation, its charge, count, anion, its charge, count
    ...anions.map(([a, q]) => ['Na', 1, a, q]),
    ...anions.map(([a, q]) => ['Al', 3, a, q]),
    ...anions.map(([a, q]) => ['NH4', 1, a, q]),
    ...cations.map(([c, q]) => [c, q, 'NO3', -1]),
    ...cations.map(([c, q]) => [c, q, 'SO4', -2]),
  ].map(([c, cq, a, aq]) => {
    const [n, m] = counts(cq, -aq);
    return [salt(c, n, a, m), c, cq, n, a, aq, m];
  });
  for (const [f, c, cq, n, a, aq, m] of compounds) {
    await t.test(f, () => {
      const sp = BAL.parseSpecies(f);
      const parts = IONIC.split(sp);
      assert.deepEqual(parts.map(([s, k]) => [s.f, s.charge, k, s.state]), [[c, cq, n, 'aq'], [a, aq, m, 'aq']]);
      assert.deepEqual(sorted(sum(parts)), sorted({ ...sp.counts, charge: 0 }), 'same atoms, no charge');
    });
  }
});

const splits = [ // formula, [cation, charge, count], [anion, charge, count]
  ['Ca(NO3)2', ['Ca', 2, 1], ['NO3', -1, 2]],
  ['Fe2(SO4)3', ['Fe', 3, 2], ['SO4', -2, 3]],
  ['FeSO4', ['Fe', 2, 1], ['SO4', -2, 1]],
  ['(NH4)2SO4', ['NH4', 1, 2], ['SO4', -2, 1]],
  ['K2Cr2O7', ['K', 1, 2], ['Cr2O7', -2, 1]],
  ['KMnO4', ['K', 1, 1], ['MnO4', -1, 1]],
  ['CH3COONa', ['Na', 1, 1], ['CH3COO', -1, 1]],
  ['NaCH3COO', ['Na', 1, 1], ['CH3COO', -1, 1]],
  ['(CH3COO)2Pb', ['Pb', 2, 1], ['CH3COO', -1, 2]],
  ['HCOOK', ['K', 1, 1], ['HCOO', -1, 1]],
  ['H2SO4', ['H', 1, 2], ['SO4', -2, 1]],
  ['HCl', ['H', 1, 1], ['Cl', -1, 1]],
  ['CH3COOH', ['H', 1, 1], ['CH3COO', -1, 1]],
  ['H3PO4', ['H', 1, 3], ['PO4', -3, 1]],
  ['Ba(OH)2', ['Ba', 2, 1], ['OH', -1, 2]],
  ['NaHCO3', ['Na', 1, 1], ['HCO3', -1, 1]],
  ['Na2HPO4', ['Na', 1, 2], ['HPO4', -2, 1]],
  ['CoCl2', ['Co', 2, 1], ['Cl', -1, 2]],
  ['SnCl4', ['Sn', 4, 1], ['Cl', -1, 4]],
  ['Cu2O', ['Cu', 1, 2], ['O', -2, 1]],
];
const unsplit = [
  'CH4', 'H2O', 'H2O2', 'NH3', 'C6H12O6', 'Cl2', 'NaH', 'SiCl4', 'CCl4', 'PCl5', 'NO2', 'SO4',
  // No whole-number charge for the metal; a hydrate; a complex; two cations.
  'Fe3O4', 'CuSO4.5H2O', '[Cu(NH3)4]SO4', 'KAl(SO4)2', 'Fe2+', 'SO4^2-',
];
test('textbook formulas split into their ions; others are left whole', () => {
  for (const [f, c, a] of splits) {
    const parts = IONIC.split(BAL.parseSpecies(f));
    assert.deepEqual(parts.map(([s, k]) => [s.f, s.charge, k]), [c, a], f);
  }
  for (const f of unsplit) assert.equal(IONIC.split(BAL.parseSpecies(f)), null, f);
});

// Metal cations the ion table leaves out: the charge from neutrality, the name from the element.
const unlisted = [ // formula, cation, its charge, count, anion, its charge, count
  ['LiNO3', 'Li', 1, 1, 'NO3', -1, 1], ['Na2SO4', 'Na', 1, 2, 'SO4', -2, 1], ['K3PO4', 'K', 1, 3, 'PO4', -3, 1],
  ['RbCl', 'Rb', 1, 1, 'Cl', -1, 1], ['Ag2SO4', 'Ag', 1, 2, 'SO4', -2, 1], ['Be(NO3)2', 'Be', 2, 1, 'NO3', -1, 2],
  ['MgSO4', 'Mg', 2, 1, 'SO4', -2, 1], ['Ca(HCO3)2', 'Ca', 2, 1, 'HCO3', -1, 2], ['Sr(OH)2', 'Sr', 2, 1, 'OH', -1, 2],
  ['Ba(NO3)2', 'Ba', 2, 1, 'NO3', -1, 2], ['ZnSO4', 'Zn', 2, 1, 'SO4', -2, 1],
];
const named = [ // mixing, what is said
  ['MgCl2(aq) + NaOH(aq) ->', 'Magnesium hydroxide, Mg(OH)2, forms as a white precipitate.'],
  ['ZnSO4(aq) + Na2CO3(aq) ->', 'Zinc carbonate, ZnCO3, forms as a white precipitate.'],
  ['Sr(NO3)2(aq) + K2SO4(aq) ->', 'Strontium sulfate, SrSO4, forms as a precipitate.'],
];
test('metal cations outside the ion table split by neutrality and are named as their element', () => {
  for (const [f, ...want] of unlisted) {
    const parts = IONIC.split(BAL.parseSpecies(f));
    assert.deepEqual(parts.flatMap(([s, k]) => [s.f, s.charge, k]), want, f);
    assert.deepEqual(sorted(sum(parts)), sorted({ ...BAL.parseSpecies(f).counts, charge: 0 }), f);
  }
  for (const [typed, said] of named) assert.deepEqual(mix(typed).lines.map((l) => l.text), [said], typed);
});

/*---- Which species are written as ions ----*/
const forms = [ // species as typed, what an ionic equation writes (Terms as "count formula charge")
  ['NaCl(aq)', ['1 Na 1', '1 Cl -1']],
  ['H2SO4(aq)', ['2 H 1', '1 SO4 -2']],
  ['HClO3(aq)', ['1 H 1', '1 ClO3 -1']],
  ['Ca(OH)2(aq)', ['1 Ca 2', '2 OH -1']],
  ['CaSO4(aq)', ['1 Ca 2', '1 SO4 -2']],
  ['Ba(OH)2(aq)', ['1 Ba 2', '2 OH -1']],
  ['NH4OH(aq)', ['1 NH3 0', '1 H2O 0']],
  ['CH3COOH(aq)', ['1 CH3COOH 0']],
  ['H2CO3(aq)', ['1 H2CO3 0']],
  ['HF(aq)', ['1 HF 0']],
  ['H2S(aq)', ['1 H2S 0']],
  ['NH3(aq)', ['1 NH3 0']],
  ['NaCl(s)', ['1 NaCl 0']],
  ['HCl(g)', ['1 HCl 0']],
  ['NaCl', ['1 NaCl 0']],
  ['Na2O(aq)', ['1 Na2O 0']],
];
test('only (aq) strong acids, soluble salts and hydroxides are written as ions', () => {
  for (const [typed, terms] of forms) {
    const w = IONIC.written(BAL.parseSpecies(typed));
    assert.deepEqual(w.terms.map(([sp, k]) => `${k} ${sp.f} ${sp.charge}`), terms, typed);
    assert.equal(w.note, undefined, typed);
  }
});

const insoluble = ['AgCl', 'AgBr', 'PbI2', 'BaSO4', 'PbSO4', 'SrSO4', 'CaCO3', 'Fe(OH)3', 'Cu(OH)2', 'CaF2', 'CuS', 'Ca3(PO4)2', 'PbCrO4'];
test('a compound written (aq) that does not dissolve gets a note and stays whole', () => {
  for (const f of insoluble) {
    const w = IONIC.written(BAL.parseSpecies(f + '(aq)'));
    assert.equal(w.split, false, f);
    assert.equal(w.note.text, `${f} does not dissolve in water: did you mean ${f}(s)?`);
  }
  const { L, R, cl, cr } = balanced('AgCl(aq) + NaNO3(aq) -> AgNO3(aq) + NaCl(aq)');
  assert.deepEqual(IONIC.ionicEquation(L, R, cl, cr).notes.map((n) => n.text), ['AgCl does not dissolve in water: did you mean AgCl(s)?']);
  assert.equal(IONIC.written(BAL.parseSpecies('Fe(OH)3(aq)')).note.html,
    'Fe(OH)<sub>3</sub> does not dissolve in water: did you mean Fe(OH)<sub>3</sub>(s)?');
});

const rules = [ // cation, anion, verdict
  ['Na', 'CO3', 'soluble'], ['NH4', 'PO4', 'soluble'], ['Cu', 'NO3', 'soluble'], ['Pb', 'CH3COO', 'soluble'],
  ['Ag', 'Cl', 'insoluble'], ['Pb', 'Br', 'insoluble'], ['Zn', 'I', 'soluble'],
  ['Ba', 'SO4', 'insoluble'], ['Sr', 'SO4', 'insoluble'], ['Ca', 'SO4', 'sparingly'], ['Mg', 'SO4', 'soluble'],
  ['Ca', 'OH', 'sparingly'], ['Ba', 'OH', 'soluble'], ['Mg', 'OH', 'insoluble'],
  ['Ca', 'CO3', 'insoluble'], ['Zn', 'S', 'insoluble'], ['Ca', 'C2O4', 'insoluble'], ['Ba', 'CrO4', 'insoluble'],
  ['Mg', 'F', 'insoluble'], ['Pb', 'F', 'insoluble'], ['Ag', 'F', 'soluble'],
  ['Ca', 'SO3', 'insoluble'], ['Fe', 'PO4', 'insoluble'],
];
test('the school solubility rules', () => {
  for (const [c, a, verdict] of rules) assert.equal(SALTS.solubility(c, a), verdict, `${c} ${a}`);
});

/*---- The state-symbol hint ----*/
const hints = [ // typed, whether to suggest state symbols
  ['C3H8 + O2 -> CO2 + H2O', false],
  ['KMnO4 + HCl -> KCl + MnCl2 + Cl2 + H2O', true],
  ['NaOH + HCl -> NaCl + H2O', true],
  ['NH4Cl + NaOH -> NaCl + NH3 + H2O', true],
  ['CH3COOH + NaOH -> CH3COONa + H2O', true],
  ['CaCO3 -> CaO + CO2', false],
  ['CH3COOH + C2H5OH -> CH3COOC2H5 + H2O', false],
  ['MnO4- + Fe2+ + H+ -> Mn2+ + Fe3+ + H2O', false],
  ['KMnO4(aq) + HCl(aq) -> KCl(aq) + MnCl2(aq) + Cl2(g) + H2O(l)', false],
  ['NaOH(s) + HCl(g) -> NaCl(s) + H2O(g)', false],
];
test('the hint to add state symbols, and only while none is typed', () => {
  for (const [typed, hint] of hints) {
    const { L, R } = BAL.parseEquation(typed);
    assert.equal(IONIC.stateHint(L, R), hint, typed);
  }
});

/*---- Half-reactions from the net ionic equation ----*/
test('permanganate and hydrochloric acid: the half-reaction method works on the net ionic equation', () => {
  const text = 'KMnO4(aq) + HCl(aq) -> KCl(aq) + MnCl2(aq) + Cl2(g) + H2O(l)';
  const { L, R, cl, cr } = balanced(text);
  assert.throws(() => BAL.halfMethod(L, R, 'acidic'), /Could not split this into two simple half-reactions/);
  const { net } = IONIC.ionicEquation(L, R, cl, cr);
  const sk = IONIC.redoxSkeleton(net, 'basic');
  assert.deepEqual([sk.L.map((s) => s.f + s.charge), sk.R.map((s) => s.f + s.charge), sk.medium],
    [['MnO4-1', 'Cl-1'], ['Mn2', 'Cl20'], 'acidic']);
  const h = IONIC.halfOnNet(net, 'basic');
  assert.equal(h.medium, 'acidic');
  assert.ok(termsBalanceExactly(h.r.L, h.r.R));
  assert.deepEqual([bag(h.r.L), bag(h.r.R)], [want('2 MnO4 -1, 16 H 1, 10 Cl -1'), want('2 Mn 2, 5 Cl2 0, 8 H2O 0')]);
  assert.deepEqual([h.r.ox.type, h.r.red.type], ['ox', 'red']);
});

const media = [ // typed, chosen medium, medium used, result left, result right
  ['KMnO4(aq) + KI(aq) + H2O(l) -> MnO2(s) + I2(aq) + KOH(aq)', 'acidic', 'basic',
    '2 MnO4 -1, 6 I -1, 4 H2O 0', '2 MnO2 0, 3 I2 0, 8 OH -1'],
  ['K2Cr2O7(aq) + FeSO4(aq) + H2SO4(aq) -> Cr2(SO4)3(aq) + Fe2(SO4)3(aq) + K2SO4(aq) + H2O(l)', 'basic', 'acidic',
    '1 Cr2O7 -2, 6 Fe 2, 14 H 1', '2 Cr 3, 6 Fe 3, 7 H2O 0'],
  ['Zn(s) + CuSO4(aq) -> ZnSO4(aq) + Cu(s)', 'basic', 'basic', '1 Zn 0, 1 Cu 2', '1 Zn 2, 1 Cu 0'],
];
test('the medium follows the net ionic equation: H+ acidic, OH- basic, else as chosen', () => {
  for (const [text, chosen, used, left, right] of media) {
    const { L, R, cl, cr } = balanced(text);
    const h = IONIC.halfOnNet(IONIC.ionicEquation(L, R, cl, cr).net, chosen);
    assert.equal(h.medium, used, text);
    assert.ok(termsBalanceExactly(h.r.L, h.r.R), text);
    assert.deepEqual([bag(h.r.L), bag(h.r.R)], [want(left), want(right)], text);
  }
});

test('a net ionic equation that is no redox gives no half-reactions', () => {
  const { L, R, cl, cr } = balanced('AgNO3(aq) + NaCl(aq) -> AgCl(s) + NaNO3(aq)');
  assert.equal(IONIC.halfOnNet(IONIC.ionicEquation(L, R, cl, cr).net, 'acidic'), null);
  const n = balanced('HCl(aq) + NaOH(aq) -> NaCl(aq) + H2O(l)');
  const net = IONIC.ionicEquation(n.L, n.R, n.cl, n.cr).net;
  assert.equal(IONIC.redoxSkeleton(net, 'acidic'), null, 'only water, H+ and OH-: nothing left');
});

/*---- What forms on mixing ----*/
const NO_PPT = 'No precipitate: all the possible products dissolve.';
const mixes = [ // typed, products (formula(state)), what is said
  ['AgNO3(aq) + NaCl(aq) ->', ['AgCl(s)', 'NaNO3(aq)'], ['Silver chloride, AgCl, forms as a white precipitate.']],
  ['KBr(aq) + AgNO3(aq) ->', ['KNO3(aq)', 'AgBr(s)'], ['Silver bromide, AgBr, forms as a cream precipitate.']],
  ['AgNO3(aq) + KI(aq) ->', ['AgI(s)', 'KNO3(aq)'], ['Silver iodide, AgI, forms as a yellow precipitate.']],
  ['BaCl2(aq) + Na2SO4(aq) ->', ['BaSO4(s)', 'NaCl(aq)'], ['Barium sulfate, BaSO4, forms as a white precipitate.']],
  ['Pb(NO3)2(aq) + KI(aq) ->', ['PbI2(s)', 'KNO3(aq)'], ['Lead(II) iodide, PbI2, forms as a yellow precipitate.']],
  ['CuSO4(aq) + NaOH(aq) ->', ['Cu(OH)2(s)', 'Na2SO4(aq)'], ['Copper(II) hydroxide, Cu(OH)2, forms as a blue precipitate.']],
  ['FeSO4(aq) + NaOH(aq) ->', ['Fe(OH)2(s)', 'Na2SO4(aq)'], ['Iron(II) hydroxide, Fe(OH)2, forms as a green precipitate.']],
  ['FeCl3(aq) + KOH(aq) ->', ['Fe(OH)3(s)', 'KCl(aq)'], ['Iron(III) hydroxide, Fe(OH)3, forms as a red-brown precipitate.']],
  ['CaCl2(aq) + Na2CO3(aq) ->', ['CaCO3(s)', 'NaCl(aq)'], ['Calcium carbonate, CaCO3, forms as a white precipitate.']],
  ['Ca(OH)2(aq) + K2CO3(aq) ->', ['CaCO3(s)', 'KOH(aq)'], ['Calcium carbonate, CaCO3, forms as a white precipitate.']],
  ['Pb(NO3)2(aq) + K2CrO4(aq) ->', ['PbCrO4(s)', 'KNO3(aq)'], ['Lead(II) chromate, PbCrO4, forms as a yellow precipitate.']],
  ['AgNO3(aq) + K2CrO4(aq) ->', ['Ag2CrO4(s)', 'KNO3(aq)'], ['Silver chromate, Ag2CrO4, forms as a red-brown precipitate.']],
  ['Ca(NO3)2(aq) + Na2SO4(aq) ->', ['CaSO4(s)', 'NaNO3(aq)'],
    ['Calcium sulfate, CaSO4, forms as a precipitate (it is sparingly soluble).']],
  ['CaCl2(aq) + NaOH(aq) ->', ['Ca(OH)2(s)', 'NaCl(aq)'],
    ['Calcium hydroxide, Ca(OH)2, forms as a white precipitate (it is sparingly soluble).']],
  ['NiSO4(aq) + Na2S(aq) ->', ['NiS(s)', 'Na2SO4(aq)'], ['Nickel(II) sulfide, NiS, forms as a precipitate.']],
  ['Mg(NO3)2(aq) + NaOH(aq) ->', ['Mg(OH)2(s)', 'NaNO3(aq)'], ['Magnesium hydroxide, Mg(OH)2, forms as a white precipitate.']],
  ['Pb(NO3)2(aq) + NaCl(aq) ->', ['PbCl2(s)', 'NaNO3(aq)'], ['Lead(II) chloride, PbCl2, forms as a white precipitate.']],
  ['Pb(NO3)2(aq) + Na2SO4(aq) ->', ['PbSO4(s)', 'NaNO3(aq)'], ['Lead(II) sulfate, PbSO4, forms as a white precipitate.']],
  ['BaCl2(aq) + Na2CO3(aq) ->', ['BaCO3(s)', 'NaCl(aq)'], ['Barium carbonate, BaCO3, forms as a white precipitate.']],
  // Silver and mercury(II) hydroxides lose water as they form: their oxides come down.
  ['AgNO3(aq) + NaOH(aq) ->', ['Ag2O(s)', 'H2O(l)', 'NaNO3(aq)'], ['Silver oxide, Ag2O, forms as a brown precipitate.']],
  ['Ag2SO4(aq) + KOH(aq) ->', ['Ag2O(s)', 'H2O(l)', 'K2SO4(aq)'], ['Silver oxide, Ag2O, forms as a brown precipitate.']],
  ['HgCl2(aq) + NaOH(aq) ->', ['HgO(s)', 'H2O(l)', 'NaCl(aq)'], ['Mercury(II) oxide, HgO, forms as a precipitate.']],
  // Acids: with hydroxides, carbonates and salts
  ['HCl(aq) + NaOH(aq) ->', ['H2O(l)', 'NaCl(aq)'], ['Water forms: the acid is neutralised.']],
  ['H2SO4(aq) + Ba(OH)2(aq) ->', ['H2O(l)', 'BaSO4(s)'],
    ['Water forms: the acid is neutralised.', 'Barium sulfate, BaSO4, forms as a white precipitate.']],
  ['CH3COOH(aq) + KOH(aq) ->', ['H2O(l)', 'CH3COOK(aq)'], ['Water forms: the acid is neutralised.']],
  ['Na2CO3(aq) + HCl(aq) ->', ['NaCl(aq)', 'H2O(l)', 'CO2(g)'], ['Carbon dioxide is given off (fizzing).']],
  ['HNO3(aq) + NaHCO3(aq) ->', ['H2O(l)', 'CO2(g)', 'NaNO3(aq)'], ['Carbon dioxide is given off (fizzing).']],
  ['HCl(aq) + AgNO3(aq) ->', ['HNO3(aq)', 'AgCl(s)'], ['Silver chloride, AgCl, forms as a white precipitate.']],
  ['NH4Cl(aq) + NaOH(aq) ->', ['NH3(g)', 'H2O(l)', 'NaCl(aq)'], ['Ammonia is given off (on warming).']],
];
test('mixing two solutions: partners swapped, balanced, the precipitate named with its colour', async (t) => {
  for (const [typed, products, lines] of mixes) {
    await t.test(typed, () => {
      const m = mix(typed);
      const written = (sp) => `${sp.f}(${sp.state})`;
      assert.deepEqual(m.R.map(written), products);
      assert.ok(m.L.every((sp) => sp.state === 'aq'));
      assert.ok(balancesExactly(m.L, m.R, m.cl, m.cr), 'balanced for atoms and charge');
      assert.deepEqual(m.lines.map((l) => l.text), lines);
      // The equation's text reads back to the same species and coefficients.
      const back = BAL.parseEquation(m.text);
      assert.deepEqual([...back.L, ...back.R].map(written), [...m.L, ...m.R].map(written));
      assert.ok(coefficientsBalance(back.L, back.R, m.text.split(' -> ').flatMap((s) => s.split(' + '))
        .map((x) => Number(/^\d*/.exec(x)[0] || 1))));
    });
  }
  // An iron(III) hydroxide's markup carries its subscripts.
  assert.equal(mix('FeCl3(aq) + NaOH(aq) ->').lines[0].html,
    'Iron(III) hydroxide, Fe(OH)<sub>3</sub>, forms as a red-brown precipitate.');
});

const noPrecipitate = ['NaCl(aq) + KNO3(aq) ->', 'NaCl(aq) + NaNO3(aq) ->', 'Na2SO4(aq) + MgCl2(aq) ->',
  'HCl(aq) + CH3COONa(aq) ->', 'KOH(aq) + NaNO3(aq) ->'];
const notPredicted = [
  'AgNO3 + NaCl ->', 'AgNO3(aq) + NaCl(s) ->', 'AgNO3(aq) ->', 'AgNO3(aq) + NaCl(aq) + KBr(aq) ->',
  'NaCl(aq) + CH4(g) ->', 'AgCl(aq) + NaNO3(aq) ->', 'HCl(aq) + HNO3(aq) ->', 'Na+(aq) + Cl-(aq) ->',
  'AgNO3(aq) + NaCl(aq) -> AgCl(s) + NaNO3(aq)', '-> NaCl(aq)', 'Xx(aq) + NaCl(aq) ->', 'AgNO3(aq) + NaCl(aq)',
];
test('mixing with nothing that comes out of solution, and boxes that are no mixing', () => {
  for (const typed of noPrecipitate) {
    const m = mix(typed);
    assert.deepEqual([m.R, m.lines], [null, [{ text: NO_PPT, html: NO_PPT }]], typed);
  }
  for (const typed of notPredicted) assert.equal(mix(typed), null, typed);
});
