'use strict';
// Chemistry in words, in a real browser: names and word equations in the box, the name of each
// species of the answer, what happens for reactants and an arrow (with the rule named and the
// catalogue opened at its row), the type of reaction, redox told right, ⇌ kept and the
// capital-letter hint first. Every equation shown is checked by the exact judge, and the formula
// mass by atomic weights typed here.
const test = require('node:test');
const assert = require('node:assert/strict');
const { browserPerFile, openPage } = require('../lib/browser');
const { engine } = require('../lib/modules');
const { textBalancesExactly } = require('../lib/exact-balance');

const { BAL } = engine();
const browser = browserPerFile();
const BOXES = ['eqRead', 'eqMsg', 'eqHint', 'eqPredict', 'eqBal', 'eqType', 'eqPpt', 'eqMass', 'eqOx', 'eqHalf'];

// Every container's text, the answer's text to copy and the names its species carry.
const read = (page) => page.evaluate((ids) => ({
  ...Object.fromEntries(ids.map((id) => [id, document.getElementById(id).innerText.trim()])),
  answer: document.querySelector('#eqBal [data-text]')?.dataset.text ?? null,
  titles: [...document.querySelectorAll('#eqBal .eqline span[title]')].map((s) => s.title),
}), BOXES);

async function type(page, text) {
  await page.fill('#eqIn', text);
  return read(page);
}

test('names and word equations in the box', async (t) => {
  const { page, errors } = await openPage(browser.context, '#balance');
  t.after(() => page.close());

  await t.test('a word equation: read as its symbol equation, balanced with states, each species named', async () => {
    const r = await type(page, 'calcium carbonate + hydrochloric acid -> calcium chloride + water + carbon dioxide');
    assert.equal(r.eqRead, 'Read as: CaCO3(s) + HCl(aq) → CaCl2(aq) + H2O(l) + CO2(g)');
    assert.equal(r.answer, 'CaCO3(s) + 2HCl(aq) -> CaCl2(aq) + H2O(l) + CO2(g)');
    assert.ok(textBalancesExactly(BAL, r.answer));
    assert.deepEqual(r.titles, ['calcium carbonate', 'hydrochloric acid', 'calcium chloride', 'water', 'carbon dioxide']);
    assert.equal(r.eqType, 'Type of reaction: neutralisation.');
  });

  await t.test('a name alone: its formula, then its formula mass worked out', async () => {
    const r = await type(page, 'iron(III) sulfate');
    assert.equal(r.eqRead, 'Read as: Fe2(SO4)3');
    // Fe 55.845, S 32.06, O 15.999 (IUPAC 2021 abridged): 2 × 55.845 + 3 × 32.06 + 12 × 15.999.
    const mr = 2 * 55.845 + 3 * 32.06 + 12 * 15.999;
    assert.match(r.eqMass, new RegExp(`Mr = ${mr.toFixed(2).replace('.', '\\.')}`));
  });

  await t.test('an unknown name is the message, with the nearest known names, and nothing else is shown', async () => {
    const r = await type(page, 'copper sulfate + zinc ->');
    assert.match(r.eqMsg, /^Unknown name: copper sulfate\. Did you mean .*copper\(II\) sulfate.*\?$/);
    assert.deepEqual([r.eqBal, r.eqPredict, r.eqOx, r.eqRead], ['', '', '', '']);
  });

  await t.test('names that fit no rule keep the engine\'s message, and say how they were read', async () => {
    const r = await type(page, 'sodium and chlorine');
    assert.deepEqual([r.eqRead, r.eqMsg, r.eqPredict], ['Read as: Na(s) + Cl2(g) →', 'Both sides need at least one substance.', '']);
  });

  await t.test('without an arrow, the capital-letter hint comes before the arrow message', async () => {
    const r = await type(page, 'caco3');
    assert.equal(r.eqMsg, 'Element symbols start with a capital letter: CaCO3, not caco3.');
    assert.equal(r.eqHint, 'Use an arrow (->) between reactants and products.');
  });

  await t.test('no page errors', () => assert.deepEqual(errors, []));
});

test('what happens, the type of reaction and redox told right', async (t) => {
  const { page, errors } = await openPage(browser.context, '#balance');
  t.after(() => page.close());

  const predictions = [ // typed, the rule's sentence (its start), the answer's text, what is seen
    ['Mg(s) + HCl(aq) ->', 'A metal and an acid: magnesium', 'Mg(s) + 2HCl(aq) -> MgCl2(aq) + H2(g)', ''],
    ['Zn(s) + CuSO4(aq) ->', 'Displacement: zinc is more reactive than copper', 'Zn(s) + CuSO4(aq) -> ZnSO4(aq) + Cu(s)', ''],
    ['Cl2(aq) + KI(aq) ->', 'Displacement: chlorine', 'Cl2(aq) + 2KI(aq) -> 2KCl(aq) + I2(aq)', ''],
    ['Ag+(aq) + Cl-(aq) ->', 'Ions mixed', 'Ag+(aq) + Cl-(aq) -> AgCl(s)', 'Silver chloride, AgCl, forms as a white precipitate.'],
    ['AgNO3(aq) + NaCl(aq) ->', 'Precipitation', 'AgNO3(aq) + NaCl(aq) -> AgCl(s) + NaNO3(aq)', 'Silver chloride, AgCl, forms as a white precipitate.'],
    ['magnesium reacts with oxygen', 'Burning in oxygen: magnesium', '2Mg(s) + O2(g) -> 2MgO(s)', ''],
  ];
  await t.test('reactants and an arrow: the rule named in one sentence, the equation balanced', async () => {
    for (const [typed, rule, answer, seen] of predictions) {
      const r = await type(page, typed);
      assert.ok(r.eqPredict.startsWith(rule), `${typed}: ${r.eqPredict}`);
      assert.equal(r.answer, answer, typed);
      assert.ok(textBalancesExactly(BAL, r.answer), r.answer);
      assert.deepEqual([r.eqMsg, r.eqPpt], ['', seen], typed);
    }
    const named = await type(page, 'magnesium reacts with oxygen');
    assert.equal(named.eqRead, 'Read as: Mg(s) + O2(g) →');
  });

  await t.test('no reaction is said, with no equation; a salt without (aq) is asked for it', async () => {
    let r = await type(page, 'Cu(s) + ZnSO4(aq) ->');
    assert.deepEqual([r.eqPredict, r.eqBal, r.eqMsg], ['No reaction: copper is less reactive than zinc.', '', '']);
    r = await type(page, 'Zn + CuSO4 ->');
    assert.deepEqual([r.eqMsg, r.eqHint, r.eqPredict], ['Both sides need at least one substance.',
      'Add (aq) to a solution, e.g. CuSO4(aq), to see what happens.', '']);
  });

  await t.test('a catalogue substance and an arrow: its equation, observation, and a link to its row', async () => {
    const r = await type(page, 'CaCO3 ->');
    assert.match(r.eqPredict, /^Thermal decomposition, as the heating catalogue gives it for calcium carbonate \(limestone\)\.\n+Needs strong heat.*\n+See calcium carbonate \(limestone\) in the heating catalogue$/s);
    assert.equal(r.answer, 'CaCO3 -> CaO + CO2');
    // A search left in the catalogue would hide the row: the link clears it.
    await page.$eval('#fq', (q) => { q.value = 'nitrate'; });
    await page.click('#eqPredict a.catlink');
    const at = await page.evaluate(() => ({
      tab: document.querySelector('.tab.on').dataset.tab, search: document.getElementById('fq').value,
      row: document.activeElement.closest('tr')?.cells[0].textContent,
    }));
    assert.deepEqual(at, { tab: 'table', search: '', row: 'Calcium carbonate (limestone)' });
    await page.click('.tab[data-tab=balance]');
  });

  const kinds = [ // typed, the type line
    ['Zn + CuSO4 -> ZnSO4 + Cu', 'Type of reaction: displacement, redox (Zn is oxidised; Cu is reduced).'],
    ['Cl2 + NaOH -> NaCl + NaClO + H2O', 'Type of reaction: redox (Cl is oxidised and reduced), disproportionation.'],
    ['2KClO3 -> 2KCl + 3O2', 'Type of reaction: thermal decomposition, redox (O is oxidised; Cl is reduced).'],
    ['CH3COOH + C2H5OH -> CH3COOC2H5 + H2O', ''],
  ];
  await t.test('the type of reaction under the balanced equation', async () => {
    for (const [typed, line] of kinds) assert.equal((await type(page, typed)).eqType, line, typed);
  });

  await t.test('the reasons name where a number changes, never a spectator of the same element', async () => {
    let r = await type(page, 'Cu + HNO3 -> Cu(NO3)2 + NO + H2O');
    assert.match(r.eqOx, /N is reduced from \+5 in HNO3 to \+2 in NO; N in Cu\(NO3\)2 is unchanged\./);
    assert.match(r.eqOx, /HNO3, nitric acid: H \+1, O −2, N \+5 \(reduced\)/);
    assert.doesNotMatch(r.eqHalf, /Could not|cannot split/);
    r = await type(page, 'KMnO4 + HCl -> KCl + MnCl2 + Cl2 + H2O');
    assert.match(r.eqOx, /Cl is oxidised from −1 in HCl to 0 in Cl2; Cl in KCl and MnCl2 is unchanged\./);
    r = await type(page, 'NH4NO3 -> N2O + H2O');
    assert.match(r.eqOx, /NH4NO3, ammonium nitrate: O −2, N −3 in NH₄⁺ \(oxidised\), N \+5 in NO₃⁻ \(reduced\), H \+1/);
    r = await type(page, 'CH3COOH + C2H5OH -> CH3COOC2H5 + H2O');
    assert.match(r.eqOx, /The oxidation numbers of C in CH3COOH, C2H5OH and CH3COOC2H5 are averages over the molecule's C atoms, so no change is marked\./);
    assert.equal(await page.$$eval('#eqOx em', (es) => es.length), 0);
  });

  await t.test('the half-reaction section on the ions: Mg + HCl, in its simplest form', async () => {
    const r = await type(page, 'Mg + HCl -> MgCl2 + H2');
    assert.match(r.eqHalf, /^Half-reactions \(acidic solution\)\n+Worked on the ions, with the compounds that dissolve taken as in solution\./);
    assert.match(r.eqHalf, /Mg → Mg2\+ \+ 2e−/);
    assert.match(r.eqHalf, /2H\+ \+ 2e− → H2/);
    const text = await page.$eval('#eqHalf [data-text]', (e) => e.dataset.text);
    assert.equal(text, 'Mg + 2H+ -> Mg2+ + H2');
    assert.ok(textBalancesExactly(BAL, text));
    assert.match((await type(page, 'H2 + O2 -> H2O')).eqHalf, /Cancel H₂O on both sides: H2 → 2H\+ \+ 2e−/);
  });

  await t.test('⇌ stays in the answer and in the text Copy gives', async () => {
    await type(page, 'N2 + H2 <=> NH3');
    assert.equal(await page.$eval('#eqBal .arr', (e) => e.textContent), '⇌');
    const copied = await page.evaluate(() => new Promise((done) => {
      navigator.clipboard.writeText = (text) => {
        done(text);
        return Promise.resolve();
      };
      document.querySelector('#eqBal button.copy').click();
    }));
    assert.equal(copied, 'N2 + 3H2 ⇌ 2NH3');
    assert.ok(textBalancesExactly(BAL, copied.replace('⇌', '->')));
  });

  await t.test('axe finds nothing in predictions and names, light and dark, wide and narrow; no sideways scroll', async () => {
    await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
    for (const scheme of ['light', 'dark']) {
      for (const width of [1280, 320]) {
        await page.emulateMedia({ colorScheme: scheme });
        await page.setViewportSize({ width, height: 800 });
        for (const typed of ['CaCO3 ->', 'calcium carbonate + hydrochloric acid -> calcium chloride + water + carbon dioxide',
          'NH4NO3 -> N2O + H2O']) {
          await type(page, typed);
          const found = await page.evaluate(async () => (await window.axe.run('#pane-balance')).violations
            .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
          assert.deepEqual(found, [], `${scheme}, ${width}px: ${typed}`);
          const widths = await page.$eval('#pane-balance .sec', (sec) => [sec.scrollWidth, sec.clientWidth,
            document.documentElement.scrollWidth, innerWidth]);
          assert.ok(widths[0] <= widths[1] && widths[2] <= widths[3], `${width}px ${typed}: ${widths}`);
        }
      }
    }
    await page.emulateMedia({ colorScheme: 'light' });
    await page.setViewportSize({ width: 1280, height: 720 });
  });

  await t.test('no page errors', () => assert.deepEqual(errors, []));
});
