// The web edition in the Debian browser, and the native programs beside it:
// what the tests of the page hold against each other.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { createRequire } from "node:module";
import { before, after } from "node:test";

const here = path.dirname(fileURLToPath(import.meta.url));
export const SOURCE_DIR = path.resolve(here, "../..");
export const WEB_DIR = process.env.QUORVIK_WEB_DIR || path.join(SOURCE_DIR, "build-web", "site");
export const NATIVE_BIN = process.env.QUORVIK_BIN_DIR || path.join(SOURCE_DIR, "build/bin");

const require = createRequire(path.join(SOURCE_DIR, "web/package.json"));
const puppeteer = require("puppeteer-core");

const BROWSERS = ["/usr/bin/chromium-headless-shell", "/usr/bin/chromium"];

export function browserPath() {
  return BROWSERS.find((file) => fs.existsSync(file));
}

export async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quorvik-browser-"));
  const args = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--force-color-profile=srgb", `--user-data-dir=${profile}`,
  ];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");  // root has no sandbox to drop into
  const browser = await puppeteer.launch({ executablePath: browserPath(), headless: true, args, userDataDir: profile });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// A page of the web edition that keeps every frame it shows and counts the print dialogs;
// in a viewport of its own, with a script of the test's run before the page's.
export async function openPage(browser, query = "", { viewport = { width: 1300, height: 820 }, before } = {}) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  if (before) await page.evaluateOnNewDocument(before);
  await page.evaluateOnNewDocument(() => {
    window.seenFrames = [];
    window.printDialogs = [];
    document.addEventListener("quorvik-frame", (event) => window.seenFrames.push(event.detail));
    window.print = () => window.printDialogs.push(document.getElementById("worksheet").textContent);
  });
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  page.errors = errors;
  await page.goto(pathToFileURL(path.join(WEB_DIR, "index.html")).href + query);
  return page;
}

export async function waitForFrames(page, count) {
  await page.waitForFunction((n) => window.seenFrames.length >= n, { polling: 10 }, count);
  return page.evaluate((n) => window.seenFrames[n - 1], count);
}

// The frames a native program writes headless for the input, and what it printed;
// with more of the environment when given.
export function nativeSession(program, input, environment = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "quorvik-native-"));
  const printer = path.join(dir, "printer.txt");
  const env = { ...process.env, QUORVIK_PRINTER: printer, ...environment };
  delete env.QUORVIK_DISPLAY;
  const run = spawnSync(path.join(NATIVE_BIN, program), [], { cwd: dir, env, input, maxBuffer: 1 << 28 });
  const read = (file) => (fs.existsSync(file) ? fs.readFileSync(file, "latin1") : null);
  const session = {
    frames: splitFrames(run.stdout.toString("latin1")),
    printed: read(printer),
    // The file's name in whichever case the program gave it.
    prtcr: read(path.join(dir, fs.readdirSync(dir).find((name) => name.toUpperCase() === "PRTCR.DAT") ?? "PRTCR.DAT")),
  };
  fs.rmSync(dir, { recursive: true, force: true });
  return session;
}

// The page's frames when it is typed the native program's replies at each of
// its waits, up to the native program's last frame.
export async function framesFollowing(page, native, input) {
  const typed = inputAtEachWait(native, input);
  const shown = [];
  for (let i = 0; i < native.length - 1; ++i) {
    shown.push(await waitForFrames(page, i + 1));
    await typeInto(page, typed[i]);
  }
  return shown;
}

export function splitFrames(output) {
  return output.split(/(?=^@frame )/m).filter((frame) => frame.startsWith("@frame "));
}

export function frameReason(frame) {
  return frame.slice(0, frame.indexOf("\n")).split(" ")[2];
}

// What the program took from the input at each wait: one byte for a key, a
// whole line for a line.
export function inputAtEachWait(frames, input) {
  const pieces = [];
  let at = 0;
  for (const frame of frames) {
    const reason = frameReason(frame);
    if (reason === "key") {
      pieces.push(input.slice(at, at + 1));
      at += 1;
    } else if (reason === "line") {
      const end = input.indexOf("\n", at);
      const stop = end < 0 ? input.length : end + 1;
      pieces.push(input.slice(at, stop));
      at = stop;
    } else {
      pieces.push("");
    }
  }
  return pieces;
}

// Typed as the learner types: characters, RETURN as Enter, "\b" as Backspace.
export async function typeInto(page, text) {
  for (const ch of text) {
    if (ch === "\n") await page.keyboard.press("Enter");
    else if (ch === "\b") await page.keyboard.press("Backspace");
    else await page.keyboard.type(ch);
  }
}

export function haveWebEdition() {
  return fs.existsSync(path.join(WEB_DIR, "index.html")) && Boolean(browserPath());
}

// One browser for the tests of a file, or the reason they are skipped.
export function sharedBrowser() {
  const held = { browser: null, skip: haveWebEdition() ? false : "the web edition (make web) or the browser is missing" };
  before(async () => {
    if (!held.skip) held.browser = await launch();
  });
  after(async () => {
    if (held.browser) await held.browser.close();
  });
  return held;
}

// A page of its own browser profile (nothing cached or kept from before) at
// the url, keeping every frame it shows and the errors it throws; with a
// script of the test's run before the page's, in a viewport when given.
export async function openFresh(browser, url, { before, viewport } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  if (viewport) await page.setViewport(viewport);
  if (before) await page.evaluateOnNewDocument(before);
  await page.evaluateOnNewDocument(() => {
    window.seenFrames = [];
    document.addEventListener("quorvik-frame", (event) => {
      window.seenFrames.push(event.detail);
      window.firstFrame ??= performance.now();
    });
  });
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(error.message));
  await page.goto(url);
  return { page, close: () => context.close() };
}

// The published folder on a static server on the loopback, as a school's would
// serve it: each file with its type, compressed with gzip where the browser
// takes it. What was asked for, and how many bytes went out, is kept.
const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm", ".css": "text/css",
  ".webmanifest": "application/manifest+json", ".png": "image/png", ".svg": "image/svg+xml",
};
// without: files the server has not (the service worker, for what the page
// itself fetches); types: the types it says instead, by extension; headers:
// more headers on every answer.
export async function serveSite(dir = WEB_DIR, { without = [], types = {}, headers: more = {} } = {}) {
  const http = await import("node:http");
  const zlib = await import("node:zlib");
  const site = { asked: [], bytesSent: 0, sockets: new Set() };
  const compressed = new Map();
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://loopback").pathname).replace(/^\/$/, "/index.html");
    site.asked.push(name);
    const file = path.join(dir, path.normalize(name));
    const missing = without.includes(name.slice(1)) || !fs.existsSync(file) || !fs.statSync(file).isFile();
    if (!file.startsWith(dir) || missing) {
      response.writeHead(404);
      response.end();
      return;
    }
    let body = fs.readFileSync(file);
    const headers = { ...more, "Content-Type": types[path.extname(file)] ?? TYPES[path.extname(file)] ?? "application/octet-stream" };
    if (/\bgzip\b/.test(request.headers["accept-encoding"] ?? "") && path.extname(file) !== ".png") {
      // Compressed once, as a server that keeps .gz files beside them does.
      if (compressed.get(file)?.source !== body.length)
        compressed.set(file, { source: body.length, body: zlib.gzipSync(body, { level: 9 }) });
      body = compressed.get(file).body;
      headers["Content-Encoding"] = "gzip";
    }
    site.bytesSent += body.length;
    response.writeHead(200, headers);
    response.end(body);
  });
  // Unreferenced, so that a test that fails before stopping it does not keep the run waiting.
  server.unref();
  server.on("connection", (socket) => {
    socket.unref();
    site.sockets.add(socket);
    socket.on("close", () => site.sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  site.url = `http://127.0.0.1:${server.address().port}/`;
  site.stop = async () => {
    const closed = new Promise((resolve) => server.close(resolve));
    server.closeAllConnections();
    for (const socket of site.sockets) socket.destroy();
    await closed;
  };
  return site;
}
