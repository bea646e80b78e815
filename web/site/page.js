// The page: the fields, the calculation in a Web Worker, the report, the
// exit status, the chart and the table of settled gains. Texts typed or
// taken from the address are only ever set as text content or values.

import { PROGRAMS, addressOfRun, runFromAddress } from "./address.js";
import { drawChart } from "./chart.js";
import { fillSettledTable } from "./settled_table.js";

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
let running = null; // {id, program, texts, reportPasses}
let lastRun = null; // what the chart was drawn from
let readTimer = 0;
// The latest reading of each field from the worker: {text, value}, the
// text read and the value it was read as; shown only while the field
// still holds that text.
const readings = [null, null, null, null];

function argumentCount(program) {
  return program === "altfil31" ? 3 : 4;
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
    const text = i < count && reading !== null && reading.text === inputs[i].value ? `read as ${readAs(reading.value)}` : "";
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
  $("cancel").disabled = !isRunning;
  $("compute").textContent = isRunning ? "Compute again" : "Compute";
  document.body.classList.toggle("running", isRunning);
}

function showProgress(passes, phase) {
  $("progress").max = passBound;
  $("progress").value = passes;
  const done = passes.toLocaleString("en-US");
  const words = phase === 0 ? "the report's passes" : "continuing until the gains settle";
  $("progress-text").textContent = `${done} passes: ${words}`;
}

function commandLine(program, values) {
  const quoted = values.slice(0, argumentCount(program)).map((t) => (/^[A-Za-z0-9.+\-e]+$/.test(t) ? t : `'${t.replaceAll("'", "'\\''")}'`));
  return `${program} ${quoted.join(" ")}`;
}

function compute() {
  const program = $("program").value;
  const values = texts();
  if (running !== null) {
    // A new calculation replaces the one still running.
    worker.terminate();
    startWorker();
  }
  // The run answers with the readings of its texts before anything else.
  clearTimeout(readTimer);
  const id = nextId++;
  running = { id, program, texts: values, reportPasses: 0 };
  history.replaceState(null, "", addressOfRun(program, values));
  $("link").href = addressOfRun(program, values);
  $("results").hidden = false;
  $("command").textContent = commandLine(program, values);
  $("report").textContent = "";
  $("status").textContent = "Running the report's passes…";
  $("status").removeAttribute("data-status");
  $("settled").tBodies[0].replaceChildren();
  $("settled-summary").textContent = "";
  $("chart").replaceChildren();
  $("chart-caption").textContent = "";
  $("progress").removeAttribute("data-cancel-heard-at");
  showProgress(0, 0);
  setRunning(true);
  worker.postMessage({ type: "run", id, program, texts: values });
}

function cancel() {
  if (running !== null) {
    worker.postMessage({ type: "cancel", id: running.id });
    $("cancel").disabled = true;
    $("progress-text").textContent = "Cancelling…";
  }
}

function showReport(message) {
  running.reportPasses = message.reportPasses;
  $("report").textContent = message.report;
  const status = $("status");
  status.dataset.status = String(message.status);
  const words = STATUS_WORDS[message.status] ?? "";
  status.textContent = `Exit status ${message.status}: ${words}.`;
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
  let summary;
  if (message.cancelled) {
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
    $("progress-text").textContent = `${passes} passes: settled.`;
  } else {
    summary = `Stopped at the pass bound, pass ${passes}, with some gain still changing by more than one part in 10¹² per pass.`;
    $("progress-text").textContent = `${passes} passes: stopped at the pass bound.`;
  }
  $("settled-summary").textContent = summary;
  if (reportPasses > 0) {
    fillSettledTable($("settled"), message.gains, { settled: message.settled, passes: message.passes });
  }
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
      showProgress(message.passes, message.phase);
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

async function copyReport() {
  const text = $("report").textContent;
  let copied = false;
  try {
    await navigator.clipboard.writeText(text);
    copied = true;
  } catch {
    // Outside a secure context: select the report and copy the selection.
    const range = document.createRange();
    range.selectNodeContents($("report"));
    const selection = getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
    copied = document.execCommand("copy");
  }
  $("copy-state").textContent = copied ? "Copied." : "Select the report and copy it.";
  setTimeout(() => { $("copy-state").textContent = ""; }, 3000);
}

function start() {
  startWorker();
  $("arguments").addEventListener("submit", (event) => {
    event.preventDefault();
    compute();
  });
  $("cancel").addEventListener("click", cancel);
  $("copy").addEventListener("click", copyReport);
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

  const fromAddress = runFromAddress(location.search);
  if (fromAddress !== null && PROGRAMS.includes(fromAddress.program)) {
    fromAddress.texts.forEach((text, i) => {
      if (text !== null) {
        inputs[i].value = text;
      }
    });
    setProgram(fromAddress.program);
    compute();
  } else {
    setProgram($("program").value);
  }
}

start();
