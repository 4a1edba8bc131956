/*---- Standard atomic weights ----*/
const AR = {};
