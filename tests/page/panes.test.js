'use strict';
/* global GASTEST -- the page's gas tests, read inside page.evaluate */
const test = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openPage } = require('../lib/browser');

const CARDS = [
  'Carbonates: MCO₃ → MO + CO₂',
  'Nitrates: three patterns',
  'Hydroxides: M(OH)ₙ → oxide + water',
  'Hydrogen carbonates',
  'Hydrates lose water',
  'Ammonium salts',
  'Oxides and oxo-salts that give oxygen',
  'Physical changes on heating',
];
const RESIDUES = [
  [['Residue', 1], ['Hot', 1], ['Cold', 1]],
  [['ZnO', 1], ['yellow', 1], ['white', 1]],
  [['PbO', 1], ['reddish-brown', 1], ['yellow', 1]],
  [['CuO', 1], ['black', 1], ['black', 1]],
  [['Fe₂O₃', 1], ['reddish-brown', 1], ['reddish-brown', 1]],
  [['CaO, MgO', 1], ['white (glows)', 1], ['white', 1]],
  [['Cr₂O₃', 1], ['green', 1], ['green', 1]],
  [['Ag, Hg', 1], ['silvery metal (Hg as droplets)', 2]],
];

test('trends and gas-test panes', async (t) => {
  const { context, close } = await launchBrowser();
  t.after(close);
  const { page, errors } = await openPage(context);

  await t.test('the gas table has a header and the nine tests in order, gases in bold', async () => {
    const rows = await page.$$eval('#pane-gases #gasT tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => c.innerHTML)));
    const pairs = await page.evaluate(() => GASTEST);
    assert.equal(rows.length, 10);
    assert.deepEqual(rows[0], ['Gas', 'Test and result']);
    assert.deepEqual(rows.slice(1), pairs.map(([gas, how]) => [`<b>${gas}</b>`, how]));
    assert.equal(rows[1][0], '<b>Oxygen, O₂</b>');
    assert.equal(rows[9][0], '<b>Chlorine, Cl₂</b>');
    const headCells = await page.$$eval('#gasT tr:first-child th', (ths) => ths.length);
    assert.equal(headCells, 2);
  });

  await t.test('the gas pane reads heading, table, then the safety note', async () => {
    const parts = await page.$$eval('#pane-gases .sec > *', (els) => els.map((el) => [el.tagName, el.id, el.className]));
    assert.deepEqual(parts, [['H2', '', ''], ['TABLE', 'gasT', 'kvt'], ['P', '', 'muted small']]);
    const note = await page.textContent('#pane-gases p');
    assert.match(note, /fume cupboard/);
    assert.equal(await page.textContent('#pane-gases h2'), 'Testing the gases given off');
  });

  await t.test('the trends pane holds eight rule cards with their headings', async () => {
    assert.equal(await page.textContent('#pane-trends h2'), 'Patterns and trends');
    const heads = await page.$$eval('#pane-trends .grid2 > .rule', (cards) => cards.map((c) => c.querySelector('h3').textContent));
    assert.deepEqual(heads, CARDS);
    const first = await page.$eval('#pane-trends .rule', (c) => [
      c.querySelector('b').textContent, c.querySelectorAll('p.muted.small').length,
    ]);
    assert.deepEqual(first, ['higher temperatures down the group', 1]);
    const nitrateItems = await page.$$eval('#pane-trends .rule:nth-child(2) li', (lis) => lis.length);
    assert.equal(nitrateItems, 4);
  });

  await t.test('the residue colour table is as printed, the last row spanning Hot and Cold', async () => {
    assert.equal(await page.textContent('#pane-trends .grid2 + h3'), 'Colours of residues to remember');
    const rows = await page.$$eval('#pane-trends table.kvt tr', (trs) => trs.map((tr) => [...tr.cells].map((c) => [c.textContent, c.colSpan])));
    assert.deepEqual(rows, RESIDUES);
  });

  await t.test('searching the heating table leaves both panes unchanged', async () => {
    const before = await page.$eval('main', (m) => [m.querySelector('#pane-trends').innerHTML, m.querySelector('#pane-gases').innerHTML]);
    await page.fill('#fq', 'nitrate');
    await page.selectOption('#fg', 'Nitrates');
    const after = await page.$eval('main', (m) => [m.querySelector('#pane-trends').innerHTML, m.querySelector('#pane-gases').innerHTML]);
    assert.deepEqual(after, before);
  });

  await t.test('nothing threw', () => assert.deepEqual(errors, []));
});
