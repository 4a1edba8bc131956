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

// A page of three modules: the start-up file imports lib/a.js, which alone imports lib/b.js.
const GOOD = {
  'shell/page.html': '<script>\n<!-- modules lib/a.js -->\n</script>\n<script>\n<!-- modules shell/start.js -->\n</script>\n',
  'lib/a.js': "/*---- A ----*/\nimport { b } from './b.js';\nexport const a = () => b + 1;\n",
  'lib/b.js': '/*---- B ----*/\nexport const b = 41;\n',
  'shell/start.js': "/*---- Start ----*/\nimport { a } from '../lib/a.js';\nglobalThis.seen = a();\n",
};

// Files changed from the good page -> {status, stderr, page (the joined text, when written)}.
function join(changes = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'join-'));
  for (const [rel, text] of Object.entries({ ...GOOD, ...changes })) {
    fs.mkdirSync(path.dirname(path.join(dir, 'page', rel)), { recursive: true });
    fs.writeFileSync(path.join(dir, 'page', rel), text);
  }
  const out = path.join(dir, 'page.html');
  const run = spawnSync('cmake', [`-DPAGE_DIR=${path.join(dir, 'page')}`, `-DOUT=${out}`,
    '-P', path.join(ROOT, 'page', 'assemble.cmake')], { encoding: 'utf8' });
  const page = fs.existsSync(out) ? fs.readFileSync(out, 'utf8') : null;
  return { status: run.status, stderr: run.stderr.replace(/\s+/g, ' '), page };
}

test('modules joined in import order, each in its own scope, run as the page runs them', () => {
  const { status, page } = join();
  assert.equal(status, 0);
  const ctx = {};
  for (const [, script] of page.matchAll(/<script>\n([\s\S]*?)<\/script>/g)) vm.runInNewContext(script, ctx);
  assert.equal(ctx.seen, 42);
  // What only lib/a.js imports stays private to it; import lines stay as comments.
  assert.match(page, /const \{ a \} = \(\(\) => \{\n'use strict';\nconst \{ b \} = /);
  assert.match(page, /\/\/ import \{ b \} from '\.\/b\.js';/);
});

// Code the first paint does not need waits in a block until first use: lib/slow.js, imported by
// the start-up file, imports a top-level module (lib/a.js), one of the views' scope (shell/util.js)
// and one no other module uses (lib/helper.js).
const LAZY = {
  'shell/page.html': '<script>\n<!-- modules lib/a.js -->\n</script>\n<!-- lazy lib/slow.js -->\n'
    + '<script>\n(() => {\n<!-- modules shell/start.js -->\n})();\n</script>\n',
  'shell/start.js': "import { twice } from './util.js';\nimport { later } from '../lib/slow.js';\n"
    + 'globalThis.later = later;\nglobalThis.eager = twice(1);\n',
  'shell/util.js': 'export const twice = (x) => 2 * x;\n',
  'lib/slow.js': "import { a } from './a.js';\nimport { twice } from '../shell/util.js';\n"
    + "import { helper } from './helper.js';\nglobalThis.compiled = (globalThis.compiled || 0) + 1;\n"
    + 'export function later(x) {\n  return twice(a()) + helper(x);\n}\n',
  'lib/helper.js': 'export const helper = (x) => x * 100;\n',
};

test('a lazy module waits, uncompiled, in a block of its own until one of its functions is called', () => {
  const { status, stderr, page } = join(LAZY);
  assert.equal(status, 0, stderr);
  const block = /<script type="text\/plain" id="lazy-lib-slow">\n([\s\S]*?)\n<\/script>/.exec(page);
  assert.ok(block, 'the block');
  assert.match(block[1], /^\(\(views\) => \{\n'use strict';\nconst \{ twice \} = views;/);
  assert.doesNotMatch(page.slice(page.lastIndexOf('<script>')), /helper/);
  const ctx = { document: { getElementById: (id) => (id === 'lazy-lib-slow' ? { textContent: block[1] } : null) } };
  for (const [, script] of page.matchAll(/<script>\n([\s\S]*?)<\/script>/g)) vm.runInNewContext(script, ctx);
  assert.equal(ctx.eager, 2);
  assert.equal(ctx.compiled, undefined);
  assert.equal(ctx.later(1), 184);
  assert.equal(ctx.later(2), 284);
  assert.equal(ctx.compiled, 1);
});

test('a fault in the links between modules stops the build, naming the files', async (t) => {
  const faults = [ // what is wrong, the files changed, the message naming the fault
    ['a missing file', { 'lib/a.js': "import { b } from './nothere.js';\nexport const a = () => b;\n" },
      /Missing import: lib\/a\.js imports \.\/nothere\.js, and there is no lib\/nothere\.js/],
    ['a missing name', { 'lib/a.js': "import { b, c } from './b.js';\nexport const a = () => b + c;\n" },
      /Missing import: lib\/a\.js imports c from lib\/b\.js, which does not export it/],
    ['a cycle', { 'lib/b.js': "import { a } from './a.js';\nexport const b = 41;\nexport const c = () => a;\n" },
      /Import cycle: lib\/a\.js -> lib\/b\.js -> lib\/a\.js/],
    ['a name exported twice', {
      'shell/page.html': '<script>\n<!-- modules shell/start.js -->\n</script>\n',
      'shell/start.js': "import { a } from '../lib/a.js';\nimport { b } from './c.js';\nglobalThis.seen = a() + b;\n",
      'shell/c.js': 'export const b = 1;\n',
    }, /Name exported twice: b by lib\/b\.js and by shell\/c\.js/],
    ['an import of what is private to another module',
      { 'shell/start.js': "import { b } from '../lib/b.js';\nglobalThis.seen = b;\n" },
      /Private import: shell\/start\.js imports lib\/b\.js, which is joined inside lib\/a\.js/],
    ['an export form the join cannot keep', { 'lib/b.js': 'export let b = 41;\n' },
      /Export form not joined .*: lib\/b\.js/],
    ['a lazy module offering a value', { ...LAZY, 'lib/slow.js': 'export const later = 1;\n' },
      /Lazy module exports a value, not a function: later in lib\/slow\.js/],
    ['a lazy module nothing imports', { ...LAZY, 'shell/start.js': 'globalThis.eager = 2;\n' },
      /Lazy module imported by no module of the page: lib\/slow\.js/],
  ];
  for (const [what, changes, message] of faults) {
    await t.test(what, () => {
      const { status, stderr, page } = join(changes);
      assert.notEqual(status, 0);
      assert.match(stderr, message);
      assert.equal(page, null);
    });
  }
});
