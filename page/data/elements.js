const ELS = [];
