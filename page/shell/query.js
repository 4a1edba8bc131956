/*---- Query helpers ----*/
import { BAL } from '../engine/bal.js';
// First match under root, or null.
export const $ = (sel, root = document) => root.querySelector(sel);
// Every match under root, as an array.
export const $$ = (sel, root = document) => Array.from(root.querySelectorAll(sel));
// The engine, by the short name the views call it.
export const B = BAL;
