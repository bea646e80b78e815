// The flight-log section: a log opened with the file picker or dropped on
// the section is read in the page (FileReader) and handed to the worker,
// where the design tools' C++ reads, measures and replays it; nothing
// leaves the page. It shows the columns and units chosen, which can be
// changed, the summary, the suggested command (one click puts it into the
// fields and computes), and the charts. Texts from the file go in as text.

import { commandLine } from "./command_line.js";
import { drawTimeChart, drawTuningChart } from "./log_charts.js";
import { markedText, showText } from "./visible_text.js";

const $ = (id) => document.getElementById(id);
const ROLES = ["time", "altitude", "pressure", "acceleration"];
const SETS = ["reported", "settled", "fixed-point"];
// An apogee within this much of the log's is on time (design/tuning).
const APOGEE_TOLERANCE = 0.5;

let file = null; // {name, bytes}
let shown = null; // the latest answer, for redrawing
let nextId = 1;
let asked = 0;

function options() {
  const out = {};
  for (const role of ROLES) {
    out[role] = $(`log-${role}-column`).value;
    out[`${role}Unit`] = $(`log-${role}-unit`).value;
  }
  out.ratio = $("log-ratio").value.trim();
  return out;
}

// The select's first option says what the reader chose on its own.
function describeChoice(role, answer) {
  const select = $(`log-${role}-column`);
  const number = answer.chosen[ROLES.indexOf(role)];
  const header = number > 0 ? answer.headers[number - 1] ?? "" : "";
  const used = role === "altitude" ? !answer.altitudeFromPressure : role === "pressure" ? answer.altitudeFromPressure : true;
  const chosen = number > 0 ? `column ${number}, “${markedText(header)}”${used ? "" : ", not used"}` : "none";
  select.options[0].textContent = `automatic: ${chosen}`;
  // The columns of the header, as choices.
  const current = select.value;
  while (select.options.length > 1) {
    select.remove(1);
  }
  answer.headers.forEach((name, i) => {
    const option = document.createElement("option");
    option.value = String(i + 1);
    option.textContent = `${i + 1}: ${markedText(name)}`;
    select.append(option);
  });
  select.value = [...select.options].some((o) => o.value === current) ? current : "";
  const unit = $(`log-${role}-unit`);
  unit.options[0].textContent = `as read: ${answer.units[ROLES.indexOf(role)]}`;
}

function chosenWords(answer) {
  const parts = [];
  ROLES.forEach((role, i) => {
    const number = answer.chosen[i];
    if (number > 0) {
      const unused = (role === "altitude" && answer.altitudeFromPressure) || (role === "pressure" && !answer.altitudeFromPressure);
      if (!unused) {
        parts.push(`${role}: column ${number} “${markedText(answer.headers[number - 1] ?? "")}” in ${answer.units[i]}`);
      }
    }
  });
  return `Columns read: ${parts.join("; ")}.`;
}

export function redrawLog() {
  if (shown === null) {
    return;
  }
  const { answer, json } = shown;
  const apogees = [
    { time: json.measured_apogee?.time, value: json.measured_apogee?.altitude, className: "measured", label: "the log's apogee", legend: "the log's apogee" },
    ...json.replays.map((r, i) => ({ time: r.apogee?.time, value: r.apogee?.altitude, className: `set-${i + 1}`,
      label: `${r.gains} gains' apogee${r.apogee ? ` at ${r.apogee.time.toFixed(2)} s` : ": none"}`, legend: `${r.gains} apogee` })),
  ];
  $("log-altitude-caption").textContent = drawTimeChart($("log-altitude-chart"), {
    lines: [
      { label: "measured altitude", className: "measured", time: answer.measuredAltitude.time, value: answer.measuredAltitude.value },
      ...answer.altitude.map((s, i) => ({ label: `${SETS[i]} estimate`, className: `set-${i + 1}`, time: s.time, value: s.value })),
    ],
    marks: apogees.filter((m) => Number.isFinite(m.time)),
    yTitle: "altitude (ft)",
  });
  $("log-velocity-caption").textContent = drawTimeChart($("log-velocity-chart"), {
    lines: answer.velocity.map((s, i) => ({ label: `${SETS[i]} velocity`, className: `set-${i + 1}`, time: s.time, value: s.value })),
    marks: apogees.slice(1).filter((m) => Number.isFinite(m.time)).map((m) => ({ ...m, value: 0 })),
    yTitle: "velocity estimate (ft/s)",
    zeroLine: true,
  });
  $("log-tuning-caption").textContent = drawTuningChart($("log-tuning-chart"), json.tuning ?? [], APOGEE_TOLERANCE);
}

function showAnswer(answer) {
  for (const role of ROLES) {
    describeChoice(role, answer);
  }
  if (!answer.ok) {
    shown = null;
    $("log-results").hidden = true;
    $("log-options").hidden = false;
    showText($("log-status"), `The log “${file.name}” could not be read: ${answer.error}`);
    return;
  }
  const json = JSON.parse(answer.json);
  shown = { answer, json };
  showText($("log-status"), `Read “${file.name}”. ${chosenWords(answer)}`);
  $("log-options").hidden = false;
  $("log-results").hidden = false;
  showText($("log-summary"), answer.summary, { layout: true });
  const { line } = commandLine(answer.program, answer.arguments);
  showText($("log-command"), line);
  $("log-use").dataset.program = answer.program;
  $("log-use").dataset.arguments = JSON.stringify(answer.arguments);
  redrawLog();
}

function ask(worker) {
  if (file === null) {
    return;
  }
  const id = nextId++;
  asked = id;
  $("log-status").textContent = `Reading “${markedText(file.name)}”…`;
  // A copy of the bytes goes to the worker; the page keeps its own for the
  // next change of the options.
  worker.postMessage({ type: "log", id, name: file.name, bytes: file.bytes.slice(0), options: options() });
}

// A message of the worker about a log; true if it was one.
export function onLogMessage(message) {
  if (message.type !== "log") {
    return false;
  }
  if (message.id === asked) {
    showAnswer(message.answer);
  }
  return true;
}

function open(picked, worker) {
  const reader = new FileReader();
  reader.onload = () => {
    file = { name: picked.name, bytes: new Uint8Array(reader.result) };
    for (const role of ROLES) {
      $(`log-${role}-column`).value = "";
      $(`log-${role}-unit`).value = "";
    }
    $("log-ratio").value = "";
    ask(worker);
  };
  reader.onerror = () => {
    showText($("log-status"), `The file “${picked.name}” could not be read: ${reader.error?.message ?? "the browser refused it"}`);
  };
  reader.readAsArrayBuffer(picked);
}

// Sets the section up; `worker()` is the worker of the moment, use(program,
// texts) puts a command into the fields and computes it.
export function startLogView(worker, use) {
  $("log-file").addEventListener("change", () => {
    const picked = $("log-file").files[0];
    if (picked) {
      open(picked, worker());
    }
  });
  const zone = $("log-section");
  zone.addEventListener("dragover", (event) => {
    event.preventDefault();
    zone.classList.add("dragging");
  });
  zone.addEventListener("dragleave", () => zone.classList.remove("dragging"));
  zone.addEventListener("drop", (event) => {
    event.preventDefault();
    zone.classList.remove("dragging");
    const picked = event.dataTransfer?.files?.[0];
    if (picked) {
      open(picked, worker());
    }
  });
  for (const role of ROLES) {
    $(`log-${role}-column`).addEventListener("change", () => {
      // The altitude comes from one column: the altitude's or the pressure's.
      if (role === "altitude" && $("log-altitude-column").value !== "") {
        $("log-pressure-column").value = "";
      }
      if (role === "pressure" && $("log-pressure-column").value !== "") {
        $("log-altitude-column").value = "";
      }
      ask(worker());
    });
    $(`log-${role}-unit`).addEventListener("change", () => ask(worker()));
  }
  $("log-ratio").addEventListener("change", () => ask(worker()));
  $("log-use").addEventListener("click", () => {
    use($("log-use").dataset.program, JSON.parse($("log-use").dataset.arguments));
  });
}
