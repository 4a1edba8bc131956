const GASTEST = [];
