/*---- Element lookup ----*/
const ELX = new Map();
