/*---- Exact fractions as [numerator, denominator] ----*/
function gcd() { return 1; }
function lcm() { return 1; }
