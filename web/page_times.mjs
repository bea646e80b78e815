// Times the page in Chromium from opening a run's address to its finished
// table of settled gains (waiting on that state), each run `--repeat` times
// in a fresh page, and prints the median and the spread. A measurement, not
// a test: docs/web.md gives its figures.
//
//   node web/page_times.mjs --site build/web/site [--chromium PATH] [--repeat 5]

import { chromium } from "playwright-core";
import { parseArgs } from "node:util";

import { serve } from "./serve.mjs";

const { values: options } = parseArgs({
  options: {
    site: { type: "string" },
    chromium: { type: "string", default: "/usr/bin/chromium" },
    repeat: { type: "string", default: "5" },
  },
});

const RUNS = [
  ["altfil32", ["1e300", "6", "15", "100"]],
  ["altfil32", ["-2538.47", "1.98237e+15", "0.405919", "1.54504e-08"]],
  ["altfil31", ["-76352.4", "2.723e+06", "-3.834e+13"]],
  ["altfil32", ["1000", "0.5", "3", "1000"]],
  // The worked examples of the browser test.
  ["altfil32", ["20", "6", "15", "100"]],
  ["altfil32", ["-20", "6", "15", "100"]],
  ["altfil32", ["abc", "6", "15", "100"]],
  ["altfil31", ["100", "15", "2000"]],
  ["altfil31", ["100", "1", "1"]],
  ["altfil31", ["1", "1", "1"]],
];

const { server, url } = await serve(options.site);
const browser = await chromium.launch({ executablePath: options.chromium, headless: true });
const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
try {
  for (const [program, texts] of RUNS) {
    const query = new URLSearchParams({ program });
    texts.forEach((text, i) => query.set(`a${i + 1}`, text));
    const gains = program === "altfil32" ? 6 : 3;
    const times = [];
    let passes = "";
    for (let r = 0; r < Number(options.repeat); r++) {
      const page = await browser.newPage();
      const started = performance.now();
      await page.goto(`${url}?${query}`);
      await page.waitForFunction((n) => document.querySelectorAll("#settled td[data-value]").length === n
        && document.querySelector("#cancel").disabled, gains, { timeout: 600000, polling: "raf" });
      times.push((performance.now() - started) / 1000);
      passes = await page.textContent("#progress-text");
      await page.close();
    }
    console.log(`| \`${program} ${texts.join(" ")}\` | ${median(times).toFixed(2)} s | ` +
      `${Math.min(...times).toFixed(2)}–${Math.max(...times).toFixed(2)} s | ${passes} |`);
  }
} finally {
  await browser.close();
  server.close();
}
