/*---- Query helpers ----*/
// First element under root matching the selector, or null.
const $ = (sel, root = document) => root.querySelector(sel);
// Every matching element under root, as a plain array snapshot.
const $$ = (sel, root = document) => Array.from(root.querySelectorAll(sel));
const B = BAL;
