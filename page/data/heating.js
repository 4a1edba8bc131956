const HEAT = [];
