'use strict';
// The page assembly joins the page's ES modules into classic scripts. A fault in the links
// between files must stop the build with the files named, never ship a page that throws.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const vm = require('node:vm');
const { spawnSync } = require('node:child_process');

const ROOT = path.join(__dirname, '..', '..');
const FIXTURES = path.join(ROOT, 'tests', 'fixtures', 'join');

// Fixture name -> {status, stderr, page (the joined text, when written)}.
function join(name) {
  const out = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'join-')), 'page.html');
  const run = spawnSync('cmake', [`-DPAGE_DIR=${path.join(FIXTURES, name)}`, `-DOUT=${out}`,
    '-P', path.join(ROOT, 'page', 'assemble.cmake')], { encoding: 'utf8' });
  const page = fs.existsSync(out) ? fs.readFileSync(out, 'utf8') : null;
  return { status: run.status, stderr: run.stderr.replace(/\s+/g, ' '), page };
}

test('modules joined in import order, each in its own scope, run as the page runs them', () => {
  const { status, page } = join('ok');
  assert.equal(status, 0);
  const ctx = {};
  for (const [, script] of page.matchAll(/<script>\n([\s\S]*?)<\/script>/g)) vm.runInNewContext(script, ctx);
  assert.equal(ctx.seen, 42);
  // What only lib/a.js imports stays private to it; import lines stay as comments.
  assert.match(page, /const \{ a \} = \(\(\) => \{\n'use strict';\nconst \{ b \} = /);
  assert.match(page, /\/\/ import \{ b \} from '\.\/b\.js';/);
});

test('a fault in the links between modules stops the build, naming the files', async (t) => {
  const faults = [ // fixture, the message naming the fault
    ['missing', /Missing import: lib\/a\.js imports \.\/nothere\.js, and there is no lib\/nothere\.js/],
    ['name', /Missing import: lib\/a\.js imports c from lib\/b\.js, which does not export it/],
    ['cycle', /Import cycle: lib\/a\.js -> lib\/b\.js -> lib\/a\.js/],
    ['twice', /Name exported twice: b by lib\/b\.js and by shell\/c\.js/],
    ['private', /Private import: shell\/start\.js imports lib\/b\.js, which is joined inside lib\/a\.js/],
    ['form', /Export form not joined .*: lib\/b\.js/],
  ];
  for (const [name, message] of faults) {
    await t.test(name, () => {
      const { status, stderr, page } = join(name);
      assert.notEqual(status, 0);
      assert.match(stderr, message);
      assert.equal(page, null);
    });
  }
});
