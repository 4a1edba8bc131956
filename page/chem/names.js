/*---- Names of substances: formula to name, name to formula, and word equations ----*/
// The tables (data/names.json) wait in the page's JSON block until a name is first typed or
// shown; compound names are built from the ion table, so a salt has one name wherever it appears.
import { IONS } from '../data/ions.js';
import { ELS } from '../data/elements.js';
import { EQ_TEXT } from '../engine/terms.js';
import { ionCuts, solubility, formulaOf } from './salts.js';

// The id of the page's JSON block holding data/names.json.
const NAME_BLOCK = 'nameTables';
const unknownName = (name, near) => `Unknown name: ${name}.`
  + (near.length ? ` Did you mean ${near.slice(0, -1).join(', ')}${near.length > 1 ? ' or ' : ''}${near.at(-1)}?` : '');

// Counts of water in a hydrate and the prefix naming each: "pentahydrate", "hemihydrate".
const HYDRATES = [[0.5, 'hemi'], [1, 'mono'], [2, 'di'], [3, 'tri'], [4, 'tetra'], [5, 'penta'], [6, 'hexa'],
  [7, 'hepta'], [8, 'octa'], [9, 'nona'], [10, 'deca']];
const ROMAN = ['', 'I', 'II', 'III', 'IV', 'V', 'VI', 'VII', 'VIII'];
// Spellings read as the page writes them: older and American ones, and the two-word forms of
// the hydrogen anions.
const SPELLINGS = [[/sulph/g, 'sulf'], [/aluminum/g, 'aluminium'], [/cesium/g, 'caesium'],
  [/hydrogen (carbonate|sulfate|phosphate)/g, 'hydrogen$1'], [/\s+\(/g, '(']];
// Words that say how a substance is present, read as its state.
const AQUEOUS_WORDS = /^(?:dilute|aqueous)\s+|\s+solution$/;
const ION_WORDS = /\s+ions?$/;
const TYPED_STATE = /\s*\((s|l|g|aq)\)$/;
// How far a typed name may be from a known one to be offered (edits per letter of the name).
const NEAR_SHARE = 0.4;

/*-- The tables, read once --*/

const cache = {};

// -> the tables of names, read from the page's JSON block on first use and indexed once:
// {formulaRow, nameRow, acidName, alias, charges, elementName, symbolOf}.
function tables() {
  if (cache.t) return cache.t;
  const d = JSON.parse(document.getElementById(NAME_BLOCK).textContent);
  const formulaRow = new Map(), nameRow = new Map();
  for (const [f, name, state, ...others] of d.molecules) {
    for (const g of [f, ...others]) if (!formulaRow.has(g)) formulaRow.set(g, { name, state });
    nameRow.set(name.toLowerCase(), { f, state });
  }
  for (const [f, name] of d.acids) nameRow.set(name.toLowerCase(), { f, state: 'aq' });
  const british = new Map(d.british);
  const elementName = new Map(ELS.map((e) => [e.s, british.get(e.s) || e.n.toLowerCase()]));
  cache.t = {
    formulaRow, nameRow, elementName,
    acidName: new Map(d.acids),
    alias: new Map(d.aliases.map(([a, b]) => [a, b.toLowerCase()])),
    charges: new Map(d.charges.map(([s, ...q]) => [s, q])),
    symbolOf: new Map([...elementName].map(([s, n]) => [n, s])),
  };
  return cache.t;
}

/*-- Formula to name --*/

// Metal symbol, charge -> the cation's name ("iron(III)", "zinc"), from the ion table or the
// element with a Roman numeral when the metal has more than one common charge; '' for a charge
// the metal does not usually take.
function cationName(f, q) {
  const row = IONS.find(([g, c]) => g === f && c === q);
  if (row) return row[2];
  const t = tables(), usual = t.charges.get(f);
  if (!usual || !usual.includes(q)) return '';
  return t.elementName.get(f) + (usual.length > 1 ? `(${ROMAN[q]})` : '');
}

// Anion formula, charge -> its name from the ion table, or ''.
const anionName = (f, q) => IONS.find(([g, c]) => g === f && c === q)?.[2] || '';

// Formula -> the cut into a cation of a usual charge (ammonium or a metal) and an anion of the
// ion table: {cat: {f, q}, an: {f, q}, name}, or null.
function saltOf(f) {
  for (const [cat, an] of ionCuts(f)) {
    const q = an.m * -an.q / cat.n;
    if (cat.f === 'H' || !Number.isInteger(q)) continue;
    const c = cat.f === 'NH4' ? (q === 1 ? 'ammonium' : '') : cationName(cat.f, q);
    const a = anionName(an.f, an.q);
    if (c && a) return { cat: { f: cat.f, q }, an: { f: an.f, q: an.q }, name: c + ' ' + a };
  }
  return null;
}

// Formula of a hydrate ("CuSO4.5H2O", "CaSO4.0,5H2O") -> [the salt's formula, the count of
// water], or null.
function hydrateOf(f) {
  const m = /^([^.]+)\.(\d+(?:,\d+)?)?H2O$/.exec(f);
  return m && [m[1], Number((m[2] || '1').replace(',', '.'))];
}

// Species -> the name of its ion ("iron(III) ion", "sulfate ion", "hydrogen ion"), or ''.
function ionName(sp) {
  if (sp.f === 'H' && sp.charge === 1) return 'hydrogen ion';
  const name = sp.charge > 0 ? (sp.f === 'NH4' && sp.charge === 1 ? 'ammonium' : cationName(sp.f, sp.charge))
    : anionName(sp.f, sp.charge);
  return name && name + ' ion';
}

// Formula of a neutral substance, its state -> its name, or '' when the tables know none.
function neutralName(f, state) {
  const t = tables();
  if (state === 'aq' && t.acidName.has(f)) return t.acidName.get(f);
  if (t.formulaRow.has(f)) return t.formulaRow.get(f).name;
  const hyd = hydrateOf(f);
  if (hyd) {
    const base = neutralName(hyd[0], ''), prefix = HYDRATES.find(([k]) => k === hyd[1])?.[1];
    return base && prefix ? `${base} ${prefix}hydrate` : '';
  }
  const el = ELS.find((e) => e.s === f);
  if (el) return el.m === 'Nonmetal' ? '' : t.elementName.get(f);
  return saltOf(f)?.name || '';
}

// Species -> its name ("iron(III) sulfate", "hydrochloric acid" when (aq), "water"), or '' when
// the tables know none: a name is never made up.
export function speciesName(sp) {
  if (sp.e) return 'electron';
  const key = sp.f + '|' + sp.charge + '|' + sp.state;
  let name = nameByKey.get(key);
  if (name === undefined) {
    if (nameByKey.size >= MAX_NAMED) nameByKey.clear();
    name = sp.charge ? ionName(sp) : neutralName(sp.f, sp.state);
    nameByKey.set(key, name);
  }
  return name;
}

// Formula, charge and state -> the name: the answer and the list of oxidation numbers name the
// same species at every keystroke, so each is looked up once. Bounded, since a paste can bring
// any number of them.
const nameByKey = new Map();
const MAX_NAMED = 1000;

/*-- The usual state --*/

// Formula of a salt or base cut into its ions -> its state when made or named: oxides and what
// does not dissolve (s), what dissolves and the alkalis that dissolve a little (aq), else ''.
function saltState(cat, an) {
  if (an.f === 'O') return 's';
  const s = solubility(cat.f, an.f);
  if (s === 'sparingly') return an.f === 'OH' ? 'aq' : 's';
  return { soluble: 'aq', insoluble: 's' }[s] || '';
}

// Species -> the state it is usually in ("s", "l", "g", "aq"), or '' when the tables do not say:
// ions in solution; molecules from the table; hydrates, metals and metalloids solid; salts by the
// solubility rules.
export function usualState(sp) {
  if (sp.e) return '';
  if (sp.charge) return 'aq';
  const t = tables();
  if (t.formulaRow.has(sp.f)) return t.formulaRow.get(sp.f).state;
  if (hydrateOf(sp.f)) return 's';
  const el = ELS.find((e) => e.s === sp.f);
  if (el) return el.m === 'Nonmetal' ? '' : 's';
  const salt = saltOf(sp.f);
  return salt ? saltState(salt.cat, salt.an) : '';
}

/*-- Name to formula --*/

// Charge -> the text the engine reads as it after a formula: "^3+", "^-".
const chargeText = (q) => '^' + (Math.abs(q) === 1 ? '' : Math.abs(q)) + (q > 0 ? '+' : '-');

// Name in lower case -> [formula, charge] of the cation it names ("iron(iii)", "ammonium",
// "sodium"), or null: a metal of more than one common charge needs its Roman numeral.
function cationByName(name) {
  if (name === 'ammonium') return ['NH4', 1];
  const row = IONS.find(([, q, n]) => q > 0 && n.toLowerCase() === name);
  if (row) return [row[0], row[1]];
  const m = /^([a-z]+)(?:\(([ivx]+)\))?$/.exec(name);
  const t = tables(), f = m && t.symbolOf.get(m[1]), usual = f && t.charges.get(f);
  if (!usual) return null;
  const q = m[2] ? ROMAN.indexOf(m[2].toUpperCase()) : usual.length === 1 ? usual[0] : 0;
  return usual.includes(q) ? [f, q] : null;
}

// Name in lower case -> {f, state} of the salt it names ("iron(iii) sulfate"), or null.
function saltByName(name) {
  for (const [af, aq, n] of IONS) {
    const an = n.toLowerCase();
    if (aq > 0 || !name.endsWith(' ' + an)) continue;
    const cat = cationByName(name.slice(0, -an.length - 1));
    if (!cat) continue;
    const f = formulaOf({ f: cat[0], q: cat[1] }, { f: af, q: aq });
    return { f, state: saltState({ f: cat[0] }, { f: af }) };
  }
  return null;
}

// Name in lower case -> {f, state} of the ion it names ("silver", "sulfate"), or null.
function ionByName(name) {
  const cat = name === 'hydrogen' ? ['H', 1] : cationByName(name);
  const an = !cat && IONS.find(([, q, n]) => q < 0 && n.toLowerCase() === name);
  const [f, q] = cat || an || [];
  return f ? { f: f + chargeText(q), state: 'aq' } : null;
}

// Name of a hydrate in lower case ("copper(ii) sulfate pentahydrate") -> {f, state}, or null.
function hydrateByName(name) {
  const m = /^(.+) ([a-z]+)hydrate$/.exec(name);
  const k = m && HYDRATES.find(([, p]) => p === m[2])?.[0];
  const salt = k && saltByName(m[1]);
  return salt ? { f: `${salt.f}.${k}H2O`, state: 's' } : null;
}

// Name in lower case, spellings mended -> {f, state} from the tables, or null.
function lookUp(name) {
  const t = tables(), row = t.nameRow.get(name);
  if (row) return { ...row };
  const sym = t.symbolOf.get(name), el = sym && ELS.find((e) => e.s === sym);
  if (el && el.m !== 'Nonmetal') return { f: sym, state: 's' };
  return saltByName(name) || hydrateByName(name);
}

// Typed name -> the same in lower case, one space between words, spellings mended.
const tidy = (text) => SPELLINGS.reduce((t, [re, to]) => t.replace(re, to), text.toLowerCase().trim().replace(/\s+/g, ' '));

// Typed name ("Iron(III) sulfate", "dilute hydrochloric acid", "zinc(s)", "silver ions") ->
// {f: the formula as the engine reads it, state}, or null when the tables know no such name.
export function formulaOfName(text) {
  let name = tidy(text), state = '';
  const typed = TYPED_STATE.exec(name);
  if (typed) [name, state] = [name.slice(0, typed.index), typed[1]];
  const t = tables();
  if (AQUEOUS_WORDS.test(name)) [name, state] = [name.replace(AQUEOUS_WORDS, ''), state || 'aq'];
  name = name.replace(/^anhydrous /, '');
  name = t.alias.get(name) || name;
  if (name.endsWith(' solution')) [name, state] = [name.slice(0, -9), state || 'aq'];
  const found = ION_WORDS.test(name) ? ionByName(name.replace(ION_WORDS, '')) : lookUp(name);
  return found && { f: found.f, state: state || found.state };
}

/*-- Names near an unknown one --*/

// Two texts, a limit -> the least number of letters to change, add or remove to turn one into
// the other, or limit + 1 as soon as that is sure to be past the limit.
function editDistance(a, b, limit) {
  if (Math.abs(a.length - b.length) > limit) return limit + 1;
  let row = Array.from({ length: b.length + 1 }, (_, j) => j);
  for (let i = 1; i <= a.length; i++) {
    const next = [i];
    let least = i;
    for (let j = 1; j <= b.length; j++) {
      next[j] = Math.min(row[j] + 1, next[j - 1] + 1, row[j - 1] + (a[i - 1] === b[j - 1] ? 0 : 1));
      least = Math.min(least, next[j]);
    }
    if (least > limit) return limit + 1;
    row = next;
  }
  return row[b.length];
}

// -> every name the tables know, in lower case with the same without its Roman numerals, built
// once when first needed: molecules, acids, elements, and each cation of the ion table or of a
// metal with each anion.
function knownNames() {
  if (cache.names) return cache.names;
  const t = tables();
  const cations = [...new Set([...IONS.filter(([, q]) => q > 0).map(([, , n]) => n),
    ...[...t.charges].flatMap(([f, qs]) => qs.map((q) => cationName(f, q)))])].filter(Boolean);
  const anions = IONS.filter(([, q]) => q < 0).map(([, , n]) => n);
  const metals = ELS.filter((e) => e.m !== 'Nonmetal').map((e) => t.elementName.get(e.s));
  cache.names = [...new Set([...t.nameRow.keys(), ...t.alias.keys(), ...metals,
    ...cations.flatMap((c) => anions.map((a) => c + ' ' + a))].map((n) => n.toLowerCase()))]
    .map((n) => [n, n.replace(/\([ivx,]+\)/g, '')]);
  return cache.names;
}

// Unknown name -> up to three known names nearest to it, nearest first; none when nothing is
// near. The Roman numeral a name needs counts for nothing, so "copper sulfate" finds both
// copper sulfates. A name is measured only as far as it can still be near.
export function nearestNames(text) {
  const name = tidy(text).replace(AQUEOUS_WORDS, '').replace(TYPED_STATE, '');
  const limit = Math.max(2, Math.floor(name.length * NEAR_SHARE));
  const scored = [];
  for (const [n, bare] of knownNames()) {
    const d = Math.min(editDistance(name, n, limit), editDistance(name, bare, limit));
    if (d <= limit) scored.push([n, d]);
  }
  return scored.sort((a, b) => a[1] - b[1]).slice(0, 3).map(([n]) => n.replace(/\(([ivx,]+)\)/g, (m) => m.toUpperCase()));
}

/*-- Word equations --*/

// Words joining reactants, and words for the arrow, as students write them.
const JOINS = /\s+(?:reacts?\s+with|(?:is\s+|are\s+)?added\s+to|and)\s+/gi;
const REACTS = /\s(?:reacts?\s+with|(?:is\s+|are\s+)?added\s+to)\s/i;
const GIVES = /\s+(?:gives?|forms?|to\s+form|to\s+give|produces?|makes?)\s+/gi;
const HEATED = /\s+(?:is|are)\s+heated\s*$/i;
// What a name may hold: letters, spaces, brackets, commas, hyphens and apostrophes, and a
// leading coefficient; anything else ("<", "=", a digit inside) is a formula or no name at all.
const NAME_CHARS = /^(?:\d+\s+)?[a-z][a-z\s(),'-]*$/i;
// A word of three lower-case letters or more: the mark of a name.
const WORDS = /[a-z]{3,}/;
// A lower-case formula of letters alone is at most this long ("naoh", "nacl", "kscn").
const SHORT_FORMULA = 5;

// Term text, reader of lower-case formulas -> "name" when it reads as a name or should have
// ("magnesum"), else "formula". A known name wins over the symbols its letters spell ("water"
// is no W, At and Er).
function kindOf(text, readsAsFormula) {
  const t = text.trim();
  if (!WORDS.test(t) || !NAME_CHARS.test(t)) return 'formula';
  const bare = t.replace(/^\d+\s+/, '');
  if (/[a-z)]\s+[a-z(]/i.test(bare) || formulaOfName(bare)) return 'name';
  return t.length <= SHORT_FORMULA && readsAsFormula(t) ? 'formula' : 'name';
}

// Term text -> [the coefficient typed before a name ("2 "), the rest].
function coefficientOf(text) {
  const m = /^(\d+)\s+/.exec(text.trim());
  return m ? [m[1], text.trim().slice(m[0].length)] : ['', text.trim()];
}

// Box text -> the same with the words of a word equation as "+" and "->": "and", "reacts
// with" and "is added to" join reactants (with nothing after them the arrow follows),
// "gives", "forms" and "produces" are the arrow, and "is heated" an arrow with nothing after it.
function wordsAsSigns(box) {
  let t = box;
  const reacts = REACTS.test(t);
  t = t.replace(HEATED, ' ->').replace(GIVES, ' -> ').replace(JOINS, ' + ');
  const arrows = EQ_TEXT.terms(t);
  if (!arrows && (reacts || /\s\+\s/.test(t))) t += ' ->';
  return t;
}

// Terms of a word equation [{text, coef, name, f, state}] (name '' for a formula typed), how many
// are reactants -> the same with the states of soluble salts settled by where the reaction
// happens, unless a state was given ("(aq)", "solution", "dilute"): a salt heated on its own is
// solid, and where no reactant is in water (nor water itself) the salts made are solid too.
function settleStates(terms, n) {
  const settles = (x) => x.name && x.state === 'aq' && !TYPED_STATE.test(x.name) && !AQUEOUS_WORDS.test(tidy(x.name))
    && saltOf(x.f.replace(/\^.*$/, ''));
  const solid = (x) => ({ ...x, state: 's' });
  const L = terms.slice(0, n).map((x) => (n === 1 && settles(x) ? solid(x) : x));
  const wet = L.some((x) => x.state === 'aq' || x.f === 'H2O');
  return [...L, ...terms.slice(n).map((x) => (!wet && settles(x) ? solid(x) : x))];
}

// Box text, a reader of lower-case formulas (text -> its formula with capitals, or '') -> null
// when the box holds no name (formulas alone keep their own reading, hints included); else
// {text: the box in the engine's notation, each name replaced by its formula with its usual
// state (or the state typed), a name alone by its formula alone}, or {error: "Unknown name: …"
// with the nearest known names}.
export function readWords(box, readsAsFormula) {
  if (!WORDS.test(box)) return null;
  const t = wordsAsSigns(box);
  const sides = EQ_TEXT.terms(t) || [[{ coef: '', text: t }]];
  const terms = sides.flat();
  if (!terms.some((x) => kindOf(x.text, readsAsFormula) === 'name')) return null;
  const read = [];
  for (const x of terms) {
    if (kindOf(x.text, readsAsFormula) === 'formula') {
      read.push({ text: x.coef + x.text.trim(), name: '' });
      continue;
    }
    const [coef, name] = coefficientOf(x.text);
    const found = formulaOfName(name);
    if (!found) return { error: unknownName(name, nearestNames(name)) };
    read.push({ coef: x.coef + coef, name, ...found });
  }
  if (terms.length === 1 && sides.length === 1) return { text: read[0].text || read[0].f };
  const n = sides[0].length;
  const out = settleStates(read, n).map((x) => (x.name ? x.coef + x.f + (x.state ? `(${x.state})` : '') : x.text));
  return { text: out.slice(0, n).join(' + ') + ' -> ' + out.slice(n).join(' + ') };
}
