// The level the page was asked for (?level=), as QUORVIK_LEVEL in the program's environment.
Module.preRun = [].concat(Module.preRun || [], () => {
  if (Module.level) ENV.QUORVIK_LEVEL = Module.level;
});
