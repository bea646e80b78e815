// What the design tools say of the run (altfil-design response and header,
// the same C++ in the worker): a table of how each gain set behaves, its
// poles and bandwidth among them, and the C header. Every text goes in as
// text.

import { SET_NAMES } from "./response_chart.js";

// A figure to four significant digits, "—" where there is none.
function figure(value, unit = "") {
  if (value === null || value === undefined || !Number.isFinite(value)) {
    return "—";
  }
  return `${Number(value.toPrecision(4))}${unit}`;
}

// A pole [re, im] as "0.9782 + 0.02237i".
function pole([re, im]) {
  if (im === 0) {
    return figure(re);
  }
  return `${figure(re)} ${im < 0 ? "−" : "+"} ${figure(Math.abs(im))}i`;
}

function cell(row, text, label, tag = "td") {
  const element = document.createElement(tag);
  element.textContent = text;
  element.setAttribute("role", tag === "th" ? "rowheader" : "cell");
  if (tag === "td") {
    element.dataset.label = label;
  }
  row.append(element);
  return element;
}

// response: the JSON of `altfil-design response --json`, parsed.
export function fillResponseTable(table, response) {
  const labels = [...table.tHead.rows[0].cells].map((c) => c.textContent);
  const body = table.tBodies[0];
  body.replaceChildren();
  for (const set of response.sets) {
    const row = document.createElement("tr");
    row.setAttribute("role", "row");
    row.dataset.set = set.gains;
    const name = cell(row, set.gains, labels[0], "th");
    name.scope = "row";
    const swatch = document.createElement("span");
    swatch.className = `swatch set-${SET_NAMES.indexOf(set.gains) + 1}`;
    swatch.setAttribute("aria-hidden", "true");
    name.prepend(swatch);
    const poles = cell(row, set.poles ? set.poles.map(pole).join(", ") : "—", labels[1]);
    poles.dataset.value = JSON.stringify(set.poles ?? null);
    cell(row, set.stable ? "yes" : "no", labels[2]);
    const bandwidth = cell(row, figure(set.bandwidth, " Hz"), labels[3]);
    bandwidth.dataset.value = String(set.bandwidth ?? "");
    const step = set.step ?? {};
    cell(row, figure(step.rise_time, " s"), labels[4]);
    cell(row, step.overshoot === undefined ? "—" : figure(step.overshoot * 100, " %"), labels[5]);
    cell(row, figure(step.settling_time, " s"), labels[6]);
    body.append(row);
  }
}
