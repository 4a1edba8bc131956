'use strict';
// Practice and worksheets without a browser: the bank (every answer the engine gives checked
// by the exact judge, levels by their rule, names for every substance a mass question can
// name), the marking of typed attempts, the score, reacting-mass questions and their marking
// (figures from atomic weights typed in here), and seeded worksheets.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const { pageModule, engine, PAGE_DIR } = require('../lib/modules');
const { exactVerdict, balancesExactly } = require('../lib/exact-balance');
const { seededRandom } = require('../lib/seeded');

const { BAL, HEAT } = engine();
const P = pageModule('chem/practice.js');
const { readBox } = pageModule('chem/reading.js');

const DATA = JSON.parse(fs.readFileSync(path.join(PAGE_DIR, 'data', 'bank.json'), 'utf8'));
const LEVELS = [1, 2, 3];
const BANK = Object.fromEntries(LEVELS.map((lv) => [lv, P.bankLevel(DATA, HEAT, lv)]));
const ALL = LEVELS.flatMap((lv) => BANK[lv]);

// IUPAC CIAAW abridged standard atomic weights (2021 table), and as exam data sheets round them.
const IUPAC = {
  H: 1.0080, Li: 6.94, C: 12.011, N: 14.007, O: 15.999, Na: 22.990, Mg: 24.305, Al: 26.982, Si: 28.085,
  P: 30.974, S: 32.06, Cl: 35.45, K: 39.098, Ca: 40.078, Ti: 47.867, Cr: 51.996, Mn: 54.938, Fe: 55.845,
  Co: 58.933, Cu: 63.546, Zn: 65.38, Br: 79.904, Ag: 107.87, I: 126.90, Ba: 137.33, Hg: 200.59, Pb: 207.2,
};
const SHEET = { H: 1, C: 12, N: 14, O: 16, Na: 23, Mg: 24, S: 32, Cl: 35.5, K: 39, Ca: 40, Cu: 63.5, Fe: 56 };
const massOf = (sp, w = IUPAC) => Object.entries(sp.counts).reduce((s, [el, n]) => s + n * w[el], 0);
const keyOf = (sp) => (sp.e ? 'e' : `${sp.f}|${sp.charge}`);
const sideKeys = (side) => side.map(keyOf).sort().join(' ');

/*---- The bank ----*/

test('the bank: the catalogue\'s 46 equations and at least 60 more, each answered once by the engine', async (t) => {
  await t.test('every catalogue equation is in it, by name, with the catalogue\'s substances', () => {
    const named = DATA.equations.filter((e) => e.heat).map((e) => e.heat);
    const catalogue = HEAT.filter((h) => h.e);
    assert.equal(catalogue.length, 46);
    assert.deepEqual([...named].sort(), catalogue.map((h) => h.n).sort());
    for (const h of catalogue) {
      const e = ALL.find((x) => x.level && DATA.equations[x.n].heat === h.n);
      const cat = BAL.parseEquation(h.e);
      assert.equal(sideKeys(e.L) + '>' + sideKeys(e.R), sideKeys(cat.L) + '>' + sideKeys(cat.R), h.n);
      assert.equal(e.kind, 'heated');
    }
    assert.ok(DATA.equations.length - named.length >= 60, `${DATA.equations.length - named.length} more`);
    assert.equal(ALL.length, DATA.equations.length);
  });

  await t.test('no entry is written with coefficients: the engine gives every one', () => {
    for (const e of DATA.equations.filter((x) => x.eq)) {
      assert.ok(EQ_COEFS(e.eq).every((k) => k === 1), e.eq);
    }
  });

  await t.test('each answer is the one balanced form of its substances, by the exact judge', () => {
    for (const e of ALL) {
      const { answer: a, completed } = P.workedEntry(e);
      const v = exactVerdict(a.L, a.R);
      assert.equal(v.kind, 'unique', `${e.text}: ${v.kind}`);
      assert.deepEqual([...a.cl, ...a.cr].map(BigInt), v.coef, e.text);
      assert.ok(balancesExactly(a.L, a.R, a.cl, a.cr), e.text);
      // The skeleton alone has its one form exactly when nothing had to be added.
      assert.equal(exactVerdict(e.L, e.R).kind !== 'unique', completed, e.text);
    }
  });

  await t.test('completions add only what a solution supplies and electrons, and only at level 3', () => {
    const supplied = new Set(['H2O|0', 'H|1', 'OH|-1', 'e']);
    for (const e of ALL.filter((x) => P.workedEntry(x).completed)) {
      const { answer: a } = P.workedEntry(e);
      const typed = new Set([...e.L, ...e.R].map(keyOf));
      const added = [...a.L, ...a.R].map(keyOf).filter((k) => !typed.has(k));
      assert.ok(added.length && added.every((k) => supplied.has(k)), `${e.text}: ${added}`);
      assert.equal(e.level, 3, e.text);
    }
  });

  await t.test('each level is tagged by its rule', () => {
    const oxidationChanges = (a) => {
      const nums = (side) => new Set(side.flatMap((sp) => Object.entries(BAL.oxNums(sp).on).map(([el, v]) => `${el}${v}`)));
      const [l, r] = [nums(a.L), nums(a.R)];
      return [...l].some((x) => !r.has(x));
    };
    for (const e of ALL) {
      const { answer: a } = P.workedEntry(e);
      const all = [...a.L, ...a.R], cf = [...a.cl, ...a.cr];
      const ions = all.some((sp) => sp.e || sp.charge !== 0);
      if (ions) assert.equal(e.level, 3, e.text);
      else if (e.level === 3) assert.ok(oxidationChanges(a), `${e.text} is tagged 3 without ions, so it is a redox equation`);
      else assert.equal(e.level, all.length <= 4 && all.length >= 3 && Math.max(...cf) <= 4 ? 1 : 2, e.text);
    }
  });

  await t.test('every level has exercises of both kinds, and all-1 answers are only for mass questions', () => {
    for (const lv of LEVELS) {
      const toBalance = BANK[lv].filter((e) => !P.workedEntry(e).ones);
      assert.ok(toBalance.length >= 10, `level ${lv}: ${toBalance.length} to balance`);
      assert.ok(BANK[lv].filter((e) => !e.charged && !P.workedEntry(e).completed).length >= 10, `level ${lv} mass`);
    }
    const seed = seededRandom(23);
    for (let i = 0; i < 200; i++) {
      const e = P.drawBalance(BANK[1], seed);
      assert.ok(!P.workedEntry(e).ones, e.text);
    }
  });

  await t.test('every substance a mass question can name has a name', () => {
    for (const e of ALL.filter((x) => !x.charged && !P.workedEntry(x).completed)) {
      const { answer: a } = P.workedEntry(e);
      for (const sp of [...a.L, ...a.R]) assert.ok(e.names[P_TEXT(sp)], `${e.text}: ${sp.f}`);
    }
  });
});

// Written coefficients of an equation's terms (1 where none is written).
function EQ_COEFS(eq) {
  return eq.split('->').flatMap((side) => side.split(' + ')).map((t) => Number(/^\s*(\d*)/.exec(t)[1] || 1));
}
// Species -> its formula as the names are keyed ("CaSO4.0.5H2O").
const P_TEXT = (sp) => sp.f.replace(/,/g, '.');

/*---- Marking typed attempts ----*/

// Entry whose skeleton is the given text, at a level.
const entry = (lv, text) => {
  const e = BANK[lv].find((x) => x.text === text);
  assert.ok(e, text);
  return e;
};

test('attempts and the marking each gets', async (t) => {
  const propane = entry(2, 'C3H8 + O2 -> CO2 + H2O');
  const permanganate = entry(3, 'MnO4- + Fe2+ -> Mn2+ + Fe3+');
  const iron = entry(3, 'Fe2+ -> Fe3+');
  const cases = [ // entry, typed, state, text
    [propane, 'C3H8 + O2 -> CO2 + H2O', 'blank', 'Type a coefficient before each formula that needs one, then press Enter.'],
    [propane, 'C3H8 + 5O2 -> 3CO2 + 4H2O', 'right', 'Balanced.'],
    [propane, 'C3H8 + 5 O2 -> 3 CO2 + 4 H2O', 'right', 'Balanced.'],
    [propane, 'C3H8 + 4O2 -> 3CO2 + 4H2O', 'wrong', 'Not balanced: O. O: 8 on the left, 10 on the right.'],
    [propane, 'C3H8 + 5O2 -> 3CO2 + 3H2O', 'wrong', 'Not balanced: H, O. H: 8 on the left, 6 on the right; O: 10 on the left, 9 on the right.'],
    [propane, '2C3H8 + 10O2 -> 6CO2 + 8H2O', 'over',
      'Balanced, but every coefficient can be divided by 2: try again with the smallest whole numbers.'],
    [propane, '3C3H8 + 15O2 -> 9CO2 + 12H2O', 'over',
      'Balanced, but every coefficient can be divided by 3: try again with the smallest whole numbers.'],
    [propane, '0.5C3H8 + 2.5O2 -> 1.5CO2 + 2H2O', 'over',
      'Balanced, with fractions: multiply every coefficient by 2 for whole numbers. Try again with the smallest whole numbers.'],
    [propane, 'C3H8 + 0O2 -> 3CO2 + 4H2O', 'wrong', 'A coefficient of 0 removes that substance: leave it out or use 1 or more.'],
    [propane, 'C3H8 + 5O2 -> 3CO2', 'wrong', 'Not balanced: H, O. H: 8 on the left, 0 on the right; O: 10 on the left, 6 on the right. The answer also has H\u2082O.'],
    [propane, 'C4H10 + O2 -> CO2 + H2O', 'other', ''],
    [propane, 'C3H8 + O2 ->', 'other', ''],
    [permanganate, 'MnO4- + Fe2+ -> Mn2+ + Fe3+', 'blank',
      'Add H\u2082O, H\u207a or OH\u207b and electrons where they belong (acidic solution), then the coefficients, and press Enter.'],
    [permanganate, 'MnO4- + 5Fe2+ -> Mn2+ + 5Fe3+', 'wrong',
      'Not balanced: O, charge. O: 4 on the left, 0 on the right; Charge: +9 on the left, +17 on the right. The answer also has H\u207a and H\u2082O.'],
    [permanganate, 'MnO4- + 5Fe2+ + 8H+ -> Mn2+ + 5Fe3+ + 4H2O', 'right', 'Balanced.'],
    [permanganate, '5Fe2+ + 8H+ + MnO4- -> 4H2O + 5Fe3+ + Mn2+', 'right', 'Balanced.'],
    [permanganate, 'MnO4- + 5Fe2+ + 4H2O -> Mn2+ + 5Fe3+ + 8OH-', 'wrong',
      'Balanced, but not with the substances of the answer. The answer also has H\u207a. On the other side in the answer: H\u2082O. Not in the answer: OH\u207b.'],
    [iron, 'Fe2+ -> Fe3+ + e-', 'right', 'Balanced.'],
    [iron, 'Fe2+ + e- -> Fe3+', 'wrong', 'Not balanced: charge. Charge: +1 on the left, +3 on the right. On the other side in the answer: e\u207b.'],
    [iron, '2Fe2+ -> 2Fe3+ + 2e-', 'over', 'Balanced, but every coefficient can be divided by 2: try again with the smallest whole numbers.'],
  ];
  for (const [e, typed, state, text] of cases) {
    await t.test(`${typed} (${e.text})`, () => {
      const m = P.markBalance(e, readBox(typed));
      assert.deepEqual([m.state, m.text], [state, text]);
      assert.equal(m.balanced, state === 'right' || state === 'over' || text.startsWith('Balanced, but not'));
    });
  }
});

test('the same attempt typed again has the same key, another attempt another', () => {
  const key = (t) => P.attemptKey(readBox(t));
  assert.equal(key('C3H8 + 5O2 -> 3CO2 + 4H2O'), key('C3H8 + 5O2 -> 3CO2 + 4H2O'));
  assert.equal(key('C3H8 + 5O2 -> 3CO2 + 4H2O'), key('C3H8 +  5 O2 -> 3CO2 + 4H2O '));
  assert.notEqual(key('C3H8 + 5O2 -> 3CO2 + 4H2O'), key('C3H8 + 5O2 + 3CO2 -> 4H2O'));
  assert.notEqual(key('C3H8 + 5O2 -> 3CO2 + 4H2O'), key('C3H8 + 5O2 -> 3CO2 + 5H2O'));
  assert.notEqual(key('C3H8 + O2 -> CO2 + H2O'), key('C3H8 + O2 -> CO2'));
});

test('the score: a draw counts once, at its first attempt; a common factor gets one more try', async (t) => {
  const runs = [ // events of one draw, point it scores (null: not scored)
    [['right'], true],
    [['wrong'], false],
    [['wrong', 'right'], false],
    [['over', 'right'], true],
    [['over', 'over'], false],
    [['over', 'wrong', 'right'], false],
    [['over', 'leave'], false],
    [['leave'], null],
    [['shown'], false],
    [['shown', 'right'], false],
    [['right', 'shown', 'wrong'], true],
    [['over', 'shown', 'right'], false],
  ];
  for (const [events, want] of runs) {
    await t.test(events.join(', '), () => {
      let st = { scored: false, pending: false }, point = null;
      for (const ev of events) {
        st = P.scoreStep(st, ev);
        if (st.point !== null) point = st.point;
      }
      assert.equal(point, want);
    });
  }
  assert.equal(P.scoreText({ right: 4, of: 6 }), 'Balanced first time: 4 of 6');
});

test('a draw never repeats the one before while there is another', () => {
  const r = seededRandom(7);
  for (const lv of LEVELS) {
    let last = null;
    for (let i = 0; i < 100; i++) {
      const e = P.drawBalance(BANK[lv], r, last);
      assert.notEqual(e, last);
      last = e;
      const m = P.drawForMass(BANK[lv], r, i ? BANK[lv][0] : null);
      assert.ok(!m.charged && m !== (i ? BANK[lv][0] : null));
    }
  }
});

/*---- Reacting-mass questions ----*/

// A random source that hands out the given numbers in turn.
const fixed = (...xs) => { let i = 0; return () => xs[i++ % xs.length]; };

test('mass questions: wording by kind, the setting stated, figures from typed weights', async (t) => {
  // Random draws in order: the given substance, the asked one, whole or decimal, the mass (and its decimal).
  const cases = [ // level, skeleton, draws, exam, question
    [1, 'CaCO3 -> CaO + CO2', [0, 0, 0.1, 0.24], false,
      'What mass of calcium oxide, CaO, forms when 25 g of calcium carbonate, CaCO\u2083, is heated?'],
    [1, 'NaHCO3 -> Na2CO3 + H2O + CO2', [0, 0, 0.9, 0.6, 0.05], false,
      'What mass of sodium carbonate, Na\u2082CO\u2083, forms when 30.1 g of sodium hydrogen carbonate, NaHCO\u2083, is heated?'],
    [2, 'C3H8 + O2 -> CO2 + H2O', [0.99, 0.6, 0.1, 0.08], true,
      'What mass of water, H\u2082O, forms when 9 g of propane, C\u2083H\u2088, burns?'],
    [1, 'Mg + HCl -> MgCl2 + H2', [0, 0.4, 0.9, 0.1, 0.5], false,
      'What mass of magnesium chloride, MgCl\u2082, forms when 5.5 g of magnesium, Mg, reacts with an excess of hydrochloric acid?'],
    [3, 'KMnO4 + HCl -> KCl + MnCl2 + Cl2 + H2O', [0, 0.6, 0.1, 0.5], false,
      'What mass of chlorine, Cl\u2082, forms when 51 g of potassium manganate(VII), KMnO\u2084, reacts with an excess of hydrochloric acid?'],
    [1, 'NH4Cl -> NH3 + HCl', [0, 0.9, 0.1, 0.5], false,
      'What mass of hydrogen chloride, HCl, forms when 51 g of ammonium chloride, NH\u2084Cl, is heated?'],
  ];
  for (const [lv, text, draws, exam, question] of cases) {
    await t.test(text, () => {
      const q = P.massQuestion(entry(lv, text), fixed(...draws), exam);
      assert.equal(q.text, question);
      assert.equal(q.atoms, exam ? 'Use the rounded atomic masses of exam data sheets.' : 'Use IUPAC atomic masses.');
      const { answer: a } = P.workedEntry(q.entry);
      const all = [...a.L, ...a.R], cf = [...a.cl, ...a.cr];
      const g = all.indexOf(q.given.sp), k = all.indexOf(q.asked.sp);
      const w = exam ? SHEET : IUPAC;
      const want = Number(q.grams) / massOf(all[g], w) * cf[k] / cf[g] * massOf(all[k], w);
      assert.ok(Math.abs(q.answer - want) < 1e-9 * want, `${q.answer} vs ${want}`);
    });
  }
});

test('every mass question\'s answer agrees with arithmetic from typed weights', () => {
  const r = seededRandom(21);
  for (const e of ALL.filter((x) => !x.charged && !P.workedEntry(x).completed)) {
    for (const exam of [false, true]) {
      const q = P.massQuestion(e, r, exam);
      const { answer: a } = P.workedEntry(e);
      const all = [...a.L, ...a.R], cf = [...a.cl, ...a.cr];
      const g = all.indexOf(q.given.sp), k = all.indexOf(q.asked.sp);
      assert.ok(g < a.L.length && k >= a.L.length, e.text);
      assert.ok(/^(\d+|\d+\.[1-9])$/.test(q.grams) && Number(q.grams) >= 1 && Number(q.grams) <= 100, q.grams);
      if (e.kind === 'burns') assert.notEqual(q.given.sp.f, 'O2');
      const weights = exam ? { ...IUPAC, ...SHEET } : IUPAC;
      const round = (sp) => (exam ? Object.entries(sp.counts).reduce((s, [el, n]) => s + n * (SHEET[el] ?? Math.round(IUPAC[el])), 0) : massOf(sp, weights));
      const want = Number(q.grams) / round(all[g]) * cf[k] / cf[g] * round(all[k]);
      assert.ok(Math.abs(q.answer - want) < 1e-9 * want, `${e.text} (exam ${exam}): ${q.answer} vs ${want}`);
    }
  }
});

test('the working: moles of the given, the ratio, the mass asked', () => {
  const q = P.massQuestion(entry(1, 'NaHCO3 -> Na2CO3 + H2O + CO2'), fixed(0, 0, 0.9, 0.6, 0.05), false);
  // 30.1 / 84.006 = 0.35831 mol; × 1/2 = 0.17916 mol; × 105.986 = 18.988 g.
  assert.deepEqual(P.massWorking(q), [
    'Moles of sodium hydrogen carbonate: 30.1 g \u00f7 84.01 g/mol = 0.358 mol',
    'Ratio from the equation, 2 NaHCO\u2083 : 1 Na\u2082CO\u2083: 0.358 mol \u00d7 1 \u00f7 2 = 0.179 mol of Na\u2082CO\u2083',
    'Mass of sodium carbonate: 0.179 mol \u00d7 105.99 g/mol = 19.0 g',
  ]);
  const lime = P.massQuestion(entry(1, 'CaCO3 -> CaO + CO2'), fixed(0, 0, 0.1, 0.24), true);
  // Exam masses: CaCO3 100, CaO 56; 25 / 100 = 0.25 mol; 0.25 × 56 = 14 g.
  assert.deepEqual(P.massWorking(lime), [
    'Moles of calcium carbonate: 25 g \u00f7 100.0 g/mol = 0.250 mol',
    'Ratio from the equation, 1 CaCO\u2083 : 1 CaO: the same, 0.250 mol of CaO',
    'Mass of calcium oxide: 0.250 mol \u00d7 56.0 g/mol = 14.0 g',
  ]);
});

test('marking a typed mass: figures, units and the three slips', async (t) => {
  // 30.1 g of NaHCO3 (84.006) gives 30.1 / 84.006 / 2 × 105.986 = 18.988 g of Na2CO3.
  const q = P.massQuestion(entry(1, 'NaHCO3 -> Na2CO3 + H2O + CO2'), fixed(0, 0, 0.9, 0.6, 0.05), false);
  const n = 30.1 / (22.990 + 1.0080 + 12.011 + 3 * 15.999), mA = 2 * 22.990 + 12.011 + 3 * 15.999, mG = 84.006;
  const right = 'Right.', NOT = 'Not right.', MASS = 'Give a mass, in g.';
  const cases = [ // typed, right, text
    ['18.99', true, right],
    ['19.0', true, right],
    ['19.0 g', true, right],
    ['19.0g', true, right],
    ['18.8', true, right], // within 1%
    ['19', true, 'Right. Give it to 3 significant figures, as the data: 19.0 g.'],
    ['0.0190 kg', true, right],
    ['18988 mg', true, right],
    ['0.000019 t', true, 'Right. Give it to 3 significant figures, as the data: 19.0 g.'],
    ['18.7', false, NOT],
    ['20', false, NOT],
    ['2', false, NOT],
    [String(n * mA), false, 'Not right: this leaves out the ratio from the equation, 2 NaHCO\u2083 : 1 Na\u2082CO\u2083.'],
    [(n * mA).toPrecision(3), false, 'Not right: this leaves out the ratio from the equation, 2 NaHCO\u2083 : 1 Na\u2082CO\u2083.'],
    [(n * 2 * mA).toPrecision(3), false, 'Not right: this turns the ratio from the equation upside down; it is 2 NaHCO\u2083 : 1 Na\u2082CO\u2083.'],
    [(30.1 / mA / 2 * mG).toPrecision(3), false,
      'Not right: this swaps the two molar masses: divide by the molar mass of NaHCO\u2083 and multiply by that of Na\u2082CO\u2083.'],
    ['0.179 mol', false, MASS],
    ['4 dm3', false, MASS],
    ['19 grams', true, 'Right. Give it to 3 significant figures, as the data: 19.0 g.'],
    ['19 cm3', false, MASS],
    ['', false, MASS],
    ['nineteen', false, MASS],
    ['-19', false, NOT],
  ];
  for (const [typed, ok, text] of cases) {
    await t.test(JSON.stringify(typed), () => {
      const m = P.markMass(q, typed);
      assert.deepEqual([m.right, m.text], [ok, text]);
      assert.equal(m.working.length, text === MASS ? 0 : 3);
    });
  }

  await t.test('an answer to the figures it was typed with is right (2.24 g: "2.2" and "2.24")', () => {
    // 2.0 g of CaCO3 (100.086) gives 2.0 / 100.086 × 112.102... here: 4.0 g of Mg gives MgCl2.
    const mg = P.massQuestion(entry(1, 'Mg + HCl -> MgCl2 + H2'), fixed(0, 0.4, 0.9, 0.0, 0.0), false);
    assert.equal(mg.grams, '1.1');
    const want = 1.1 / 24.305 * (24.305 + 2 * 35.45); // 4.3085 g
    for (const typed of [want.toFixed(2), want.toFixed(1), want.toFixed(3)]) assert.ok(P.markMass(mg, typed).right, typed);
    assert.equal(P.markMass(mg, '4.3').text, 'Right.');
    assert.ok(!P.markMass(mg, '4').right, 'one figure is not enough');
  });
});

/*---- Worksheets ----*/

// Sheet -> a plain description: its exercises and the numbers in them.
const described = (s) => [...s.balance.map((e) => e.text), ...s.mass.map((q) => `${q.text} = ${q.answer}`)];

test('worksheets: ten exercises, the same sheet for the same number, level and masses', async (t) => {
  await t.test('ten exercises, six to balance and four on masses, distinct, at the level asked', () => {
    for (const lv of LEVELS) {
      for (const n of [1, 2, 77, 9999]) {
        const s = P.makeSheet(BANK[lv], n, lv, false);
        assert.deepEqual([s.balance.length, s.mass.length], [6, 4]);
        assert.equal(new Set(s.balance).size, 6);
        assert.equal(new Set(s.mass.map((q) => q.entry)).size, 4);
        assert.ok([...s.balance, ...s.mass.map((q) => q.entry)].every((e) => e.level === lv));
        assert.ok(s.balance.every((e) => !P.workedEntry(e).ones));
      }
    }
  });

  await t.test('the same three give the same sheet, without the clock or Math.random', () => {
    const random = Math.random;
    Math.random = () => { throw new Error('Math.random used'); };
    try {
      for (const lv of LEVELS) {
        for (const exam of [false, true]) {
          const a = described(P.makeSheet(BANK[lv], 42, lv, exam));
          const fresh = P.bankLevel(DATA, HEAT, lv);
          assert.deepEqual(described(P.makeSheet(fresh, 42, lv, exam)), a);
        }
      }
    } finally {
      Math.random = random;
    }
  });

  await t.test('another number, level or setting gives another sheet', () => {
    const base = described(P.makeSheet(BANK[2], 5, 2, false));
    assert.notDeepEqual(described(P.makeSheet(BANK[2], 6, 2, false)), base);
    assert.notDeepEqual(described(P.makeSheet(BANK[2], 5, 2, true)), base);
    assert.notDeepEqual(described(P.makeSheet(BANK[1], 5, 1, false)), base);
    const firsts = new Set(Array.from({ length: 50 }, (_, i) => described(P.makeSheet(BANK[1], i + 1, 1, false)).join('|')));
    assert.equal(firsts.size, 50);
  });

  await t.test('sheet numbers', () => {
    const cases = [['1', 1], [' 9999 ', 9999], ['0', null], ['10000', null], ['2.5', null], ['', null], ['-3', null], ['abc', null]];
    for (const [typed, n] of cases) {
      const got = P.readSheetNo(typed);
      assert.deepEqual(got, n ?? { error: 'Give a sheet number from 1 to 9999.' }, typed);
    }
  });
});
