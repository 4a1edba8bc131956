'use strict';
// The Balancer as students use it: the box read as they mean it, hints for their typing
// mistakes, skeletons and half-equations completed, one account of what is oxidised and
// reduced, the answer kept hidden while they practise, input of any size, one spoken summary,
// the catalogue opened by keyboard and what is open printed. Every answer shown is checked
// by the exact judge, from the text it carries for copying.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { browserPerFile, openPage } = require('../lib/browser');
const { engine } = require('../lib/modules');
const { textBalancesExactly } = require('../lib/exact-balance');

const { BAL } = engine();
const BOXES = ['eqRead', 'eqMsg', 'eqHint', 'eqCheck', 'eqBal', 'eqAtoms', 'eqOx', 'eqHalf'];
const browser = browserPerFile();

// Every container's text, the answer's plain text and the oxidation list's marks.
const read = (page) => page.evaluate((ids) => ({
  ...Object.fromEntries(ids.map((id) => [id, document.getElementById(id).textContent])),
  answer: document.querySelector('#eqBal [data-text]')?.dataset.text ?? null,
  how: document.querySelector('#eqBal .how')?.textContent ?? '',
  marks: [...document.querySelectorAll('#eqOx > ul > li')].map((li) => [...li.querySelectorAll('em')].map((e) => e.textContent)),
}), BOXES);

// Opens the hidden answer and waits for the Balancer to rebuild with it (on the toggle event).
async function showAnswer(page) {
  await page.click('#eqBal summary');
  await page.waitForFunction(() => document.querySelector('#eqBal details').open && document.getElementById('eqHalf').textContent !== '');
}

// Types the text as one input event (as a paste does), in the medium given.
async function type(page, text, medium = 'acidic') {
  await page.check(`[name=medium][value=${medium}]`);
  await page.fill('#eqIn', text);
  return read(page);
}

test('reading what students type', async (t) => {
  const { page, errors } = await openPage(browser.context, '#balance');
  t.after(() => page.close());

  const readings = [ // typed, the answer's text, whether "Read as" shows
    ['Cr2O7 2- + Fe2+ + H+ -> Cr3+ + Fe3+ + H2O', 'Cr2O7^2- + 6Fe2+ + 14H+ -> 2Cr3+ + 6Fe3+ + 7H2O', true],
    ['Ba 2+ + SO4 2- -> BaSO4', 'Ba2+ + SO4^2- -> BaSO4', true],
    ['Fe 3+ + e- -> Fe 2+', 'Fe3+ + e- -> Fe2+', true],
    ['Ba(2+) + SO4(2-) -> BaSO4', 'Ba2+ + SO4^2- -> BaSO4', true],
    ['CaSO4·½H2O -> CaSO4 + H2O', '2CaSO4.0.5H2O -> 2CaSO4 + H2O', true],
    ['H2 + O2 —> H2O', '2H2 + O2 -> 2H2O', true],
    ['H2 + O2 –> H2O', '2H2 + O2 -> 2H2O', false],
    ['H2 + O2 --> H2O', '2H2 + O2 -> 2H2O', true],
    ['H2 + O2 ⟶ H2O', '2H2 + O2 -> 2H2O', false],
    ['H2 + O2 — H2O', '2H2 + O2 -> 2H2O', true],
    ['2H2 + O2 -> 2H2O', '2H2 + O2 -> 2H2O', false],
    ['MnO4− + Fe2+ + H+ → Mn2+ + Fe3+ + H2O', 'MnO4- + 5Fe2+ + 8H+ -> Mn2+ + 5Fe3+ + 4H2O', false],
  ];
  await t.test('charges after a space or in brackets, halves, long arrows', async () => {
    for (const [typed, answer, reread] of readings) {
      const r = await type(page, typed);
      assert.equal(r.eqMsg, '', typed);
      assert.equal(r.answer, answer, typed);
      assert.ok(textBalancesExactly(BAL, r.answer), `${typed}: ${r.answer}`);
      assert.equal(r.eqRead !== '', reread, `${typed}: ${r.eqRead}`);
      assert.equal(await page.inputValue('#eqIn'), typed, 'the box itself is never rewritten');
    }
  });

  const fractions = [ // typed, verdict, what "Read as" shows
    ['C2H6 + 3.5O2 -> 2CO2 + 3H2O', 'Balanced, with fractions: multiply every coefficient by 2 for whole numbers.', 'Read as: C2H6 + 7/2O2 → 2CO2 + 3H2O'],
    ['C2H6 + 3.5 O2 -> 2CO2 + 3H2O', 'Balanced, with fractions: multiply every coefficient by 2 for whole numbers.', 'Read as: C2H6 + 7/2O2 → 2CO2 + 3H2O'],
    ['C2H6 + 7/2 O2 -> 2CO2 + 3H2O', 'Balanced, with fractions: multiply every coefficient by 2 for whole numbers.', 'Read as: C2H6 + 7/2O2 → 2CO2 + 3H2O'],
    ['H2 + ½ O2 -> H2O', 'Balanced, with fractions: multiply every coefficient by 2 for whole numbers.', 'Read as: H2 + 1/2O2 → H2O'],
    ['C4H10 + 6.5O2 -> 4CO2 + 5H2O', 'Balanced, with fractions: multiply every coefficient by 2 for whole numbers.', 'Read as: C4H10 + 13/2O2 → 4CO2 + 5H2O'],
    ['C2H6 + 3.5O2 -> 2CO2 + 2H2O', 'Not balanced: H, O', 'Read as: C2H6 + 7/2O2 → 2CO2 + 2H2O'],
  ];
  await t.test('a decimal or fraction before a formula is the coefficient, never part of the formula', async () => {
    for (const [typed, verdict, as] of fractions) {
      const r = await type(page, typed);
      assert.deepEqual([r.eqCheck, r.eqRead, r.eqMsg], [verdict, as, ''], typed);
    }
  });

  const hints = [ // typed, the hint beside the engine's message (or the answer)
    ['naoh + hcl -> nacl + h2o', 'Element symbols start with a capital letter: NaOH, not naoh.'],
    ['Fe+3 + e- -> Fe2+', 'Write the charge after the number: Fe3+ or Fe^3+.'],
    ['H2 + O2 -> H20', 'Oxygen is the letter O, not the digit 0: H2O, not H20.'],
    ['H2 -> H2O -> O2', 'Write one arrow only, between the reactants and the products.'],
    ['H2 + O2 ⇒ H2O -> H2O2', 'Write one arrow only, between the reactants and the products.'],
    ['Cr2O72 - -> Cr3+', 'Cr2O72 - gives 72 atoms of O: if 2- is the charge, write Cr2O7^2-.'],
  ];
  await t.test('hints for the typing mistakes students make, the engine message kept', async () => {
    for (const [typed, hint] of hints) {
      const r = await type(page, typed);
      assert.ok(r.eqHint.startsWith(hint), `${typed}: ${r.eqHint}`);
      assert.ok(r.eqMsg !== '' || r.answer, `${typed}: a message or an answer beside the hint`);
    }
    assert.equal((await type(page, 'naoh + hcl -> nacl + h2o')).eqMsg, 'Unexpected "n" in naoh');
    assert.equal((await type(page, 'H2 + O2 ⇒ H2O -> H2O2')).eqMsg, 'Use an arrow (->) between reactants and products.');
  });

  await t.test('no page errors', () => assert.deepEqual(errors, []));
});

test('completing skeletons and half-equations', async (t) => {
  const { page, errors } = await openPage(browser.context, '#balance');
  t.after(() => page.close());

  const completions = [ // typed, medium, the answer's text, how it was reached
    ['MnO4- + Fe2+ -> Mn2+ + Fe3+', 'acidic', 'MnO4- + 5Fe2+ + 8H+ -> Mn2+ + 5Fe3+ + 4H2O',
      'Balanced by the half-reaction method, in acidic solution.'],
    ['MnO4- + H2O2 + H+ -> Mn2+ + O2 + H2O', 'acidic', '2MnO4- + 5H2O2 + 6H+ -> 2Mn2+ + 5O2 + 8H2O',
      'Balanced by the half-reaction method, in acidic solution.'],
    ['Fe2+ -> Fe3+', 'acidic', 'Fe2+ -> Fe3+ + e-', 'Completed with 1 e⁻, as a half-equation.'],
    ['MnO4- -> Mn2+', 'acidic', 'MnO4- + 8H+ + 5e- -> Mn2+ + 4H2O', null],
    ['MnO4- + I- -> MnO2 + I2', 'basic', '2MnO4- + 6I- + 4H2O -> 2MnO2 + 3I2 + 8OH-',
      'Balanced by the half-reaction method, in basic solution.'],
    ['Cr2O7^2- + Fe2+ -> Cr3+ + Fe3+', 'acidic', 'Cr2O7^2- + 6Fe2+ + 14H+ -> 2Cr3+ + 6Fe3+ + 7H2O', null],
    ['Cr(OH)3 + ClO3- -> CrO4^2- + Cl-', 'basic', null, null],
  ];
  await t.test('an answer with a line saying how, checked by the exact judge, no error', async () => {
    for (const [typed, medium, answer, how] of completions) {
      const r = await type(page, typed, medium);
      assert.equal(r.eqMsg, '', typed);
      if (answer) assert.equal(r.answer, answer, typed);
      if (how) assert.equal(r.how, how, typed);
      assert.ok(r.how !== '', `${typed}: says how`);
      assert.ok(textBalancesExactly(BAL, r.answer), `${typed}: ${r.answer}`);
      const { L, R } = BAL.parseEquation(r.answer);
      const typedSides = BAL.parseEquation(typed);
      for (const [side, mine] of [[L, typedSides.L], [R, typedSides.R]]) {
        for (const sp of mine) assert.ok(side.some((x) => x.f === sp.f && x.charge === sp.charge), `${typed}: ${sp.f} kept on its side`);
      }
      // The half-reaction section below says the same, never the opposite.
      const half = await page.$eval('#eqHalf', (e) => [e.querySelector('.eqbig')?.textContent ?? null, e.textContent]);
      if (half[0] !== null) assert.equal(half[0], await page.$eval('#eqBal .eqline', (e) => e.textContent), typed);
      else assert.doesNotMatch(half[1], /Could not|No element changes/, typed);
    }
  });

  const stays = [ // typed, message, next step
    ['H2 + O2 -> H2O + H2O2', 'This has 2 independent balanced forms: it mixes separate reactions.', 'Write each reaction separately.'],
    ['Na -> Cl', 'Na appears only on the left side, so the equation cannot be balanced. Check the formulas.',
      'Adding water, H⁺, OH⁻ or electrons does not balance it either.'],
    ['NaOH + HCl -> NaCl + H2O + Cl2', 'This cannot be balanced with all substances on the sides given'
      + ' (a substance may be on the wrong side, or not take part).', 'Adding water, H⁺, OH⁻ or electrons does not balance it either.'],
  ];
  await t.test('what cannot be completed keeps its message, with a next step', async () => {
    for (const [typed, msg, next] of stays) {
      const r = await type(page, typed);
      assert.deepEqual([r.eqMsg, r.eqHint, r.eqBal, r.answer], [msg, next, '', null], typed);
    }
  });

  await t.test('no page errors', () => assert.deepEqual(errors, []));
});

test('one account of what is oxidised and reduced', async (t) => {
  const { page, errors } = await openPage(browser.context, '#balance');
  t.after(() => page.close());
  // The substances where a number changes are marked, counted with the balanced coefficients:
  // water's H goes to H₂ beside the hydride's; two of superoxide's O end in the carbonate; the
  // nitrate's O gives the O₂.
  const cases = [ // typed, the marks of each species in the list, what the section explains
    ['NaH + H2O -> NaOH + H2', [['(oxidised)'], ['(reduced)'], [], ['(oxidised and reduced)']], /H is both oxidised and reduced/],
    ['KO2 + CO2 -> K2CO3 + O2', [['(oxidised and reduced)'], [], ['(reduced)'], ['(oxidised)']], /O is both oxidised and reduced/],
    ['2Pb(NO3)2 -> 2PbO + 4NO2 + O2', [['(oxidised)', '(reduced)'], [], ['(reduced)'], ['(oxidised)']], /in one substance, Pb\(NO3\)2/],
    ['Fe + O2 -> Fe2O3', [['(oxidised)'], ['(reduced)'], ['(reduced)', '(oxidised)']], /in one substance, Fe2O3/],
  ];
  for (const [typed, marks, why] of cases) {
    await t.test(typed, async () => {
      await type(page, typed);
      // With coefficients typed the section sits behind the answer: open it.
      if (await page.$('#eqBal summary')) await showAnswer(page);
      const r = await read(page);
      assert.deepEqual(r.marks, marks);
      assert.match(r.eqHalf, why);
      assert.match(r.eqHalf, /The balanced equation above is complete\.$/);
      assert.doesNotMatch(r.eqHalf, /Could not find both|No element changes/);
    });
  }
  await t.test('no page errors', () => assert.deepEqual(errors, []));
});

test('practising: the answer stays hidden until asked for, on screen and on paper', async (t) => {
  const { page, errors } = await openPage(browser.context, '#balance');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quiventa-balancer-'));
  t.after(async () => {
    await page.close();
    fs.rmSync(dir, { recursive: true, force: true });
  });
  const printed = async () => {
    const file = path.join(dir, `${Date.now()}.pdf`);
    await page.pdf({ path: file, format: 'A4' });
    return execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' });
  };

  const cases = [ // typed with wrong coefficients, a text only the answer holds
    ['C3H8 + 4O2 -> 3CO2 + 4H2O', /5\s*O2/],
    ['2MnO4- + Fe2+ + H+ -> Mn2+ + Fe3+ + H2O', /8\s*H\+|5\s*Fe/],
    ['MnO4- + 2Fe2+ -> Mn2+ + Fe3+', /8\s*H\+|5\s*Fe/],
  ];
  for (const [typed, answer] of cases) {
    await t.test(typed, async () => {
      await type(page, typed);
      assert.doesNotMatch(await page.evaluate(() => document.body.innerText), answer, 'screen');
      assert.equal((await read(page)).eqHalf, '', 'no half-reactions before the answer is asked for');
      assert.doesNotMatch(await printed(), answer, 'paper');
      await showAnswer(page);
      assert.match(await page.evaluate(() => document.body.innerText), answer, 'shown once asked for');
      assert.notEqual((await read(page)).eqHalf, '', 'and the half-reactions with it');
      await page.click('#eqBal summary');
    });
  }
  await t.test('printed without coefficients: the typed text, every reason and the answer', async () => {
    await type(page, 'MnO4- + Fe2+ + H+ -> Mn2+ + Fe3+ + H2O');
    const text = await printed();
    assert.match(text, /MnO4- \+ Fe2\+ \+ H\+ -> Mn2\+ \+ Fe3\+ \+ H2O/, 'the typed text');
    assert.match(text, /Sum of oxidation numbers/, 'the reasons, expanded');
    assert.match(text, /5\s*Fe/, 'the answer');
    assert.doesNotMatch(text, /What happens when substances are heated|Show the answer|Why/);
  });
  await t.test('no page errors', () => assert.deepEqual(errors, []));
});

test('input of any size, any number', async (t) => {
  const { page, errors } = await openPage(browser.context, '#balance');
  t.after(() => page.close());
  const LIMIT = 'This is longer than the Balancer takes: at most 30 substances and 1,000 characters.';
  const species = (n) => Array.from({ length: n }, (_, i) => `C${i + 1}H${2 * i + 4}`).join(' + ');
  const cases = [ // what, typed, message or verdict, the container
    ['a 100 kB paste', 'H2 + O2 -> H2O '.repeat(6700), LIMIT, 'eqMsg'],
    ['31 substances', species(30) + ' -> CO2', LIMIT, 'eqMsg'],
    ['1,001 characters', 'H2 + O2 -> H2O' + ' '.repeat(990), LIMIT, 'eqMsg'],
    ['a coefficient of 0', '0H2 + 0O2 -> 0H2O', 'A coefficient of 0 removes that substance: leave it out or use 1 or more.', 'eqCheck'],
    ['past 2^53, out by 2 H', '9007199254740993H2 + 4503599627370496O2 -> 9007199254740992H2O', 'Not balanced: H', 'eqCheck'],
    ['past 2^53, balanced', '9007199254740994H2 + 4503599627370497O2 -> 9007199254740994H2O',
      'Balanced, but every coefficient can be divided by 4503599627370497.', 'eqCheck'],
  ];
  for (const [what, typed, msg, box] of cases) {
    await t.test(what, async () => {
      const r = await type(page, typed);
      assert.equal(r[box], msg);
      if (box === 'eqMsg') assert.deepEqual([r.eqBal, r.eqAtoms, r.eqOx, r.eqHalf], ['', '', '', ''], 'nothing else computed');
    });
  }
  await t.test('30 substances are still taken', async () => {
    assert.notEqual((await type(page, species(29) + ' -> CO2')).eqMsg, LIMIT);
  });
  await t.test('a 400-digit coefficient: never NaN or Infinity', async () => {
    await type(page, '1' + '0'.repeat(399) + 'H2 + O2 -> H2O');
    const text = await page.$eval('#pane-balance', (p) => p.innerText);
    assert.doesNotMatch(text, /NaN|Infinity/);
    assert.notEqual((await read(page)).eqCheck, '');
  });
  await t.test('no page errors', () => assert.deepEqual(errors, []));
});

test('screen readers hear one summary once typing pauses', async (t) => {
  const { page, errors } = await openPage(browser.context, '#balance');
  t.after(() => page.close());
  await t.test('a dichromate equation typed key by key', async () => {
    await page.evaluate(() => {
      window.__said = [];
      new MutationObserver(() => window.__said.push(document.getElementById('eqSay').textContent))
        .observe(document.getElementById('eqSay'), { childList: true, characterData: true, subtree: true });
    });
    await page.type('#eqIn', 'Cr2O7 2- + Fe2+ + H+ -> Cr3+ + Fe3+ + H2O', { delay: 15 });
    await page.waitForTimeout(1600);
    assert.deepEqual(await page.evaluate(() => window.__said),
      ['Balanced: Cr2O7^2- + 6Fe2+ + 14H+ -> 2Cr3+ + 6Fe3+ + 7H2O']);
  });
  await t.test('the verdict, not the answer, while practising', async () => {
    await page.fill('#eqIn', 'H2 + O2 -> 2H2O');
    await page.waitForTimeout(1600);
    assert.equal(await page.$eval('#eqSay', (e) => e.textContent), 'Not balanced: H');
  });
  await t.test('the live region is the only one, and the equation has a name', async () => {
    await page.fill('#eqIn', 'H2 + O2 -> H2O');
    assert.deepEqual(await page.$$eval('[aria-live]', (es) => es.map((e) => e.id)), ['eqSay']);
    assert.equal(await page.$eval('#eqBal .eqline', (e) => e.getAttribute('aria-label')), 'Balanced equation: 2H2 + O2 -> 2H2O');
  });
  await t.test('no page errors', () => assert.deepEqual(errors, []));
});

test('the catalogue opens in the Balancer by keyboard and shows that it can', async (t) => {
  const { page, errors } = await openPage(browser.context);
  t.after(() => page.close());
  await t.test('Tab reaches an equation, Enter opens it', async () => {
    await page.fill('#fq', 'limestone');
    await page.focus('#fg');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.matches('#tbl td.eqc')), true);
    await page.keyboard.press('Enter');
    assert.equal(await page.$eval('.tab.on', (b) => b.dataset.tab), 'balance');
    assert.equal(await page.inputValue('#eqIn'), 'CaCO3 -> CaO + CO2');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'eqIn', 'the focus goes to the equation, not the page');
  });
  await t.test('a label shows it without hover, on a phone too, and the cells keep their text', async () => {
    await page.click('.tab[data-tab=table]');
    await page.fill('#fq', '');
    for (const width of [1280, 390]) {
      await page.setViewportSize({ width, height: 800 });
      const cue = await page.$eval('#tbl td.eqc:has(.arr)', (c) => [getComputedStyle(c, '::after').content, c.textContent]);
      assert.equal(cue[0], '"Balance ›"', `${width}px`);
      assert.doesNotMatch(cue[1], /Balance/);
    }
    assert.equal(await page.$eval('#tbl tr:nth-child(3) td.eqc', (c) => c.tabIndex), -1, 'no decomposition: nothing to open');
  });
  await t.test('no page errors', () => assert.deepEqual(errors, []));
});

test('on a 320 px phone a one-line equation shows whole in the box', async (t) => {
  const { page, errors } = await openPage(browser.context, '#balance');
  t.after(() => page.close());
  await page.setViewportSize({ width: 320, height: 700 });
  await page.fill('#eqIn', 'MnO4- + Fe2+ + H+ -> Mn2+ + Fe3+ + H2O');
  const [scroll, client] = await page.$eval('#eqIn', (e) => [e.scrollWidth, e.clientWidth]);
  assert.ok(scroll <= client, `${scroll} > ${client}`);
  await page.focus('#eqIn');
  await page.keyboard.press('Enter');
  assert.equal(await page.inputValue('#eqIn'), 'MnO4- + Fe2+ + H+ -> Mn2+ + Fe3+ + H2O', 'Enter breaks no line');
  assert.deepEqual(errors, []);
});

