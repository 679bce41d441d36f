// The level the page was asked for (?level=), as QUORVIK_LEVEL in the program's
// environment; the coach (?coach=1), as QUORVIK_COACH; the pupil's path turned
// off (?path=0), as QUORVIK_PATH; the test number (?test=), as QUORVIK_TEST_NUMBER;
// the languages asked for (?lang=, then the browser's), as LANGUAGE; step mode
// (?steps=1, or 0), as QUORVIK_STEPS.
Module.preRun = [].concat(Module.preRun || [], () => {
  if (Module.level) ENV.QUORVIK_LEVEL = Module.level;
  if (Module.coach) ENV.QUORVIK_COACH = Module.coach;
  if (Module.path) ENV.QUORVIK_PATH = Module.path;
  if (Module.test) ENV.QUORVIK_TEST_NUMBER = Module.test;
  if (Module.languages) ENV.LANGUAGE = Module.languages;
  if (Module.steps) ENV.QUORVIK_STEPS = Module.steps;
});
