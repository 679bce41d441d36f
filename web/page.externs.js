/**
 * @fileoverview What the programs' JavaScript shares with the page by name,
 * kept as it is when the glue is minified: the Module fields the page passes
 * in, the page's functions, the records' and the environment's names:
 * a name a program's EM_JS code or a --pre-js script uses is listed here.
 * @externs
 */
var QuorvikModule = {};
QuorvikModule.preRun;
QuorvikModule.page;
QuorvikModule.level;
QuorvikModule.coach;
QuorvikModule.path;
QuorvikModule.test;
QuorvikModule.steps;
QuorvikModule.languages;
QuorvikModule.catalogue;
QuorvikModule.ended;
QuorvikModule.showPicture;
QuorvikModule.setFrame;
QuorvikModule.waitKey;
QuorvikModule.print;
QuorvikModule.runProgram;
QuorvikModule.speak;
QuorvikModule.stopSpeaking;
QuorvikModule.describe;
QuorvikModule.lessonOffered;
QuorvikModule.records;
QuorvikModule.asked;
QuorvikModule.pupil;
QuorvikModule.perform;
QuorvikModule.found;
QuorvikModule.QUORVIK_LEVEL;
QuorvikModule.QUORVIK_COACH;
QuorvikModule.QUORVIK_PATH;
QuorvikModule.QUORVIK_TEST_NUMBER;
QuorvikModule.QUORVIK_STEPS;
QuorvikModule.LANGUAGE;
