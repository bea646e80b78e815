// The step response of the altitude estimate to a unit step in the
// measured altitude, for the three gain sets (reported, settled,
// fixed-point), drawn from the points the C++ sends (page_design.hpp),
// with the final value 1 marked. Each set has its own dashes.

import { chartSize, clipTo, drawAxes, drawLegend, element, f, legendRows, linearScale, linePath, numberLabel, plotArea } from "./plot.js";

export const SET_NAMES = ["reported", "settled", "fixed-point"];

// curves: [{time, altitude}] by set; returns a sentence that describes it.
export function drawResponseChart(svg, curves) {
  svg.replaceChildren();
  const size = chartSize(svg, { aspect: 0.6, least: 260, most: 400 });
  const drawn = curves.map((c, i) => ({ ...c, name: SET_NAMES[i], index: i })).filter((c) => c.time.length > 1);
  if (drawn.length === 0) {
    svg.append(element("text", { x: size.width / 2, y: size.height / 2, "text-anchor": "middle", class: "empty" },
      "No set has a step response: none is stable."));
    return "No gain set is stable: there is no step response to draw.";
  }
  let end = 0;
  let low = 0;
  let high = 1;
  for (const c of drawn) {
    end = Math.max(end, c.time[c.time.length - 1]);
    for (const v of c.altitude) {
      if (Number.isFinite(v)) {
        low = Math.min(low, v);
        high = Math.max(high, v);
      }
    }
  }
  const entryWidth = 118;
  const left = 62;
  const rows = legendRows(3, entryWidth, size.width, left - 10);
  const margin = { left, right: 16, top: 14, bottom: 54 + 20 * rows };
  const plotHeight = size.height - margin.top - margin.bottom;
  const plotWidth = size.width - margin.left - margin.right;
  const xScale = linearScale(0, end, Math.max(3, Math.floor(plotWidth / 70)));
  const yScale = linearScale(low, high, Math.max(3, Math.floor(plotHeight / 28)));
  const plot = plotArea(size, margin, xScale, yScale);
  drawAxes(svg, plot, xScale, yScale, {
    xLabel: numberLabel,
    yLabel: numberLabel,
    xTitle: "time after the step (s)",
    yTitle: "altitude estimate (ft per ft)",
  });
  const lines = element("g", { class: "plot" });
  clipTo(svg, lines, plot, `${svg.id}-clip`);
  lines.append(element("line", { class: "final-value", x1: plot.left, x2: plot.left + plot.width, y1: f(plot.y(1)), y2: f(plot.y(1)) }));
  for (const c of drawn) {
    const points = Array.from(c.time, (t, i) => (Number.isFinite(c.altitude[i]) ? [plot.x(t), plot.y(c.altitude[i])] : null));
    const series = element("g", { class: `series set-${c.index + 1}` });
    series.append(element("title", {}, c.name));
    series.append(element("path", { class: "gain", d: linePath(points) }));
    lines.append(series);
  }
  svg.append(lines);
  drawLegend(svg, SET_NAMES.map((name, i) => ({ label: name, className: `set-${i + 1}` })),
    { left: margin.left - 10, top: size.height - 20 * rows + 4, width: size.width, entryWidth });
  const missing = SET_NAMES.filter((_, i) => curves[i].time.length <= 1);
  return `The altitude estimate after a unit step in the measured altitude, over ${numberLabel(end)} s, for the ` +
    `${drawn.map((c) => c.name).join(", ")} gains` + (missing.length > 0 ? `; the ${missing.join(" and ")} gains are not stable.` : ".");
}
