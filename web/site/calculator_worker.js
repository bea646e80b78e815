// The page's Web Worker: it loads the programs' C++ code, compiled to
// WebAssembly (calculator.js), and runs calculations a slice of passes at a
// time, so that progress can be posted, texts read and a cancel heard
// between two slices. Nothing here computes a number of its own.
//
// Messages from the page:
//   {type: "read", id, texts}              the value each text is read as
//   {type: "run", id, program, texts}      a calculation; texts: its arguments, as many as it has
//   {type: "cancel", id}                   stop the calculation `id`
//   {type: "log", id, name, bytes, options} a flight log (its bytes, a Uint8Array) read and replayed
// Messages to the page:
//   {type: "ready", passBound}
//   {type: "read", id, texts, values}      values[i]: what texts[i] is read as
//   {type: "progress", id, passes, counted, period, phase}
//   {type: "report", id, report, status, reportPasses}
//   {type: "finished", id, cancelled, cancelHeardAt, passes, counted, period, settled, gains, trace, stride, design}
//   {type: "failed", id, message}
//   {type: "log", id, answer}              what openLog says of it (see bindings.cpp)
//
// A run first answers with the readings of its own texts, then posts its
// progress, its report and last "finished". cancelHeardAt is the number of
// passes made when the cancel was heard (null without one), and passes the
// number made when the calculation stopped: a cancel is heard between two
// slices and ends the run before the next, so the two are equal. Of the
// passes, `counted` were counted without being made: the whole rounds of a
// state that came back to one it had, `period` passes a round, as the
// programs count them. `design` is what the design tools say of a run that
// finished with a report (null otherwise): {response, the parsed JSON of
// altfil-design response; header, headerHasError; settledBytes; step}. Before
// "finished" is posted the calculation has been deleted: nothing of it runs
// after that message.
"use strict";

importScripts("calculator.js");

// A slice lasts about this long, so that a cancel is heard at once.
const SLICE_MILLISECONDS = 40;
// Progress is posted at most this often.
const PROGRESS_MILLISECONDS = 100;

let calculator = null;
// The calculations under way by id: {calculation, cancelHeardAt}.
const calculations = new Map();
const waiting = [];

// Lets the messages that have arrived run before the next slice.
const channel = new MessageChannel();
let resume = null;
channel.port1.onmessage = () => resume();
function yieldToMessages() {
  return new Promise((resolve) => {
    resume = resolve;
    channel.port2.postMessage(0);
  });
}

function finalGains(calculation) {
  const gains = [];
  for (let k = 0; k < calculation.gainCount(); k++) {
    gains.push({
      reported: calculation.reportedGain(k),
      latest: calculation.latestGain(k),
      lastChange: calculation.lastChange(k),
    });
  }
  return gains;
}

function copyTrace(calculation) {
  // A view into the module's memory: copied before anything else runs.
  return new Float64Array(calculation.traceValues());
}

function readings(id, texts) {
  return { type: "read", id, texts, values: texts.map((t) => calculator.readArgument(t)) };
}

async function run({ id, program, texts }) {
  postMessage(readings(id, texts));
  const calculation = calculator.startCalculation(program, texts);
  if (calculation === null) {
    postMessage({ type: "failed", id, message: `no program named ${program}` });
    return;
  }
  const underway = { calculation, cancelHeardAt: null };
  calculations.set(id, underway);
  let finished;
  try {
    let slice = 2000;
    let phase = 0;
    let reportSent = false;
    let lastProgress = 0;
    for (;;) {
      const started = performance.now();
      phase = calculation.advance(slice);
      const elapsed = performance.now() - started;
      slice = Math.max(100, Math.min(2000000, Math.round(slice * (SLICE_MILLISECONDS / Math.max(elapsed, 1)))));
      if (!reportSent && calculation.hasReport()) {
        reportSent = true;
        postMessage({
          type: "report",
          id,
          report: calculation.report(),
          status: calculation.status(),
          reportPasses: calculation.reportPasses(),
        });
      }
      if (phase === 2) {
        break;
      }
      const now = performance.now();
      if (now - lastProgress >= PROGRESS_MILLISECONDS) {
        lastProgress = now;
        postMessage({ type: "progress", id, passes: calculation.passes(), counted: calculation.countedPasses(),
          period: calculation.countedPeriod(), phase });
      }
      await yieldToMessages();
      if (underway.cancelHeardAt !== null) {
        break;
      }
    }
    const cancelled = phase !== 2;
    let design = null;
    if (!cancelled && calculation.hasReport() && calculation.gainCount() > 0) {
      const made = calculator.designOf(program, texts, calculation);
      if (made !== null) {
        design = { ...made, response: JSON.parse(made.response) };
      }
    }
    finished = {
      type: "finished",
      design,
      id,
      cancelled,
      cancelHeardAt: underway.cancelHeardAt,
      passes: calculation.passes(),
      counted: calculation.countedPasses(),
      period: calculation.countedPeriod(),
      settled: calculation.settled(),
      gains: finalGains(calculation),
      trace: copyTrace(calculation),
      stride: calculation.traceStride(),
    };
  } finally {
    calculations.delete(id);
    calculation.delete();
  }
  postMessage(finished, [finished.trace.buffer]);
}

function handle(message) {
  switch (message.type) {
    case "read":
      postMessage(readings(message.id, message.texts));
      break;
    case "run":
      run(message).catch((error) => postMessage({ type: "failed", id: message.id, message: String(error) }));
      break;
    case "log":
      postMessage({ type: "log", id: message.id, answer: calculator.openLog(message.name, message.bytes, message.options) });
      break;
    case "cancel": {
      // Heard between two slices: the run is waiting in yieldToMessages. A
      // calculation that has ended is no longer here and has nothing to
      // cancel.
      const underway = calculations.get(message.id);
      if (underway !== undefined && underway.cancelHeardAt === null) {
        underway.cancelHeardAt = underway.calculation.passes();
      }
      break;
    }
    default:
      break;
  }
}

onmessage = (event) => {
  if (calculator === null) {
    waiting.push(event.data);
  } else {
    handle(event.data);
  }
};

createCalculatorModule().then((module) => {
  calculator = module;
  postMessage({ type: "ready", passBound: module.passBound });
  for (const message of waiting.splice(0)) {
    handle(message);
  }
});
