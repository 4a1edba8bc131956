/*---- Bank of practice equations ----*/
const BANK = [];
