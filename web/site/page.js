// The page: the fields, the calculation in a Web Worker, the report, the
// exit status, the chart and the table of settled gains. Texts typed or
// taken from the address are only ever set as text content or values.

import { PROGRAMS, addressOfRun, argumentCount, runFromAddress } from "./address.js";
import { drawChart } from "./chart.js";
import { commandLine } from "./command_line.js";
import { fillResponseTable } from "./design_panels.js";
import { drawResponseChart } from "./response_chart.js";
import { onLogMessage, redrawLog, startLogView } from "./log_view.js";
import { fillSettledTable } from "./settled_table.js";
import { hiddenCharacters, markedText, showText } from "./visible_text.js";

const FIELDS = {
  altfil32: [
    ["Sample rate", "samples per second"],
    ["Accel noise", "ft/s², standard deviation"],
    ["Pressure noise", "ft, standard deviation"],
    ["Measurement/model noise ratio", "accelerometer variance over model variance"],
  ],
  altfil31: [
    ["Sample rate", "samples per second"],
    ["Measurement noise", "ft, standard deviation"],
    ["Measurement/model noise ratio", "measurement variance over model variance"],
    ["(not used by altfil31)", ""],
  ],
};

// The longest address Chromium opens (2 MiB of characters); a longer link
// would open about:blank#blocked.
const LONGEST_ADDRESS = 2 * 1024 * 1024;

const STATUS_WORDS = {
  0: "the gains converged",
  1: "wrong number of arguments: the usage line was printed",
  2: "the run stopped at the pass bound without converging",
  3: "the report could not be produced or written",
  4: "a complete report in which some gain is NaN or infinite",
};

const $ = (id) => document.getElementById(id);
const inputs = [1, 2, 3, 4].map((n) => $(`argument-${n}`));
const readOuts = [1, 2, 3, 4].map((n) => $(`read-${n}`));

let worker = null;
let passBound = 10000000;
let nextId = 1;
let running = null; // {id, program, texts, reportPasses, status}
let lastRun = null; // what the chart was drawn from
let lastDesign = null; // what the response chart was drawn from
let readTimer = 0;
// The latest reading of each field from the worker: {text, value}, the
// text read and the value it was read as; shown only while the field
// still holds that text.
const readings = [null, null, null, null];

// A text as the page passes it on: a lone surrogate (no character at all)
// becomes U+FFFD, as every encoding of the text as UTF-8 makes it.
function wellFormed(text) {
  return typeof text.toWellFormed === "function" ? text.toWellFormed() : text;
}

function texts() {
  return inputs.map((input) => input.value);
}

// The value a text was read as, the way the report would print a double
// that is not an ordinary number, and otherwise the shortest decimal that
// gives the same double back.
function readAs(value) {
  if (Number.isNaN(value)) {
    return "NaN";
  }
  if (!Number.isFinite(value)) {
    return value > 0 ? "Inf" : "-Inf";
  }
  return Object.is(value, -0) ? "-0" : String(value);
}

function startWorker() {
  const started = new Worker("calculator_worker.js");
  // A worker that a new calculation replaced has nothing more to show.
  started.onmessage = (event) => {
    if (started === worker) {
      onWorkerMessage(event.data);
    }
  };
  started.onerror = (event) => {
    if (started === worker) {
      showFailure(`The calculator could not run: ${event.message || "the worker failed"}`);
    }
  };
  worker = started;
}

function readNow() {
  clearTimeout(readTimer);
  worker.postMessage({ type: "read", id: 0, texts: texts() });
}

// While typing: the texts are read once the typing pauses.
function requestReadings() {
  clearTimeout(readTimer);
  readTimer = setTimeout(readNow, 120);
}

function showReadings() {
  const count = argumentCount($("program").value);
  readOuts.forEach((out, i) => {
    const reading = readings[i];
    let text = i < count && reading !== null && reading.text === inputs[i].value ? `read as ${readAs(reading.value)}` : "";
    const hidden = hiddenCharacters(inputs[i].value);
    if (text !== "" && hidden.length > 0) {
      // The field shows the text as the browser lays it out; here it is
      // with the characters that are not seen marked.
      text += `; the text is “${markedText(inputs[i].value)}”`;
    }
    if (out.textContent !== text) {
      out.textContent = text;
    }
  });
}

function storeReadings(message) {
  message.texts.forEach((text, i) => {
    readings[i] = { text, value: message.values[i] };
  });
  showReadings();
}

function setProgram(program) {
  $("program").value = program;
  FIELDS[program].forEach(([label, unit], i) => {
    $(`label-${i + 1}`).textContent = label;
    $(`unit-${i + 1}`).textContent = unit;
  });
  const unused = program === "altfil31";
  inputs[3].disabled = unused;
  $("field-4").classList.toggle("unused", unused);
  showReadings();
}

function setRunning(isRunning) {
  // A disabled button loses the focus to the page's body: it goes to
  // Compute instead.
  if (!isRunning && document.activeElement === $("cancel")) {
    $("compute").focus();
  }
  $("cancel").disabled = !isRunning;
  $("compute").textContent = isRunning ? "Compute again" : "Compute";
  document.body.classList.toggle("running", isRunning);
}

const NUMBER_WORDS = ["no", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"];

// "; the other 9,999,870 repeat the last two and were counted", or "".
function countedWords(passes, counted, period) {
  if (!(counted > 0)) {
    return "";
  }
  const last = period === 1 ? "the last one" : `the last ${NUMBER_WORDS[period] ?? period.toLocaleString("en-US")}`;
  return `${(passes - counted).toLocaleString("en-US")} passes made; the other ${counted.toLocaleString("en-US")} ` +
    `repeat ${last} and were counted`;
}

function showProgress(passes, phase, counted = 0, period = 0) {
  $("progress").max = passBound;
  $("progress").value = passes;
  const done = passes.toLocaleString("en-US");
  const words = phase === 0 ? "the report's passes" : "continuing until the gains settle";
  const repeats = countedWords(passes, counted, period);
  $("progress-text").textContent = `${done} passes: ${words}${repeats ? ` (${repeats})` : ""}`;
}

function showCommand(program, values) {
  const { line, cuts } = commandLine(program, values);
  showText($("command"), line);
  const notes = [];
  for (const { index, rest } of cuts) {
    notes.push(`a${index + 1} holds a NUL character (⟨U+0000⟩): a command line's argument ends there, and so does the ` +
      `text the program read; the rest, “${markedText(rest)}”, did not reach it.`);
  }
  const hidden = hiddenCharacters(line);
  if (hidden.length > 0) {
    notes.push(`A mark such as ${markedText(hidden[0])} stands for a character that would not be seen: ` +
      "the line itself holds the character, and so do the link and the report's copy.");
  }
  $("command-note").textContent = notes.join(" ");
}

function showLink(query) {
  const link = $("link");
  const address = `${location.origin}${location.pathname}${query}`;
  if (address.length > LONGEST_ADDRESS) {
    link.hidden = true;
    link.removeAttribute("href");
    $("link-state").textContent = `No link to this run: its address would be ${address.length.toLocaleString("en-US")} ` +
      `characters long, and a browser opens at most ${LONGEST_ADDRESS.toLocaleString("en-US")}.`;
    // The address stays as it was: the browser would not take this one.
    history.replaceState(null, "", location.pathname);
    return;
  }
  link.hidden = false;
  link.href = query;
  $("link-state").textContent = "";
  history.replaceState(null, "", query);
}

// A run of `program` on `values`, its arguments: by default the fields'
// texts, as many as the program takes.
function compute(program = $("program").value, given = null) {
  const values = (given ?? texts().slice(0, argumentCount(program))).map(wellFormed);
  if (running !== null) {
    // A new calculation replaces the one still running.
    worker.terminate();
    startWorker();
  }
  // The run answers with the readings of its texts before anything else.
  clearTimeout(readTimer);
  const id = nextId++;
  running = { id, program, texts: values, reportPasses: 0, status: null };
  showLink(addressOfRun(program, values));
  $("results").hidden = false;
  showCommand(program, values);
  $("report").textContent = "";
  $("status").textContent = "Running the report's passes…";
  $("status").removeAttribute("data-status");
  $("settled").tBodies[0].replaceChildren();
  $("settled-summary").textContent = "";
  $("chart").replaceChildren();
  $("chart-caption").textContent = "";
  showDesign(null, "The design tools answer once the run has finished.");
  $("progress").removeAttribute("data-cancel-heard-at");
  showProgress(0, 0);
  setRunning(true);
  worker.postMessage({ type: "run", id, program, texts: values });
}

function cancel() {
  if (running !== null) {
    worker.postMessage({ type: "cancel", id: running.id });
    if (document.activeElement === $("cancel")) {
      $("compute").focus();
    }
    $("cancel").disabled = true;
    $("progress-text").textContent = "Cancelling…";
  }
}

function showReport(message) {
  running.reportPasses = message.reportPasses;
  running.status = message.status;
  showText($("report"), message.report, { layout: true });
  const status = $("status");
  status.dataset.status = String(message.status);
  // Status 0 without a pass: the help or the version.
  const words = message.reportPasses === 0 && message.status === 0
    ? "the program printed its help or its version"
    : STATUS_WORDS[message.status] ?? "";
  status.textContent = `Exit status ${message.status}: ${words}.`;
}

// What the design tools say of the run, or why there is nothing.
function showDesign(design, why = "") {
  lastDesign = design;
  $("sets").tBodies[0].replaceChildren();
  $("response-chart").replaceChildren();
  $("response-caption").textContent = design === null ? why : "";
  $("header").textContent = "";
  $("header-note").textContent = design === null ? why : "";
  $("copy-header").disabled = design === null;
  if (design === null) {
    return;
  }
  fillResponseTable($("sets"), design.response);
  redrawResponse();
  $("header").textContent = design.header;
  $("header-note").textContent = design.headerHasError
    ? "Some gain has no 16-bit fraction (NaN, infinite, or outside [0, 1)): the header holds an #error that says which."
    : "The report's gains as 16-bit fractions, HI × 256 + LO of its bytes, as altfil-design header prints them.";
}

function redrawResponse() {
  if (lastDesign !== null) {
    $("response-caption").textContent = drawResponseChart($("response-chart"), lastDesign.step);
  }
}

function redraw() {
  if (lastRun !== null) {
    $("chart-caption").textContent = drawChart($("chart"), lastRun, {
      pass: $("pass-scale").value,
      gain: $("gain-scale").value,
    });
  }
}

function showFinished(message) {
  const reportPasses = running.reportPasses;
  lastRun = {
    trace: message.trace,
    stride: message.stride,
    gainCount: message.gains.length,
    reportPasses,
    passes: message.passes,
    settled: message.settled,
    cancelled: message.cancelled,
    gains: message.gains,
  };
  redraw();
  showProgress(message.passes, 1);
  const passes = message.passes.toLocaleString("en-US");
  const repeats = countedWords(message.passes, message.counted, message.period);
  const counted = repeats ? `; ${repeats}` : "";
  let summary;
  if (message.passes === 0 && running.status !== null) {
    summary = "No pass was made: the program answered these arguments without a run.";
    $("progress-text").textContent = "No passes.";
  } else if (message.cancelled) {
    summary = reportPasses > 0
      ? `Cancelled at pass ${passes}, before the gains settled; the table shows the gains there.`
      : `Cancelled at pass ${passes}, before the report's run ended: there is no report.`;
    $("progress-text").textContent = `Cancelled after ${passes} passes.`;
    // The worker's count of passes when it heard the cancel; it stopped
    // there, so this is the progress's value too.
    $("progress").dataset.cancelHeardAt = String(message.cancelHeardAt);
    if (reportPasses === 0) {
      $("status").textContent = "Cancelled: no report, no exit status.";
    }
  } else if (message.settled) {
    summary = message.passes === reportPasses
      ? `The report's last pass, ${passes}, already changed no gain by more than one part in 10¹²: no pass was added.`
      : `Settled at pass ${passes}: that pass changed no gain by more than one part in 10¹².`;
    $("progress-text").textContent = `${passes} passes: settled${counted}.`;
  } else {
    summary = `Stopped at the pass bound, pass ${passes}, with some gain still changing by more than one part in 10¹² per pass.`;
    $("progress-text").textContent = `${passes} passes: stopped at the pass bound${counted}.`;
  }
  $("settled-summary").textContent = summary;
  if (reportPasses > 0) {
    fillSettledTable($("settled"), message.gains, {
      settled: message.settled, passes: message.passes, bytes: message.design?.settledBytes ?? null,
    });
  }
  showDesign(message.design ?? null, message.cancelled
    ? "Cancelled: the design tools answer for a run that has finished."
    : "No report: nothing for the design tools to judge.");
  running = null;
  setRunning(false);
}

function showFailure(text) {
  $("status").textContent = text;
  running = null;
  setRunning(false);
}

function onWorkerMessage(message) {
  if (message.type === "ready") {
    passBound = message.passBound;
    $("progress").max = passBound;
    readNow();
    return;
  }
  if (message.type === "read") {
    storeReadings(message);
    return;
  }
  if (running === null || message.id !== running.id) {
    return;
  }
  switch (message.type) {
    case "progress":
      showProgress(message.passes, message.phase, message.counted, message.period);
      break;
    case "report":
      showReport(message);
      break;
    case "finished":
      showFinished(message);
      break;
    case "failed":
      showFailure(`The calculation failed: ${message.message}`);
      break;
    default:
      break;
  }
}

// Copies the element's text, saying so in `state`.
async function copyText(source, state) {
  const text = source.textContent;
  let copied = false;
  try {
    await navigator.clipboard.writeText(text);
    copied = true;
  } catch {
    // Outside a secure context: select the report and copy the selection.
    const range = document.createRange();
    range.selectNodeContents(source);
    const selection = getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
    copied = document.execCommand("copy");
  }
  state.textContent = copied ? "Copied." : "Select the text and copy it.";
  setTimeout(() => { state.textContent = ""; }, 3000);
}

function start() {
  startWorker();
  // Logs have a worker of their own, which a new calculation leaves be,
  // started with the first log so that it does not slow the page's start.
  let logWorker = null;
  const theLogWorker = () => {
    if (logWorker === null) {
      logWorker = new Worker("calculator_worker.js");
      logWorker.onmessage = (event) => onLogMessage(event.data);
      logWorker.onerror = (event) => {
        $("log-status").textContent = `The log could not be read: ${event.message || "the worker failed"}`;
      };
    }
    return logWorker;
  };
  startLogView(theLogWorker, (program, values) => {
    setProgram(program);
    inputs.forEach((input, i) => {
      input.value = values[i] ?? "";
    });
    showReadings();
    compute(program, values);
  });
  $("arguments").addEventListener("submit", (event) => {
    event.preventDefault();
    compute();
  });
  $("cancel").addEventListener("click", cancel);
  $("copy").addEventListener("click", () => copyText($("report"), $("copy-state")));
  $("copy-header").addEventListener("click", () => copyText($("header"), $("copy-header-state")));
  $("program").addEventListener("change", () => setProgram($("program").value));
  $("pass-scale").addEventListener("change", redraw);
  $("gain-scale").addEventListener("change", redraw);
  inputs.forEach((input) => input.addEventListener("input", () => {
    // The reading shown was of the text before this input.
    showReadings();
    requestReadings();
  }));
  document.addEventListener("keydown", (event) => {
    if (event.key === "Escape" && running !== null) {
      cancel();
    }
  });

  // The chart is drawn at the width it is shown at, again when that changes.
  for (const [id, draw] of [["chart", redraw], ["response-chart", redrawResponse], ["log-altitude-chart", redrawLog]]) {
    let drawnWidth = 0;
    new ResizeObserver(() => {
      const width = $(id).clientWidth;
      if (width !== drawnWidth) {
        drawnWidth = width;
        draw();
      }
    }).observe($(id));
  }

  startFromAddress();
}

// The run the address gives, as it gives it; a page opened without a query
// stays on its defaults, and an address that cannot run says why.
function startFromAddress() {
  const fromAddress = runFromAddress(location.search);
  if (fromAddress.kind === "none") {
    setProgram($("program").value);
    return;
  }
  setProgram(PROGRAMS.includes(fromAddress.program) ? fromAddress.program : $("program").value);
  // The fields hold the address's texts, and nothing else.
  inputs.forEach((input, i) => {
    input.value = fromAddress.texts[i] ?? "";
  });
  showReadings();
  if (fromAddress.kind === "problem") {
    const problem = $("address-problem");
    showText(problem, `${fromAddress.problem} Nothing was run.`);
    problem.hidden = false;
    return;
  }
  const notes = [];
  if (fromAddress.texts.length > inputs.length) {
    notes.push(`The address gives ${fromAddress.texts.length} texts: the fields show the first ${inputs.length}, the run has them all.`);
  }
  if (fromAddress.unread.length > 0) {
    notes.push(`The page does not read the address's ${fromAddress.unread.map((k) => `“${k}”`).join(", ")}.`);
  }
  showText($("address-note"), notes.join(" "));
  compute(fromAddress.program, fromAddress.texts);
}

start();
