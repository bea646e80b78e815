// The chart of every gain against the pass number, drawn as SVG from the
// buckets of passes the calculation keeps (see gain_trace.hpp): a line
// through each bucket's last value, a band from its least to its greatest
// value, the pass where the report ended and the one where the continuation
// stopped. K4 to K6 (the acceleration innovation's gains) are dashed, so
// that no line is told from another by its colour alone.

import { chartSize, clipTo, drawAxes, drawLegend, element, f, legendRows, linearScale, logScale, numberLabel, plotArea } from "./plot.js";

function passLabel(pass) {
  if (pass >= 1e6) {
    return `${pass / 1e6}M`;
  }
  if (pass >= 1e3) {
    return `${pass / 1e3}k`;
  }
  return String(pass);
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
// run: {trace, stride, gainCount, reportPasses, passes, settled, cancelled, gains}
// scales: {pass: "log" | "linear", gain: "auto" | "log" | "linear"}
export function drawChart(svg, run, scales) {
  svg.replaceChildren();
  const size = chartSize(svg);
  const buckets = bucketsOf(run.trace, run.stride, run.gainCount);
  const logGains = scales.gain === "log" || (scales.gain === "auto" && everyFiniteGainPositive(buckets));
  const range = gainRange(buckets, logGains);
  if (buckets.length === 0 || range === null) {
    const words = run.passes === 0 ? "No pass was made: nothing to draw." : "No finite gain to draw on this axis.";
    svg.append(element("text", { x: size.width / 2, y: size.height / 2, "text-anchor": "middle", class: "empty" }, words));
    return run.passes === 0 ? "No pass was made." : "No finite gain to draw.";
  }
  const entryWidth = 58;
  const left = size.narrow ? 62 : 78;
  const rows = legendRows(run.gainCount, entryWidth, size.width, left);
  const margin = { left, right: 16, top: 18, bottom: 54 + 20 * rows };
  const plotHeight = size.height - margin.top - margin.bottom;
  const plotWidth = size.width - margin.left - margin.right;
  const maxPass = Math.max(run.passes, 2);
  const xScale = scales.pass === "log"
    ? logScale(1, maxPass, Math.max(3, Math.floor(plotWidth / 40)))
    : linearScale(0, maxPass, Math.max(3, Math.floor(plotWidth / 70)));
  const yMost = Math.max(3, Math.floor(plotHeight / 24));
  const yScale = logGains ? logScale(range.low, range.high, yMost) : linearScale(range.low, range.high, yMost);
  const plot = plotArea(size, margin, xScale, yScale);
  const { x, y } = plot;

  drawAxes(svg, plot, xScale, yScale, {
    xLabel: passLabel,
    yLabel: numberLabel,
    xTitle: `pass (${xScale.kind === "log" ? "logarithmic" : "linear"})`,
    yTitle: `gain (${logGains ? "logarithmic" : "linear"})`,
  });

  const lines = element("g", { class: "plot" });
  clipTo(svg, lines, plot, `${svg.id}-clip`);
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
    lines.append(series);
  }
  svg.append(lines);

  // The pass where the report ended and the one where the passes stopped.
  const markers = element("g", { class: "markers" });
  // A label runs to the right of its line, or to the left near the right edge.
  const mark = (pass, label, className, row) => {
    if (!xScale.valid(pass)) {
      return;
    }
    const at = x(pass);
    const leftward = at > plot.left + plot.width * 0.6;
    markers.append(element("line", { class: className, x1: f(at), x2: f(at), y1: plot.top, y2: plot.top + plot.height }));
    markers.append(element("text", { class: `${className} marker-label`, x: f(at + (leftward ? -4 : 4)), y: plot.top + 14 + 16 * row,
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

  drawLegend(svg, Array.from({ length: run.gainCount }, (_, k) => ({ label: `K${k + 1}`, className: `gain-${k + 1}` })),
    { left: margin.left - 10, top: size.height - 20 * rows + 4, width: size.width, entryWidth });

  const ended = run.reportPasses > 0 ? `the report ends at pass ${run.reportPasses.toLocaleString("en-US")}` : "no report yet";
  return `K1 to K${run.gainCount} over ${run.passes.toLocaleString("en-US")} passes; ${ended}` +
    (run.passes !== run.reportPasses ? `; the passes ${stopWord} at pass ${run.passes.toLocaleString("en-US")}.` : ".");
}
