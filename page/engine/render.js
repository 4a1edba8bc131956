/*---- Chemical notation as markup ----*/
function fHTML() { return ''; }
function spHTML() { return ''; }
function eqHTML() { return ''; }
function hh() { return ''; }
