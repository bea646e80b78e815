// The chart of every gain against the pass number, drawn as SVG from the
// buckets of passes the calculation keeps (see gain_trace.hpp): a line
// through each bucket's last value, a band from its least to its greatest
// value, the pass where the report ended and the one where the continuation
// stopped. Every label goes in as text.

const SVG = "http://www.w3.org/2000/svg";
const WIDTH = 800;
const HEIGHT = 420;
const MARGIN = { left: 78, right: 24, top: 18, bottom: 84 };

function element(name, attributes = {}, text = null) {
  const e = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) {
    e.setAttribute(key, String(value));
  }
  if (text !== null) {
    e.textContent = text;
  }
  return e;
}

function passLabel(pass) {
  if (pass >= 1e6) {
    return `${pass / 1e6}M`;
  }
  if (pass >= 1e3) {
    return `${pass / 1e3}k`;
  }
  return String(pass);
}

function gainLabel(value) {
  if (value === 0) {
    return "0";
  }
  const magnitude = Math.abs(value);
  if (magnitude >= 1e-3 && magnitude < 1e4) {
    return String(Number(value.toPrecision(3)));
  }
  return value.toExponential(0).replace("e+", "e");
}

// A scale maps a value onto [0, 1]; `ticks` are the values to label.
function logScale(low, high) {
  const a = Math.floor(Math.log10(low));
  let b = Math.ceil(Math.log10(high));
  if (b === a) {
    b = a + 1;
  }
  const step = Math.max(1, Math.ceil((b - a) / 10));
  const ticks = [];
  for (let d = a; d <= b; d += step) {
    ticks.push(10 ** d);
  }
  return {
    kind: "log",
    at: (v) => (Math.log10(v) - a) / (b - a),
    valid: (v) => Number.isFinite(v) && v > 0,
    ticks,
  };
}

function linearScale(low, high) {
  if (low === high) {
    const pad = low === 0 ? 1 : Math.abs(low) * 0.1;
    low -= pad;
    high += pad;
  }
  const rough = (high - low) / 6;
  const power = 10 ** Math.floor(Math.log10(rough));
  const step = [1, 2, 5, 10].map((m) => m * power).find((s) => s >= rough);
  const first = Math.floor(low / step) * step;
  const last = Math.ceil(high / step) * step;
  const ticks = [];
  for (let t = first; t <= last + step / 2; t += step) {
    ticks.push(Math.abs(t) < step / 1e9 ? 0 : t);
  }
  return {
    kind: "linear",
    at: (v) => (v - first) / (last - first),
    valid: (v) => Number.isFinite(v),
    ticks,
  };
}

// The buckets as objects: {first, last, gains: [{least, greatest, value}]}.
function bucketsOf(trace, stride, gainCount) {
  const buckets = [];
  for (let at = 0; at + stride <= trace.length; at += stride) {
    const gains = [];
    for (let k = 0; k < gainCount; k++) {
      const g = at + 2 + 3 * k;
      gains.push({ least: trace[g], greatest: trace[g + 1], value: trace[g + 2] });
    }
    buckets.push({ first: trace[at], last: trace[at + 1], gains });
  }
  return buckets;
}

function gainRange(buckets, positiveOnly) {
  let low = Infinity;
  let high = -Infinity;
  for (const bucket of buckets) {
    for (const g of bucket.gains) {
      for (const v of [g.least, g.greatest, g.value]) {
        if (Number.isFinite(v) && (!positiveOnly || v > 0)) {
          low = Math.min(low, v);
          high = Math.max(high, v);
        }
      }
    }
  }
  return low <= high ? { low, high } : null;
}

function everyFiniteGainPositive(buckets) {
  return buckets.every((b) => b.gains.every((g) => !Number.isFinite(g.least) || g.least > 0));
}

// Draws the chart into `svg` and returns a sentence that describes it.
// run: {trace, stride, gainCount, reportPasses, passes, settled, cancelled}
// scales: {pass: "log" | "linear", gain: "auto" | "log" | "linear"}
export function drawChart(svg, run, scales) {
  svg.replaceChildren();
  svg.setAttribute("viewBox", `0 0 ${WIDTH} ${HEIGHT}`);
  const buckets = bucketsOf(run.trace, run.stride, run.gainCount);
  const plotWidth = WIDTH - MARGIN.left - MARGIN.right;
  const plotHeight = HEIGHT - MARGIN.top - MARGIN.bottom;

  const logGains = scales.gain === "log" || (scales.gain === "auto" && everyFiniteGainPositive(buckets));
  const range = gainRange(buckets, logGains);
  if (buckets.length === 0 || range === null) {
    svg.append(element("text", { x: WIDTH / 2, y: HEIGHT / 2, "text-anchor": "middle", class: "empty" },
      "No finite gain to draw on this axis."));
    return "No finite gain to draw.";
  }
  const maxPass = Math.max(run.passes, 2);
  const xScale = scales.pass === "log" ? logScale(1, maxPass) : linearScale(0, maxPass);
  const yScale = logGains ? logScale(range.low, range.high) : linearScale(range.low, range.high);
  const x = (pass) => MARGIN.left + plotWidth * xScale.at(pass);
  const y = (v) => MARGIN.top + plotHeight * (1 - yScale.at(v));
  const f = (n) => n.toFixed(1);

  // Axes and grid.
  const grid = element("g", { class: "grid" });
  for (const t of xScale.ticks) {
    if (xScale.kind === "log" && t < 1) {
      continue;
    }
    grid.append(element("line", { x1: f(x(t)), x2: f(x(t)), y1: MARGIN.top, y2: MARGIN.top + plotHeight }));
    grid.append(element("text", { x: f(x(t)), y: MARGIN.top + plotHeight + 18, "text-anchor": "middle", class: "tick" }, passLabel(t)));
  }
  for (const t of yScale.ticks) {
    grid.append(element("line", { x1: MARGIN.left, x2: MARGIN.left + plotWidth, y1: f(y(t)), y2: f(y(t)) }));
    grid.append(element("text", { x: MARGIN.left - 8, y: f(y(t) + 4), "text-anchor": "end", class: "tick" }, gainLabel(t)));
  }
  svg.append(grid);
  svg.append(element("text", { x: MARGIN.left + plotWidth / 2, y: MARGIN.top + plotHeight + 40, "text-anchor": "middle", class: "axis-title" },
    `pass (${xScale.kind === "log" ? "logarithmic" : "linear"})`));
  svg.append(element("text", { x: 16, y: MARGIN.top + plotHeight / 2, "text-anchor": "middle", class: "axis-title",
    transform: `rotate(-90 16 ${MARGIN.top + plotHeight / 2})` }, `gain (${logGains ? "logarithmic" : "linear"})`));

  const plot = element("g", { class: "plot" });
  const clipId = "chart-clip";
  const clip = element("clipPath", { id: clipId });
  clip.append(element("rect", { x: MARGIN.left, y: MARGIN.top, width: plotWidth, height: plotHeight }));
  svg.append(clip);
  plot.setAttribute("clip-path", `url(#${clipId})`);

  const drawable = (pass, v) => xScale.valid(pass) && yScale.valid(v);
  for (let k = 0; k < run.gainCount; k++) {
    const band = [];
    const line = [];
    let open = false;
    for (const bucket of buckets) {
      const g = bucket.gains[k];
      if (bucket.last > bucket.first && drawable(bucket.last, g.least) && drawable(bucket.last, g.greatest) && g.least !== g.greatest) {
        band.push(`M${f(x(bucket.last))} ${f(y(g.least))}V${f(y(g.greatest))}`);
      }
      if (drawable(bucket.last, g.value)) {
        line.push(`${open ? "L" : "M"}${f(x(bucket.last))} ${f(y(g.value))}`);
        open = true;
      } else {
        open = false;
      }
    }
    const series = element("g", { class: `series gain-${k + 1}` });
    series.append(element("title", {}, `K${k + 1}`));
    if (band.length > 0) {
      series.append(element("path", { class: "band", d: band.join("") }));
    }
    series.append(element("path", { class: "gain", d: line.join("") }));
    plot.append(series);
  }
  svg.append(plot);

  // The pass where the report ended and the one where the passes stopped.
  const markers = element("g", { class: "markers" });
  // A label runs to the right of its line, or to the left near the right edge.
  const mark = (pass, label, className, row) => {
    if (!xScale.valid(pass)) {
      return;
    }
    const at = x(pass);
    const leftward = at > MARGIN.left + plotWidth * 0.7;
    markers.append(element("line", { class: className, x1: f(at), x2: f(at), y1: MARGIN.top, y2: MARGIN.top + plotHeight }));
    markers.append(element("text", { class: `${className} marker-label`, x: f(at + (leftward ? -4 : 4)), y: MARGIN.top + 14 + 16 * row,
      "text-anchor": leftward ? "end" : "start" }, label));
  };
  const stopWord = run.cancelled ? "cancelled" : run.settled ? "settled" : "stopped";
  if (run.reportPasses > 0) {
    mark(run.reportPasses, `report: pass ${run.reportPasses.toLocaleString("en-US")}`, "report-end", 0);
  }
  if (run.passes !== run.reportPasses) {
    mark(run.passes, `${stopWord}: pass ${run.passes.toLocaleString("en-US")}`, "run-end", 1);
  }
  if (run.gains) {
    run.gains.forEach((g, k) => {
      if (run.reportPasses > 0 && drawable(run.reportPasses, g.reported)) {
        markers.append(element("circle", { class: `reported gain-${k + 1}`, cx: f(x(run.reportPasses)), cy: f(y(g.reported)), r: 4 }));
      }
      if (run.passes !== run.reportPasses && drawable(run.passes, g.latest)) {
        markers.append(element("circle", { class: `settled gain-${k + 1}`, cx: f(x(run.passes)), cy: f(y(g.latest)), r: 4 }));
      }
    });
  }
  svg.append(markers);

  // Legend.
  const legend = element("g", { class: "legend" });
  for (let k = 0; k < run.gainCount; k++) {
    const lx = MARGIN.left + 10 + k * 56;
    const ly = HEIGHT - 16;
    legend.append(element("line", { class: `legend-line gain-${k + 1}`, x1: lx, x2: lx + 18, y1: ly, y2: ly }));
    legend.append(element("text", { x: lx + 22, y: ly + 4, class: "tick" }, `K${k + 1}`));
  }
  svg.append(legend);

  const ended = run.reportPasses > 0 ? `the report ends at pass ${run.reportPasses.toLocaleString("en-US")}` : "no report yet";
  return `K1 to K${run.gainCount} over ${run.passes.toLocaleString("en-US")} passes; ${ended}` +
    (run.passes !== run.reportPasses ? `; the passes ${stopWord} at pass ${run.passes.toLocaleString("en-US")}.` : ".");
}
