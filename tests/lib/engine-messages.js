// Every message the engine may give a user, by operation, for sorting the
// answers of the bench and the fuzz run. (The tests pin each message's exact
// text themselves.) Inserted values are matched by pattern; the key is the
// message's template; a balance message also names the verdict it stands for.
'use strict';

const escaped = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
const literal = (text, verdict) => ({ template: text, re: new RegExp('^' + escaped(text) + '$'), verdict });

const PARSE_SPECIES = [
  literal('Empty formula'),
  literal('Unbalanced brackets'),
  { template: 'Unknown element "${el}"', re: /^Unknown element "[A-Z][a-z]?"$/ },
  { template: 'Unexpected "${ch}" in ${s}', re: /^Unexpected "[\s\S]{1,2}" in [\s\S]*$/ },
];
const PARSE_EQUATION = [
  ...PARSE_SPECIES,
  literal('Use an arrow (->) between reactants and products.'),
  literal('Both sides need at least one substance.'),
  literal('The same substances are on both sides \u2014 nothing reacts.'),
];
const TOO_LARGE = literal('The numbers in this equation are too large to balance exactly.');
const oneSide = (side) => ({
  template: '${e} appears only on the ' + side + ' side, so the equation cannot be balanced. Check the formulas.',
  re: new RegExp('^[A-Z][a-z]? ' + escaped(`appears only on the ${side} side, so the equation cannot be balanced. Check the formulas.`) + '$'),
  verdict: 'oneSide',
});
const BALANCE = [
  oneSide('left'),
  oneSide('right'),
  literal('No balanced form exists \u2014 check the formulas (and charges).', 'none'),
  literal('This cannot be balanced with all substances on the sides given (a substance may be on the wrong side, or not take part).', 'notPositive'),
  TOO_LARGE,
];
const HALF = [
  literal('No element changes oxidation number, so this is not a redox reaction. Use the ordinary balancer.'),
  literal('Could not find both an oxidation and a reduction in an ionic skeleton. For molecular reactions such as Fe + O\u2082 \u2192 Fe\u2082O\u2083 use the ordinary balancer.'),
  literal('More than two half-reactions: this tool handles one oxidation and one reduction. Try the ordinary balancer.'),
  literal('Could not split this into two simple half-reactions (for example when one compound contains both the oxidised and the reduced element). Use the ordinary balancer.'),
];
const ALL_MESSAGES = [...PARSE_EQUATION, ...BALANCE, ...HALF];
// The messages each operation documents; any other listed message is still no stray
// error, but is shown under the operation that gave it.
const OWN_MESSAGES = {
  parseSpecies: PARSE_SPECIES, parseEquation: PARSE_EQUATION, balance: BALANCE,
  // The method balances its halves exactly, so it meets the balancer's bound on large numbers too.
  oxNums: [], halfMethod: [...HALF, TOO_LARGE],
};

// A thrown value -> the template of the engine message it carries, or null (a stray error).
function messageTemplate(err) {
  if (!(err instanceof Error) || typeof err.message !== 'string') return null;
  const hit = ALL_MESSAGES.find((m) => m.re.test(err.message));
  return hit ? hit.template : null;
}

// A balance message's template -> the verdict it stands for ('oneSide', 'none', 'notPositive'), or null.
const verdictOfTemplate = (template) => BALANCE.find((m) => m.template === template)?.verdict || null;

module.exports = { OWN_MESSAGES, TOO_LARGE, messageTemplate, verdictOfTemplate };
