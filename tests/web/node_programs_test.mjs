// The Node.js programs where the command-line tables cannot reach: what
// they write into a file, and a standard output that cannot be written.
//
//   node node_programs_test.mjs --node-dir DIR --native-altfil32 PATH --native-altfil31 PATH

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { closeSync, mkdtempSync, openSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import test from "node:test";
import { parseArgs } from "node:util";

const { values: options } = parseArgs({
  options: {
    "node-dir": { type: "string" },
    "native-altfil32": { type: "string" },
    "native-altfil31": { type: "string" },
  },
});

const RUNS = [
  ["altfil32", ["20", "6", "15", "100"]],
  ["altfil32", ["20", "6"]],
  ["altfil32", ["0", "6", "15", "100"]],
  ["altfil31", ["100", "15", "2000"]],
  ["altfil31", []],
];

// Runs a program with standard output on the file descriptor `stdout`.
function run(command, args, stdout) {
  const result = spawnSync(command[0], [...command.slice(1), ...args], { stdio: ["ignore", stdout, "pipe"] });
  return { status: result.status, stderr: result.stderr.toString("latin1") };
}

function commands(program) {
  return {
    native: [options[`native-${program}`]],
    node: [process.execPath, join(options["node-dir"], `${program}.js`)],
  };
}

test("written into a file, the bytes and the status are the native program's", () => {
  const folder = mkdtempSync(join(tmpdir(), "altfil-node-"));
  try {
    for (const [program, args] of RUNS) {
      const outputs = {};
      for (const [build, command] of Object.entries(commands(program))) {
        const path = join(folder, `${build}.out`);
        const fd = openSync(path, "w");
        const result = run(command, args, fd);
        closeSync(fd);
        assert.equal(result.stderr, "", `${build} ${program} ${args.join(" ")}: standard error`);
        outputs[build] = { bytes: readFileSync(path), status: result.status };
      }
      assert.ok(outputs.native.bytes.length > 0);
      assert.deepEqual(outputs.node.bytes, outputs.native.bytes, `${program} ${args.join(" ")}`);
      assert.equal(outputs.node.status, outputs.native.status, `${program} ${args.join(" ")}`);
    }
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
});

// A full device refuses every write: status 3 for a report, and still 1
// after the usage line, whose write failing does not change the status.
test("a standard output that cannot be written ends as in the native program", () => {
  for (const [program, args] of RUNS) {
    const statuses = {};
    for (const [build, command] of Object.entries(commands(program))) {
      const fd = openSync("/dev/full", "w");
      const result = run(command, args, fd);
      closeSync(fd);
      assert.equal(result.stderr, "", `${build} ${program} ${args.join(" ")}: standard error`);
      statuses[build] = result.status;
    }
    assert.equal(statuses.node, statuses.native, `${program} ${args.join(" ")}`);
    assert.equal(statuses.native, args.length === (program === "altfil32" ? 4 : 3) ? 3 : 1);
  }
});
