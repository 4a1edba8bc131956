/*---- Ions, solubility and precipitate colours ----*/
const IONS = [];
