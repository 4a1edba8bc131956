'use strict';
// The Balancer's ionic view in a real browser: complete and net ionic equations with their
// spectators, the hint to add state symbols, the half-reaction method on the net ionic
// equation, what forms on mixing two solutions, and every shown equation's text to copy.
const test = require('node:test');
const assert = require('node:assert/strict');
const { browserPerFile, openPage } = require('../lib/browser');
const { engine, pageModule } = require('../lib/modules');
const { balancesExactly } = require('../lib/exact-balance');

const { BAL } = engine();
const { EQ_TEXT } = pageModule('engine/terms.js');
const PERMANGANATE = 'KMnO4(aq) + HCl(aq) -> KCl(aq) + MnCl2(aq) + Cl2(g) + H2O(l)';
const HINT = 'Add state symbols, e.g. (aq), to see the ionic equation.';

// What the containers the ionic view fills show, as text, and each [data-text] with its place.
const read = (page) => page.evaluate(() => {
  const text = (sel) => document.querySelector(sel)?.textContent ?? null;
  return {
    msg: text('#eqMsg'), bal: text('#eqBal'), ppt: text('#eqPpt'), ionic: text('#eqIonic'),
    full: text('#eqIonic .ionic-full [data-text]'), net: text('#eqIonic .ionic-net [data-text]'),
    spectators: text('#eqIonic .spectators'), none: text('#eqIonic .ionic-none'),
    texts: [...document.querySelectorAll('#pane-balance [data-text]')].map((e) => [e.closest('[id]').id, e.dataset.text]),
  };
});

// Types the text as one input event, as a paste does.
async function type(page, text) {
  await page.fill('#eqIn', text);
  return read(page);
}

// In the page: every shown equation's text, parsed back and drawn again, gives the very markup shown
// (half-reaction results without states, as the method writes them; the spans naming each
// species taken off). -> mismatches.
const redrawn = () => [...document.querySelectorAll('#pane-balance [data-text]')].flatMap((shown) => {
  const el = shown.cloneNode(true);
  el.querySelectorAll('span[title]').forEach((s) => s.replaceWith(...s.childNodes));
  const t = el.dataset.text;
  const { L, R } = BAL.parseEquation(t);
  const c = EQ_TEXT.writtenCoefs(t), cl = c.slice(0, L.length), cr = c.slice(L.length);
  const html = shown.closest('#eqHalf') ? BAL.hh(L.map((sp, i) => [sp, cl[i]]), R.map((sp, i) => [sp, cr[i]]))
    : BAL.eqHTML(L, R, cl, cr);
  return html === el.innerHTML ? [] : [[t, el.innerHTML, html]];
});

// Plain text -> sides as sorted "coefficient formula charge" entries, and whether it balances exactly.
function judged(text) {
  const { L, R } = BAL.parseEquation(text);
  const c = text.split(' -> ').flatMap((s) => s.split(' + ')).map((x) => Number(/^\d*/.exec(x)[0] || 1));
  const bag = (side, cf) => side.map((sp, i) => `${cf[i]} ${sp.f} ${sp.charge}`).sort();
  const cl = c.slice(0, L.length), cr = c.slice(L.length);
  return { sides: [bag(L, cl), bag(R, cr)], exact: balancesExactly(L, R, cl, cr) };
}
const want = (side) => side.split(', ').sort();

const browser = browserPerFile();

test('ionic equations in the Balancer', async (t) => {
  const { context } = browser;
  const { page, errors } = await openPage(context, '#balance');

  await t.test('a precipitation: complete and net ionic equations and the spectators', async () => {
    const r = await type(page, 'AgNO3(aq) + NaCl(aq) -> AgCl(s) + NaNO3(aq)');
    assert.equal(r.full, 'Ag+(aq) + NO3−(aq) + Na+(aq) + Cl−(aq) → AgCl(s) + Na+(aq) + NO3−(aq)');
    assert.equal(r.net, 'Ag+(aq) + Cl−(aq) → AgCl(s)');
    assert.equal(r.spectators, 'Spectator ions: NO3−, Na+');
    assert.deepEqual(r.texts.filter(([id]) => id === 'eqIonic'), [
      ['eqIonic', 'Ag+(aq) + NO3-(aq) + Na+(aq) + Cl-(aq) -> AgCl(s) + Na+(aq) + NO3-(aq)'],
      ['eqIonic', 'Ag+(aq) + Cl-(aq) -> AgCl(s)'],
    ]);
    assert.equal(await page.$eval('#eqIonic h3', (h) => h.textContent), 'Ionic equations');
  });

  const shown = [ // typed, net ionic equation as text, spectators line
    ['HCl(aq) + NaOH(aq) -> NaCl(aq) + H2O(l)', 'H+(aq) + OH-(aq) -> H2O(l)', 'Spectator ions: Cl−, Na+'],
    ['H2SO4(aq) + Ba(OH)2(aq) -> BaSO4(s) + H2O(l)', '2H+(aq) + SO4^2-(aq) + Ba2+(aq) + 2OH-(aq) -> BaSO4(s) + 2H2O(l)',
      'Spectator ions: none'],
    ['Fe2(SO4)3(aq) + NaOH(aq) -> Fe(OH)3(s) + Na2SO4(aq)', 'Fe3+(aq) + 3OH-(aq) -> Fe(OH)3(s)', 'Spectator ions: SO42−, Na+'],
    ['NH4Cl(aq) + NaOH(aq) -> NaCl(aq) + NH3(g) + H2O(l)', 'NH4+(aq) + OH-(aq) -> NH3(g) + H2O(l)', 'Spectator ions: Cl−, Na+'],
    ['Zn(s) + CuSO4(aq) -> ZnSO4(aq) + Cu(s)', 'Zn(s) + Cu2+(aq) -> Zn2+(aq) + Cu(s)', 'Spectator ions: SO42−'],
    ['Cl2(aq) + KBr(aq) -> KCl(aq) + Br2(aq)', 'Cl2(aq) + 2Br-(aq) -> 2Cl-(aq) + Br2(aq)', 'Spectator ions: K+'],
  ];
  await t.test('textbook reactions: the net ionic equation to copy balances exactly', async () => {
    for (const [typed, net, spectators] of shown) {
      const r = await type(page, typed);
      const copy = r.texts.filter(([id]) => id === 'eqIonic')[1][1];
      assert.equal(copy, net, typed);
      assert.equal(judged(copy).exact, true, typed);
      assert.equal(r.spectators, spectators, typed);
    }
  });

  await t.test('every ion a spectator: no net reaction', async () => {
    const r = await type(page, 'NaCl(aq) + KNO3(aq) -> NaNO3(aq) + KCl(aq)');
    assert.equal(r.net, null);
    assert.equal(r.none, 'No net reaction: every ion is a spectator.');
    assert.equal(r.spectators, 'Spectator ions: Na+, Cl−, K+, NO3−');
  });

  await t.test('the hint to add state symbols, gone once states are typed', async () => {
    assert.equal((await type(page, 'KMnO4 + HCl -> KCl + MnCl2 + Cl2 + H2O')).ionic, HINT);
    assert.equal((await type(page, 'C3H8 + O2 -> CO2 + H2O')).ionic, '');
    assert.equal((await type(page, 'NaOH(s) + HCl(g) -> NaCl(s) + H2O(g)')).ionic, '');
    assert.equal((await type(page, 'NaOH + HCl -> NaCl + H2O + Cl2')).ionic, '', 'nothing to show unbalanced');
  });

  await t.test('a compound written (aq) that does not dissolve is pointed out', async () => {
    const r = await type(page, 'AgCl(aq) + NaNO3(aq) -> AgNO3(aq) + NaCl(aq)');
    assert.equal(await page.$eval('#eqIonic .badt', (p) => p.textContent), 'AgCl does not dissolve in water: did you mean AgCl(s)?');
    assert.equal(r.net, 'AgCl(aq) → Ag+(aq) + Cl−(aq)', 'kept whole, as typed');
  });

  await t.test('permanganate and hydrochloric acid: half-reactions worked on the net ionic equation', async () => {
    for (const medium of ['basic', 'acidic']) {
      await page.check(`[name=medium][value=${medium}]`);
      const r = await type(page, PERMANGANATE);
      assert.equal(r.net, '2MnO4−(aq) + 16H+(aq) + 10Cl−(aq) → 2Mn2+(aq) + 5Cl2(g) + 8H2O(l)');
      assert.equal(r.spectators, 'Spectator ions: K+, Cl−');
      const half = await page.evaluate(() => ({
        title: document.querySelector('#eqHalf h3').textContent,
        said: document.querySelector('#eqHalf .ionic-worked')?.textContent,
        steps: [...document.querySelectorAll('#eqHalf h4')].map((h) => h.textContent),
        lists: document.querySelectorAll('#eqHalf ol').length,
        text: document.querySelector('#eqHalf [data-text]').dataset.text,
      }));
      assert.equal(half.title, 'Half-reactions (acidic solution)', `${medium}: H+ in the net equation makes it acidic`);
      assert.equal(half.said, 'Worked on the net ionic equation.');
      assert.deepEqual(half.steps.slice(0, 3), ['Assign oxidation numbers and find what changes',
        'Oxidation half-reaction', 'Reduction half-reaction']);
      assert.equal(half.lists, 2, 'both halves');
      const j = judged(half.text);
      assert.equal(j.exact, true);
      assert.deepEqual(j.sides, [want('2 MnO4 -1, 16 H 1, 10 Cl -1'), want('2 Mn 2, 5 Cl2 0, 8 H2O 0')]);
    }
    // Without states the method still works on the ions, the compounds that dissolve taken as
    // in solution, and says so.
    await type(page, 'KMnO4 + HCl -> KCl + MnCl2 + Cl2 + H2O');
    const molecular = await page.evaluate(() => ({
      said: document.querySelector('#eqHalf .ionic-worked')?.textContent,
      text: document.querySelector('#eqHalf [data-text]').dataset.text,
    }));
    assert.equal(molecular.said, 'Worked on the ions, with the compounds that dissolve taken as in solution.');
    assert.deepEqual(judged(molecular.text).sides, [want('2 MnO4 -1, 16 H 1, 10 Cl -1'), want('2 Mn 2, 5 Cl2 0, 8 H2O 0')]);
    assert.equal(judged(molecular.text).exact, true);
  });

  await t.test('typed coefficients keep the ionic equations behind the answer\'s disclosure', async () => {
    await type(page, '2HCl(aq) + Na2CO3(aq) -> 2NaCl(aq) + H2O(l) + CO2(g)');
    assert.equal(await page.$eval('#eqBal summary', (s) => s.textContent), 'Show the answer');
    assert.equal(await page.$('#eqIonic .ionic-net'), null);
    await page.click('#eqBal summary');
    // The Balancer rebuilds on the disclosure's toggle event, a task after the click.
    await page.waitForSelector('#eqIonic .ionic-net');
    assert.equal(await page.isVisible('#eqIonic .ionic-net'), true);
    await page.type('#eqIn', ' ');
    assert.equal(await page.$eval('#eqBal details', (d) => d.open), true, 'an opened answer stays open while typing');
    assert.equal((await read(page)).net, '2H+(aq) + CO32−(aq) → H2O(l) + CO2(g)');
  });

  const mixes = [ // typed, balanced equation as text, what is said
    ['AgNO3(aq) + NaCl(aq) ->', 'AgNO3(aq) + NaCl(aq) -> AgCl(s) + NaNO3(aq)', 'Silver chloride, AgCl, forms as a white precipitate.'],
    ['Pb(NO3)2(aq) + KI(aq) ->', 'Pb(NO3)2(aq) + 2KI(aq) -> PbI2(s) + 2KNO3(aq)', 'Lead(II) iodide, PbI2, forms as a yellow precipitate.'],
    ['FeCl3(aq) + NaOH(aq) ->', 'FeCl3(aq) + 3NaOH(aq) -> Fe(OH)3(s) + 3NaCl(aq)',
      'Iron(III) hydroxide, Fe(OH)3, forms as a red-brown precipitate.'],
    ['Na2CO3(aq) + HCl(aq) ->', 'Na2CO3(aq) + 2HCl(aq) -> 2NaCl(aq) + H2O(l) + CO2(g)', 'Carbon dioxide is given off (fizzing).'],
  ];
  await t.test('mixing two solutions: the equation, its ionic view and the precipitate named', async () => {
    for (const [typed, equation, said] of mixes) {
      const r = await type(page, typed);
      assert.equal(r.msg, '', typed);
      assert.equal(r.ppt, said, typed);
      assert.equal(r.texts[0][0], 'eqBal', typed);
      assert.equal(r.texts[0][1], equation, typed);
      assert.equal(judged(equation).exact, true, typed);
      assert.notEqual(r.net, null, `${typed}: its net ionic equation`);
    }
    let r = await type(page, 'NaCl(aq) + KNO3(aq) ->');
    assert.deepEqual([r.msg, r.bal, r.ionic, r.ppt], ['', '', '', 'No precipitate: all the possible products dissolve.']);
    r = await type(page, 'AgNO3 + NaCl ->');
    assert.deepEqual([r.msg, r.ppt], ['Both sides need at least one substance.', '']);
  });

  const everything = [PERMANGANATE, 'AgNO3(aq) + NaCl(aq) ->', 'CaCl2(aq) + NaOH(aq) ->', 'H2SO4(aq) + Ba(OH)2(aq) ->',
    'K2Cr2O7(aq) + FeSO4(aq) + H2SO4(aq) -> Cr2(SO4)3(aq) + Fe2(SO4)3(aq) + K2SO4(aq) + H2O(l)',
    'KMnO4(aq) + KI(aq) + H2O(l) -> MnO2(s) + I2(aq) + KOH(aq)', 'CH3COOH(aq) + NaOH(aq) -> CH3COONa(aq) + H2O(l)'];
  await t.test('every shown equation\'s text parses back to the very species and coefficients shown', async () => {
    for (const typed of everything) {
      await type(page, typed);
      assert.ok((await read(page)).texts.length >= 2, typed);
      assert.deepEqual(await page.evaluate(redrawn), [], typed);
    }
  });

  await t.test('Copy puts the equation\'s text on the clipboard', async () => {
    await type(page, 'AgNO3(aq) + NaCl(aq) -> AgCl(s) + NaNO3(aq)');
    const copied = await page.evaluate(() => new Promise((done) => {
      navigator.clipboard.writeText = (text) => {
        done(text);
        return Promise.resolve();
      };
      document.querySelector('#eqIonic .ionic-net button.copy').click();
    }));
    assert.equal(copied, 'Ag+(aq) + Cl-(aq) -> AgCl(s)');
    assert.equal(await page.$eval('#eqIonic .ionic-net button.copy', (b) => b.getAttribute('aria-label')), 'Copied');
  });

  await t.test('on a 320 px phone the ionic view needs no sideways scroll', async () => {
    await page.setViewportSize({ width: 320, height: 700 });
    await type(page, PERMANGANATE);
    const widths = await page.$eval('#pane-balance .sec', (sec) => [sec.scrollWidth, sec.clientWidth,
      document.documentElement.scrollWidth, innerWidth]);
    assert.ok(widths[0] <= widths[1], `card ${widths}`);
    assert.ok(widths[2] <= widths[3], `page ${widths}`);
    await page.setViewportSize({ width: 1280, height: 720 });
  });

  await t.test('axe finds nothing in the filled ionic view, light and dark, wide and narrow', async () => {
    await page.addScriptTag({ path: require.resolve('axe-core/axe.min.js') });
    for (const scheme of ['light', 'dark']) {
      for (const width of [1280, 320]) {
        await page.emulateMedia({ colorScheme: scheme });
        await page.setViewportSize({ width, height: 800 });
        for (const typed of [PERMANGANATE, 'FeCl3(aq) + NaOH(aq) ->', 'KMnO4 + HCl -> KCl + MnCl2 + Cl2 + H2O']) {
          await type(page, typed);
          const found = await page.evaluate(async () => (await window.axe.run('#pane-balance')).violations
            .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
          assert.deepEqual(found, [], `${scheme}, ${width}px: ${typed}`);
        }
      }
    }
    await page.emulateMedia({ colorScheme: 'light' });
    await page.setViewportSize({ width: 1280, height: 720 });
  });

  await t.test('no page errors along the way', () => assert.deepEqual(errors, []));
});

test('Copy with clipboard permission: the real clipboard holds the text', async (t) => {
  const { context } = browser;
  const { page, errors } = await openPage(context, '#balance');
  try {
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  } catch {
    t.skip('this browser grants no clipboard permission to a file page');
    return;
  }
  await type(page, 'AgNO3(aq) + NaCl(aq) -> AgCl(s) + NaNO3(aq)');
  await page.click('#eqIonic .ionic-net button.copy');
  await page.waitForFunction(() => document.querySelector('#eqIonic .ionic-net button.copy').textContent !== 'Copy');
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), 'Ag+(aq) + Cl-(aq) -> AgCl(s)');
  assert.deepEqual(errors, []);
});
