// The charts of a flight log: the measured altitude and the three gain
// sets' estimates over time, with each apogee marked; the velocity
// estimates; and the tuning table as the apogee's error against the ratio.
// The series come bounded from the C++ (page_log.hpp). Every label goes in
// as text.

import { chartSize, clipTo, drawAxes, drawLegend, element, f, legendRows, linearScale, linePath, logScale, numberLabel, plotArea } from "./plot.js";

function extent(seriesList) {
  let low = Infinity;
  let high = -Infinity;
  let start = Infinity;
  let end = -Infinity;
  for (const s of seriesList) {
    for (let i = 0; i < s.time.length; i++) {
      const v = s.value[i];
      if (Number.isFinite(v) && Number.isFinite(s.time[i])) {
        low = Math.min(low, v);
        high = Math.max(high, v);
        start = Math.min(start, s.time[i]);
        end = Math.max(end, s.time[i]);
      }
    }
  }
  return low <= high ? { low, high, start, end } : null;
}

// lines: [{label, className, time, value}]; marks: [{label, className,
// time, value}], each an apogee: a point with a short line under it.
export function drawTimeChart(svg, { lines, marks = [], yTitle, zeroLine = false }) {
  svg.replaceChildren();
  const size = chartSize(svg, { aspect: 0.5, least: 260, most: 420 });
  const range = extent(lines);
  if (range === null) {
    svg.append(element("text", { x: size.width / 2, y: size.height / 2, "text-anchor": "middle", class: "empty" }, "Nothing finite to draw."));
    return "Nothing finite to draw.";
  }
  // The apogees are the caption's, and each point's title.
  const entryWidth = 172;
  const left = 70;
  const entries = lines.map((l) => ({ label: l.label, className: l.className }));
  const rows = legendRows(entries.length, entryWidth, size.width, left - 10);
  const margin = { left, right: 16, top: 14, bottom: 54 + 20 * rows };
  const plotWidth = size.width - margin.left - margin.right;
  const plotHeight = size.height - margin.top - margin.bottom;
  const xScale = linearScale(range.start, range.end, Math.max(3, Math.floor(plotWidth / 70)));
  const yScale = linearScale(Math.min(range.low, zeroLine ? 0 : range.low), range.high, Math.max(3, Math.floor(plotHeight / 30)));
  const plot = plotArea(size, margin, xScale, yScale);
  drawAxes(svg, plot, xScale, yScale, { xLabel: numberLabel, yLabel: numberLabel, xTitle: "time (s, the log's clock)", yTitle });
  const g = element("g", { class: "plot" });
  clipTo(svg, g, plot, `${svg.id}-clip`);
  if (zeroLine) {
    g.append(element("line", { class: "final-value", x1: plot.left, x2: plot.left + plot.width, y1: f(plot.y(0)), y2: f(plot.y(0)) }));
  }
  for (const line of lines) {
    const points = Array.from(line.time, (t, i) => (Number.isFinite(line.value[i]) ? [plot.x(t), plot.y(line.value[i])] : null));
    const series = element("g", { class: `series ${line.className}` });
    series.append(element("title", {}, line.label));
    series.append(element("path", { class: "gain", d: linePath(points) }));
    g.append(series);
  }
  svg.append(g);
  const markers = element("g", { class: "markers" });
  for (const m of marks) {
    if (!Number.isFinite(m.time) || !Number.isFinite(m.value)) {
      continue;
    }
    const mx = plot.x(m.time);
    const my = plot.y(m.value);
    const mark = element("g", { class: `apogee ${m.className}` });
    mark.append(element("title", {}, m.label));
    mark.append(element("line", { x1: f(mx), x2: f(mx), y1: f(my), y2: plot.top + plot.height }));
    mark.append(element("circle", { cx: f(mx), cy: f(my), r: 5 }));
    markers.append(mark);
  }
  svg.append(markers);
  drawLegend(svg, entries, { left: margin.left - 10, top: size.height - 20 * rows + 4, width: size.width, entryWidth });
  return `${lines.map((l) => l.label).join(", ")} from ${numberLabel(range.start)} s to ${numberLabel(range.end)} s` +
    (marks.length > 0 ? `; marked: ${marks.map((m) => m.label).join("; ")}.` : ".");
}

// tuning: the rows of altfil-design log --json, {ratio, apogee, error,
// verdict, suggested}; tolerance in seconds.
export function drawTuningChart(svg, tuning, tolerance) {
  svg.replaceChildren();
  const size = chartSize(svg, { aspect: 0.45, least: 240, most: 320 });
  const judged = tuning.filter((row) => Number.isFinite(row.ratio) && row.ratio > 0 && row.apogee && Number.isFinite(row.error));
  if (judged.length === 0) {
    svg.append(element("text", { x: size.width / 2, y: size.height / 2, "text-anchor": "middle", class: "empty" },
      "No ratio was judged: the ratio was given, or no apogee was detected."));
    return "No ratio was judged.";
  }
  const margin = { left: 70, right: 16, top: 14, bottom: 56 };
  const plotWidth = size.width - margin.left - margin.right;
  const plotHeight = size.height - margin.top - margin.bottom;
  const errors = judged.map((r) => r.error);
  const xScale = logScale(Math.min(...judged.map((r) => r.ratio)), Math.max(...judged.map((r) => r.ratio)), Math.max(3, Math.floor(plotWidth / 50)));
  const yScale = linearScale(Math.min(-tolerance, ...errors), Math.max(tolerance, ...errors), Math.max(3, Math.floor(plotHeight / 30)));
  const plot = plotArea(size, margin, xScale, yScale);
  drawAxes(svg, plot, xScale, yScale, { xLabel: numberLabel, yLabel: numberLabel,
    xTitle: "measurement/model noise ratio (logarithmic)", yTitle: "apogee error (s)" });
  const g = element("g", { class: "plot" });
  clipTo(svg, g, plot, `${svg.id}-clip`);
  g.append(element("rect", { class: "tolerance", x: plot.left, width: plot.width,
    y: f(plot.y(tolerance)), height: f(plot.y(-tolerance) - plot.y(tolerance)) }));
  g.append(element("line", { class: "final-value", x1: plot.left, x2: plot.left + plot.width, y1: f(plot.y(0)), y2: f(plot.y(0)) }));
  g.append(element("path", { class: "tuning-line", d: linePath(judged.map((r) => [plot.x(r.ratio), plot.y(r.error)])) }));
  svg.append(g);
  const points = element("g", { class: "markers" });
  for (const row of judged) {
    const point = element("circle", { class: `tuning-point${row.suggested ? " suggested" : ""}`, cx: f(plot.x(row.ratio)), cy: f(plot.y(row.error)), r: row.suggested ? 7 : 4 });
    point.append(element("title", {}, `ratio ${row.ratio_text ?? row.ratio}: ${row.error.toFixed(3)} s, ${row.verdict}${row.suggested ? " (suggested)" : ""}`));
    points.append(point);
  }
  svg.append(points);
  const suggested = judged.find((r) => r.suggested);
  return `The apogee each ratio's reported gains detect, less the log's own, for ${judged.length} ratios; ` +
    `within ±${tolerance} s is on time` + (suggested ? `; the suggested ratio, ${suggested.ratio}, is the larger point.` : ".");
}
