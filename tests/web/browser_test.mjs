// The page in a real browser: Debian's chromium, headless, driven by
// playwright-core, loading the built site from a static server on the
// loopback address.
//
//   node browser_test.mjs --site build/web/site --expected tests/cli --output DIR [--chromium PATH]
//
// It types the worked examples and compares #report with the expected
// files, checks the exit status, the chart and the table of settled gains,
// starts the run that stops at the pass bound and cancels it, sends markup
// as an argument (typed and in the address) and finds it printed as text
// with nothing run, works the page by keyboard alone and on a phone's
// screen, and saves screenshots in DIR.

import assert from "node:assert/strict";
import { accessSync, constants, mkdirSync, readFileSync } from "node:fs";
import { delimiter, join } from "node:path";
import test from "node:test";
import { parseArgs } from "node:util";

import { serve } from "../../web/serve.mjs";

const { values: options } = parseArgs({
  options: {
    site: { type: "string" },
    expected: { type: "string" },
    output: { type: "string" },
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

// Ten million passes, none of which repeats an earlier one: its
// continuation runs to the pass bound, long enough to cancel.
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

// A page that fails the test on any dialog (an alert would mean markup ran),
// any script error, and any request to another host.
async function openPage(t, viewport = { width: 1400, height: 1000 }, address = "") {
  const context = await browser.newContext({ viewport });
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
  await page.click("#cancel");
  // The worker's own counts: the passes made when it heard the cancel, and
  // (the progress shown) when it stopped. It posts them once the
  // calculation is deleted, and nothing of the run is shown after them.
  await page.waitForSelector("#progress[data-cancel-heard-at]", { timeout: 10000 });
  const heard = Number(await page.getAttribute("#progress", "data-cancel-heard-at"));
  const stopped = await page.$eval("#progress", (p) => p.value);
  assert.equal(stopped, heard, "no pass after the cancel");
  assert.ok(heard >= shown && heard > first && heard < 10000000, `cancel heard at ${heard}, ${shown} shown before`);
  assert.equal(await page.textContent("#progress-text"), `Cancelled after ${heard.toLocaleString("en-US")} passes.`);
  if ((await page.getAttribute("#status", "data-status")) === null) {
    assert.equal(await page.textContent("#status"), "Cancelled: no report, no exit status.");
  } else {
    // The report came before the cancel: the continuation was cancelled.
    assert.match(await page.textContent("#settled-summary"), /^Cancelled at pass [0-9,]+, before the gains settled/);
  }
  assert.equal(await page.locator("#cancel").isDisabled(), true);
  assert.equal(await page.locator("#chart path.gain").count(), 6, "the passes made are drawn");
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

test.after(async () => {
  await browser.close();
  server.close();
});
