'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { launchBrowser, openPage } = require('../lib/browser');

test('page-global script interface', async (t) => {
  const { context, close } = await launchBrowser();
  t.after(close);
  const { page, errors } = await openPage(context);

  await t.test('the data-and-engine constants are reachable by name but not window properties', async () => {
    const seen = await page.evaluate(() => ({
      byName: [typeof ELS, typeof HEAT, typeof GASTEST, typeof BAL],
      onWindow: ['ELS', 'HEAT', 'GASTEST', 'BAL'].filter((n) => n in window),
    }));
    assert.deepEqual(seen, { byName: ['object', 'object', 'object', 'object'], onWindow: [] });
  });

  await t.test('the views script captured the source before running', async () => {
    const src = await page.evaluate(() => window.__SRC__);
    assert.match(src, /^<html lang="en">/);
    assert.match(src, /<\/html>$/);
  });

  await t.test('nothing threw while loading', () => assert.deepEqual(errors, []));
});
