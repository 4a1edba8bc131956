'use strict';
// Tabs, deep links, the download menu, the offline copy and the HT hook, in a
// real browser with the page opened by file:// as the launcher opens it.
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const { browserPerFile, openPage, PAGE_URL, setHash, saveOffline } = require('../lib/browser');

const OFFLINE_NAME = 'TVQ_Quiventa_Offline.html';

// The selected tab as displayed, whether a quiz has been made, and the address fragment.
function tabState() {
  return {
    panes: [...document.querySelectorAll('.pane')].filter((p) => p.checkVisibility()).map((p) => p.id),
    on: [...document.querySelectorAll('.tab.on')].map((b) => b.dataset.tab),
    quizMade: document.querySelector('#quizBody').innerHTML !== '',
  };
}
const selected = (name, quizMade = false) => ({ panes: [`pane-${name}`], on: [name], quizMade });
const menuShown = (page) => page.$eval('#dlMenu', (m) => m.checkVisibility());

// Everything wired after the fragment is applied: the menu, the offline item and HT.
async function assertWiredAfterFragment(page, label) {
  await page.click('#dlBtn');
  assert.equal(await menuShown(page), true, `${label}: menu opens`);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#dlOffline')]);
  assert.equal(download.suggestedFilename(), OFFLINE_NAME, `${label}: offline copy`);
  assert.equal(await menuShown(page), false, `${label}: menu closes`);
  assert.deepEqual(await page.evaluate(() => Object.keys(window.HT)), ['_t', 'open'], `${label}: HT`);
  await page.click('.tab[data-tab="trends"]');
  assert.deepEqual(await page.evaluate(tabState), selected('trends'), `${label}: tabs`);
}

// One browser for the whole file; each group opens its own tabs in it.
const browser = browserPerFile();

test('deep links', async (t) => {

  await t.test('a fragment naming a tab opens it at load, the quiz tab with a fresh quiz', async () => {
    const cases = [
      ['#gases', selected('gases')],
      ['#trends', selected('trends')],
      ['#quiz', selected('quiz', true)],
      ['#%71uiz', selected('quiz', true)],
      ['#table', selected('table')],
    ];
    for (const [fragment, want] of cases) {
      const { page, errors } = await openPage(browser.context, fragment);
      assert.deepEqual(await page.evaluate(tabState), want, fragment);
      assert.equal(new URL(page.url()).hash, fragment, `${fragment}: address kept as given`);
      assert.deepEqual(errors, [], fragment);
      await page.close();
    }
  });

  await t.test('a fragment naming no pane changes nothing and the rest of start-up still runs', async () => {
    const fragments = ['#QUIZ', '#pane-quiz', '#table.pane', '#x]', '#%E0%A4%A', '#%', '#', '#%20quiz'];
    for (const fragment of fragments) {
      const { page, errors } = await openPage(browser.context, fragment);
      assert.deepEqual(await page.evaluate(tabState), selected('table'), fragment);
      await assertWiredAfterFragment(page, fragment);
      assert.deepEqual(errors, [], fragment);
      await page.close();
    }
  });

  await t.test('markup or script in the fragment is never run, at load or on hashchange', async () => {
    const attacks = [
      '#<img src=x onerror=window.__pwned=1>',
      '#"><script>window.__pwned=1</script>',
      '#%3Cimg%20src%3Dx%20onerror%3Dwindow.__pwned%3D1%3E',
      "#'><svg onload=window.__pwned=1>",
      '#javascript:window.__pwned=1',
      '#quiz"><img src=x onerror=window.__pwned=1>',
    ];
    for (const fragment of attacks) {
      const { page, errors } = await openPage(browser.context, fragment);
      await setHash(page, attacks[(attacks.indexOf(fragment) + 1) % attacks.length].slice(1));
      assert.deepEqual(await page.evaluate(() => ({
        pwned: window.__pwned,
        injected: document.querySelectorAll('img, svg, script:not(body > script)').length,
      })), { pwned: undefined, injected: 0 }, fragment);
      assert.deepEqual(await page.evaluate(tabState), selected('table'), fragment);
      await assertWiredAfterFragment(page, fragment);
      assert.deepEqual(errors, [], fragment);
      await page.close();
    }
  });

  await t.test('editing the fragment opens the tab it names; other fragments leave the tab alone', async () => {
    const { page, errors } = await openPage(browser.context);
    await setHash(page, 'gases');
    assert.deepEqual(await page.evaluate(tabState), selected('gases'));
    await setHash(page, 'QUIZ');
    assert.deepEqual(await page.evaluate(tabState), selected('gases'));
    await setHash(page, '%71uiz');
    assert.deepEqual(await page.evaluate(tabState), selected('quiz', true));
    await setHash(page, '%E0%A4%A');
    assert.deepEqual(await page.evaluate(tabState), selected('quiz', true));
    await setHash(page, 'table');
    assert.deepEqual(await page.evaluate(tabState), selected('table', true));
    assert.deepEqual(errors, []);
    await page.close();
  });
});

test('tab clicks', async (t) => {

  await t.test('a click rewrites the fragment in place: no hashchange, no history entry', async () => {
    const { page } = await openPage(browser.context);
    await page.evaluate(() => {
      window.__hashchanges = 0;
      addEventListener('hashchange', () => { window.__hashchanges += 1; });
    });
    const entries = await page.evaluate(() => history.length);
    for (const name of ['trends', 'gases', 'gases', 'table']) {
      await page.click(`.tab[data-tab="${name}"]`);
      assert.deepEqual(await page.evaluate(tabState), selected(name), name);
      assert.equal(new URL(page.url()).hash, `#${name}`, name);
    }
    assert.deepEqual(await page.evaluate(() => [history.length, window.__hashchanges, history.state]), [entries, 0, null]);
    await page.close();
  });

  await t.test('Back after several tab clicks leaves the page', async () => {
    const page = await browser.context.newPage();
    await page.goto('about:blank');
    await page.goto(PAGE_URL);
    for (const name of ['trends', 'gases', 'quiz', 'table', 'gases']) await page.click(`.tab[data-tab="${name}"]`);
    await page.goBack();
    assert.equal(page.url(), 'about:blank');
    await page.close();
  });

  await t.test('a click scrolls the window back to the top, the selected tab included', async () => {
    const { page } = await openPage(browser.context);
    await page.setViewportSize({ width: 800, height: 600 });
    await page.evaluate(() => {
      const tall = document.createElement('div');
      tall.style.height = '5000px';
      document.body.append(tall);
    });
    for (const name of ['gases', 'gases', 'table']) {
      await page.evaluate(() => scrollTo(0, 2000));
      assert.ok(await page.evaluate(() => scrollY) > 0);
      await page.click(`.tab[data-tab="${name}"]`);
      assert.equal(await page.evaluate(() => scrollY), 0, name);
    }
    await page.close();
  });

  await t.test('the quiz is made on first opening and kept when the tab is left and opened again', async () => {
    const { page, errors } = await openPage(browser.context);
    assert.deepEqual(await page.evaluate(tabState), selected('table'));
    await page.click('.tab[data-tab="quiz"]');
    assert.deepEqual(await page.evaluate(tabState), selected('quiz', true));
    // Mark what the quiz body holds: a new quiz would replace it.
    await page.$eval('#quizBody', (b) => { b.firstElementChild.dataset.seen = '1'; });
    await page.click('.tab[data-tab="trends"]');
    await page.click('.tab[data-tab="quiz"]');
    await page.evaluate(() => window.HT.open('quiz'));
    assert.equal(await page.$eval('#quizBody', (b) => b.firstElementChild.dataset.seen), '1');
    assert.deepEqual(errors, []);
    await page.close();
  });
});

test('the HT hook', async (t) => {
  const { page, errors } = await openPage(browser.context);
  t.after(() => page.close());

  await t.test('holds _t (QG, PROD, prodStr) and open, in that order', async () => {
    assert.deepEqual(await page.evaluate(() => {
      const { HT } = window;
      return {
        keys: Object.keys(HT),
        inner: Object.keys(HT._t),
        types: [Array.isArray(HT._t.QG), Array.isArray(HT._t.PROD), typeof HT._t.prodStr, typeof HT.open],
        openName: HT.open.name,
      };
    }), {
      keys: ['_t', 'open'],
      inner: ['QG', 'PROD', 'prodStr'],
      types: [true, true, 'function', 'function'],
      openName: 'openTab',
    });
  });

  await t.test('QG and PROD are the very lists the quiz draws from: a change through them reaches the next quiz', async () => {
    const { page: fresh, errors: freshErrors } = await openPage(browser.context);
    t.after(() => fresh.close());
    const questions = await fresh.evaluate(() => {
      const { QG, PROD } = window.HT._t;
      // Product questions only, about one entry only.
      QG.fill(QG[0]);
      PROD.splice(0, PROD.length, PROD.find((h) => h.n.startsWith('Calcium carbonate')));
      window.HT.open('quiz');
      const seen = [document.querySelector('.qq').innerHTML];
      for (let i = 1; i < 10; i++) {
        document.querySelector('.qo').click();
        document.querySelector('.qfb button').click();
        seen.push(document.querySelector('.qq').innerHTML);
      }
      return [...new Set(seen)];
    });
    assert.deepEqual(questions, ['What are the products when <b>calcium carbonate (limestone)</b> is heated?']);
    assert.deepEqual(freshErrors, []);
  });

  await t.test('open selects the tab only: the address and the scroll position stay', async () => {
    await page.evaluate(() => {
      const tall = document.createElement('div');
      tall.style.height = '5000px';
      document.body.append(tall);
      scrollTo(0, 1200);
    });
    const url = page.url();
    await page.evaluate(() => window.HT.open('gases'));
    assert.deepEqual(await page.evaluate(tabState), selected('gases'));
    assert.equal(page.url(), url);
    assert.equal(await page.evaluate(() => scrollY), 1200);
  });

  await t.test('open with a name that has no pane hides every pane and marks no tab', async () => {
    for (const name of ['nope', 'QUIZ', '', 'pane-table']) {
      await page.evaluate((n) => window.HT.open(n), name);
      assert.deepEqual(await page.evaluate(tabState), { panes: [], on: [], quizMade: false }, JSON.stringify(name));
    }
    await page.click('.tab[data-tab="trends"]');
    assert.deepEqual(await page.evaluate(tabState), selected('trends'));
    assert.deepEqual(errors, []);
  });
});

test('download menu', async (t) => {
  const { page, errors } = await openPage(browser.context);
  t.after(() => page.close());

  await t.test('Download toggles the menu; any other click closes it', async () => {
    const steps = [
      ['#dlBtn', true], ['#dlBtn', false], ['#dlBtn', true],
      ['h1', false], ['#dlBtn', true],
      ['#pane-table', false], ['#dlBtn', true],
      ['.tab[data-tab="gases"]', false], ['#dlBtn', true],
    ];
    for (const [sel, shown] of steps) {
      await page.click(sel);
      assert.equal(await menuShown(page), shown, `after clicking ${sel}`);
    }
    await page.click('#dlMenu', { position: { x: 3, y: 3 } });
    assert.equal(await menuShown(page), false, 'a click on the menu outside its item closes it');
  });

  await t.test('the offline item saves a copy and closes the menu', async () => {
    await page.click('#dlBtn');
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#dlOffline')]);
    assert.equal(download.suggestedFilename(), OFFLINE_NAME);
    assert.equal(await menuShown(page), false);
    assert.deepEqual(errors, []);
  });
});

test('offline copy', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'quiventa-offline-'));
  t.after(() => fs.rmSync(dir, { recursive: true, force: true }));

  // The original as it stands after load, for comparing the copy's own start-up with.
  const { page: fresh } = await openPage(browser.context);
  const freshTables = await fresh.evaluate(() => [...document.querySelectorAll('main table, main select')].map((el) => el.outerHTML));
  await fresh.close();

  // Saved from a page that a user has moved on: a deep link, a search, the quiz, another tab.
  const { page, errors } = await openPage(browser.context, '#gases');
  t.after(() => page.close());
  await page.click('.tab[data-tab="table"]');
  await page.fill('#fq', 'nitrate');
  await page.click('.tab[data-tab="quiz"]');
  await page.click('.qo');
  await page.click('#dlBtn');
  await page.click('.tab[data-tab="trends"]');
  const src = await page.evaluate(() => window.__SRC__);
  const first = await saveOffline(page, dir);
  const text = fs.readFileSync(first.file, 'utf8');

  await t.test('is named and made of the doctype, a line feed and the source captured at load', () => {
    assert.equal(first.name, OFFLINE_NAME);
    assert.ok(text.startsWith('<!DOCTYPE html>\n<html lang="en">'));
    assert.equal(text, `<!DOCTYPE html>\n${src}`);
    assert.deepEqual(errors, []);
  });

  await t.test('holds the page as authored, not as the user left it', () => {
    assert.match(text, /<section class="pane" id="pane-table">/);
    for (const name of ['trends', 'gases', 'quiz']) assert.match(text, new RegExp(`<section class="pane" id="pane-${name}" hidden="">`));
    assert.match(text, /<button class="tab on" data-tab="table">/);
    assert.match(text, /<div class="dlmenu" id="dlMenu" hidden="">/);
    assert.match(text, /<div id="quizBody"><\/div>/);
  });

  await t.test('opened from disk it starts on the first tab, fills itself like the original and saves itself', async () => {
    const { page: copy, errors: copyErrors } = await openPage(browser.context, '', pathToFileURL(first.file).href);
    assert.deepEqual(await copy.evaluate(tabState), selected('table'));
    assert.equal(await copy.$eval('#fq', (el) => el.value), '');
    assert.equal(await menuShown(copy), false);
    const tables = await copy.evaluate(() => [...document.querySelectorAll('main table, main select')].map((el) => el.outerHTML));
    assert.deepEqual(tables, freshTables);
    assert.equal(await copy.$$eval('#tbl tr', (rows) => rows.length), 1 + 8 + 53, 'the whole catalogue');
    assert.ok(await copy.$$eval('#gasT tr', (rows) => rows.length) > 1, 'the gas tests');
    assert.deepEqual(copyErrors, []);

    // Its own download works in turn and, saved from the copy, gives the same copy again.
    await copy.click('.tab[data-tab="gases"]');
    const second = await saveOffline(copy, dir);
    assert.equal(second.name, OFFLINE_NAME);
    assert.equal(fs.readFileSync(second.file, 'utf8'), text);
    await copy.close();
  });

  await t.test('each click saves another copy of the same source', async () => {
    const again = await saveOffline(page, dir);
    assert.equal(fs.readFileSync(again.file, 'utf8'), text);
  });
});
