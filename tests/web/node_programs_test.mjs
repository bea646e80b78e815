// The Node.js programs where the command-line tables cannot reach: what
// they write into a file, a standard output that cannot be written, and
// the two ways they differ from the native programs (docs/web.md): an
// argument that is not UTF-8, and a pipe whose reader has gone.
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

// Node.js decodes its arguments as UTF-8: a byte that is no UTF-8 reaches
// the program as U+FFFD, which the report echoes (EF BF BD) where the native
// program echoes the byte itself. Everything else is the same.
test("an argument that is not UTF-8 is echoed as U+FFFD", () => {
  const outputs = {};
  for (const [build, command] of Object.entries(commands("altfil32"))) {
    // The shell passes the byte 0xFF as the sample rate.
    const result = spawnSync("/bin/sh", ["-c", `"$@" "$(printf '\\377')" 6 15 100`, "sh", ...command]);
    assert.equal(result.stderr.length, 0, build);
    outputs[build] = { bytes: result.stdout, status: result.status };
  }
  const line = (bytes) => Buffer.from(`Sample rate = ${bytes}\n`, "latin1");
  assert.ok(outputs.native.bytes.includes(line("\xff")), "the native program echoes the byte");
  assert.ok(outputs.node.bytes.includes(line("\xef\xbf\xbd")), "the Node.js program echoes U+FFFD");
  const replaced = Buffer.from(outputs.native.bytes.toString("latin1").replace("= \xff\n", "= \xef\xbf\xbd\n"), "latin1");
  assert.deepEqual(outputs.node.bytes, replaced, "the rest is the same");
  assert.equal(outputs.node.status, outputs.native.status);
  assert.equal(outputs.native.status, 4, "no digits: sample rate 0, gains NaN");
});

// A pipe whose reader has closed it before the report is written: the
// native program dies of SIGPIPE (141 in a shell); Node.js ignores the
// signal, the write fails with EPIPE and the program ends with status 3, a
// report that could not be written. The reader closes its end and only
// then lets the program start, through a FIFO, so nothing depends on time.
test("a pipe closed by its reader: SIGPIPE for the native program, status 3 for Node.js", () => {
  const script = [
    'dir=$(mktemp -d) && mkfifo "$dir/ready" || exit 99',
    '{ read go < "$dir/ready"; "$@" 20 6 15 100; echo $? > "$dir/status"; } | { exec 0<&-; echo go > "$dir/ready"; }',
    'cat "$dir/status"; rm -r "$dir"',
  ].join("\n");
  const statuses = {};
  for (const [build, command] of Object.entries(commands("altfil32"))) {
    const result = spawnSync("/bin/sh", ["-c", script, "sh", ...command], { encoding: "latin1" });
    assert.equal(result.status, 0, `${build}: ${result.stderr}`);
    assert.equal(result.stderr, "", `${build}: standard error`);
    statuses[build] = Number(result.stdout);
  }
  assert.deepEqual(statuses, { native: 128 + 13, node: 3 });
});
