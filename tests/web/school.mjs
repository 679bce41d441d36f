// The school's own server for the page's tests: the real quorvik-server over
// an SQLite store of the test's, serving the built site, with a teacher, a
// class and its pupils set up by its own commands.
import { spawn, spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { NATIVE_BIN, WEB_DIR } from "./browser.mjs";

export const SERVER = path.join(NATIVE_BIN, "quorvik-server");

export function haveServer() {
  return fs.existsSync(SERVER);
}

function command(records, args, input) {
  const run = spawnSync(SERVER, [...args, "--records", records], { input, encoding: "utf8" });
  if (run.status !== 0) throw new Error(`quorvik-server ${args.join(" ")}: ${run.stderr}`);
  return run.stdout;
}

// A store with the teacher (password `password`) and each class of
// {name: [pupils]}; the classes' codes by name.
export function setUpSchool({ teacher = "Ms Reed", password = "a long enough password", classes = {} } = {}) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "quorvik-school-"));
  const records = path.join(folder, "records.sqlite");
  command(records, ["teacher", "add", teacher, "--password-stdin"], password + "\n");
  const codes = {};
  for (const [name, pupils] of Object.entries(classes)) {
    codes[name] = command(records, ["class", "add", name, "--teacher", teacher]).trim();
    if (pupils.length) command(records, ["pupils", "add", codes[name], ...pupils]);
  }
  return { folder, records, teacher, password, codes, command: (...args) => command(records, args),
           remove: () => fs.rmSync(folder, { recursive: true, force: true }) };
}

// The server on the loopback (a free port, or the one given), once it listens.
export async function startServer(school, port = 0) {
  const child = spawn(SERVER, ["--listen", `127.0.0.1:${port}`, "--records", school.records, "--site", WEB_DIR],
                      { stdio: ["ignore", "ignore", "pipe"] });
  let log = "";
  const listening = await new Promise((resolve, reject) => {
    child.stderr.on("data", (chunk) => {
      log += chunk;
      const found = log.match(/listening on (http:\/\/\S+)/);
      if (found) resolve(found[1]);
    });
    child.on("exit", (status) => reject(new Error(`quorvik-server ended (${status}): ${log}`)));
  });
  const url = new URL(listening);
  return {
    url: `http://127.0.0.1:${url.port}/`,
    port: Number(url.port),
    log: () => log,
    stop: () => new Promise((resolve) => {
      if (child.exitCode !== null) return resolve();
      child.on("exit", resolve);
      child.kill("SIGTERM");
    }),
  };
}
