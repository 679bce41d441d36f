// The page: the canvas and its keys, the keypad, the screen as text, the
// voice, and the programs started by name (one module for all five).
"use strict";
(() => {
  const { _ } = QuorvikWords;
  const TUTORS = ["addition", "subtraction", "multiplication", "division"];
  const MENU = "zorur";
  const KEY = @QUORVIK_KEY_TABLE@;  // core/key.h's, put in when the page is built
  const ENTER = KEY.RETURN, BACKSPACE = KEY.BACKSPACE, NO_KEY = KEY.NONE;

  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d");
  const sheet = document.getElementById("worksheet");

  // The keypad: shown where the pointer is a finger, or when asked for.
  const keypad = document.getElementById("keypad");
  const keypadSwitch = document.getElementById("show-keypad");
  const KEYPAD_COLUMNS = 5, KEYPAD_ROWS = 4, KEY_SIZE = 52, KEY_GAP = 6;
  const KEYPAD_ACROSS = KEYPAD_COLUMNS * KEY_SIZE + (KEYPAD_COLUMNS + 1) * KEY_GAP;
  const KEYPAD_DOWN = KEYPAD_ROWS * KEY_SIZE + (KEYPAD_ROWS + 1) * KEY_GAP;
  function showKeypad(shown) {
    keypad.hidden = !shown;
    keypadSwitch.setAttribute("aria-pressed", String(shown));
    fit();
  }
  keypadSwitch.addEventListener("click", () => {
    showKeypad(keypad.hidden);
    keypadSwitch.blur();  // keys go on to the tutor
  });

  // The largest scale at which the picture fits below the switches (and
  // beside or above the keypad, wherever it leaves the larger picture); whole
  // numbers from 2 up, centred there.
  const bar = document.getElementById("bar");
  function scaleFor(width, height) {
    const scale = Math.min(width / canvas.width, height / canvas.height);
    return scale >= 2 ? Math.floor(scale) : Math.max(scale, 0.1);
  }
  function fit() {
    // The layout viewport's size: on a phone a picture wider than it would widen the visual one.
    const view = document.documentElement;
    const top = bar.offsetTop + bar.offsetHeight;
    let width = view.clientWidth, height = view.clientHeight - top;
    if (!keypad.hidden) {
      const below = scaleFor(width, height - KEYPAD_DOWN), beside = scaleFor(width - KEYPAD_ACROSS, height);
      const style = keypad.style;
      if (below >= beside) {
        height -= KEYPAD_DOWN;
        Object.assign(style, { left: "0", right: "0", top: top + height + "px", bottom: "0", width: "", height: "" });
      } else {
        width -= KEYPAD_ACROSS;
        Object.assign(style, { left: width + "px", right: "0", top: top + "px", bottom: "0", width: "", height: "" });
      }
    }
    const scale = scaleFor(width, height);
    // Below the picture's own size the pixels are blended, so that no glyph row is lost.
    canvas.style.imageRendering = scale < 1 ? "auto" : "pixelated";
    const shownWidth = Math.round(canvas.width * scale), shownHeight = Math.round(canvas.height * scale);
    canvas.style.width = shownWidth + "px";
    canvas.style.height = shownHeight + "px";
    canvas.style.left = Math.max(0, Math.floor((width - shownWidth) / 2)) + "px";
    canvas.style.top = top + Math.max(0, Math.floor((height - shownHeight) / 2)) + "px";
  }
  addEventListener("resize", fit);
  const finger = matchMedia("(pointer: coarse)");
  finger.addEventListener("change", () => showKeypad(finger.matches));
  showKeypad(finger.matches);

  // Keys typed and not yet read, oldest first; a waiting read is woken by the next.
  const keys = [];
  let wake = null;
  function type(code) {
    keys.push(code);
    answerTyped(code);
    if (wake) wake();
  }
  document.addEventListener("keydown", (event) => {
    if (event.ctrlKey || event.metaKey || event.altKey) return;  // the browser's own keys
    // The class code, the names, a parent's choices: typed there, not to the tutor.
    if (event.target instanceof Element && event.target.closest("#school, #pupil, #level")) return;
    let code = null;
    if (event.key === "Enter") code = ENTER;
    else if (event.key === "Backspace") code = BACKSPACE;
    else if (event.key.length === 1 && event.key.charCodeAt(0) < 256) code = event.key.charCodeAt(0);
    if (code === null) return;
    event.preventDefault();
    type(code);
  });
  function keyCode(name) {
    return name === "Enter" ? ENTER : name === "Backspace" ? BACKSPACE : name.charCodeAt(0);
  }
  keypad.addEventListener("click", (event) => {
    const key = event.target.closest("button");
    if (key === lettersKey) lettersField.focus();
    else if (key) type(keyCode(key.dataset.key));
  });

  // A name has letters the keypad lacks: its key "ABC" opens the device's
  // keyboard on a field that hands each letter on as typed. The field keeps
  // one blank, so that a backspace on it is seen too.
  const NAME_PROMPT = _("Who is learning today?\n").trim();
  const lettersField = document.getElementById("letters-field");
  const lettersKey = document.createElement("button");
  lettersKey.type = "button";
  lettersKey.className = "wide2";
  lettersKey.dataset.key = "letters";
  lettersKey.textContent = _("ABC");
  lettersKey.setAttribute("aria-label", _("Letters"));
  lettersField.value = " ";
  lettersField.addEventListener("keydown", (event) => {
    event.stopPropagation();  // the field types what it is given, once
    if (event.key !== "Enter") return;
    event.preventDefault();
    type(ENTER);
  });
  lettersField.addEventListener("input", () => {
    const typed = lettersField.value;
    if (!typed.length) type(BACKSPACE);
    for (const ch of typed.slice(1)) if (ch.charCodeAt(0) < 256) type(ch.charCodeAt(0));
    lettersField.value = " ";
  });
  function offerNameLetters(asksName) {
    if (asksName && !lettersKey.isConnected) keypad.append(lettersKey);
    if (asksName) return;
    lettersKey.remove();
    if (document.activeElement === lettersField) lettersField.blur();
  }
  // A key tapped takes no focus: RETURN on a keyboard stays RETURN.
  keypad.addEventListener("mousedown", (event) => event.preventDefault());

  // The letters the screen waiting for a key offers, "(G) - Start ...": keys of
  // their own after the digits, until the next wait. A catalogue may write the
  // letter small; the key is the capital the program takes.
  const LETTER_CHOICE = /\(([A-Za-z])\) - /g;
  function offerLetters(frameText) {
    const reason = frameText.slice(0, frameText.indexOf("\n")).split(" ")[2];
    const screenText = frameText.split("\n").slice(1, 26).join("\n");
    offerNameLetters(reason === "line" && screenText.includes(NAME_PROMPT));
    const letters = reason === "key" ? [...screenText.matchAll(LETTER_CHOICE)].map((match) => match[1].toUpperCase()) : [];
    const shown = [...keypad.querySelectorAll("button.letter")];
    if (shown.map((button) => button.dataset.key).join() === letters.join()) return;
    for (const button of shown) button.remove();
    for (const letter of letters) {
      const button = document.createElement("button");
      button.type = "button";
      button.className = "letter";
      button.dataset.key = letter;
      button.textContent = letter;
      keypad.append(button);
    }
  }

  // The screen as text beside the canvas. At each wait the live region tells
  // what was said and described since the wait before (the prompt or the
  // menu's choices, the problem, the sentence, the verdict, the digits
  // highlighted); "Screen as text" gives the whole screen, row by row.
  const said = document.getElementById("said");
  const screenText = document.getElementById("screen-text");
  let saidSinceWait = [];
  function tell(text) {
    if (text) saidSinceWait.push(text);
  }
  function announceAtWait(frameText) {
    screenText.textContent = frameText.split("\n").slice(1, 26).map((row) => row.trimEnd()).join("\n").trimEnd();
    if (!saidSinceWait.length) return;  // nothing new: what was told stands
    said.textContent = saidSinceWait.join("\n");
    saidSinceWait = [];
  }
  document.getElementById("show-text").addEventListener("click", () => screenText.focus());

  // Highlights told by colour alone (the digits a step works on, magenta; those
  // that lend in a borrow, red) are underlined too when more contrast is asked for.
  const underline = document.getElementById("underline-highlights");
  const moreContrast = matchMedia("(prefers-contrast: more)");
  underline.checked = moreContrast.matches;
  moreContrast.addEventListener("change", () => {
    underline.checked = moreContrast.matches;
    redraw();
  });
  underline.addEventListener("change", () => {
    underline.blur();  // keys go on to the tutor
    redraw();
  });
  const COLOUR_ONLY_HIGHLIGHTS = { 4: "rgb(170,0,0)", 5: "rgb(170,0,170)" };  // in the EGA's red and magenta
  const TUTOR_PICTURE_HEIGHT = 400;
  let picture = null;
  function redraw() {
    if (!picture) return;
    context.putImageData(picture, 0, 0);
    if (!underline.checked || !frame || canvas.height !== TUTOR_PICTURE_HEIGHT) return;
    const colours = frame.split("\n").slice(26, 51);
    const cellWidth = canvas.width / 80, cellHeight = canvas.height / 25;
    colours.forEach((row, r) => [...row].forEach((colour, c) => {
      if (!(colour in COLOUR_ONLY_HIGHLIGHTS)) return;
      context.fillStyle = COLOUR_ONLY_HIGHLIGHTS[colour];
      context.fillRect(c * cellWidth, (r + 1) * cellHeight - 2, cellWidth, 2);
    }));
  }

  let frame = null;
  const printed = [];

  // What the page was opened with (?speak=1, ?pupil=, ?level=, ...).
  const query = new URLSearchParams(location.search);

  // The language the page's words are in (words.js), for the programs too
  // (LANGUAGE): each tells the page which catalogue it found.
  const languages = QuorvikWords.language;

  // Read aloud: off unless switched on here or asked for with ?speak=1. The
  // browser's voice for the catalogue's language, else for the reader's
  // English, else English.
  const readAloud = document.getElementById("speak");
  readAloud.checked = query.get("speak") === "1";
  const voice = "speechSynthesis" in window ? window.speechSynthesis : null;
  const english = navigator.language && navigator.language.startsWith("en") ? navigator.language : "en";
  let language = english;
  const spoken = [];
  readAloud.addEventListener("change", () => {
    if (!readAloud.checked && voice) voice.cancel();
    readAloud.blur();  // keys go on to the tutor
  });

  QuorvikPrint.addControls(document.getElementById("read-aloud"), { frame: () => frame, press: (key) => type(keyCode(key)) });

  // On a phone the switches a child and a parent need stay in sight, the rest behind "More".
  const moreSwitch = document.getElementById("show-more");
  for (const id of ["print-worksheet", "answer-key"]) document.getElementById(id).classList.add("more");
  moreSwitch.addEventListener("click", () => {
    const shown = bar.classList.toggle("more-shown");
    moreSwitch.setAttribute("aria-expanded", String(shown));
    moreSwitch.blur();  // keys go on to the tutor
    fit();
  });

  // A parent's choices: the pupil, the level (1, 2, 3, or the pupil's path)
  // and the coach, kept in this browser for the next time; what the page was
  // opened with (?pupil=, ?level=, ?path=0, ?coach=) comes first. A pupil
  // named brings the path and the coach, as in the native tutors; each
  // program started after a change takes it.
  const CHOICES = "quorvik-plus-choices";
  const LEVELS = ["1", "2", "3"];
  const pupilField = document.getElementById("pupil");
  const levelChoice = document.getElementById("level");
  const coachBox = document.getElementById("coach");
  // One line beside the choices, for the eye and for screen readers, made when first needed.
  let choicesSaid = null;
  function sayOfChoices(text) {
    if (!choicesSaid && !text) return;
    if (!choicesSaid) {
      choicesSaid = document.createElement("span");
      choicesSaid.id = "choices-said";
      choicesSaid.setAttribute("role", "status");
      document.getElementById("coach-choice").after(choicesSaid);
    }
    choicesSaid.textContent = text;
    fit();
  }
  let kept = {};
  try {
    kept = JSON.parse(localStorage.getItem(CHOICES)) || {};
  } catch {}  // none kept, or a browser that keeps nothing
  const recordsAsked = query.get("records") === "1";
  let atSchool = false;
  const pupilName = () => (atSchool ? "" : pupilField.value.trim());
  const recordsOn = () => atSchool || recordsAsked || pupilName() !== "";
  pupilField.value = query.get("pupil") ?? kept.pupil ?? "";
  levelChoice.value = LEVELS.includes(query.get("level")) ? query.get("level")
    : query.get("path") === "0" ? "off"
    : ["off", "path", ...LEVELS].includes(kept.level) ? kept.level : recordsOn() ? "path" : "off";
  coachBox.checked = query.get("coach") === "1" ? true : query.get("coach") === "0" ? false
    : typeof kept.coach === "boolean" ? kept.coach : recordsOn();
  function offerPath() {
    levelChoice.querySelector('option[value="path"]').disabled = !recordsOn();
    if (levelChoice.value === "path" && !recordsOn()) levelChoice.value = "off";
  }
  offerPath();
  let running = null;  // the program running now
  function chosen() {
    try {
      localStorage.setItem(CHOICES, JSON.stringify({ pupil: pupilField.value.trim(), level: levelChoice.value,
                                                     coach: coachBox.checked }));
    } catch {}  // kept for this page alone
    sayOfChoices(running && running !== MENU ? _("The next tutor started takes it (Q ends this one).") : "");
  }
  let pupilBefore = pupilName();
  pupilField.addEventListener("change", () => {
    const named = pupilName() !== "";
    if (named !== (pupilBefore !== "")) {
      if (named && levelChoice.value === "off") levelChoice.value = "path";
      coachBox.checked = named;
    }
    pupilBefore = pupilName();
    offerPath();
    chosen();
  });
  pupilField.addEventListener("keydown", (event) => {
    if (event.key === "Enter") pupilField.blur();  // the name is done; keys go on to the tutor
  });
  levelChoice.addEventListener("change", () => {
    levelChoice.blur();
    chosen();
  });
  coachBox.addEventListener("change", () => {
    coachBox.blur();
    chosen();
  });
  // What a program is started with, as its environment would say it: a level
  // of 1 to 3; the path where records are on (theirs without a level), or off;
  // the coach on, or off where records would bring it.
  function programChoices() {
    const level = levelChoice.value;
    return {
      level: LEVELS.includes(level) ? level : null,
      path: level === "off" && recordsOn() ? "0" : null,
      coach: coachBox.checked ? "1" : recordsOn() ? "0" : null,
    };
  }

  // "Show me": at a problem's answer the lesson (9999 and RETURN, what the
  // child had typed taken back first); at a cell of step mode its key for the
  // rest of the lesson. Elsewhere it waits, greyed.
  const showMe = document.getElementById("show-me");
  const STEP_LESSON_KEY = "L";
  let answerOpen = false, answerLength = 0, atCell = false;
  function offerShowMe() {
    showMe.disabled = !(answerOpen || atCell);
    showMe.title = showMe.disabled ? _("Show me works while a problem waits for its answer") : _("The lesson of this problem");
  }
  function answerTyped(code) {
    if (!answerOpen) return;
    if (code === ENTER) answerOpen = answerLength === 0;  // an empty line is passed over: the answer still waits
    else answerLength = code === BACKSPACE ? Math.max(0, answerLength - 1) : answerLength + 1;
    offerShowMe();
  }
  function atWait(frameText) {
    const header = frameText.slice(0, frameText.indexOf("\n")).split(" ");
    atCell = header[2] === "key" && header.length >= 5;  // "@frame N key ROW COL": a cell waits
    offerShowMe();
  }
  showMe.addEventListener("click", () => {
    showMe.blur();  // keys go on to the tutor
    if (answerOpen) {
      const codes = [...Array(answerLength).fill(BACKSPACE), ..."9999"].map((key) => (typeof key === "string" ? key.charCodeAt(0) : key));
      for (const code of codes) type(code);
      type(ENTER);
    } else if (atCell) {
      type(STEP_LESSON_KEY.charCodeAt(0));
    }
  });
  offerShowMe();

  // What the programs' modules ask of the page (screen/web_page.h).
  const page = {
    showPicture(bytes, width, height) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        fit();
      }
      picture = new ImageData(new Uint8ClampedArray(bytes.buffer), width, height);
      redraw();
    },
    setFrame(text) {
      frame = text;
      atWait(text);
      offerLetters(text);
      announceAtWait(text);
      document.dispatchEvent(new CustomEvent("quorvik-frame", { detail: text }));
    },
    waitKey(milliseconds) {
      if (keys.length) return keys.shift();
      return new Promise((resolve) => {
        const timer = setTimeout(done, milliseconds);
        function done() {
          clearTimeout(timer);
          wake = null;
          resolve(keys.length ? keys.shift() : NO_KEY);
        }
        wake = done;
      });
    },
    // One worksheet, one printable page, one print dialog.
    print(text) {
      printed.push(text);
      QuorvikPrint.setOut(sheet, text);
      window.print();
    },
    speak(text) {
      tell(text);
      if (!readAloud.checked) return;
      spoken.push(text);
      if (!voice) return;
      voice.cancel();
      const utterance = new SpeechSynthesisUtterance(text);
      utterance.lang = language;
      voice.speak(utterance);
    },
    // The language of the catalogue a program's sentences come from, "" for English.
    catalogue(name) {
      const hasVoice = name && voice && voice.getVoices().some((v) => v.lang.replace("_", "-").startsWith(name.replace("_", "-")));
      language = hasVoice ? name.replace("_", "-") : english;
    },
    // Told in the screen as text only, not said.
    describe(text) {
      tell(text);
    },
    // The answer read next may be 9999, the lesson.
    lessonOffered() {
      answerOpen = true;
      answerLength = 0;
      offerShowMe();
    },
    stopSpeaking() {
      if (voice) voice.cancel();
    },
    runProgram(name) {
      return run(name).then((ran) => (ran ? 1 : 0));
    },
    // The pupil's records (records.js): kept in the browser, or on the school's server (school.js).
    records: null,
  };

  // ?test=0100: the tutors take that test number, read as the tutors read it, as QUORVIK_TEST_NUMBER.
  const testNumber = query.get("test");
  // ?steps=1: each problem worked on the board digit by digit, as QUORVIK_STEPS=1; ?steps=0 keeps it off.
  const steps = query.get("steps");

  // The programs are one module, quorvik.js and quorvik.wasm, fetched and
  // compiled once, when the first of them runs: the code they share comes
  // once. Each program runs as an instance of its own, started by its name.
  // The WebAssembly is compiled as it arrives; a page opened from a file may
  // fetch nothing, and takes the same bytes from the script quorvik.wasm.js.
  const PROGRAMS = [...TUTORS, MENU];
  function loadScript(file) {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = file;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${file} could not be loaded`));
      document.head.append(script);
    });
  }
  const FROM_A_FILE = location.protocol === "file:";
  async function compilePrograms() {
    if (FROM_A_FILE) {
      await loadScript("quorvik.wasm.js");
      const text = atob(window.QuorvikWasm);
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      return WebAssembly.compile(bytes);
    }
    try {
      return await WebAssembly.compileStreaming(fetch("quorvik.wasm"));
    } catch (error) {
      // A server that does not say application/wasm: the same bytes, compiled whole.
      const response = await fetch("quorvik.wasm");
      if (!response.ok) throw error;
      return WebAssembly.compile(await response.arrayBuffer());
    }
  }
  let programs = null;
  function loadPrograms() {
    if (!programs) {
      programs = Promise.all([loadScript("quorvik.js"), compilePrograms()])
        .then(([, module]) => ({ start: window.QuorvikProgram, module }));
      programs.catch(() => { programs = null; });  // tried again at the next run
    }
    return programs;
  }

  // Runs one program of the product; true once it has ended, false when there is none by that name.
  async function run(name) {
    if (!PROGRAMS.includes(name)) return false;
    let loaded;
    try {
      loaded = await loadPrograms();
    } catch (error) {
      console.error(error);
      return false;
    }
    running = name;
    if (name !== MENU) sayOfChoices("");
    answerOpen = false;
    offerShowMe();
    const choices = programChoices();
    return new Promise((resolve) => {
      const failed = (error) => {
        console.error(error);
        resolve(true);
      };
      loaded.start({
        thisProgram: name,
        instantiateWasm(imports, receive) {
          WebAssembly.instantiate(loaded.module, imports).then((instance) => receive(instance, loaded.module), failed);
          return {};
        },
        page,
        level: choices.level,
        coach: choices.coach,
        languages,
        path: choices.path,
        test: testNumber || null,
        steps: steps === "1" || steps === "0" ? steps : null,
        ended: () => resolve(true),
        print: (text) => console.log(text),
        printErr: (text) => console.error(text),
      }).catch(failed);
    });
  }

  window.quorvik = {
    frame: () => frame,
    printed: () => printed.slice(),
    spoken: () => spoken.slice(),
  };

  // Every file kept for the next time, which may find no network (not for a
  // page opened from a file, which has no server to lose).
  if ("serviceWorker" in navigator && !FROM_A_FILE)
    navigator.serviceWorker.register("sw.js").catch((error) => console.error(error));

  // ?tutor=addition (or subtraction, multiplication, division) starts that tutor;
  // the start menu comes after it, and again whenever it is left.
  (async () => {
    loadPrograms().catch(() => {});  // while the page finds out where it is
    const exportButton = document.getElementById("export-records");
    const school = await QuorvikSchool.join(query, bar);
    if (school) {
      exportButton.hidden = true;  // the teacher has them on the server
      document.getElementById("pupil-choice").hidden = true;  // the class signs its pupil in
      atSchool = true;
      offerPath();
      if (!LEVELS.includes(query.get("level")) && kept.level === undefined && query.get("path") !== "0")
        levelChoice.value = "path";
      if (query.get("coach") === null && kept.coach === undefined) coachBox.checked = true;
    }
    page.records = school ? school.records : QuorvikRecords.forPage(query, exportButton, bar, pupilName);
    const tutor = query.get("tutor");
    if (TUTORS.includes(tutor)) await run(tutor);
    while (await run(MENU)) {}
  })();
})();
