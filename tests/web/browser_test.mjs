// The page in a real browser: Debian's chromium, headless, driven by
// playwright-core, loading the built site from a static server on the
// loopback address.
//
//   node browser_test.mjs --site build/web/site --expected tests/cli --output DIR --design PATH
//                         --simulate PATH [--chromium PATH]
//
// --design: the native altfil-design, whose answers the page's design
// panels must show; --simulate: simulate_flight, which writes the flight log
// the page opens.
//
// It types the worked examples and compares #report with the expected
// files, checks the exit status, the chart and the table of settled gains,
// starts the run that stops at the pass bound and cancels it, sends markup
// as an argument (typed and in the address) and finds it printed as text
// with nothing run, works the page by keyboard alone and on a phone's
// screen, checks it against WCAG 2.1 A and AA with axe-core in light and
// dark, on a desktop and a phone, shows hidden characters as marks, runs
// what an address says, compares the design panels with altfil-design,
// opens a simulated flight log, and saves screenshots in DIR.

import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { accessSync, constants, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { delimiter, join } from "node:path";
import test from "node:test";
import { parseArgs } from "node:util";

import { serve } from "../../web/serve.mjs";

const { values: options } = parseArgs({
  options: {
    site: { type: "string" },
    expected: { type: "string" },
    output: { type: "string" },
    design: { type: "string" },
    simulate: { type: "string" },
    chromium: { type: "string", default: "" },
  },
});

let chromium;
try {
  ({ chromium } = await import("playwright-core"));
} catch {
  console.error("playwright-core is missing: run `npm ci` in the repository's root folder");
  process.exit(1);
}

// Chromium from PATH unless named.
function chromiumPath() {
  if (options.chromium) {
    return options.chromium;
  }
  for (const folder of (process.env.PATH ?? "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      try {
        accessSync(join(folder, name), constants.X_OK);
        return join(folder, name);
      } catch {
        // not here
      }
    }
  }
  throw new Error("no chromium on PATH (apt-get install chromium)");
}

// Stopped at the pass bound: its state comes back to one it had after some
// hundred passes, and the rest are counted.
const BOUNDED = ["-2538.47", "1.98237e+15", "0.405919", "1.54504e-08"];
// Ten million passes, none repeating: long enough to cancel.
const LONG = ["1e300", "6", "15", "100"];
const MARKUP = "<img src=x onerror=alert(1)>";

mkdirSync(options.output, { recursive: true });
const { server, url } = await serve(options.site);
const browser = await chromium.launch({
  executablePath: chromiumPath(),
  headless: true,
  args: ["--headless", "--disable-gpu", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", "--no-first-run"],
});

// axe-core's script, evaluated in the page (the page's own policy refuses
// an inline script, and rightly).
const AXE = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

// A page that fails the test on any dialog (an alert would mean markup ran),
// any script error, and any request to another host.
async function openPage(t, viewport = { width: 1400, height: 1000 }, address = "", colorScheme = "light") {
  const context = await browser.newContext({ viewport, colorScheme });
  const page = await context.newPage();
  const problems = [];
  page.on("dialog", async (dialog) => {
    problems.push(`a dialog opened: ${dialog.message()}`);
    await dialog.dismiss();
  });
  page.on("pageerror", (error) => problems.push(`script error: ${error.message}`));
  page.on("console", (message) => {
    if (message.type() === "error") {
      problems.push(`console error: ${message.text()}`);
    }
  });
  page.on("request", (request) => {
    if (!request.url().startsWith(url)) {
      problems.push(`request to another host: ${request.url()}`);
    }
  });
  t.after(async () => {
    await context.close();
  });
  await page.goto(url + address);
  return { page, context, problems };
}

async function enter(page, program, args) {
  await page.selectOption("#program", program);
  for (let i = 0; i < 4; i++) {
    const field = page.locator(`#argument-${i + 1}`);
    if (i < args.length) {
      await field.fill(args[i]);
    }
  }
}

// Waits for the whole calculation: report, status and the table. A run's
// readings of its texts come before its report, so once it has finished the
// "read as" beside each field is that of the run's text.
async function finished(page, gainCount) {
  await page.waitForSelector("#status[data-status]", { timeout: 120000 });
  await page.waitForFunction((n) => document.querySelectorAll("#settled td[data-value]").length === n,
    gainCount, { timeout: 120000 });
  await page.waitForFunction(() => document.querySelector("#cancel").disabled, null, { timeout: 120000 });
}

function expectedFile(name) {
  return readFileSync(join(options.expected, name), "utf8");
}

// What each of the four fields shows as read: the programs read these texts
// as JavaScript does, and a text without digits as 0.
async function expectReadings(page, program, args) {
  const count = program === "altfil31" ? 3 : 4;
  const shown = await page.$$eval("output.read-as", (outputs) => outputs.map((o) => o.textContent));
  const expected = [0, 1, 2, 3].map((i) => (i < count ? `read as ${Number(args[i]) || 0}` : ""));
  assert.deepEqual(shown, expected, `${program} ${args.join(" ")}: the readings`);
}

async function settledValues(page) {
  return page.$$eval("#settled tbody tr", (rows) => rows.map((row) => {
    const cells = [...row.children];
    return {
      name: cells[0].textContent,
      withValue: cells.filter((c) => c.hasAttribute("data-value")).length,
      value: cells[2].dataset.value,
    };
  }));
}

async function expectChartFilled(page, gainCount) {
  const paths = await page.$$eval("#chart path.gain", (list) => list.map((p) => p.getAttribute("d") ?? ""));
  assert.equal(paths.length, gainCount, "a line per gain");
  for (const d of paths) {
    assert.ok(d.split("L").length > 2, "each line has points");
  }
  assert.equal(await page.locator("#chart line.report-end").count(), 1, "the report's last pass is marked");
}

const WORKED = [
  { program: "altfil32", args: ["20", "6", "15", "100"], file: "altfil32/worked_20_6_15_100.out", status: 0 },
  { program: "altfil32", args: ["-20", "6", "15", "100"], file: "altfil32/negative_sample_rate.out", status: 0 },
  { program: "altfil32", args: ["abc", "6", "15", "100"], file: "altfil32/text_sample_rate.out", status: 4, nan: true },
  { program: "altfil31", args: ["100", "15", "2000"], file: "altfil31/worked_100_15_2000.out", status: 0 },
  { program: "altfil31", args: ["100", "1", "1"], file: "altfil31/rising_and_falling_gains.out", status: 0 },
  { program: "altfil31", args: ["1", "1", "1"], file: "altfil31/three_passes.out", status: 0 },
];

test("the worked examples print the programs' reports, their status, a chart and a table", async (t) => {
  const { page, problems } = await openPage(t);
  for (const c of WORKED) {
    await enter(page, c.program, c.args);
    await page.click("#compute");
    const gainCount = c.program === "altfil32" ? 6 : 3;
    await finished(page, gainCount);
    assert.equal(await page.textContent("#report"), expectedFile(c.file), `${c.program} ${c.args.join(" ")}`);
    assert.equal(await page.getAttribute("#status", "data-status"), String(c.status));
    await expectReadings(page, c.program, c.args);
    if (c.nan) {
      // Every gain is NaN: nothing to draw, and the chart says so.
      assert.match(await page.textContent("#chart"), /No finite gain to draw/);
    } else {
      await expectChartFilled(page, gainCount);
    }
    const rows = await settledValues(page);
    assert.deepEqual(rows.map((r) => r.name), Array.from({ length: gainCount }, (_, k) => `K${k + 1}`));
    for (const row of rows) {
      assert.equal(row.withValue, 1, "only the settled value's cell carries data-value");
      assert.ok(row.value === "NaN" || Number(row.value).toPrecision(17) === row.value, `17 digits: ${row.value}`);
    }
  }
  assert.deepEqual(problems, []);
});

test("the gains that were still falling settle at the steady state", async (t) => {
  const { page, problems } = await openPage(t);
  await enter(page, "altfil32", ["1000", "0.5", "3", "1000"]);
  await page.press("#argument-4", "Enter");
  await finished(page, 6);
  assert.match(await page.textContent("#report"), /converged after 179 iterations\.\n#       0\.010946 /);
  const rows = await settledValues(page);
  // The steady state of the Riccati equation: K1 = 0.00057716042203181819
  // (see tests/continuation/settling_run_test.cpp); the continuation stops
  // within 1.5e-6 of it.
  assert.ok(Math.abs(Number(rows[0].value) / 0.00057716042203181819 - 1) < 5e-6, rows[0].value);
  assert.match(await page.textContent("#settled-summary"), /Settled at pass 24,482/);
  assert.equal(await page.locator("#chart line.run-end").count(), 1, "the settling pass is marked");
  await page.screenshot({ path: join(options.output, "screenshot.png"), fullPage: true });
  assert.deepEqual(problems, []);
});

test("a long run shows progress and can be cancelled", async (t) => {
  const { page, problems } = await openPage(t);
  await enter(page, "altfil32", LONG);
  await page.click("#compute");
  await page.waitForFunction(() => document.querySelector("#progress").value > 0, null, { timeout: 30000 });
  const first = await page.$eval("#progress", (p) => p.value);
  await page.waitForFunction((v) => document.querySelector("#progress").value > v, first, { timeout: 30000 });
  // The page answers while the worker runs, and never shows the reading of
  // a text the field no longer holds.
  await page.fill("#argument-2", "2e1");
  assert.equal(await page.textContent("#read-2"), "", "the reading of the text before");
  await page.waitForFunction(() => document.querySelector("#read-2").textContent === "read as 20", null, { timeout: 10000 });
  const shown = await page.$eval("#progress", (p) => p.value);
  // Cancelled from the keyboard: the focus stays on a control, not the page's body.
  await page.focus("#cancel");
  await page.keyboard.press("Enter");
  // The worker's own counts: the passes made when it heard the cancel, and
  // (the progress shown) when it stopped. It posts them once the
  // calculation is deleted, and nothing of the run is shown after them.
  await page.waitForSelector("#progress[data-cancel-heard-at]", { timeout: 10000 });
  const heard = Number(await page.getAttribute("#progress", "data-cancel-heard-at"));
  const stopped = await page.$eval("#progress", (p) => p.value);
  assert.equal(stopped, heard, "no pass after the cancel");
  assert.ok(heard >= shown && heard > first && heard < 10000000, `cancel heard at ${heard}, ${shown} shown before`);
  assert.equal(await page.textContent("#progress-text"), `Cancelled after ${heard.toLocaleString("en-US")} passes.`);
  // Cancelled in the report's 99 890 passes, or after them.
  if (await page.getAttribute("#status", "data-status") === null) {
    assert.equal(await page.textContent("#status"), "Cancelled: no report, no exit status.");
    assert.equal(await page.textContent("#report"), "", "no report");
  } else {
    assert.equal(await page.getAttribute("#status", "data-status"), "0");
    assert.match(await page.textContent("#settled-summary"), /^Cancelled at pass [\d,]+, before the gains settled/);
  }
  assert.equal(await page.locator("#cancel").isDisabled(), true);
  assert.equal(await page.evaluate(() => document.activeElement.id), "compute", "the focus after Cancel");
  assert.equal(await page.locator("#chart path.gain").count(), 6, "the passes made are drawn");
  assert.deepEqual(problems, []);
});

test("the passes of a repeating state are counted, and the progress says so", async (t) => {
  const query = new URLSearchParams({ program: "altfil32" });
  BOUNDED.forEach((text, i) => query.set(`a${i + 1}`, text));
  const { page, problems } = await openPage(t, undefined, `?${query}`);
  await finished(page, 6);
  assert.equal(await page.getAttribute("#status", "data-status"), "2", "stopped at the pass bound");
  assert.match(await page.textContent("#report"), /not converge|10000000/);
  const words = await page.textContent("#progress-text");
  const said = words.match(/^10,000,000 passes: stopped at the pass bound; ([\d,]+) passes made; the other ([\d,]+) repeat the last (\w+) and were counted\.$/);
  assert.ok(said, words);
  const [made, counted] = [said[1], said[2]].map((n) => Number(n.replaceAll(",", "")));
  assert.equal(made + counted, 10000000);
  assert.ok(made < 1000 && said[3] !== "one", words);
  assert.equal(await page.$eval("#progress", (p) => p.value), 10000000);
  // The chart's lines run to the last pass, counted ones included.
  const reach = await page.$$eval("#chart path.gain", (paths) => paths.map((p) => p.getBBox().x + p.getBBox().width));
  const plotRight = await page.$eval("#chart clipPath rect", (r) => Number(r.getAttribute("x")) + Number(r.getAttribute("width")));
  for (const right of reach) {
    assert.ok(Math.abs(right - plotRight) < 2, `a line ends at ${right}, the plot at ${plotRight}`);
  }
  assert.deepEqual(problems, []);
});

test("markup typed as the sample rate is printed as text and nothing runs", async (t) => {
  const { page, problems } = await openPage(t);
  await enter(page, "altfil32", [MARKUP, "6", "15", "100"]);
  await page.click("#compute");
  await finished(page, 6);
  const report = await page.textContent("#report");
  assert.ok(report.includes(`Sample rate = ${MARKUP}\n`));
  assert.equal(report, expectedFile("altfil32/text_sample_rate.out").replace("Sample rate = abc", `Sample rate = ${MARKUP}`));
  assert.equal(await page.textContent("#read-1"), "read as 0");
  assert.equal(await page.locator("img").count(), 0);
  assert.deepEqual(problems, []);
});

test("a link reproduces a run, markup in it included", async (t) => {
  const query = new URLSearchParams({ program: "altfil32", a1: MARKUP, a2: "6", a3: "15", a4: "100" });
  const { page, problems } = await openPage(t, undefined, `?${query}`);
  await finished(page, 6);
  assert.equal(await page.inputValue("#argument-1"), MARKUP);
  await expectReadings(page, "altfil32", [MARKUP, "6", "15", "100"]);
  assert.ok((await page.textContent("#report")).includes(`Sample rate = ${MARKUP}\n`));
  assert.equal(await page.locator("img").count(), 0);
  const link = await page.getAttribute("#link", "href");
  assert.equal(new URLSearchParams(link.slice(1)).get("a1"), MARKUP);
  assert.deepEqual(problems, []);
});

test("the keyboard alone chooses, types, computes and copies", async (t) => {
  const { page, context, problems } = await openPage(t);
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: url });
  await page.focus("#program");
  await page.keyboard.press("ArrowDown"); // altfil31
  for (const [n, text] of [[1, "100"], [2, "15"], [3, "2000"]]) {
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), `argument-${n}`);
    await page.keyboard.press("ControlOrMeta+A");
    await page.keyboard.type(text);
  }
  await page.keyboard.press("Enter");
  await finished(page, 3);
  const expected = expectedFile("altfil31/worked_100_15_2000.out");
  assert.equal(await page.textContent("#report"), expected);
  // "Copied." goes again 3 s after it shows: watched for from before the
  // key press, so that no wait depends on that time.
  await page.evaluate(() => {
    const state = document.querySelector("#copy-state");
    new MutationObserver(() => {
      if (state.textContent === "Copied.") {
        window.copiedShown = true;
      }
    }).observe(state, { childList: true, characterData: true, subtree: true });
  });
  await page.focus("#copy");
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => window.copiedShown === true);
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), expected);
  assert.deepEqual(problems, []);
});

test("on a phone's screen nothing but the report and the table scrolls sideways", async (t) => {
  const { page, problems } = await openPage(t, { width: 390, height: 844 });
  await enter(page, "altfil32", ["20", "6", "15", "100"]);
  await page.click("#compute");
  await finished(page, 6);
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
  assert.ok(overflow <= 0, `the page is ${overflow} px wider than the screen`);
  await page.screenshot({ path: join(options.output, "phone.png"), fullPage: true });
  assert.deepEqual(problems, []);
});

// The contrast ratio of two CSS colours "rgb(r, g, b)", as WCAG defines it.
function contrast(a, b) {
  const luminance = (css) => {
    const [r, g, bl] = css.match(/[\d.]+/g).slice(0, 3).map((v) => Number(v) / 255)
      .map((c) => (c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
}

const SCREENS = [
  { name: "desktop, light", viewport: { width: 1400, height: 900 }, colorScheme: "light" },
  { name: "desktop, dark", viewport: { width: 1400, height: 900 }, colorScheme: "dark" },
  { name: "phone, light", viewport: { width: 375, height: 812 }, colorScheme: "light" },
  { name: "phone, dark", viewport: { width: 375, height: 812 }, colorScheme: "dark" },
];

test("every screen meets WCAG 2.1 AA: axe-core, the charts' lines and labels, the tables' numbers", async (t) => {
  const log = simulatedLog("screens.csv", ["--noise-stream", "5", "--acceleration"]);
  for (const screen of SCREENS) {
    const { page, problems } = await openPage(t, screen.viewport, "", screen.colorScheme);
    await enter(page, "altfil32", ["1000", "0.5", "3", "1000"]);
    await page.click("#compute");
    await finished(page, 6);
    await page.setInputFiles("#log-file", log.path);
    await logRead(page);
    await page.evaluate(AXE);
    const violations = await page.evaluate(async () => {
      const result = await window.axe.run(document, { runOnly: { type: "tag", values: ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa"] } });
      return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
    });
    assert.deepEqual(violations, [], `${screen.name}: axe-core`);

    // Every chart: lines at least 3:1 against its background, text at
    // least 11 px as drawn.
    const charts = await page.$$eval("svg.chart", (svgs) => svgs.map((svg) => ({
      id: svg.id,
      background: getComputedStyle(svg).backgroundColor,
      lines: [...svg.querySelectorAll("path.gain, line.legend-line, path.tuning-line")].map((p) => getComputedStyle(p).stroke),
      texts: [...svg.querySelectorAll("text")].map((e) => {
        const m = e.getScreenCTM();
        return parseFloat(getComputedStyle(e).fontSize) * Math.hypot(m.a, m.b);
      }),
    })));
    assert.deepEqual(charts.map((c) => c.id), ["chart", "response-chart", "log-altitude-chart", "log-velocity-chart", "log-tuning-chart"]);
    assert.equal(charts[0].lines.length, 12, "six lines and six legend lines");
    for (const chart of charts) {
      assert.ok(chart.lines.length > 0 && chart.texts.length > 5, `${screen.name}: ${chart.id} drawn`);
      for (const stroke of chart.lines) {
        assert.ok(contrast(stroke, chart.background) >= 3, `${screen.name}: ${chart.id}: ${stroke} on ${chart.background}`);
      }
      for (const size of chart.texts) {
        assert.ok(size >= 11, `${screen.name}: ${chart.id}: text drawn at ${size.toFixed(1)} px`);
      }
    }

    // No number of a table is cut: every cell shows all it holds, inside
    // the part of the page that is on the screen.
    const cut = await page.$$eval("#settled tbody td, #settled tbody th, #sets tbody td, #sets tbody th", (cells) => cells
      .filter((c) => c.scrollWidth > c.clientWidth + 1 || c.getBoundingClientRect().right > document.documentElement.clientWidth + 0.5)
      .map((c) => c.textContent));
    assert.deepEqual(cut, [], `${screen.name}: cells cut`);
    const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
    assert.ok(overflow <= 0, `${screen.name}: the page is ${overflow} px wider than the screen`);
    await page.screenshot({ path: join(options.output, `screen-${screen.name.replace(", ", "-")}.png`), fullPage: true });
    assert.deepEqual(problems, [], screen.name);
  }
});

// The arguments a POSIX shell passes for the command line (without its
// program name): each printed with a NUL after it.
function shellArguments(line) {
  const words = line.slice(line.indexOf(" ") + 1);
  const result = spawnSync("/bin/sh", ["-c", `set -- ${words}\nprintf '%s\\0' "$@"`], { encoding: "utf8" });
  assert.equal(result.status, 0, result.stderr);
  return result.stdout.split("\0").slice(0, -1);
}

test("hidden characters are shown as marks, and kept in the command line, the report, its copy and the link", async (t) => {
  const RLO = "\u202E";
  const cases = [
    // A right-to-left override, which turned "'20' 6 15 100" around.
    { texts: [`${RLO}20`, "6", "15", "100"], marks: ["⟨U+202E⟩"], passed: [`${RLO}20`, "6", "15", "100"] },
    // A NUL ends the argument, on a command line and on the page alike.
    { texts: ["20\u0000999", "6", "15", "100"], marks: [], passed: ["20", "6", "15", "100"], rest: "999" },
    // What a shell would read otherwise: quotes, expansions, blanks, a line feed.
    { texts: ["it's $(true) `x`", "a b\tc", "1\n2", "\u200B\u00A0"], marks: ["⟨U+0009⟩", "⟨U+000A⟩", "⟨U+200B⟩", "⟨U+00A0⟩"],
      passed: ["it's $(true) `x`", "a b\tc", "1\n2", "\u200B\u00A0"] },
  ];
  const { page, context, problems } = await openPage(t);
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: url });
  for (const c of cases) {
    const query = new URLSearchParams({ program: "altfil32" });
    c.texts.forEach((text, i) => query.set(`a${i + 1}`, text));
    await page.goto(`${url}?${query}`);
    await finished(page, 6);
    const line = await page.textContent("#command");
    assert.deepEqual(shellArguments(line), c.passed, `the command line ${JSON.stringify(line)}`);
    const marks = await page.$$eval("#command .hidden-character", (list) => list.map((m) => m.dataset.mark));
    assert.deepEqual([...new Set(marks)].sort(), [...c.marks].sort());
    // Each mark is drawn where its character is, and the character itself
    // takes no place in the line.
    const drawn = await page.$$eval("#command .hidden-character", (list) => list.map((m) => ({
      before: getComputedStyle(m, "::before").content,
      raw: getComputedStyle(m.querySelector(".raw")).position,
    })));
    for (const d of drawn) {
      assert.match(d.before, /⟨U\+[0-9A-F]{4}⟩/);
      assert.equal(d.raw, "absolute");
    }
    const report = await page.textContent("#report");
    assert.ok(report.includes(`Sample rate = ${c.passed[0]}\n`), "the report holds the characters");
    if (c.marks.includes("⟨U+202E⟩")) {
      assert.equal(await page.locator("#report .hidden-character").count(), 1, "the override is marked in the report");
    }
    if (c.rest) {
      assert.match(await page.textContent("#command-note"), new RegExp(`a1 holds a NUL.*“${c.rest}”`));
    }
    await page.click("#copy");
    await page.waitForFunction(() => document.querySelector("#copy-state").textContent === "Copied.");
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), report, "the copy");
    const link = new URLSearchParams((await page.getAttribute("#link", "href")).slice(1));
    assert.deepEqual([1, 2, 3, 4].map((n) => link.get(`a${n}`)), c.texts, "the link");
  }
  assert.deepEqual(problems, []);
});

test("an address runs what it says, or says why it cannot", async (t) => {
  const usage32 = expectedFile("altfil32/usage.out");
  const runs = [
    { query: "?program=altfil32&a1=5", report: usage32, status: "1", fields: ["5", "", "", ""], command: "altfil32 5" },
    { query: "?program=altfil32", report: usage32, status: "1", fields: ["", "", "", ""], command: "altfil32" },
    { query: "?program=altfil32&a1=20&a2=6&a3=15&a4=100&a5=1", report: usage32, status: "1", command: "altfil32 20 6 15 100 1" },
    { query: "?program=altfil32&a1=--help", report: expectedFile("altfil32/help.out"), status: "0", command: "altfil32 --help" },
    { query: "?program=altfil31&a1=100&a2=15&a3=2000", report: expectedFile("altfil31/worked_100_15_2000.out"), status: "0" },
  ];
  for (const r of runs) {
    const { page, problems } = await openPage(t, undefined, r.query);
    await page.waitForSelector("#status[data-status]");
    await page.waitForFunction(() => document.querySelector("#cancel").disabled);
    assert.equal(await page.textContent("#report"), r.report, r.query);
    assert.equal(await page.getAttribute("#status", "data-status"), r.status, r.query);
    if (r.fields) {
      assert.deepEqual(await page.$$eval("#arguments input", (list) => list.map((i) => i.value)), r.fields, r.query);
    }
    if (r.command) {
      assert.equal(await page.textContent("#command"), r.command);
    }
    assert.equal(await page.isHidden("#address-problem"), true);
    assert.equal(new URL(page.url()).search, r.query, "the address stays the run's");
    assert.deepEqual(problems, [], r.query);
  }
  // What the message must hold: the name given, and the programs there are.
  const refused = [
    { query: "?program=ALTFIL32", says: [/“ALTFIL32”/, /altfil32 and altfil31/] },
    { query: "?program=altfil33&a1=20&a2=6&a3=15&a4=100", says: [/“altfil33”/, /altfil32 and altfil31/] },
    { query: "?a1=5", says: [/no program/, /altfil32 and altfil31/] },
    { query: "?program=altfil32&a1=20&a1=30&a2=6&a3=15&a4=100", says: [/a1 more than once/] },
    { query: "?program=altfil32&a1=20&a3=15", says: [/gives a3 but not a2/] },
  ];
  for (const r of refused) {
    const { page, problems } = await openPage(t, undefined, r.query);
    await page.waitForSelector("#address-problem:not([hidden])");
    const text = await page.textContent("#address-problem");
    for (const pattern of [...r.says, /Nothing was run\.$/]) {
      assert.match(text, pattern, r.query);
    }
    assert.equal(await page.isHidden("#results"), true, `${r.query}: nothing ran`);
    assert.deepEqual(problems, [], r.query);
  }
  // Without a query the page waits on its defaults.
  const { page, problems } = await openPage(t);
  await page.waitForFunction(() => document.querySelector("#read-1").textContent === "read as 20");
  assert.deepEqual(await page.$$eval("#arguments input", (list) => list.map((i) => i.value)), ["20", "6", "15", "100"]);
  assert.equal(await page.isHidden("#results"), true);
  assert.equal(await page.isHidden("#address-problem"), true);
  assert.deepEqual(problems, []);
});

test("a run whose link would be too long for a browser says so and keeps the address", async (t) => {
  const { page, problems } = await openPage(t);
  // 2 100 000 characters: more than the 2 MiB a browser opens.
  await page.$eval("#argument-1", (input) => { input.value = "x".repeat(2100000); });
  await page.click("#compute");
  await finished(page, 6);
  assert.equal(await page.isHidden("#link"), true);
  assert.match(await page.textContent("#link-state"), /^No link to this run: its address would be 2,100,\d{3} characters long/);
  assert.equal(new URL(page.url()).search, "", "the address is left without a run");
  assert.deepEqual(problems, []);
});

// What the native altfil-design prints for these arguments.
function designSays(args, input = undefined) {
  const result = spawnSync(options.design, args, { encoding: "utf8", input });
  // Status 4 for NaN gains, 5 for a header with an #error: an answer all the same.
  assert.ok([0, 4, 5].includes(result.status), `altfil-design ${args.join(" ")}: ${result.status} ${result.stderr}`);
  return result.stdout;
}

const close = (a, b) => (a === null || b === null ? a === b : Math.abs(a - b) <= 1e-9 * Math.max(1, Math.abs(b)));

test("the design tools' answers: the step response, the poles and bandwidth, the settled bytes, the C header", async (t) => {
  const { page, context, problems } = await openPage(t);
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: url });
  for (const [program, args] of [["altfil32", ["20", "6", "15", "100"]], ["altfil31", ["100", "15", "2000"]], ["altfil32", ["abc", "6", "15", "100"]]]) {
    const run = `${program} ${args.join(" ")}`;
    await enter(page, program, args);
    await page.click("#compute");
    await finished(page, program === "altfil32" ? 6 : 3);

    // The header, byte for byte as altfil-design header prints it.
    const header = designSays(["header", program, ...args]);
    assert.equal(await page.textContent("#header"), header, run);
    await page.click("#copy-header");
    await page.waitForFunction(() => document.querySelector("#copy-header-state").textContent === "Copied.");
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), header, `${run}: the copy`);

    // The settled gains' bytes as altfil-design sweep gives them.
    const sweep = JSON.parse(designSays(["sweep", program, "--gains", "settled"], `${args.join(" ")}\n`));
    const bytes = await page.$$eval("#settled td.bytes", (cells) => cells.map((c) => c.textContent));
    assert.deepEqual(bytes, sweep.sets[0].bytes.map(([hi, lo]) => `${hi}, ${lo}`), `${run}: bytes`);

    // Poles and bandwidth of each set, as altfil-design response computes
    // them natively (the WebAssembly build's may differ in the last bits).
    const response = JSON.parse(designSays(["response", program, ...args, "--json"]));
    const rows = await page.$$eval("#sets tbody tr", (list) => list.map((row) => ({
      set: row.dataset.set,
      poles: JSON.parse(row.cells[1].dataset.value),
      bandwidth: row.cells[3].dataset.value === "" ? null : Number(row.cells[3].dataset.value),
      stable: row.cells[2].textContent,
    })));
    assert.deepEqual(rows.map((r) => r.set), ["reported", "settled", "fixed-point"]);
    response.sets.forEach((set, i) => {
      assert.equal(rows[i].stable, set.stable ? "yes" : "no", `${run} ${set.gains}`);
      assert.ok(close(rows[i].bandwidth, set.bandwidth), `${run} ${set.gains}: bandwidth ${rows[i].bandwidth}, ${set.bandwidth}`);
      assert.equal(rows[i].poles === null, set.poles === null);
      (set.poles ?? []).forEach(([re, im], p) => {
        assert.ok(close(rows[i].poles[p][0], re) && close(rows[i].poles[p][1], im), `${run} ${set.gains}: pole ${p}`);
      });
    });

    // The chart: a curve for each stable set, ending near the step.
    const curves = await page.$$eval("#response-chart path.gain", (paths) => paths.map((p) => p.getAttribute("d").split("L").length));
    const stable = response.sets.filter((set) => set.stable).length;
    assert.equal(curves.length, stable, `${run}: a curve per stable set`);
    for (const points of curves) {
      assert.ok(points > 20, `${run}: ${points} points`);
    }
    if (stable === 0) {
      assert.match(await page.textContent("#response-chart"), /No set has a step response/);
      assert.match(await page.textContent("#header-note"), /#error/);
    }
  }
  assert.deepEqual(problems, []);
});

// A simulated flight with an accelerometer, written as the test's log.
function simulatedLog(name, args) {
  const result = spawnSync(options.simulate, args, { maxBuffer: 1 << 28 });
  assert.equal(result.status, 0, result.stderr?.toString());
  const path = join(options.output, name);
  writeFileSync(path, result.stdout);
  return { path, text: result.stdout.toString("latin1") };
}

async function logRead(page) {
  await page.waitForFunction(() => !document.querySelector("#log-results").hidden
    && /^Read /.test(document.querySelector("#log-status").textContent));
}

test("a flight log: opened and dropped, its summary, its columns, the suggestion computed, its charts", async (t) => {
  const log = simulatedLog("flight.csv", ["--noise-stream", "3", "--acceleration", "--pressure"]);
  const expected = spawnSync(options.design, ["log", "flight.csv"], { cwd: options.output, encoding: "utf8" });
  assert.equal(expected.status, 0, expected.stderr);
  const suggested = JSON.parse(spawnSync(options.design, ["log", "flight.csv", "--json"], { cwd: options.output, encoding: "utf8" }).stdout);

  const { page, problems } = await openPage(t);
  await page.setInputFiles("#log-file", log.path);
  await logRead(page);
  // The summary altfil-design log prints for the file, and the columns it chose.
  assert.equal(await page.textContent("#log-summary"), expected.stdout);
  assert.match(await page.textContent("#log-status"), /time: column 1 “Time \(s\)” in s; altitude: column 2 “Altitude \(ft\)” in ft; acceleration: column 4 “Acceleration \(g\)” in g\./);
  const command = `${suggested.program} ${suggested.arguments.join(" ")}`;
  assert.equal(await page.textContent("#log-command"), command);

  // The charts: four altitude lines and three apogees, three velocities,
  // a point per ratio; each line of at most the bound's points.
  assert.equal(await page.locator("#log-altitude-chart path.gain").count(), 4);
  assert.equal(await page.locator("#log-altitude-chart .apogee").count(), 4, "the log's apogee and each set's");
  assert.equal(await page.locator("#log-velocity-chart path.gain").count(), 3);
  assert.equal(await page.locator("#log-tuning-chart circle.tuning-point").count(), suggested.tuning.length);
  assert.equal(await page.locator("#log-tuning-chart circle.suggested").count(), 1);
  const points = await page.$$eval("#log-altitude-chart path.gain", (paths) => paths.map((p) => p.getAttribute("d").split("L").length));
  for (const n of points) {
    assert.ok(n > 100 && n <= 1200, `${n} points`);
  }

  // The pressure column instead, in hPa where the header says Pa: the
  // reader reads it so and says so.
  await page.selectOption("#log-pressure-column", "3");
  await page.waitForFunction(() => /altitude from|pressure: column 3/.test(document.querySelector("#log-status").textContent));
  assert.match(await page.textContent("#log-status"), /pressure: column 3 “Pressure \(Pa\)” in Pa/);
  assert.equal(await page.inputValue("#log-altitude-column"), "", "one altitude column at a time");
  await page.selectOption("#log-pressure-unit", "hPa");
  await page.waitForFunction(() => /could not be read|in hPa/.test(document.querySelector("#log-status").textContent));

  // Dropped on the section, the same log reads as it did when picked.
  await page.evaluate((text) => {
    const data = new DataTransfer();
    data.items.add(new File([text], "flight.csv", { type: "text/csv" }));
    document.querySelector("#log-section").dispatchEvent(new DragEvent("drop", { dataTransfer: data, bubbles: true, cancelable: true }));
  }, log.text);
  await page.waitForFunction((summary) => document.querySelector("#log-summary").textContent === summary
    && !/hPa/.test(document.querySelector("#log-status").textContent), expected.stdout);
  assert.equal(await page.inputValue("#log-pressure-column"), "", "a new file starts from the reader's own choices");

  // One click: the suggested command in the fields, computed.
  await page.click("#log-use");
  await finished(page, 6);
  assert.deepEqual(await page.$$eval("#arguments input", (list) => list.map((i) => i.value)), suggested.arguments);
  assert.equal(await page.inputValue("#program"), suggested.program);
  assert.equal(await page.textContent("#command"), command);
  assert.equal(await page.getAttribute("#status", "data-status"), String(suggested.status));
  await page.locator("#log-section").screenshot({ path: join(options.output, "log.png") });
  // Nothing was asked of another host (openPage's watch), and no error.
  assert.deepEqual(problems, []);
});

test("a log that cannot be read says why", async (t) => {
  const { page, problems } = await openPage(t);
  await page.setInputFiles("#log-file", { name: "<b>bad</b>.csv", mimeType: "text/csv", buffer: Buffer.from("Time,Altitude\n0,1\n0.05,x\n") });
  await page.waitForFunction(() => /could not be read/.test(document.querySelector("#log-status").textContent));
  assert.match(await page.textContent("#log-status"), /^The log “<b>bad<\/b>\.csv” could not be read: .*"x"/);
  assert.equal(await page.locator("#log-status b").count(), 0, "the name is text");
  assert.equal(await page.isHidden("#log-results"), true);
  assert.deepEqual(problems, []);
});

test.after(async () => {
  await browser.close();
  server.close();
});
