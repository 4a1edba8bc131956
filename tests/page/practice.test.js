'use strict';
// Practice and worksheets in a real browser: nothing of them at load, the bank parsed on
// first use; balancing practice marked and scored, its answer nowhere in sight until asked
// for; reacting-mass questions marked against arithmetic done here from atomic weights typed
// in; worksheets the same for the same number across loads and in the offline copy, printed
// alone with the answers after a page break; all of it from the keyboard, announced once.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { pathToFileURL } = require('node:url');
const { browserPerFile, openPage, saveOffline } = require('../lib/browser');
const { engine, pageModule, PAGE_DIR } = require('../lib/modules');
const { textBalancesExactly, writtenCoefficients } = require('../lib/exact-balance');

const { BAL } = engine();
const { readBox } = pageModule('chem/reading.js');
const { answerOf } = pageModule('chem/workout.js');
const AXE = require.resolve('axe-core/axe.min.js');

// IUPAC CIAAW abridged standard atomic weights (2021 table), and as exam data sheets round them.
const IUPAC = {
  H: 1.0080, Li: 6.94, C: 12.011, N: 14.007, O: 15.999, Na: 22.990, Mg: 24.305, Al: 26.982, Si: 28.085,
  P: 30.974, S: 32.06, Cl: 35.45, K: 39.098, Ca: 40.078, Ti: 47.867, Cr: 51.996, Mn: 54.938, Fe: 55.845,
  Co: 58.933, Cu: 63.546, Zn: 65.38, Br: 79.904, Ag: 107.87, I: 126.90, Ba: 137.33, Hg: 200.59, Pb: 207.2,
};
const SHEET = { Cl: 35.5, Cu: 63.5 };
const massOf = (sp, exam) => Object.entries(sp.counts)
  .reduce((s, [el, n]) => s + n * (exam ? SHEET[el] ?? Math.round(IUPAC[el]) : IUPAC[el]), 0);

const browser = browserPerFile();

// The Balancer's boxes and the practice controls as a student sees them.
const state = (page) => page.evaluate(() => {
  const $ = (s) => document.querySelector(s);
  return {
    box: $('#eqIn').value, check: $('#eqCheck').textContent, score: $('#score').textContent,
    focus: document.activeElement.id, caret: $('#eqIn').selectionStart, next: !$('#next').hidden,
    open: !!$('#eqBal details')?.open, shown: document.body.innerText,
    answerBearing: ['#eqAtoms', '#eqMoles', '#eqIonic', '#eqHalf'].map((s) => $(s).textContent).join(''),
  };
});

// Box text, medium -> the engine's answer for it as plain text (coefficients written).
function answerFor(box, medium) {
  const read = readBox(box);
  const a = answerOf(read.L, read.R, medium);
  assert.ok(textBalancesExactly(BAL, a.text), a.text);
  return a;
}

// Waits until the one live region says the text.
const said = (page, text) => page.waitForFunction((t) => document.getElementById('eqSay').textContent === t, text);

// Types into the box as a student does, one input event.
async function typeBox(page, text) {
  await page.fill('#eqIn', text);
  return state(page);
}

test('nothing of practice runs at load; the bank is parsed on first use, once', async () => {
  const page = await browser.context.newPage();
  await page.addInitScript(() => {
    const parse = JSON.parse;
    window.bankParses = 0;
    JSON.parse = (text, ...rest) => {
      if (String(text).includes('"equations"')) window.bankParses++;
      return parse(text, ...rest);
    };
  });
  const { PAGE_URL } = require('../lib/browser');
  await page.goto(PAGE_URL + '#balance');
  const atLoad = await page.evaluate(() => ({
    parses: window.bankParses, type: document.getElementById('bankData').type,
    score: document.getElementById('score').textContent, next: document.getElementById('next').hidden,
    form: document.getElementById('massForm').hidden, sheet: document.getElementById('sheetOut').innerHTML,
    shown: ['next', 'massForm'].filter((id) => document.getElementById(id).checkVisibility()),
  }));
  assert.deepEqual(atLoad, { parses: 0, type: 'application/json', score: '', next: true, form: true, sheet: '', shown: [] });
  const carried = await page.evaluate(() => document.getElementById('bankData').textContent);
  const file = fs.readFileSync(path.join(PAGE_DIR, 'data', 'bank.json'), 'utf8');
  assert.equal(carried.trim(), file.trim(), 'the page carries the bank file as it stands');
  await page.click('#practise');
  await page.click('#practiseMass');
  await page.click('#sheet');
  await page.selectOption('#level', '3');
  await page.click('#next');
  assert.equal(await page.evaluate(() => window.bankParses), 1, 'parsed once, on first use');
  await page.close();
});

test('balancing practice', async (t) => {
  const { page, errors } = await openPage(browser.context, '#balance');
  t.after(() => page.close());
  await page.setViewportSize({ width: 1280, height: 900 });

  await t.test('Practise fills the box with an equation to balance and puts the cursor before it', async () => {
    await page.selectOption('#level', '2');
    await page.focus('#practise');
    await page.keyboard.press('Enter');
    const s = await state(page);
    assert.ok(readBox(s.box).L && !readBox(s.box).coefs, `no coefficients: ${s.box}`);
    assert.deepEqual([s.focus, s.caret, s.next, s.score, s.open], ['eqIn', 0, true, 'Balanced first time: 0 of 0', false]);
    assert.equal(s.check, 'Type a coefficient before each formula that needs one, then press Enter.');
    await said(page, s.check);
  });

  await t.test('no answer anywhere in the page\'s visible text before it is asked for', async () => {
    const s = await state(page);
    // The answer as the page draws it, read from its element while it waits unseen.
    const drawn = () => page.$eval('#eqBal .eqline', (e) => ({ text: e.dataset.text, seen: e.textContent }));
    const answer = await drawn();
    assert.equal(answer.text, answerFor(s.box, 'acidic').text, 'the engine\'s answer, checked by the exact judge');
    assert.ok(!s.shown.includes(answer.seen), answer.seen);
    assert.equal(s.answerBearing, '');
    // A formula half edited reads as another equation: its answer waits too.
    const edited = s.box.replace(/ \+ [^ ]+$/, ' + H');
    const e = await typeBox(page, edited);
    const other = await page.$eval('#eqBal .eqline', (el) => el.textContent).catch(() => '');
    assert.ok(!other || !e.shown.includes(other), edited);
    assert.deepEqual([e.answerBearing, e.open], ['', false]);
    await typeBox(page, s.box);
    // Asked for, it shows: the check above is not vacuous.
    await page.click('#eqBal summary');
    await page.waitForFunction(() => document.querySelector('#eqBal details').open);
    assert.ok((await state(page)).shown.includes(answer.seen), answer.seen);
  });

  await t.test('opening the answer before an attempt counts as not right', async () => {
    assert.equal((await state(page)).score, 'Balanced first time: 0 of 1');
  });

  await t.test('Next draws another equation, and focus goes to the box', async () => {
    const before = (await state(page)).box;
    await page.focus('#next');
    await page.keyboard.press('Enter');
    const s = await state(page);
    assert.notEqual(s.box, before);
    assert.deepEqual([s.focus, s.caret, s.open], ['eqIn', 0, false]);
  });

  await t.test('a wrong attempt names the differences; Enter scores it; the right one after does not count', async () => {
    const { box } = await state(page);
    const a = answerFor(box, 'acidic');
    const cf = [...a.cl, ...a.cr];
    const wrong = box.split(' -> ').map((side, s) => side.split(' + ').map((f, i) => {
      const k = cf[s ? a.cl.length + i : i] + (s === 0 && i === 0 ? 1 : 0);
      return (k === 1 ? '' : k) + f;
    }).join(' + ')).join(' -> ');
    const w = await typeBox(page, wrong);
    assert.match(w.check, /^Not balanced: [^.]+\. [A-Z][a-z]?: [\d/]+ on the left, [\d/]+ on the right/);
    assert.equal(w.score, 'Balanced first time: 0 of 1', 'typing alone is no attempt');
    await page.keyboard.press('Enter');
    assert.equal((await state(page)).score, 'Balanced first time: 0 of 2');
    assert.equal(await page.inputValue('#eqIn'), wrong, 'Enter adds no line');
    const r = await typeBox(page, a.text);
    assert.deepEqual([r.check, r.score], ['Balanced.', 'Balanced first time: 0 of 2']);
  });

  await t.test('right first time, also after a common factor; announced once with the score', async () => {
    await page.click('#next');
    const a = answerFor((await state(page)).box, 'acidic');
    const r = await typeBox(page, a.text);
    assert.deepEqual([r.check, r.score], ['Balanced.', 'Balanced first time: 1 of 3']);
    await said(page, 'Balanced. Balanced first time: 1 of 3');

    await page.click('#next');
    const b = answerFor((await state(page)).box, 'acidic');
    const doubled = b.text.split(' -> ').map((side, s) => side.split(' + ').map((f, i) => {
      const k = [b.cl, b.cr][s][i];
      return 2 * k + f.replace(/^\d+/, '');
    }).join(' + ')).join(' -> ');
    const d = await typeBox(page, doubled);
    assert.deepEqual([d.check, d.score], ['Balanced, but every coefficient can be divided by 2: try again with the smallest whole numbers.',
      'Balanced first time: 1 of 3']);
    await typeBox(page, doubled + ' ');
    const r2 = await typeBox(page, b.text);
    assert.deepEqual([r2.check, r2.score], ['Balanced.', 'Balanced first time: 2 of 4']);
  });

  await t.test('a draw left with Next and no attempt is not scored', async () => {
    await page.click('#next');
    await page.click('#next');
    assert.equal((await state(page)).score, 'Balanced first time: 2 of 4');
  });

  await t.test('level 3: the completed equation, with what the solution supplies, is the answer', async () => {
    await page.selectOption('#level', '3');
    let box = '', medium = 'acidic', a = null;
    for (let i = 0; i < 60 && !a; i++) {
      await page.click('#next');
      box = (await state(page)).box;
      medium = await page.$eval('[name=medium]:checked', (r) => r.value);
      const found = answerFor(box, medium);
      if (found.how) a = found;
    }
    assert.ok(a, 'a skeleton to complete was drawn');
    assert.match((await state(page)).check, /^Add H₂O, H⁺ or OH⁻ and electrons where they belong \((acidic|basic) solution\)/);
    const seen = await page.$eval('#eqBal .eqline', (e) => e.textContent);
    assert.ok(!(await state(page)).shown.includes(seen), 'the completion waits too');
    const r = await typeBox(page, a.text);
    assert.equal(r.check, 'Balanced.');
  });

  await t.test('an example or a catalogue equation leaves practice: the Balancer answers as usual', async () => {
    await page.click('#eqEx button:nth-of-type(3)');
    const s = await state(page);
    assert.equal(s.box, 'C3H8 + O2 -> CO2 + H2O');
    assert.ok(s.shown.includes('C3H8 + 5O2 \u2192 3CO2 + 4H2O'));
  });
  assert.deepEqual(errors, []);
});

// Question text -> {grams, given, asked}: the figures and formulas it names (back in ASCII).
function questionParts(text) {
  const m = /^What mass of .+?, (\S+), forms when ([\d.]+) g of .+?, (\S+), (?:is heated|burns|reacts)/.exec(text);
  assert.ok(m, text);
  const ascii = (f) => f.replace(/[\u2080-\u2089]/g, (c) => String(c.charCodeAt(0) - 0x2080)).replace(/\u00b7/g, '.').replace(/\u00bd/g, '0.5');
  return { asked: ascii(m[1]), grams: Number(m[2]), given: ascii(m[3]) };
}

// The question on screen -> its answer in grams, worked here from typed atomic weights and the
// coefficients of the equation it shows (checked by the exact judge).
async function massAnswer(page, exam) {
  const q = await page.$eval('#massQ p', (p) => p.textContent);
  const eq = await page.$eval('#massQ [data-text]', (e) => e.dataset.text);
  assert.ok(textBalancesExactly(BAL, eq), eq);
  const { L, R } = BAL.parseEquation(eq), all = [...L, ...R], cf = writtenCoefficients(eq);
  const { grams, given, asked } = questionParts(q);
  const g = all.findIndex((sp) => sp.f.replace(/,/g, '.') === given), k = all.findIndex((sp, i) => i >= L.length && sp.f.replace(/,/g, '.') === asked);
  assert.ok(g >= 0 && g < L.length && k >= 0, `${given} and ${asked} in ${eq}`);
  return grams / massOf(all[g], exam) * cf[k] / cf[g] * massOf(all[k], exam);
}

test('reacting-mass practice', async (t) => {
  const { page, errors } = await openPage(browser.context, '#balance');
  t.after(() => page.close());

  for (const level of ['1', '2', '3']) {
    for (const exam of [false, true]) {
      await t.test(`level ${level}, ${exam ? 'exam' : 'IUPAC'} masses: right to 3 figures, the working after`, async () => {
        await page.selectOption('#level', level);
        await page.setChecked('#arExam', exam);
        await page.click('#practiseMass');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'massA');
        assert.equal(await page.textContent('#massQ .muted'), exam ? 'Use the rounded atomic masses of exam data sheets.' : 'Use IUPAC atomic masses.');
        assert.equal(await page.textContent('#massMark'), '', 'no answer before one is typed');
        const want = await massAnswer(page, exam);
        await page.keyboard.type(want.toPrecision(3) + ' g');
        await page.keyboard.press('Enter');
        assert.match(await page.textContent('#massMark p'), /^Right\./);
        const working = await page.$$eval('#massMark .working li', (lis) => lis.map((li) => li.textContent));
        assert.equal(working.length, 3);
        assert.match(working[0], /^Moles of /);
        assert.match(working[1], /^Ratio from the equation, /);
        assert.ok(working[2].endsWith(` = ${want.toPrecision(3)} g`) || working[2].endsWith(` = ${want.toPrecision(4)} g`), working[2]);
      });
    }
  }

  await t.test('a wrong answer, another unit, and something that is not a mass', async () => {
    await page.setChecked('#arExam', false);
    await page.click('#practiseMass');
    const want = await massAnswer(page, false);
    await page.fill('#massA', String(Number((want * 1.5).toPrecision(3))));
    await page.click('#massForm button');
    assert.match(await page.textContent('#massMark p'), /^Not right/);
    await said(page, await page.textContent('#massMark p'));
    await page.fill('#massA', `${(want / 1000).toPrecision(4)} kg`);
    await page.press('#massA', 'Enter');
    assert.match(await page.textContent('#massMark p'), /^Right\./);
    await page.fill('#massA', '0.5 mol');
    await page.press('#massA', 'Enter');
    assert.equal(await page.textContent('#massMark p'), 'Give a mass, in g.');
  });
  assert.deepEqual(errors, []);
});

// The sheet's text as shown, answers included.
const sheetText = (page) => page.$eval('#sheetOut', (el) => el.textContent);

test('worksheets', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quiventa-sheet-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));
  const { page, errors } = await openPage(browser.context, '#balance');
  t.after(() => page.close());

  // Opens a sheet in the tab: number, level, exam masses.
  const make = async (p, number, level, exam = false) => {
    await p.fill('#sheetNo', String(number));
    await p.selectOption('#level', String(level));
    await p.setChecked('#arExam', exam);
    await p.click('#sheet');
    return sheetText(p);
  };

  let twelve = '';
  await t.test('a sheet of ten exercises headed by its number, level and masses', async () => {
    twelve = await make(page, 12, 2);
    assert.match(twelve, /^Print\s*Close\s*Worksheet 12\s*Level 2, IUPAC atomic masses\./);
    assert.equal(await page.$$eval('#sheetOut .ws-ex > li', (lis) => lis.length), 10);
    assert.equal(await page.$$eval('#sheetOut .ws-ans li:not(.working li)', (lis) => lis.length), 10);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'wsTitle');
    assert.equal(await page.$eval('#sheetOut details', (d) => d.open), false, 'answers behind a disclosure on screen');
    const exam = await make(page, 12, 2, true);
    assert.match(exam, /Level 2, rounded atomic masses, as on exam data sheets\./);
    assert.notEqual(exam, twelve);
    assert.notEqual(await make(page, 13, 2), twelve);
    assert.equal(await make(page, 12, 2), twelve);
  });

  await t.test('the same sheet after a new load and in the offline copy', async () => {
    const again = await openPage(browser.context, '#balance');
    assert.equal(await make(again.page, 12, 2), twelve);
    await again.page.close();
    const { file } = await saveOffline(page, dir);
    const copy = await openPage(browser.context, '#balance', pathToFileURL(file).href);
    assert.equal(await make(copy.page, 12, 2), twelve);
    assert.deepEqual(copy.errors, []);
    await copy.page.close();
  });

  await t.test('a sheet number out of range is refused', async () => {
    for (const bad of ['0', '10000', '']) {
      assert.equal(await make(page, bad, 1), 'Give a sheet number from 1 to 9999.');
    }
  });

  await t.test('printed alone on A4: the exercises, then the answers after a page break', async () => {
    await make(page, 12, 2);
    const file = path.join(dir, 'sheet.pdf');
    await page.emulateMedia({ media: 'print' });
    await page.pdf({ path: file, preferCSSPageSize: true });
    await page.emulateMedia({ media: 'screen' });
    assert.match(execFileSync('pdfinfo', [file], { encoding: 'utf8' }), /Page size:\s+59\d\.\d+ x 84\d\.\d+ pts \(A4\)/);
    const pages = execFileSync('pdftotext', [file, '-'], { encoding: 'utf8' }).split('\f').slice(0, -1);
    const at = pages.findIndex((p) => p.includes('Answers: worksheet 12, level 2'));
    assert.ok(at > 0, 'the answers are after the exercises');
    assert.match(pages[at].trim(), /^Answers: worksheet 12, level 2/, 'on a page of their own');
    const exercises = pages.slice(0, at).join('\n'), answers = pages.slice(at).join('\n');
    assert.match(exercises, /^\s*Worksheet 12/);
    assert.equal((exercises.match(/Balance:|Complete with/g) || []).length, 6);
    assert.equal((exercises.match(/What mass of/g) || []).length, 4);
    assert.ok(!/What mass of|Balance:/.test(answers));
    assert.equal((answers.match(/Moles of /g) || []).length, 4);
    for (const off of ['Balance an equation', 'three or four substances', 'Practise', 'Print', 'Close', 'Oxidation numbers', 'Tavistrell', 'Observations for heating', 'Nolvarian']) {
      assert.ok(!pages.join('\n').includes(off), `"${off}" is not printed`);
    }
  });

  await t.test('Close removes the sheet and gives focus back to its button; the Balancer prints as before', async () => {
    await page.click('#sheetClose');
    assert.equal(await sheetText(page), '');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'sheet');
    await page.emulateMedia({ media: 'print' });
    assert.equal(await page.$eval('#pane-balance h2', (h) => h.checkVisibility()), true);
    await page.emulateMedia({ media: 'screen' });
  });
  assert.deepEqual(errors, []);
});

test('light and dark, wide and narrow: axe finds nothing, no sideways page scroll', async (t) => {
  const { page, errors } = await openPage(browser.context, '#balance');
  t.after(() => page.close());
  await page.addScriptTag({ path: AXE });
  await page.click('#practise');
  await page.fill('#eqIn', (await page.inputValue('#eqIn')).replace(/^/, '7'));
  await page.click('#practiseMass');
  await page.fill('#massA', '1');
  await page.press('#massA', 'Enter');
  await page.click('#sheet');
  await page.click('#sheetOut summary');
  for (const scheme of ['light', 'dark']) {
    for (const width of [1280, 320]) {
      await t.test(`${scheme}, ${width}px`, async () => {
        await page.setViewportSize({ width, height: 800 });
        await page.emulateMedia({ colorScheme: scheme });
        const found = await page.evaluate(async () => (await window.axe.run(document)).violations.map((v) => v.id));
        assert.deepEqual(found, []);
        assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth), 'no sideways scroll');
      });
    }
  }
  assert.deepEqual(errors, []);
});
