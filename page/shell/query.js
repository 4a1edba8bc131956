/*---- Query helpers ----*/
// uses: nothing from the other files
// First match under root, or null.
const $ = (sel, root = document) => root.querySelector(sel);
// Every match under root, as an array.
const $$ = (sel, root = document) => Array.from(root.querySelectorAll(sel));
